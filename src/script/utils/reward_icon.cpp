/*
 * Builds reward icons as a small tree of engine nodes and offers that builder and the frame names
 * to scripts as globals. A kind and id select a config row, the row's quality selects a frame, and
 * the frame's size then places the picture, badge, count label and button. Qualities that have no
 * frame and ids that have no row are logged and still yield a node. The button only remembers what
 * to show; the host's interface is looked up when it is tapped.
 */
#include "script/utils/reward_icon.hpp"

#include <cmath>
#include <optional>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "runtime/table.hpp"
#include "script/config/exchange_tables.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/engine_callback.hpp"
#include "script/platform/ui_api.hpp"

namespace arpg::script::utils {

using engine::Size;
using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::Value;
using runtime::ValueList;

namespace {

// Indexed by item quality, so the position of a name in the list is its meaning; the names run in
// step with their index here.
constexpr const char* kItemFrames[] = {"uiItemColor00White.png",  "uiItemColor01Green.png",
                                       "uiItemColor02Blue.png",   "uiItemColor03Yello.png",
                                       "uiItemColor04Purple.png", "uiItemColor05Gold.png",
                                       "uiItemColor06silvery.png"};
// Indexed by card quality after the reduction in cardFrame. The numbers in these names do not
// follow the index: quality 1 is the white frame numbered 00, and 0 and 5 share the gold one.
constexpr const char* kCardFrames[] = {"uiItemColor05Gold.png",   "uiItemColor00White.png",
                                       "uiItemColor01Green.png",  "uiItemColor02Blue.png",
                                       "uiItemColor04Purple.png", "uiItemColor05Gold.png"};

// The bound comes from the array itself, so a longer list widens the accepted range without a
// change here.
template <std::size_t N>
const char* frameAt(const char* const (&frames)[N], double q) {
  std::optional<std::size_t> i = runtime::toInteger<std::size_t>(q);
  // Comparing the integer with the number it came from refuses fractions: 2.5 equals no integer
  // and so gets no frame instead of that of quality 2.
  if (!i || *i != q || *i >= N)
    return nullptr;
  return frames[*i];
}

// The screens' font; the interface strings name it `Label_Name_HeiTi`.
std::string screenFont(State& s) {
  Value f = s.global("Label_Name_HeiTi");
  return f.isText() ? std::string(f.text()) : std::string("fonts/FZZhengHei-DB-GBK.ttf");
}

// The picture centred on the frame.
void addPicture(engine::Director& d, engine::Node& frame, const std::string& file, double scale) {
  auto pic = engine::Sprite::createWithFile(d.surface(), file);
  pic->setScale(scale);
  Size s = frame.contentSize();
  pic->setPosition(s.width / 2, s.height / 2);
  frame.addChild(pic);
}

}  // namespace

const char* itemFrame(double quality) {
  return frameAt(kItemFrames, quality);
}

// Ten is taken off once only: 12 becomes 2 and gives the green frame, while 20 becomes 10, lies
// past the end of the list and gives none.
const char* cardFrame(double quality) {
  if (quality >= 10)
    quality -= 10;
  return frameAt(kCardFrames, quality);
}

// The keys start at 0, not 1, so that a script can index by the quality itself. The card table
// holds only 0 to 5, so a script that uses it directly has to take the 10 off larger qualities
// first.
void defineRewardFrames(State& state) {
  auto items = Table::make();
  for (std::size_t q = 0; q < std::size(kItemFrames); ++q)
    items->set(Value(static_cast<double>(q)), kItemFrames[q]);
  auto cards = Table::make();
  for (std::size_t q = 0; q < std::size(kCardFrames); ++q)
    cards->set(Value(static_cast<double>(q)), kCardFrames[q]);
  state.setGlobal("item_type_id", items);
  state.setGlobal("card_type_id", cards);
}

engine::NodePtr createIcon(State& state, double kind, double id, std::optional<double> count,
                           bool touch) {
  engine::Director& d = platform::engineOf(state);
  auto frame = engine::Sprite::create();
  // At most one of the two rows is looked up, by kind. Past the early return below exactly one
  // pointer is set, which is why testing `item` alone is enough to choose between them in the rest
  // of the function.
  const config::ItemRow* item = kind == 0 ? config::itemTable().row(state, id) : nullptr;
  const config::CardRow* cardRow = kind == 1 ? config::cardTable().row(state, id) : nullptr;
  if (!item && !cardRow) {
    const char* table = kind == 0 ? "item_table" : kind == 1 ? "card_table" : "reward kind";
    state.log().write("createIcon: no " + std::string(table) + " row for " +
                      runtime::formatNumber(kind) + ":" + runtime::formatNumber(id));
    return frame;
  }
  double quality = item ? item->quality : cardRow->quality;
  const char* frameName = item ? itemFrame(quality) : cardFrame(quality);
  // A quality without a frame is no reason to stop: the sprite goes on without one and still
  // receives its picture and other parts.
  if (frameName) {
    frame->setFrame(d.surface(), frameName);
  } else {
    state.log().write("createIcon: no frame for quality " + runtime::formatNumber(quality) +
                      " of " + runtime::formatNumber(kind) + ":" + runtime::formatNumber(id));
  }
  // Taken after the frame is set, because the badge, the count label and the button are all placed
  // by this size.
  Size fs = frame->contentSize();
  std::string font = screenFont(state);
  if (item) {
    // Items 1000 and 2000 have their pictures among the heads and are scaled by 0.9 as card heads
    // are; other item pictures are scaled by 0.4.
    bool head = id == 1000 || id == 2000;
    addPicture(d, *frame, (head ? "icon_head/" : "icon_item/") + item->icon, head ? 0.9 : 0.4);
    if (item->itemType == 9) {
      auto badge = engine::Sprite::createWithFrame(d.surface(), "dj_di.png");
      badge->setAnchorPoint({0.5, 1});
      // With the anchor at its top middle, the badge hangs from 5 units below the frame's upper
      // edge. Its label is a child of the badge, so the label's position is counted within the
      // badge and not within the frame.
      badge->setPosition(fs.width / 2, fs.height - 5);
      char lv[32];
      std::snprintf(lv, sizeof lv, "Lv%d", item->level);
      auto label = engine::Label::create(d.measuringSurface(), lv, font, 20);
      label->setAnchorPoint({0, 0.5});
      label->setPosition(2, badge->contentSize().height / 2);
      badge->addChild(label);
      frame->addChild(badge);
    }
  } else {
    addPicture(d, *frame, "icon_head/" + cardRow->head, 0.9);
  }
  // A missing count, 1, 0 or a negative number leaves the icon without a label.
  if (count && *count > 1) {
    auto label =
        engine::Label::create(d.measuringSurface(), "x" + runtime::formatNumber(*count), font, 20);
    label->setColor({0, 238, 0});
    label->setAnchorPoint({0.5, 0});
    label->setPosition(fs.width / 2, 0);
    frame->addChild(label);
  }
  if (touch) {
    auto button = engine::ControlButton::create();
    button->setPreferredSize(fs);
    button->setPosition(fs.width / 2, fs.height / 2);
    // Item ids have up to nine digits, within a tag's range; anything beyond keeps no tag.
    button->setTag(runtime::toInteger<int>(id).value_or(engine::Node::kNoTag));
    bool card = kind == 1;
    const char* op = card ? "showCardInfoTips" : "showItemInfoTips";
    // The handler can run long after this function has returned, so it captures the kind, the id
    // and a pointer to a string literal by value, and no row or node.
    button->addHandler(
        engine::kTouchUpInside,
        platform::engineCallback<void(engine::ControlButton&, engine::ControlEvent)>(
            state, op, [card, id, op](State& s, engine::ControlButton&, engine::ControlEvent) {
              host::UiHost* ui = platform::uiBridge(s, op);
              if (!ui)
                return;
              if (card) {
                ui->showCardInfoTips(id);
              } else {
                ui->showItemInfoTips(id);
              }
            }));
    frame->addChild(button);
  }
  return frame;
}

void defineCreateIcon(State& state) {
  state.define("createIcon", [](State& s, Args a) {
    Value count = runtime::arg(a, 2);
    Value touch = runtime::arg(a, 3);
    // A count that is not a number is treated as no count, not as an error.
    std::optional<double> c;
    if (count.isNumber())
      c = count.number();
    // Only an explicit false removes the button; a call that leaves the argument out gets an icon
    // that can be tapped.
    bool tappable = !(touch.isBoolean() && !touch.boolean());
    return ValueList(platform::nodeValue(
        s,
        createIcon(s, runtime::arg(a, 0).number(-1), runtime::arg(a, 1).number(-1), c, tappable)));
  });
}

}  // namespace arpg::script::utils
