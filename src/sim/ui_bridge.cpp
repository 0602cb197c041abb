#include "sim/ui_bridge.hpp"

#include <array>

#include "engine/node.hpp"
#include "runtime/format.hpp"

namespace arpg::sim {

using runtime::Value;

template <class... A>
void UiBridge::record(std::string_view name, A... args) {
  std::array<Value, sizeof...(A)> values{Value(args)...};
  runtime::Args list(values.data(), values.size());
  requests_.push_back(runtime::traceCall(name, list));
  trace_.call(name, list, false);
}

template <class R, class... A>
R UiBridge::readout(std::string_view name, R value, A... args) {
  std::array<Value, sizeof...(A)> values{Value(args)...};
  std::size_t line = trace_.call(name, runtime::Args(values.data(), values.size()), false);
  trace_.answer(line, Value(value));
  return value;
}

std::string UiBridge::getActivityDelayTime() {
  return readout("getActivityDelayTime", readouts.activityDelayTime);
}
double UiBridge::GetDaliyChargeTimes() {
  return readout("GetDaliyChargeTimes", readouts.serverTime);
}
double UiBridge::GetVip() {
  return readout("GetVip", readouts.vip);
}
double UiBridge::GetDimond() {
  return readout("GetDimond", readouts.diamonds);
}
double UiBridge::GetRoleLevel() {
  return readout("GetRoleLevel", readouts.roleLevel);
}
double UiBridge::GetDaliyChargeReward_state(double amount) {
  return readout("GetDaliyChargeReward_state", readouts.dailyChargeRewardState, amount);
}
std::string UiBridge::getItemData() {
  return readout("getItemData", readouts.itemData);
}
double UiBridge::getItemCount(double itemId) {
  return readout("getItemCount", readouts.itemCount, itemId);
}
std::string UiBridge::getDiscountShopTitleStr(double titleId) {
  return readout("getDiscountShopTitleStr", readouts.discountShopTitle, titleId);
}
std::string UiBridge::getDiscountShopMainStr(double titleId) {
  return readout("getDiscountShopMainStr", readouts.discountShopMain, titleId);
}
double UiBridge::getAcSeventDays() {
  return readout("getAcSeventDays", readouts.sevenDay);
}
std::string UiBridge::getCopyBattleInfo() {
  return readout("getCopyBattleInfo", readouts.copyBattleInfo);
}

void UiBridge::CloseActivitylayer() {
  record("CloseActivitylayer");
}
void UiBridge::shwoNoticeImg() {
  record("shwoNoticeImg");
}
void UiBridge::updateActivityMsg(double activityId) {
  record("updateActivityMsg", activityId);
}

void UiBridge::ReqActivityReward(double activityId, double subId, double value) {
  record("ReqActivityReward", activityId, subId, value);
}
void UiBridge::ReqBuyGift(double kind, double activityId, double value) {
  record("ReqBuyGift", kind, activityId, value);
}
void UiBridge::ReqActivityRank(double activityId) {
  record("ReqActivityRank", activityId);
}
void UiBridge::ReqActivityStrongAceRank(double activityId) {
  record("ReqActivityStrongAceRank", activityId);
}
void UiBridge::ReqActivityCopyFightNum(double activityId, double ectypeType) {
  record("ReqActivityCopyFightNum", activityId, ectypeType);
}
void UiBridge::ReqSevenDayReward(double day, double type, double num) {
  record("ReqSevenDayReward", day, type, num);
}
void UiBridge::ReqDiscountReward(double day) {
  record("ReqDiscountReward", day);
}
void UiBridge::sentAlchemyMsg(std::string_view exchange) {
  record("sentAlchemyMsg", exchange);
}
void UiBridge::buyWeekById(double cardId) {
  record("buyWeekById", cardId);
}
void UiBridge::setFightInterFaceDiff(double difficulty, double ectypeType) {
  record("setFightInterFaceDiff", difficulty, ectypeType);
}

void UiBridge::openFightInterfaceView(double activityId) {
  record("openFightInterfaceView", activityId);
}
void UiBridge::openChargeView(double activityId) {
  record("openChargeView", activityId);
}
void UiBridge::EnterChargeView() {
  record("EnterChargeView");
}
void UiBridge::openRecruitView() {
  record("openRecruitView");
}
void UiBridge::openBattleTeamView() {
  record("openBattleTeamView");
}
void UiBridge::openNormalShop() {
  record("openNormalShop");
}
void UiBridge::closeBuyCoinView() {
  record("closeBuyCoinView");
}
void UiBridge::closeFirstRechargeView() {
  record("closeFirstRechargeView");
}
void UiBridge::closeSevenDayView() {
  record("closeSevenDayView");
}
void UiBridge::closeDiscountShopView() {
  record("closeDiscountShopView");
}

void UiBridge::ShowTip(std::string_view text) {
  record("ShowTip", text);
}
void UiBridge::showRwardTips(std::string_view rewardList) {
  record("showRwardTips", rewardList);
}
void UiBridge::showItemInfoTips(double itemId) {
  record("showItemInfoTips", itemId);
}
void UiBridge::showCardInfoTips(double cardId) {
  record("showCardInfoTips", cardId);
}

std::shared_ptr<engine::Node> UiBridge::AddEffectNode(engine::Node& node, std::string_view effect) {
  record("AddEffectNode", node.tag(), effect);
  auto fx = engine::Node::create();
  fx->setName(std::string(effect));
  node.addChild(fx);
  return fx;
}
void UiBridge::PlayEffectNode(engine::Node& effect, double mode) {
  record("PlayEffectNode", effect.tag(), mode);
}

}  // namespace arpg::sim
