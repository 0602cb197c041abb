// Load path script/module/mav_Discount_ShopView.
#include "script/module/windows/discount_shop_view.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/held_widget.hpp"
#include "script/module/framework/page_class.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/module/windows/discount_records.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/engine_callback.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/reward_icon.hpp"
#include "script/utils/text_format.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

// Builds one page of shop offers as a layer of fixed-height rows and keeps each row's remaining
// count and buy button in step with the counts the host reports. The build step loads the offers,
// draws one row for each and keeps handles to the two widgets that change, in a second list with
// the same index. It ends with a redraw, and the script-visible update runs that same redraw
// without rebuilding a row. A press reaches the view through a weak reference and hands the
// purchase to the host. Buying changes no count here, so the new figures appear at the next
// redraw.
constexpr const char* kClass = "DiscountShopView";

constexpr engine::Size kRowSize{585, 110};
// Ten taller than the row and centred in it, so a frame reaches 5 past the row's top and bottom
// and neighbouring frames meet without a gap.
constexpr engine::Size kFrameSize{585, 120};
constexpr engine::Size kItemBoxSize{300, 65};
constexpr engine::Vec2 kItemBoxAt{10, 5};
constexpr double kIconLeft = 8;
// The scale is smaller than the step below, which leaves a gap between icons: one 100 wide is
// drawn 60 wide, and the next starts 70 further on.
constexpr double kIconScale = 0.6;
constexpr double kIconStep = 0.7;  // of an icon's unscaled width

constexpr double kTitleFontSize = 20;
constexpr double kTop = 104;  // the titles' top line
constexpr double kTitle1X = 15;
constexpr double kTitle2X = 320;
constexpr double kCountGap = 8;
constexpr int kCountTag = 99;

constexpr double kPriceX = 320;
constexpr double kListPriceY = 62;
constexpr double kPresentPriceY = 32;
constexpr double kStrikeOverhang = 10;
constexpr double kStrikeHeight = 5;
constexpr double kCurrencyGap = 6;
constexpr double kCurrencyScale = 0.7;

constexpr double kBadgeFontSize = 12;
constexpr double kBadgeTextAngle = 45;

constexpr engine::Size kButtonSize{138, 58};
constexpr double kButtonScale = 0.8;
constexpr engine::Vec2 kButtonAt{515, 32};
constexpr double kButtonFontSize = 22;

constexpr engine::Color3 kGreen{0, 255, 0};
constexpr engine::Color3 kRed{255, 0, 0};

// Answers null for a type outside the three, fractions included, and priceLine then draws the text
// without a picture.
const char* currencyPicture(double priceType) {
  if (priceType == 1)
    return "activitynew/uiIconDiamon.png";
  if (priceType == 2)
    return "activitynew/uiIconGold.png";
  if (priceType == 3)
    return "activitynew/UI_common_icon_honor.png";
  return nullptr;
}

std::shared_ptr<engine::Label> label(State& s, std::string text, double fontSize) {
  return engine::Label::create(platform::engineOf(s).measuringSurface(), std::move(text),
                               std::string(utils::kLabelNameHeiTi), fontSize);
}

// A price line: the text, then the currency's picture after it. Answers the text's label.
std::shared_ptr<engine::Label> priceLine(State& s, engine::Node& row, std::string_view word,
                                         double price, double priceType, double y) {
  std::array<Value, 1> fill{Value(price)};
  auto text = label(s, utils::formatText(utils::wordText(s, word), fill), kTitleFontSize);
  text->setAnchorPoint({0, 0.5});
  text->setPosition(kPriceX, y);
  row.addChild(text);
  // The picture's place depends on the measured text: a text 90 wide puts it at 320 + 90 + 6 =
  // 416.
  if (const char* file = currencyPicture(priceType)) {
    auto picture = engine::Sprite::createWithFile(platform::engineOf(s).surface(), file);
    picture->setScale(kCurrencyScale);
    picture->setAnchorPoint({0, 0.5});
    picture->setPosition(kPriceX + text->contentSize().width + kCurrencyGap, y);
    row.addChild(picture);
  }
  return text;
}

