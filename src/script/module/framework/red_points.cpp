// No load path of its own: the red-dot rules of script/module/activityModle, which
// script/module/activityMain draws.
#include "script/module/framework/red_points.hpp"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "runtime/format.hpp"
#include "script/config/catalogue_tables.hpp"
#include "script/config/exchange_tables.hpp"
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/host_record.hpp"
#include "script/utils/local_date.hpp"
#include "script/utils/split.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

// A field of the stored record of `activityId` as a number; none when the record or the field
// is missing or no number.
std::optional<double> recordNumber(State& state, double activityId, std::string_view field) {
  return numberField(activityRecord(state, activityId), field);
}

// The server time the bridge reads out; none without a bridge or a usable answer.
std::optional<double> serverTime(State& state) {
  // The name passed here only identifies the request; without a bridge the rules that need a clock
  // end as no dot.
  host::UiHost* ui = platform::uiBridge(state, "GetDaliyChargeTimes");
  if (!ui)
    return std::nullopt;
  return platform::wholeReadout(state, "GetDaliyChargeTimes", ui->GetDaliyChargeTimes());
}

// A field that the host sends as a number or as a text, as its reader splits it.
std::string textOf(const Value& v) {
  // A text passes unchanged and a number is formatted; any other value, a missing field included,
  // gives an empty text, so callers can split the result without checking its kind first.
  if (v.isText())
    return std::string(v.text());
  if (v.isNumber())
    return runtime::formatNumber(v.number());
  return {};
}

// The value of a game constant, or none.
std::optional<double> gameData(State& state, double id) {
  const content::RowSet<config::GameDataRow>* rows = config::gameDataTable().rows(state);
  // Two misses end the same way: the table could not be read, or it has no row of this id.
  const config::GameDataRow* row = rows ? rows->find(id) : nullptr;
  if (!row)
    return std::nullopt;
  return row->value;
}

// A gift waits to be bought: not bought yet (record `value` below 1), the VIP level at least the
// constant `vipRow`, the diamonds at least the first gift row of opening-event type `giftType`.
bool giftRedPoint(State& state, double activityId, double vipRow, double giftType) {
  std::optional<double> bought = recordNumber(state, activityId, "value");
  std::optional<double> vipNeeded = gameData(state, vipRow);
  std::vector<const config::OpenServiceRow*> gifts = getOpenServerByType(state, giftType);
  // The negated comparison makes a NaN count as bought, so it shows no dot. The check for an empty
  // gift list must stay ahead of the front() call below.
  if (!bought || !(*bought < 1) || !vipNeeded || gifts.empty())
    return false;
  host::UiHost* ui = platform::uiBridge(state, "GetVip");
  if (!ui)
    return false;
  std::optional<double> vip = platform::wholeReadout(state, "GetVip", ui->GetVip());
  // Negated like the check above: a level that does not compare as at least the needed one, NaN
  // included, ends the rule.
  if (!vip || !(*vip >= *vipNeeded))
    return false;
  // The bridge fetched for the VIP level serves this read too. Only the first gift row counts:
  // with a parameter of 500, a balance of 500 shows the dot and 499 does not.
  std::optional<double> balance = platform::wholeReadout(state, "GetDimond", ui->GetDimond());
  return balance && *balance >= gifts.front()->parameter;
}

}  // namespace

bool showRedPoint(State& state, double activityId) {
  const content::RowSet<config::FestivalMainRow>* catalogue =
      config::festivalMainTable().rows(state);
  const config::FestivalMainRow* row = catalogue ? catalogue->find(activityId) : nullptr;
  if (!row)
    return false;
  // The type decides before the id. Types 1 to 3 return inside this switch, so an activity of type
  // 3 with id 6 follows the daily-recharge rule and never reaches the rule of id 6 below.
  switch (row->type) {
    case 1:
      // The 2 is the row type that selects the accumulate rows, not the catalogue type, which is 1
      // here.
      return accumulateRedPoint(state, 2, activityId);
    case 2:
      return false;
    case 3: {
      std::optional<double> stage = recordNumber(state, activityId, "stage");
      // This tests whether a stage was read, not its value: a stage of 0 is still passed on.
      return stage && dailyChargeRedPoint(state, *stage);
    }
    default:
      break;
  }
  const int id = row->id;
  switch (id) {
    case 1:
      return dailayRedPoint(state);
    case 2:
      return physicalRedPoint(state);
    case 3:
      return endlessTowerRedPoint(state);
    case 6:
      return metallurgyRedPoint(state);
    case 11:
      return coinGiftRedPoint(state);
    case 12:
      return dimondGiftRedPoint(state);
    case 13:
      return firstChargeRedPoint(state);
    case 15:
      return palyerReturnRedPoint(state);
    case 18:
    case 19:
    case 130:
      // These three ids share one rule, so the id goes along to pick the record whose count is
      // read.
      return copyRedPoint(state, id);
    case 129:
      return monthCardRedPoint(state);
    case 131:
      return returnMoneyRedPoint(state);
    case 132:
      return weekCardRedPoint(state);
    default:
      return false;
  }
}

