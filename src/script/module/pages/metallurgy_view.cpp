// Load path script/module/mav_Activity_metallurgyView.
#include "script/module/pages/metallurgy_view.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "engine/scroll_view.hpp"
#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "runtime/table.hpp"
#include "script/config/exchange_tables.hpp"
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/held_widget.hpp"
#include "script/module/framework/overlay.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/module/pages/blueprint_exchange.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/reward_icon.hpp"
#include "script/utils/split.hpp"
#include "script/utils/text_format.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

constexpr const char* kClass = "metallurgyView";
// The layout and its tags: each panel holds a grid and the chosen panel its label.
struct ExchangeLayout {
  static constexpr const char* file = "ui_ccbi/mav_Activity_new_displaceDrawing.ccbi";
  static constexpr int candidatePanel = 1;
  static constexpr int chosenPanel = 2;
  static constexpr int target = 3;
  static constexpr int chosenLabel = 10;
  static constexpr int grid = 11;
  static constexpr int oneKey = 104;
  static constexpr int exchange = 105;
  static constexpr int close = 106;
};

// Columns step by 90 while a cell is 80 wide, which leaves a gap of 10; rows step by exactly one
// cell height. kRowHeight and the height in kCellSize have to change together, or rows overlap or
// drift apart.
constexpr int kColumns = 3;
constexpr double kRowHeight = 90;
constexpr double kColumnStep = 90;
constexpr engine::Size kCellSize{80, 90};
constexpr double kIconScale = 0.8;
constexpr double kIconY = 56;
constexpr double kNameY = 10;
constexpr double kNameFontSize = 16;
constexpr double kFlightSeconds = 0.15;

// A whole number that fits a tag, or none.
std::optional<long long> wholeNumber(std::optional<double> v) {
  // NaN is refused here because it never equals itself, and 3.5 because trunc gives 3. An infinity
  // passes this test and is left to the conversion to int.
  if (!v || std::trunc(*v) != *v)
    return std::nullopt;
  return runtime::toInteger<int>(*v);
}

// The defaults stand until build has read a recipe; readRecipe lets no pay below 1 through.
struct Recipe {
  int id = 0;
  int target = 0;
  long long pay = 0;
  long long num = 0;
};

// What buildGrid drew for one stack. The icon is held apart from its cell so that redrawCell can
// swap it alone.
struct GridCell {
  int itemId = 0;
  HeldWidget<engine::Node> cell;
  HeldWidget<engine::Node> icon;
};

// Index i in cells is index i in the exchange's list for the same side, and onTouchEnded relies on
// that when it passes a hit on. A change that adds or removes an entry therefore needs buildGrid;
// a change of count alone needs redrawCell.
struct Grid {
  HeldWidget<engine::ScrollView> view;
  std::vector<GridCell> cells;  // in entry order
};

enum class Side { Candidates, Chosen };

// Keeps the choice in exchange_ and mirrors it in two grids and a label. build reads the recipe
// and the owned stacks once; after that taps and the one-key button change exchange_ first and
// then redraw from it, so the widgets are never the source of a count. Nothing is sent until the
// exchange button is pressed with a complete choice.
class MetallurgyView : public Overlay {
 public:
  MetallurgyView(State&, const Value& self) : Overlay(self, kClass) {}

  void build(State& state, Args a) {
    engine::NodePtr root = loadLayout(state, ExchangeLayout::file);
    if (!root)
      return;
    root_ = root.get();
    bindClose(state, root.get(), ExchangeLayout::close);
    // The close button is already bound, so returning on a bad recipe leaves an overlay that can
    // still be closed, with ready_ false and the touches and other buttons ignored.
    std::optional<Recipe> recipe = readRecipe(state, runtime::arg(a, 0), runtime::arg(a, 1));
    if (!recipe)
      return;
    // Must be set before readCandidates runs, since that asks for the blueprints that suit
    // recipe_.target.
    recipe_ = *recipe;
    if (host::UiHost* ui = platform::uiBridge(state, "getItemData"))
      setItemInfo(state, ui->getItemData());
    exchange_ = BlueprintExchange(readCandidates(state), recipe_.pay);
    if (engine::Node* holder = find<engine::Node>(state, root.get(), ExchangeLayout::target))
      holder->addChild(utils::createIcon(state, 0, recipe_.target, std::nullopt, true));
    oneKey_ = bindButton(state, root.get(), ExchangeLayout::oneKey);
    send_ = bindButton(state, root.get(), ExchangeLayout::exchange);
    for (auto [tag, grid] : {std::pair{ExchangeLayout::candidatePanel, &candidateGrid_},
                             std::pair{ExchangeLayout::chosenPanel, &chosenGrid_}}) {
      // Both panels use the same tag for their grid, so the search starts at the panel; from the
      // root the two grids could not be told apart.
      engine::Node* panel = find<engine::Node>(state, root.get(), tag);
      if (panel)
        grid->view = find<engine::ScrollView>(state, panel, ExchangeLayout::grid);
      if (panel && tag == ExchangeLayout::chosenPanel)
        chosenLabel_ = find<engine::Label>(state, panel, ExchangeLayout::chosenLabel);
    }
    // Set only once the recipe, the exchange and the widgets are in place. The chosen grid is not
    // built here: its cells stay empty, so hit finds nothing there until a first unit is chosen.
    ready_ = true;
    drawChosenLabel(state);
    buildGrid(state, Side::Candidates);
  }

