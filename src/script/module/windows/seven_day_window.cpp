// Load path script/module/mav_Activity_sevenDay.
#include "script/module/windows/seven_day_window.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "engine/rich_text.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sprite.hpp"
#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "script/config/festival_tables.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/held_widget.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/module/framework/stand_alone_window.hpp"
#include "script/module/framework/tap_window.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/module/windows/seven_day_view.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/local_date.hpp"
#include "script/utils/text_format.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

constexpr const char* kClass = "sevenDay";
// The layout and its tags.
struct SevenDayLayout {
  static constexpr const char* file = "ui_ccbi/mav_Activity_new_sevenday.ccbi";
  static constexpr int dayHolder = 2;
  static constexpr int close = 100;
  static constexpr int discount = 101;
  static constexpr int list = 103;
  static constexpr int endDate = 104;
  static constexpr int cellBody = 10;
  // These tags repeat those of close and discount, but they are set on nodes inside a cell's body,
  // which buildList makes itself.
  static constexpr int selected = 100;
  static constexpr int normal = 101;
  static constexpr int name = 102;
};
constexpr const char* kDayClass = "sevenDayView";
constexpr const char* kPopupClass = "activityDiscount";
constexpr const char* kPopupName = "activityDiscountView";
constexpr double kSevenDayActivity = 134;
// The selection while the event day is unknown: before day 1, so that no day can be chosen.
constexpr int kNoDay = 0;
constexpr int kPopupZ = 10;

// A day cell of the list.
constexpr engine::Size kCellSize{135, 64};
constexpr const char* kSelectedPicture = "activitynew/UI_common_button_05_2.png";
constexpr const char* kChoosablePicture = "activitynew/UI_common_button_05_1.png";
constexpr const char* kLaterPicture = "activitynew/UI_common_button_05_3.png";
constexpr engine::Color3 kChoosableOutline{120, 20, 10};
constexpr engine::Color3 kLaterOutline{90, 90, 90};
constexpr double kOutlineSize = 2;
constexpr double kNameFontSize = 22;
constexpr double kNameWidth = 100;
constexpr double kEndDateFontSize = 18;

std::string screenFont(State& s) {
  Value f = s.global("Label_Name_HeiTi");
  return f.isText() ? std::string(f.text()) : std::string(utils::kLabelNameHeiTi);
}

// A new window of the class `cls` built with `args`, or none with one line.
Value makeWindow(State& s, const char* cls, std::initializer_list<Value> args) {
  runtime::TablePtr c = s.global(cls).table();
  Value make = c ? c->get("new") : Value();
  if (!make.isFunction()) {
    s.log().write(std::string(kClass) + ": the class " + cls + " is not loaded");
    return Value();
  }
  return s.invoke(make, args).first();
}

// Kept only for the days that can be chosen; a later day has a cell on screen but no DayCell, so
// neither onTap nor drawMarks reaches it.
struct DayCell {
  int day = 0;
  HeldWidget<engine::Node> cell;
  HeldWidget<engine::Node> selected;
  HeldWidget<engine::Node> normal;
};

// selectPageId_ steers the window in two roles: while build runs it is the current event day, by
// which buildList decides what can be chosen, and from then on it is the chosen day. A tap changes
// it, then drawMarks and showDay bring the list and the holder in line with it. The day shown is a
// separate window under dayHolder_, which has at most one child after showDay.
class SevenDayWindow : public TapWindow<StandAloneWindow> {
 public:
  SevenDayWindow(State&, const Value& self)
      : TapWindow(self, kClass, {"closeSevenDayView", &host::UiHost::closeSevenDayView}) {}