bool dailayRedPoint(State& state) {
  // An empty optional equals no number, so a missing record or flag gives no dot rather than
  // passing for 0.
  return recordNumber(state, 1, "flag") == 0.0;
}

bool physicalRedPoint(State& state) {
  std::optional<double> claim = recordNumber(state, 2, "warreserve");
  // Each step runs only when the one before gave a value, so the bridge is not asked for the time
  // when the record has no usable claim field.
  std::optional<double> now = claim ? serverTime(state) : std::nullopt;
  std::optional<utils::LocalTime> local = now ? utils::localTime(state, *now) : std::nullopt;
  return local && getPhysicalState(local->hour, *claim) == 1;
}

bool endlessTowerRedPoint(State& state) {
  std::optional<double> stage = recordNumber(state, 3, "stage");
  std::optional<double> passed = recordNumber(state, 3, "flags");
  if (!stage || !passed)
    return false;
  // The stage of the record is first turned into its tower teams, and those select the floor rows
  // to test.
  for (const config::EndlessTowerRow* row :
       endlessConfigByTeam(state, getActivityTowerTeams(state, 3, *stage))) {
    // The floor number serves both as the key of the claimed reward and as the threshold. With 12
    // passed, an unclaimed floor 10 shows the dot while floor 15 does not.
    if (!isAward(state, 3, row->floor) && *passed >= row->floor)
      return true;
  }
  return false;
}

bool metallurgyRedPoint(State& state) {
  host::UiHost* ui = platform::uiBridge(state, "getItemData");
  if (!ui)
    return false;
  // This comes before the record and recipe checks, so the model's items are refreshed even when
  // the rule then answers no dot.
  setItemInfo(state, ui->getItemData());
  TablePtr record = activityRecord(state, 6);
  const content::RowSet<config::AlchemyRow>* recipes = config::alchemyTable().rows(state);
  if (!record || !recipes)
    return false;
  // The text is held in a local that lasts through the loop, since its pieces are handled as
  // views.
  const std::string list = textOf(record->get("list"));
  for (std::string_view piece : utils::splitString(list, ":")) {
    // A piece that is no number, or names no recipe, is skipped without ending the search.
    std::optional<double> recipeId = numberOf(Value(piece));
    const config::AlchemyRow* recipe = recipeId ? recipes->find(*recipeId) : nullptr;
    if (!recipe)
      continue;
    // Only the part before the first comma is the item to look for: "301,2" is looked up as 301.
    std::optional<double> itemId = numberOf(Value(utils::splitString(recipe->itemId, ",").front()));
    if (!itemId)
      continue;
    // The count adds up over all stacks of the item and starts again for each recipe. For a pay of
    // 10, stacks of 4 and 7 give 4, then 11, which is enough. The comparison stands inside the
    // loop, so a recipe without any stack never shows the dot, whatever its pay.
    double owned = 0;
    for (const TablePtr& stack : getBlueprintList(state, *itemId)) {
      owned += numberField(stack, "count").value_or(0);
      if (owned >= recipe->pay)
        return true;
    }
  }
  return false;
}

bool coinGiftRedPoint(State& state) {
  return giftRedPoint(state, 11, 76, 5);
}

bool dimondGiftRedPoint(State& state) {
  return giftRedPoint(state, 12, 77, 6);
}

bool firstChargeRedPoint(State& state) {
  return recordNumber(state, 13, "value") == 1.0;
}

bool palyerReturnRedPoint(State& state) {
  std::optional<double> value = recordNumber(state, 15, "value");
  return value && *value > 0;
}

bool copyRedPoint(State& state, double activityId) {
  std::optional<double> left = recordNumber(state, activityId, "count");
  return left && *left > 0;
}

bool monthCardRedPoint(State& state) {
  std::optional<double> end = recordNumber(state, 129, "etime");
  std::optional<double> claimed = recordNumber(state, 129, "ltime");
  // The time is asked for only when both record fields were read, so a value in `now` also proves
  // that `end` and `claimed` can be dereferenced below.
  std::optional<double> now = end && claimed ? serverTime(state) : std::nullopt;
  if (!now)
    return false;
  std::optional<double> left = utils::getlastDay(state, *now, *end);
  return left && *left > 0 && !utils::isTodayTime(state, *now, *claimed);
}

bool returnMoneyRedPoint(State& state) {
  for (const config::OpenServiceRow* row : getOpenServerByType(state, 7)) {
    RebateCharge charge = getRebateCharge(state, row->parameter);
    // A missing award differs from 1.0 as well, so a recharged amount without an award entry
    // counts as not claimed.
    if (charge.charged && numberOf(charge.award) != 1.0)
      return true;
  }
  return false;
}

