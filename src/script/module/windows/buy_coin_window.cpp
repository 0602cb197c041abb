// Load path script/module/mav_Activity_buyCoin.
#include "script/module/windows/buy_coin_window.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "engine/rich_text.hpp"
#include "engine/scroll_view.hpp"
#include "runtime/format.hpp"
#include "script/config/catalogue_tables.hpp"
#include "script/config/purchase_tables.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/held_widget.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/module/framework/stand_alone_window.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/module/windows/buy_coin_prices.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/host_record.hpp"
#include "script/utils/local_date.hpp"
#include "script/utils/reward_list.hpp"
#include "script/utils/text_format.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

constexpr const char* kClass = "buyCoin";
constexpr const char* kLayout = "ui_ccbi/mav_Activity_new_buy_coin.ccbi";

// The tags of the layout, as `buyCoin.tag` names them where it does.
struct Tags {
  static constexpr int upper = 10;
  static constexpr int lower = 11;
  static constexpr int tag_coin_btn_once = 100;
  static constexpr int tag_coin_btn_ten = 101;
  static constexpr int tag_coin_btn_close = 500;
  static constexpr int singlePrice = 103;
  static constexpr int multiplePrice = 104;
  static constexpr int count = 105;
  static constexpr int purchases = 106;
  static constexpr int descriptionLine1 = 107;
  static constexpr int severalWords = 108;
  static constexpr int descriptionLine2 = 109;
  static constexpr int tag_cat_effect_node = 120;
  static constexpr int tag_coin_effect_node = 121;
  static constexpr int recordView = 110;
};

constexpr double kBuyCoinActivity = 16;
constexpr double kDescriptionRow = 11;
constexpr double record_height = 25;
constexpr double kRecordFontSize = 20;
constexpr double kRecordIndent = 5;
constexpr const char* kCatEffect = "effect/Effect_card_mao";
constexpr const char* kCoinEffect = "effect/Effect_card_jinbi";

// The window's last state from the server.
struct BuyState {
  // curnum is the number of purchases made and buynum the limit; their difference is what is left
  // to buy. Both start at 0, so a window without a readable state has nothing to sell.
  double curnum = 0;
  double buynum = 0;
  // Kept as the value the server sent, because it is only shown, never calculated with.
  Value count;
};

// A state whose purchase counts are not whole numbers is bad data: one line, and the window
// keeps the state it has, so that no press sends a part of a purchase.
std::optional<BuyState> readState(State& s, const Value& literal, utils::AnswerRead& held) {
  runtime::TablePtr t =
      utils::strTotabel(s.log(), literal.isText() ? literal.text() : std::string_view(), held);
  if (!t)
    return std::nullopt;
  // A number that cannot be read counts as 0, while count may stay nil.
  BuyState read{numberField(t, "curnum").value_or(0), numberField(t, "buynum").value_or(0),
                t->get("count")};
  for (auto [name, count] : {std::pair{"curnum", read.curnum}, std::pair{"buynum", read.buynum}}) {
    // A count of 2.5 is refused here, and so is NaN, which is unequal to itself.
    if (std::trunc(count) != count) {
      s.log().write(std::string(kClass) + ": " + name + " " + runtime::formatNumber(count) +
                    " is no whole number; the state is skipped");
      return std::nullopt;
    }
  }
  return read;
}

std::string fill(std::string_view format, std::initializer_list<Value> args) {
  // Args only points at the values of the initializer list, which live until this call returns;
  // the text has to be finished by then, as it is.
  return utils::formatText(format, Args(args.begin(), args.size()));
}

std::string screenFont(State& s) {
  // A script may name another font in this global; anything but text falls back to the built-in
  // name.
  Value f = s.global("Label_Name_HeiTi");
  return f.isText() ? std::string(f.text()) : std::string(utils::kLabelNameHeiTi);
}

