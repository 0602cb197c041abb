#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace arpg::engine {
class Node;
}

namespace arpg::host {

// The host's UI bridge: what the activity windows read of the game and ask of it. Read-outs
// answer at once; a request acts in the host, and the server's answer comes back later through
// an activity entry point. Times are server times in seconds. Texts of records are the host's
// record literals, several joined by ";".
class UiHost {
 public:
  virtual ~UiHost() = default;

  // --- read-outs ---
  virtual std::string getActivityDelayTime() = 0;
  virtual double GetDaliyChargeTimes() = 0;
  virtual double GetVip() = 0;
  virtual double GetDimond() = 0;
  virtual double GetRoleLevel() = 0;
  // 0 claimable, 1 claimed, 2 not claimable.
  virtual double GetDaliyChargeReward_state(double amount) = 0;
  virtual std::string getItemData() = 0;
  virtual double getItemCount(double itemId) = 0;
  // The shop's title literal, or an empty text when there is none.
  virtual std::string getDiscountShopTitleStr(double titleId) = 0;
  virtual std::string getDiscountShopMainStr(double titleId) = 0;
  // How many times the row `rowId` of the discount shop has been bought; `arguments` is the row's
  // ordering number, as the shop sends it with the row.
  virtual double getDiscountShopInfoStr(double rowId, double arguments) = 0;
  // The day of the seven-day event, 1 to 7.
  virtual double getAcSeventDays() = 0;
  // Card ids of the battle team joined by ":".
  virtual std::string getCopyBattleInfo() = 0;

  // --- the hub ---
  virtual void CloseActivitylayer() = 0;
  virtual void shwoNoticeImg() = 0;
  virtual void updateActivityMsg(double activityId) = 0;

  // --- requests to the server ---
  virtual void ReqActivityReward(double activityId, double subId, double value) = 0;
  virtual void ReqBuyGift(double kind, double activityId, double value) = 0;
  virtual void ReqActivityRank(double activityId) = 0;
  virtual void ReqActivityStrongAceRank(double activityId) = 0;
  virtual void ReqActivityCopyFightNum(double activityId, double ectypeType) = 0;
  virtual void ReqSevenDayReward(double day, double type, double num) = 0;
  virtual void ReqDiscountReward(double day) = 0;
  virtual void sentAlchemyMsg(std::string_view exchange) = 0;
  virtual void buyWeekById(double cardId) = 0;
  virtual void setFightInterFaceDiff(double difficulty, double ectypeType) = 0;
  // Buys one of the discount shop's row `rowId`; the answer is updateDiscountActivityView.
  virtual void sendDiscountBuyCount(double rowId, double arguments) = 0;

  // --- navigation ---
  virtual void openFightInterfaceView(double activityId) = 0;
  virtual void openChargeView(double activityId) = 0;
  virtual void EnterChargeView() = 0;
  virtual void openRecruitView() = 0;
  virtual void openBattleTeamView() = 0;
  virtual void openNormalShop() = 0;
  virtual void closeBuyCoinView() = 0;
  virtual void closeFirstRechargeView() = 0;
  virtual void closeSevenDayView() = 0;
  virtual void closeDiscountShopView() = 0;

  // --- popups ---
  virtual void ShowTip(std::string_view text) = 0;
  virtual void showRwardTips(std::string_view rewardList) = 0;
  virtual void showItemInfoTips(double itemId) = 0;
  virtual void showCardInfoTips(double cardId) = 0;

  // --- effects on the windows' scene nodes ---
  // Attaches the effect `effect` ("effect/ui_yinzhuang01") to `node` as its child and answers
  // the effect's node, which the caller tags and places; none when the host has no effect.
  virtual std::shared_ptr<engine::Node> AddEffectNode(engine::Node& node,
                                                      std::string_view effect) = 0;
  // Starts an effect that AddEffectNode answered; the screens pass 0 as `mode`.
  virtual void PlayEffectNode(engine::Node& effect, double mode) = 0;
};

}  // namespace arpg::host
