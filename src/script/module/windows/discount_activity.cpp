// Load path script/module/mav_Discount_Activity.
#include "script/module/windows/discount_activity.hpp"

#include <array>
#include <map>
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
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/held_widget.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/module/framework/stand_alone_window.hpp"
#include "script/module/framework/tap_window.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/module/windows/discount_records.hpp"
#include "script/module/windows/discount_shop_view.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/local_date.hpp"
#include "script/utils/text_format.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

// Builds the discount shop window from the activity model and swaps one page at a time into its
// page area. `build` draws the title and the list, then selects the first page; a tap finds its
// key through `entryAt` and follows the same two steps, `updateListBtn` for the list and dates,
// `loadActivityView` for the page. The page is a script object made by the global page class, kept
// so that a later refresh can be passed on to it. Widgets are held across calls and tested at each
// use, since script can take the window down in between.
constexpr const char* kClass = "DiscountActivity";
// The layout and the tags of its working root; a page entry of the list is the node `entry` of
// its cell with the tags of `Entry`.
struct DiscountShopLayout {
  static constexpr const char* file = "ui_ccbi/mav_Activity_discount_main.ccbi";
  static constexpr int titlePicture = 1;
  static constexpr int title = 2;
  static constexpr int lowerLeft = 3;
  static constexpr int upperLeft = 4;
  static constexpr int upperRight = 5;
  static constexpr int lowerRight = 6;
  static constexpr int datePlate = 7;
  static constexpr int close = 100;
  static constexpr int pageList = 103;
  static constexpr int pageArea = 104;
  static constexpr int entry = 10;
  struct Entry {
    static constexpr int selected = 100;
    static constexpr int normal = 101;
    static constexpr int caption = 102;
    static constexpr int dot = 103;
  };
};
constexpr const char* kPageClass = "DiscountShopView";

constexpr engine::Size kCellSize{135, 64};
constexpr double kCaptionFontSize = 22;
constexpr double kCaptionWidth = 100;
constexpr double kDateFontSize = 18;
// The date line is anchored by its right end, so this is the gap left between that end and the
// plate's right edge.
constexpr double kDateInset = 5;

// Each decoration of the title, the layout node it hangs on, and the corner it hangs by.
struct Corner {
  const char* field;
  int tag;
  engine::Vec2 anchor;
};
// The anchor is the picture's own corner that meets the node, with y growing upward: {0, 1} hangs
// the upper left picture by its top left corner, so it spreads right and down from there.
constexpr Corner kCorners[] = {{"left_adorn_path", DiscountShopLayout::upperLeft, {0, 1}},
                               {"right_adorn_path", DiscountShopLayout::upperRight, {1, 1}},
                               {"lower_left_adorn_path", DiscountShopLayout::lowerLeft, {0, 0}},
                               {"lower_right_adorn_path", DiscountShopLayout::lowerRight, {1, 0}}};

// A missing table and one without a single field count alike, so `build` needs one test for both.
bool isEmptyRecord(const TablePtr& t) {
  if (!t)
    return true;
  bool any = false;
  t->forEach([&](const Value&, const Value&) { any = true; });
  return !any;
}

// A date of the plate: `getstar_open_time` filled with the local year, month and day.
std::optional<std::string> dateText(State& s, double serverTime) {
  // A time that has no local date gives no text, and `showDates` treats that like a field that was
  // not sent.
  std::optional<utils::LocalTime> t = utils::localTime(s, serverTime);
  if (!t)
    return std::nullopt;
  const std::array<Value, 3> parts{Value(static_cast<int>(t->date.year())),
                                   Value(static_cast<unsigned>(t->date.month())),
                                   Value(static_cast<unsigned>(t->date.day()))};
  return utils::formatText(utils::wordText(s, "getstar_open_time"), parts);
}

class DiscountWindow : public TapWindow<StandAloneWindow> {
 public:
  DiscountWindow(State&, const Value& self)
      : TapWindow(self, kClass, {"closeDiscountShopView", &host::UiHost::closeDiscountShopView}) {}

