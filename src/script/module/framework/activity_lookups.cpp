// No load path of its own: the lookups of script/module/activityModle.
#include "script/module/framework/activity_lookups.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <variant>

#include "runtime/format.hpp"
#include "script/config/dungeon_tables.hpp"
#include "script/config/table_access.hpp"
#include "script/module/framework/activity_model.hpp"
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

// Rows under keys 1, 2, 3 ... up to the first key without a row, those that `keep` holds for.
template <class Row, class Keep>
std::vector<const Row*> keyWalk(const content::RowSet<Row>* rows, Keep&& keep) {
  // The results point into the row set, so they may be used only while the table keeps those rows.
  std::vector<const Row*> out;
  if (!rows)
    return out;
  // Only a missing key ends the walk; a row that keep rejects is passed over. With keys 1, 2 and
  // 4, row 4 is not reached even if keep would accept it.
  for (double key = 1;; ++key) {
    const Row* row = rows->find(key);
    if (!row)
      return out;
    if (keep(*row))
      out.push_back(row);
  }
}

// Every row that `keep` holds for, in file order; the caller sorts what it answers.
template <class Row, class Keep>
std::vector<const Row*> fullScan(const content::RowSet<Row>* rows, Keep&& keep) {
  std::vector<const Row*> out;
  if (!rows)
    return out;
  for (const Row& row : rows->rows()) {
    if (keep(row))
      out.push_back(&row);
  }
  return out;
}

// Sorted by `key`, rows of equal keys by id, so that the order is the same on every run.
template <class Row, class Key>
void sortBy(std::vector<const Row*>& rows, Key&& key) {
  std::sort(rows.begin(), rows.end(), [&](const Row* a, const Row* b) {
    // std::sort may reorder equal elements, which is why the id has to decide between equal keys.
    return key(*a) != key(*b) ? key(*a) < key(*b) : a->id < b->id;
  });
}

// A field that holds a number or a text, as the texts of the walks split it.
std::string textOf(const Value& v) {
  if (v.isText())
    return std::string(v.text());
  // Lets a field with a single flag be stored as a number: the number 1 and the text "1" give
  // isAward the same answer.
  if (v.isNumber())
    return runtime::formatNumber(v.number());
  // Any other kind of value gives an empty text, which the callers treat as nothing stored.
  return {};
}

std::string textOf(const config::NumberOrText& v) {
  if (const int* n = std::get_if<int>(&v))
    return std::to_string(*n);
  return std::get<std::string>(v);
}

std::optional<double> numberOfText(std::string_view text) {
  // Uses the runtime's own conversion, so pieces of table text are read by the same rule as the
  // script arguments in num.
  return numberOf(Value(text));
}

std::string rankBonus(const content::RowSet<config::RankTowerRow>* rows, double stage,
                      double rank) {
  // Written as a negation so that NaN, which num gives for an argument that is no number, is
  // turned away as well.
  if (!(stage > 0))
    return {};
  for (const config::RankTowerRow* row :
       fullScan(rows, [stage](const config::RankTowerRow& r) { return r.stage == stage; })) {
    const std::vector<std::string_view> ends = utils::splitString(row->rank, ":");
    std::optional<double> low = numberOfText(ends[0]);
    std::optional<double> high = ends.size() > 1 ? numberOfText(ends[1]) : std::nullopt;
    // A rank text of "11:20" answers for rank 15 but not for 21. Without two readable numbers the
    // row cannot match, so a lone "5" is passed over. Where ranges overlap, the first row in file
    // order wins.
    if (low && high && *low <= rank && rank <= *high)
      return row->bouns;
  }
  return {};
}

template <class Row>
bool hasStage(const content::RowSet<Row>* rows, double stage) {
  return rows && std::any_of(rows->rows().begin(), rows->rows().end(),
                             [stage](const Row& r) { return r.stage == stage; });
}

}  // namespace

std::vector<const config::HilarityRow*> getConfigDataByType(State& state, double day, double tab) {
  return keyWalk(config::hilarityTable().rows(state),
                 [&](const config::HilarityRow& r) { return r.day == day && r.exhibition == tab; });
}

