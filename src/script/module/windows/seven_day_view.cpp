// Load path script/module/mav_Activity_sevenDayView.
#include "script/module/windows/seven_day_view.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "engine/table_view.hpp"
#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "script/config/festival_tables.hpp"
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/held_widget.hpp"
#include "script/module/framework/row_list_page.hpp"
#include "script/module/framework/tap_window.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/split.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

constexpr const char* kClass = "sevenDayView";
// The layout and its tags.
struct SevenDayTasksLayout {
  static constexpr const char* file = "ui_ccbi/mav_Activity_new_sevenday_cell.ccbi";
  static constexpr int tablePlace = 2;
  static constexpr int tabBar = 3;
  // These two are looked up under a tab, while tablePlace and tabBar are looked up under the root,
  // so the value 2 shared by tablePlace and tabName does not clash.
  static constexpr int tabPicture = 1;
  static constexpr int tabName = 2;
};
constexpr const char* kRowClass = "sevenDayListView";
constexpr int kTabs = 4;
constexpr engine::Size kCellSize{600, 126};
constexpr double kRowLeft = 5;
constexpr const char* kTabSelected = "ui_res/activitynew/UI_common_button_06_1.png";
constexpr const char* kTabNormal = "ui_res/activitynew/UI_common_button_06_2.png";
constexpr engine::Color3 kNameSelected{250, 204, 69};
constexpr engine::Color3 kNameNormal{255, 238, 205};

struct Tab {
  double type = 0;
  HeldWidget<engine::Node> node;
};

// Data runs one way: build fills day_ and tabs_, selectTab derives rows_ from them, and the table
// draws what rows_ holds when it asks. A change of rows_ therefore has to be followed by
// reloadData. Tabs and rows are counted from 1 in typePageId_ and touchIndex_, but from 0 in the
// vectors and the table.
class SevenDayView : public TapWindow<RowListPage> {
 public:
  SevenDayView(State&, const Value& self) : TapWindow(self, kClass) {}

  void build(State& s, Args a) {
    const runtime::TablePtr& row = runtime::arg(a, 0).table();
    engine::NodePtr root = loadLayout(s, SevenDayTasksLayout::file);
    if (!root)
      return;
    if (!row) {
      s.log().write(std::string(kClass) + ": built without a seven_day_table row");
      return;
    }
    day_ = numberField(row, "days").value_or(0);
    engine::Node* bar = root->childByTag(SevenDayTasksLayout::tabBar);
    std::vector<double> types = tabTypes(s, row->get("Types"));
    for (int i = 1; i <= kTabs; ++i) {
      engine::Node* tab = bar ? bar->childByTag(i) : nullptr;
      if (!tab)
        continue;
      // Tabs past the end of the type list are hidden: with two types, tabs 3 and 4 disappear.
      if (static_cast<std::size_t>(i) > types.size()) {
        tab->setVisible(false);
        continue;
      }
      tab->setVisible(true);
      const double type = types[static_cast<std::size_t>(i) - 1];
      std::vector<const config::HilarityRow*> rows = getConfigDataByType(s, day_, type);
      // The caption comes from the first of the tab's rows; a type with no rows still gets a tab,
      // with an empty caption.
      if (auto* name = dynamic_cast<engine::Label*>(tab->childByTag(SevenDayTasksLayout::tabName)))
        name->setText(rows.empty() ? std::string() : rows.front()->tabs);
      Tab held;
      held.type = type;
      held.node = tab;
      // A tab missing from the layout is skipped, so a place in tabs_ may differ from the layout
      // tag: without tag 2, three types leave places 1 and 2 holding the first and the third type.
      tabs_.push_back(held);
    }
    // The table comes first, since selectTab fills it through reloadData.
    makeTable(s, *root);
    selectTab(s, 1);
  }

  ValueList afterUpdateSevenView(State&, Args) {
    std::optional<std::size_t> pressed = runtime::toInteger<std::size_t>(touchIndex_);
    // Zero means that no row was claimed, and 0 - 1 would wrap around in the unsigned type. For
    // touchIndex_ 3, cell 2 is rebuilt.
    if (table_ && pressed && *pressed > 0)
      table_->updateCellAtIndex(*pressed - 1);
    return {};
  }

  ValueList getTouchIndex(State& s, Args a) {
    std::optional<double> index = numberOf(runtime::arg(a, 0));
    std::optional<std::size_t> at = index ? runtime::toInteger<std::size_t>(*index) : std::nullopt;
    // With five rows, 0 and 6 are turned away, as is the index already in touchIndex_, so a
    // repeated release on one row sends no second request.
    if (!at || *index < 1 || *index > static_cast<double>(rows_.size()) || *index == touchIndex_)
      return {};
    // Kept before the request goes out, because afterUpdateSevenView finds the row to rebuild by
    // it.
    touchIndex_ = *index;
    const config::HilarityRow& row = *rows_[*at - 1];
    if (host::UiHost* ui = platform::uiBridge(s, "ReqSevenDayReward")) {
      ui->showRwardTips(row.award);
      ui->ReqSevenDayReward(row.day, row.type, row.num);
    }
    return {};
  }

