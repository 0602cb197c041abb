// Load path script/module/activityMain.
#include "script/module/framework/activity_main.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sprite.hpp"
#include "runtime/index_cast.hpp"
#include "runtime/table.hpp"
#include "script/config/catalogue_tables.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/answer_table.hpp"
#include "script/module/framework/ccb_node.hpp"
#include "script/module/framework/page_class.hpp"
#include "script/module/framework/red_points.hpp"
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

// Drives the window that lists the open activities and shows the page of the selected one.
// Construction copies the open ids and the default id, finds the layout's nodes and runs rebuild,
// which fills the list, draws the selection and red dots and builds the page; a tap on another
// entry repeats the last two steps. The rows of hubWindows() decide which page class an id gets
// and which page or overlay takes a server answer, and a row's index is also its index in slots_.
// Calls into scripts or the host can close or rebuild the hub, so layout nodes are held weakly and
// looked up again.
constexpr const char* kLayout = "ui_ccbi/mav_Activity_new_mainView.ccbi";

// Tags of the layout and of a list entry.
constexpr int kRootTag = 1;
constexpr int kPageAreaTag = 2;
constexpr int kCloseTag = 100;
constexpr int kNoticeTag = 900;
constexpr int kListTag = 103;
// Entry tags reuse numbers of the layout: 100 is the close button under the root but the selected
// picture inside an entry, and 103 is the list there but the dot here. A lookup therefore has to
// start from the right parent.
constexpr int kEntryTag = 10;
constexpr int kSelectedTag = 100;
constexpr int kNormalTag = 101;
constexpr int kNameTag = 102;
constexpr int kDotTag = 103;

constexpr double kCellWidth = 135;
constexpr double kCellHeight = 64;

// An activity id as the hub compares them: a whole number, or none.
std::optional<int> activityIdOf(const Value& v) {
  // Open ids arrive as texts and cell keys are numbers; both go through numberOf, so the text "12"
  // and the number 12 compare equal here. A fraction such as 7.5 is no id and is not rounded to
  // one.
  std::optional<double> d = numberOf(v);
  if (!d || std::trunc(*d) != *d)
    return std::nullopt;
  return runtime::toInteger<int>(*d);
}

std::string screenFont(State& s) {
  Value f = s.global("Label_Name_HeiTi");
  return f.isText() ? std::string(f.text()) : std::string("fonts/FZZhengHei-DB-GBK.ttf");
}

engine::Node* nodeIn(const std::weak_ptr<engine::Node>& held) {
  return held.lock().get();
}

// The page row of the answer table that builds the page of `id`, whose catalogue row is `row`
// (none when it has none: such an id can still name a page of its own).
std::optional<std::size_t> pageRowOf(const config::FestivalMainRow* row, int id) {
  std::span<const HubWindow> rows = hubWindows();
  // An accumulate type is matched by its catalogue type alone and its id is not looked up in
  // `shows`; other ids are matched by `shows` and skip the rows kept for catalogue types. The
  // first row that fits wins, so the order of the table matters.
  const bool accumulate = row && isAccumulateType(row->type);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const HubWindow& w = rows[i];
    if (w.kind == HubWindow::Kind::Page &&
        (accumulate ? w.byCatalogueType : !w.byCatalogueType && w.shows.holds(id)))
      return i;
  }
  return std::nullopt;
}

// Whether the row serves the answer for `id` whose catalogue row is `row`.
bool serves(const HubWindow& w, const config::FestivalMainRow& row, int id) {
  // Answers are matched against `answers`, while pages are picked by `shows`. The two sets are
  // separate, so changing the ids a row builds for does not change the ids it refreshes for.
  return isAccumulateType(row.type) ? w.byCatalogueType : !w.byCatalogueType && w.answers.holds(id);
}

