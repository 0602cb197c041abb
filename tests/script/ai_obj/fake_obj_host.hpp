/*
 * Stands in for the game behind the AI scripts, so that tests can set what a script sees and read
 * back what it did. A script state asks the fixture's world for an object by index and calls its
 * host methods; these answer from the object's public fields, from the shared world or with
 * constants. Random draws take the world's queued answers in order, and recorded operations
 * collect as text on the object that made them. An object must be in the world before the scripts
 * first use it, which `bind` sees to.
 */
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/host_classes.hpp"
#include "host/obj_host.hpp"
#include "runtime/asset_root.hpp"
#include "runtime/format.hpp"
#include "runtime/state.hpp"
#include "script/modules.hpp"

namespace arpg::testing {

// The two classes need each other: an object refers to its world, and the world owns its objects.
// Methods that reach into the world are therefore defined below it.
class FakeWorld;

// A scripted AI host for the library's tests: positions, map and screen are set by the test,
// random answers are queued (an empty queue answers the lower bound), and every operation with
// an effect is written to `calls` as "name(args)".
class FakeObjHost final : public host::ObjHost {
 public:
  // Only a reference to the world is kept, so the world must outlive the object; it does when the
  // object is made by the world's `add`.
  FakeObjHost(FakeWorld& world, double idx) : world_(world), idx_(idx) {}
  // As a host does before it frees an object.
  ~FakeObjHost() override { runtime::retireHostObject<host::ObjHost>(this); }

  double objectId = 0;
  double x = 0, y = 0, dir = -1, speed = 100, camp = 3, hpPer = 100;
  bool dead = false;
  bool canWander = true;
  double target = 0;        // aiGetTarget's answer
  double nearestEnemy = 1;  // aiGetTargetByDistMin's answer
  bool leader = false;
  std::set<double> refusedSkills;  // skill indices aiCanSkillPerform refuses
  std::vector<std::string> calls;
  // Run inside the next attack, once: it may free this very object (FakeWorld::remove).
  std::function<void()> duringAttack;

