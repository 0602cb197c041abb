#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/obj_host.hpp"
#include "runtime/small_vector.hpp"
#include "runtime/value.hpp"

namespace arpg::sim {

class AiHost;
struct BattleObject;

// The per-object AI host of one scripted battle object: it answers the layer's queries from the
// battle and keeps what the battle itself does not (speed, mode, timers, skills' last use, the
// last attacker and the action target).
class AiObject final : public host::ObjHost {
 public:
  // The layer's handles of a freed object answer no object.
  ~AiObject() override { runtime::retireHostObject<host::ObjHost>(this); }
  enum class Mode { Idle, Wander, Attack, Stand };
  struct Timer {
    double evtType = 0;
    double id = 0;
    std::string func;
    double period = 0;  // ms
    double due = 0;
    bool removed = false;
  };
  enum class Event { Hurt, Target };
  // One skill as the host's skill data gives it.
  struct Skill {
    double idx;
    double rate;
    double rangeX;
    double rangeY;
    double cd;
  };

  static constexpr double kDefaultSpeed = 120;
  // The slot of the player's own AI object, which stands for no battle object.
  static constexpr std::size_t kPlayerSlot = static_cast<std::size_t>(-1);
  static constexpr double kAttackMs = 600;

  AiObject(AiHost& host, std::size_t slot, double index, int type, int aiId);

  // --- what the AI host drives ---
  std::size_t slot() const { return slot_; }
  double index() const { return index_; }
  int aiId() const { return aiId_; }
  // A callback of the behaviour: its global name and that name's slot in the state, resolved
  // when the object is made, so that a frame finds its callbacks without a lookup.
  struct Callback {
    std::string name;
    const runtime::Value* slot;
  };
  // The callbacks of one behaviour, which all its objects share.
  struct Callbacks {
    Callback init, think, wander, event, clear;
  };
  const Callback& initCallback() const { return callbacks_->init; }
  const Callback& thinkCallback() const { return callbacks_->think; }
  const Callback& wanderCallback() const { return callbacks_->wander; }
  const Callback& eventCallback() const { return callbacks_->event; }
  const Callback& clearCallback() const { return callbacks_->clear; }
  Mode mode() const { return mode_; }
  void setIdle() { mode_ = Mode::Idle; }
  // Whether a stand, an attack or a timed wander has run out.
  bool modeOver(double now) const { return mode_ != Mode::Idle && now >= modeEndsAt_; }
  std::vector<Timer>& timers() { return timers_; }
  // Whether a pass over the timers at `now` would fire none and sweep none out, so that the
  // frame may skip it: no timer that can fire is due before firstDue_.
  bool timersAsleep(double now) const { return !timersRemoved_ && now < firstDue_; }
  // After a pass over the timers: notes when the first of them is due and whether any waits to
  // be swept out.
  void timersSwept();
  std::vector<Event>& events() { return events_; }
  void hitBy(double attacker);
  void setSpeed(double speed) { speed_ = speed; }
  bool isPlayer() const { return slot_ == kPlayerSlot; }

  bool initialised = false;
  bool cleared = false;
  bool noBehaviour = false;
  bool canWander = true;  // a test hook: false while hit-stunned
  bool leader = false;
  bool hero = false;  // on the player's side under the hero's auto-play: its attacks strike
  double actionTarget = 0;
  double playedAction = 0;

  // --- the host operations ---
  double aiGetObjID(double objIdx) override;
  double aiGetObjIdx() override;
  double aiGetPlayerIdx() override;
  double aiGetCurHpPer() override;
  bool aiIsObjDead(double objIdx) override;
  bool aiIsLeader() override;
  double aiGetObjCamp(double objIdx) override;
  double aiGetObjRank(double objIdx) override;
  bool aiCanBeTarget(double objIdx) override;
  double aiGetTimer() override;
  double aiCanWander() override;
  double aiGetObjPosX(double objIdx) override;
  double aiGetObjPosY(double objIdx) override;
  void aiSetObjPos(double posX, double posY) override;
  double aiGetObjDir(double objIdx) override;
  void aiChangeDir(double dir) override;
  double aiGetObjSpeed(double objIdx) override;
  void aiSetObjSpeed(double objIdx, double speed) override;
  double aiMapRangeTop() override;
  double aiMapRangeBottom() override;
  double aiMapRangeLeft() override;
  double aiMapRangeRight() override;
  double aiScreenLeft() override;
  double aiScreenRight() override;
  double aiGetTarget(std::string_view rule) override;
  void aiSetTarget(double objIdx) override;
  double aiGetTargetByDistMin() override;
  double aiWhoHurtMe() override;
  void aiWhoHurtByMe(std::vector<double>& targetIds) override;
  void aiWander(double tm, double actType) override;
  void aiPlayAction(double actIdx) override;
  void aiStand(double tm) override;
  bool aiAttackObj(double objIdx, double skIdx) override;
  bool aiCanSkillPerform(double skIdx) override;
  double aiGetSkillByRandom() override;
  double aiGetSkillByCD() override;
  double aiGetSkillByWeight() override;
  double aiSkillRangeX(double objIdx, double skIdx) override;
  double aiSkillRangeY(double objIdx, double skIdx) override;
  double aiGetSkillRate(double skIdx) override;
  void aiArrive(double posX, double posY) override;
  void aiEscapeObj(double objIdx) override;
  void aiClearAction() override;
  bool aiCheckAtkChance() override;
  void aiStoryTalk(double addTm, double objIdx, std::string_view story) override;
  void aiShowTalk(double tm, std::string_view talk) override;
  double aiGetRandomInt(double from, double to) override;
  double aiGetRandomFloat(double from, double to) override;
  double aiGetRandom() override;
  void aiAddEvent(double evtType, double idx, std::string_view strFunc, double param) override;
  void aiRemoveEvent(double evtType, double idx) override;

 private:
  // When a skill was last used, in ms.
  struct LastUse {
    std::int64_t skill;
    double at;
  };

  BattleObject& self();
  // The data-table id of the object that `idx` names (itself included); 0 for none.
  int typeOf(double idx) const;
  // The index that an argument names: 0 is the object itself.
  double resolve(double objIdx) const { return objIdx == 0 ? index_ : objIdx; }
  // The battle object that a resolved index names. Most queries are about the object itself,
  // found by its slot while it holds its index; the battle looks up any other.
  const BattleObject* objectOf(double idx) const;
  bool skillReady(double skIdx) const;
  template <class Score>
  double bestReady(Score score) const;
  double skillValue(double objIdx, double skIdx, double Skill::*field) const;
  LastUse* lastUseOf(std::int64_t skill);
  const LastUse* lastUseOf(std::int64_t skill) const;
  template <class... A>
  void traced(std::string_view name, A... args);

  AiHost& host_;
  std::size_t slot_;
  double index_;
  int type_;
  int aiId_;
  const Callbacks* callbacks_;  // kept by the state for the behaviour
  Mode mode_ = Mode::Idle;
  double modeEndsAt_ = 0;
  double speed_ = kDefaultSpeed;
  double whoHurtMe_ = 0;
  std::optional<double> hurtByMe_;  // the target of the last attack
  // An object uses a few skills: their last uses stay inside the object, so that its first
  // attack with a skill allocates nothing.
  runtime::SmallVector<LastUse, 4> lastUse_;
  std::vector<Timer> timers_;
  // No firing timer is due before this (NaN: unknown); removed timers are still in timers_.
  double firstDue_ = -std::numeric_limits<double>::infinity();
  bool timersRemoved_ = false;
  std::vector<Event> events_;
};

}  // namespace arpg::sim
