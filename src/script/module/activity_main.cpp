/*
 * Runs the activity hub window: a scrolling list of activity entries and a page area that shows
 * the page of the selected one. The constructor fills the hub record and ends in rebuild, which
 * makes the list cells, draws the selection and builds the selected page; a tap on another entry
 * repeats the last two steps for its id. Answers of the server arrive by activity id and go on to
 * the page in the matching slot or to an open overlay. The state lives in the hub's script table,
 * and drawSelection and buildPage look their nodes up again after calling script, because that
 * script may have closed the window or changed its list.
 */
#include "script/module/activity_main.hpp"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sprite.hpp"
#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "runtime/table.hpp"
#include "script/config/catalogue_tables.hpp"
#include "script/module/activity_model.hpp"
#include "script/module/red_points.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/host_record.hpp"
#include "script/utils/node_class.hpp"

namespace arpg::script::module {

using runtime::arg;
using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

constexpr const char* kLayout = "ui_ccbi/mav_Activity_new_mainView.ccbi";

// The modules of the pages and overlays, loaded with the hub.
constexpr std::string_view kPageModules[] = {
    "script/module/mav_Activity_dailyGet",     "script/module/mav_Activity_physicalGet",
    "script/module/mav_Activity_endlessTower", "script/module/mav_Activity_practicePlace",
    "script/module/mav_Activity_firstCharge",  "script/module/mav_Activity_coinGift",
    "script/module/mav_Activity_dimondGift",   "script/module/mav_Activity_strongAce",
    "script/module/mav_Activity_getStar",      "script/module/mav_Activity_playerReturn",
    "script/module/mav_Activity_accumulate",   "script/module/mav_Activity_metallurgy",
    "script/module/mav_Activity_monthCard",    "script/module/mav_Activity_weekCard",
    "script/module/mav_Activity_copy",         "script/module/mav_Activity_tips",
    "script/module/mav_Activity_wechat",       "script/module/mav_Activity_recruitView",
};

// Tags of the layout and of a list entry.
constexpr int kRootTag = 1;
// This tag and the next three are looked up from the root node, which is itself child kRootTag of
// the layout.
constexpr int kPageAreaTag = 2;
constexpr int kCloseTag = 100;
constexpr int kNoticeTag = 900;
constexpr int kListTag = 103;
// Looked up from a list cell; the four tags after it are looked up from the entry. That is why 100
// and 103 can stand for the close button and the list under the root, and again for a picture and
// the dot here.
constexpr int kEntryTag = 10;
constexpr int kSelectedTag = 100;
constexpr int kNormalTag = 101;
constexpr int kNameTag = 102;
constexpr int kDotTag = 103;

constexpr double kCellWidth = 135;
constexpr double kCellHeight = 64;
// A touch that strays further than this from its start, in x or in y, is no tap.
constexpr double kTapSlop = 15;

// How a page is built: its class, the slot the hub keeps it in, and its arguments.
enum class PageArgs { PageId, None, DailyRecord, PhysicalRecord, TowerRecord, ReturnRecord };
struct PageKind {
  // Name of the script global whose `new` builds the page.
  std::string_view cls;
  // Hub field that receives the built page. It has to be listed in kSlots too, or clearing the
  // page area would leave the old page in the record.
  std::string_view slot;
  PageArgs args;
};

// Chosen by the type of the catalogue row, before pageOf is asked by id.
constexpr PageKind kAccumulate{"accumulateCharge", "accumulateView", PageArgs::PageId};

// The page of each activity id that is not of an accumulate type.
std::optional<PageKind> pageOf(int id) {
  // Ids that share a page, such as 4 and 5, pass PageId, so that the page learns which of them it
  // was built for. An id without a case gives no page, and buildPage then leaves the area empty.
  switch (id) {
    case 1:
      return PageKind{"dailyGet", "dailyView", PageArgs::DailyRecord};
    case 2:
      return PageKind{"physicalGet", "physicalView", PageArgs::PhysicalRecord};
    case 3:
      return PageKind{"endlessTower", "endlessTowerView", PageArgs::TowerRecord};
    case 4:
    case 5:
      return PageKind{"practicePlace", "practiceView", PageArgs::PageId};
    case 6:
      return PageKind{"goldMetallurgy", "metallurgyView", PageArgs::None};
    case 8:
    case 9:
    case 131:
      return PageKind{"getStar", "getStarView", PageArgs::PageId};
    case 10:
      return PageKind{"strongAce", "strongAceView", PageArgs::PageId};
    case 136:
      return PageKind{"coinGift", "coinGiftView", PageArgs::PageId};
    case 12:
      return PageKind{"dimondGift", "dimondGiftView", PageArgs::PageId};
    case 13:
      return PageKind{"firstCharge", "firstView", PageArgs::PageId};
    case 15:
      return PageKind{"playerReturn", "playerReturnView", PageArgs::ReturnRecord};
    case 18:
    case 19:
    case 130:
      return PageKind{"activityCopy", "activityCopyView", PageArgs::PageId};
    case 129:
      return PageKind{"monthCard", "monthCardView", PageArgs::PageId};
    case 132:
      return PageKind{"weekCard", "weekView", PageArgs::None};
    case 135:
      return PageKind{"RecruitView", "recruitView", PageArgs::None};
    case 150:
      return PageKind{"WeChatView", "weChatView", PageArgs::None};
    default:
      return std::nullopt;
  }
}

// Must hold the slot of kAccumulate and every slot named in pageOf, since clearPageArea and
// hubOnClose empty the slots by walking this list.
constexpr std::string_view kSlots[] = {
    "accumulateView", "dailyView",        "physicalView",     "endlessTowerView", "practiceView",
    "metallurgyView", "getStarView",      "strongAceView",    "coinGiftView",     "dimondGiftView",
    "firstView",      "playerReturnView", "activityCopyView", "monthCardView",    "weekView",
    "recruitView",    "weChatView"};

// Used by buildPage and routeAnswer alike; both must agree on it, or an answer would look for its
// page in the wrong slot.
bool isAccumulateType(int type) {
  return type == 1 || type == 2 || type == 3;
}

// An activity id as the hub compares them: a whole number, or none.
std::optional<int> activityIdOf(const Value& v) {
  std::optional<double> d = numberOf(v);
  // 4 passes, while 4.5 truncates to 4 and is refused. NaN is refused as well, because it is never
  // equal to itself.
  if (!d || std::trunc(*d) != *d)
    return std::nullopt;
  return runtime::toInteger<int>(*d);
}

// The hub's record while its node is there; none once the node is gone, so that nothing reaches
// a window the host has removed.
TablePtr liveHub(const Value& self) {
  return platform::nodeOf(self) ? self.table() : nullptr;
}

// Resolves the field anew at each call, so a node pointer need not be kept across script calls.
// Callers must expect null.
engine::Node* widget(const Table& hub, std::string_view field) {
  return platform::nodeOf(hub.get(field));
}

// Falls back to a fixed font file when the global is not a text.
std::string screenFont(State& s) {
  Value f = s.global("Label_Name_HeiTi");
  return f.isText() ? std::string(f.text()) : std::string("fonts/FZZhengHei-DB-GBK.ttf");
}

// --- the list ---

engine::NodePtr makeEntry(State& s, const config::FestivalMainRow& row, const std::string& font) {
  engine::Director& d = platform::engineOf(s);
  auto selected =
      engine::Sprite::createWithFile(d.pictures(), "activitynew/UI_common_button_05_2.png");
  auto normal =
      engine::Sprite::createWithFile(d.pictures(), "activitynew/UI_common_button_05_1.png");
  auto entry = engine::Node::create();
  entry->setTag(kEntryTag);
  // The selected picture sets the size of the entry; both pictures and the name are centred in it.
  engine::Size size = selected->contentSize();
  entry->setContentSize(size);
  engine::Vec2 centre{size.width / 2, size.height / 2};
  selected->setPosition(centre);
  // Both pictures stay in the entry for good and drawSelection shows one of them. The z orders 0
  // to 3 keep the name above the pictures and the dot above the name.
  entry->addChild(selected, 0, kSelectedTag);
  normal->setPosition(centre);
  entry->addChild(normal, 1, kNormalTag);
  auto name = engine::Label::create(row.name, font, 22);
  name->setWrapWidth(100);
  name->setHAlign(engine::HAlign::Center);
  name->setPosition(centre);
  entry->addChild(name, 2, kNameTag);
  auto dot = engine::Sprite::createWithFrame(d.frames(), "UI_common_icon_hd.png");
  engine::Size n = normal->contentSize();
  // Sets the dot 5 inside the top right corner of the normal picture: for a picture of 120 by 50
  // it lands 55 right of the centre and 20 above it.
  dot->setPosition(centre.x + n.width / 2 - 5, centre.y + n.height / 2 - 5);
  entry->addChild(dot, 3, kDotTag);
  return entry;
}

// Replaces the list content and the map of cells from the ids in acTable. It draws no selection;
// drawSelection has to follow to set which picture and which dots show.
void buildList(State& s, Table& hub) {
  auto* list = dynamic_cast<engine::ScrollView*>(widget(hub, "scrollView"));
  TablePtr cells = Table::make();
  // The empty map is stored before the first return, so that after a failed or empty build no
  // touch or redraw can still find a cell of the former list.
  hub.set("touchCallTab", Value(cells));
  if (!list)
    return;
  // Done before the ids are counted, so that an empty acTable also clears the entries on screen.
  list->container()->removeAllChildren();
  TablePtr acts = hub.get("acTable").table();
  std::size_t n = acts ? acts->length() : 0;
  if (n == 0)
    return;
  auto container = engine::Layer::create();
  // Three ids give a container 192 high.
  double height = kCellHeight * static_cast<double>(n);
  container->setContentSize({kCellWidth, height});
  std::string font = screenFont(s);
  // Script lists count from 1.
  for (std::size_t i = 1; i <= n; ++i) {
    std::optional<int> id = activityIdOf(acts->get(static_cast<double>(i)));
    const config::FestivalMainRow* row = id ? config::festivalMainTable().row(s, *id) : nullptr;
    // A value that is no whole id, or an id without a catalogue row, gets no cell.
    if (!row)
      continue;
    auto cell = engine::Node::create();
    // Named after its activity, so that a tester can point at the entry of an activity.
    cell->setName(std::to_string(*id));
    cell->setContentSize({kCellWidth, kCellHeight});
    // Positions are counted from the bottom, so the first id gets the highest one: with three ids
    // the cells stand at 128, 64 and 0.
    cell->setPosition(0, height - kCellHeight * static_cast<double>(i));
    cell->addChild(makeEntry(s, *row, font));
    container->addChild(cell);
    // The key is the id as a number, whatever kind acTable holds, so cellAt hands a number on to
    // the touch code.
    cells->set(Value(static_cast<double>(*id)), platform::nodeValue(s, cell));
  }
  list->setContainer(container);
  // The lowest offset brings the top of the container, and with it the first entry, into view.
  list->setContentOffset(list->minContainerOffset());
}

// Sets picture and dot of every cell for `selectedId`. It does not store the id; callers that
// change the selection write selectPageId themselves.
void drawSelection(State& s, const Value& self, Table& hub, const Value& selectedId) {
  TablePtr cells = hub.get("touchCallTab").table();
  if (!cells)
    return;
  std::optional<int> selected = activityIdOf(selectedId);
  // The pairs are copied out first, because showRedPoint runs script in the loop below and could
  // change or replace the map while it is being walked.
  std::vector<std::pair<Value, Value>> entries;
  cells->forEach([&](const Value& k, const Value& v) { entries.emplace_back(k, v); });
  for (auto& [id, cellValue] : entries) {
    engine::Node* cell = platform::nodeOf(cellValue);
    engine::Node* entry = cell ? cell->childByTag(kEntryTag) : nullptr;
    if (!entry)
      continue;
    // `selected` is tested first because two empty optionals compare equal: without the test, a
    // key that is no id would count as selected when nothing is.
    bool isSelected = selected && activityIdOf(id) == selected;
    // The rule is asked through the record's method, not the C++ function, so a method put in its
    // place by script takes effect. The selected entry skips the call altogether.
    bool dot = !isSelected && platform::callMethod(s, self, "showRedPoint", {id}).first().truthy();
    // The dot's rule is script and may have changed the list: find the entry again.
    cell = platform::nodeOf(cellValue);
    entry = cell ? cell->childByTag(kEntryTag) : nullptr;
    if (!entry)
      continue;
    if (engine::Node* n = entry->childByTag(kSelectedTag))
      n->setVisible(isSelected);
    if (engine::Node* n = entry->childByTag(kNormalTag))
      n->setVisible(!isSelected);
    if (engine::Node* n = entry->childByTag(kDotTag))
      n->setVisible(dot);
  }
}

// --- pages ---

void clearPageArea(Table& hub) {
  // Nodes and slots are cleared together; the slots are emptied even when there is no page area.
  if (engine::Node* area = widget(hub, "pageNode"))
    area->removeAllChildren();
  for (std::string_view slot : kSlots)
    hub.set(slot, Value());
}

// The arguments a page is built with; none when the record it needs is missing.
std::optional<std::vector<Value>> pageArgs(State& s, PageArgs kind, int id) {
  auto fields =
      [&](std::initializer_list<std::string_view> names) -> std::optional<std::vector<Value>> {
    // The record is fetched only for the kinds that need it, so the PageId and None kinds cannot
    // fail here.
    TablePtr record = activityRecord(s, id);
    // No vector and an empty vector mean different things to buildPage: the first stops the build,
    // the second builds a page without arguments.
    if (!record)
      return std::nullopt;
    std::vector<Value> v;
    for (std::string_view n : names)
      v.push_back(record->get(n));
    return v;
  };
  switch (kind) {
    case PageArgs::PageId:
      return std::vector<Value>{Value(static_cast<double>(id))};
    case PageArgs::None:
      return std::vector<Value>{};
    case PageArgs::DailyRecord:
      // The order is that of the constructor's parameters; routeAnswer hands the same three fields
      // in the same order to afterDailyUpdate.
      return fields({"team", "count", "flag"});
    case PageArgs::PhysicalRecord:
      return fields({"warreserve"});
    case PageArgs::TowerRecord:
      return fields({"stage", "flags", "max"});
    case PageArgs::ReturnRecord:
      return fields({"value", "count"});
  }
  return std::nullopt;
}

// Clears the area, picks the page kind by row type or id, collects the arguments, calls the
// class's `new` and attaches the result. Each step that finds nothing ends the build with the area
// empty. selectPageId is neither read nor changed here.
void buildPage(State& s, const Value& self, const Value& pageId) {
  TablePtr hub = liveHub(self);
  if (!hub)
    return;
  // Comes before the id is checked, so that an id without a page shows an empty area and not the
  // page of the former selection.
  clearPageArea(*hub);
  std::optional<int> id = activityIdOf(pageId);
  if (!id)
    return;
  const config::FestivalMainRow* row = config::festivalMainTable().row(s, *id);
  // The type wins over the id: an id 10 whose row has type 2 gets the accumulate page, not
  // strongAce. An id without a row can still get its page from pageOf.
  std::optional<PageKind> kind =
      row && isAccumulateType(row->type) ? std::optional<PageKind>(kAccumulate) : pageOf(*id);
  if (!kind)
    return;
  std::optional<std::vector<Value>> args = pageArgs(s, kind->args, *id);
  if (!args)
    return;
  const TablePtr cls = s.global(kind->cls).table();
  Value make = cls ? cls->get("new") : Value();
  // Covers both a class global that was never defined and a class without `new`.
  if (!make.isFunction())
    return;
  // Args is built from a pointer and a length, so `args` has to stay in place until the call
  // returns.
  Value page = s.invoke(make, runtime::Args(args->data(), args->size())).first();
  // Held by an owning pointer, so the node stays alive while the hub is looked up again and until
  // the area takes it.
  engine::NodePtr node = platform::nodePtrOf(page);
  // The page's constructor may have closed the hub or cleared its area meanwhile.
  hub = liveHub(self);
  engine::Node* area = hub ? widget(*hub, "pageNode") : nullptr;
  if (!node || !area)
    return;
  area->addChild(node);
  // Stored only once the page hangs in the area, so a page that was dropped above never receives
  // refreshes.
  hub->set(kind->slot, page);
}

// --- answers of the server ---

// Calls `method` of the page in `slot`, when a page stands there.
void refreshSlot(State& s, Table& hub, std::string_view slot, std::string_view method,
                 std::initializer_list<Value> args = {}) {
  Value page = hub.get(slot);
  if (platform::nodeOf(page))
    platform::callMethod(s, page, method, args);
}

// The hub's child overlay of `name`, as its record, or none.
Value overlay(State& s, const Value& self, std::string_view name) {
  // Overlays are not kept in slots; they are found by name among the children of the window.
  engine::Node* node = platform::nodeOf(self);
  engine::Node* child = node ? node->childByName(name) : nullptr;
  return child ? platform::nodeValue(s, child->shared_from_this()) : Value();
}

// The fields an answer for `id` carries; the stored record's when the answer holds none.
TablePtr answerRecord(State& s, int id, const TablePtr& parsed) {
  // The two records are not merged: a field the answer lacks is not filled in from the stored one.
  return parsed ? parsed : activityRecord(s, id);
}

// Finds the page or overlay for the activity and calls its update method. When that page is not
// shown its slot is empty and the answer has no effect on screen.
void routeAnswer(State& s, const Value& self, const Value& activityId, const Value& text) {
  TablePtr hub = liveHub(self);
  if (!hub)
    return;
  utils::AnswerRead held;
  // A value that is no text is not parsed at all and counts as an absent answer.
  TablePtr parsed = text.isText() ? utils::strTotabel(s.log(), text.text(), held) : nullptr;
  // A refused answer refreshes nothing; only an absent or empty one takes the stored record.
  if (held.refused)
    return;
  std::optional<int> id = activityIdOf(activityId);
  const config::FestivalMainRow* row = id ? config::festivalMainTable().row(s, *id) : nullptr;
  if (!row)
    return;
  // Tested before the id, in the same order as in buildPage, so the answer goes to the slot the
  // page was put in.
  if (isAccumulateType(row->type)) {
    refreshSlot(s, *hub, "accumulateView", "afterUpdateStarView");
    return;
  }
  switch (*id) {
    case 1:
      // With neither an answer nor a stored record the page keeps what it shows.
      if (TablePtr r = answerRecord(s, 1, parsed))
        refreshSlot(s, *hub, "dailyView", "afterDailyUpdate",
                    {r->get("team"), r->get("count"), r->get("flag")});
      break;
    case 2:
      if (TablePtr r = answerRecord(s, 2, parsed))
        refreshSlot(s, *hub, "physicalView", "afterPhysicalUpate", {r->get("warreserve")});
      break;
    case 3:
      refreshSlot(s, *hub, "endlessTowerView", "afterUpdateTowerView");
      break;
    case 4:
    case 5:
      // The page for 4 and 5 uses one slot, so an answer for 4 also reaches a page built for 5;
      // the id goes along for that reason.
      refreshSlot(s, *hub, "practiceView", "afterShowView", {activityId});
      break;
    case 6: {
      refreshSlot(s, *hub, "metallurgyView", "afterUpdateTowerView");
      // The window is looked up again because the refresh ran script. The name is searched among
      // the window's own children and is separate from the slot of the same name.
      if (engine::Node* node = platform::nodeOf(self))
        node->removeChildByName("metallurgyView");
      break;
    }
    case 8:
    case 9:
    case 131:
      refreshSlot(s, *hub, "getStarView", "afterUpdateStarView");
      break;
    case 10:
      refreshSlot(s, *hub, "strongAceView", "afterUpdateView");
      break;
    case 11:
      refreshSlot(s, *hub, "coinGiftView", "afterUpdateView");
      break;
    case 12:
      refreshSlot(s, *hub, "dimondGiftView", "afterUpdateView");
      break;
    case 13:
      refreshSlot(s, *hub, "firstView", "afterUpdateView");
      break;
    case 18:
    case 19:
    case 130: {
      // While the sort overlay is open it takes the answer, and the page in the slot is not
      // refreshed.
      Value sort = overlay(s, self, "copySortView");
      if (sort.isTable()) {
        platform::callMethod(s, sort, "afterUpdateData", {});
      } else {
        refreshSlot(s, *hub, "activityCopyView", "afterUpdateView");
      }
      break;
    }
    case 129:
      refreshSlot(s, *hub, "monthCardView", "afterUpdateMonthView");
      break;
    case 132: {
      Value week = overlay(s, self, "weekCardView");
      if (week.isTable())
        platform::callMethod(s, week, "afterUpdateWeekView", {});
      break;
    }
    default:
      break;
  }
}

// --- methods ---

Value method(const std::string& name, runtime::NativeFn fn) {
  // Puts the class name before the function's name, as in "activityMain.ctor".
  return Value(runtime::makeFunction("activityMain." + name, std::move(fn)));
}

// Needs acTable and selectPageId to be set. The list comes first because drawSelection works on
// the cells it makes; buildPage checks the hub once more, as the red-dot script may have closed
// it.
void rebuild(State& s, const Value& self) {
  TablePtr hub = liveHub(self);
  if (!hub)
    return;
  buildList(s, *hub);
  Value selected = hub->get("selectPageId");
  drawSelection(s, self, *hub, selected);
  buildPage(s, self, selected);
}

// Takes the window record and the list of open ids. The window's node must exist already;
// otherwise one line is logged and nothing is set.
ValueList ctor(State& s, Args a) {
  const Value& self = arg(a, 0);
  TablePtr hub = self.table();
  if (!hub || !platform::nodeOf(self)) {
    s.log().write("activityMain.ctor: not called on a window");
    return {};
  }
  TablePtr base = hub->get("super").table();
  auto options = Table::make();
  options->set("f", kLayout);
  // Hands the layout file to the base constructor, which has to run before `_ccb` is read further
  // down.
  if (base)
    s.invoke(base->get("ctor"), {self, Value(options)});
  TablePtr model = activityModel(s, "activityMain.ctor");
  // Without a model nothing is selected, and rebuild then shows the list with an empty page area.
  hub->set("selectPageId", model ? model->get("defaultActivityId") : Value());
  TablePtr acts = Table::make();
  // The ids are copied into a table of the hub's own, so a later change to the caller's list does
  // not reach the hub.
  if (TablePtr given = arg(a, 1).table()) {
    for (std::size_t i = 1; i <= given->length(); ++i)
      acts->append(given->get(static_cast<double>(i)));
  }
  hub->set("acTable", Value(acts));
  hub->set("touchCallTab", Value(Table::make()));
  if (host::UiHost* ui = platform::uiBridge(s, "getActivityDelayTime"))
    setAcTime(s, ui->getActivityDelayTime());
  engine::Node* layout = platform::nodeOf(hub->get("_ccb"));
  engine::Node* root = layout ? layout->childByTag(kRootTag) : nullptr;
  // Without the root node there is nothing to place a list or page in, so the hub stays without
  // its widget fields and rebuild is not run.
  if (!root) {
    s.log().write("activityMain.ctor: the layout " + std::string(kLayout) + " has no node " +
                  std::to_string(kRootTag));
    return {};
  }
  hub->set("rootNode", platform::nodeValue(s, root->shared_from_this()));
  // A button the layout lacks is passed over; the other one is still registered.
  for (int tag : {kCloseTag, kNoticeTag}) {
    if (engine::Node* button = root->childByTag(tag))
      platform::callMethod(s, self, "registerControlEvent",
                           {platform::nodeValue(s, button->shared_from_this())});
  }
  // Without this field buildPage still constructs the page but drops it, having nowhere to attach
  // it.
  if (engine::Node* area = root->childByTag(kPageAreaTag))
    hub->set("pageNode", platform::nodeValue(s, area->shared_from_this()));
  // Without this field buildList leaves the map of cells empty, so no touch picks an activity.
  if (engine::Node* list = root->childByTag(kListTag))
    hub->set("scrollView", platform::nodeValue(s, list->shared_from_this()));
  // Comes last because it needs the page area and the list stored just above.
  rebuild(s, self);
  return {};
}

ValueList hubOnClose(State& s, Args a) {
  // Takes the record itself and not liveHub, so the fields are emptied even when the node is
  // already gone.
  if (TablePtr hub = arg(a, 0).table()) {
    for (std::string_view field : {"_ccb", "rootNode", "pageNode", "scrollView", "touchPosition"})
      hub->set(field, Value());
    for (std::string_view slot : kSlots)
      hub->set(slot, Value());
    hub->set("acTable", Value(Table::make()));
    hub->set("touchCallTab", Value(Table::make()));
    hub->set("touchMove", Value(false));
    hub->set("selectPageId", Value(1));
  }
  // Runs even when the first argument is no record.
  module::onClose(s);
  return {};
}

ValueList onButton(State& s, Args a) {
  const Value& self = arg(a, 0);
  engine::Node* sender = platform::nodeOf(arg(a, 1));
  // The tag is copied before anything is closed: it is needed again after the close calls, which
  // may destroy the sender.
  int tag = sender ? sender->tag() : engine::Node::kNoTag;
  if (tag != kCloseTag && tag != kNoticeTag)
    return {};
  // The hub empties its record before the host is told to close the layer.
  platform::callMethod(s, self, "onClose", {});
  if (host::UiHost* ui = platform::uiBridge(s, "CloseActivitylayer"))
    ui->CloseActivitylayer();
  // The notice button does all that the close button does and then calls shwoNoticeImg.
  if (tag == kNoticeTag) {
    if (host::UiHost* ui = platform::uiBridge(s, "shwoNoticeImg"))
      ui->shwoNoticeImg();
  }
  return {};
}

// A value without a numeric x and y is no point; the touch handlers then ignore it.
std::optional<engine::Vec2> pointOf(const Value& v) {
  TablePtr t = v.table();
  if (!t || !t->get("x").isNumber() || !t->get("y").isNumber())
    return std::nullopt;
  return engine::Vec2{t->get("x").number(), t->get("y").number()};
}

// Remembers where the touch started and clears the moved mark, so that an earlier drag cannot
// spoil this tap.
ValueList onTouchBegan(State&, Args a) {
  if (TablePtr hub = arg(a, 0).table()) {
    hub->set("touchPosition", arg(a, 1));
    hub->set("touchMove", Value(false));
  }
  return ValueList(Value(true));
}

ValueList onTouchMoved(State&, Args a) {
  TablePtr hub = arg(a, 0).table();
  std::optional<engine::Vec2> p = pointOf(arg(a, 1));
  std::optional<engine::Vec2> start = hub ? pointOf(hub->get("touchPosition")) : std::nullopt;
  if (!p || !start)
    return {};
  // Each axis is checked by itself: from a start at 100, 100 a move to 115, 100 or to 112, 112 is
  // still a tap, and one to 116, 100 is not. The mark is not taken back when the finger returns to
  // its start.
  if (std::fabs(p->x - start->x) > kTapSlop || std::fabs(p->y - start->y) > kTapSlop)
    hub->set("touchMove", Value(true));
  return {};
}

Value cellAt(const Table& hub, engine::Vec2 p) {
  TablePtr cells = hub.get("touchCallTab").table();
  // 0 stands for no cell; onTouchEnded relies on that.
  Value found(0);
  if (!cells)
    return found;
  cells->forEach([&](const Value& id, const Value& cellValue) {
    engine::Node* cell = platform::nodeOf(cellValue);
    // The walk goes on after a hit, so `found` is tested to keep the first one. The point is
    // converted into each cell's own space, which takes the scrolling into account.
    if (found == Value(0) && cell && cell->contentHolds(cell->convertToNodeSpace(p)))
      found = id;
  });
  return found;
}

ValueList checkNodeRange(State&, Args a) {
  TablePtr hub = liveHub(arg(a, 0));
  std::optional<engine::Vec2> p = pointOf(arg(a, 1));
  if (!hub || !p)
    return ValueList(Value(0));
  return ValueList(cellAt(*hub, *p));
}

// Turns a touch that did not stray into a selection: finds the cell, stores its id, tells the
// host, then redraws the list and builds the page.
ValueList onTouchEnded(State& s, Args a) {
  const Value& self = arg(a, 0);
  TablePtr hub = liveHub(self);
  if (!hub)
    return {};
  // A drag ends here; the mark is cleared for the next touch.
  if (hub->get("touchMove").truthy()) {
    hub->set("touchMove", Value(false));
    return {};
  }
  Value id = platform::callMethod(s, self, "checkNodeRange", {arg(a, 1)}).first();
  std::optional<int> picked = activityIdOf(id);
  // Tapping beside the cells or on the entry already selected changes nothing, so the page shown
  // is not built again. The ids are compared as whole numbers, not as raw values.
  if (!picked || *picked == 0 || activityIdOf(hub->get("selectPageId")) == picked)
    return {};
  // Stored before the host and the script methods are called, so that whatever they run reads the
  // new selection.
  hub->set("selectPageId", id);
  if (host::UiHost* ui = platform::uiBridge(s, "updateActivityMsg"))
    ui->updateActivityMsg(*picked);
  drawSelection(s, self, *hub, id);
  buildPage(s, self, id);
  return {};
}

// Takes the list and the selection anew from the model, so the entry the player had picked gives
// way to the model's default activity.
ValueList updateActivityList(State& s, Args a) {
  const Value& self = arg(a, 0);
  TablePtr hub = liveHub(self);
  TablePtr model = activityModel(s, "activityMain.updateActivityList");
  if (!hub || !model)
    return {};
  hub->set("selectPageId", model->get("defaultActivityId"));
  TablePtr acts = Table::make();
  if (TablePtr open = model->get("allActs").table()) {
    for (std::size_t i = 1; i <= open->length(); ++i)
      acts->append(open->get(static_cast<double>(i)));
  }
  hub->set("acTable", Value(acts));
  rebuild(s, self);
  return {};
}

}  // namespace

