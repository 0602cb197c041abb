// Load path script/module/mav_Activity_dailyGet.
#include "script/module/pages/daily_get_page.hpp"

#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sprite.hpp"
#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/page.hpp"
#include "script/module/framework/tap_window.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/reward_icon.hpp"
#include "script/utils/reward_list.hpp"
#include "script/utils/text_format.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

// The layout and its tags.
struct DailyGetLayout {
  static constexpr const char* file = "ui_ccbi/mav_Activity_new_daily_get.ccbi";
  // These three tags are given in code to children of a day's cell, so that updateDailyList() can
  // find them again. They must stay distinct, or removing the effect or band could take the stamp.
  static constexpr int stamp = 999;
  static constexpr int effect = 1000;
  static constexpr int band = 1001;
};
constexpr const char* kCellPicture = "ui_res/activity/hd_sign_icon_bg.png";
constexpr const char* kStampPicture = "ui_res/activitynew/UI_activity_alreadysign.png";
constexpr const char* kVipPicture = "ui_res/activitynew/UI_activity_signvipback.png";
constexpr const char* kTodayEffect = "effect/ui_yinzhuang01";

constexpr int tag_btn_qiandao = 101;
constexpr int tag_node_sv = 100;

constexpr int kCellsARow = 5;
// The height of one grid row, used both to place the cells and to scroll by whole rows.
constexpr double DAILYLISTHEIGHT = 100;
constexpr double info_begin_pos_x = 10;
constexpr double info_spacing = 15;
constexpr engine::Size kGridView{598, 330};
// Where the grid stands in the page root, beside the sign button.
constexpr engine::Vec2 kGridPosition{30, 120};
constexpr double kCellScale = 0.9;
constexpr double kBandHeight = 35;
// The grid shows this many rows; today's row stands at the top unless it is among the last ones.
constexpr int kRowsShown = 3;

// The numerals of the multiplier badge, for multipliers 2 to 10.
constexpr const char* tableNum[] = {"二", "三", "四", "五", "六", "七", "八", "九", "十"};

// Only whole multipliers from 2 to 10 have a numeral. The table starts at 2, so 2 reads index 0
// and 10 reads index 8; 2.5 or 11 gives none.
std::optional<std::string> multiplierNumeral(double multiple) {
  std::optional<int> n = runtime::toInteger<int>(multiple);
  if (!n || *n != multiple || *n < 2 || *n > 10)
    return std::nullopt;
  return std::string(tableNum[*n - 2]);
}

std::string format(State& s, std::string_view name, std::initializer_list<Value> args) {
  // Args only views the values of the initializer list, which live until the caller's full
  // expression ends, long enough for this call.
  return utils::formatText(utils::wordText(s, name), Args(args.begin(), args.size()));
}

// The script global wins when it holds text; otherwise the built-in font name is used.
std::string screenFont(State& s) {
  Value f = s.global("Label_Name_HeiTi");
  return f.isText() ? std::string(f.text()) : std::string(utils::kLabelNameHeiTi);
}

// One day of the grid.
struct DayCell {
  int day = 0;
  engine::NodePtr node;
  // The day's reward; none when its row's BOUNS is not five numbers.
  std::optional<utils::SignInReward> reward;
};

// The grid is built once, in build(), and later records only change marks, scroll offset and
// button state through updateDailyList(). Presses of the sign button arrive in onButton(), while
// touches on the grid pass claimsTouch() first and end in onTap().
class DailyGetPage : public TapWindow<Page> {
 public:
  DailyGetPage(State&, const Value& self) : TapWindow(self, "dailyGet") {}