  void build(State& s, Args) {
    engine::NodePtr root = loadLayout(s, SevenDayLayout::file);
    if (!root)
      return;
    bindClose(s, root.get(), SevenDayLayout::close);
    discount_ = bindButton(s, root.get(), SevenDayLayout::discount);
    // Without the bridge selectPageId_ keeps its initial 1, so day 1 is the only choosable day.
    host::UiHost* ui = platform::uiBridge(s, "getAcSeventDays");
    if (ui) {
      // An answer that is no day's number leaves no day chosen: no cell can be chosen and no day
      // is shown.
      selectPageId_ = runtime::toInteger<int>(s.log(), "getAcSeventDays", ui->getAcSeventDays())
                          .value_or(kNoDay);
      setAcTime(s, ui->getActivityDelayTime());
    }
    if (const auto* table = config::sevenDayTable().rows(s)) {
      // Rows are read by key from 1 upward, so that days_[day - 1] is the row of that day; this
      // rests on keys that run without a gap.
      for (std::size_t key = 1; key <= table->size(); ++key) {
        if (const config::SevenDayRow* row = table->find(static_cast<double>(key)))
          days_.push_back(row);
      }
    }
    dayHolder_ = widget<engine::Node>(s, root.get(), SevenDayLayout::dayHolder, kClass);
    // buildList reads days_ and selectPageId_ and fills choosable_, so it comes after both are set
    // and before drawMarks, which walks choosable_. showDay needs dayHolder_ from the step above.
    buildList(s, *root);
    showEndDate(s, *root);
    drawMarks();
    showDay(s);
    afterRewardDiscount(s, {});
  }

  ValueList afterUpdateSevenView(State& s, Args) {
    if (engine::Node* holder = dayHolder_.get()) {
      // A copy: the refresh may run script that changes the holder's children.
      const std::vector<engine::NodePtr> days = holder->children();
      for (const engine::NodePtr& child : days) {
        Value day = platform::nodeValue(s, child);
        refreshSevenDayView(s, day, Args());
      }
    }
    return {};
  }

  ValueList afterRewardDiscount(State& s, Args) {
    runtime::TablePtr model = activityModel(s, "sevenDay.afterRewardDiscount");
    // Only the value 1 hides the button: with no model, or with the field absent, it stays
    // visible. build ends with this call, so a window opened after the purchase starts without the
    // button.
    const bool bought = model && numberField(model, "sDayDiscount") == 1.0;
    if (engine::ControlButton* b = discount_.get())
      b->setVisible(!bought);
    return {};
  }

  void onButton(State& s, engine::Node& sender) override {
    if (&sender == discount_.get())
      openDiscount(s);
  }

  // A tap on a choosable day other than the chosen one shows that day.
  void onTap(State& s, engine::Vec2 p) override {
    for (const DayCell& c : choosable_) {
      engine::Node* cell = c.cell.get();
      if (!cell || !cell->contentHolds(cell->convertToNodeSpace(p)))
        continue;
      // Without this check, tapping the chosen day again would rebuild its view and lose the tab
      // selected there.
      if (c.day != selectPageId_) {
        selectPageId_ = c.day;
        drawMarks();
        showDay(s);
      }
      break;
    }
  }