// The fields of a record, in the order the handing names them.
std::vector<Value> fieldsOf(const Handing& h, const Table& record) {
  // The values become positional arguments. A name the record lacks still takes its place, so the
  // arguments after it do not shift.
  std::vector<Value> v;
  for (std::string_view n : h.recordFields())
    v.push_back(record.get(n));
  return v;
}

// --- the list ---

engine::NodePtr makeEntry(State& s, const config::FestivalMainRow& row, const std::string& font) {
  engine::Director& d = platform::engineOf(s);
  auto selected =
      engine::Sprite::createWithFile(d.surface(), "activitynew/UI_common_button_05_2.png");
  auto normal =
      engine::Sprite::createWithFile(d.surface(), "activitynew/UI_common_button_05_1.png");
  auto entry = engine::Node::create();
  entry->setTag(kEntryTag);
  // The selected picture sets the size of the entry, and both pictures and the name are centred in
  // it. Only visibility changes later, in drawSelection, so a change of selection needs no new
  // layout.
  engine::Size size = selected->contentSize();
  entry->setContentSize(size);
  engine::Vec2 centre{size.width / 2, size.height / 2};
  selected->setPosition(centre);
  entry->addChild(selected, 0, kSelectedTag);
  normal->setPosition(centre);
  entry->addChild(normal, 1, kNormalTag);
  auto name = engine::Label::create(d.measuringSurface(), row.name, font, 22);
  name->setWrapWidth(100);
  name->setHAlign(engine::HAlign::Center);
  name->setPosition(centre);
  entry->addChild(name, 2, kNameTag);
  auto dot = engine::Sprite::createWithFrame(d.surface(), "UI_common_icon_hd.png");
  engine::Size n = normal->contentSize();
  // Puts the dot on the upper right corner of the normal picture, 5 units inward on both axes.
  // With both pictures 100 by 40 the centre is (50, 20) and the dot lands at (95, 35).
  dot->setPosition(centre.x + n.width / 2 - 5, centre.y + n.height / 2 - 5);
  entry->addChild(dot, 3, kDotTag);
  return entry;
}

}  // namespace

// There is a slot for each row of the table, overlays included, so that a row index can be used on
// slots_ directly. Only page rows ever get theirs filled.
ActivityHub::ActivityHub(State&, const Value& self)
    : self_(self), touchCallTab_(Table::make()), slots_(hubWindows().size()) {}

void ActivityHub::buildList(State& s) {
  // The cast also gives null when the node under the list tag is no scroll view. The cell table is
  // replaced before that check, so it never keeps cells of an earlier list.
  auto* list = dynamic_cast<engine::ScrollView*>(nodeIn(scrollView_));
  touchCallTab_ = Table::make();
  if (!list)
    return;
  // The old entries go before the check for an empty list; otherwise closing the last activity
  // would leave its entry standing.
  list->container()->removeAllChildren();
  const std::size_t n = acTable_.size();
  if (n == 0)
    return;
  auto container = engine::Layer::create();
  // The height counts all open ids, also those that get no cell below. Such an id leaves a gap
  // instead of moving up the ones after it.
  double height = kCellHeight * static_cast<double>(n);
  container->setContentSize({kCellWidth, height});
  std::string font = screenFont(s);
  for (std::size_t i = 1; i <= n; ++i) {
    std::optional<int> id = activityIdOf(acTable_[i - 1]);
    const config::FestivalMainRow* row = id ? config::festivalMainTable().row(s, *id) : nullptr;
    if (!row)
      continue;
    auto cell = engine::Node::create();
    // Named after its activity, so that a tester can point at the entry of an activity.
    cell->setName(std::to_string(*id));
    cell->setContentSize({kCellWidth, kCellHeight});
    // Cells are placed downward from the top, since y grows upward. With three ids the container
    // is 192 high and the cells stand at y 128, 64 and 0.
    cell->setPosition(0, height - kCellHeight * static_cast<double>(i));
    cell->addChild(makeEntry(s, *row, font));
    container->addChild(cell);
    // The key is the id as a number, even where the open list held a text; cell() and
    // drawSelection count on numeric keys.
    touchCallTab_->set(Value(static_cast<double>(*id)), platform::nodeValue(s, cell));
  }
  list->setContainer(container);
  // The first entry has the highest y, so a list taller than its view has to start at the least
  // offset to show it.
  list->setContentOffset(list->minContainerOffset());
}