// The buy-gold window: one button makes a single purchase, the other several at once. build reads
// the first state, the level and the diamonds, then holds the widgets and draws. An answer from
// the server reaches afterUpdateRecordView, which stores the new state and records before it
// redraws. A press works out count and price from the stored state and only sends a request; the
// shown numbers change when the next answer arrives.
class BuyCoinWindow : public StandAloneWindow {
 public:
  BuyCoinWindow(State&, const Value& self)
      : StandAloneWindow(self, kClass, {"closeBuyCoinView", &host::UiHost::closeBuyCoinView}) {}

  // The order matters: updateView writes through the labels held here, so they have to be found
  // before the call at the end.
  void build(State& s, Args a) {
    engine::NodePtr root = loadLayout(s, kLayout);
    if (!root)
      return;
    utils::AnswerRead held;
    if (std::optional<BuyState> read = readState(s, runtime::arg(a, 0), held))
      buyDataTabel_ = std::move(*read);
    // A read-out without a usable answer counts as none: no level, so no row of gold, and no
    // diamonds.
    if (host::UiHost* ui = platform::uiBridge(s, "GetRoleLevel"))
      playerLv_ = platform::wholeReadout(s, "GetRoleLevel", ui->GetRoleLevel());
    // An unanswered balance counts as 0, so a price above 0 then leads to the tip about missing
    // diamonds.
    if (host::UiHost* ui = platform::uiBridge(s, "GetDimond"))
      playerDimond_ = platform::wholeReadout(s, "GetDimond", ui->GetDimond()).value_or(0);

    engine::Node* upper = widget<engine::Node>(s, root.get(), Tags::upper, kClass);
    once_ = bindButton(s, upper, Tags::tag_coin_btn_once);
    several_ = bindButton(s, upper, Tags::tag_coin_btn_ten);
    bindClose(s, root.get(), Tags::tag_coin_btn_close);
    singlePrice_ = label(s, upper, Tags::singlePrice);
    multiplePrice_ = label(s, upper, Tags::multiplePrice);
    count_ = label(s, upper, Tags::count);
    purchases_ = label(s, upper, Tags::purchases);
    severalWords_ = label(s, upper, Tags::severalWords);
    engine::Node* lower = widget<engine::Node>(s, root.get(), Tags::lower, kClass);
    if (auto* list = widget<engine::ScrollView>(s, lower, Tags::recordView, kClass))
      recordView_ = std::static_pointer_cast<engine::ScrollView>(list->shared_from_this());

    showDescription(s, upper);
    if (upper) {
      startEffect(s, upper, Tags::tag_cat_effect_node, kCatEffect);
      startEffect(s, upper, Tags::tag_coin_effect_node, kCoinEffect);
    }
    updateView(s);
  }

  ValueList afterUpdateRecordView(State& s, Args a) {
    // A state that does not read keeps the last one: its line is in the log already.
    utils::AnswerRead held;
    if (std::optional<BuyState> read = readState(s, runtime::arg(a, 0), held))
      buyDataTabel_ = std::move(*read);
    const Value& records = runtime::arg(a, 1);
    // The records, split at semicolons, are appended to those of earlier answers; the ones already
    // held stay.
    for (const runtime::TablePtr& r :
         utils::readHostRecordList(s.log(), records.isText() ? records.text() : "", ';', held)) {
      std::optional<double> coin = numberField(r, "coin");
      if (!coin) {
        s.log().write(
            "buyCoin.afterUpdateRecordView: a purchase record without a number coin "
            "is skipped");
        continue;
      }
      buyRecordTabel_.push_back(*coin);
    }
    // What could be read is stored by now; held, passed through both reads, decides whether the
    // window is drawn again.
    if (!held.refreshes())
      return {};
    updateView(s);
    updateRecordView(s);
    return {};
  }

