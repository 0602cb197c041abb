/*
 * Checks the session language of `ui-run` at two levels. The fixture tests hand single lines to
 * UiSession::step() and look at the fault it answers, the scene, the state's log and the traced
 * output, which share one sim::Session. The UiRun tests pass a session file to the command line's
 * run() and look at exit code, stdout and stderr. Messages and trace lines are compared as exact
 * text, so a change of wording there has to be made here too.
 */
#include "ui_session.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli.hpp"
#include "engine/control_button.hpp"
#include "engine/node.hpp"
#include "runtime/table.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/ui_api.hpp"
#include "script/utils/device_clock.hpp"
#include "sim/session.hpp"

namespace arpg::cli {
namespace {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

// A session whose layer has one entry point of the test's own: `openPanel` answers a layer
// holding a button of tag 7 in a node of tag 1, whose press asks the bridge for the server time
// and writes it to the log; `closePanel` asks the host to close the hub.
struct UiSessionTest : ::testing::Test {
  sim::Session session{script::allModules(), sim::SessionOptions{1, true}};
  std::ostringstream out;
  std::unique_ptr<UiSession> session_ui;
  int presses = 0;

  // The entry points are found by name when a `call` step runs. openPanel ignores its arguments,
  // so a test can call it with four or with none, and it builds a new layer at each call.
  void SetUp() override {
    session.state().define("openPanel", [this](State& s, Args) {
      auto layer = engine::Layer::create();
      auto holder = engine::Node::create();
      holder->setTag(1);
      holder->setPosition(100, 50);
      auto button = engine::ControlButton::create();
      button->setTag(7);
      button->setPreferredSize({40, 20});
      button->setPosition(20, 10);
      // The handler runs long after openPanel has returned, so it refers to the fixture and to the
      // session's state, not to locals of this call.
      button->addHandler(
          engine::kTouchUpInside, [this, &s](engine::ControlButton&, engine::ControlEvent) {
            ++presses;
            if (host::UiHost* bridge = script::platform::uiBridge(s, "GetDaliyChargeTimes"))
              s.log().write("time " +
                            std::to_string(static_cast<long long>(bridge->GetDaliyChargeTimes())));
          });
      holder->addChild(button);
      layer->addChild(holder);
      return ValueList(script::platform::nodeValue(s, layer));
    });
    session.state().define("closePanel", [](State& s, Args) {
      if (host::UiHost* bridge = script::platform::uiBridge(s, "CloseActivitylayer"))
        bridge->CloseActivitylayer();
      // An empty list makes the trace read `> closePanel()` with no result, where openPanel's line
      // ends in ` = table`.
      return ValueList();
    });
    // Start-up has traced its own lines by now, such as `> load("main") = true`. Dropping them
    // lets the expected output begin at the load of activityUtils.
    session.trace().clear();
    session_ui = std::make_unique<UiSession>(session, out);
  }
  UiSession& ui() { return *session_ui; }