void ActivityHub::drawSelection(State& s, const Value& selectedId) {
  if (!live())
    return;
  // A copy: the dots' rules reach the bridge, and what the host does meanwhile may rebuild the
  // list.
  std::vector<std::pair<Value, Value>> entries;
  touchCallTab_->forEach([&](const Value& k, const Value& v) { entries.emplace_back(k, v); });
  std::optional<int> selected = activityIdOf(selectedId);
  for (auto& [id, cellValue] : entries) {
    engine::Node* cell = platform::nodeOf(cellValue);
    engine::Node* entry = cell ? cell->childByTag(kEntryTag) : nullptr;
    if (!entry)
      continue;
    // The test of `selected` comes first because two empty optionals compare equal. When nothing
    // valid is selected, no entry is drawn as selected.
    bool isSelected = selected && activityIdOf(id) == selected;
    // For the selected entry the rule is not even asked, so whatever it reads from the host is not
    // read for that id.
    bool dot = !isSelected && showRedPoint(s, id.number());
    // Find the entry again: the rule may have rebuilt the list.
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

void ActivityHub::clearPageArea() {
  // Nodes and slots are cleared together. A slot that outlived its place in the area could send a
  // later answer to a page no longer on screen.
  if (engine::Node* area = nodeIn(pageNode_))
    area->removeAllChildren();
  for (Value& slot : slots_)
    slot = Value();
}

void ActivityHub::buildPage(State& s, const Value& pageId) {
  if (!live())
    return;
  // Clearing comes before the checks below, so an id that names no page leaves the area empty
  // rather than showing the page of the previous selection.
  clearPageArea();
  std::optional<int> id = activityIdOf(pageId);
  if (!id)
    return;
  const config::FestivalMainRow* row = config::festivalMainTable().row(s, *id);
  std::optional<std::size_t> at = pageRowOf(row, *id);
  if (!at)
    return;
  const HubWindow& w = hubWindows()[*at];
  std::vector<Value> args;
  switch (w.builtWith.kind) {
    case Handing::Kind::Nothing:
      break;
    case Handing::Kind::ActivityId:
      args.push_back(Value(static_cast<double>(*id)));
      break;
    case Handing::Kind::RecordFields: {
      TablePtr record = activityRecord(s, *id);
      // A page that is built from record fields cannot be made before the activity's record has
      // arrived. The area then stays empty until buildPage runs again.
      if (!record)
        return;
      args = fieldsOf(w.builtWith, *record);
      break;
    }
  }
  // The class is built by its global, which a script may replace.
  const TablePtr cls = s.global(w.name).table();
  Value make = cls ? cls->get("new") : Value();
  if (!make.isFunction())
    return;
  // `new` gets only the handed arguments, without the class in front of them.
  Value page = s.invoke(make, Args(args.data(), args.size())).first();
  engine::NodePtr node = platform::nodePtrOf(page);
  // The page's constructor may have closed the hub or cleared its area meanwhile.
  engine::Node* area = live() ? nodeIn(pageNode_) : nullptr;
  if (!node || !area)
    return;
  area->addChild(node);
  // The slot is filled only once the page stands in the area, so a page that failed to build is
  // not offered to refreshSlot.
  slots_[*at] = page;
}

// --- answers of the server ---

void ActivityHub::refreshSlot(State& s, std::size_t at, const Value& activityId,
                              const TablePtr& record) {
  const HubWindow& w = hubWindows()[at];
  // Takes its own value of the slot, because the refresh may close the hub or build another page,
  // and either one empties slots_ while the call is still running.
  Value page = slots_[at];
  if (!w.refresh || !platform::nodeOf(page))
    return;
  std::vector<Value> args;
  switch (w.refreshWith.kind) {
    case Handing::Kind::Nothing:
      break;
    case Handing::Kind::ActivityId:
      args.push_back(activityId);
      break;
    case Handing::Kind::RecordFields:
      // Without a record there are no fields to hand over, so the page keeps what it shows. Pages
      // refreshed with nothing or with the id do not need the record.
      if (!record)
        return;
      args = fieldsOf(w.refreshWith, *record);
      break;
  }
  w.refresh(s, page, Args(args.data(), args.size()));
}

void ActivityHub::routeAnswer(State& s, const Value& activityId, const Value& text) {
  if (!live())
    return;
  // The answer passes three stages: an open overlay that replaces the page refresh ends the
  // routing; otherwise the first serving page is refreshed; then overlays marked to close after an
  // answer are removed. An id without a catalogue row reaches none of them.
  utils::AnswerRead held;
  TablePtr parsed = text.isText() ? utils::strTotabel(s.log(), text.text(), held) : nullptr;
  // A refused answer refreshes nothing; only an absent or empty one takes the stored record.
  if (held.refused)
    return;
  std::optional<int> id = activityIdOf(activityId);
  const config::FestivalMainRow* row = id ? config::festivalMainTable().row(s, *id) : nullptr;
  if (!row)
    return;
  std::span<const HubWindow> rows = hubWindows();
  // An overlay standing above the page that takes the answer instead of it.
  for (const HubWindow& w : rows) {
    if (w.kind != HubWindow::Kind::Overlay || w.onAnswer != HubWindow::OnAnswer::RefreshesInstead ||
        !serves(w, *row, *id))
      continue;
    engine::Node* hub = platform::nodeOf(self_);
    engine::Node* child = hub ? hub->childByName(w.name) : nullptr;
    // An overlay that is not open does not take the answer; the search goes on and the page can
    // still get it.
    if (!child)
      continue;
    w.refresh(s, platform::nodeValue(s, child->shared_from_this()), Args());
    return;
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].kind == HubWindow::Kind::Page && serves(rows[i], *row, *id)) {
      // The parsed answer is preferred over the model's record, and nothing is stored here. A page
      // that later reads the model sees this answer only if updateActivityData has put it there.
      refreshSlot(s, i, activityId, parsed ? parsed : activityRecord(s, *id));
      break;
    }
  }
  for (const HubWindow& w : rows) {
    if (w.kind == HubWindow::Kind::Overlay && w.onAnswer == HubWindow::OnAnswer::ClosesAfter &&
        serves(w, *row, *id)) {
      // The hub's node is looked up anew for each overlay, since the page refresh before this loop
      // may have removed the hub.
      if (engine::Node* hub = platform::nodeOf(self_))
        hub->removeChildByName(w.name);
    }
  }
}

