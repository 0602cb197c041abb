/*
 * These tests drive a host built on the base class through the MapHost interface and check both
 * the answers and the lines it logs. The log callback given at construction collects lines in a
 * vector, which the tests compare with the exact expected wording. Operations the small host
 * overrides must work silently, while the others give a neutral answer and are named in the log
 * once per host. The last test runs a level script through a runtime state against the same kind
 * of host.
 */
#include "host/map_host_base.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/host_classes.hpp"
#include "runtime/state.hpp"
#include "script/modules.hpp"

namespace arpg::host {
namespace {

// A host that has implemented two operations so far.
class StartingHost : public MapHostBase {
 public:
  using MapHostBase::MapHostBase;

  double getCurWave() override { return 2; }
  void setTotalWave(double waveCount) override { totalWaves = waveCount; }

  // Starts at 0, so a later value above 0 shows that a call reached the override.
  double totalWaves = 0;
};

// The wording must match the base's line byte for byte, since the tests compare whole lines.
std::string unimplementedLine(const std::string& operation, const std::string& does) {
  return "MapHost::" + operation + " is not implemented by the host: it " + does + " (said once)";
}

TEST(MapHostBase, AnOperationNotOverriddenAnswersNeutrallyAndIsNamedOnceWhateverItsCalls) {
  std::vector<std::string> lines;
  StartingHost host([&lines](std::string_view line) { lines.emplace_back(line); });
  MapHost& map = host;
  struct Case {
    const char* operation;
    std::function<double()> call;
    double answer;
    const char* does;
  };
  // Zero alone would not prove the range rule: getRandomInt(3, 9) must answer 3 and
  // getRandomFloat(-0.5, 0.5) must answer -0.5. Calls that return bool or nothing are mapped to a
  // double so that one table can hold them all.
  const Case cases[] = {
      {"getObjPosX", [&] { return map.getObjPosX(4); }, 0, "answers 0"},
      {"isObjAlive", [&] { return map.isObjAlive(4) ? 1.0 : 0.0; }, 0, "answers false"},
      {"getRandomInt", [&] { return map.getRandomInt(3, 9); }, 3,
       "answers the low end of the range"},
      {"getRandomFloat", [&] { return map.getRandomFloat(-0.5, 0.5); }, -0.5,
       "answers the low end of the range"},
      {"addMonster",
       [&] {
         map.addMonster(100101, 7, 300, 160, 0);
         return 0.0;
       },
       0, "does nothing"},
      {"expTowerHardMode", [&] { return map.expTowerHardMode() ? 1.0 : 0.0; }, 0, "answers false"},
  };
  for (const Case& c : cases) {
    lines.clear();
    EXPECT_EQ(c.call(), c.answer) << c.operation;
    // The second call must give the same answer but add no line, so exactly one line is left for
    // the comparison below.
    EXPECT_EQ(c.call(), c.answer) << c.operation;
    EXPECT_EQ(lines, std::vector<std::string>{unimplementedLine(c.operation, c.does)})
        << c.operation;
  }
  lines.clear();
  map.setTotalWave(5);
  EXPECT_EQ(map.getCurWave(), 2);
  EXPECT_EQ(host.totalWaves, 5);
  EXPECT_TRUE(lines.empty());
}

TEST(MapHostBase, WithoutALogItStillAnswersNeutrally) {
  StartingHost host;
  MapHost& map = host;
  EXPECT_EQ(map.getKillCount(), 0);
  EXPECT_EQ(map.getRandomInt(2, 4), 2);
  map.PlayBgMusic("city");
}

// A host that starts from the base plays a level's opening through the layer: nothing fails,
// and the log names, once each, the operations that the level needs and the host lacks.
TEST(MapHostBase, ALevelRunsOnAHostThatImplementsLittleAndTheLogSaysWhatItLacks) {
  std::vector<std::string> lines;
  StartingHost host([&lines](std::string_view line) { lines.emplace_back(line); });
  runtime::State state(script::allModules());
  // The callback refers to the host on the stack. The host and its lines are declared before the
  // state, so they are destroyed after it.
  state.service<HostClasses>().mapHostInstance = [&host]() -> MapHost* { return &host; };
  ASSERT_TRUE(state.load("copy/copy_10021"));
  state.call("loadConfig", {});
  state.call("newWaveEnemy", {});
  // A second wave repeats operations already called, which gives the said-once rule something to
  // catch.
  state.call("newWaveEnemy", {});
  state.call("checkWaveResult", {});

  EXPECT_GT(host.totalWaves, 0);
  const std::set<std::string> distinct(lines.begin(), lines.end());
  // A repeated line would shrink the set but not the vector, so equal sizes mean no line came
  // twice.
  EXPECT_EQ(distinct.size(), lines.size());
  for (const char* operation : {"setMapRange", "setWaveRange", "addMonster"})
    EXPECT_TRUE(distinct.count(unimplementedLine(operation, "does nothing"))) << operation;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("MapHost::getCurWave"), std::string::npos);
    EXPECT_EQ(line.find("MapHost::setTotalWave"), std::string::npos);
  }
}

}  // namespace
}  // namespace arpg::host
