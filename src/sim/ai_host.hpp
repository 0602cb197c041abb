#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/dense_index.hpp"
#include "runtime/index_cast.hpp"
#include "runtime/state.hpp"
#include "sim/ai_object.hpp"
#include "sim/trace.hpp"

namespace arpg::sim {

class BattleHost;

// What a target rule sees of one object (the player included).
struct AiBody {
  double idx = 0;
  double x = 0, y = 0;
  double dir = -1;
  double hp = 0, maxHp = 0;
  double camp = 0;
  bool neutral = false;  // NPCs and props take no side
};

// The stand-in's side of the AI protocol, joined to the battle. Every object whose monster type
// names an AI id gets an AiObject; at each battle update the host, object by object in creation
// order, clears the objects that are gone, initialises new ones, then delivers their events,
// fires their timers, runs a frame of their wander and lets idle ones think. Every callback is
// preceded by `aiLazyInit`. Calls into the layer are traced in full; of the layer's calls into
// the AI host the trace keeps the ones with an effect (speech, actions, turns, attacks, targets,
// stands, wanders, events), not the queries and not the per-frame placement.
class AiHost {
 public:
  static constexpr double kPlayerHp = 1000;
  // Under the hero's auto-play the player (and every partner) runs behaviour 11; the player
  // is the first hero, whose skills the skill tables give under the data-table id 1. It walks
  // as fast as the stand-in's own drive walks it and strikes as hard.
  static constexpr int kHeroAiId = 11;
  static constexpr int kHeroType = 1;
  static constexpr double kHeroSpeed = 400;
  static constexpr double kHeroBlow = 100;

  AiHost(runtime::State& state, Trace& trace, BattleHost& battle);
  AiHost(const AiHost&) = delete;
  AiHost& operator=(const AiHost&) = delete;

  void seed(std::uint32_t seed) { rng_.seed(seed); }
  // Whether the player and its partners run the hero's auto-play instead of the stand-in's own
  // drive; from the next battle on.
  void driveHero(bool on) { heroAi_ = on; }
  bool drivesHero() const { return heroAi_; }
  // The AI object that `objIdx` names now; none when it has none. Inline: the layer asks for it
  // at every binding.
  AiObject* instance(double objIdx) {
    // The layer reports an index that names no AI object.
    auto key = runtime::toIndex(objIdx);
    return key ? byIndex_.find(*key) : nullptr;
  }

  // --- the battle's hooks ---
  // A battle begins: under the hero's auto-play the player gets its AI object.
  void battleStarts();
  void spawned(std::size_t slot);
  // A figure of a hero card has joined the player's side.
  void partnerJoined(std::size_t slot);
  void hit(std::size_t slot, double attacker);
  // One battle update of every AI object.
  void update();
  // The battle is left: every AI object is cleared.
  void reset();
  void forget(const AiObject& o);

  // --- test hooks ---
  // Lets monsters of `monsterType` run behaviour `aiId` instead of what the monster data says.
  void assignBehaviour(int monsterType, int aiId) { assigned_[monsterType] = aiId; }
  void setCanWander(double objIdx, bool can);
  void setLeader(double objIdx, bool leader);

  // --- for the AI objects ---
  runtime::State& state() { return state_; }
  Trace& trace() { return trace_; }
  BattleHost& battle() { return battle_; }
  double now() const;
  double frameSeconds() const;
  bool body(double idx, AiBody& out) const;
  // Living, visible objects on `me`'s enemy side (enemies) or its own side (not `me`).
  const std::vector<AiBody>& candidates(double me, bool enemies);
  // As candidates, for a caller that has `me`'s body already.
  const std::vector<AiBody>& candidates(const AiBody& self, bool enemies);
  double screenLeft() const;
  double screenRight() const;
  double randomInt(double from, double to);
  double randomFloat(double from, double to);
  // Posts an event to an object; it is delivered at the object's next turn of this update or
  // the next.
  void post(AiObject& object, AiObject::Event event);
  // The blow of an attack of the player's side: it lands on `target` when the target stands
  // within the skill's reach.
  void blow(AiObject& attacker, double target, double skIdx);
  runtime::ValueList callLayer(std::string_view name, runtime::Args args);
  runtime::ValueList callLayer(std::string_view name, std::initializer_list<runtime::Value> args) {
    return callLayer(name, runtime::Args(args.begin(), args.size()));
  }

 private:
  // As callLayer by name, for a callback resolved once; inline in the frame's steps.
  runtime::ValueList callLayer(const AiObject::Callback& callback, runtime::Args args);
  bool playerBody(AiBody& out) const;
  bool bodyOf(const BattleObject& o, AiBody& out) const;
  bool gone(const AiObject& o) const;
  bool active(const AiObject& o) const;
  void bind(AiObject& o);
  void init(AiObject& o);
  void clear(AiObject& o);
  // Each of these answers whether it called the layer.
  bool deliverEvents(AiObject& o);
  bool fireTimers(AiObject& o);
  bool frame(AiObject& o);
  void think(AiObject& o);
  int behaviourOf(int type) const;
  bool loadBehaviour(int aiId);

  runtime::State& state_;
  Trace& trace_;
  BattleHost& battle_;
  // The layer's functions that every frame calls, resolved once.
  AiObject::Callback lazyInit_, pushEvtData_, popEvtData_;
  std::mt19937 rng_{1};
  std::vector<std::unique_ptr<AiObject>> objects_;
  runtime::DenseIndex<AiObject> byIndex_;
  std::unordered_map<int, int> assigned_;
  std::unordered_set<int> missing_;  // AI ids without a behaviour, reported once
  // What every spawn of a behaviour asks for by name, made once per AI id: its module's path and
  // the slot of its init function.
  struct BehaviourNames {
    std::string path;
    const runtime::Value* init = nullptr;
  };
  std::unordered_map<int, BehaviourNames> behaviourNames_;
  std::vector<AiBody> candidates_;
  std::string timerFunc_;  // the name of the timer being fired
  // The positions in the battle's objects of those on the player's side and of the hostile
  // ones, in creation order, as they stood at the battle's sides version `sidesSeen_`.
  std::vector<std::size_t> playerSide_, hostileSide_;
  std::uint64_t sidesSeen_ = ~std::uint64_t{0};
  bool updating_ = false;
  bool heroAi_ = false;
};

}  // namespace arpg::sim