// --- construction, buttons and touches ---

namespace {

// The hub's method onClose, on a record that may have lost its node (and so its state).
void hubOnClose(State& s, const Value& hub) {
  // Done before asking for the controller, so that the record drops its layout even when the node
  // and the ActivityHub with it are already gone.
  if (TablePtr record = hub.table())
    record->set("_ccb", Value());
  if (std::shared_ptr<ActivityHub> h = hubOf(hub))
    h->forget();
  // Empties the model as well, including its `activityMain` field, so later changes of the open
  // list find no hub to redraw.
  module::onClose(s);
}

}  // namespace

void ActivityHub::rebuild(State& s) {
  // The order counts: drawSelection works on the cells that buildList has just registered, and
  // makeEntry leaves both pictures and the dot as created until it runs.
  buildList(s);
  drawSelection(s, selectPageId_);
  buildPage(s, selectPageId_);
}

void ActivityHub::construct(State& s, const Value& openIds) {
  // The script function `ctor` has already checked that self is a table with a node, which is why
  // the record is used here without a check.
  TablePtr record = self_.table();
  TablePtr base = record->get("super").table();
  auto options = Table::make();
  options->set("f", kLayout);
  // The base constructor receives the layout path and has to run before `_ccb` is read further
  // down.
  if (base)
    s.invoke(base->get("ctor"), {self_, Value(options)});
  TablePtr model = activityModel(s, "activityMain.ctor");
  selectPageId_ = model ? model->get("defaultActivityId") : Value();
  acTable_.clear();
  if (TablePtr given = openIds.table()) {
    // The ids are copied out of the script's table, counted from 1. Later changes to that table
    // reach the hub only through updateActivityList.
    for (std::size_t i = 1; i <= given->length(); ++i)
      acTable_.push_back(given->get(static_cast<double>(i)));
  }
  touchCallTab_ = Table::make();
  // The times go into the model before rebuild, so that pages and red-dot rules run by it find the
  // current allAcTime.
  if (host::UiHost* ui = platform::uiBridge(s, "getActivityDelayTime"))
    setAcTime(s, ui->getActivityDelayTime());
  engine::Node* layout = platform::nodeOf(record->get("_ccb"));
  engine::Node* root = layout ? layout->childByTag(kRootTag) : nullptr;
  // Without the root no button is bound and no area is known. The hub stays attached to its window
  // but shows neither list nor page.
  if (!root) {
    s.log().write("activityMain.ctor: the layout " + std::string(kLayout) + " has no node " +
                  std::to_string(kRootTag));
    return;
  }
  for (int tag : {kCloseTag, kNoticeTag}) {
    if (engine::Node* button = root->childByTag(tag))
      bindControlEvent(s, self_, platform::nodeValue(s, button->shared_from_this()));
  }
  if (engine::Node* area = root->childByTag(kPageAreaTag))
    pageNode_ = area->shared_from_this();
  if (engine::Node* list = root->childByTag(kListTag))
    scrollView_ = list->shared_from_this();
  rebuild(s);
}

