// Load path script/module/mav_Activity_physicalGet.
#include "script/module/pages/physical_get_page.hpp"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "script/config/catalogue_tables.hpp"
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/page.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/platform/engine_callback.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/local_date.hpp"
#include "script/utils/text_format.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

// The layout and its tags.
struct PhysicalGetLayout {
  static constexpr const char* file = "ui_ccbi/mav_activity_new_physical_get.ccbi";
  static constexpr int claim = 10;
  static constexpr int claimed = 11;
  static constexpr int label = 12;
};
// The game constant of the stamina one claim gives.
constexpr double kFeastStaminaRow = 75;

// The values wreState can be drawn for. Its initial 0 is none of them, and updateView then leaves
// the widgets alone.
enum WreState { Claimable = 1, OutsideHours = 2, Claimed = 3 };

// Pads for the clock in the log: 7 becomes "07", 12 stays "12".
std::string twoDigits(int v) {
  return (v < 10 ? "0" : "") + std::to_string(v);
}

// Offers one claim button whose state follows from two inputs: the claim state handed in by build
// or afterPhysicalUpate, kept in warreserve, and the local hour of the server time. stateNow
// combines them, wreState stores the result and updateView draws it. A check each second, started
// by build, notices when claiming becomes possible while the page is open.
class PhysicalGetPage : public Page {
 public:
  PhysicalGetPage(State&, const Value& self) : Page(self, "physicalGet") {}

  void build(State& s, Args a) {
    // Read before stateNow runs below, which depends on it.
    warreserve = claimState(runtime::arg(a, 0));
    engine::NodePtr root = loadLayout(s, PhysicalGetLayout::file);
    if (!root)
      return;
    // The cast gives null both for a missing child and for a child of another type, so one test
    // covers the two.
    if (auto* b =
            dynamic_cast<engine::ControlButton*>(root->childByTag(PhysicalGetLayout::claim))) {
      // The page shares ownership of the button, so the pointer stays valid for later redraws.
      physicalBtn = std::static_pointer_cast<engine::ControlButton>(b->shared_from_this());
      // Disabled at first; updateView enables it if the state turns out to be Claimable.
      physicalBtn->setEnabled(false);
      platform::callMethod(s, self(), "registerControlEvent",
                           {platform::nodeValue(s, physicalBtn)});
    }
    if (engine::Node* n = root->childByTag(PhysicalGetLayout::claimed)) {
      physicalGetSprite = n->shared_from_this();
      physicalGetSprite->setVisible(false);
    }
    if (auto* l = dynamic_cast<engine::Label*>(root->childByTag(PhysicalGetLayout::label)))
      physicalBtnlabel = std::static_pointer_cast<engine::Label>(l->shared_from_this());
    // nullptr because only the check in update needs the clock time itself.
    wreState = stateNow(s, nullptr);
    updateView(s);
    // The check lives on the page's root and ends with it.
    root->runAction(engine::actions::repeatForever(engine::actions::seq(
        engine::actions::delay(1),
        engine::actions::call(platform::engineCallback<void(engine::Node&)>(
            s, "physicalGet.update", std::weak_ptr(platform::controllerAs<PhysicalGetPage>(self())),
            [](State& st, PhysicalGetPage& page, engine::Node&) { page.update(st); })))));
  }

  // Shows the tip with the stamina given, then stores the new claim state before working out the
  // page state; the other way round, stateNow would still judge by the old one.
  ValueList afterPhysicalUpate(State& s, Args a) {
    showStaminaGiven(s);
    warreserve = claimState(runtime::arg(a, 0));
    wreState = stateNow(s, nullptr);
    updateView(s);
    return {};
  }

  void onButton(State& s, engine::Node& sender) override {
    // The button is recognised by its tag, so events from other controls are ignored.
    if (sender.tag() != PhysicalGetLayout::claim)
      return;
    if (host::UiHost* ui = platform::uiBridge(s, "ReqActivityReward"))
      ui->ReqActivityReward(2, 2, 0);
  }

 private:
  // A claim state that is no number is none of 0 and 1: the state of "any other value".
  static double claimState(const Value& v) {
    return numberOf(v).value_or(std::numeric_limits<double>::quiet_NaN());
  }