void activityMainModule(State& state) {
  state.require("script/module/ccbNode");
  // Loaded now so that the class globals buildPage looks up by name exist before a hub is built.
  for (std::string_view page : kPageModules)
    state.require(page);
  Value cls = utils::makeNodeClass(state, "activityMain", state.global("ccbNode"));
  const TablePtr& c = cls.table();
  c->set("ctor", method("ctor", ctor));
  c->set("OnButton", method("OnButton", onButton));
  c->set("onClose", method("onClose", hubOnClose));
  // Swaps the page only: selectPageId and the marked entry stay as they are. updateListBtn is its
  // counterpart, which redraws the entries and leaves the page alone.
  c->set("updateActivity", method("updateActivity", [](State& s, Args a) {
           buildPage(s, arg(a, 0), arg(a, 1));
           return ValueList();
         }));
  c->set("updateActivityList", method("updateActivityList", updateActivityList));
  c->set("updateActiviybyId", method("updateActiviybyId", [](State& s, Args a) {
           routeAnswer(s, arg(a, 0), arg(a, 1), arg(a, 2));
           return ValueList();
         }));
  c->set("updateListBtn", method("updateListBtn", [](State& s, Args a) {
           if (TablePtr hub = liveHub(arg(a, 0)))
             drawSelection(s, arg(a, 0), *hub, arg(a, 1));
           return ValueList();
         }));
  c->set("showRedPoint", method("showRedPoint", [](State& s, Args a) {
           std::optional<double> id = numberOf(arg(a, 1));
           // An id that is no number shows no dot.
           return ValueList(Value(id && showRedPoint(s, *id)));
         }));
  c->set("onTouchBegan", method("onTouchBegan", onTouchBegan));
  c->set("onTouchMoved", method("onTouchMoved", onTouchMoved));
  c->set("onTouchEnded", method("onTouchEnded", onTouchEnded));
  c->set("checkNodeRange", method("checkNodeRange", checkNodeRange));
  // The global is set last, once the class has all its methods.
  state.setGlobal("activityMain", cls);
}

}  // namespace arpg::script::module
