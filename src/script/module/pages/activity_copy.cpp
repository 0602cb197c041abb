// Load path script/module/mav_Activity_copy.
#include "script/module/pages/activity_copy.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "runtime/table.hpp"
#include "script/config/catalogue_tables.hpp"
#include "script/config/dungeon_tables.hpp"
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_main.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/activity_windows.hpp"
#include "script/module/framework/page.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/extern_module.hpp"
#include "script/utils/reward_icon.hpp"
#include "script/utils/reward_list.hpp"
#include "script/utils/split.hpp"
#include "script/utils/text_format.hpp"
#include "script/utils/wordtext.hpp"

namespace arpg::script::module {

using runtime::arg;
using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

constexpr std::string_view kPage = "activityCopy";
constexpr std::string_view kLayout = "ui_ccbi/mav_Activity_new_copy.ccbi";
// Required when the page's module loads, so that these modules have run before a press can ask for
// one of their windows.
constexpr std::string_view kOverlayModules[] = {
    "script/module/mav_Activity_copyPrize",
    "script/module/mav_Activity_copyRule",
    "script/module/mav_Activity_copySort",
};

// Tags of the layout: the working root's areas, then the widgets by the page's names.
constexpr int kTeamAreaPlain = 1;
// Mode 0 uses the plain area and other modes this one. drawAndBind shows one and hides the other,
// and teamArea picks the same one for filling.
constexpr int kTeamAreaWithDifficulties = 2;
constexpr int kSelectorTag = 15;
constexpr int kAttemptsAreaTag = 3;
constexpr int kSlotFrameTag = 1;
// Tags need to be unique only under one parent: 100 is the card icon inside a slot's frame here,
// and the title label inside a team area below.
constexpr int kSlotIconTag = 100;
enum CopyTag : int {
  tag_copy_label_difficulty = 150,
  tag_copy_btn_left = 206,
  tag_copy_btn_right = 207,
  tag_copy_label_num = 30,
  tag_copy_btn_addnum = 205,
  tag_copy_label_rule = 11,
  tag_copy_label_expend = 12,
  tag_copy_btn_began = 200,
  tag_copy_btn_rule = 201,
  tag_copy_btn_sort = 202,
  tag_copy_btn_prize = 204,
  tag_copy_label_title = 100,
  tag_copy_label_time = 101,
  tag_copy_btn_team = 203,
};
// The slot of the i-th team member (from 1) has the tag 11 + i.
constexpr int kFirstSlotTag = 12;

constexpr double kTeamIconScale = 0.8;
constexpr engine::Color3 kOpenColour{0, 255, 0};
constexpr engine::Color3 kLockedColour{255, 0, 0};
// The dungeon whose best is a score; the others count stars.
constexpr int kScoreDungeon = 18;

// What the page knows between presses and refreshes. The helpers below read it by const reference;
// moveDifficulty is the one that changes it, by choosing another difficulty.
struct CopyState {
  int copyPage = 0;
  int copyDifficultID = 1;
  double playerVip = 0;
  double playerLv = 0;
  // Starts as an empty table and not as null, so a dungeon without a record reads 0 for its
  // counters.
  TablePtr copyInfo = Table::make();
  config::ActivityCopyRow copyData;
  double ectypeType = 0;
  bool ready = false;  // the dungeon has its table row and its catalogue row
};

std::string line(const CopyState& page, std::string_view what) {
  // Gives log lines such as "activityCopy 18: no dungeon row".
  return std::string(kPage) + " " + std::to_string(page.copyPage) + ": " + std::string(what);
}

// A plain number becomes its digits. With no ":" in them pairEntries finds no pair, so an unlock
// mode of 0 means no entries, no lock levels and a top difficulty of 0.
std::string textOf(const config::NumberOrText& v) {
  if (const std::string* t = std::get_if<std::string>(&v))
    return *t;
  return std::to_string(std::get<int>(v));
}

// The entries "a:b" of a list of entries each closed by ";", in list order; empty pieces and
// pieces that are not two numbers are left out.
std::vector<std::pair<double, double>> pairEntries(std::string_view list) {
  // "1:10;2:20;" gives (1, 10) and (2, 20); whatever the split leaves after the last ";" is not
  // two parts and drops out. The order is kept because the lookups take the first match.
  std::vector<std::pair<double, double>> out;
  for (std::string_view piece : utils::splitString(list, ";")) {
    std::vector<std::string_view> two = utils::splitString(piece, ":");
    double a = 0;
    double b = 0;
    if (two.size() == 2 && utils::readNumber(two[0], a) && utils::readNumber(two[1], b))
      out.emplace_back(a, b);
  }
  return out;
}

double recordNumber(const CopyState& page, std::string_view field) {
  // A missing field counts as 0, which for "count" means no attempts left.
  return numberField(page.copyInfo, field).value_or(0);
}

void tip(State& s, std::string_view name) {
  if (host::UiHost* ui = platform::uiBridge(s, "ShowTip"))
    ui->ShowTip(utils::wordText(s, name));
}

// --- drawing ---

engine::Node* teamArea(State& s, engine::Node& root, const CopyState& page) {
  return widget<engine::Node>(
      s, &root, page.copyData.mode == 0 ? kTeamAreaPlain : kTeamAreaWithDifficulties, kPage);
}

void drawCounters(State& s, engine::Node& root, const CopyState& page) {
  if (engine::Node* attempts = widget<engine::Node>(s, &root, kAttemptsAreaTag, kPage)) {
    // With a count of 2 and 5 effective times the label reads "2/5".
    const Value counts[] = {Value(recordNumber(page, "count")),
                            Value(page.copyData.effectiveTimes)};
    setLabelText(s, attempts, tag_copy_label_num, utils::formatText("%d/%d", Args(counts, 2)),
                 kPage);
  }
  const Value best[] = {Value(recordNumber(page, "max"))};
  std::string_view format =
      utils::wordText(s, page.copyPage == kScoreDungeon ? "copy_max_score" : "copy_max_star");
  setLabelText(s, &root, tag_copy_label_expend, utils::formatText(format, Args(best, 1)), kPage);
}

// The battle team's cards in the slots 12, 13, ...: each slot that a card id of the team text
// fills gets that card's icon in place of the one it had; slots past the text keep theirs.
void updateTeamShow(State& s, engine::Node& area, const CopyState& page) {
  host::UiHost* ui = platform::uiBridge(s, "getCopyBattleInfo");
  // Without a host, or with an empty answer, the function stops before touching a slot, so the
  // icons already shown remain.
  std::string team = ui ? ui->getCopyBattleInfo() : std::string();
  if (team.empty())
    return;
  std::vector<std::string_view> cards = utils::splitString(team, ":");
  for (std::size_t i = 0; i < cards.size(); ++i) {
    double card = 0;
    if (!utils::readNumber(cards[i], card)) {
      s.log().write(line(page, "the battle team's piece " + std::to_string(i + 1) +
                                   " is no card id: \"" + std::string(cards[i]) + "\""));
      continue;
    }
    // The slot follows the piece's position in the text and not the number of icons placed: if the
    // second of three pieces is unreadable, slots 12 and 14 are filled and 13 keeps what it had.
    engine::Node* slot = area.childByTag(kFirstSlotTag + static_cast<int>(i));
    if (!slot) {
      s.log().write(line(page, "the battle team has more cards than the page has slots"));
      return;
    }
    engine::Node* frame = widget<engine::Node>(s, slot, kSlotFrameTag, kPage);
    if (!frame)
      continue;
    // The old icon goes first; a refresh fills the same frame again and would otherwise stack a
    // new icon on it under the same tag.
    frame->removeChildByTag(kSlotIconTag);
    engine::NodePtr icon = utils::createIcon(s, 1, card, std::nullopt, true);
    icon->setScale(kTeamIconScale);
    icon->setTag(kSlotIconTag);
    // Half the frame's width and height places the icon at the frame's centre, whatever size the
    // layout gives it.
    icon->setPosition(frame->contentSize().width / 2, frame->contentSize().height / 2);
    frame->addChild(std::move(icon));
  }
}

void fillTeamArea(State& s, engine::Node& area, const CopyState& page) {
  setLabelText(s, &area, tag_copy_label_title, page.copyData.activityName, kPage);
  setLabelText(s, &area, tag_copy_label_time, page.copyData.opendes, kPage);
  updateTeamShow(s, area, page);
}

// The level at which the first unlock entry of `difficulty` opens it; 0 when none names it.
double lockLevel(const CopyState& page, double difficulty) {
  // With "1:10;2:20;" difficulty 2 gives level 20 and difficulty 3 gives 0. The result is only
  // shown in the locked label; whether the difficulty is open is decided by difficultyOpen.
  for (const auto& [d, level] : pairEntries(textOf(page.copyData.unlockMode))) {
    if (d == difficulty)
      return level;
  }
  return 0;
}

int topDifficulty(const CopyState& page) {
  // Counts the entries without reading their numbers, so it is the highest difficulty only while
  // the list names them from 1 without gaps.
  return static_cast<int>(pairEntries(textOf(page.copyData.unlockMode)).size());
}

bool difficultyOpen(State& s, const CopyState& page) {
  // Tests the selected difficulty against the player level read in the build, so a level gained
  // while the page is open does not count until the page is built again.
  return isCopyDifficultUnlock(s, page.copyPage, page.playerLv, page.copyDifficultID);
}

void updateDifficultView(State& s, engine::Node& root, const CopyState& page) {
  // The label sits three levels down, area, selector, label, and each lookup needs the one before
  // it. If one is missing the label is left out and the rest of the page still works.
  engine::Node* area = widget<engine::Node>(s, &root, kTeamAreaWithDifficulties, kPage);
  engine::Node* selector = area ? widget<engine::Node>(s, area, kSelectorTag, kPage) : nullptr;
  auto* label =
      selector ? widget<engine::Label>(s, selector, tag_copy_label_difficulty, kPage) : nullptr;
  if (!label)
    return;
  if (difficultyOpen(s, page)) {
    std::optional<std::string_view> name = utils::difficultyName(page.copyDifficultID);
    label->setText(std::string(name.value_or("")));
    label->setColor(kOpenColour);
  } else {
    const Value level[] = {Value(lockLevel(page, page.copyDifficultID))};
    label->setText(utils::formatText(utils::wordText(s, "copy_difficult_lock"), Args(level, 1)));
    label->setColor(kLockedColour);
  }
}

// The counters, the team of the area in use and, with difficulties, the difficulty label.
void initView(State& s, engine::Node& root, const CopyState& page) {
  // Only fills and colours widgets and binds nothing, so both the build and each refresh can run
  // it.
  drawCounters(s, root, page);
  if (engine::Node* area = teamArea(s, root, page))
    fillTeamArea(s, *area, page);
  if (page.copyData.mode != 0)
    updateDifficultView(s, root, page);
}

// --- presses ---

// The attempts a player of exactly this VIP level may buy; 0 when no entry names the level.
double getBuyVipCount(const CopyState& page, double vip) {
  // With "5:2;6:3;" VIP 6 gives 3, but VIP 7 gives 0: a level does not inherit the entry below it,
  // so the list has to name each level that may buy.
  for (const auto& [level, count] : pairEntries(page.copyData.vipBuyTimes)) {
    if (level == vip)
      return count;
  }
  return 0;
}

void sendDifficulty(State& s, const CopyState& page) {
  if (host::UiHost* ui = platform::uiBridge(s, "setFightInterFaceDiff"))
    ui->setFightInterFaceDiff(page.copyDifficultID, page.ectypeType);
}

void touchByBegin(State& s, const CopyState& page) {
  // Attempts are tested before the lock, so a player with none left who has also selected a locked
  // difficulty gets the tip about attempts.
  if (recordNumber(page, "count") <= 0) {
    tip(s, "copy_fight_prompt");
    return;
  }
  if (page.copyData.mode == 1 && !difficultyOpen(s, page)) {
    tip(s, "copy_difficult_UnLock_prompt");
    return;
  }
  // The difficulty goes to the host before the fight view opens, so that the view opens with the
  // choice already made.
  sendDifficulty(s, page);
  if (host::UiHost* ui = platform::uiBridge(s, "openFightInterfaceView"))
    ui->openFightInterfaceView(page.copyPage);
  // The battle takes over: the hub's close routine empties the model (this page's state too).
  Value hub = heldWindow(s, "activityMain");
  // Closing comes last because it can take this page with it; nothing after it reads `page`.
  // Without a hub there is no window to close through, so onClose is called directly.
  if (hub.isNil()) {
    onClose(s);
  } else {
    closeHub(s, hub);
  }
}

void moveDifficulty(State& s, engine::Node& root, CopyState& page, int step) {
  int top = topDifficulty(page);
  // With a top of 3, a step up from 3 stays at 3 and a step down from 1 stays at 1. The lower
  // bound is applied last, so an empty unlock list, with a top of 0, still gives 1; std::clamp
  // would be undefined with such bounds.
  page.copyDifficultID = std::max(1, std::min(page.copyDifficultID + step, top));
  updateDifficultView(s, root, page);
  // A locked difficulty can be selected and is sent as well; touchByBegin is what refuses to start
  // it.
  sendDifficulty(s, page);
}

// Builds the window of class `cls` with `argument` and puts it on the hub as `name`.
void openOnHub(State& s, const CopyState& page, std::string_view cls, const Value& argument,
               std::string_view name, const Value& action = Value()) {
  // The hub is looked up before the window is made, so that without one no window is constructed
  // for nothing. Each later step that fails writes its own line and stops.
  Value hub = heldWindow(s, "activityMain");
  if (hub.isNil()) {
    s.log().write(line(page, "no hub to open " + std::string(cls) + " on"));
    return;
  }
  TablePtr c = s.global(cls).table();
  Value make = c ? c->get("new") : Value();
  if (!make.isFunction()) {
    s.log().write(line(page, "the window " + std::string(cls) + " does not exist"));
    return;
  }
  Value window = s.invoke(make, {argument}).first();
  // The shared pointer keeps the new node alive until it is attached; if the hub has gone by then,
  // the node is simply released.
  engine::NodePtr node = platform::nodePtrOf(window);
  if (!node) {
    s.log().write(line(page, "the window " + std::string(cls) + " made no node"));
    return;
  }
  // The action is set before the window goes on the hub, so the dialog is never on screen without
  // it.
  if (!action.isNil())
    platform::callMethod(s, window, "setFunc", {action});
  // The window's constructor or action may have closed the hub meanwhile.
  if (engine::Node* hubNode = platform::nodeOf(heldWindow(s, "activityMain")))
    hubNode->addChild(node, 0, name);
}

// What OK in the purchase dialog does: with the price in diamonds at that moment, the purchase
// request; else the tip. It holds the dungeon's values, not the page, which may be gone by then.
Value purchaseAction(const CopyState& page) {
  // Copied so that the action can outlive the page. The price is thus the one shown in the
  // dialog's text, while the balance is read only when the action runs.
  double activityId = page.copyPage;
  double ectypeType = page.ectypeType;
  double price = page.copyData.price;
  return Value(runtime::makeFunction(
      "activityCopy.buyFightNum", [activityId, ectypeType, price](State& s, Args) {
        host::UiHost* ui = platform::uiBridge(s, "GetDimond");
        if (!ui)
          return ValueList();
        std::optional<double> balance = platform::wholeReadout(s, "GetDimond", ui->GetDimond());
        // A balance equal to the price is enough: 50 diamonds buy at a price of 50. A balance that
        // can't be read counts as too little and leads to the tip.
        if (balance && *balance >= price) {
          ui->ReqActivityCopyFightNum(activityId, ectypeType);
        } else {
          ui->ShowTip(utils::wordText(s, "buy_coin_no_diamond"));
        }
        return ValueList();
      }));
}

void touchByBuyFightNum(State& s, const CopyState& page) {
  // Buying is refused while attempts remain, so a purchase can follow only when the count is 0.
  if (recordNumber(page, "count") > 0) {
    tip(s, "copy_buy_fight_num");
    return;
  }
  double allowance = getBuyVipCount(page, page.playerVip);
  // Three conditions must hold: the dungeon sells attempts, the VIP level has an allowance, and it
  // isn't used up. With an allowance of 3, a "buy" of 2 passes and a "buy" of 3 is refused.
  if (page.copyData.buyTimes != 1 || allowance <= 0 || recordNumber(page, "buy") >= allowance) {
    tip(s, "copy_no_buy_fight_num");
    return;
  }
  const Value price[] = {Value(page.copyData.price)};
  TablePtr tips = Table::make();
  tips->set("text",
            Value(utils::formatText(utils::wordText(s, "copy_buy_fight_tips"), Args(price, 1))));
  openOnHub(s, page, "activityTips", Value(tips), "copyTipsView", purchaseAction(page));
}

// --- the class ---

class ActivityCopyPage : public Page {
 public:
  ActivityCopyPage(State&, const Value& self) : Page(self, kPage) {}