void ActivityHub::forget() {
  pageNode_.reset();
  scrollView_.reset();
  for (Value& slot : slots_)
    slot = Value();
  acTable_.clear();
  touchCallTab_ = Table::make();
  // Starting a touch with no point discards the one in progress, so a release after the close does
  // not count against an old start.
  tap_.began(std::nullopt);
  selectPageId_ = Value(1);
}

void ActivityHub::onButton(State& s, const Value& sender) {
  engine::Node* button = platform::nodeOf(sender);
  // The tag is read before anything is closed, because the notice branch at the end still needs it
  // when the button may already be gone.
  int tag = button ? button->tag() : engine::Node::kNoTag;
  if (tag != kCloseTag && tag != kNoticeTag)
    return;
  // The hub forgets its pages and the model is emptied before the host is told to take the layer
  // down. The notice comes last, after the close.
  hubOnClose(s, self_);
  if (host::UiHost* ui = platform::uiBridge(s, "CloseActivitylayer"))
    ui->CloseActivitylayer();
  if (tag == kNoticeTag) {
    if (host::UiHost* ui = platform::uiBridge(s, "shwoNoticeImg"))
      ui->shwoNoticeImg();
  }
}

void ActivityHub::touchBegan(std::optional<engine::Vec2> point) {
  tap_.began(point);
}

void ActivityHub::touchMoved(std::optional<engine::Vec2> point) {
  tap_.moved(point);
}

Value ActivityHub::cellAt(engine::Vec2 p) const {
  Value found(0);
  touchCallTab_->forEach([&](const Value& id, const Value& cellValue) {
    engine::Node* cell = platform::nodeOf(cellValue);
    // forEach runs through all cells, so the comparison with 0 keeps the first hit. The point is
    // converted into each cell's own space, which accounts for how far the list is scrolled.
    if (found == Value(0) && cell && cell->contentHolds(cell->convertToNodeSpace(p)))
      found = id;
  });
  return found;
}

