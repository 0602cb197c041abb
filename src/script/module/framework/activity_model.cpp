// Load path script/module/activityModle.
#include "script/module/framework/activity_model.hpp"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "runtime/format.hpp"
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_main.hpp"
#include "script/module/framework/activity_windows.hpp"
#include "script/module/framework/red_points.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/host_record.hpp"
#include "script/utils/record_dump.hpp"
#include "script/utils/split.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

// The record fields that onClose empties, each given a new empty record.
constexpr std::string_view kEmptiedRecords[] = {"allActs",     "allActsData", "allAcTime",
                                                "allItemInfo", "sDayInfo",    "discountShopConfig"};
// The window fields: each holds its one window or none.
constexpr std::string_view kWindows[] = {"activityMain", "buyCoinView", "sevenView", "firstRView",
                                         "discountShopView"};

// Each listed record is replaced by a new table, not cleared in place, so whoever still holds the
// former allActs keeps its contents. defaultActivityId is not among the fields and outlasts a
// close.
void empty(Table& model) {
  for (std::string_view field : kEmptiedRecords)
    model.set(field, Value(Table::make()));
  for (std::string_view field : kWindows)
    model.set(field, Value());
  model.set("sDayDiscount", Value(0));
  model.set("sCopyTouchTime", Value(0));
}

// A record field of the model, made anew when something else stands there: the windows write
// the model's fields too, and a field they broke must not stop the model.
TablePtr recordField(Table& model, std::string_view field) {
  Value v = model.get(field);
  if (v.isTable())
    return v.table();
  TablePtr fresh = Table::make();
  // Stored before it is returned, so that what the caller writes through the pointer lands in the
  // model.
  model.set(field, Value(fresh));
  return fresh;
}

// Stores each record under the value of its field `key`; a record without one is logged and
// left out, since nothing could ever find it.
void storeBy(State& state, Table& into, const std::vector<TablePtr>& records, std::string_view key,
             std::string_view op) {
  for (const TablePtr& record : records) {
    Value k = record->get(key);
    if (!k.isNumber() && !k.isText()) {
      state.log().write("activityModle." + std::string(op) + ": a record without " +
                        std::string(key) + " is skipped");
      continue;
    }
    // When two records share a key, the later one replaces the earlier as a whole; their fields
    // are not merged.
    into.set(k, Value(record));
  }
}

// Has an open hub draw its list again.
void rebuildHubList(State& state, Table& model) {
  // The hub reads allActs from the model by itself, so callers have to finish their change first.
  // With no hub open the field holds no table and nothing is drawn.
  Value hub = model.get("activityMain");
  if (hub.isTable())
    updateActivityList(state, hub);
}

// A text argument of the record's functions: a number stands for its decimal text, anything
// else but a text for an empty one.
std::string textArg(const Value& v) {
  if (v.isText())
    return std::string(v.text());
  if (v.isNumber())
    return runtime::formatNumber(v.number());
  return {};
}

// Defines the record's function `name`, run on the model the global names at the call.
void defineField(Table& model, std::string_view name, std::function<void(State&, Args)> body) {
  model.set(name, Value(runtime::makeFunction("activityModle." + std::string(name),
                                              [body = std::move(body)](State& s, Args a) {
                                                body(s, a);
                                                return ValueList();
                                              })));
}