  // Moves one unit per hit. The exchange's add and take calls answer whether the list of entries
  // changed: true leads to a full rebuild of that side, false to a new icon with the new count in
  // the one cell.
  ValueList onTouchEnded(State& state, Args a) {
    std::optional<engine::Vec2> p = touchPoint(runtime::arg(a, 0));
    if (!ready_ || !p)
      return {};
    const long long total = exchange_.chosenTotal();
    if (std::optional<std::size_t> i = hit(candidateGrid_, *p)) {
      // At the full Pay a tap on a candidate does nothing. With Pay 5 and 4 units chosen one more
      // goes through; at 5 the tap ends here, while a tap on a chosen unit still gives it back.
      if (total >= recipe_.pay)
        return {};
      // The id is copied before anything moves, because takeCandidate may drop the entry that
      // index i points to.
      const int item = exchange_.candidates()[*i].itemId;
      if (exchange_.addChosen(*i))
        buildGrid(state, Side::Chosen);
      else
        redrawCell(state, Side::Chosen, item);
      // The flight has to start between the two updates: the target cell exists only after the
      // add, and the source cell may be gone after the take, when its last unit left.
      fly(state, item, Side::Candidates, Side::Chosen);
      if (exchange_.takeCandidate(*i))
        buildGrid(state, Side::Candidates);
      else
        redrawCell(state, Side::Candidates, item);
    }
    // The same steps in the other direction, without a check of the total, since giving a unit
    // back cannot exceed Pay.
    if (std::optional<std::size_t> k = hit(chosenGrid_, *p)) {
      const int item = exchange_.chosen()[*k].itemId;
      if (exchange_.addCandidate(*k))
        buildGrid(state, Side::Candidates);
      else
        redrawCell(state, Side::Candidates, item);
      fly(state, item, Side::Chosen, Side::Candidates);
      if (exchange_.takeChosen(*k))
        buildGrid(state, Side::Chosen);
      else
        redrawCell(state, Side::Chosen, item);
    }
    drawChosenLabel(state);
    return {};
  }

  void onButton(State& state, engine::Node& sender) override {
    // Senders are told apart by address, so a button the layout lacks is held as null and matches
    // no sender.
    if (ready_ && &sender == oneKey_.get()) {
      exchange_.oneKey();
      // One press can change many stacks on both sides, so both grids are rebuilt instead of
      // single cells.
      buildGrid(state, Side::Candidates);
      buildGrid(state, Side::Chosen);
      drawChosenLabel(state);
    } else if (ready_ && &sender == send_.get()) {
      sendExchange(state);
    }
  }

  ValueList onClose(State&, Args) {
    close();
    return {};
  }

 private:
  // The recipe as the row hands it over: the first number of Item_Id is the item given.
  static std::optional<Recipe> readRecipe(State& state, const Value& id, const Value& row) {
    std::optional<long long> recipeId = wholeNumber(numberOf(id));
    if (!recipeId) {
      state.log().write(std::string(kClass) + ": built with the recipe id " +
                        runtime::toTraceText(id) + ", which is no whole number");
      return std::nullopt;
    }
    // One shared exit for a row that is no table and for fields that are missing, not whole or too
    // small, so each bad recipe writes one line.
    auto refuse = [&]() -> std::optional<Recipe> {
      state.log().write(std::string(kClass) + ": recipe " + std::to_string(*recipeId) +
                        " has no Item_Id, Pay of at least 1 and Num as whole numbers");
      return std::nullopt;
    };
    const TablePtr& r = row.table();
    if (!r)
      return refuse();
    // Item_Id may be a text list or a plain number; both become text first. From "5021,3" the
    // front part gives the target 5021.
    Value item = r->get("Item_Id");
    std::string itemText = item.isText() ? std::string(item.text()) : runtime::toText(item);
    std::optional<long long> target =
        wholeNumber(numberOf(Value(utils::splitString(itemText, ",").front())));
    std::optional<long long> pay = wholeNumber(numberField(r, "Pay"));
    std::optional<long long> num = wholeNumber(numberField(r, "Num"));
    if (!target || !pay || !num || pay.value() < 1)
      return refuse();
    // The casts lose nothing, as wholeNumber has already limited both values to the range of int.
    return Recipe{static_cast<int>(*recipeId), static_cast<int>(*target), pay.value(), num.value()};
  }