void ActivityHub::touchEnded(State& s, std::optional<engine::Vec2> point) {
  if (!live() || !tap_.endedAsTap())
    return;
  Value id = point && live() ? cellAt(*point) : Value(0);
  std::optional<int> picked = activityIdOf(id);
  // A tap beside the cells gives 0 and changes nothing. A tap on the entry already selected also
  // ends here, so its page is not built a second time.
  if (!picked || *picked == 0 || activityIdOf(selectPageId_) == picked)
    return;
  // Stored before the host is told, so that a call back into the hub during updateActivityMsg
  // already sees the new selection.
  selectPageId_ = id;
  if (host::UiHost* ui = platform::uiBridge(s, "updateActivityMsg"))
    ui->updateActivityMsg(*picked);
  drawSelection(s, id);
  buildPage(s, id);
}

void ActivityHub::updateActivityList(State& s) {
  TablePtr model = activityModel(s, "activityMain.updateActivityList");
  if (!live() || !model)
    return;
  // The selection returns to the model's default id; an entry the player had tapped does not stay
  // selected through a change of the list.
  selectPageId_ = model->get("defaultActivityId");
  acTable_.clear();
  if (TablePtr open = model->get("allActs").table()) {
    for (std::size_t i = 1; i <= open->length(); ++i)
      acTable_.push_back(open->get(static_cast<double>(i)));
  }
  rebuild(s);
}

std::vector<std::pair<int, engine::Node*>> ActivityHub::cells() const {
  std::vector<std::pair<int, engine::Node*>> out;
  touchCallTab_->forEach([&](const Value& id, const Value& cell) {
    // The node is null for a cell that has since left the scene, so readers have to check it.
    out.emplace_back(static_cast<int>(id.number()), platform::nodeOf(cell));
  });
  return out;
}

engine::Node* ActivityHub::cell(int id) const {
  return platform::nodeOf(touchCallTab_->get(Value(static_cast<double>(id))));
}

Value ActivityHub::pageIn(std::string_view slot) const {
  std::span<const HubWindow> rows = hubWindows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].kind == HubWindow::Kind::Page && rows[i].slot == slot)
      return slots_[i];
  }
  return Value();
}

std::shared_ptr<ActivityHub> hubOf(const Value& window) {
  return platform::controllerAs<ActivityHub>(window);
}

void closeHub(State& s, const Value& hub) {
  // A hub without a controller is closed by method name. This also covers an own hub whose node is
  // gone, as the class's onClose does not need the controller.
  if (hubOf(hub)) {
    hubOnClose(s, hub);
    return;
  }
  platform::callMethod(s, hub, "onClose", {});
}

void updateActivityList(State& s, const Value& hub) {
  if (std::shared_ptr<ActivityHub> h = hubOf(hub)) {
    h->updateActivityList(s);
    return;
  }
  platform::callMethod(s, hub, "updateActivityList", {});
}

void updateActiviybyId(State& s, const Value& hub, const Value& activityId, const Value& text) {
  if (std::shared_ptr<ActivityHub> h = hubOf(hub)) {
    h->routeAnswer(s, activityId, text);
    return;
  }
  platform::callMethod(s, hub, "updateActiviybyId", {activityId, text});
}

// --- the class ---

namespace {

Value method(const std::string& name, runtime::NativeFn fn) {
  return Value(runtime::makeFunction("activityMain." + name, std::move(fn)));
}

// A method of the hub run on its state; a record that is no live hub of this layer does nothing.
template <class F>
Value hubMethod(const std::string& name, F body) {
  return method(name, [body](State& s, Args a) -> ValueList {
    // The shared pointer keeps the ActivityHub alive for the whole call, even if the body leads
    // the host to remove the node that owns it.
    std::shared_ptr<ActivityHub> hub = hubOf(arg(a, 0));
    if (!hub)
      return {};
    return body(s, *hub, a);
  });
}

ValueList ctor(State& s, Args a) {
  const Value& self = arg(a, 0);
  if (!self.table() || !platform::nodeOf(self)) {
    s.log().write("activityMain.ctor: not called on a window");
    return {};
  }
  auto hub = std::make_shared<ActivityHub>(s, self);
  // Attached before construct runs, because construction calls scripts and the host, and a hub
  // method they call finds its state only through the controller.
  platform::setController(self, hub);
  hub->construct(s, arg(a, 1));
  return {};
}

}  // namespace