  // The page state at the local hour of the server time; `at` gets that time when asked for.
  int stateNow(State& s, std::optional<utils::LocalTime>* at) {
    host::UiHost* ui = platform::uiBridge(s, "GetDaliyChargeTimes");
    // Stays empty when there is no bridge, when the reading is not usable, or when the reading
    // cannot be turned into a local time.
    std::optional<utils::LocalTime> t;
    if (ui) {
      if (std::optional<double> now =
              platform::wholeReadout(s, "GetDaliyChargeTimes", ui->GetDaliyChargeTimes())) {
        t = utils::localTime(s, *now);
        if (!t)
          s.log().write("physicalGet: the server time " + runtime::toText(Value(*now)) +
                        " is no time");
      }
    }
    if (at)
      *at = t;
    // Without a time, no hour is a feast hour.
    return getPhysicalState(t ? t->hour : -1, warreserve);
  }

  // Runs once a second and writes two log lines each time, such as "time = 09:05:30" and the state
  // number, with "none" for a missing time.
  void update(State& s) {
    std::optional<utils::LocalTime> t;
    int state = stateNow(s, &t);
    s.log().write("time = " +
                  (t ? twoDigits(t->hour) + ":" + twoDigits(t->minute) + ":" + twoDigits(t->second)
                     : std::string("none")));
    s.log().write("state = " + std::to_string(state));
    // Only a result of Claimable is stored and drawn from here; with any other result the page
    // keeps what build or the last refresh drew.
    if (state == Claimable) {
      wreState = Claimable;
      updateView(s);
    }
  }

  void updateView(State& s) {
    std::string_view words;
    bool enabled = false;
    switch (wreState) {
      case Claimable:
        enabled = true;
        words = utils::wordText(s, "endless_Un_Possess");
        break;
      // Same words as Claimable; the difference is that enabled stays false.
      case OutsideHours:
        words = utils::wordText(s, "endless_Un_Possess");
        break;
      case Claimed:
        words = utils::wordText(s, "endless_Possess");
        break;
      // Any other value returns before the widgets are touched, so the button and label keep their
      // last look.
      default:
        return;
    }
    if (physicalBtn)
      physicalBtn->setEnabled(enabled);
    if (physicalBtnlabel)
      physicalBtnlabel->setText(std::string(words));
  }

  void showStaminaGiven(State& s) {
    const content::RowSet<config::GameDataRow>* rows = config::gameDataTable().rows(s);
    const config::GameDataRow* row = rows ? rows->find(kFeastStaminaRow) : nullptr;
    // Without the row there is no amount to show, so the tip is left out; the caller still goes on
    // to refresh the page.
    if (!row) {
      s.log().write("physicalGet: game_data has no row 75, the stamina of the feast");
      return;
    }
    if (host::UiHost* ui = platform::uiBridge(s, "showRwardTips")) {
      // The list is named because Args is built from a pointer and a size; its values have to
      // outlive the formatText call.
      std::initializer_list<Value> v{Value(row->value)};
      // A row value of 50 gives the tip text "0:3:50;".
      ui->showRwardTips(utils::formatText("0:3:%d;", Args(v.begin(), v.size())));
    }
  }

  int wreState = 0;
  // The claim state last handed in, NaN if it was no number. The check each second reuses it, so
  // only the hour changes between refreshes.
  double warreserve = 0;
  std::shared_ptr<engine::ControlButton> physicalBtn;
  engine::NodePtr physicalGetSprite;
  std::shared_ptr<engine::Label> physicalBtnlabel;
};

}  // namespace

void physicalGetModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<PhysicalGetPage>(
      state, "physicalGet",
      {
          {"afterPhysicalUpate", &PhysicalGetPage::afterPhysicalUpate},
      });
}

void refreshPhysicalGet(State& state, const Value& window, Args args) {
  // The name, spelled as it is, matches the entry in physicalGetModule; both have to change
  // together.
  refreshWindow(state, window, "afterPhysicalUpate", &PhysicalGetPage::afterPhysicalUpate, args);
}

}  // namespace arpg::script::module