  // Feeds the lines in order and keeps one answer for each, going on after a fault. An empty
  // string means the line was accepted, so a vector of n empty strings is what n good lines give.
  std::vector<std::string> run(const std::vector<std::string>& lines) {
    std::vector<std::string> faults;
    for (const std::string& l : lines)
      faults.push_back(ui().step(l));
    return faults;
  }
};

TEST_F(UiSessionTest, ACallPlacesTheNodeAndATapPressesTheButtonAtItsCentre) {
  // The comment and the blank line count as accepted steps, which makes seven answers. The path
  // 1/7 is the holder's tag, then the button's; the layer above them is given no tag and does not
  // appear in it.
  std::vector<std::string> faults =
      run({"set GetDaliyChargeTimes 1435967999", "call openPanel 1 \"a b\" nil true",
           "call openPanel", "tap 1/7", "# a comment", "", "dump 1"});
  EXPECT_EQ(faults, std::vector<std::string>(7));
  // Two panels lie at the same place by now, yet one tap presses one button.
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(session.state().log().contains("time 1435967999"));
  // The button's centre: the holder at (100, 50), the button's centre at (20, 10) in it.
  std::string expected =
      "> load(\"script/utils/activityUtils\") = true\n"
      "> openPanel(1, \"a b\", nil, true) = table\n"
      "> openPanel() = table\n"
      "> tap(120, 60)\n"
      "GetDaliyChargeTimes() = 1435967999\n";
  EXPECT_EQ(out.str().substr(0, expected.size()), expected);
  EXPECT_NE(out.str().find("ControlButton tag=7"), std::string::npos) << out.str();
  // Each call answered a new layer, and each was placed.
  EXPECT_EQ(script::platform::engineOf(session.state()).scene()->children().size(), 2u);
}

TEST_F(UiSessionTest, AWanderingDragIsTracedAndACloseRequestTakesTheHubOff) {
  session.state().define("showActivityView", [](State& s, Args) {
    return ValueList(script::platform::nodeValue(s, engine::Layer::create()));
  });
  // The drag has three points, from (10, 10) to (40, 10) and back, and is traced as one line.
  EXPECT_EQ(run({"call showActivityView", "drag 10 10 40 10 10 10", "call closePanel"}),
            std::vector<std::string>(3));
  EXPECT_TRUE(script::platform::engineOf(session.state()).scene()->children().empty());
  EXPECT_EQ(out.str(),
            "> load(\"script/utils/activityUtils\") = true\n"
            "> showActivityView() = table\n> drag(10, 10, 40, 10, 10, 10)\n> closePanel()\n"
            "CloseActivitylayer()\n");
}

TEST_F(UiSessionTest, SetClockStopsTheDeviceClockThatTheWindowsRead) {
  auto& clock = session.state().service<script::utils::DeviceClock>();
  EXPECT_EQ(run({"set clock 1456761600"}), std::vector<std::string>(1));
  // Exact equality holds because the clock stands still at the time it was set to; a running one
  // would have moved on.
  EXPECT_EQ(clock.now().time_since_epoch(), std::chrono::seconds(1456761600));
  // Times before 1970 are accepted: -86400 is one day before the epoch.
  EXPECT_EQ(run({"set clock -86400"}), std::vector<std::string>(1));
  EXPECT_EQ(clock.now().time_since_epoch(), std::chrono::seconds(-86400));
  // The bridge's server time is another clock, which it leaves alone.
  EXPECT_EQ(session.ui().readouts.serverTime, 1435881600);
}

TEST_F(UiSessionTest, ABadLineSaysWhy) {
  struct Case {
    const char* line;
    std::size_t column;  // of what is wrong, in characters
    const char* fault;
  };
  // Columns start at 1. A step with the wrong number of words is reported at column 1, a bad
  // argument at its first character: in `drag 1 2 x 4` the x is the tenth. An unclosed text points
  // at its opening quote, a bad escape at its backslash. `set` differs: a bad value is reported at
  // the name before it, column 5.
  const Case cases[] = {
      {"fly 1", 1, "unknown step fly"},
      {"call", 1, "call needs the name of an entry point"},
      {"call noSuchEntry", 6, "no entry point named noSuchEntry"},
      {"call openPanel abc", 16, "argument 1 is no number, \"text\", nil, true or false: abc"},
      {"call openPanel \"open", 16, "a text is not closed"},
      {"call openPanel \"a\\q\"", 18, "unknown escape \\q in a text"},
      {"call openPanel \"a\"b", 19, "a text runs into the next word"},
      {"tap", 1, "tap takes one path"},
      {"tap 9/9", 5, "no node at 9/9"},
      {"drag 1 2 3", 1, "drag takes two points or more, x and y each"},
      {"drag 1 2 x 4", 10, "drag takes numbers"},
      {"advance -5", 9, "advance takes a number of milliseconds from 0 to 86400000"},
      {"advance", 1, "advance takes a number of milliseconds from 0 to 86400000"},
      // The clock replays every missed tick: a step of years would run for hours.
      {"advance 86400001", 9, "advance takes a number of milliseconds from 0 to 86400000"},
      {"advance 1e10", 9, "advance takes a number of milliseconds from 0 to 86400000"},
      {"set GetVip", 1, "set takes a read-out, maybe its argument, and a value"},
      {"set GetVip many", 5, "GetVip answers a number"},
      {"set ShowTip 1", 5, "no read-out named ShowTip"},
      {"set clock", 5, "set clock takes a whole number of seconds since 1970-01-01 00:00 UTC"},
      {"set clock 1.5", 5, "set clock takes a whole number of seconds since 1970-01-01 00:00 UTC"},
      {"set clock 1e300", 5,
       "set clock takes a whole number of seconds since 1970-01-01 00:00 UTC"},
      {"set clock \"5\"", 5,
       "set clock takes a whole number of seconds since 1970-01-01 00:00 UTC"},
      {"set clock 5 6", 5, "set clock takes a whole number of seconds since 1970-01-01 00:00 UTC"},
      {"dump 1 2", 1, "dump takes one path or none"},
      {"dump 404", 6, "no node at 404"},
  };
  // One session takes the whole table, so a refused line must leave it ready for the next.
  // faultColumn() belongs to the latest step and is read before another runs.
  for (const Case& c : cases) {
    EXPECT_EQ(ui().step(c.line), c.fault) << c.line;
    EXPECT_EQ(ui().faultColumn(), c.column) << c.line;
  }
  // Columns count characters: the three bytes of one CJK character are one column.
  EXPECT_EQ(ui().step("call \"\xe5\x8b\x87\"x"), "a text runs into the next word");
  // The opening quote is column 6, the character 7, the closing quote 8 and the x 9. Counted in
  // bytes the x would be at 11.
  EXPECT_EQ(ui().faultColumn(), 9u);
}

TEST(UiRun, ABadLineStopsTheSessionWithItsNumberAndExitTwo) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "ui_run_bad.session";
  {
    // The inner block closes the stream, so the text is written out before run() opens the file.
    std::ofstream f(file);
    f << "# first\nadvance 10\nadvance ten\ndump\n";
  }
  std::ostringstream out, err;
  int code = run({"ui-run", file.string()}, out, err);
  EXPECT_EQ(code, 2);
  // Without --log the bad line is all that stderr says.
  EXPECT_EQ(err.str(), "arpg: ui-run: " + file.string() +
                           ":3:9: advance takes a number of milliseconds from 0 to 86400000\n");
  EXPECT_EQ(out.str(), "");
  std::filesystem::remove(file);