// These are plain functions of the record: the arguments are counted from 0 and no self stands in
// front of them. Numbers given where a text is expected pass through textArg.
void defineFunctions(Table& model) {
  using runtime::arg;
  defineField(model, "setOpenAllActs", [](State& s, Args a) { setOpenAllActs(s, arg(a, 0)); });
  defineField(model, "setAllActsData",
              [](State& s, Args a) { setAllActsData(s, textArg(arg(a, 0))); });
  defineField(model, "setActivityPageId",
              [](State& s, Args a) { setActivityPageId(s, arg(a, 0)); });
  defineField(model, "setItemInfo", [](State& s, Args a) { setItemInfo(s, textArg(arg(a, 0))); });
  defineField(model, "setAcTime", [](State& s, Args a) { setAcTime(s, textArg(arg(a, 0))); });
  // The record's text is the second argument here; the first is not read.
  defineField(model, "updateActivityData",
              [](State& s, Args a) { updateActivityData(s, textArg(arg(a, 1))); });
  defineField(model, "updata7dayInfo",
              [](State& s, Args a) { updata7dayInfo(s, textArg(arg(a, 0))); });
  defineField(model, "udpatediscountReward",
              [](State& s, Args a) { udpatediscountReward(s, arg(a, 0)); });
  defineField(model, "setDiscountConfig",
              [](State& s, Args a) { setDiscountConfig(s, arg(a, 0)); });
  defineField(model, "deleteActivity", [](State& s, Args a) {
    // An id that does not read as a number is dropped without a log line, and the open hub is not
    // redrawn.
    if (std::optional<double> id = numberOf(arg(a, 0)))
      deleteActivity(s, *id);
  });
  defineField(model, "insertActivity", [](State& s, Args a) { insertActivity(s, arg(a, 0)); });
  defineField(model, "onClose", [](State& s, Args) { onClose(s); });
}

}  // namespace

void activityModleModule(State& state) {
  loadWindowModules(state);
  Value existing = state.global(kActivityModel);
  // A table already under the global is reused, so scripts that hold it keep the same model. Its
  // records are still emptied and its functions defined again.
  TablePtr model = existing.isTable() ? existing.table() : Table::make();
  model->set("defaultActivityId", Value());
  empty(*model);
  defineFunctions(*model);
  defineWindowFunctions(*model);
  addLookups(*model);
  addRedPoints(*model);
  state.setGlobal(kActivityModel, Value(model));
}

TablePtr activityModel(State& state, std::string_view op) {
  // The global is read at each call instead of being kept, so a model that a script puts in its
  // place is used from then on. Callers must handle the null that follows the log line.
  Value v = state.global(kActivityModel);
  if (v.isTable())
    return v.table();
  state.log().write("activityModle." + std::string(op) + ": the model is not loaded");
  return nullptr;
}

void setOpenAllActs(State& state, const Value& openIds) {
  TablePtr model = activityModel(state, "setOpenAllActs");
  if (!model)
    return;
  const std::string text = textArg(openIds);
  state.log().write("allActs = " + text);
  TablePtr acts = Table::make();
  // Every piece is an entry, an empty one too: the hub gives a piece that names no activity no
  // cell, but it keeps its place in the list as every open id does. Only an absent list opens
  // nothing.
  if (openIds.isText() || openIds.isNumber()) {
    // The text "3::8" gives the entries "3", "" and "8", kept as texts. The hub then draws 8 in
    // the third place, with a gap above it.
    for (std::string_view id : utils::splitString(text, ":"))
      acts->append(Value(id));
  }
  // Replaces the list without redrawing an open hub, unlike insertActivity and deleteActivity. The
  // hub shows it after its next updateActivityList.
  model->set("allActs", Value(acts));
}

void setAllActsData(State& state, std::string_view records) {
  TablePtr model = activityModel(state, "setAllActsData");
  if (!model)
    return;
  TablePtr data = Table::make();
  // The new records are in the model before the deletion below, because that redraws the hub, and
  // its pages are built from these records.
  model->set("allActsData", Value(data));
  storeBy(state, *data, utils::readHostRecordList(state.log(), records, ';'), "id",
          "setAllActsData");
  TablePtr returning = data->get(15.0).table();
  std::optional<double> value = numberField(returning, "value");
  // Activity 15 is taken off the list only when its record has a readable value of 0 or less: 0
  // removes it, 2 keeps it, and so does a missing record or value. The removal works on allActs as
  // it stands, so the open list has to be set first.
  if (value && *value <= 0)
    deleteActivity(state, 15);
}

void setActivityPageId(State& state, const Value& pageId) {
  if (TablePtr model = activityModel(state, "setActivityPageId"))
    model->set("defaultActivityId", pageId);
}