void activityMainModule(State& state) {
  // ccbNode has to be loaded before the class is made, since its global is the base class read
  // below.
  state.require("script/module/ccbNode");
  for (const HubWindow& w : hubWindows()) {
    if (!w.module.empty())
      state.require(w.module);
  }
  Value cls = utils::makeNodeClass(state, "activityMain", state.global("ccbNode"));
  const TablePtr& c = cls.table();
  c->set("ctor", method("ctor", ctor));
  c->set("OnButton", hubMethod("OnButton", [](State& s, ActivityHub& h, Args a) {
           h.onButton(s, arg(a, 1));
           return ValueList();
         }));
  // Registered without hubMethod, which would do nothing on a record that has lost its node; such
  // a record must still drop `_ccb` and empty the model.
  c->set("onClose", method("onClose", [](State& s, Args a) {
           hubOnClose(s, arg(a, 0));
           return ValueList();
         }));
  c->set("updateActivity", hubMethod("updateActivity", [](State& s, ActivityHub& h, Args a) {
           h.buildPage(s, arg(a, 1));
           return ValueList();
         }));
  c->set("updateActivityList", hubMethod("updateActivityList", [](State& s, ActivityHub& h, Args) {
           h.updateActivityList(s);
           return ValueList();
         }));
  c->set("updateActiviybyId", hubMethod("updateActiviybyId", [](State& s, ActivityHub& h, Args a) {
           h.routeAnswer(s, arg(a, 1), arg(a, 2));
           return ValueList();
         }));
  c->set("updateListBtn", hubMethod("updateListBtn", [](State& s, ActivityHub& h, Args a) {
           h.drawSelection(s, arg(a, 1));
           return ValueList();
         }));
  // Needs no live hub, only an id. A value that is no number gives false rather than nothing.
  c->set("showRedPoint", method("showRedPoint", [](State& s, Args a) {
           std::optional<double> id = numberOf(arg(a, 1));
           return ValueList(Value(id && showRedPoint(s, *id)));
         }));
  // Answers true even without a hub; hubMethod would return no value in that case.
  c->set("onTouchBegan", method("onTouchBegan", [](State&, Args a) {
           if (std::shared_ptr<ActivityHub> h = hubOf(arg(a, 0)))
             h->touchBegan(touchPoint(arg(a, 1)));
           return ValueList(Value(true));
         }));
  c->set("onTouchMoved", hubMethod("onTouchMoved", [](State&, ActivityHub& h, Args a) {
           h.touchMoved(touchPoint(arg(a, 1)));
           return ValueList();
         }));
  c->set("onTouchEnded", hubMethod("onTouchEnded", [](State& s, ActivityHub& h, Args a) {
           h.touchEnded(s, touchPoint(arg(a, 1)));
           return ValueList();
         }));
  c->set("checkNodeRange", method("checkNodeRange", [](State&, Args a) {
           std::shared_ptr<ActivityHub> h = hubOf(arg(a, 0));
           std::optional<engine::Vec2> p = touchPoint(arg(a, 1));
           // Every case without an answer gives the number 0, the same result as a point that hits
           // no cell.
           if (!h || !p || !platform::nodeOf(arg(a, 0)))
             return ValueList(Value(0));
           return ValueList(h->cellAt(*p));
         }));
  state.setGlobal("activityMain", cls);
}

}  // namespace arpg::script::module
