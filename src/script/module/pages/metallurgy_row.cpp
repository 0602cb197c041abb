// Load path script/module/mav_Activity_metallurgyListView.
#include "script/module/pages/metallurgy_row.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/control_button.hpp"
#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/config/exchange_tables.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/activity_windows.hpp"
#include "script/module/framework/held_widget.hpp"
#include "script/module/framework/page.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/reward_icon.hpp"
#include "script/utils/split.hpp"
#include "script/utils/text_format.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::Value;
using runtime::ValueList;

namespace {

// Builds one recipe row and opens the exchange overlay from its button. build finds the recipe by
// id, keeps a copy, then fills in the icon, item name and owned count before it takes over the
// button. A press goes to onButton, which makes a metallurgyView window from that copy and adds it
// to the hub window, above the hub's other children. A recipe without a table row or a usable item
// id ends the build before the layout is loaded.
constexpr const char* kClass = "goldMetallurgyListView";
// The layout and its tags.
struct MetallurgyCellLayout {
  static constexpr const char* file = "ui_ccbi/mav_Activity_new_goldMetallurgyCell.ccbi";
  static constexpr int name = 1;
  static constexpr int icon = 2;
  static constexpr int owned = 3;
  static constexpr int button = 13;
};
constexpr const char* kOverlay = "metallurgyView";

class MetallurgyRow : public Page {
 public:
  MetallurgyRow(State&, const Value& self) : Page(self, kClass) {}

  void build(State& state, Args a) {
    const auto* recipes = config::alchemyTable().rows(state);
    std::optional<double> id = numberOf(runtime::arg(a, 0));
    // A missing table, an argument that is no number and an unknown id all end as null here and
    // share one log line.
    const config::AlchemyRow* recipe = recipes && id ? recipes->find(*id) : nullptr;
    if (!recipe) {
      state.log().write(std::string(kClass) + ": no festival_alchemy row " +
                        runtime::toTraceText(runtime::arg(a, 0)));
      return;
    }
    // Copied because onButton and recipeValue need the recipe long after build has returned.
    recipe_ = *recipe;
    // Only the first comma-separated piece names the item: "1203,4" gives 1203.
    std::optional<double> target = numberOf(Value(utils::splitString(recipe->itemId, ",").front()));
    if (!target) {
      state.log().write(std::string(kClass) + ": recipe " + std::to_string(recipe->id) +
                        " names no item in Item_Id " + runtime::toTraceText(Value(recipe->itemId)));
      return;
    }
    engine::NodePtr root = loadLayout(state, MetallurgyCellLayout::file);
    if (!root)
      return;
    if (engine::Node* holder =
            widget<engine::Node>(state, root.get(), MetallurgyCellLayout::icon, kClass))
      holder->addChild(utils::createIcon(state, 0, *target, recipe->num, true));
    // An unknown item just leaves the name empty; the row is still built.
    const config::ItemRow* item = config::itemTable().row(state, *target);
    setLabelText(state, root.get(), MetallurgyCellLayout::name, item ? item->name : std::string(),
                 kClass);
    double owned = 0;
    // A count without a usable answer shows as none owned.
    if (host::UiHost* ui = platform::uiBridge(state, "getItemCount"))
      owned = platform::wholeReadout(state, "getItemCount", ui->getItemCount(*target)).value_or(0);
    std::array<Value, 1> fill{Value(owned)};
    setLabelText(state, root.get(), MetallurgyCellLayout::owned,
                 utils::formatText(utils::wordText(state, "goldMetallurgy_count"), fill), kClass);
    if (auto* button = widget<engine::ControlButton>(state, root.get(),
                                                     MetallurgyCellLayout::button, kClass)) {
      // Comes after the lookups by layout tag, because a recipe id can equal one of those tags: id
      // 3 would match the owned count. From here on the button is no longer found by its layout
      // tag, so button_ keeps hold of it.
      button->setTag(recipe->id);
      button_ = button;
      routeButton(state, *button);
    }
  }

  void onButton(State& state, engine::Node& sender) override {
    // Compares the widget itself, as its tag is now the recipe id.
    if (&sender != button_.get())
      return;
    // Without the model or an open hub window there is no node to put the overlay on, so the press
    // ends before an overlay is made.
    TablePtr model = activityModel(state, "goldMetallurgyListView.OnButton");
    Value hub = model ? heldWindow(state, "activityMain") : Value();
    if (!platform::nodeOf(hub))
      return;
    // The class is looked up at each press, so it has to be a global by then; the require in
    // metallurgyListViewModule loads its module.
    TablePtr cls = state.global(kOverlay).table();
    Value make = cls ? cls->get("new") : Value();
    if (!make.isFunction()) {
      state.log().write(std::string(kClass) + ": the overlay class metallurgyView is not loaded");
      return;
    }
    Value overlay =
        state.invoke(make, {Value(static_cast<double>(recipe_.id)), recipeValue()}).first();
    engine::NodePtr node = platform::nodePtrOf(overlay);
    // The overlay's constructor may have closed the hub meanwhile.
    engine::Node* hubNode = platform::nodeOf(hub);
    if (!node || !hubNode)
      return;
    // One above the highest child, and at least 0: orders 0, 5 and 2 give 6, while a lone child at
    // -3 gives 0.
    int top = 0;
    for (const engine::NodePtr& child : hubNode->children())
      top = std::max(top, child->localZOrder() + 1);
    hubNode->addChild(node, top, kOverlay);
  }

 private:
  using TablePtr = runtime::TablePtr;

  // The recipe's row as the overlay takes it, by the table's column names.
  Value recipeValue() const {
    // A new table is made for each press, so changes the overlay makes to it do not reach recipe_.
    // Item_Id goes over as the full text, not just the first piece that build uses.
    TablePtr row = Table::make();
    row->set("ID", Value(static_cast<double>(recipe_.id)));
    row->set("LV", Value(static_cast<double>(recipe_.lv)));
    row->set("Item_Id", Value(recipe_.itemId));
    row->set("Pay", Value(static_cast<double>(recipe_.pay)));
    row->set("Num", Value(static_cast<double>(recipe_.num)));
    return Value(row);
  }

  config::AlchemyRow recipe_;
  // Set only when build finds the button.
  HeldWidget<engine::ControlButton> button_;
};

}  // namespace

void metallurgyListViewModule(State& state) {
  state.require("script/module/ccbNode");
  // Loaded here so that the overlay class is there before a row can be pressed.
  state.require("script/module/mav_Activity_metallurgyView");
  defineWindowClass<MetallurgyRow>(state, kClass);
}

}  // namespace arpg::script::module