  // Loads the layout, reads the player and the tables, then draws. A missing layout doesn't stop
  // the reading; it only leaves root_ empty, and the later methods test for that.
  void build(State& s, Args a) {
    root_ = loadLayout(s, kLayout);
    std::optional<double> id = numberOf(arg(a, 0));
    // An id that is no activity finds no row below, which says so.
    page_.copyPage = id ? runtime::toInteger<int>(*id).value_or(0) : 0;
    // A read-out without a usable answer counts as none: no VIP level, no player level.
    if (host::UiHost* ui = platform::uiBridge(s, "GetVip"))
      page_.playerVip = platform::wholeReadout(s, "GetVip", ui->GetVip()).value_or(0);
    if (host::UiHost* ui = platform::uiBridge(s, "GetRoleLevel"))
      page_.playerLv = platform::wholeReadout(s, "GetRoleLevel", ui->GetRoleLevel()).value_or(0);
    const content::RowSet<config::ActivityCopyRow>* rows = config::activityCopyTable().rows(s);
    const config::ActivityCopyRow* row = rows && id ? rows->find(*id) : nullptr;
    const config::FestivalMainRow* catalogue =
        id ? config::festivalMainTable().row(s, *id) : nullptr;
    if (!row || !catalogue) {
      // The dungeon row is tested first, so when both rows are missing the line names that one.
      // The page then stays unready and ignores presses and refreshes.
      s.log().write(line(page_, row ? "no catalogue row" : "no dungeon row"));
      return;
    }
    page_.copyData = *row;
    page_.ectypeType = catalogue->ectypeType;
    // Set only after both rows have been read, because the drawing and the presses use their
    // values without testing them again.
    page_.ready = true;
    if (TablePtr record = activityRecord(s, page_.copyPage)) {
      page_.copyInfo = record;
    } else {
      s.log().write(line(page_, "no record; it counts as no attempts"));
    }
    if (root_)
      drawAndBind(s, *root_);
  }

