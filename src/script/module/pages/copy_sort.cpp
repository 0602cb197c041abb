// Load path script/module/mav_Activity_copySort.
#include "script/module/pages/copy_sort.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scroll_view.hpp"
#include "engine/sprite.hpp"
#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/held_widget.hpp"
#include "script/module/framework/overlay.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/module/framework/ranking_table.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"

namespace arpg::script::module {

using runtime::arg;
using runtime::Args;
using runtime::State;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

// Opens a ranking window and decides whether its data must be requested or can be drawn from the
// shared model. build() loads the layout, hides the placeholder and compares the server time with
// the request time kept in the model. When the gap has passed it sends a request and draws
// nothing, leaving the table to a later call of afterUpdateData(); otherwise it calls that method
// itself. afterUpdateData() reads names and scores from the activity's record and hands them to
// the ranking table, whose rows are painted by paintRow().
constexpr const char* kClass = "copySort";
struct SortLayout {
  static constexpr const char* file = "ui_ccbi/mav_trial_ranking.ccbi";
  static constexpr int scoreHeader = 202;
  static constexpr int difficultyHeader = 203;
  static constexpr int placeholder = 205;
  static constexpr int close = 300;
};
constexpr const char* kScoreHeader = "activitynew/UI_common_word_score.png";
constexpr const char* kDifficultyHeader = "activitynew/UI_common_word_difficult.png";

constexpr double kRowHeight = 40;
constexpr double kFontSize = 20;
constexpr double kPlaceX = 50;
constexpr double kNameX = 200;
constexpr double kScoreX = 360;
// Server seconds that must pass since the last request before another is sent.
constexpr double kRequestGap = 10;

// A ranking row as shown: the texts are the server's, shown as they stand (a label reads no
// markup), so a player's name cannot change the row.
struct SortRow {
  std::string name;
  std::string score;
};

// The place counts from 1. All three parts are centred on their column at half the row height, 20
// of 40.
void paintRow(State& s, engine::Node& cell, std::size_t place, const SortRow& row) {
  double middle = kRowHeight / 2;
  auto centre = [&](engine::NodePtr n, double x) {
    n->setAnchorPoint({0.5, 0.5});
    n->setPosition(x, middle);
    cell.addChild(std::move(n));
  };
  centre(placeMark(s, place, true, kFontSize), kPlaceX);
  centre(screenLabel(s, row.name, kFontSize), kNameX);
  centre(screenLabel(s, row.score, kFontSize), kScoreX);
}

class CopySort : public Overlay {
 public:
  CopySort(State&, const Value& self) : Overlay(self, kClass) {}

  // An id that is no number still leaves a window that can be closed: the layout and its button
  // are set up first, and the method returns before it reaches the model or the server.
  void build(State& s, Args a) {
    std::optional<double> id = numberOf(arg(a, 0));
    if (!id)
      s.log().write(std::string(kClass) + ": built with the activity id " +
                    runtime::toText(arg(a, 0)) + ", which is no number");
    activityId_ = id.value_or(0);
    engine::NodePtr root = loadLayout(s, SortLayout::file);
    if (!root)
      return;
    bindClose(s, root.get(), SortLayout::close);
    const engine::Surface& pictures = platform::engineOf(s).surface();
    if (auto* header = find<engine::Sprite>(s, root.get(), SortLayout::scoreHeader))
      header->setFile(pictures, kScoreHeader);
    if (auto* header = find<engine::Sprite>(s, root.get(), SortLayout::difficultyHeader)) {
      header->setFile(pictures, kDifficultyHeader);
      // The rows carry only place, name and score, so there is no column for this heading to stand
      // over.
      header->setVisible(false);
    }
    if (auto* placeholder = find<engine::ScrollView>(s, root.get(), SortLayout::placeholder)) {
      placeholder->setVisible(false);
      placeholder_ = placeholder;
    }
    if (!id)
      return;
    TablePtr model = activityModel(s, kClass);
    host::UiHost* ui = platform::uiBridge(s, "GetDaliyChargeTimes");
    if (!model || !ui)
      return;
    // Kept in the model and not in the window, so a newly built window sees the request of an
    // earlier one. A missing field counts as 0.
    double last = numberField(model, "sCopyTouchTime").value_or(0);
    // Without a usable time no request is due: the overlay shows what the model holds.
    std::optional<double> now =
        platform::wholeReadout(s, "GetDaliyChargeTimes", ui->GetDaliyChargeTimes());
    // With a last request at 100, a time of 110 gives a gap of 10 and the held list is drawn; 111
    // sends a request. A time before the stored one gives a negative gap and sends none.
    if (now && *now - last > kRequestGap) {
      ui->ReqActivityRank(activityId_);
      // The time of the request is read again, after it was sent.
      if (std::optional<double> sent =
              platform::wholeReadout(s, "GetDaliyChargeTimes", ui->GetDaliyChargeTimes()))
        model->set("sCopyTouchTime", Value(*sent));
      return;
    }
    afterUpdateData(s, {});
  }

  // Runs from build() and from refreshCopySort(), and ignores its arguments. It relies on
  // activityId_ and placeholder_ being set, and draws nothing once the placeholder is gone.
  ValueList afterUpdateData(State& s, Args) {
    engine::ScrollView* placeholder = placeholder_.get();
    if (!placeholder)
      return {};
    TablePtr record = activityRecord(s, activityId_);
    if (!record)
      s.log().write(std::string(kClass) + ": no record of activity " +
                    runtime::formatNumber(activityId_) + "; the ranking is empty");
    std::vector<SortRow> rows;
    for (const TablePtr& entry : rankingEntries(s, record, kClass))
      rows.push_back(SortRow{shownText(entry->get("name")), shownText(entry->get("score"))});
    engine::Size rowSize{placeholder->viewSize().width, kRowHeight};
    // Counted before the call below, because the lambda there moves the rows away and C++ does not
    // fix the order in which arguments are evaluated.
    const std::size_t count = rows.size();
    showRankingTable(s, kClass, *placeholder, count, rowSize,
                     [rows = std::move(rows)](State& st, engine::Node& cell, std::size_t place) {
                       // Place 1 is rows[0]. The lambda owns the rows, so they outlive this
                       // method.
                       paintRow(st, cell, place, rows[place - 1]);
                     });
    return {};
  }

 private:
  double activityId_ = 0;
  HeldWidget<engine::ScrollView> placeholder_;
};

}  // namespace

void copySortModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<CopySort>(state, kClass, {{"afterUpdateData", &CopySort::afterUpdateData}});
}

void refreshCopySort(State& state, const Value& window, Args args) {
  refreshWindow(state, window, "afterUpdateData", &CopySort::afterUpdateData, args);
}

}  // namespace arpg::script::module
