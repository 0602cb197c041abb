#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "fake_obj_host.hpp"
#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/ai_obj/ai_record.hpp"

namespace arpg::testing {

// One object of a behaviour over the fakes, for the tests of a family's decisions: the object
// (index 1) at (500, 100) facing left, its enemy (index 2) at (900, 100) with a record of its own
// so that it has places around it, a screen from 0 to 1000 and a band from 0 to 300. The object
// has one skill record, index 0 with reach 160 x 50, so that an approach measures its reach.
struct BehaviourScene : AiStateFixture {
  static constexpr double kMe = 1, kEnemy = 2;

  explicit BehaviourScene(int aiId) : id(std::to_string(aiId)) {
    world.screenLeft = 0, world.screenRight = 1000;
    world.bandBottom = 0, world.bandTop = 300;
    state.load("ai_obj/ai_" + id);
    EXPECT_TRUE(state.hasFunction("doThink_" + id)) << "behaviour " << id << " is registered";
    enemy = &bind(kEnemy);
    enemy->x = 900, enemy->y = 100;
    state.call("aiInitMyAiObj", {});
    me = &bind(kMe);
    me->x = 500, me->y = 100, me->dir = -1, me->target = kEnemy;
    call("doInit_" + id);
    rec().skills.push_back(script::ai_obj::SkillObj{0, std::nullopt, 160, 50, 0, 0});
  }

  script::ai_obj::AiRecord& rec() { return *script::ai_obj::aiStore(state).find(kMe); }
  double own(const char* p) { return rec().propertys.own->get(p).number(); }
  void setOwn(const char* p, double v) {
    rec().propertys.own->set(runtime::Value(p), runtime::Value(v));
  }

  void call(const std::string& name, std::initializer_list<runtime::Value> a = {}) {
    state.call("aiLazyInit", {runtime::Value(kMe)});
    state.call(name, a);
  }
  // One think with these answers of aiGetRandomInt (rolls first) and aiGetRandom. What the queue
  // held before is kept: a test that wants the think graph to run empties it first. The clock
  // moves on 1 s after the think.
  void think(std::deque<double> ints = {}, std::deque<double> floats = {}) {
    world.ints = std::move(ints);
    world.floats = std::move(floats);
    me->calls.clear();
    call("doThink_" + id);
    world.now += 1000;
  }
  // One think of the graph itself: the queue emptied first.
  std::string decide(std::deque<double> ints = {}, std::deque<double> floats = {}) {
    rec().nextActions.clear();
    think(std::move(ints), std::move(floats));
    return started();
  }
  // One think over the queue as it stands, and what it started.
  std::string next(std::deque<double> ints = {}, std::deque<double> floats = {}) {
    think(std::move(ints), std::move(floats));
    return started();
  }
  void event(const char* type) {
    state.call("aiLazyInit", {runtime::Value(kMe)});
    state.call("pushEvtData", {runtime::Value("evtType"), runtime::Value(type)});
    state.call("onEvent_" + id, {});
    state.call("popEvtData", {});
  }
  // One tick of the behaviour's timer, the root with this node id.
  void tick(int node) { call("_cEvent_" + id + "_" + std::to_string(node)); }

  // What the last think started, in words:
  //   "strike <skill>"   an attack at once;
  //   "in reach <skill>" the attack queued, no walk (the target within the skill's reach);
  //   "approach <skill>" a walk to an attack point, the turn (and pause) and attack queued;
  //   "circle <pause>"   a walk to a place around the target, [pause, free the place] queued
  //                      (and what a graph queues behind it);
  //   "walk back <x>"    a walk with nothing queued, to x;
  //   "pause <seconds>"  a path that does not move;
  //   "nothing".
  std::string started() {
    script::ai_obj::AiRecord& r = rec();
    std::string skill = runtime::formatNumber(r.propertys.skillID);
    std::vector<std::string> attacks = me->callsOf("aiAttackObj");
    if (!attacks.empty())
      return "strike " + skill;
    bool walked = !me->callsOf("aiWander").empty();
    if (!walked)
      return r.nextActions.size() == 1 && r.nextActions[0].size() == 1 ? "in reach " + skill
                                                                       : "nothing";
    const script::ai_obj::MoveSegment& leg = r.moveData.moveList.back();
    if (leg.from.x == leg.to.x && leg.from.y == leg.to.y)
      return "pause " + runtime::formatNumber(leg.timeLength);
    if (r.nextActions.empty())
      return "walk back " + runtime::formatNumber(leg.to.x);
    if (r.nextActions[0].size() == 2)
      return "circle " + runtime::formatNumber(r.nextActions[0][0].args[0].number());
    return "approach " + skill;
  }
  // Whether the last think turned the object.
  bool turned() const { return !me->callsOf("aiChangeDir").empty(); }
  // Whether the object holds one of the places around its enemy.
  bool holdsAPlace() {
    script::ai_obj::AiRecord& e = *script::ai_obj::aiStore(state).find(kEnemy);
    for (const auto& slot : e.aroundData.slots) {
      if (slot.idx == kMe)
        return true;
    }
    return false;
  }

  std::string id;
  FakeObjHost* me = nullptr;
  FakeObjHost* enemy = nullptr;
};

}  // namespace arpg::testing
