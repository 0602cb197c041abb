#pragma once

#include <string_view>
#include <vector>

namespace arpg::host {

// The per-object AI host: the battle as one scripted object sees it. The layer binds one
// instance at a time (`aiLazyInit`) and calls it only inside that object's AI callbacks. In
// every operation that takes an index, 0 means the object itself. Times are milliseconds,
// positions map units (y grows upward), facings 1 (toward growing x) or -1, speeds map units
// per second.
// The queries (identity, state, position, map, screen, ranges, randomness, the targets asked
// for) only answer. An operation that acts may call the layer inside it (another object's
// callbacks, this object's clear) and may retire and free this very object, which the layer
// then no longer reaches.
class ObjHost {
 public:
  virtual ~ObjHost() = default;

  // --- identity and state ---
  virtual double aiGetObjID(double objIdx) = 0;
  virtual double aiGetObjIdx() = 0;
  virtual double aiGetPlayerIdx() = 0;
  virtual double aiGetCurHpPer() = 0;
  virtual bool aiIsObjDead(double objIdx) = 0;
  virtual bool aiIsLeader() = 0;
  virtual double aiGetObjCamp(double objIdx) = 0;
  virtual double aiGetObjRank(double objIdx) = 0;
  virtual bool aiCanBeTarget(double objIdx) = 0;
  virtual double aiGetTimer() = 0;
  // 0 while the object may not follow a scripted path.
  virtual double aiCanWander() = 0;

  // --- position, facing and speed ---
  virtual double aiGetObjPosX(double objIdx) = 0;
  virtual double aiGetObjPosY(double objIdx) = 0;
  virtual void aiSetObjPos(double posX, double posY) = 0;
  virtual double aiGetObjDir(double objIdx) = 0;
  virtual void aiChangeDir(double dir) = 0;
  virtual double aiGetObjSpeed(double objIdx) = 0;
  virtual void aiSetObjSpeed(double objIdx, double speed) = 0;

  // --- map and screen ---
  virtual double aiMapRangeTop() = 0;
  virtual double aiMapRangeBottom() = 0;
  virtual double aiMapRangeLeft() = 0;
  virtual double aiMapRangeRight() = 0;
  virtual double aiScreenLeft() = 0;
  virtual double aiScreenRight() = 0;

  // --- targets ---
  // The index that the target rule picks; 0 or less when none.
  virtual double aiGetTarget(std::string_view rule) = 0;
  virtual void aiSetTarget(double objIdx) = 0;
  virtual double aiGetTargetByDistMin() = 0;
  virtual double aiWhoHurtMe() = 0;
  // Fills `targetIds` with the objects that the object last hit.
  virtual void aiWhoHurtByMe(std::vector<double>& targetIds) = 0;

  // --- actions and skills ---
  virtual void aiWander(double tm, double actType) = 0;
  virtual void aiPlayAction(double actIdx) = 0;
  virtual void aiStand(double tm) = 0;
  // Whether the attack started.
  virtual bool aiAttackObj(double objIdx, double skIdx) = 0;
  virtual bool aiCanSkillPerform(double skIdx) = 0;
  virtual double aiGetSkillByRandom() = 0;
  virtual double aiGetSkillByCD() = 0;
  virtual double aiGetSkillByWeight() = 0;
  virtual double aiSkillRangeX(double objIdx, double skIdx) = 0;
  virtual double aiSkillRangeY(double objIdx, double skIdx) = 0;
  virtual double aiGetSkillRate(double skIdx) = 0;
  virtual void aiArrive(double posX, double posY) = 0;
  virtual void aiEscapeObj(double objIdx) = 0;
  virtual void aiClearAction() = 0;
  virtual bool aiCheckAtkChance() = 0;

  // --- talk, randomness and events ---
  virtual void aiStoryTalk(double addTm, double objIdx, std::string_view story) = 0;
  virtual void aiShowTalk(double tm, std::string_view talk) = 0;
  // Both ends included.
  virtual double aiGetRandomInt(double from, double to) = 0;
  virtual double aiGetRandomFloat(double from, double to) = 0;
  virtual double aiGetRandom() = 0;
  // When the event fires the host binds the object and calls the global `strFunc`; a timer
  // (`ai_tm`) fires every `param` ms until removed.
  virtual void aiAddEvent(double evtType, double idx, std::string_view strFunc, double param) = 0;
  virtual void aiRemoveEvent(double evtType, double idx) = 0;
};

}  // namespace arpg::host