  std::ostringstream out2, err2;
  EXPECT_EQ(run({"ui-run", (file.string() + ".missing")}, out2, err2), 2);
  EXPECT_EQ(err2.str(), "arpg: ui-run: " + file.string() + ".missing: cannot be read\n");
}

// Without the trace nothing else is printed between two dumps, so a blank line parts them.
TEST(UiRun, ABlankLinePartsTwoDumpsWithoutTheTrace) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "ui_run_dumps.session";
  {
    std::ofstream f(file);
    f << "dump\nadvance 10\ndump\n";
  }
  const std::string screen = "Scene pos=(0,0) size=1138x640\n";
  std::ostringstream out, err;
  EXPECT_EQ(run({"ui-run", file.string()}, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), screen + "\n" + screen);
  std::ostringstream traced, err2;
  EXPECT_EQ(run({"ui-run", file.string(), "--trace"}, traced, err2), 0) << err2.str();
  // With the trace, `> advance(10)` already parts the dumps and no blank line is added.
  EXPECT_EQ(traced.str(), "> load(\"script/utils/activityUtils\") = true\n" + screen +
                              "> advance(10)\n" + screen);
  std::filesystem::remove(file);
}

// The sample sessions are what a designer starts from: each plays to its end.
TEST(UiRun, EverySampleSessionPlaysToItsEnd) {
  // Counted so that a folder without a .session file fails instead of passing with nothing played.
  std::size_t played = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(ARPG_TEST_ASSETS) / "sessions")) {
    if (entry.path().extension() != ".session")
      continue;
    std::ostringstream out, err;
    EXPECT_EQ(run({"ui-run", entry.path().string(), "--trace"}, out, err), 0)
        << entry.path() << "\n"
        << err.str();
    // Exit 0 is not enough: an `arpg: ` message fails the sample too, while other text on stderr
    // is let through.
    EXPECT_EQ(err.str().find("arpg: "), std::string::npos) << err.str();
    ++played;
  }
  EXPECT_GT(played, 0u);
}

TEST(UiRun, TheHubSampleSwitchesPageByTapAndIsTakenOffWhenClosed) {
  std::ostringstream out, err;
  ASSERT_EQ(
      run({"ui-run", std::string(ARPG_TEST_ASSETS) + "/sessions/hub.session", "--trace"}, out, err),
      0);
  const std::string o = out.str();
  // One switch: the second tap was on the selected entry and the drag wandered off.
  std::size_t first = o.find("updateActivityMsg(2)");
  // Has to be fatal: with npos the search below would start at npos + 1, which wraps to 0.
  ASSERT_NE(first, std::string::npos) << o;
  EXPECT_EQ(o.find("updateActivityMsg(", first + 1), std::string::npos) << o;
  EXPECT_NE(o.find("> tap(1060, 582)\nCloseActivitylayer()\n"), std::string::npos) << o;
  // The last dump: the screen is empty again.
  const std::string tail = "CloseActivitylayer()\nScene pos=(0,0) size=1138x640\n";
  // Guards the unsigned subtraction below, which would wrap for a shorter output and make substr()
  // throw.
  ASSERT_GE(o.size(), tail.size());
  EXPECT_EQ(o.substr(o.size() - tail.size()), tail);
}

}  // namespace
}  // namespace arpg::cli
