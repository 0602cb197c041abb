// Load paths script/module/mav_Activity_coinGift, script/module/mav_Activity_dimondGift.
#include "script/module/pages/gift_page.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "script/config/catalogue_tables.hpp"
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/page.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/module/framework/reward_row.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/reward_list.hpp"
#include "script/utils/text_format.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

constexpr int kButtonTag = 201;
constexpr int kWordsTag = 202;
constexpr int kVipTag = 203;
constexpr int kRewardTag = 10;
constexpr double kGiftPurchase = 2;

// What sets one gift page apart from the other.
struct GiftKind {
  const char* cls;
  const char* layout;
  // The activity whose record, recharge screen, purchase and answers the page follows. The gold
  // pack is activity 11 wherever its record, dot, purchase and answers are concerned, also when
  // the hub shows it for the limited-time entry 136.
  double activity;
  double packType;  // opening-event rows of the pack
  int vipRow;       // game_data row of the VIP level needed
  // The gold pack's popup comes at the press, before the request; the diamond pack's with the
  // answer's refresh.
  bool popupAtPress;
};

constexpr GiftKind kCoinGift{"coinGift", "ui_ccbi/mav_Activity_new_coinGift.ccbi", 11, 5, 76, true};
constexpr GiftKind kDimondGift{"dimondGift", "ui_ccbi/mav_Activity_new_dimondGif.ccbi", 12, 6, 77,
                               false};

class GiftPage : public Page {
 public:
  GiftPage(const GiftKind& kind, const Value& self)
      : Page(self, kind.cls), kind_(kind), activityId_(kind.activity) {}

  // The hub passes the id of the entry it shows; the page follows its kind's activity.
  void build(State& state, Args) {
    engine::NodePtr root = loadLayout(state, kind_.layout);
    if (!root)
      return;
    root_ = root;
    std::vector<const config::OpenServiceRow*> packs = getOpenServerByType(state, kind_.packType);
    if (!packs.empty()) {
      items_ = packs.front()->items;
      price_ = packs.front()->parameter;
    } else {
      state.log().write(std::string(kind_.cls) + ": no festival_openService row of Type " +
                        std::to_string(static_cast<int>(kind_.packType)));
    }
    const auto* data = config::gameDataTable().rows(state);
    const config::GameDataRow* vip = data ? data->find(kind_.vipRow) : nullptr;
    if (vip) {
      vipNeeded_ = vip->value;
    } else {
      state.log().write(std::string(kind_.cls) + ": no game_data row " +
                        std::to_string(kind_.vipRow));
    }
    if (engine::Node* area = widget<engine::Node>(state, root.get(), kRewardTag, kind_.cls))
      addRewardRow(state, *area, utils::readClassFirstRewards(items_, state.log()));
    std::array<Value, 1> fill{Value(vipNeeded_)};
    setLabelText(state, root.get(), kVipTag, utils::formatText("vip%d", fill), kind_.cls);
    if (auto* button = widget<engine::ControlButton>(state, root.get(), kButtonTag, kind_.cls))
      routeButton(state, *button);
    initView(state);
  }

  void initView(State& state) {
    engine::NodePtr root = root_.lock();
    if (!root)
      return;
    value_ = numberField(activityRecord(state, activityId_), "value").value_or(0);
    // A read-out without a usable answer counts as none: no VIP level, no diamonds.
    if (host::UiHost* ui = platform::uiBridge(state, "GetVip"))
      vip_ = platform::wholeReadout(state, "GetVip", ui->GetVip()).value_or(0);
    if (host::UiHost* ui = platform::uiBridge(state, "GetDimond"))
      dimond_ = platform::wholeReadout(state, "GetDimond", ui->GetDimond()).value_or(0);
    bool bought = value_ == 1;
    const char* words = bought         ? "endless_Possess"
                        : fallsShort() ? "firscharge_recharge"
                                       : "endless_Un_Possess";
    // Without a pack there is nothing to sell.
    if (auto* button = widget<engine::ControlButton>(state, root.get(), kButtonTag, kind_.cls))
      button->setEnabled(!bought && price_.has_value());
    setLabelText(state, root.get(), kWordsTag, std::string(utils::wordText(state, words)),
                 kind_.cls);
  }

  void onButton(State& state, engine::Node& sender) override {
    if (sender.tag() != kButtonTag || !price_)
      return;
    if (fallsShort()) {
      if (host::UiHost* ui = platform::uiBridge(state, "openChargeView"))
        ui->openChargeView(activityId_);
      return;
    }
    if (kind_.popupAtPress)
      showPopup(state);
    if (host::UiHost* ui = platform::uiBridge(state, "ReqBuyGift"))
      ui->ReqBuyGift(kGiftPurchase, activityId_, *price_);
  }

  ValueList afterUpdateView(State& state, Args) {
    if (!kind_.popupAtPress)
      showPopup(state);
    initView(state);
    return {};
  }

 private:
  bool fallsShort() const { return vip_ < vipNeeded_ || !price_ || dimond_ < *price_; }

  void showPopup(State& state) const {
    if (!price_)
      return;
    if (host::UiHost* ui = platform::uiBridge(state, "showRwardTips"))
      ui->showRwardTips(utils::classFirstPopupText(items_));
  }

  const GiftKind& kind_;
  double activityId_;
  std::weak_ptr<engine::Node> root_;
  std::string items_;
  std::optional<double> price_;
  double vipNeeded_ = 0;
  // The record's value, the VIP level and the diamonds as read at the last build or refresh.
  double value_ = 0;
  double vip_ = 0;
  double dimond_ = 0;
};

// One class a kind; the class helper makes its controller from the window alone.
template <const GiftKind& Kind>
struct GiftPageOf : GiftPage {
  GiftPageOf(State&, const Value& self) : GiftPage(Kind, self) {}
};

template <const GiftKind& Kind>
void defineGiftPage(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<GiftPageOf<Kind>>(state, Kind.cls,
                                      {{"afterUpdateView", &GiftPageOf<Kind>::afterUpdateView}});
}

}  // namespace

void coinGiftModule(State& state) {
  defineGiftPage<kCoinGift>(state);
}

void dimondGiftModule(State& state) {
  defineGiftPage<kDimondGift>(state);
}

void refreshGiftPage(State& state, const Value& window, Args args) {
  refreshWindow(state, window, "afterUpdateView", &GiftPage::afterUpdateView, args);
}

}  // namespace arpg::script::module
