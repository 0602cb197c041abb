// Load path script/module/mav_Activity_metallurgy.
#include "script/module/pages/metallurgy_page.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/label.hpp"
#include "engine/table_view.hpp"
#include "runtime/format.hpp"
#include "script/config/catalogue_tables.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/module/framework/row_list_page.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/split.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

// Shows the exchange rule and a table with one row per recipe id. readList turns the list in the
// stored record into recipes_, and rowCount and fillRow answer the table from that vector. The
// list is therefore read before the table is made or reloaded, both in build and in
// afterUpdateTowerView. Each cell holds a goldMetallurgyListView window, which is given the id
// alone and looks up the recipe itself.
constexpr const char* kClass = "goldMetallurgy";
// The layout and its tags.
struct MetallurgyLayout {
  static constexpr const char* file = "ui_ccbi/mav_Activity_new_goldMetallurgy.ccbi";
  static constexpr int placeholder = 100;
  static constexpr int rule = 102;
  static constexpr int table = 10;
};
constexpr int kRuleRow = 10;
constexpr double kExchangeActivity = 6;
constexpr engine::Size kRowSize{417, 130};
constexpr double kRuleWrap = 360;

class MetallurgyPage : public RowListPage {
 public:
  MetallurgyPage(State&, const Value& self) : RowListPage(self, kClass) {}

  void build(State& state, Args) {
    engine::NodePtr root = loadLayout(state, MetallurgyLayout::file);
    if (!root)
      return;
    root_ = root;
    readList(state);
    if (auto* label = widget<engine::Label>(state, root.get(), MetallurgyLayout::rule, kClass)) {
      label->setFontFile(std::string(utils::kLabelNameHeiTi));
      label->setAnchorPoint({0, 1});
      label->setWrapWidth(kRuleWrap);
      const std::string* rule = descriptionText(state, kRuleRow, kClass);
      label->setText(rule ? *rule : std::string());
    }
    buildTable(state, *root);
  }

  // The whole table is reloaded because the new list may differ in length and order. Without a
  // table, only recipes_ is brought up to date.
  ValueList afterUpdateTowerView(State& state, Args) {
    readList(state);
    engine::NodePtr root = root_.lock();
    if (auto* table =
            root ? dynamic_cast<engine::TableView*>(root->childByTag(MetallurgyLayout::table))
                 : nullptr)
      table->reloadData();
    return {};
  }

 private:
  // The recipe ids of record 6 in list order; an empty piece gives no row.
  void readList(State& state) {
    // Cleared before anything can return, so a missing record or list leaves no rows instead of
    // the earlier ones.
    recipes_.clear();
    TablePtr record = activityRecord(state, kExchangeActivity);
    const Value list = record ? record->get("list") : Value();
    if (list.isNil())
      return;
    // A list that is not text, such as a single number, is turned into text so that the same
    // splitting serves both.
    const std::string text = list.isText() ? std::string(list.text()) : runtime::toText(list);
    // For example, "3:7::9" gives the ids 3, 7 and 9 in that order. Nothing removes duplicates:
    // "3:3" gives two rows.
    for (std::string_view piece : utils::splitString(text, ":")) {
      if (piece.empty())
        continue;
      if (std::optional<double> id = numberOf(Value(piece))) {
        recipes_.push_back(*id);
      } else {
        state.log().write(std::string(kClass) + ": the recipe id " +
                          runtime::toTraceText(Value(piece)) +
                          " of record 6 is no number; it is left out");
      }
    }
  }

  void buildTable(State& state, engine::Node& root) {
    engine::Node* placeholder =
        widget<engine::Node>(state, &root, MetallurgyLayout::placeholder, kClass);
    // Without the placeholder there is no size for the table, so the page keeps just its rule
    // text.
    if (!placeholder)
      return;
    auto table = makeRows(state, std::string(kClass) + " row", placeholder,
                          placeholder->contentSize(), kRowSize);
    // The refresh looks the table up by this tag, so the two must stay the same.
    root.addChild(table, 0, MetallurgyLayout::table);
    table->reloadData();
  }

  std::size_t rowCount() const override { return recipes_.size(); }

  void fillRow(State& state, engine::TableViewCell& cell, std::size_t i) override {
    if (i >= recipes_.size())
      return;
    Value row = newRow(state, "goldMetallurgyListView", {Value(recipes_[i])});
    // A row window without a node leaves its cell empty; the other rows are not affected.
    if (engine::NodePtr node = platform::nodePtrOf(row))
      cell.addChild(node);
  }

  std::weak_ptr<engine::Node> root_;
  std::vector<double> recipes_;
};

}  // namespace

void metallurgyModule(State& state) {
  state.require("script/module/ccbNode");
  // This module defines the class goldMetallurgyListView, which fillRow asks for by name; the
  // module path and the class name differ.
  state.require("script/module/mav_Activity_metallurgyListView");
  defineWindowClass<MetallurgyPage>(
      state, kClass, {{"afterUpdateTowerView", &MetallurgyPage::afterUpdateTowerView}});
}

// The method name and pointer are the same pair that metallurgyModule registers, so a rename has
// to reach both places.
void refreshMetallurgy(State& state, const Value& window, Args args) {
  refreshWindow(state, window, "afterUpdateTowerView", &MetallurgyPage::afterUpdateTowerView, args);
}

}  // namespace arpg::script::module