  ValueList afterUpdateView(State& s, Args) {
    // Fetches the record anew and redraws; the VIP level, the player level and the selected
    // difficulty stay as they were.
    if (!page_.ready || !root_)
      return {};
    if (TablePtr record = activityRecord(s, page_.copyPage)) {
      page_.copyInfo = record;
    } else {
      s.log().write(line(page_, "no record to refresh from; the page keeps the one it read"));
    }
    initView(s, *root_, page_);
    return {};
  }

  void onButton(State& s, engine::Node& sender) override {
    // The root is tested as well as the flag because the left and right buttons dereference it to
    // redraw the difficulty label.
    if (!page_.ready || !root_)
      return;
    switch (sender.tag()) {
      case tag_copy_btn_began:
        touchByBegin(s, page_);
        break;
      case tag_copy_btn_rule:
        openOnHub(s, page_, "copyRule", Value(page_.copyData.ruleDes), "copyRuleView");
        break;
      case tag_copy_btn_sort:
        openOnHub(s, page_, "copySort", Value(page_.copyPage), "copySortView");
        break;
      case tag_copy_btn_team:
        if (host::UiHost* ui = platform::uiBridge(s, "openBattleTeamView"))
          ui->openBattleTeamView();
        break;
      case tag_copy_btn_prize:
        openOnHub(s, page_, "copyPrize", Value(page_.copyPage), "copyPrizeView");
        break;
      case tag_copy_btn_addnum:
        touchByBuyFightNum(s, page_);
        break;
      case tag_copy_btn_left:
        moveDifficulty(s, *root_, page_, -1);
        break;
      case tag_copy_btn_right:
        moveDifficulty(s, *root_, page_, 1);
        break;
      default:
        break;
    }
  }

