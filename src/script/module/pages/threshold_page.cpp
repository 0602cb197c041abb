// Load paths script/module/mav_Activity_accumulate, script/module/mav_Activity_getStar.
#include "script/module/pages/threshold_page.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "engine/table_view.hpp"
#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "runtime/table.hpp"
#include "script/config/catalogue_tables.hpp"
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/row_list_page.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/module/pages/threshold_rows.hpp"
#include "script/platform/engine_callback.hpp"
#include "script/platform/ui_api.hpp"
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

// Serves two families of reward-list pages with one controller. Building resolves the activity id
// into a page kind, which supplies the layout, header, date source and claim rule, then makes the
// rows and the table that draws them through fillRow. A press on a row's button goes through
// getTouchIndex, where the rule decides between a claim and the charge screen. The server's answer
// comes back through afterUpdateStarView, which repaints cells from the rows made at build. The
// index of the row pressed last links these two steps.
constexpr std::string_view kRowLayout = "ui_ccbi/mav_Activity_new_getstarCell.ccbi";
constexpr int kHeaderTag = 1;
constexpr int kDateBoxTag = 2;
constexpr int kDateLabelTag = 102;
constexpr int kPlaceholderTag = 103;
constexpr int kNoEffectButtonTag = 100;
constexpr int kShopButtonTag = 200;
constexpr int kRowButtonTag = 3;
constexpr engine::Size kRowSize{600, 122};

std::string localDate(State& s, double time) {
  std::optional<utils::LocalTime> t = utils::localTime(s, time);
  if (!t)
    return {};
  // The list is named so that its values stay alive while Args points at them; the format text
  // takes them as year, month, day.
  std::initializer_list<Value> v{Value(static_cast<int>(t->date.year())),
                                 Value(static_cast<unsigned>(t->date.month())),
                                 Value(static_cast<unsigned>(t->date.day()))};
  return utils::formatText(utils::wordText(s, "getstar_open_time"), Args(v.begin(), v.size()));
}

// These names must match the ones under which the module functions define the window classes.
constexpr const char* className(ThresholdFamily family) {
  return family == ThresholdFamily::Accumulate ? "accumulateCharge" : "getStar";
}

class ThresholdPage : public RowListPage {
 public:
  ThresholdPage(State&, const Value& self, ThresholdFamily family)
      : RowListPage(self, className(family)), family_(family) {}

  void build(State& s, Args a) {
    std::string cls(className(family_));
    std::optional<double> given = numberOf(runtime::arg(a, 0));
    // The id has to convert to an int before it is used; a missing or unconvertible one skips the
    // table lookup and ends in the log message below.
    std::optional<int> id = given ? runtime::toInteger<int>(*given) : std::nullopt;
    const config::FestivalMainRow* row = id ? config::festivalMainTable().row(s, *given) : nullptr;
    // Fills kind_ as well as answering whether the family has a page for this id. An activity
    // without a festival row is passed as type 0. On refusal no table is made, so later refreshes
    // do nothing.
    if (!id || !thresholdPageKind(family_, *id, row ? row->type : 0, kind_)) {
      s.log().write(cls + ": no page for the activity " + runtime::toText(runtime::arg(a, 0)));
      return;
    }
    activityId_ = *id;
    engine::NodePtr root = loadLayout(s, kind_.layout);
    if (!root)
      return;
    root_ = root;
    if (auto* header = dynamic_cast<engine::Sprite*>(root->childByTag(kHeaderTag)))
      header->setFile(platform::engineOf(s).surface(), std::string(kind_.header));
    // Both buttons are registered for presses, but onButton acts on the shop button alone.
    if (kind_.shopButtons) {
      for (int tag : {kNoEffectButtonTag, kShopButtonTag}) {
        if (engine::Node* b = root->childByTag(tag))
          platform::callMethod(s, self(), "registerControlEvent",
                               {platform::nodeValue(s, b->shared_from_this())});
      }
    }
    runtime::TablePtr record = activityRecord(s, activityId_);
    // Two of the rules may run without a record, so its absence is logged for the others only. The
    // page is built either way, with stage 0.
    if (!record && kind_.rule != RowRule::FirstRecharge && kind_.rule != RowRule::Rebate)
      s.log().write(cls + ": no record of the activity " + std::to_string(activityId_));
    rows_ = thresholdRows(s, kind_, numberField(record, "stage").value_or(0));
    showDates(s);
    // Has to come after rows_ is filled, because makeTable loads the table and the table takes its
    // count and contents from rows_.
    makeTable(s, *root);
  }