  // The owned blueprints that can pay for the target. A stack without a whole count of at least
  // 1 or a whole bag position could not be named in the exchange: it is left out.
  std::vector<BlueprintStack> readCandidates(State& state) const {
    std::vector<BlueprintStack> stacks;
    for (const TablePtr& record : getBlueprintList(state, recipe_.target)) {
      std::optional<long long> id = wholeNumber(numberField(record, "itemid"));
      std::optional<long long> count = wholeNumber(numberField(record, "count"));
      std::optional<long long> pos = wholeNumber(numberField(record, "pos"));
      // Position 0 is a valid bag position, while a count of 0 is not a stack.
      if (!id || !count || !pos || *count < 1 || *pos < 0) {
        state.log().write(std::string(kClass) + ": the owned item " +
                          runtime::toTraceText(record->get("itemid")) +
                          " has no whole count of at least 1 and bag position; it is left out");
        continue;
      }
      const int item = static_cast<int>(*id);
      // Stacks of the same item become one entry, because cells are looked up by item id and must
      // be unique. A count of 3 at position 4 followed by 2 at position 9 gives one entry of 5
      // that keeps position 4 and the first type.
      if (std::optional<std::size_t> i = BlueprintExchange::find(stacks, item)) {
        stacks[*i].count += *count;
        continue;
      }
      stacks.push_back(BlueprintStack{item, *count, *pos, record->get("type")});
    }
    return stacks;
  }

  Grid& grid(Side side) { return side == Side::Candidates ? candidateGrid_ : chosenGrid_; }
  const std::vector<BlueprintStack>& stacks(Side side) const {
    return side == Side::Candidates ? exchange_.candidates() : exchange_.chosen();
  }

  // Shared by buildGrid and redrawCell, so a cell looks the same whichever of them drew it. The
  // count is part of the icon, hence a new icon for each change of count.
  static engine::NodePtr cellIcon(State& state, const BlueprintStack& stack) {
    engine::NodePtr icon =
        utils::createIcon(state, 0, stack.itemId, static_cast<double>(stack.count), false);
    icon->setScale(kIconScale);
    icon->setPosition(kCellSize.width / 2, kIconY);
    return icon;
  }