 private:
  // Day cells from the top of the list's content, which is the list's own size; the days up to
  // the current one become the choosable cells.
  void buildList(State& s, engine::Node& root) {
    auto* list = widget<engine::ScrollView>(s, &root, SevenDayLayout::list, kClass);
    if (!list)
      return;
    engine::Director& d = platform::engineOf(s);
    const std::string font = screenFont(s);
    const engine::Size view = list->viewSize();
    engine::Node* content = list->container();
    content->removeAllChildren();
    list->setScrolledSize(view);
    const engine::Vec2 centre{kCellSize.width / 2, kCellSize.height / 2};
    for (std::size_t i = 0; i < days_.size(); ++i) {
      const int day = static_cast<int>(i) + 1;
      // On event day 3, days 1 to 3 can be chosen and the rest get the later picture and a grey
      // outline; with kNoDay none can be chosen.
      const bool choosable = day <= selectPageId_;
      auto cell = engine::Node::create();
      cell->setTag(day);
      cell->setContentSize(kCellSize);
      // Positions count upward from the bottom, so the height is taken off the top once per day:
      // in a list 448 high, day 1 sits at 448 - 64 = 384 and day 7 at 448 - 448 = 0.
      cell->setPosition(0, view.height - kCellSize.height * static_cast<double>(day));
      auto body = engine::Node::create();
      body->setContentSize(kCellSize);
      cell->addChild(body, 0, SevenDayLayout::cellBody);
      auto selected = engine::Sprite::createWithFile(d.surface(), kSelectedPicture);
      selected->setPosition(centre);
      selected->setVisible(false);
      body->addChild(selected, 0, SevenDayLayout::selected);
      auto normal = engine::Sprite::createWithFile(d.surface(),
                                                   choosable ? kChoosablePicture : kLaterPicture);
      normal->setPosition(centre);
      // The normal picture lies over the selected one and the name over both; drawMarks later
      // shows one picture of the two.
      body->addChild(normal, 1, SevenDayLayout::normal);
      // Args is made from a pointer and a count, so the values need a named list that lives until
      // formatText returns.
      std::initializer_list<Value> v{Value(static_cast<double>(day))};
      auto name = engine::Label::create(
          d.measuringSurface(),
          utils::formatText(utils::wordText(s, "seven_list_name"), Args(v.begin(), v.size())), font,
          kNameFontSize);
      name->setWrapWidth(kNameWidth);
      name->setHAlign(engine::HAlign::Center);
      name->enableOutline(choosable ? kChoosableOutline : kLaterOutline, kOutlineSize);
      name->setPosition(centre);
      body->addChild(name, 2, SevenDayLayout::name);
      content->addChild(cell);
      // selectPageId_ changes with later taps, so what is choosable is settled here once and does
      // not follow it.
      if (choosable) {
        DayCell c;
        c.day = day;
        c.cell = cell.get();
        c.selected = selected.get();
        c.normal = normal.get();
        choosable_.push_back(c);
      }
    }
    list->setContentOffset({0, 0});
  }

  void showEndDate(State& s, engine::Node& root) {
    auto* place = widget<engine::Node>(s, &root, SevenDayLayout::endDate, kClass);
    if (!place)
      return;
    // The layout node only marks the spot: it is hidden, and the rich text line takes over its
    // anchor point and position.
    place->setVisible(false);
    runtime::TablePtr model = activityModel(s, "sevenDay");
    Value all = model ? model->get("allAcTime") : Value();
    runtime::TablePtr times = all.isTable() ? all.table()->get(kSevenDayActivity).table() : nullptr;
    std::string date;
    // Without an end time one line is logged; without a local time for it the date stays empty.
    // Either way the line is still drawn, with nothing in the date's place.
    if (std::optional<double> end = numberField(times, "etime")) {
      if (std::optional<utils::LocalTime> t = utils::localTime(s, *end)) {
        std::initializer_list<Value> v{Value(static_cast<int>(t->date.year())),
                                       Value(static_cast<unsigned>(t->date.month())),
                                       Value(static_cast<unsigned>(t->date.day()))};
        date =
            utils::formatText(utils::wordText(s, "getstar_open_time"), Args(v.begin(), v.size()));
      }
    } else {
      s.log().write(std::string(kClass) + ": no end time of the activity 134");
    }
    engine::Director& d = platform::engineOf(s);
    auto line = engine::RichLabel::create(d.measuringSurface(), screenFont(s), kEndDateFontSize, 0,
                                          d.diagnostics());
    // The date is made of numbers only, so nothing from the server reaches the markup.
    std::initializer_list<Value> v{Value(date)};
    // The date, already formatted by one text, is the single argument of this second one.
    line->setText(
        utils::formatText(utils::wordText(s, "seven_activity_time"), Args(v.begin(), v.size())));
    line->setAnchorPoint(place->anchorPoint());
    line->setPosition(place->position());
    root.addChild(line);
  }

