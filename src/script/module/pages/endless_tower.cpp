// Load path script/module/mav_Activity_endlessTower.
#include "script/module/pages/endless_tower.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/label.hpp"
#include "engine/table_view.hpp"
#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "script/config/catalogue_tables.hpp"
#include "script/config/tower_tables.hpp"
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/module/framework/row_list_page.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/text_format.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

// Builds the tower page from its layout and keeps a copy of the floor rows, from which rowCount
// and fillRow answer the table view. The rows must therefore be collected before the table is
// made. Each cell holds an endlessListView window whose press callback leads back to
// setTouchCellIndex. That method stores the pressed index, shows the reward and sends the request;
// afterUpdateTowerView later uses the stored index to redraw that one cell.
constexpr const char* kClass = "endlessTower";
// The layout and its tags.
struct TowerLayout {
  static constexpr const char* file = "ui_ccbi/mav_Activity_new_trialTower.ccbi";
  static constexpr int placeholder = 100;
  static constexpr int description = 102;
  static constexpr int bestFloor = 103;
  static constexpr int table = 10;
};
constexpr int kRuleRow = 7;
constexpr double kTowerActivity = 3;
constexpr engine::Size kRowSize{374, 120};
constexpr double kDescriptionWrap = 180;

// The shared base is needed by weak_from_this in fillRow: for a page not owned by a shared_ptr it
// gives an empty pointer, and presses would do nothing.
class EndlessTower : public RowListPage, public std::enable_shared_from_this<EndlessTower> {
 public:
  EndlessTower(State&, const Value& self) : RowListPage(self, kClass) {}

  // An argument that gives no number counts as 0. If the layout does not load, rows_ and root_
  // stay empty, so a later refresh finds no table and changes nothing.
  void build(State& state, Args a) {
    floors_ = numberOf(runtime::arg(a, 1)).value_or(0);
    const double stage = numberOf(runtime::arg(a, 0)).value_or(0);
    const double best = numberOf(runtime::arg(a, 2)).value_or(0);
    engine::NodePtr root = loadLayout(state, TowerLayout::file);
    if (!root)
      return;
    root_ = root;
    // The order of rows_ fixes the numbering used everywhere else: rows_[0] is index 1. The rows
    // are copied, so the page does not depend on the returned pointers later.
    for (const config::EndlessTowerRow* row :
         endlessConfigByTeam(state, getActivityTowerTeams(state, kTowerActivity, stage)))
      rows_.push_back(*row);
    if (auto* label = widget<engine::Label>(state, root.get(), TowerLayout::description, kClass)) {
      label->setFontFile(std::string(utils::kLabelNameHeiTi));
      label->setFontSize(20);
      label->setAnchorPoint({0, 1});
      label->setWrapWidth(kDescriptionWrap);
      const std::string* rule = descriptionText(state, kRuleRow, kClass);
      label->setText(rule ? *rule : std::string());
    }
    std::array<Value, 1> fill{Value(best)};
    setLabelText(state, root.get(), TowerLayout::bestFloor,
                 utils::formatText(utils::wordText(state, "endless_tower_max_floor"), fill),
                 kClass);
    buildTable(state, *root);
  }

  // The pressed index counts from 1 and cells from 0, so index 3 updates cell 2. The test for 0
  // also keeps the subtraction from giving -1, which the cast would turn into a huge index.
  ValueList afterUpdateTowerView(State&, Args) {
    engine::NodePtr root = root_.lock();
    auto* table =
        root ? dynamic_cast<engine::TableView*>(root->childByTag(TowerLayout::table)) : nullptr;
    if (touchIndex_ != 0 && table)
      table->updateCellAtIndex(static_cast<std::size_t>(touchIndex_ - 1));
    return {};
  }

 private:
  void buildTable(State& state, engine::Node& root) {
    engine::Node* placeholder =
        widget<engine::Node>(state, &root, TowerLayout::placeholder, kClass);
    if (!placeholder)
      return;
    auto table = makeRows(state, std::string(kClass) + " row", placeholder,
                          placeholder->contentSize(), kRowSize);
    // afterUpdateTowerView finds the table again by this tag, so both must use the same one.
    root.addChild(table, 0, TowerLayout::table);
    table->reloadData();
  }

  std::size_t rowCount() const override { return rows_.size(); }

  // Row i (from 0) is built again from the stored record whenever the table asks for it.
  void fillRow(State& state, engine::TableViewCell& cell, std::size_t i) override {
    if (i >= rows_.size())
      return;
    int index = static_cast<int>(i) + 1;
    Value row = newRow(state, "endlessListView",
                       {Value(static_cast<double>(rows_[i].id)), Value(floors_), Value(index)});
    if (row.isNil())
      return;
    // The row holds the callback, so a strong pointer here would keep the page alive as long as
    // the row. Once the page is gone, lock fails and a press does nothing.
    std::weak_ptr<EndlessTower> weak = weak_from_this();
    Value press(runtime::makeFunction("endlessTower.setTouchCellIndex", [weak](State& s, Args a) {
      if (auto page = weak.lock()) {
        // A press without a usable number becomes 0, which setTouchCellIndex turns down as below
        // 1.
        const std::optional<double> pressed = numberOf(runtime::arg(a, 0));
        page->setTouchCellIndex(
            s, pressed
                   ? runtime::toInteger<int>(s.log(), "endlessTower.setTouchCellIndex", *pressed)
                         .value_or(0)
                   : 0);
      }
      return runtime::ValueList();
    }));
    platform::callMethod(state, row, "setCallFun", {press});
    if (engine::NodePtr node = platform::nodePtrOf(row))
      cell.addChild(node);
  }

  void setTouchCellIndex(State& state, int index) {
    // A refused index leaves touchIndex_ as it was. With 10 rows, 1 to 10 pass, so the lookup
    // index - 1 stays within rows_.
    if (index == touchIndex_ || index < 1 || index > static_cast<int>(rows_.size()))
      return;
    // Stored ahead of the host calls, so that a refresh from here on redraws this row.
    touchIndex_ = index;
    const config::EndlessTowerRow& row = rows_[static_cast<std::size_t>(index) - 1];
    // The two host calls are guarded separately: without a bridge for the popup, the request is
    // still tried.
    if (host::UiHost* ui = platform::uiBridge(state, "showRwardTips"))
      ui->showRwardTips(row.bouns);
    if (host::UiHost* ui = platform::uiBridge(state, "ReqActivityReward"))
      ui->ReqActivityReward(kTowerActivity, kTowerActivity, row.floor);
  }

  std::weak_ptr<engine::Node> root_;
  double floors_ = 0;
  std::vector<config::EndlessTowerRow> rows_;
  // Index of the row pressed last, from 1; 0 means no press yet.
  int touchIndex_ = 0;
};

}  // namespace

// fillRow makes its rows by class name, so the row module has to be loaded before a page is built.
void endlessTowerModule(State& state) {
  state.require("script/module/ccbNode");
  state.require("script/module/mav_Activity_endlessListView");
  defineWindowClass<EndlessTower>(state, kClass,
                                  {{"afterUpdateTowerView", &EndlessTower::afterUpdateTowerView}});
}

void refreshEndlessTower(State& state, const Value& window, Args args) {
  refreshWindow(state, window, "afterUpdateTowerView", &EndlessTower::afterUpdateTowerView, args);
}

}  // namespace arpg::script::module