// Answers nothing for a fraction, and also for NaN, which is unequal even to itself. An infinity
// passes this test, so the range check is left to toInteger.
std::optional<int> tagOf(double arguments) {
  if (std::trunc(arguments) != arguments)
    return std::nullopt;
  return runtime::toInteger<int>(arguments);
}

class DiscountShopView : public platform::NodeController {
 public:
  DiscountShopView(State&, const Value& self) : self_(self) {}

  void build(State& s, Args a) {
    engine::Node* layer = platform::nodeOf(self_);
    if (!layer)
      return;
    // A nil key gives an empty page without a log line, while a key of another type that is no
    // number is logged. In both cases the list stays empty and the layer gets height 0.
    if (std::optional<double> key = numberOf(runtime::arg(a, 0))) {
      shopStrTab_ = discountRows(s, *key);
    } else if (!runtime::arg(a, 0).isNil()) {
      s.log().write(std::string(kClass) + ": built with the page key " +
                    runtime::toText(runtime::arg(a, 0)) + ", which is no number; no offer shown");
    }
    const double height = kRowSize.height * static_cast<double>(shopStrTab_.size());
    layer->setContentSize({kRowSize.width, height});
    // The button handlers get a weak reference, so a handler kept by a button does not keep the
    // view alive.
    std::weak_ptr<DiscountShopView> me = platform::controllerAs<DiscountShopView>(self_);
    for (std::size_t i = 0; i < shopStrTab_.size(); ++i) {
      auto row = engine::Node::create();
      row->setContentSize(kRowSize);
      // Heights count upwards, so the first offer gets the largest y. With three rows the layer is
      // 330 high and the rows sit at 220, 110 and 0.
      row->setPosition(0, height - kRowSize.height * static_cast<double>(i + 1));
      // Each pass adds exactly one entry, which makes touchBtnTab_[i] belong to shopStrTab_[i].
      // The redraw uses one index for both lists without a bounds check, so a skipped row would
      // have to be left out of both.
      touchBtnTab_.push_back(drawRow(s, *row, shopStrTab_[i], me, i));
      layer->addChild(row);
    }
    // Comes after the loop because it walks all offers and needs the widgets of each one. Until
    // then the count labels are empty.
    redraw(s);
  }

  ValueList updateListView(State& s, Args) {
    redraw(s);
    return {};
  }

 private:
  // Holds just the widgets that change after the row is drawn. Their handles may answer null, so
  // the redraw tests each one before use.
  struct RowWidgets {
    HeldWidget<engine::ControlButton> button;
    HeldWidget<engine::Label> remaining;
  };