void setItemInfo(State& state, std::string_view items) {
  TablePtr model = activityModel(state, "setItemInfo");
  if (!model)
    return;
  TablePtr held = Table::make();
  // The item table is already in the model while it is being filled, and it replaces the earlier
  // one, so counts are added up only within a single text.
  model->set("allItemInfo", Value(held));
  for (const TablePtr& item : utils::readHostRecordList(state.log(), items, ';')) {
    Value id = item->get("itemid");
    if (!id.isNumber() && !id.isText()) {
      state.log().write("activityModle.setItemInfo: a record without itemid is skipped");
      continue;
    }
    // The first record of an item is the one kept, and later stacks only add to its count. Their
    // other fields are dropped.
    TablePtr first = held->get(id).table();
    if (!first) {
      held->set(id, Value(item));
      continue;
    }
    std::optional<double> sum = numberField(first, "count");
    std::optional<double> more = numberField(item, "count");
    if (sum && more) {
      // Two records of item 7 with counts 3 and 5 leave one record with count 8. The sum is stored
      // as a number even if the counts came as texts.
      first->set("count", Value(*sum + *more));
    } else {
      // If either count does not read, the first record stays as it was and the stack that follows
      // is not counted.
      state.log().write("activityModle.setItemInfo: the stacks of item " + runtime::toText(id) +
                        " do not both have a count");
    }
  }
}

void setAcTime(State& state, std::string_view times) {
  TablePtr model = activityModel(state, "setAcTime");
  if (!model)
    return;
  TablePtr held = Table::make();
  // Replaces all the times at once: an id absent from this text has none afterwards. The hub calls
  // this on construction with what the host reports.
  model->set("allAcTime", Value(held));
  storeBy(state, *held, utils::readHostRecordList(state.log(), times, ';'), "id", "setAcTime");
}

void updateActivityData(State& state, std::string_view record) {
  // An empty text is no update and returns before the model is looked up, so it writes no log line
  // even when the model is not loaded.
  if (record.empty())
    return;
  TablePtr model = activityModel(state, "updateActivityData");
  if (!model)
    return;
  TablePtr data = recordField(*model, "allActsData");
  // Adds one record to those already held, replacing only the one with the same id. Neither the
  // list nor a page is redrawn here; the hub's routeAnswer refreshes the page.
  if (TablePtr read = utils::strTotabel(state.log(), record))
    storeBy(state, *data, {read}, "id", "updateActivityData");
}

void updata7dayInfo(State& state, std::string_view days) {
  TablePtr model = activityModel(state, "updata7dayInfo");
  if (!model)
    return;
  TablePtr held = Table::make();
  model->set("sDayInfo", Value(held));
  std::vector<TablePtr> read = utils::readHostRecordList(state.log(), days, ';');
  for (const TablePtr& day : read) {
    // The lists are nested: days are separated by ';', and the field `hilarity` of a day holds its
    // tasks as a text separated by ':'. That text is replaced by a table of task records; a day
    // without the field gets an empty table.
    TablePtr tasks = Table::make();
    for (TablePtr& task :
         utils::readHostRecordList(state.log(), textArg(day->get("hilarity")), ':'))
      tasks->append(Value(std::move(task)));
    day->set("hilarity", Value(tasks));
  }
  storeBy(state, *held, read, "day", "updata7dayInfo");
}

void udpatediscountReward(State& state, const Value& flag) {
  if (TablePtr model = activityModel(state, "udpatediscountReward"))
    model->set("sDayDiscount", flag);
}

