/*
 * Stands in for the game's UI by answering questions from preset values and writing down requests.
 * A read-out method picks its value from readouts and passes it through readout, which traces the
 * call with its answer. The other operations go through record, which adds the same text to
 * requests_ and to the trace. setReadout fills the preset values by operation name, using two
 * tables that tie each name to a member of UiReadouts. A value set there is therefore what the
 * method of that name answers next.
 */
#include "sim/ui_bridge.hpp"

#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/node.hpp"
#include "runtime/format.hpp"

namespace arpg::sim {

using runtime::Value;

namespace {

// Keys match by exact double equality, which suits whole-number ids and amounts.
double valueFor(const std::map<double, double>& byKey, double key, double otherwise) {
  auto it = byKey.find(key);
  return it == byKey.end() ? otherwise : it->second;
}

// A number as a person writes one in a session: decimal, with an optional sign, fraction and
// exponent, and nothing after it.
std::optional<double> numberOf(std::string_view text) {
  // The length limit bounds the copy below, which is needed because strtod wants a terminated
  // string and a view need not have one.
  if (text.empty() || text.size() > 64)
    return std::nullopt;
  std::string s(text);
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  // The end pointer must reach the full length, so "12x" and a text with an embedded null are
  // refused. An overflow such as "1e400" sets ERANGE, and the finite test refuses "inf" and "nan".
  if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v))
    return std::nullopt;
  // strtod also accepts leading spaces and hexadecimal: "0x10" is read to its end as 16 and gets
  // this far, but its x is refused here.
  for (char c : s) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' ||
          c == 'e' || c == 'E'))
      return std::nullopt;
  }
  return v;
}

// Ties an operation to the member holding its general value and, where it takes an argument, to
// the map of values by argument. A null byKey marks a read-out without one.
struct NumberReadout {
  std::string_view operation;
  double UiReadouts::*value;
  std::map<double, double> UiReadouts::*byKey;
};

// The names must match those the bridge's methods go by, and each member must be the one that
// method reads. GetDaliyChargeTimes, for one, is answered from serverTime.
constexpr NumberReadout kNumberReadouts[] = {
    {"GetDaliyChargeTimes", &UiReadouts::serverTime, nullptr},
    {"GetVip", &UiReadouts::vip, nullptr},
    {"GetDimond", &UiReadouts::diamonds, nullptr},
    {"GetRoleLevel", &UiReadouts::roleLevel, nullptr},
    {"GetDaliyChargeReward_state", &UiReadouts::dailyChargeRewardState,
     &UiReadouts::dailyChargeRewardStateOf},
    {"getItemCount", &UiReadouts::itemCount, &UiReadouts::itemCountOf},
    {"getDiscountShopInfoStr", &UiReadouts::discountBought, &UiReadouts::discountBoughtOf},
    {"getAcSeventDays", &UiReadouts::sevenDay, nullptr},
};

struct TextReadout {
  std::string_view operation;
  std::string UiReadouts::*value;
};

constexpr TextReadout kTextReadouts[] = {
    {"getActivityDelayTime", &UiReadouts::activityDelayTime},
    {"getItemData", &UiReadouts::itemData},
    {"getDiscountShopTitleStr", &UiReadouts::discountShopTitle},
    {"getDiscountShopMainStr", &UiReadouts::discountShopMain},
    {"getCopyBattleInfo", &UiReadouts::copyBattleInfo},
};

}  // namespace

