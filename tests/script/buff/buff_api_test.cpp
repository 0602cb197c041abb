/*
 * Runs the script functions that buff modules call against a buff object that records calls as
 * text, and compares those texts with what the scripts should have asked for. The fixture gives
 * the script state a lookup that answers the recorder for object 5 with buff 10100 and null
 * otherwise. A test loads a module, binds it with `bfLazyInit`, calls its functions by name and
 * reads two separate records: the calls that reached the buff, and the error lines in the state's
 * log. Binding has to follow the load, because loading resets the bound buff.
 */
#include "script/buff/buff_api.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_classes.hpp"
#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/buff/buff_modules.hpp"

namespace arpg::script::buff {
namespace {

using runtime::Value;
using runtime::ValueList;

// A buff object that writes every call it gets, in the trace's form.
class RecordingBuff final : public host::BuffHost {
 public:
  // Kept in call order, so comparing the whole vector checks the order too. A test that looks at
  // several phases clears it between them.
  std::vector<std::string> calls;

  // The comma operator notes the call first and then yields the answer. The getters answer
  // different values (5, 10100, 77), so a wrapper wired to the wrong getter shows in its result as
  // well as in the record.
  double getObjIdx() override { return note("getObjIdx()"), 5; }
  double getBuffId() override { return note("getBuffId()"), 10100; }
  void setBuffTime(double t) override { note("setBuffTime(" + n(t) + ")"); }
  void addEvent(double type, double idx, std::string_view func, double param) override {
    note("addEvent(" + n(type) + ", " + n(idx) + ", " + std::string(func) + ", " + n(param) + ")");
  }
  void removeEvent(double type, double idx) override {
    note("removeEvent(" + n(type) + ", " + n(idx) + ")");
  }
  void playEffect(std::string_view e) override { note("playEffect(" + std::string(e) + ")"); }
  void removeEffect(std::string_view e) override { note("removeEffect(" + std::string(e) + ")"); }
  void playEffectLabel(std::string_view e, std::string_view l) override {
    note("playEffectLabel(" + std::string(e) + ", " + std::string(l) + ")");
  }
  void showTip(double t, std::string_view tip) override {
    note("showTip(" + n(t) + ", " + std::string(tip) + ")");
  }
  void setArmorValue(double v) override { note("setArmorValue(" + n(v) + ")"); }
  void showArmorEffect(bool show) override {
    note(std::string("showArmorEffect(") + (show ? "true" : "false") + ")");
  }
  void damageObjInArea(double r, double d) override {
    note("damageObjInArea(" + n(r) + ", " + n(d) + ")");
  }
  void damageObjSelf(double d) override { note("damageObjSelf(" + n(d) + ")"); }
  void changeAttr(double a, double v) override { note("changeAttr(" + n(a) + ", " + n(v) + ")"); }
  double getTableInt(std::string_view f) override {
    return note("getTableInt(" + std::string(f) + ")"), 77;
  }
  std::string getTableStr(std::string_view f) override {
    note("getTableStr(" + std::string(f) + ")");
    return "armour";
  }
  // Answers the upper bound: 1 and 6 give 6, which a swap of the two arguments would turn into 1.
  double getRandomInt(double a, double b) override {
    return note("getRandomInt(" + n(a) + ", " + n(b) + ")"), b;
  }

 private:
  // Numbers are written by the runtime's own formatter, so a whole double such as 250 reads "250"
  // and not "250.000000".
  static std::string n(double d) { return runtime::formatNumber(d); }
  void note(std::string s) { calls.push_back(std::move(s)); }
};

// `state` is declared before `buff` and so outlives it. The lookup captures `this` but runs only
// at a bind, when every member has been built.
struct BuffApiTest : ::testing::Test {
  BuffApiTest() : state(registry()) {
    state.service<host::HostClasses>().buffHostInstance = [this](double objIdx, double buffId) {
      // Noted before the answer is chosen, so a lookup that finds nothing is recorded as well.
      binds.push_back(runtime::formatNumber(objIdx) + "/" + runtime::formatNumber(buffId));
      return objIdx == 5 && buffId == 10100 ? &buff : nullptr;
    };
  }
  // Built at first use and shared by all tests of the fixture. Being static, it outlives each
  // `state` made from it.
  static const runtime::ModuleRegistry& registry() {
    static const runtime::ModuleRegistry r = [] {
      runtime::ModuleRegistry m;
      registerModules(m);
      return m;
    }();
    return r;
  }
  std::vector<std::string> log() const { return state.log().lines(); }