TablePtr getSevenInfo(State& state, double day, double type, double cond) {
  TablePtr model = activityModel(state, "getSevenInfo");
  // Each step down the nested tables is checked before the next, so a day that is not held ends in
  // a null result.
  TablePtr days = model ? model->get("sDayInfo").table() : nullptr;
  TablePtr held = days ? days->get(day).table() : nullptr;
  TablePtr tasks = held ? held->get("hilarity").table() : nullptr;
  if (!tasks)
    return nullptr;
  for (const Value& task : tasks->array()) {
    // A task without one of these fields gives an empty optional, which equals no number, so it
    // cannot match by accident.
    if (task.isTable() && numberField(task.table(), "type") == type &&
        numberField(task.table(), "cond") == cond)
      return task.table();
  }
  return nullptr;
}

std::vector<const config::SignBaseRow*> getConfigByTeamId(State& state, double period) {
  return keyWalk(config::signBaseTable().rows(state),
                 [&](const config::SignBaseRow& r) { return r.teamId == period; });
}

std::string getDailyReward(State& state, double period, double count) {
  // Rows come in key order, so the lowest key wins when a count is repeated. An empty answer can
  // also come from a matching row whose bouns is empty.
  for (const config::SignBaseRow* row : getConfigByTeamId(state, period)) {
    if (row->count == count)
      return row->bouns;
  }
  return {};
}

// Hours are compared exactly, so whole hours are expected: 13 is inside the first feast, while
// 12.5 falls through to 2. A claim state of 1 closes the first feast but not the second: hour 12
// gives 3 and hour 18 gives 1.
int getPhysicalState(double hour, double claimState) {
  if (hour == 12 || hour == 13)
    return claimState == 0 ? 1 : 3;
  if (hour == 18 || hour == 19)
    return claimState == 0 || claimState == 1 ? 1 : 3;
  return 2;
}

std::vector<const config::EndlessTowerRow*> endlessConfigByTeam(State& state, double stage) {
  if (!(stage > 0))
    return {};
  // The full scan finds the stage's rows even when their ids have gaps, and the sort then gives a
  // fixed order.
  std::vector<const config::EndlessTowerRow*> rows =
      fullScan(config::endlessTowerTable().rows(state),
               [stage](const config::EndlessTowerRow& r) { return r.stage == stage; });
  sortBy(rows, [](const config::EndlessTowerRow& r) { return r.id; });
  return rows;
}

std::string moneyCoufingByTeam(State& state, double stage, double rank) {
  return rankBonus(config::moneyTowerTable().rows(state), stage, rank);
}

std::string expCoufingByTeam(State& state, double stage, double rank) {
  return rankBonus(config::expTowerTable().rows(state), stage, rank);
}

std::vector<const config::OpenServiceRow*> getOpenServerByType(State& state, double type) {
  std::vector<const config::OpenServiceRow*> rows =
      fullScan(config::openServiceTable().rows(state),
               [type](const config::OpenServiceRow& r) { return r.type == type; });
  // getPrizeByRank depends on this ascending order to find the narrowest bracket first.
  sortBy(rows, [](const config::OpenServiceRow& r) { return r.parameter; });
  return rows;
}

double getActivityTowerTeams(State& state, double activityId, double stage) {
  // The walk goes down from the stage in steps of one: only whole stages can meet a row's.
  if (stage != std::floor(stage) || !std::isfinite(stage))
    return stage;
  // Stays empty until a lower stage is found, which keeps "none below" apart from a real stage.
  std::optional<double> below;
  // Generic because the tower tables have different row types; it needs only a numeric stage
  // field.
  auto highestBelow = [&](const auto* rows) {
    if (!rows)
      return;
    for (const auto& r : rows->rows()) {
      // The stage's own rows do not count, nor do stages under 1. With rows for stages 1, 2 and 5,
      // stage 5 answers 2, while stage 1 has nothing below it and answers itself.
      if (r.stage >= 1 && r.stage < stage && (!below || r.stage > *below))
        below = r.stage;
    }
  };
  if (activityId == 3) {
    highestBelow(config::endlessTowerTable().rows(state));
  } else if (activityId == 4) {
    highestBelow(config::moneyTowerTable().rows(state));
  } else if (activityId == 5) {
    highestBelow(config::expTowerTable().rows(state));
  }
  return below.value_or(stage);
}