  void buildGrid(State& state, Side side) {
    Grid& g = grid(side);
    // Cleared before the view is checked, so that without a view no old cells remain for hit or
    // findCell.
    g.cells.clear();
    engine::ScrollView* view = g.view.get();
    if (!view)
      return;
    view->container()->removeAllChildren();
    const std::vector<BlueprintStack>& entries = stacks(side);
    // Rounds up to whole rows: 7 entries give (7 + 2) / 3 = 3 rows, 3 entries give 1, and none
    // give 0 and a height of 0.
    const std::size_t rows = (entries.size() + kColumns - 1) / kColumns;
    const double height = kRowHeight * static_cast<double>(rows);
    auto container = engine::Node::create();
    container->setContentSize({view->viewSize().width, height});
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const BlueprintStack& stack = entries[i];
      const double row = static_cast<double>(i / kColumns);
      const double column = static_cast<double>(i % kColumns);
      auto cell = engine::Node::create();
      cell->setTag(stack.itemId);
      cell->setContentSize(kCellSize);
      // y grows upwards, so the first row gets the largest y. With 7 entries the height is 270:
      // entry 0 sits at (0, 180), entry 4 at (90, 90) and entry 6 at (0, 0).
      cell->setPosition(kColumnStep * column, height - kRowHeight * (row + 1));
      engine::NodePtr icon = cellIcon(state, stack);
      cell->addChild(icon);
      const config::ItemRow* item = config::itemTable().row(state, stack.itemId);
      engine::NodePtr name = screenLabel(state, item ? item->name : std::string(), kNameFontSize);
      name->setPosition(kCellSize.width / 2, kNameY);
      // The higher order keeps the name above the icon, also after redrawCell has added a newer
      // icon.
      cell->addChild(name, 1);
      container->addChild(cell);
      GridCell held;
      held.itemId = stack.itemId;
      held.cell = cell.get();
      held.icon = icon.get();
      g.cells.push_back(held);
    }
    view->setContainer(container);
    // A rebuild sets the scroll position anew, whereas redrawCell leaves it where the player
    // scrolled.
    view->setContentOffset(view->minContainerOffset());
  }

  void redrawCell(State& state, Side side, int itemId) {
    std::optional<std::size_t> i = BlueprintExchange::find(stacks(side), itemId);
    GridCell* cell = findCell(grid(side), itemId);
    engine::Node* node = cell ? cell->cell.get() : nullptr;
    // Nothing to draw when the item has no entry on this side or its cell was never built.
    if (!i || !node)
      return;
    if (engine::Node* old = cell->icon.get())
      node->removeChild(old);
    engine::NodePtr icon = cellIcon(state, stacks(side)[*i]);
    node->addChild(icon);
    // Remembered so that the next redraw removes this icon and does not stack another on it.
    cell->icon = icon.get();
  }

  // The pointer leads into the vector and is good only until the next buildGrid on that grid.
  static GridCell* findCell(Grid& g, int itemId) {
    for (GridCell& c : g.cells) {
      if (c.itemId == itemId)
        return &c;
    }
    return nullptr;
  }

  // The entry whose cell's own rectangle holds the point. A cell scrolled out of its grid's
  // window is not there to be touched.
  static std::optional<std::size_t> hit(Grid& g, engine::Vec2 p) {
    engine::ScrollView* view = g.view.get();
    if (!view || !view->contentHolds(view->convertToNodeSpace(p)))
      return std::nullopt;
    for (std::size_t i = 0; i < g.cells.size(); ++i) {
      engine::Node* cell = g.cells[i].cell.get();
      if (cell && cell->contentHolds(cell->convertToNodeSpace(p)))
        return i;
    }
    return std::nullopt;
  }

  // An icon of the item flies from its cell on one side to its cell on the other; input goes on
  // meanwhile, and each flight takes only its own icon away.
  void fly(State& state, int itemId, Side from, Side to) {
    GridCell* a = findCell(grid(from), itemId);
    GridCell* b = findCell(grid(to), itemId);
    engine::Node* start = a ? a->cell.get() : nullptr;
    engine::Node* end = b ? b->cell.get() : nullptr;
    engine::Node* root = root_.get();
    // A missing cell or root only costs the animation; the move of the unit itself does not depend
    // on it.
    if (!start || !end || !root)
      return;
    // The flight is a child of the root, so both ends are converted from the cell's own space
    // through world space into the root's. The grids scroll, so cell positions cannot be used
    // directly.
    auto anchorIn = [root](engine::Node& n) {
      engine::Size s = n.contentSize();
      engine::Vec2 anchor = n.anchorPoint();
      return root->convertToNodeSpace(
          n.convertToWorldSpace({anchor.x * s.width, anchor.y * s.height}));
    };
    auto flight = engine::Node::create();
    flight->addChild(utils::createIcon(state, 0, itemId, std::nullopt, false));
    flight->setPosition(anchorIn(*start));
    // One above the highest child: orders 0 and 4 give 5. Flights still under way count too, so a
    // newer one passes over them.
    int top = 0;
    for (const engine::NodePtr& child : root->children())
      top = std::max(top, child->localZOrder() + 1);
    root->addChild(flight, top, itemId);
    // The end point is worked out now, so a later rebuild of the grid does not disturb a running
    // flight.
    flight->runAction(engine::actions::seq(engine::actions::moveTo(kFlightSeconds, anchorIn(*end)),
                                           engine::actions::removeSelf()));
  }

  void drawChosenLabel(State& state) {
    engine::Label* label = chosenLabel_.get();
    if (!label)
      return;
    std::array<Value, 2> fill{Value(static_cast<double>(exchange_.chosenTotal())),
                              Value(static_cast<double>(recipe_.pay))};
    label->setText(utils::formatText(utils::wordText(state, "metallurgy_view_select"), fill));
  }

  void sendExchange(State& state) {
    host::UiHost* ui = platform::uiBridge(state, "metallurgyView.OnButton");
    if (!ui)
      return;
    // An incomplete choice only shows the prompt; nothing is sent and the choice stays as it is.
    if (!exchange_.complete()) {
      ui->ShowTip(utils::wordText(state, "metallurgy_view_prompt"));
      return;
    }
    const std::string text = exchange_.exchangeText(recipe_.id);
    // For target 5021 and Num 2 the tip text is "0:5021:2".
    ui->showRwardTips("0:" + std::to_string(recipe_.target) + ":" + std::to_string(recipe_.num));
    ui->sentAlchemyMsg(text);
  }

  HeldWidget<engine::Node> root_;
  Recipe recipe_;
  bool ready_ = false;  // a recipe was read, so the choice and its buttons work
  BlueprintExchange exchange_;
  HeldWidget<engine::ControlButton> oneKey_;
  HeldWidget<engine::ControlButton> send_;
  HeldWidget<engine::Label> chosenLabel_;
  Grid candidateGrid_;
  Grid chosenGrid_;
};

}  // namespace

void metallurgyViewModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<MetallurgyView>(
      state, kClass,
      {{"onTouchEnded", &MetallurgyView::onTouchEnded}, {"onClose", &MetallurgyView::onClose}});
}

}  // namespace arpg::script::module