  ValueList afterUpdateStarView(State& s, Args) {
    if (!table_)
      return {};
    // The accumulate family repaints each row and its dates. The star family repaints just the row
    // pressed last: touch index 3 is cell 2, since touches count from 1 and cells from 0. Before a
    // first press there is nothing to repaint.
    if (family_ == ThresholdFamily::Accumulate) {
      for (std::size_t i = 0; i < rows_.size(); ++i)
        table_->updateCellAtIndex(i);
      showDates(s);
    } else if (touchIndex_ > 0) {
      table_->updateCellAtIndex(static_cast<std::size_t>(touchIndex_) - 1);
    }
    return {};
  }

  void onButton(State& s, engine::Node& sender) override {
    if (sender.tag() == kShopButtonTag && kind_.shopButtons) {
      if (host::UiHost* ui = platform::uiBridge(s, "openNormalShop"))
        ui->openNormalShop();
    }
  }

 private:
  void showDates(State& s) {
    engine::Node* box = root_ ? root_->childByTag(kDateBoxTag) : nullptr;
    if (!box)
      return;
    if (kind_.dates == DateSource::Hidden) {
      box->setVisible(false);
      return;
    }
    runtime::TablePtr times;
    // The two sources spell their fields differently: the activity record uses a capital T, the
    // shared time table a small one.
    const char* begin = "bTime";
    const char* end = "eTime";
    if (kind_.dates == DateSource::Record) {
      times = activityRecord(s, activityId_);
    } else {
      begin = "btime";
      end = "etime";
      Value model = s.global(kActivityModel);
      Value all = model.isTable() ? model.table()->get("allAcTime") : Value();
      times = all.isTable() ? all.table()->get(static_cast<double>(activityId_)).table() : nullptr;
    }
    double b = numberField(times, begin).value_or(0);
    double e = numberField(times, end).value_or(0);
    // Set on each call, so a box hidden for lack of dates comes back once a refresh finds one of
    // the two times.
    box->setVisible(b != 0 || e != 0);
    if (auto* label = dynamic_cast<engine::Label*>(box->childByTag(kDateLabelTag)))
      label->setText(localDate(s, b) + "-" + localDate(s, e));
  }

  void makeTable(State& s, engine::Node& root) {
    engine::Node* placeholder = root.childByTag(kPlaceholderTag);
    // Without a placeholder the view is 600 by 366, which holds exactly three rows of height 122.
    engine::Size view = placeholder ? placeholder->contentSize() : engine::Size{600, 366};
    table_ = makeRows(s, "threshold row", placeholder, view, kRowSize);
    table_->setName("rows");
    root.addChild(table_);
    table_->reloadData();
  }

  std::size_t rowCount() const override { return rows_.size(); }