  // Of a choosable cell's two pictures one is shown at a time. With selectPageId_ 2, the cell of
  // day 2 shows the selected picture and the others the normal one.
  void drawMarks() {
    for (const DayCell& c : choosable_) {
      const bool selected = c.day == selectPageId_;
      if (engine::Node* n = c.selected.get())
        n->setVisible(selected);
      if (engine::Node* n = c.normal.get())
        n->setVisible(!selected);
    }
  }

  const config::SevenDayRow* selectedRow(State& s) const {
    // Day 3 is days_[2]. A day outside the table, such as 8 with seven rows, gives no row and one
    // line in the log, while kNoDay is an expected state and is not logged.
    if (selectPageId_ >= 1 && static_cast<std::size_t>(selectPageId_) <= days_.size())
      return days_[static_cast<std::size_t>(selectPageId_) - 1];
    if (selectPageId_ == kNoDay)
      return nullptr;
    s.log().write(std::string(kClass) + ": no seven_day_table row of the day " +
                  std::to_string(selectPageId_));
    return nullptr;
  }

  void showDay(State& s) {
    engine::Node* holder = dayHolder_.get();
    if (!holder)
      return;
    // The old day goes before the row is looked up, so a day without a row leaves the holder empty
    // rather than still showing the previous day.
    holder->removeAllChildren();
    const config::SevenDayRow* row = selectedRow(s);
    if (!row)
      return;
    Value day = makeWindow(s, kDayClass, {Value(config::sevenDayTable().record(*row))});
    engine::NodePtr node = platform::nodePtrOf(day);
    // Building the day may have run script that emptied the holder's window.
    if (node && (holder = dayHolder_.get()))
      holder->addChild(node);
  }

  void openDiscount(State& s) {
    const config::SevenDayRow* row = selectedRow(s);
    // Without a chosen row the bridge is not asked, and no popup opens.
    host::UiHost* ui = row ? platform::uiBridge(s, "getAcSeventDays") : nullptr;
    if (!ui)
      return;
    // The popup shows the chosen day's pack and prices but buys the current event day's, read
    // again here: that is how the event sells it, so it is kept.
    std::optional<int> today =
        runtime::toInteger<int>(s.log(), "getAcSeventDays", ui->getAcSeventDays());
    if (!today)
      return;
    // With day 2 chosen on event day 4, the popup gets the number 4 and the row of day 2.
    Value popup = makeWindow(
        s, kPopupClass,
        {Value(static_cast<double>(*today)), Value(config::sevenDayTable().record(*row))});
    engine::NodePtr node = platform::nodePtrOf(popup);
    engine::Node* window = platform::nodeOf(self());
    // As a child of the window's node, the popup lies above the list and the day and leaves the
    // screen together with them.
    if (node && window)
      window->addChild(node, kPopupZ, kPopupName);
  }

  int selectPageId_ = 1;
  std::vector<const config::SevenDayRow*> days_;  // by day, from 1
  std::vector<DayCell> choosable_;
  HeldWidget<engine::ControlButton> discount_;
  HeldWidget<engine::Node> dayHolder_;
};

}  // namespace

void sevenDayModule(State& state) {
  state.require("script/module/ccbNode");
  // The classes of the day view and the popup are found as globals when a window is made, so their
  // modules are loaded here.
  state.require("script/module/mav_Activity_sevenDayView");
  state.require("script/module/mav_Activity_discount");
  defineWindowClass<SevenDayWindow>(
      state, kClass,
      {{"afterUpdateSevenView", &SevenDayWindow::afterUpdateSevenView},
       {"afterRewardDiscount", &SevenDayWindow::afterRewardDiscount}});
}

// The script name and the member repeat the pair registered in sevenDayModule, so a rename has to
// touch both.
void refreshSevenDay(State& state, const Value& window, Args args) {
  refreshWindow(state, window, "afterUpdateSevenView", &SevenDayWindow::afterUpdateSevenView, args);
}

void refreshSevenDayDiscount(State& state, const Value& window, Args args) {
  refreshWindow(state, window, "afterRewardDiscount", &SevenDayWindow::afterRewardDiscount, args);
}

}  // namespace arpg::script::module