// The name is looked up among the numbers first, then among the texts. Nothing is written until
// value and key have passed their checks, so a refused call leaves readouts unchanged.
std::string setReadout(UiReadouts& readouts, std::string_view operation, std::string_view value,
                       std::string_view key) {
  for (const NumberReadout& r : kNumberReadouts) {
    if (r.operation != operation)
      continue;
    std::optional<double> v = numberOf(value);
    if (!v)
      return std::string(operation) + " answers a number";
    // Without a key only the general value changes; entries in the map stay and still win. With
    // item 101 set to 5, setting getItemCount to 2 leaves 101 at 5 and gives 2 for items not in
    // the map.
    if (key.empty()) {
      readouts.*r.value = *v;
      return {};
    }
    std::optional<double> k = numberOf(key);
    // Tested before the key's own form, so GetVip with any key reports that it takes no argument,
    // even when the key is not a number.
    if (!r.byKey)
      return std::string(operation) + " takes no argument";
    if (!k)
      return std::string(operation) + " is set for a number";
    (readouts.*r.byKey)[*k] = *v;
    return {};
  }
  for (const TextReadout& r : kTextReadouts) {
    if (r.operation != operation)
      continue;
    // Text read-outs have no map by argument, so a key is refused rather than dropped silently.
    if (!key.empty())
      return std::string(operation) + " answers one text for every argument";
    readouts.*r.value = std::string(value);
    return {};
  }
  return "no read-out named " + std::string(operation);
}

// Private and used only by the methods below, so the template can be defined here instead of in
// the header. The request is kept even while the trace is off, so requests() does not depend on
// tracing.
template <class... A>
void UiBridge::record(std::string_view name, A... args) {
  std::array<Value, sizeof...(A)> values{Value(args)...};
  runtime::Args list(values.data(), values.size());
  requests_.push_back(runtime::traceCall(name, list));
  trace_.call(name, list, false);
}

// Takes the value already chosen and hands it back unchanged; args serve only the trace line.
// Nothing goes into requests_, so asking for a value never shows up as a request.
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
// The amount is used twice: to look up its own state, with the general one as fallback, and as the
// argument shown in the trace.
double UiBridge::GetDaliyChargeReward_state(double amount) {
  return readout(
      "GetDaliyChargeReward_state",
      valueFor(readouts.dailyChargeRewardStateOf, amount, readouts.dailyChargeRewardState), amount);
}
std::string UiBridge::getItemData() {
  return readout("getItemData", readouts.itemData);
}
double UiBridge::getItemCount(double itemId) {
  return readout("getItemCount", valueFor(readouts.itemCountOf, itemId, readouts.itemCount),
                 itemId);
}
std::string UiBridge::getDiscountShopTitleStr(double titleId) {
  return readout("getDiscountShopTitleStr", readouts.discountShopTitle, titleId);
}
std::string UiBridge::getDiscountShopMainStr(double titleId) {
  return readout("getDiscountShopMainStr", readouts.discountShopMain, titleId);
}
// Only rowId selects the answer; arguments is merely traced, so two calls that differ in it alone
// get the same number.
double UiBridge::getDiscountShopInfoStr(double rowId, double arguments) {
  return readout("getDiscountShopInfoStr",
                 valueFor(readouts.discountBoughtOf, rowId, readouts.discountBought), rowId,
                 arguments);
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

// A request changes no read-out. A test that expects a new balance or state afterwards has to set
// readouts itself.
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

// The count bought stays as it was: getDiscountShopInfoStr goes on answering from readouts until
// that is set anew.
void UiBridge::sendDiscountBuyCount(double rowId, double arguments) {
  record("sendDiscountBuyCount", rowId, arguments);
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

// Unlike the other recorded operations this one also changes the scene. The line names the parent
// by its tag, while the new child carries the effect's name, by which it can be told apart. The
// child is attached before it is returned, so the caller gets a node already in the tree.
std::shared_ptr<engine::Node> UiBridge::AddEffectNode(engine::Node& node, std::string_view effect) {
  record("AddEffectNode", node.tag(), effect);
  auto fx = engine::Node::create();
  fx->setName(std::string(effect));
  node.addChild(fx);
  return fx;
}
// Records the effect node's own tag, not the name AddEffectNode gave it; the node itself is left
// untouched.
void UiBridge::PlayEffectNode(engine::Node& effect, double mode) {
  record("PlayEffectNode", effect.tag(), mode);
}

}  // namespace arpg::sim
