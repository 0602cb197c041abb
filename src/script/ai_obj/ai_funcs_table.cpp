// The global record `aiFuncs`: the library as a behaviour graph addresses it, by node name.
#include <string>

#include "runtime/table.hpp"
#include "script/ai_obj/ai_funcs.hpp"

namespace arpg::script::ai_obj {

using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

double num(Args a, std::size_t i) {
  return runtime::arg(a, i).number();
}
// The view does not own its characters, so a callee that keeps the text past the call must copy
// it.
std::string_view text(Args a, std::size_t i) {
  return runtime::arg(a, i).text();
}
bool flag(Args a, std::size_t i) {
  return runtime::arg(a, i).truthy();
}

// "<" when the compare argument is absent.
std::string_view compareOf(Args a, std::size_t i) {
  const Value& v = runtime::arg(a, i);
  return v.isNil() ? std::string_view("<") : v.text();
}

// Builds a fresh table at each call, so a script that writes to it does not change the record's
// skill. No skill gives nil, and a skill without a rate gives a table without that key.
Value skillValue(const SkillObj* skill) {
  if (!skill)
    return {};
  auto t = Table::make();
  t->set("idx", skill->idx);
  if (skill->rate)
    t->set("rate", *skill->rate);
  t->set("rangeX", skill->rangeX);
  t->set("rangeY", skill->rangeY);
  t->set("cd", skill->cd);
  t->set("cdStartTime", skill->cdStartTime);
  return t;
}

// Fills the library table under the names that graphs use. It holds the table by pointer, so what
// is added here shows in the table that defineAiFuncs publishes.
class Members {
 public:
  explicit Members(TablePtr lib) : lib_(std::move(lib)) {}

  template <class F>
  void query(const char* name, F f) {
    // For functions that need nothing but the object: the state converts to Self at each call, so
    // the function works on whichever object is bound then. Script arguments are ignored.
    add(name, [f](State& s, Args) -> ValueList { return Value(f(s)); });
  }
  template <class F>
  void add(const char* name, F f) {
    // The key is the bare name, while the function itself carries the full one: "getTimer" is
    // filed for "aiFuncs.getTimer".
    lib_->set(name, Value(runtime::makeFunction(std::string("aiFuncs.") + name, f)));
  }