  void build(State& s, Args) {
    engine::NodePtr root = loadLayout(s, DiscountShopLayout::file);
    if (!root)
      return;
    // Bound before the model is read, because the returns below leave the window open and the
    // player still has to be able to close it.
    bindClose(s, root.get(), DiscountShopLayout::close);
    TablePtr model = activityModel(s, kClass);
    // Any link of this chain may be missing; the null is carried down to the title test, which
    // ends the build.
    TablePtr shop = model ? model->get("discountShopConfig").table() : nullptr;
    TablePtr title = shop ? shop->get("m_Title").table() : nullptr;
    if (isEmptyRecord(title))
      return;
    drawTitle(s, *root, *title);
    // The plate and the page area are looked up before the first selection, since `showDates` and
    // `loadActivityView` do nothing while they are unset.
    datePlate_ = widget<engine::Node>(s, root.get(), DiscountShopLayout::datePlate, kClass);
    pageArea_ = widget<engine::ScrollView>(s, root.get(), DiscountShopLayout::pageArea, kClass);
    std::vector<DiscountPageEntry> pages = discountPageEntries(s);
    if (auto* list =
            widget<engine::ScrollView>(s, root.get(), DiscountShopLayout::pageList, kClass))
      buildList(s, *list, pages);
    if (pages.empty())
      return;
    // The selection comes after `buildList`, which fills the table `updateListBtn` walks; in the
    // other order the first entry would not be marked and would keep its dot.
    selectPageId_ = pages.front().sortId;
    updateListBtn(s, *selectPageId_);
    loadActivityView(s, *selectPageId_);
  }

  ValueList updateActivityView(State& s, Args) {
    // The stored page has no node before a page was loaded or after a load that failed, and the
    // refresh is then skipped.
    if (platform::nodeOf(discountShopLayer_))
      refreshDiscountShopView(s, discountShopLayer_, Args());
    return {};
  }

  // A tap on an entry of the list other than the shown one shows its page.
  void onTap(State& s, engine::Vec2 p) override {
    const double key = entryAt(p);
    // Leaving out the shown key spares building the same page again, which would throw away the
    // page object and its scroll position.
    if (key == 0 || key == selectPageId_)
      return;
    selectPageId_ = key;
    updateListBtn(s, key);
    loadActivityView(s, key);
  }

 private:
  // What is needed of a list entry after it is built: the cell to test taps against, the two
  // button pictures that swap visibility, and the dot to hide.
  struct Entry {
    HeldWidget<engine::Node> cell;
    HeldWidget<engine::Node> selected;
    HeldWidget<engine::Node> normal;
    HeldWidget<engine::Node> dot;
  };

  static void drawTitle(State& s, engine::Node& root, const runtime::Table& title) {
    engine::Director& d = platform::engineOf(s);
    // The layout already holds a sprite for the middle picture, so its file is replaced; the
    // corners below have plain nodes there and get a new sprite as a child.
    if (std::optional<std::string> middle = optionalText(title.get("middle_adorn_path"))) {
      if (auto* picture =
              widget<engine::Sprite>(s, &root, DiscountShopLayout::titlePicture, kClass))
        picture->setFile(d.surface(), "activitynew/" + *middle);
    }
    setLabelText(s, &root, DiscountShopLayout::title, shownText(title.get("title")), kClass);
    for (const Corner& c : kCorners) {
      std::optional<std::string> path = optionalText(title.get(c.field));
      if (!path)
        continue;
      engine::Node* node = widget<engine::Node>(s, &root, c.tag, kClass);
      if (!node)
        continue;
      auto picture = engine::Sprite::createWithFile(d.surface(), "activitynew/" + *path);
      picture->setAnchorPoint(c.anchor);
      node->addChild(picture);
    }
  }

