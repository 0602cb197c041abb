/*
 * Runs the stamina page inside the activity hub at chosen server times and checks when its button
 * can be pressed. open() sets the clock, builds the hub on page 2 with a given warreserve value
 * and drops the requests made so far; root(), button() and words() then look the widgets up
 * afresh. tick() moves the time and lets the page's own check run. Claims go out as a request, and
 * the answer comes back through updateActivity.
 */
#include "script/module/pages/physical_get_page.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "runtime/table.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/activity_fixture.hpp"

namespace arpg::script::testing {
namespace {

using runtime::Value;

// Server times in the default zone, UTC+8: 1435881600 is 08:00 local.
constexpr double at(int hour, int minute = 0, int second = 0) {
  // Hours before 8 give a negative offset on the same date. at(12, 30) is 1435881600 + 14400 +
  // 1800 = 1435897800.
  return 1435881600 + (hour - 8) * 3600.0 + minute * 60.0 + second;
}

struct StaminaPage : ActivityFixture {
  Value hub;

  void open(double time, const std::string& warreserve) {
    // Set before the page is built, since tests read the button right after opening, without a
    // tick.
    session.ui().readouts.serverTime = time;
    hub = call(
        "showActivityView",
        {Value("2:1"), Value("{id=1,team=1,count=1,flag=1};{id=2,warreserve=" + warreserve + "}"),
         Value(2)});
    ASSERT_TRUE(nodeOf(hub));
    place(hub);
    session.ui().clearRequests();
  }
  engine::Node* root() {
    Value page = hubPage(hub, "physicalView");
    engine::Node* layout = nodeOf(page.table() ? page.table()->get("_ccb") : Value());
    return layout ? layout->childByTag(1) : nullptr;
  }
  engine::ControlButton* button() {
    return dynamic_cast<engine::ControlButton*>(root()->childByTag(10));
  }
  std::string words() { return dynamic_cast<engine::Label*>(root()->childByTag(12))->text(); }
  // One second of the clock, at `time`.
  void tick(double time) {
    // The server time must change before the clock advances, so that the check run by this step
    // sees the new time. The jump may be hours although one second passes.
    session.ui().readouts.serverTime = time;
    director.advance(1);
  }
};

TEST_F(StaminaPage, TheButtonFollowsTheFeastHoursAndTheDaysClaimState) {
  struct Case {
    double time;
    const char* warreserve;
    bool enabled;
    const char* words;
  };
  // Both feasts include their first second and exclude their end: 12:00 to 14:00 and 18:00 to
  // 20:00. A warreserve of 1 blocks the noon feast but not the evening one, and 2 blocks the
  // evening.
  const Case cases[] = {
      {at(11, 59, 59), "0", false, "领取"}, {at(12), "0", true, "领取"},
      {at(13, 59, 59), "0", true, "领取"},  {at(14), "0", false, "领取"},
      {at(12, 30), "1", false, "已领取"},   {at(18), "1", true, "领取"},
      {at(19), "2", false, "已领取"},       {at(19, 59), "0", true, "领取"},
      {at(20), "1", false, "领取"},         {at(12), "\"x\"", false, "已领取"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.time) + " " + c.warreserve);
    open(c.time, c.warreserve);
    EXPECT_EQ(button()->isEnabled(), c.enabled);
    EXPECT_EQ(words(), c.words);
    EXPECT_FALSE(root()->childByTag(11)->isVisible());
    state.invoke(state.global("activityModle").table()->get("onClose"), {});
  }
}

TEST_F(StaminaPage, TheSecondlyCheckOnlyEverMakesTheStaminaClaimable) {
  open(at(11, 59, 59), "0");
  EXPECT_FALSE(button()->isEnabled());
  tick(at(12));
  EXPECT_TRUE(button()->isEnabled());
  EXPECT_TRUE(state.log().contains("time = 12:00:00"));
  EXPECT_TRUE(state.log().contains("state = 1"));
  // Past the feast hours the check changes nothing.
  tick(at(14));
  EXPECT_TRUE(button()->isEnabled());
  EXPECT_TRUE(state.log().contains("state = 2"));

  // The second half starts from a claimed noon feast, where the check must change the words as
  // well as enable the button.
  state.invoke(state.global("activityModle").table()->get("onClose"), {});
  open(at(12, 30), "1");
  EXPECT_EQ(words(), "已领取");
  tick(at(18));
  EXPECT_TRUE(button()->isEnabled());
  EXPECT_EQ(words(), "领取");
}

TEST_F(StaminaPage, ThePressAsksAndTheAnswerShowsTheStaminaBeforeSettingTheButton) {
  open(at(12), "0");
  director.tap(button()->convertToWorldSpace({85, 30}));
  EXPECT_EQ(session.ui().requests(), std::vector<std::string>{"ReqActivityReward(2, 2, 0)"});
  session.ui().clearRequests();
  call("updateActivity", {Value(2), Value("{id=2,warreserve=1}")});
  // The press alone showed no tip; it comes with the answer.
  EXPECT_EQ(session.ui().requests(), std::vector<std::string>{"showRwardTips(\"0:3:60;\")"});
  EXPECT_FALSE(button()->isEnabled());
  EXPECT_EQ(words(), "已领取");
  // Every refresh shows it, whatever the state it brings.
  session.ui().clearRequests();
  call("updateActivity", {Value(2), Value("{id=2,warreserve=0}")});
  EXPECT_EQ(session.ui().requests(), std::vector<std::string>{"showRwardTips(\"0:3:60;\")"});
  EXPECT_TRUE(button()->isEnabled());
}

TEST_F(StaminaPage, TheCheckStopsWithThePage) {
  open(at(11, 59, 59), "0");
  engine::Node* entry1 = hubCell(hub, 1);
  director.tap(entry1->convertToWorldSpace({67.5, 32}));
  // Opening logs too, so the log is emptied before 12:00, the moment at which a running check
  // would write its state.
  state.log().clear();
  tick(at(12));
  tick(at(12, 0, 1));
  EXPECT_FALSE(state.log().contains("state = "));
}

}  // namespace
}  // namespace arpg::script::testing