std::optional<std::string> getPrizeByRank(State& state, double type, double rank) {
  for (const config::OpenServiceRow* row : getOpenServerByType(state, type)) {
    // Parameter acts as the upper end of a rank bracket. With parameters 1, 3 and 10, rank 2 takes
    // the row of 3, and rank 11 finds none.
    if (row->parameter >= rank)
      return row->items;
  }
  return std::nullopt;
}

bool isAward(State& state, double activityId, double k) {
  // The text is kept in a local because the flags below are views into it.
  const std::string award =
      textOf(activityRecord(state, activityId) ? activityRecord(state, activityId)->get("award")
                                               : Value());
  // The negated comparison also turns away NaN, and the floor test turns away fractions, so k is
  // at least 1 from here on.
  if (award.empty() || !(k >= 1) || k != std::floor(k))
    return false;
  const std::vector<std::string_view> flags = utils::splitString(award, ":");
  // Must come before the cast to an index. Infinity passes the floor test above and is stopped
  // only here.
  if (k > static_cast<double>(flags.size()))
    return false;
  // Positions count from 1 and the vector from 0: in "1:0:1", k of 2 reads index 1, finds "0" and
  // answers false. A flag that is not a number is false too.
  return numberOfText(flags[static_cast<std::size_t>(k) - 1]) == 1.0;
}

std::vector<const config::Festival3Row*> getFestival3Data(State& state, double type,
                                                          double period) {
  return keyWalk(config::festival3Table().rows(state), [&](const config::Festival3Row& r) {
    // Both fields must match; a row of another type or period is skipped without ending the walk.
    return r.type == type && r.periods == period;
  });
}

std::vector<const config::Festival3Row*> getAccumulateDataByTeam(State& state, double type,
                                                                 double period) {
  return getFestival3Data(state, type, period);
}

std::vector<TablePtr> getBlueprintList(State& state, double itemId) {
  std::vector<TablePtr> stacks;
  const config::ItemRow* item = config::itemTable().row(state, itemId);
  TablePtr model = activityModel(state, "getBlueprintList");
  TablePtr held = model ? model->get("allItemInfo").table() : nullptr;
  // Without a table row for the blueprint there is no quality or type to compare with, so the list
  // stays empty.
  if (!item || !held)
    return stacks;
  held->forEach([&](const Value&, const Value& stack) {
    std::optional<double> id =
        stack.isTable() ? numberField(stack.table(), "itemid") : std::nullopt;
    // Leaves only this callback, so the walk goes on to the next stack. The blueprint itself is
    // excluded here, as is a stack without a readable item id.
    if (!id || *id == itemId)
      return;
    const config::ItemRow* other = config::itemTable().row(state, *id);
    // Quality and type come from the item table rather than from the stack, so a stack whose id
    // has no table row is left out.
    if (other && other->quality == item->quality && other->itemType == item->itemType)
      stacks.push_back(stack.table());
  });
  return stacks;
}

bool isCopyDifficultUnlock(State& state, double activityId, double level, double difficulty) {
  const content::RowSet<config::ActivityCopyRow>* rows = config::activityCopyTable().rows(state);
  const config::ActivityCopyRow* row = rows ? rows->find(activityId) : nullptr;
  if (!row)
    return false;
  // Holds the text for the whole loop, since both levels of pieces are views into it.
  const std::string unlock = textOf(row->unlockMode);
  for (std::string_view piece : utils::splitString(unlock, ";")) {
    // A closing ";" can leave an empty piece, which is no entry.
    if (piece.empty())
      continue;
    const std::vector<std::string_view> pair = utils::splitString(piece, ":");
    if (pair.size() < 2)
      continue;
    std::optional<double> d = numberOfText(pair[0]);
    std::optional<double> l = numberOfText(pair[1]);
    // With "1:10;2:30", difficulty 2 is shut at level 25 and opens at 30. An entry that fails does
    // not end the search, so when a difficulty is listed twice the lower level is enough.
    if (d && l && *d == difficulty && level >= *l)
      return true;
  }
  return false;
}

