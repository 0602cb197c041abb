// Load path script/module/mav_Activity_playerReturn.
#include "script/module/pages/player_return_page.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "runtime/format.hpp"
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/page.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/module/framework/reward_row.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/reward_list.hpp"
#include "script/utils/split.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

// Builds a gift page in one pass from its two arguments, a charge value and a list of counts. The
// festival table says which rewards to show, and the count list then replaces their amounts by
// position. The resulting entries feed both the reward row on screen and the tip text shown on a
// press. The charge value decides whether the button is enabled, and the press handler tests it
// again before it shows the tip and sends the claim.
constexpr const char* kClass = "playerReturn";
// The layout and its tags.
struct PlayerReturnLayout {
  static constexpr const char* file = "ui_ccbi/mav_Activity_new_playerReturn.ccbi";
  static constexpr int button = 201;
  static constexpr int words = 202;
  static constexpr int reward = 2;
};

constexpr double kReturnActivity = 15;

// The count list of the record: one number stands for a list of one piece.
std::vector<std::string> countPieces(const Value& count) {
  // Text is taken as it is and a number is first turned into text, so \"5:10:2\" gives three
  // pieces and the number 5 gives the single piece \"5\". Any other type ends as empty text and
  // gives no pieces.
  std::string text = count.isText()     ? std::string(count.text())
                     : count.isNumber() ? runtime::formatNumber(count.number())
                                        : std::string();
  std::vector<std::string> pieces;
  if (text.empty())
    return pieces;
  for (std::string_view p : utils::splitString(text, ":"))
    pieces.emplace_back(p);
  return pieces;
}

class PlayerReturnPage : public Page {
 public:
  PlayerReturnPage(State&, const Value& self) : Page(self, kClass) {}

  void build(State& state, Args a) {
    // A missing or non-numeric value counts as 0, which leaves the button disabled.
    chargeMoney_ = numberOf(runtime::arg(a, 0)).value_or(0);
    awardCountTab_ = countPieces(runtime::arg(a, 1));
    engine::NodePtr root = loadLayout(state, PlayerReturnLayout::file);
    if (!root)
      return;
    std::vector<const config::Festival3Row*> rows = getFestival3Data(state, 3, 0);
    if (!rows.empty()) {
      // When several rows match, the first one supplies the rewards.
      entries_ = utils::readRewardList(rows.front()->items, state.log());
    } else {
      state.log().write("playerReturn: no festival_3_activities row of Type 3, period 0");
    }
    // The counts in the festival row are overwritten, since the record decides the amounts. With
    // three entries and the counts \"5:10\", the entries get 5, 10 and 0.
    for (std::size_t i = 0; i < entries_.size(); ++i)
      entries_[i].count = countOf(state, i);
    if (engine::Node* area =
            widget<engine::Node>(state, root.get(), PlayerReturnLayout::reward, kClass))
      addRewardRow(state, *area, entries_);
    if (auto* button =
            widget<engine::ControlButton>(state, root.get(), PlayerReturnLayout::button, kClass)) {
      routeButton(state, *button);
      button->setEnabled(chargeMoney_ > 0);
    }
    setLabelText(state, root.get(), PlayerReturnLayout::words,
                 std::string(utils::wordText(state, "endless_Un_Possess")), kClass);
  }

  void onButton(State& state, engine::Node& sender) override {
    // Written as a negation so that a value that is not a number in the floating-point sense is
    // refused as well as 0 and negatives.
    if (sender.tag() != PlayerReturnLayout::button || !(chargeMoney_ > 0))
      return;
    std::string tip;
    for (const utils::RewardEntry& e : entries_) {
      // Each entry becomes kind:id:count followed by a semicolon, with the fraction of the count
      // cut off: kind 1, id 20 and count 2.7 give \"1:20:2;\".
      tip += runtime::formatExactNumber(e.kind) + ":" + runtime::formatExactNumber(e.id) + ":" +
             runtime::formatExactNumber(std::trunc(e.count)) + ";";
    }
    state.log().write("returnTipsStr = " + tip);
    // Without a reward row there is nothing to show; the claim still goes to the server.
    if (!tip.empty()) {
      if (host::UiHost* ui = platform::uiBridge(state, "showRwardTips"))
        ui->showRwardTips(tip);
    }
    // The activity id fills the first two arguments, and the last is 0 because the page has one
    // gift and no row to name.
    if (host::UiHost* ui = platform::uiBridge(state, "ReqActivityReward"))
      ui->ReqActivityReward(kReturnActivity, kReturnActivity, 0);
  }

 private:
  // The record's count of entry i; 0 for a missing piece or one that is no number.
  double countOf(State& state, std::size_t i) const {
    if (i >= awardCountTab_.size())
      return 0;
    double n = 0;
    // A piece that cannot be read is logged and counts as 0, so one bad piece does not disturb the
    // other entries.
    if (!utils::readNumber(awardCountTab_[i], n)) {
      state.log().write("playerReturn: the count \"" + awardCountTab_[i] + "\" is no number");
      return 0;
    }
    return n;
  }

  double chargeMoney_ = 0;
  std::vector<std::string> awardCountTab_;
  std::vector<utils::RewardEntry> entries_;
};

}  // namespace

void playerReturnModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<PlayerReturnPage>(state, kClass);
}

}  // namespace arpg::script::module