  // Draws the parts of a row that stay fixed and answers the two that do not. The count label is
  // made empty and the button is not yet enabled or disabled here, because both depend on the
  // host's count, which redraw fetches.
  RowWidgets drawRow(State& s, engine::Node& row, const DiscountRow& offer,
                     const std::weak_ptr<DiscountShopView>& me, std::size_t index) {
    engine::Director& d = platform::engineOf(s);
    auto frame =
        engine::Scale9Sprite::createWithFile(d.surface(), "activitynew/UI_common_frame_07.png");
    frame->setPreferredSize(kFrameSize);
    frame->setPosition(kRowSize.width / 2, kRowSize.height / 2);
    row.addChild(frame);

    auto box =
        engine::Scale9Sprite::createWithFile(d.surface(), "activitynew/UI_common_frame_10.png");
    box->setPreferredSize(kItemBoxSize);
    box->setAnchorPoint({0, 0});
    box->setPosition(kItemBoxAt);
    double x = kIconLeft;
    for (const utils::RewardEntry& e : offer.award) {
      engine::NodePtr icon = utils::createIcon(s, e.kind, e.id, e.count, true);
      const double width = icon->contentSize().width;
      icon->setScale(kIconScale);
      icon->setAnchorPoint({0, 0.5});
      icon->setPosition(x, kItemBoxSize.height / 2);
      box->addChild(icon);
      // Icons 100 wide start at 8, 78 and 148. The step uses the width of the icon just placed, so
      // icons of different widths keep a proportional gap.
      x += kIconStep * width;
    }
    row.addChild(box);

    auto title1 = label(s, offer.title1, kTitleFontSize);
    title1->setAnchorPoint({0, 1});
    title1->setPosition(kTitle1X, kTop);
    row.addChild(title1);
    auto title2 = label(s, offer.title2, kTitleFontSize);
    title2->setAnchorPoint({0, 1});
    title2->setPosition(kTitle2X, kTop);
    row.addChild(title2);
    RowWidgets held;
    auto remaining = label(s, std::string(), kTitleFontSize);
    remaining->setAnchorPoint({0, 1});
    // The count follows the second title on the same line, so its x needs the title's measured
    // width: a title 100 wide puts it at 320 + 100 + 8 = 428.
    remaining->setPosition(kTitle2X + title2->contentSize().width + kCountGap, kTop);
    // The count label has this same tag in every row. The redraw goes by the held handle instead
    // and does not search for the tag.
    row.addChild(remaining, 0, kCountTag);
    held.remaining = remaining.get();

    auto listPrice = priceLine(s, row, "discount_shop_original_price", offer.originalPrice,
                               offer.priceType, kListPriceY);
    auto strike =
        engine::Scale9Sprite::createWithFile(d.surface(), "activitynew/UI_common_line.png");
    const double width = listPrice->contentSize().width;
    strike->setPreferredSize({width + kStrikeOverhang, kStrikeHeight});
    strike->setPosition(kPriceX + width / 2, kListPriceY);
    row.addChild(strike);
    priceLine(s, row, "discount_shop_present_price", offer.presentPrice, offer.priceType,
              kPresentPriceY)
        ->setColor(kGreen);

    auto badge = engine::Sprite::createWithFile(
        d.surface(), offer.sale ? "activitynew/UI_activity_signvipback2.png"
                                : "activitynew/UI_activity_signvipback3.png");
    badge->setAnchorPoint({1, 1});
    badge->setPosition(kRowSize.width, kRowSize.height);
    auto words = label(s, offer.text, kBadgeFontSize);
    words->setRotation(kBadgeTextAngle);
    // The words are a child of the badge, so their position is measured from the badge's own
    // corner and half its size centres them.
    const engine::Size b = badge->contentSize();
    words->setPosition(b.width / 2, b.height / 2);
    badge->addChild(words);
    row.addChild(badge);

    auto button = engine::ControlButton::create();
    button->setBackground(
        engine::ControlState::Normal,
        engine::Scale9Sprite::createWithFrame(d.surface(), "UI_button2_origital.png"));
    button->setBackground(
        engine::ControlState::Highlighted,
        engine::Scale9Sprite::createWithFrame(d.surface(), "UI_button2_move.png"));
    button->setBackground(engine::ControlState::Disabled, engine::Scale9Sprite::createWithFrame(
                                                              d.surface(), "UI_button2_lock.png"));
    button->setTitle(d.measuringSurface(), std::string(utils::wordText(s, "discount_shop_buy")),
                     std::string(utils::kLabelNameHeiTi), kButtonFontSize);
    button->setPreferredSize(kButtonSize);
    button->setScale(kButtonScale);
    button->setPosition(kButtonAt);
    // The tag shows the server's name of the row; the press is told its row by the handler, so a
    // tag equal to another widget's never leads the press or the counts astray.
    if (std::optional<int> tag = tagOf(offer.arguments))
      button->setTag(*tag);
    // The handler keeps the row's index, not a reference to the row. The index stays valid because
    // the offers are loaded once, in build, and not reordered afterwards.
    button->addHandler(engine::kTouchDown,
                       platform::engineCallback<void(engine::ControlButton&, engine::ControlEvent)>(
                           s, "DiscountShopView buy", me,
                           [index](State& st, DiscountShopView& view, engine::ControlButton&,
                                   engine::ControlEvent) { view.buy(st, index); }));
    row.addChild(button);
    held.button = button.get();
    return held;
  }