  double aiGetObjID(double objIdx) override;
  double aiGetObjIdx() override { return idx_; }
  // A fixed index, whether or not the world holds an object under it; looked up when absent, it
  // falls back to the asking object through `named`.
  double aiGetPlayerIdx() override { return 1000000; }
  double aiGetCurHpPer() override { return hpPer; }
  bool aiIsObjDead(double objIdx) override;
  bool aiIsLeader() override { return leader; }
  double aiGetObjCamp(double objIdx) override;
  double aiGetObjRank(double) override { return 0; }
  bool aiCanBeTarget(double) override { return true; }
  double aiGetTimer() override;
  double aiCanWander() override { return canWander ? 1 : 0; }
  double aiGetObjPosX(double objIdx) override;
  double aiGetObjPosY(double objIdx) override;
  // Moves the object at once as well as recording the call, so later position queries see the new
  // place.
  void aiSetObjPos(double posX, double posY) override {
    note("aiSetObjPos", {posX, posY});
    x = posX, y = posY;
  }
  double aiGetObjDir(double objIdx) override;
  void aiChangeDir(double d) override {
    note("aiChangeDir", {d});
    dir = d;
  }
  double aiGetObjSpeed(double objIdx) override;
  // Neither stored nor recorded: speed stays what the test set.
  void aiSetObjSpeed(double, double) override {}
  double aiMapRangeTop() override;
  double aiMapRangeBottom() override;
  double aiMapRangeLeft() override { return 0; }
  double aiMapRangeRight() override { return 3000; }
  double aiScreenLeft() override;
  double aiScreenRight() override;
  double aiGetTarget(std::string_view) override { return target; }
  // Recorded only. `target` does not change, so `aiGetTarget` goes on giving the test's answer
  // whatever the script chose.
  void aiSetTarget(double objIdx) override { note("aiSetTarget", {objIdx}); }
  double aiGetTargetByDistMin() override { return nearestEnemy; }
  double aiWhoHurtMe() override { return 7; }
  // Replaces whatever the caller's list held.
  void aiWhoHurtByMe(std::vector<double>& ids) override { ids = {3, 4}; }
  void aiWander(double tm, double act) override { note("aiWander", {tm, act}); }
  void aiPlayAction(double act) override { note("aiPlayAction", {act}); }
  void aiStand(double tm) override { note("aiStand", {tm}); }
  bool aiAttackObj(double objIdx, double sk) override {
    note("aiAttackObj", {objIdx, sk});
    std::function<void()> hook;
    // Swapping the hook into a local clears the member first, so it runs once even if it attacks
    // again, and it keeps the running function alive if the hook frees this object. Nothing after
    // the call may touch a member.
    hook.swap(duringAttack);
    if (hook)
      hook();  // this object may be gone now
    return true;
  }
  bool aiCanSkillPerform(double sk) override { return refusedSkills.count(sk) == 0; }
  double aiGetSkillByRandom() override { return -1; }
  double aiGetSkillByCD() override { return 2; }
  double aiGetSkillByWeight() override { return -1; }
  double aiSkillRangeX(double, double) override { return 0; }
  double aiSkillRangeY(double, double) override { return 0; }
  double aiGetSkillRate(double) override { return 0; }
  void aiArrive(double, double) override {}
  void aiEscapeObj(double) override {}
  void aiClearAction() override {}
  bool aiCheckAtkChance() override { return true; }
  // Built by hand because `note` takes numbers only and this call carries a text.
  void aiStoryTalk(double a, double o, std::string_view s) override {
    calls.push_back("aiStoryTalk(" + runtime::formatNumber(a) + ", " + runtime::formatNumber(o) +
                    ", " + std::string(s) + ")");
  }
  void aiShowTalk(double, std::string_view) override {}
  double aiGetRandomInt(double from, double to) override;
  double aiGetRandomFloat(double from, double to) override;
  double aiGetRandom() override;
  void aiAddEvent(double t, double i, std::string_view f, double p) override {
    calls.push_back("aiAddEvent(" + runtime::formatNumber(t) + ", " + runtime::formatNumber(i) +
                    ", " + std::string(f) + ", " + runtime::formatNumber(p) + ")");
  }
  void aiRemoveEvent(double, double) override {}

  // Calls of one operation only.
  std::vector<std::string> callsOf(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& c : calls) {
      // The bracket makes the name match in full: "aiSet" does not pick up "aiSetTarget(2)".
      if (c.rfind(name + "(", 0) == 0)
        out.push_back(c);
    }
    return out;
  }

 private:
  // Arguments keep their order, parted by a comma and a space: `note("aiAttackObj", {0, 5})` adds
  // "aiAttackObj(0, 5)". Tests compare these strings exactly, so a change of format breaks their
  // expectations.
  void note(const char* name, std::initializer_list<double> args) {
    std::string line = std::string(name) + "(";
    bool first = true;
    for (double a : args) {
      if (!first)
        line += ", ";
      line += runtime::formatNumber(a);
      first = false;
    }
    calls.push_back(line + ")");
  }
  FakeObjHost& named(double objIdx);

  FakeWorld& world_;
  double idx_;
};

// The objects, the map, the clock and the random answers that the fakes share.
class FakeWorld {
 public:
  double now = 0;
  double bandTop = 300, bandBottom = 0;
  double screenLeft = 0, screenRight = 1000;
  std::deque<double> ints;    // answers of aiGetRandomInt, in order
  std::deque<double> floats;  // answers of aiGetRandomFloat and aiGetRandom, in order
  // Draws are counted even when no answer is queued, which lets a test prove that a think rolled
  // nothing.
  int intDraws = 0;
  int floatDraws = 0;