RebateCharge getRebateCharge(State& state, double amount) {
  TablePtr record = activityRecord(state, 131);
  const std::string list = textOf(record ? record->get("list") : Value());
  // No stored list gives the default result: not charged, with an award of 0.
  if (list.empty())
    return {};
  for (const TablePtr& entry : utils::readHostRecordList(state.log(), list, ':')) {
    // The first entry with this amount decides, and its award value is handed on as stored,
    // without conversion to a number.
    if (numberField(entry, "money") == amount)
      return {true, entry->get("award")};
  }
  return {};
}

std::vector<const config::WeekCardRow*> getWeekData(State& state, double stage) {
  std::vector<const config::WeekCardRow*> rows =
      fullScan(config::weekCardTable().rows(state),
               [stage](const config::WeekCardRow& r) { return r.times == stage; });
  // Cards with the same box follow each other by id.
  sortBy(rows, [](const config::WeekCardRow& r) { return r.box; });
  return rows;
}

TablePtr getDiscountMainConfig(State& state, double sortId) {
  TablePtr model = activityModel(state, "getDiscountMainConfig");
  TablePtr shop = model ? model->get("discountShopConfig").table() : nullptr;
  TablePtr pages = shop ? shop->get("m_Main").table() : nullptr;
  if (!pages)
    return nullptr;
  for (const Value& page : pages->array()) {
    TablePtr main = page.isTable() ? page.table()->get("str_main").table() : nullptr;
    // The number to compare sits in the nested str_main table, but the answer is the whole page
    // around it.
    if (numberField(main, "sort_id") == sortId)
      return page.table();
  }
  return nullptr;
}

std::vector<const config::FestivalMainRow*> getActivityDataByType(State& state, double type) {
  return keyWalk(config::festivalMainTable().rows(state),
                 [type](const config::FestivalMainRow& r) { return r.type == type; });
}

namespace {

// NaN is unequal to every number and fails every ordered comparison. Equality filters therefore
// reject all rows, and guards such as `stage > 0` fail, without a separate check in each lookup.
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

// An argument as the lookups compare it: a number, or a text that is one; anything else matches
// no row.
double num(Args a, std::size_t i) {
  return numberOf(runtime::arg(a, i)).value_or(kNoNumber);
}

// The rows of the table's global that a lookup found, by their ids, as a list.
template <class Row>
Value globalRows(State& state, std::string_view global, const std::vector<const Row*>& rows) {
  // Scripts receive the global's own records, not the typed rows, which serve here only to choose
  // ids and their order. If the global is not a table, the answer is an empty list.
  TablePtr list = Table::make();
  Value table = state.global(global);
  if (!table.isTable())
    return Value(list);
  for (const Row* row : rows) {
    // An id without a record in the global is dropped rather than stored as a hole, so the list
    // stays continuous.
    if (TablePtr r = config::rowByKey(*table.table(), row->id))
      list->append(Value(std::move(r)));
  }
  return Value(list);
}

Value listOf(const std::vector<TablePtr>& records) {
  // No records give an empty list, so a script can loop over the result without testing it first.
  TablePtr list = Table::make();
  for (const TablePtr& r : records)
    list->append(Value(r));
  return Value(list);
}

void define(Table& model, std::string_view name, runtime::NativeFn fn) {
  // The key in the model is the bare name; the prefixed one goes to makeFunction as the function's
  // own name.
  model.set(name,
            Value(runtime::makeFunction("activityModle." + std::string(name), std::move(fn))));
}

}  // namespace