  // Returns the entry's node and notes in `held` the children that change later. The children
  // belong to the returned node, so the caller has to attach it to a cell for them to stay in use.
  // Draw order rises from 0 to 3: both button pictures, then the caption, then the dot on top.
  engine::NodePtr makeEntry(State& s, const DiscountPageEntry& page, Entry& held) {
    engine::Director& d = platform::engineOf(s);
    auto entry = engine::Node::create();
    entry->setContentSize(kCellSize);
    const engine::Vec2 centre{kCellSize.width / 2, kCellSize.height / 2};
    auto selected =
        engine::Sprite::createWithFile(d.surface(), "activitynew/UI_common_button_05_2.png");
    selected->setPosition(centre);
    entry->addChild(selected, 0, DiscountShopLayout::Entry::selected);
    auto normal =
        engine::Sprite::createWithFile(d.surface(), "activitynew/UI_common_button_05_1.png");
    normal->setPosition(centre);
    entry->addChild(normal, 1, DiscountShopLayout::Entry::normal);
    auto caption = engine::Label::create(d.measuringSurface(), page.title,
                                         std::string(utils::kLabelNameHeiTi), kCaptionFontSize);
    // Titles come from the host at any length; wrapping at 100 keeps a long one within the 135
    // wide cell.
    caption->setWrapWidth(kCaptionWidth);
    caption->setHAlign(engine::HAlign::Center);
    caption->enableOutline(engine::Color3{0, 0, 0}, 1);
    caption->setPosition(centre);
    entry->addChild(caption, 2, DiscountShopLayout::Entry::caption);
    auto dot = engine::Sprite::createWithFrame(d.surface(), "UI_common_icon_hd.png");
    const engine::Size n = normal->contentSize();
    // The dot sits on the upper right corner of the button picture, not of the cell: a picture of
    // 120 by 50 would put it at 67.5 + 60 = 127.5 and 32 + 25 = 57.
    dot->setPosition(centre.x + n.width / 2, centre.y + n.height / 2);
    entry->addChild(dot, 3, DiscountShopLayout::Entry::dot);
    held.selected = selected.get();
    held.normal = normal.get();
    held.dot = dot.get();
    return entry;
  }

  // Stacks the cells from the top down in a container exactly as tall as all of them. With two
  // pages the height is 128, the first cell lies at y = 64 and the second at y = 0.
  void buildList(State& s, engine::ScrollView& list, const std::vector<DiscountPageEntry>& pages) {
    auto container = engine::Layer::create();
    const double height = kCellSize.height * static_cast<double>(pages.size());
    container->setContentSize({kCellSize.width, height});
    for (std::size_t i = 0; i < pages.size(); ++i) {
      Entry held;
      auto cell = engine::Node::create();
      // Named after its page's key, so that a session can point at the entry of a page.
      cell->setName(runtime::formatNumber(pages[i].sortId));
      // The cell's size is what `entryAt` tests a tap against, so it has to match the drawn entry.
      cell->setContentSize(kCellSize);
      cell->setPosition(0, height - kCellSize.height * static_cast<double>(i + 1));
      engine::NodePtr entry = makeEntry(s, pages[i], held);
      cell->addChild(entry, 0, DiscountShopLayout::entry);
      held.cell = cell.get();
      container->addChild(cell);
      // A key given again takes the earlier entry's place: only the later one answers taps.
      touchCallTab_[pages[i].sortId] = held;
    }
    list.setContainer(container);
    // Set after the container, whose size the offset depends on. The first page lies at the
    // container's top, and the minimum offset is the end of the scroll range that shows it.
    list.setContentOffset(list.minContainerOffset());
  }

  // The key of the entry under a point of the screen; 0 for none.
  double entryAt(engine::Vec2 world) const {
    for (const auto& [key, entry] : touchCallTab_) {
      engine::Node* cell = entry.cell.get();
      // Converting the point into the cell's own space takes in how far the list is scrolled, so
      // no offset has to be added here.
      if (cell && cell->contentHolds(cell->convertToNodeSpace(world)))
        return key;
    }
    return 0;
  }

  // Goes through all entries, not just the old and the new one, so it needs no earlier key and
  // also serves the first selection, when both pictures of an entry are still visible.
  void updateListBtn(State& s, double key) {
    for (const auto& [k, entry] : touchCallTab_) {
      const bool isSelected = k == key;
      if (engine::Node* n = entry.selected.get())
        n->setVisible(isSelected);
      if (engine::Node* n = entry.normal.get())
        n->setVisible(!isSelected);
      // A dot goes when its page is first shown and does not come back.
      if (engine::Node* n = entry.dot.get(); n && isSelected)
        n->setVisible(false);
    }
    showDates(s, key);
  }