  // The record's fields are read first because everything after depends on them: the team selects
  // the rows, and the count and flag decide which cell is marked. The cells must exist before
  // updateDailyList() runs. Without a layout the page stays empty, and without a sign button the
  // grid is still built.
  void build(State& s, Args a) {
    dailyTimer = wholeNumber(s, runtime::arg(a, 0), "team");
    dailyCount = wholeNumber(s, runtime::arg(a, 1), "count");
    dailyFlag = runtime::arg(a, 2);
    rootNode = loadLayout(s, DailyGetLayout::file);
    if (!rootNode)
      return;
    if (auto* b = dynamic_cast<engine::ControlButton*>(rootNode->childByTag(tag_btn_qiandao))) {
      // The cast above has proved the type, so the shared pointer can be cast statically. Holding
      // it lets later updates reach the button without another search.
      dailyBtn = std::static_pointer_cast<engine::ControlButton>(b->shared_from_this());
      routeButton(s, *dailyBtn);
    } else {
      s.log().write(std::string("dailyGet: the layout ") + DailyGetLayout::file +
                    " has no sign button " + std::to_string(tag_btn_qiandao));
    }
    // Copies: the page keeps its rows whatever happens to the table meanwhile.
    for (const config::SignBaseRow* row : getConfigByTeamId(s, dailyTimer))
      dailyData.push_back(*row);
    showDailyInfo(s);
    updateDailyList(s);
  }

  ValueList afterDailyUpdate(State& s, Args a) {
    dailyTimer = wholeNumber(s, runtime::arg(a, 0), "team");
    dailyCount = wholeNumber(s, runtime::arg(a, 1), "count");
    dailyFlag = runtime::arg(a, 2);
    updateDailyList(s);
    return {};
  }

  // The popup comes before the request and does not wait for an answer. An empty or unreadable
  // reward skips only the popup; a missing bridge ends the press without a request.
  void onButton(State& s, engine::Node& sender) override {
    if (sender.tag() != tag_btn_qiandao)
      return;
    s.log().write("sign");
    std::string bouns = getDailyReward(s, dailyTimer, dailyCount);
    s.log().write(bouns);
    host::UiHost* ui = platform::uiBridge(s, "ReqActivityReward");
    if (!ui)
      return;
    // A day without its row has no reward to show; the server still decides on the claim.
    utils::SignInReward reward;
    if (!bouns.empty() && utils::readSignInReward(bouns, reward, s.log()))
      ui->showRwardTips(reward.popupText);
    ui->ReqActivityReward(1, 1, dailyCount);
  }

  // Only a touch that begins on the list of days is the page's.
  bool claimsTouch(const std::optional<engine::Vec2>& p) const override {
    return p && scrollView && scrollView->contentHolds(scrollView->convertToNodeSpace(*p));
  }

  // A tap on a day shows what its reward is.
  void onTap(State& s, engine::Vec2 p) override {
    // Days count from 1 and cells are stored in day order, so day 1 is index 0. The -1 for a tap
    // between cells is turned away before it can become an index.
    int day = checkNodeRange(p);
    if (day < 1)
      return;
    const DayCell& cell = dailyNodeTabel[static_cast<std::size_t>(day) - 1];
    if (!cell.reward)
      return;
    const utils::RewardEntry& r = cell.reward->reward;
    // Kind 0 opens the item popup and kind 1 the card popup; other kinds open nothing.
    if (r.kind == 0) {
      if (host::UiHost* ui = platform::uiBridge(s, "showItemInfoTips"))
        ui->showItemInfoTips(r.id);
    } else if (r.kind == 1) {
      if (host::UiHost* ui = platform::uiBridge(s, "showCardInfoTips"))
        ui->showCardInfoTips(r.id);
    }
  }

 private:
  // A field of the record as a whole number; a missing or non-numeric one is 0, with one line.
  static int wholeNumber(State& s, const Value& v, const char* field) {
    std::optional<double> d = numberOf(v);
    // The limit is tested before the conversion, which keeps huge values out of it; a NaN fails
    // the comparison too and ends as 0.
    std::optional<int> n = d && std::fabs(*d) <= 1e9 ? runtime::toInteger<int>(*d) : std::nullopt;
    if (!n) {
      s.log().write(std::string("dailyGet: the sign-in record's ") + field +
                    " is no number: " + runtime::toText(v));
      return 0;
    }
    return *n;
  }

  // Only a numeric 0 means not yet signed. A missing or non-numeric flag counts as signed, which
  // keeps the sign button disabled.
  bool signedToday() const {
    std::optional<double> f = numberOf(dailyFlag);
    return !(f && *f == 0);
  }

  int rowCount() const {
    // Rounds up, so a partly filled last row counts: 30 days give 34 / 5 = 6 rows, and 31 days
    // give 35 / 5 = 7.
    return static_cast<int>((dailyData.size() + kCellsARow - 1) / kCellsARow);
  }