void setDiscountConfig(State& state, double titleId) {
  TablePtr model = activityModel(state, "setDiscountConfig");
  if (!model)
    return;
  TablePtr shop = Table::make();
  shop->set("mTitleId", Value(0));
  shop->set("mStratTime", Value(0));
  shop->set("mEndTime", Value(0));
  shop->set("m_Title", Value(Table::make()));
  shop->set("m_Main", Value(Table::make()));
  // The shop with its zeros and empty tables goes into the model first. Whichever return follows,
  // readers find a discountShopConfig with all five fields and no leftovers of an earlier title.
  model->set("discountShopConfig", Value(shop));
  host::UiHost* ui = platform::uiBridge(state, "getDiscountShopTitleStr");
  if (!ui)
    return;
  const std::string titleText = ui->getDiscountShopTitleStr(titleId);
  if (titleText.empty())
    return;
  // A title that does not read is no shop: its pages would have nothing to hang on.
  TablePtr title = utils::strTotabel(state.log(), titleText);
  if (!title)
    return;
  shop->set("mTitleId", title->get("id"));
  // The title's `mStartTime` is kept under `mStratTime`. Readers of the shop use that second
  // spelling, so the two names must not be made alike on one side only.
  shop->set("mStratTime", title->get("mStartTime"));
  shop->set("mEndTime", title->get("mEndTime"));
  if (TablePtr strTitle = title->get("strTitle").table())
    shop->set("m_Title", Value(strTitle));
  // The pages are asked for only after the title has been read. If they do not read, m_Main stays
  // the empty table set above.
  if (TablePtr pages = utils::strTotabel(state.log(), ui->getDiscountShopMainStr(titleId)))
    shop->set("m_Main", Value(pages));
  utils::dumpRecord(state.log(), shop);
}

void setDiscountConfig(State& state, const Value& titleId) {
  if (std::optional<double> id = numberOf(titleId)) {
    // Passing a double selects the overload above, so this is no recursion. A title id given as
    // text, such as "12", is accepted too.
    setDiscountConfig(state, *id);
  } else {
    state.log().write("activityModle.setDiscountConfig: the title id " + runtime::toText(titleId) +
                      " is no number");
  }
}

void deleteActivity(State& state, double activityId) {
  TablePtr model = activityModel(state, "deleteActivity");
  if (!model)
    return;
  TablePtr acts = recordField(*model, "allActs");
  for (std::size_t i = 1; i <= acts->length(); ++i) {
    // Entries are compared as numbers, so the text "15" matches 15, and an entry that is no number
    // matches nothing. Deleting 15 from 3, 15, 8 leaves 3, 8.
    if (numberOf(acts->get(static_cast<double>(i))) == activityId) {
      acts->removeAt(i);
      // Stops at the first match, since removing an entry shifts the positions of those after it.
      break;
    }
  }
  // Runs even when no entry matched, so an open hub is rebuilt and goes back to the default
  // selection in either case.
  rebuildHubList(state, *model);
}

void insertActivity(State& state, const Value& activityId) {
  TablePtr model = activityModel(state, "insertActivity");
  if (!model)
    return;
  // The id goes to the end of the list, the lowest place in the hub, and is stored as given; the
  // hub reads numbers and texts alike.
  recordField(*model, "allActs")->append(activityId);
  rebuildHubList(state, *model);
}

void onClose(State& state) {
  if (TablePtr model = activityModel(state, "onClose"))
    empty(*model);
}

TablePtr activityRecord(State& state, double id) {
  // Reads the global directly instead of through activityModel, so an absent model gives null
  // without a log line. The callers treat null as an activity whose record has not arrived.
  Value model = state.global(kActivityModel);
  if (!model.isTable())
    return nullptr;
  Value data = model.table()->get("allActsData");
  return data.isTable() ? data.table()->get(id).table() : nullptr;
}

std::optional<double> numberOf(const Value& value) {
  if (value.isNumber())
    return value.number();
  if (!value.isText())
    return std::nullopt;
  std::string_view t = value.text();
  // Only spaces and tabs around the number are dropped: " 12 " gives 12, while a blank text gives
  // none.
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
    t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
    t.remove_suffix(1);
  // Decimal numbers only: from_chars would also take "inf" and "nan", which no id is.
  if (t.empty() ||
      !(t.front() == '-' || t.front() == '.' || (t.front() >= '0' && t.front() <= '9')))
    return std::nullopt;
  double d = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
  // The whole text has to be used up, so "12a" is refused rather than read as 12. The check for a
  // finite value catches "-inf", which gets past the test of the first character because of its
  // sign.
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(d))
    return std::nullopt;
  return d;
}

std::optional<double> numberField(const TablePtr& record, std::string_view field) {
  // Takes a null record as one without the field, so the result of a lookup can be passed in
  // unchecked.
  if (!record)
    return std::nullopt;
  return numberOf(record->get(field));
}

}  // namespace arpg::script::module