  void onButton(State& s, engine::Node& sender) override {
    // Worked out at the press from the latest stored state, so that the amount sent and the amount
    // priced agree.
    double k = getMoreBuyNum(buyDataTabel_.curnum, buyDataTabel_.buynum);
    if (&sender == once_.get()) {
      // The next purchase is number curnum + 1: after 3 purchases the single price is that of the
      // fourth.
      if (k > 0)
        buy(s, getPrice(s, kSinglePriceList, buyDataTabel_.curnum + 1), 1);
      else
        tip(s, "buy_coin_last_count");
    } else if (&sender == several_.get()) {
      // The same k is priced and requested: with 14 of 20 made, the sum covers purchases 15 to 20
      // and the request asks for 6.
      if (k > 0)
        buy(s, getTenPrice(s, buyDataTabel_.curnum, k), k);
      else
        tip(s, "buy_coin_last_count");
    }
  }

 private:
  // A missing label gives an empty weak pointer, which setText passes over, so one lost node does
  // not stop the rest of the window.
  static std::weak_ptr<engine::Label> label(State& s, engine::Node* parent, int tag) {
    auto* l = widget<engine::Label>(s, parent, tag, kClass);
    if (!l)
      return {};
    return std::static_pointer_cast<engine::Label>(l->shared_from_this());
  }

  static void setText(const std::weak_ptr<engine::Label>& label, std::string text) {
    if (std::shared_ptr<engine::Label> l = label.lock())
      l->setText(std::move(text));
  }

  // No price shows as an empty label, which differs from a price of 0.
  static std::string priceText(const std::optional<double>& price) {
    return price ? runtime::formatNumber(*price) : std::string();
  }

  void showDescription(State& s, engine::Node* upper) {
    const std::string* description = descriptionText(s, kDescriptionRow, kClass);
    if (!description)
      return;
    // The text holds up to two shown lines divided by a slash; further pieces are ignored. The
    // pieces are views, so the description has to outlive them.
    std::vector<std::string_view> lines = utils::cutAt(*description, '/');
    const config::BuyGoldCostRow* cost = nullptr;
    if (const auto* rows = config::buyGoldCostTable().rows(s); rows && playerLv_) {
      // The loop runs on after a match, so the last row of a level counts if there are several.
      for (const config::BuyGoldCostRow& r : rows->rows()) {
        if (r.lv == *playerLv_)
          cost = &r;
      }
    }
    // Without a row for the level the line keeps its field unfilled rather than show a made-up
    // amount of gold. A level the bridge did not answer is in the log already.
    if (!cost && playerLv_)
      s.log().write("buyCoin: no buygold_cost row of level " + runtime::formatNumber(*playerLv_));
    setLabelText(s, upper, Tags::descriptionLine1,
                 cost ? fill(lines[0], {Value(cost->gold)}) : std::string(lines[0]), kClass);
    setLabelText(s, upper, Tags::descriptionLine2,
                 lines.size() > 1 ? std::string(lines[1]) : std::string(), kClass);
  }

  static void startEffect(State& s, engine::Node* upper, int tag, const char* effect) {
    auto* node = widget<engine::Node>(s, upper, tag, kClass);
    // Without the layout node the bridge is not asked at all, and both cases end in the one return
    // below.
    host::UiHost* ui = node ? platform::uiBridge(s, "AddEffectNode") : nullptr;
    if (!ui)
      return;
    if (engine::NodePtr fx = ui->AddEffectNode(*node, effect))
      ui->PlayEffectNode(*fx, 0);
  }

  void updateView(State& s) {
    const BuyState& st = buyDataTabel_;
    // With 3 of 10 purchases made, k is 7: the single label prices purchase 4, the multiple one
    // sums 4 to 10, and the counter reads 3/10. At 10 of 10, k is 0 and the multiple price is 0.
    double k = getMoreBuyNum(st.curnum, st.buynum);
    setText(singlePrice_, priceText(getPrice(s, kSinglePriceList, st.curnum + 1)));
    setText(multiplePrice_, priceText(getTenPrice(s, st.curnum, k)));
    setText(count_, shownText(st.count));
    setText(purchases_, fill("%d/%d", {Value(st.curnum), Value(st.buynum)}));
    setText(severalWords_, fill(utils::wordText(s, "buy_coin_ten"), {Value(k)}));
  }