  // Asking again for an index returns the object already there with its state kept. Each object
  // sits behind its own pointer, so the reference stays good while others are added, until
  // `remove` frees it.
  FakeObjHost& add(double idx) {
    auto& slot = objects_[idx];
    if (!slot)
      slot = std::make_unique<FakeObjHost>(*this, idx);
    return *slot;
  }
  // Null when the index is unknown or its object has been removed; callers must allow for that.
  FakeObjHost* find(double idx) {
    auto it = objects_.find(idx);
    return it == objects_.end() ? nullptr : it->second.get();
  }
  // Frees the object of `idx`.
  void remove(double idx) { objects_.erase(idx); }

 private:
  std::map<double, std::unique_ptr<FakeObjHost>> objects_;
};

inline FakeObjHost& FakeObjHost::named(double objIdx) {
  // Index 0 means the asking object itself. An unknown index also falls back to it instead of
  // failing, so a query about a removed object answers with the asker's own position, camp or
  // death.
  if (objIdx == 0)
    return *this;
  FakeObjHost* o = world_.find(objIdx);
  return o ? *o : *this;
}
inline double FakeObjHost::aiGetObjID(double objIdx) {
  return named(objIdx).objectId;
}
inline bool FakeObjHost::aiIsObjDead(double objIdx) {
  return named(objIdx).dead;
}
inline double FakeObjHost::aiGetObjCamp(double objIdx) {
  return named(objIdx).camp;
}
inline double FakeObjHost::aiGetTimer() {
  return world_.now;
}
inline double FakeObjHost::aiGetObjPosX(double objIdx) {
  return named(objIdx).x;
}
inline double FakeObjHost::aiGetObjPosY(double objIdx) {
  return named(objIdx).y;
}
inline double FakeObjHost::aiGetObjDir(double objIdx) {
  return named(objIdx).dir;
}
inline double FakeObjHost::aiGetObjSpeed(double objIdx) {
  return named(objIdx).speed;
}
inline double FakeObjHost::aiMapRangeTop() {
  return world_.bandTop;
}
inline double FakeObjHost::aiMapRangeBottom() {
  return world_.bandBottom;
}
inline double FakeObjHost::aiScreenLeft() {
  return world_.screenLeft;
}
inline double FakeObjHost::aiScreenRight() {
  return world_.screenRight;
}
// The upper bound is ignored and a queued value is returned unchecked, so a test has to queue
// values that fit the range asked for. With from 1 and an empty queue the answer is 1.
inline double FakeObjHost::aiGetRandomInt(double from, double) {
  ++world_.intDraws;
  if (world_.ints.empty())
    return from;
  double v = world_.ints.front();
  world_.ints.pop_front();
  return v;
}
inline double FakeObjHost::aiGetRandomFloat(double from, double) {
  ++world_.floatDraws;
  if (world_.floats.empty())
    return from;
  double v = world_.floats.front();
  world_.floats.pop_front();
  return v;
}
// Shares the queue and the counter of `aiGetRandomFloat`, so calls to either use up the same
// answers; with none queued the result is 0.
inline double FakeObjHost::aiGetRandom() {
  return aiGetRandomFloat(0, 1);
}

// A script state with the AI core loaded and the fakes as the AI host's objects.
struct AiStateFixture {
  // `assets`, when given, is the asset root of the state instead of the tests' default.
  explicit AiStateFixture(const char* assets = nullptr) : state(script::allModules()) {
    // The root has to be set before `load` below, so that loading already sees the test's assets.
    if (assets)
      state.service<runtime::AssetRoot>().set(assets);
    // The lookup runs anew on each request, so a removed object comes back as null. The lambda
    // holds this fixture's address, so the fixture must stay where it was built.
    state.service<host::HostClasses>().objHostInstance = [this](double idx) -> host::ObjHost* {
      return world.find(idx);
    };
    state.load("xxGlobal");
  }
  FakeObjHost& bind(double idx) {
    // The object is added first because the script's initialisation may ask the host for it by
    // this index.
    FakeObjHost& o = world.add(idx);
    state.call("aiLazyInit", {idx});
    return o;
  }
  // Declared before the state, so it is destroyed after it: the lookup installed in the state
  // never outlives the objects' owner.
  FakeWorld world;
  runtime::State state;
};

}  // namespace arpg::testing