  // A tap on a tab other than the selected one selects it.
  void onTap(State& s, engine::Vec2 p) override {
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
      engine::Node* tab = tabs_[i].node.get();
      if (tab && tab->isVisible() && tab->contentHolds(tab->convertToNodeSpace(p))) {
        if (static_cast<int>(i) + 1 != typePageId_)
          selectTab(s, static_cast<int>(i) + 1);
        break;
      }
    }
  }

 private:
  // A number is one tab type; a text is split at "," and each piece read as a number.
  static std::vector<double> tabTypes(State& s, const Value& types) {
    // A piece that is no number leaves no gap: "1,x,3" gives 1 and 3, so 3 lands on the second
    // tab. A value that is neither number nor text gives an empty list, and build then hides the
    // tabs.
    std::vector<double> out;
    if (types.isNumber()) {
      out.push_back(types.number());
      return out;
    }
    if (!types.isText())
      return out;
    for (std::string_view piece : utils::splitString(types.text(), ",")) {
      if (std::optional<double> type = numberOf(Value(piece))) {
        out.push_back(*type);
      } else {
        s.log().write(std::string(kClass) + ": the tab type '" + std::string(piece) +
                      "' is no number and is not shown");
      }
    }
    return out;
  }

  void makeTable(State& s, engine::Node& root) {
    engine::Node* place = root.childByTag(SevenDayTasksLayout::tablePlace);
    engine::Size view = place ? place->contentSize() : engine::Size{kCellSize.width, 0};
    // Every request builds a fresh row, which reads the progress anew.
    table_ = makeRows(s, std::string(kClass) + " row", place, view, kCellSize);
    table_->setName("rows");
    root.addChild(table_);
  }

  std::size_t rowCount() const override { return rows_.size(); }

  // Fills the cell i, counted from 0; the row is given i + 1 and hands that number back to
  // getTouchIndex. Each early return leaves the cell without a row.
  void fillRow(State& s, engine::TableViewCell& cell, std::size_t i) override {
    if (i >= rows_.size())
      return;
    runtime::TablePtr cls = s.global(kRowClass).table();
    Value make = cls ? cls->get("new") : Value();
    if (!make.isFunction()) {
      s.log().write(std::string(kClass) + ": the row class sevenDayListView is not loaded");
      return;
    }
    const double index = static_cast<double>(i) + 1;
    Value row =
        s.invoke(make, {Value(config::hilarityTable().record(*rows_[i])), Value(index)}).first();
    engine::NodePtr node = platform::nodePtrOf(row);
    if (!node)
      return;
    // The claim function is kept by the row, which lives in this view's table, so a shared pointer
    // here would close a ring of ownership and keep the view alive. With a weak one, a call after
    // the view is gone does nothing.
    std::weak_ptr<SevenDayView> weak = platform::controllerAs<SevenDayView>(self());
    Value claim(runtime::makeFunction(std::string(kClass) + ".getTouchIndex",
                                      [weak](State& st, Args a) -> ValueList {
                                        if (std::shared_ptr<SevenDayView> v = weak.lock())
                                          return v->getTouchIndex(st, a);
                                        return {};
                                      }));
    platform::callMethod(s, row, "setCallFunc", {claim});
    node->setPosition(kRowLeft, 0);
    cell.addChild(node);
  }

  // The claimed index belongs to the old tab's rows, so it is cleared; otherwise row 2 claimed on
  // one tab would block row 2 on the next. rows_ is replaced before reloadData, which reads it
  // through rowCount and fillRow. With no tab at that place rows_ stays empty and the table has no
  // rows.
  void selectTab(State& s, int place) {
    typePageId_ = place;
    touchIndex_ = 0;
    rows_.clear();
    if (place >= 1 && static_cast<std::size_t>(place) <= tabs_.size())
      rows_ = getConfigDataByType(s, day_, tabs_[static_cast<std::size_t>(place) - 1].type);
    drawTabs(s);
    if (table_)
      table_->reloadData();
  }

  void drawTabs(State& s) {
    const engine::Surface& pictures = platform::engineOf(s).surface();
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
      engine::Node* tab = tabs_[i].node.get();
      if (!tab)
        continue;
      const bool selected = static_cast<int>(i) + 1 == typePageId_;
      if (auto* picture =
              dynamic_cast<engine::Sprite*>(tab->childByTag(SevenDayTasksLayout::tabPicture)))
        picture->setFile(pictures, selected ? kTabSelected : kTabNormal);
      if (engine::Node* name = tab->childByTag(SevenDayTasksLayout::tabName))
        name->setColor(selected ? kNameSelected : kNameNormal);
    }
  }

  double day_ = 0;
  std::vector<Tab> tabs_;  // the shown tabs, in order
  int typePageId_ = 1;
  std::vector<const config::HilarityRow*> rows_;  // the selected tab's task rows
  // The row claimed last on the selected tab, from 1, or 0 for none.
  double touchIndex_ = 0;
  std::shared_ptr<engine::TableView> table_;
};

}  // namespace

void sevenDayViewModule(State& state) {
  state.require("script/module/ccbNode");
  // fillRow finds the row class as a global, so the module that defines it is loaded here.
  state.require("script/module/mav_Activity_sevenDayListView");
  defineWindowClass<SevenDayView>(state, kClass,
                                  {{"afterUpdateSevenView", &SevenDayView::afterUpdateSevenView},
                                   {"getTouchIndex", &SevenDayView::getTouchIndex}});
}

void refreshSevenDayView(State& state, const Value& window, Args args) {
  refreshWindow(state, window, "afterUpdateSevenView", &SevenDayView::afterUpdateSevenView, args);
}

}  // namespace arpg::script::module