  void updateRecordView(State& s) {
    std::shared_ptr<engine::ScrollView> list = recordView_.lock();
    if (!list)
      return;
    engine::Node* content = list->container();
    // The lines are rebuilt from the full list each time, so the old ones have to go first.
    content->removeAllChildren();
    const double width = list->viewSize().width;
    // Three records make a content height of 75, and the loop below places them at 50, 25 and 0,
    // the oldest at the top.
    const double height = record_height * static_cast<double>(buyRecordTabel_.size());
    list->setScrolledSize({width, height});
    // Today's date on the device, in the state's zone: one date for every line, whenever the
    // purchase was made.
    std::array<Value, 3> date{Value(0), Value(0), Value(0)};
    if (std::optional<utils::LocalTime> t = utils::localNow(s)) {
      date = {Value(static_cast<double>(static_cast<int>(t->date.year()))),
              Value(static_cast<double>(static_cast<unsigned>(t->date.month()))),
              Value(static_cast<double>(static_cast<unsigned>(t->date.day())))};
    } else {
      s.log().write("buyCoin: the device clock gives no date for the purchase lines");
    }
    engine::Director& d = platform::engineOf(s);
    double top = height;
    for (double coin : buyRecordTabel_) {
      top -= record_height;
      auto line = engine::Node::create();
      line->setContentSize({width, record_height});
      line->setPosition(0, top);
      // Only numbers go into the markup, so nothing from the server can change it.
      std::string text =
          fill(utils::wordText(s, "buy_coin_record"), {date[0], date[1], date[2], Value(coin)});
      s.log().write("rocerdText = " + text);
      auto rich = engine::RichLabel::create(d.measuringSurface(), screenFont(s), kRecordFontSize, 0,
                                            d.diagnostics());
      rich->setText(std::move(text));
      rich->setAnchorPoint({0, 0.5});
      // Half the row height together with the anchor at mid-height centres the text in its line.
      rich->setPosition(kRecordIndent, record_height / 2);
      line->addChild(rich);
      content->addChild(line);
    }
    // Offset 0 puts the content's bottom, the newest line, at the bottom of the view.
    list->setContentOffset({0, 0});
  }

  void buy(State& s, const std::optional<double>& price, double n) {
    // A purchase without a price in the lists is not sold; its line is in the log already.
    if (!price)
      return;
    buyPrice_ = *price;
    // A balance equal to the price is enough.
    if (playerDimond_ < buyPrice_) {
      tip(s, "buy_coin_no_diamond");
      return;
    }
    beginBuyCoin(s, n);
  }

  static void beginBuyCoin(State& s, double n) {
    // The request carries the number of purchases but no price; the price worked out in this
    // window serves the check before it.
    if (host::UiHost* ui = platform::uiBridge(s, "ReqActivityReward"))
      ui->ReqActivityReward(kBuyCoinActivity, kBuyCoinActivity, n);
  }

  static void tip(State& s, std::string_view word) {
    if (host::UiHost* ui = platform::uiBridge(s, "ShowTip"))
      ui->ShowTip(utils::wordText(s, word));
  }

  BuyState buyDataTabel_;
  std::vector<double> buyRecordTabel_;  // the gold of each purchase, in arrival order
  double buyPrice_ = 0;
  std::optional<double> playerLv_;
  double playerDimond_ = 0;
  HeldWidget<engine::ControlButton> once_, several_;
  // Held weakly, as the node tree owns the widgets: each use locks first and skips a widget that
  // is gone.
  std::weak_ptr<engine::Label> singlePrice_, multiplePrice_, count_, purchases_, severalWords_;
  std::weak_ptr<engine::ScrollView> recordView_;
};

}  // namespace

void buyCoinModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<BuyCoinWindow>(
      state, kClass, {{"afterUpdateRecordView", &BuyCoinWindow::afterUpdateRecordView}});
}

// Runs the same member function that scripts reach by name, so both ways in behave alike.
void refreshBuyCoin(State& state, const Value& window, Args args) {
  refreshWindow(state, window, "afterUpdateRecordView", &BuyCoinWindow::afterUpdateRecordView,
                args);
}

}  // namespace arpg::script::module