// Each wrapper converts its arguments with num, calls the typed lookup and turns the result into
// script values. Scripts call these without an object, so argument 0 is the first real parameter.
// Entries the model already holds under these names are replaced.
void addLookups(Table& model) {
  define(model, "getConfigDataByType", [](State& s, Args a) -> ValueList {
    return globalRows(s, "festival_hilarity", getConfigDataByType(s, num(a, 0), num(a, 1)));
  });
  define(model, "getSevenInfo", [](State& s, Args a) -> ValueList {
    return Value(getSevenInfo(s, num(a, 0), num(a, 1), num(a, 2)));
  });
  define(model, "getConfigByTeamId", [](State& s, Args a) -> ValueList {
    return globalRows(s, "festival_sign_base", getConfigByTeamId(s, num(a, 0)));
  });
  // Finding no row gives a script an empty text here, unlike getPrizeByRank, which gives an empty
  // value.
  define(model, "getDailyReward", [](State& s, Args a) -> ValueList {
    return Value(getDailyReward(s, num(a, 0), num(a, 1)));
  });
  define(model, "getPhysicalState",
         [](State&, Args a) -> ValueList { return Value(getPhysicalState(num(a, 0), num(a, 1))); });
  define(model, "endlessConfigByTeam", [](State& s, Args a) -> ValueList {
    return globalRows(s, "festival_endlessTower", endlessConfigByTeam(s, num(a, 0)));
  });
  define(model, "moneyCoufingByTeam", [](State& s, Args a) -> ValueList {
    return Value(moneyCoufingByTeam(s, num(a, 0), num(a, 1)));
  });
  define(model, "expCoufingByTeam", [](State& s, Args a) -> ValueList {
    return Value(expCoufingByTeam(s, num(a, 0), num(a, 1)));
  });
  define(model, "getOpenServerByType", [](State& s, Args a) -> ValueList {
    return globalRows(s, "festival_openService", getOpenServerByType(s, num(a, 0)));
  });
  define(model, "getActivityTowerTeams", [](State& s, Args a) -> ValueList {
    // A stage that is no number is answered as it came, as the walk would leave it.
    if (!numberOf(runtime::arg(a, 1)))
      return runtime::arg(a, 1);
    return Value(getActivityTowerTeams(s, num(a, 0), num(a, 1)));
  });
  // The optional is carried over as an empty value, so a script can tell a rank without a prize
  // from a row with empty items.
  define(model, "getPrizeByRank", [](State& s, Args a) -> ValueList {
    std::optional<std::string> items = getPrizeByRank(s, num(a, 0), num(a, 1));
    return items ? Value(*items) : Value();
  });
  define(model, "isAward",
         [](State& s, Args a) -> ValueList { return Value(isAward(s, num(a, 0), num(a, 1))); });
  define(model, "getFestival3Data", [](State& s, Args a) -> ValueList {
    return globalRows(s, "festival_3_activities", getFestival3Data(s, num(a, 0), num(a, 1)));
  });
  define(model, "getAccumulateDataByTeam", [](State& s, Args a) -> ValueList {
    return globalRows(s, "festival_3_activities", getAccumulateDataByTeam(s, num(a, 0), num(a, 1)));
  });
  define(model, "getBlueprintList",
         [](State& s, Args a) -> ValueList { return listOf(getBlueprintList(s, num(a, 0))); });
  define(model, "isCopyDifficultUnlock", [](State& s, Args a) -> ValueList {
    return Value(isCopyDifficultUnlock(s, num(a, 0), num(a, 1), num(a, 2)));
  });
  // Returns two values, the charged flag and then the award; an amount that is not listed gives
  // false and 0.
  define(model, "getRebateCharge", [](State& s, Args a) -> ValueList {
    RebateCharge charge = getRebateCharge(s, num(a, 0));
    return {Value(charge.charged), charge.award};
  });
  // A day count that cannot be worked out reaches the script as an empty value, not as 0.
  define(model, "getlastDay", [](State& s, Args a) -> ValueList {
    std::optional<double> days = utils::getlastDay(s, num(a, 0), num(a, 1));
    return days ? Value(*days) : Value();
  });
  define(model, "isTodayTime", [](State& s, Args a) -> ValueList {
    return Value(utils::isTodayTime(s, num(a, 0), num(a, 1)));
  });
  define(model, "getWeekData", [](State& s, Args a) -> ValueList {
    return globalRows(s, "week_data", getWeekData(s, num(a, 0)));
  });
  define(model, "getDiscountMainConfig",
         [](State& s, Args a) -> ValueList { return Value(getDiscountMainConfig(s, num(a, 0))); });
  define(model, "getActivityDataByType", [](State& s, Args a) -> ValueList {
    return globalRows(s, "festival_main", getActivityDataByType(s, num(a, 0)));
  });
}

}  // namespace arpg::script::module