 private:
  TablePtr lib_;
};

void addQueries(Members& m) {
  using namespace funcs;
  m.query("getScreenCenterX", getScreenCenterX);
  m.query("getScreenCenterY", getScreenCenterY);
  m.query("getScreenLeft", getScreenLeft);
  m.query("getScreenRight", getScreenRight);
  m.query("getMapRangeTop", getMapRangeTop);
  m.query("getMapRangeBottom", getMapRangeBottom);
  m.query("getMyPosX", getMyPosX);
  m.query("getMyPosY", getMyPosY);
  m.query("getTargetPosX", getTargetPosX);
  m.query("getTargetPosY", getTargetPosY);
  m.query("getPlayerPosX", getPlayerPosX);
  m.query("getPlayerPosY", getPlayerPosY);
  m.query("getMyDir", getMyDir);
  m.query("getTargetDist", getTargetDist);
  m.query("getPlayerDist", getPlayerDist);
  m.query("getTimer", getTimer);
  m.query("getRandom", getRandom);
  m.query("getMyHpPer", getMyHpPer);
  m.query("getHurtMeID", getHurtMeID);
  m.query("getSkillByCD", getSkillByCD);
  // Added by hand because the result is a pointer into the record, which has to become a table
  // before a script can hold it.
  m.add("getSkillObj", [](State& s, Args) -> ValueList { return skillValue(getSkillObj(s)); });
  m.query("getIsCanAttack", getIsCanAttack);
}

void addConditions(Members& m) {
  using namespace funcs;
  m.add("checkTargetDist", [](State& s, Args a) -> ValueList {
    // Arguments are the limit, the direction and the comparison. With 200 and "x" alone, this asks
    // whether the target is less than 200 away horizontally.
    return Value(checkTargetDist(s, num(a, 0), text(a, 1), compareOf(a, 2)));
  });
  m.add("checkPlayerDist", [](State& s, Args a) -> ValueList {
    return Value(checkPlayerDist(s, num(a, 0), text(a, 1), compareOf(a, 2)));
  });
  m.add("getIsInScreen",
        [](State& s, Args a) -> ValueList { return Value(getIsInScreen(s, num(a, 0))); });
  m.query("isCanSkillPerform", isCanSkillPerform);
  m.query("getIsLeader", getIsLeader);
}

void addActions(Members& m) {
  using namespace funcs;
  // Wraps a body that answers nothing, so the script gets an empty result list. The body is
  // captured by value because the stored function outlives this call; `m` can be a reference, as
  // it is used only while registering.
  auto act = [&m](const char* name, auto body) {
    m.add(name, [body](State& s, Args a) -> ValueList {
      body(s, a);
      return {};
    });
  };
  act("setTarget", [](State& s, Args a) { setTarget(s, text(a, 0)); });
  act("setActionTarget", [](State& s, Args a) { setActionTarget(s, num(a, 0)); });
  act("setTargetWithPlayer", [](State& s, Args) { setTargetWithPlayer(s); });
  act("lookAtTarget", [](State& s, Args) { lookAtTarget(s); });
  act("setMyDir", [](State& s, Args a) { setMyDir(s, num(a, 0)); });
  act("setSkill", [](State& s, Args a) { setSkill(s, text(a, 0), num(a, 1), num(a, 2)); });
  act("attack", [](State& s, Args) { attack(s); });
  act("talk", [](State& s, Args a) { talk(s, text(a, 0)); });
  act("talkRandomType", [](State& s, Args a) { talkRandomType(s, text(a, 0)); });
  act("clearAction", [](State& s, Args) { clearAction(s); });
  act("stand", [](State& s, Args a) { stand(s, num(a, 0)); });
  act("moveTo", [](State& s, Args a) { moveTo(s, num(a, 0), num(a, 1)); });
  act("moveToAttack", [](State& s, Args a) {
    // The fourth argument goes on as a raw value, with no conversion here, so the callee sees its
    // script type and can tell nil from the rest.
    moveToAttack(s, num(a, 0), num(a, 1), flag(a, 2), runtime::arg(a, 3));
  });
  // Registered without `act`, which would discard the result that this action hands back to the
  // graph.
  m.add("closeToTarget", [](State& s, Args a) -> ValueList {
    return Value(closeToTarget(s, num(a, 0), num(a, 1), flag(a, 2), runtime::arg(a, 3)));
  });
  act("aroundTarget", [](State& s, Args a) { aroundTarget(s, num(a, 0), num(a, 1)); });
  act("goBackInScreen",
      [](State& s, Args a) { goBackInScreen(s, num(a, 0), num(a, 1), flag(a, 2)); });
  act("goBackBornPos", [](State& s, Args a) { goBackBornPos(s, num(a, 0), flag(a, 1)); });
  act("randomWalk", [](State& s, Args a) { randomWalk(s, num(a, 0), flag(a, 1)); });
  act("away", [](State& s, Args a) {
    const Value& dirType = runtime::arg(a, 2);
    // An absent direction type means "normal"; one that is given passes as its text.
    away(s, num(a, 0), num(a, 1), dirType.isNil() ? std::string_view("normal") : dirType.text());
  });
  act("sendToCopy",
      [](State& s, Args a) { sendToCopy(s, runtime::arg(a, 0), a.empty() ? a : a.subspan(1)); });
}

}  // namespace

// The table is filled before it becomes a global. aiGetCanAttackPosition is defined as a global of
// its own, outside `aiFuncs`, and answers its point as a new table with x and y.
void defineAiFuncs(State& state) {
  auto lib = Table::make();
  Members m(lib);
  addQueries(m);
  addConditions(m);
  addActions(m);
  state.setGlobal("aiFuncs", lib);
  state.define("aiGetCanAttackPosition", [](State& s, Args) -> ValueList {
    Point p = aiGetCanAttackPosition(s);
    auto t = Table::make();
    t->set("x", p.x);
    t->set("y", p.y);
    return Value(t);
  });
}

}  // namespace arpg::script::ai_obj