bool weekCardRedPoint(State& state) {
  TablePtr record = activityRecord(state, 132);
  std::optional<double> stage = numberField(record, "stage");
  if (!stage)
    return false;
  // Cards are indexed by id so that each table row finds its own; when an id comes twice, emplace
  // keeps the first card.
  std::unordered_map<double, TablePtr> cards;
  // The stage was read from this record, so it is not null here. A list that is neither text nor
  // number reads as empty and leaves no cards.
  for (const TablePtr& card :
       utils::readHostRecordList(state.log(), textOf(record->get("list")), ':')) {
    if (std::optional<double> id = numberField(card, "id"))
      cards.emplace(*id, card);
  }
  // Read at the first held card with a usable claim time and then reused, so all cards are judged
  // against the same moment and the bridge is left alone when none needs it.
  std::optional<double> now;
  for (const config::WeekCardRow* row : getWeekData(state, *stage)) {
    auto held = cards.find(row->id);
    if (held == cards.end())
      continue;
    // A claim time that is no number tells nothing of the day: that card shows no dot.
    std::optional<double> claimed = numberField(held->second, "ltime");
    if (!claimed)
      continue;
    if (!now)
      now = serverTime(state);
    // Without a server time no other card could be judged either, so the whole rule ends.
    if (!now)
      return false;
    if (!utils::isTodayTime(state, *now, *claimed))
      return true;
  }
  return false;
}

bool accumulateRedPoint(State& state, double rowType, double activityId) {
  std::optional<double> stage = recordNumber(state, activityId, "stage");
  std::optional<double> reached = recordNumber(state, activityId, "count");
  if (!stage || !reached)
    return false;
  // Counted from 1 and raised for every row, claimed or not, to stay in step with the claim flags.
  // With parameters 100, 300 and 600, a count of 350 and flag 1 set, position 1 is passed over and
  // position 2 shows the dot.
  double position = 0;
  for (const config::Festival3Row* row : getAccumulateDataByTeam(state, rowType, *stage)) {
    ++position;
    if (!isAward(state, activityId, position) && *reached >= row->parameter)
      return true;
  }
  return false;
}

bool dailyChargeRedPoint(State& state, double stage) {
  std::vector<const config::Festival3Row*> rows = getAccumulateDataByTeam(state, 5, stage);
  // Checked before the bridge is fetched, so a stage without rows makes no request.
  if (rows.empty())
    return false;
  host::UiHost* ui = platform::uiBridge(state, "GetDaliyChargeReward_state");
  if (!ui)
    return false;
  for (const config::Festival3Row* row : rows) {
    // The row is identified to the bridge by its parameter, not by its position. An unusable
    // answer is an empty optional, which differs from 0.0, so the search goes on with the next
    // row.
    if (platform::wholeReadout(state, "GetDaliyChargeReward_state",
                               ui->GetDaliyChargeReward_state(row->parameter)) == 0.0)
      return true;
  }
  return false;
}

namespace {

double num(Args a, std::size_t i) {
  // A missing or non-numeric argument becomes NaN, which equals no number and fails every ordered
  // comparison.
  return numberOf(runtime::arg(a, i)).value_or(std::nan(""));
}

void define(Table& model, std::string_view name, std::function<bool(State&, Args)> rule) {
  // The rule moves into the closure, which lives as long as the function value, and its bool
  // becomes the single result.
  model.set(name, Value(runtime::makeFunction("activityModle." + std::string(name),
                                              [rule = std::move(rule)](State& s, Args a) {
                                                return ValueList(Value(rule(s, a)));
                                              })));
}

}  // namespace

void addRedPoints(Table& model) {
  // Rules with a fixed activity ignore whatever arguments the script passes.
  define(model, "dailayRedPoint", [](State& s, Args) { return dailayRedPoint(s); });
  define(model, "physicalRedPoint", [](State& s, Args) { return physicalRedPoint(s); });
  define(model, "endlessTowerRedPoint", [](State& s, Args) { return endlessTowerRedPoint(s); });
  define(model, "metallurgyRedPoint", [](State& s, Args) { return metallurgyRedPoint(s); });
  define(model, "coinGiftRedPoint", [](State& s, Args) { return coinGiftRedPoint(s); });
  define(model, "dimondGiftRedPoint", [](State& s, Args) { return dimondGiftRedPoint(s); });
  define(model, "firstChargeRedPoint", [](State& s, Args) { return firstChargeRedPoint(s); });
  define(model, "palyerReturnRedPoint", [](State& s, Args) { return palyerReturnRedPoint(s); });
  define(model, "copyRedPoint", [](State& s, Args a) { return copyRedPoint(s, num(a, 0)); });
  define(model, "monthCardRedPoint", [](State& s, Args) { return monthCardRedPoint(s); });
  define(model, "returnMoneyRedPoint", [](State& s, Args) { return returnMoneyRedPoint(s); });
  define(model, "weekCardRedPoint", [](State& s, Args) { return weekCardRedPoint(s); });
  // Arguments keep the order of the C++ rule: row type first, then activity id.
  define(model, "accumulateRedPoint",
         [](State& s, Args a) { return accumulateRedPoint(s, num(a, 0), num(a, 1)); });
  define(model, "dailyChargeRedPoint",
         [](State& s, Args a) { return dailyChargeRedPoint(s, num(a, 0)); });
}

}  // namespace arpg::script::module