  void showDates(State& s, double key) {
    TablePtr page = getDiscountMainConfig(s, key);
    engine::Node* plate = datePlate_.get();
    if (!page || !plate)
      return;
    const std::string where = std::string(kClass) + ": shop page " + runtime::formatNumber(key);
    // Both dates are needed: with a start but no end there is no range to write, and the log line
    // names the page instead.
    std::optional<double> start = numberField(page, "startTime");
    std::optional<double> end = numberField(page, "endTime");
    std::optional<std::string> from = start ? dateText(s, *start) : std::nullopt;
    std::optional<std::string> to = end ? dateText(s, *end) : std::nullopt;
    if (!from || !to) {
      s.log().write(where + " has no usable startTime and endTime; its dates are not shown");
      return;
    }
    // Only the dates' digits go into the markup.
    const std::array<Value, 1> range{Value(*from + "-" + *to)};
    engine::Director& d = platform::engineOf(s);
    auto line = engine::RichLabel::create(d.measuringSurface(), std::string(utils::kLabelNameHeiTi),
                                          kDateFontSize, 0, d.diagnostics());
    line->setText(utils::formatText(utils::wordText(s, "discount_show_time_label"), range));
    // With the right end fixed, a longer range grows to the left: on a plate 300 wide the line
    // ends at x = 295.
    line->setAnchorPoint({1, 0.5});
    const engine::Size size = plate->contentSize();
    line->setPosition(size.width - kDateInset, size.height / 2);
    // Takes away the line of the page shown before, which would otherwise stay under the new one.
    // On the first selection there is none.
    if (engine::Node* before = dateLine_.get())
      before->removeFromParent();
    plate->addChild(line);
    dateLine_ = line.get();
  }

  void loadActivityView(State& s, double key) {
    engine::ScrollView* area = pageArea_.get();
    if (!area)
      return;
    // The old page goes and its object is forgotten before any script runs, so that a load that
    // fails leaves an empty area and nothing for `updateActivityView` to refresh.
    area->container()->removeAllChildren();
    discountShopLayer_ = Value();
    // The class is looked up by name at each load, so the page's script object is made by whatever
    // the global holds at that moment.
    TablePtr cls = s.global(kPageClass).table();
    Value make = cls ? cls->get("new") : Value();
    if (!make.isFunction()) {
      s.log().write(std::string(kClass) + ": the page class " + kPageClass + " is not loaded");
      return;
    }
    Value page = s.invoke(make, {Value(key)}).first();
    engine::NodePtr node = platform::nodePtrOf(page);
    // The page's build may have run script that took the window down meanwhile.
    area = pageArea_.get();
    if (!node || !area)
      return;
    area->setContainer(node);
    area->setContentOffset(area->minContainerOffset());
    // Stored last, once the node is in the area, so a page that was not put on screen is not
    // refreshed.
    discountShopLayer_ = page;
  }

  HeldWidget<engine::Node> datePlate_;
  HeldWidget<engine::Node> dateLine_;
  HeldWidget<engine::ScrollView> pageArea_;
  // The key of the selected page; empty until `build` has found at least one page.
  std::optional<double> selectPageId_;
  std::map<double, Entry> touchCallTab_;
  Value discountShopLayer_;  // the shown page, or none
};

}  // namespace

void discountActivityModule(State& state) {
  state.require("script/module/ccbNode");
  // Loaded ahead of the window class because `loadActivityView` takes the page class from the
  // globals and logs a line instead of showing a page when it is absent.
  state.require("script/module/mav_Discount_ShopView");
  defineWindowClass<DiscountWindow>(state, kClass,
                                    {{"updateActivityView", &DiscountWindow::updateActivityView}});
}

void refreshDiscountActivity(State& state, const Value& window, Args args) {
  // Uses the same member that the script method is bound to, so both ways of refreshing behave
  // alike.
  refreshWindow(state, window, "updateActivityView", &DiscountWindow::updateActivityView, args);
}

}  // namespace arpg::script::module