  void fillRow(State& s, engine::TableViewCell& cell, std::size_t i) override {
    if (i >= rows_.size())
      return;
    const ThresholdRow& row = rows_[i];
    // The row content is child 1 of the loaded layout. The whole loaded tree is added to the cell,
    // which keeps that child and its button in place under it.
    engine::LayoutLoader::Result r = platform::engineOf(s).layouts().loadFile(kRowLayout, nullptr);
    engine::Node* root = r.root ? r.root->childByTag(1) : nullptr;
    if (!root)
      return;
    cell.addChild(r.root);
    // Drawn before the button takes the row's index as its tag, by which the row finds it.
    drawThresholdRow(s, kind_, activityId_, row, *root);
    if (auto* button = dynamic_cast<engine::ControlButton*>(root->childByTag(kRowButtonTag))) {
      button->setTag(row.index);
      // Copied so that the handler holds a plain number and no reference to the row. The page is
      // captured weakly, because a strong pointer in a button of its own table would keep the page
      // alive.
      int index = row.index;
      button->addHandler(
          engine::kTouchUpInside,
          platform::engineCallback<void(engine::ControlButton&, engine::ControlEvent)>(
              s, "threshold row", std::weak_ptr(platform::controllerAs<ThresholdPage>(self())),
              [index](State& st, ThresholdPage& p, engine::ControlButton&, engine::ControlEvent) {
                p.getTouchIndex(st, index);
              }));
    }
  }

  void getTouchIndex(State& s, int index) {
    // A repeated press on the row pressed last is dropped, so a double tap sends one request. An
    // index outside 1 to the number of rows is refused before it is used to read rows_.
    if (index == touchIndex_ || index < 1 || static_cast<std::size_t>(index) > rows_.size())
      return;
    touchIndex_ = index;
    const ThresholdRow& row = rows_[static_cast<std::size_t>(index) - 1];
    host::UiHost* ui = platform::uiBridge(s, "ReqActivityReward");
    if (!ui)
      return;
    switch (kind_.rule) {
      // These two rules name the reward by the row's index, counted from 1, while the others send
      // the row's parameter.
      case RowRule::Threshold:
      case RowRule::DailyRecharge:
        ui->showRwardTips(row.items);
        ui->ReqActivityReward(activityId_, activityId_, index);
        break;
      case RowRule::Stars:
      case RowRule::FirstRecharge:
        ui->ReqActivityReward(activityId_, activityId_, row.parameter);
        break;
      // There are three outcomes: without a charge the charge screen opens, with a charge and an
      // award value of 0 the reward is claimed, and with any other award value nothing happens. An
      // award that is no number does not equal 0 and so claims nothing.
      case RowRule::Rebate: {
        RebateCharge rebate = getRebateCharge(s, row.parameter);
        if (!rebate.charged) {
          ui->openChargeView(activityId_);
        } else if (numberOf(rebate.award) == 0.0) {
          ui->showRwardTips(utils::classFirstPopupText(row.items));
          ui->ReqActivityReward(activityId_, activityId_, row.parameter);
        }
        break;
      }
    }
  }

  ThresholdFamily family_;
  ThresholdPageKind kind_;
  int activityId_ = 0;
  std::vector<ThresholdRow> rows_;
  // Counts from 1; 0 means that no row has been pressed yet.
  int touchIndex_ = 0;
  engine::NodePtr root_;
  // Stays null until makeTable has run, which is how afterUpdateStarView knows that the page was
  // not built.
  std::shared_ptr<engine::TableView> table_;
};

// Fixes the family, so that the class can be constructed from the state and the window value
// alone.
class AccumulatePage : public ThresholdPage {
 public:
  AccumulatePage(State& s, const Value& self)
      : ThresholdPage(s, self, ThresholdFamily::Accumulate) {}
};

class StarPage : public ThresholdPage {
 public:
  StarPage(State& s, const Value& self) : ThresholdPage(s, self, ThresholdFamily::Star) {}
};

}  // namespace

void accumulateModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<AccumulatePage>(
      state, "accumulateCharge", {{"afterUpdateStarView", &AccumulatePage::afterUpdateStarView}});
}

void getStarModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<StarPage>(state, "getStar",
                              {{"afterUpdateStarView", &StarPage::afterUpdateStarView}});
}

void refreshThresholdPage(State& state, const Value& window, Args args) {
  // One refresh serves both window classes, because the method belongs to their common base and
  // reads the family from the page.
  refreshWindow(state, window, "afterUpdateStarView", &ThresholdPage::afterUpdateStarView, args);
}

}  // namespace arpg::script::module
