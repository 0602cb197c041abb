#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/ui_host.hpp"
#include "sim/trace.hpp"

namespace arpg::sim {

// What the stand-in bridge answers to the read-outs; tests set it before they open a window.
// A read-out that takes an argument answers its value for that argument where one is set in the
// map beside it, else the value that stands for every argument.
struct UiReadouts {
  std::string activityDelayTime;
  double serverTime = 1435881600;  // 2015-07-03 00:00 UTC
  double vip = 0;
  double diamonds = 0;
  double roleLevel = 1;
  double dailyChargeRewardState = 2;
  std::map<double, double> dailyChargeRewardStateOf;  // by recharge amount
  std::string itemData;
  double itemCount = 0;
  std::map<double, double> itemCountOf;  // by item id
  std::string discountShopTitle;
  std::string discountShopMain;
  double discountBought = 0;
  std::map<double, double> discountBoughtOf;  // by shop row id
  double sevenDay = 1;
  std::string copyBattleInfo;
};

// Sets the read-out that the bridge operation `operation` answers (GetVip, getItemData, ...) from
// a text as a person writes it: a number for the numeric read-outs, any text for the others. For
// a read-out that takes an argument, `key` names the argument value it is set for (a number); with
// no key it is set for every argument. Answers what was wrong, or an empty text.
std::string setReadout(UiReadouts& readouts, std::string_view operation, std::string_view value,
                       std::string_view key = {});

// The stand-in UI bridge: answers read-outs from `readouts` and records every other operation,
// one line a call in the form the trace writes ("name(args)"), in order. Nothing it records is
// acted on: the server's answers are the test's to send. An effect is a plain node named after
// the effect, added to the node it is attached to; the trace names a scene node by its tag.
class UiBridge final : public host::UiHost {
 public:
  explicit UiBridge(Trace& trace) : trace_(trace) {}

  UiReadouts readouts;
  const std::vector<std::string>& requests() const { return requests_; }
  void clearRequests() { requests_.clear(); }

  std::string getActivityDelayTime() override;
  double GetDaliyChargeTimes() override;
  double GetVip() override;
  double GetDimond() override;
  double GetRoleLevel() override;
  double GetDaliyChargeReward_state(double amount) override;
  std::string getItemData() override;
  double getItemCount(double itemId) override;
  std::string getDiscountShopTitleStr(double titleId) override;
  std::string getDiscountShopMainStr(double titleId) override;
  double getDiscountShopInfoStr(double rowId, double arguments) override;
  double getAcSeventDays() override;
  std::string getCopyBattleInfo() override;

  void CloseActivitylayer() override;
  void shwoNoticeImg() override;
  void updateActivityMsg(double activityId) override;

  void ReqActivityReward(double activityId, double subId, double value) override;
  void ReqBuyGift(double kind, double activityId, double value) override;
  void ReqActivityRank(double activityId) override;
  void ReqActivityStrongAceRank(double activityId) override;
  void ReqActivityCopyFightNum(double activityId, double ectypeType) override;
  void ReqSevenDayReward(double day, double type, double num) override;
  void ReqDiscountReward(double day) override;
  void sentAlchemyMsg(std::string_view exchange) override;
  void buyWeekById(double cardId) override;
  void setFightInterFaceDiff(double difficulty, double ectypeType) override;
  void sendDiscountBuyCount(double rowId, double arguments) override;

  void openFightInterfaceView(double activityId) override;
  void openChargeView(double activityId) override;
  void EnterChargeView() override;
  void openRecruitView() override;
  void openBattleTeamView() override;
  void openNormalShop() override;
  void closeBuyCoinView() override;
  void closeFirstRechargeView() override;
  void closeSevenDayView() override;
  void closeDiscountShopView() override;

  void ShowTip(std::string_view text) override;
  void showRwardTips(std::string_view rewardList) override;
  void showItemInfoTips(double itemId) override;
  void showCardInfoTips(double cardId) override;

  std::shared_ptr<engine::Node> AddEffectNode(engine::Node& node, std::string_view effect) override;
  void PlayEffectNode(engine::Node& effect, double mode) override;

 private:
  template <class... A>
  void record(std::string_view name, A... args);
  template <class R, class... A>
  R readout(std::string_view name, R value, A... args);

  Trace& trace_;
  std::vector<std::string> requests_;
};

}  // namespace arpg::sim