  // Builds one cell per row of dailyData inside a new scroll view. Marks that depend on past days
  // are left to updateDailyList(), which build() calls next.
  void showDailyInfo(State& s) {
    engine::Director& d = platform::engineOf(s);
    std::string font = screenFont(s);
    int rows = rowCount();
    scrollView = engine::ScrollView::create(kGridView);
    scrollView->setTag(tag_node_sv);
    scrollView->setDirection(engine::ScrollDirection::Vertical);
    double height = DAILYLISTHEIGHT * rows;
    scrollView->setScrolledSize({kGridView.width, height});
    scrollView->setPosition(kGridPosition);
    rootNode->addChild(scrollView);
    for (std::size_t i = 0; i < dailyData.size(); ++i) {
      int day = static_cast<int>(i) + 1;
      int r = static_cast<int>(i) / kCellsARow;
      int j = static_cast<int>(i) % kCellsARow;
      DayCell cell;
      cell.day = day;
      auto bg = engine::Sprite::createWithFile(d.surface(), kCellPicture);
      engine::Size size = bg->contentSize();
      bg->setScale(kCellScale);
      bg->setAnchorPoint({0, 0.5});
      // The vertical axis runs upward, so the first row lies at the top of the scrolled area. With
      // 31 days the height is 700: day 1 is centred at 650 and day 31, in row 6, at 50. The
      // horizontal step uses the unscaled width, so the gap seen between cells is 15 plus the
      // tenth of the width lost to the 0.9 scale.
      bg->setPosition(info_begin_pos_x + (size.width + info_spacing) * j,
                      height - DAILYLISTHEIGHT * r - DAILYLISTHEIGHT / 2);
      bg->setTag(day);
      engine::Vec2 centre{size.width / 2, size.height / 2};
      utils::SignInReward reward;
      // When the text cannot be read, the cell keeps its place in the grid but has no icon or
      // badge, and a tap on it does nothing.
      if (utils::readSignInReward(dailyData[i].bouns, reward, s.log())) {
        engine::NodePtr icon =
            utils::createIcon(s, reward.reward.kind, reward.reward.id, reward.reward.count, false);
        icon->setPosition(centre);
        bg->addChild(icon);
        cell.reward = reward;
      }
      if (day == dailyCount && !signedToday())
        markToday(s, *bg, day, font);
      if (cell.reward && cell.reward->vip > 0)
        addVipBadge(s, *bg, *cell.reward, font);
      scrollView->container()->addChild(bg);
      cell.node = bg;
      // Every row adds a cell, even one without a reward, which keeps the index equal to the day
      // less 1.
      dailyNodeTabel.push_back(std::move(cell));
    }
  }

  // The effect is optional, and the band with the day's label is added even without it. Both get
  // tags so that updateDailyList() can take them off once the day has passed.
  void markToday(State& s, engine::Node& cell, int day, const std::string& font) {
    engine::Size size = cell.contentSize();
    engine::Vec2 centre{size.width / 2, size.height / 2};
    if (host::UiHost* ui = platform::uiBridge(s, "AddEffectNode")) {
      if (engine::NodePtr fx = ui->AddEffectNode(cell, kTodayEffect)) {
        fx->setTag(DailyGetLayout::effect);
        fx->setPosition(centre);
        ui->PlayEffectNode(*fx, 0);
      }
    }
    auto band = engine::LayerColor::create({0, 0, 0}, 150, {size.width, kBandHeight});
    band->setPosition(0, centre.y - kBandHeight / 2);
    auto label = engine::Label::create(platform::engineOf(s).measuringSurface(),
                                       format(s, "dailyGet_Day", {Value(day)}), font, 20);
    label->setPosition(size.width / 2, kBandHeight / 2);
    band->addChild(label);
    cell.addChild(band, 1, DailyGetLayout::band);
  }