  runtime::State state;
  RecordingBuff buff;
  std::vector<std::string> binds;
};

// Calls the wrappers one by one in the order of the expected list, so a wrapper that forwards
// twice, not at all or with arguments out of place breaks the comparison.
TEST_F(BuffApiTest, EveryWrapperForwardsToTheBoundBuffAndAnswersItsAnswer) {
  state.load("buff/buff_0");
  // `_exBuff` has three forms here: an empty text after a load, a handle once bound, and nil when
  // the bind found no buff.
  EXPECT_EQ(state.global("_exBuff"), Value(""));
  state.call("bfLazyInit", {5, 10100});
  ASSERT_TRUE(state.global("_exBuff").isHandle());
  // One bind asks the lookup once. The wrapper calls that follow use the handle it stored.
  EXPECT_EQ(binds, std::vector<std::string>{"5/10100"});

  EXPECT_EQ(state.call("bfGetObjIdx", {}).first(), Value(5));
  EXPECT_EQ(state.call("bfGetBuffId", {}).first(), Value(10100));
  // A wrapper with no answer gives an empty list, not a list holding nil.
  EXPECT_TRUE(state.call("bfSetBuffTime", {1500}).empty());
  state.call("bfAddEvent", {1, 3, "onTick", 250});
  state.call("bfRemoveEvent", {1, 3});
  state.call("bfPlayEffect", {"eff_fire"});
  state.call("bfRemoveEffect", {"eff_fire"});
  state.call("bfPlayEffectLabel", {"eff_fire", "head"});
  state.call("bfShowTip", {2000, "careful"});
  state.call("bfSetArmorValue", {10000});
  state.call("bfShowArmorEffect", {true});
  state.call("bfDamageObjInArea", {120, 30});
  state.call("bfDamageObjSelf", {12});
  state.call("bfChangeAttr", {5, 300});
  EXPECT_EQ(state.call("bfGetTableInt", {"level"}).first(), Value(77));
  EXPECT_EQ(state.call("bfGetTableStr", {"name"}).first(), Value("armour"));
  EXPECT_EQ(state.call("bfGetRandomInt", {1, 6}).first(), Value(6));
  std::vector<std::string> expected = {"getObjIdx()",
                                       "getBuffId()",
                                       "setBuffTime(1500)",
                                       "addEvent(1, 3, onTick, 250)",
                                       "removeEvent(1, 3)",
                                       "playEffect(eff_fire)",
                                       "removeEffect(eff_fire)",
                                       "playEffectLabel(eff_fire, head)",
                                       "showTip(2000, careful)",
                                       "setArmorValue(10000)",
                                       "showArmorEffect(true)",
                                       "damageObjInArea(120, 30)",
                                       "damageObjSelf(12)",
                                       "changeAttr(5, 300)",
                                       "getTableInt(level)",
                                       "getTableStr(name)",
                                       "getRandomInt(1, 6)"};
  // The list starts with `getObjIdx()`, so the bind itself has called nothing on the buff.
  EXPECT_EQ(buff.calls, expected);
  EXPECT_TRUE(log().empty());
}

// Scripts pass these numbers on to the host, so a changed value would alter what a buff does
// without any error.
TEST_F(BuffApiTest, Enumerations) {
  state.load("buff/buff_0");
  auto field = [this](const char* table, const char* key) {
    return state.global(table).table()->get(key);
  };
  EXPECT_EQ(field("eBuffEvtType", "buff_tm"), Value(1));
  EXPECT_EQ(field("eMountPt", "foot"), Value(1));
  EXPECT_EQ(field("eMountPt", "body"), Value(2));
  EXPECT_EQ(field("eMountPt", "head"), Value(3));
  // Listed in the order of their values: index 0, "Hp", must be 1 and index 5, "Atk", must be 6.
  const char* attrs[] = {"Hp", "maxHp", "HpPer", "Dir", "Speed", "Atk"};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(field("eBuffAttr", attrs[i]), Value(i + 1)) << attrs[i];
}

TEST_F(BuffApiTest, SuperArmourSetsTimeThenArmourThenEffectAndClearsAtTheEnd) {
  state.load("buff/buff_10100");
  state.call("bfLazyInit", {5, 10100});
  EXPECT_EQ(state.call("confirmAdd_10100", {}).first(), Value(true));
  state.call("beginBuff_10100", {});
  std::vector<std::string> begun = {"setBuffTime(600000)", "setArmorValue(10000)",
                                    "showArmorEffect(true)"};
  EXPECT_EQ(buff.calls, begun);
  // Emptied so that the next check sees the calls of the reload alone: a reload may not set the
  // time or the armour again.
  buff.calls.clear();
  state.call("reloadBuff_10100", {});
  EXPECT_TRUE(buff.calls.empty());
  state.call("endBuff_10100", {});
  // The end takes back the armour and its effect in the order they were set, and leaves the time
  // alone.
  std::vector<std::string> ended = {"setArmorValue(0)", "showArmorEffect(false)"};
  EXPECT_EQ(buff.calls, ended);
  EXPECT_TRUE(log().empty());
}

TEST_F(BuffApiTest, EachLoadOfTheBuffRunsTheApiAgainAndUnbindsIt) {
  state.load("buff/buff_10100");
  state.call("bfLazyInit", {5, 10100});
  state.load("buff/buff_10100");
  // A load leaves neither module marked as loaded. That is why the second load runs both again
  // instead of being skipped.
  EXPECT_FALSE(state.isLoaded("buff/buff_0"));
  EXPECT_FALSE(state.isLoaded("buff/buff_10100"));
  // The handle from the first bind is gone, so a script has to call `bfLazyInit` after every load.
  EXPECT_EQ(state.global("_exBuff"), Value(""));
}

TEST_F(BuffApiTest, ACallbackWithoutABuffDoesNothingAndWritesOneLine) {
  state.load("buff/buff_10100");
  // Never bound.
  state.call("beginBuff_10100", {});
  // A bound begin makes three calls on the buff. One line instead of three shows that the first
  // failing call ends the callback.
  ASSERT_EQ(log().size(), 1u);
  EXPECT_EQ(log()[0], "error in beginBuff_10100: _exBuff is not bound to a buff (no bfLazyInit)");

  // A carrier that no longer carries it: every callback stops at once, one line each.
  state.call("bfLazyInit", {9, 10100});
  // A failed bind leaves nil, not the empty text of a fresh load, and the error text differs
  // accordingly: it names the buff and the object.
  EXPECT_TRUE(state.global("_exBuff").isNil());
  for (const char* cb : {"beginBuff_10100", "reloadBuff_10100", "endBuff_10100"}) {
    // The log keeps the lines of earlier calls, so each callback is measured by how much it adds.
    std::size_t before = log().size();
    EXPECT_TRUE(state.call(cb, {}).empty()) << cb;
    ASSERT_EQ(log().size(), before + 1) << cb;
    EXPECT_EQ(log().back(), std::string("error in ") + cb + ": no buff 10100 on object 9");
  }
  // A wrapper called directly, outside a callback, does not reach the recorder either.
  state.call("bfSetArmorValue", {5});
  EXPECT_TRUE(buff.calls.empty());
}

// The host asks before it adds the buff, so nothing is bound yet: the answer may not depend on
// a bound buff.
TEST_F(BuffApiTest, ConfirmAddAnswersTrueWithNoBoundBuff) {
  // The answer is asked for in both unbound forms: the empty text here and nil after the failed
  // bind below.
  state.load("buff/buff_10100");
  EXPECT_EQ(state.call("confirmAdd_10100", {}).first(), Value(true));
  state.call("bfLazyInit", {9, 10100});
  ASSERT_TRUE(state.global("_exBuff").isNil());
  EXPECT_EQ(state.call("confirmAdd_10100", {}).first(), Value(true));
  // The failed bind writes no line by itself. An error appears only when a callback tries to use
  // the missing buff.
  EXPECT_TRUE(log().empty());
  EXPECT_TRUE(buff.calls.empty());
}

}  // namespace
}  // namespace arpg::script::buff