  // Asks the host once for each row. Without a host it returns early, and the counts and buttons
  // keep their last state.
  void redraw(State& s) {
    if (shopStrTab_.empty())
      return;
    host::UiHost* ui = platform::uiBridge(s, "getDiscountShopInfoStr");
    if (!ui)
      return;
    for (std::size_t i = 0; i < shopStrTab_.size(); ++i) {
      const DiscountRow& row = shopStrTab_[i];
      // A count without a usable answer sells nothing: the row shows no count and cannot be
      // bought until a sound count comes.
      const std::optional<double> bought = platform::wholeReadout(
          s, "getDiscountShopInfoStr", ui->getDiscountShopInfoStr(row.id, row.arguments));
      // With a limit of 5, a count of 3 leaves the row on sale and shows a green 2/5, while a
      // count of 5 shows a red 0/5 and disables the button.
      const bool soldOut = !bought || *bought >= row.times;
      if (engine::Label* remaining = touchBtnTab_[i].remaining.get()) {
        // The fallback to 0 only keeps the subtraction valid when there is no answer; the text
        // built from it is not used in that case.
        std::array<Value, 2> fill{Value(row.times - bought.value_or(0)), Value(row.times)};
        remaining->setText(bought ? utils::formatText("%d/%d", fill) : std::string());
        remaining->setColor(soldOut ? kRed : kGreen);
      }
      if (engine::ControlButton* button = touchBtnTab_[i].button.get())
        button->setEnabled(!soldOut);
    }
  }

  // Rows of equal arguments are one row to the server: every one of their buttons buys the first.
  void buy(State& s, std::size_t index) {
    // With arguments 7, 9, 7, a press on the third row stops at the first, and that row supplies
    // the id, price and popup. The search ends at the pressed row itself at the latest, so it
    // always finds one.
    std::size_t first = 0;
    while (first < index && shopStrTab_[first].arguments != shopStrTab_[index].arguments)
      ++first;
    const DiscountRow& row = shopStrTab_[first];
    host::UiHost* ui = platform::uiBridge(s, "DiscountShopView buy");
    if (!ui)
      return;
    // The diamond balance decides, whatever currency the row is priced in; a balance without a
    // usable answer buys nothing.
    std::optional<double> balance = platform::wholeReadout(s, "GetDimond", ui->GetDimond());
    // A balance equal to the price is enough: 50 diamonds buy an offer at 50.
    if (balance && *balance >= row.presentPrice) {
      // The request goes out before the reward popup, and nothing here waits for an answer. The
      // button stays enabled until a redraw reads a count that reaches the limit.
      ui->sendDiscountBuyCount(row.id, row.arguments);
      ui->showRwardTips(row.awardPopup);
    } else {
      // Also shown when the balance could not be read, not just when it is too low.
      ui->ShowTip(utils::wordText(s, "discount_shop_prompt"));
    }
  }

  Value self_;
  // Filled once by build; press handlers and redraw refer to offers by their position in it.
  std::vector<DiscountRow> shopStrTab_;
  std::vector<RowWidgets> touchBtnTab_;  // by row, in the order of shopStrTab_
};

}  // namespace

void discountShopViewModule(State& state) {
  makeLayerClass<DiscountShopView>(state, kClass,
                                   {{"updateListView", &DiscountShopView::updateListView}});
}

// The method's script name and member function are paired here and in the class registration
// above, so a rename must change both.
void refreshDiscountShopView(State& state, const Value& window, Args args) {
  refreshWindow(state, window, "updateListView", &DiscountShopView::updateListView, args);
}

}  // namespace arpg::script::module