  // The ribbon hangs from the cell's top left corner. Its order of 2 puts it above the band at 1
  // and below the stamp at 3.
  void addVipBadge(State& s, engine::Node& cell, const utils::SignInReward& reward,
                   const std::string& font) {
    engine::Director& d = platform::engineOf(s);
    auto ribbon = engine::Sprite::createWithFile(d.surface(), kVipPicture);
    ribbon->setAnchorPoint({0, 1});
    ribbon->setPosition(0, cell.contentSize().height);
    engine::Size rs = ribbon->contentSize();
    auto vip = engine::Label::create(
        d.measuringSurface(),
        utils::formatText("VIP%d", Args(std::initializer_list<Value>{Value(reward.vip)})), font,
        12);
    vip->setRotation(-45);
    vip->setPosition(rs.width * 0.3, rs.height * 0.7);
    ribbon->addChild(vip);
    // A multiplier without a numeral leaves the badge at its VIP level.
    if (std::optional<std::string> numeral = multiplierNumeral(reward.multiple)) {
      auto times = engine::Label::create(
          d.measuringSurface(), format(s, "dailyGet_Multiple", {Value(*numeral)}), font, 12);
      times->setRotation(-45);
      times->setPosition(rs.width * 0.45, rs.height * 0.55);
      ribbon->addChild(times);
    }
    cell.addChild(ribbon, 2);
  }

  // Safe to repeat with the same record: removal works by tag, and the stamp is added only if the
  // cell has none.
  void updateDailyList(State& s) {
    engine::Director& d = platform::engineOf(s);
    for (DayCell& cell : dailyNodeTabel) {
      if (cell.day >= dailyCount)
        continue;
      cell.node->removeChildByTag(DailyGetLayout::effect);
      cell.node->removeChildByTag(DailyGetLayout::band);
      if (!cell.node->childByTag(DailyGetLayout::stamp)) {
        auto stamp = engine::Sprite::createWithFile(d.surface(), kStampPicture);
        engine::Size size = cell.node->contentSize();
        stamp->setPosition(size.width / 2, size.height / 2);
        cell.node->addChild(stamp, 3, DailyGetLayout::stamp);
      }
    }
    if (scrollView) {
      int rows = rowCount();
      // Rows count from 0, so day 17 gives 16 / 5 = 3. A count below 1 uses row 0.
      int todayRow = dailyCount >= 1 ? (dailyCount - 1) / kCellsARow : 0;
      // With 7 rows, day 17 lies in row 3, below the limit of 4, and the view moves 300 from its
      // top position. From day 21 the row is 4 or more, and the view goes to its end so that it
      // does not scroll past the last row.
      if (todayRow < rows - kRowsShown) {
        engine::Vec2 top = scrollView->minContainerOffset();
        scrollView->setContentOffset({top.x, top.y + DAILYLISTHEIGHT * todayRow});
      } else {
        scrollView->setContentOffset(scrollView->maxContainerOffset());
      }
    }
    if (dailyBtn)
      dailyBtn->setEnabled(!signedToday());
  }

  // Where a point of the screen falls: the day of the cell that holds it, or -1.
  int checkNodeRange(engine::Vec2 p) const {
    for (const DayCell& cell : dailyNodeTabel) {
      // The point is converted into each cell's own space, which accounts for the scroll offset
      // and the cell's scale.
      if (cell.node->contentHolds(cell.node->convertToNodeSpace(p)))
        return cell.day;
    }
    return -1;
  }

  // Holds the team whose sign-in rows the page shows, not a time.
  int dailyTimer = 0;
  // Today's day, counted from 1; it is also the day sent with the claim.
  int dailyCount = 0;
  Value dailyFlag;
  std::vector<config::SignBaseRow> dailyData;
  // In day order, with day n at index n - 1; onTap() depends on this.
  std::vector<DayCell> dailyNodeTabel;
  engine::NodePtr rootNode;
  std::shared_ptr<engine::ControlButton> dailyBtn;
  std::shared_ptr<engine::ScrollView> scrollView;
};

}  // namespace

void dailyGetModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<DailyGetPage>(state, "dailyGet",
                                  {{"afterDailyUpdate", &DailyGetPage::afterDailyUpdate}});
}

void refreshDailyGet(State& state, const Value& window, Args args) {
  // Uses the same method name and function as the registration in dailyGetModule().
  refreshWindow(state, window, "afterDailyUpdate", &DailyGetPage::afterDailyUpdate, args);
}

}  // namespace arpg::script::module