 private:
  void drawAndBind(State& s, engine::Node& root) {
    bool plain = page_.copyData.mode == 0;
    if (engine::Node* area = widget<engine::Node>(s, &root, kTeamAreaPlain, kPage))
      area->setVisible(plain);
    if (engine::Node* area = widget<engine::Node>(s, &root, kTeamAreaWithDifficulties, kPage)) {
      area->setVisible(!plain);
      // A plain dungeon doesn't look for the selector at all, so its two arrow buttons are neither
      // bound nor reported as missing.
      if (engine::Node* selector =
              plain ? nullptr : widget<engine::Node>(s, area, kSelectorTag, kPage)) {
        bindButton(s, selector, tag_copy_btn_left);
        bindButton(s, selector, tag_copy_btn_right);
      }
    }
    // The team button is bound once, here; the team area is filled again at every refresh.
    if (engine::Node* area = teamArea(s, root, page_)) {
      bindButton(s, area, tag_copy_btn_team);
      // The button is only disabled, not hidden, when the dungeon doesn't use cards.
      if (auto* team = widget<engine::ControlButton>(s, area, tag_copy_btn_team, kPage))
        team->setEnabled(page_.copyData.useCard != 0);
    }
    setLabelText(s, &root, tag_copy_label_rule, page_.copyData.gameplayDes, kPage);
    for (int tag : {tag_copy_btn_began, tag_copy_btn_rule, tag_copy_btn_prize, tag_copy_btn_sort})
      bindButton(s, &root, tag);
    if (engine::Node* attempts = widget<engine::Node>(s, &root, kAttemptsAreaTag, kPage))
      bindButton(s, attempts, tag_copy_btn_addnum);
    // A plain childByTag is enough, as bindButton above has already written the line if this
    // button is missing. It is shown only for a dungeon whose rank field is 1.
    if (engine::Node* sort = root.childByTag(tag_copy_btn_sort))
      sort->setVisible(page_.copyData.rank == 1);
    initView(s, root, page_);
  }

  engine::NodePtr root_;
  CopyState page_;
};

}  // namespace

void activityCopyModule(State& state) {
  // The base class and the overlay modules are required before the page class is defined, since
  // defineWindowClass leaves loading what the class needs to its caller.
  state.require("script/module/ccbNode");
  for (std::string_view overlay : kOverlayModules)
    state.require(overlay);
  defineWindowClass<ActivityCopyPage>(state, kPage,
                                      {
                                          {"afterUpdateView", &ActivityCopyPage::afterUpdateView},
                                      });
}

void refreshActivityCopy(State& state, const Value& window, Args args) {
  // Calls the controller directly when this page's class made the window; another window gets its
  // "afterUpdateView" called by name with the same arguments.
  refreshWindow(state, window, "afterUpdateView", &ActivityCopyPage::afterUpdateView, args);
}

}  // namespace arpg::script::module
