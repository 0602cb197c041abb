#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "host/map_host.hpp"
#include "runtime/index_cast.hpp"
#include "runtime/state.hpp"
#include "sim/buff_runner.hpp"
#include "sim/slot_index.hpp"
#include "sim/trace.hpp"

namespace arpg::sim {

class AiHost;

enum class Outcome { Running, Win, Lose, TimeOver };
std::string_view outcomeName(Outcome outcome);

// One object of the battle. Objects are never erased while the battle runs: an index given to a
// second object names the new one, and the old one plays on under no index.
struct BattleObject {
  std::int64_t index = 0;
  int type = 0;
  double x = 0;
  double y = 0;
  double hp = 0;
  double maxHp = 0;
  double dir = -1;
  double camp = 2;
  double showAt = 0;  // battle time at which it shows up
  bool counted = true;
  bool npc = false;
  bool alive = true;
  bool dying = false;  // the killing blow has landed; its death waits its turn
  bool removed = false;
  bool hidden = false;
  bool holdsIndex = true;  // false once a later object is given its index
  std::vector<double> buffs;
  bool shown(double now) const { return showAt <= now; }
};

struct TimelineEntry {
  double ms = 0;
  std::string text;
};

struct Transit {
  double idx = 0;
  std::string mapRes;
  double x = 0;
  double y = 0;
  bool shown = true;
};

// The stand-in level object: a deterministic battle that runs the host's procedure for a level
// module. One instance serves every battle of a script state, as the host's does.
class BattleHost final : public host::MapHost {
 public:
  static constexpr double kStepMs = 50;
  static constexpr double kWindowWidth = 1138;
  static constexpr std::int64_t kPlayerIndex = 1000000;

  BattleHost(runtime::State& state, Trace& trace);

  // Seeds the level's random numbers and, apart from them, the stand-in's own choices in its
  // automatic combat, so that the level's draws do not depend on how the fight goes.
  void seed(std::uint32_t seed);

  // --- the host's procedure ---
  // Loads the level module and runs it up to the start of wave 1. False when the module could
  // not be loaded (the host log says why).
  bool startLevel(std::string_view path);
  // Loads a scene without fighting (the main city): map, background and `loadConfig` only.
  bool startScene(std::string_view path);
  // One update of the battle: time, shows, time limit, due timers, then the combat model when
  // automatic.
  void step();
  // Updates until `ms` of battle time have passed or the battle has ended.
  void advance(double ms);
  // Plays automatically until the battle ends or `limitMs` of battle time have passed.
  void autoPlay(double limitMs);

  // --- scripted driving, for tests ---
  void damage(double idx, double amount);
  void kill(double idx);
  // One blow that kills every object of `indices`; their deaths are evaluated one by one.
  void killTogether(const std::vector<double>& indices);
  // Kills the object at `slot` of objects(), also one that no index names any more.
  void killAt(std::size_t slot);
  void defeatPlayer();
  void movePlayer(double x, double y);
  // A blow of `attacker` (the player or a partner under the hero's auto-play) on `idx`.
  void strike(double attacker, double idx, double amount);

  // --- read-outs ---
  Outcome outcome() const { return outcome_; }
  double now() const { return now_; }
  int wave() const { return wave_; }
  int kills() const { return kills_; }
  // The battle's time limit in ms; 0 when the level set none.
  double copyTime() const { return copyTime_; }
  // The object that holds `idx` now, or none; an index that is not a number in range is
  // reported in the host log.
  const BattleObject* object(double idx) const;
  // Whether `idx` names the player.
  static bool isPlayer(double idx) { return runtime::toIndex(idx) == kPlayerIndex; }
  const std::vector<BattleObject>& objects() const { return objects_; }
  // Changes whenever an object is added, the objects are dropped or an object's camp changes:
  // what a reader of the objects' sides has kept stays true while it stays the same.
  std::uint64_t sidesVersion() const { return sidesVersion_; }
  const std::vector<TimelineEntry>& timeline() const { return timeline_; }
  const std::vector<Transit>& transits() const { return transits_; }
  const std::vector<double>& playerBuffs() const { return playerBuffs_; }
  const std::vector<double>& scavengerWaves() const { return scavengerWaves_; }
  double playerX() const { return playerX_; }
  double playerY() const { return playerY_; }
  // Facing of the player: 1 until a behaviour turns it.
  double playerDir() const { return playerDir_; }
  void turnPlayer(double dir) { playerDir_ = dir; }
  std::size_t activeChecks() const;
  BuffRunner& buffs() { return buffs_; }
  const BuffRunner& buffs() const { return buffs_; }
  double mapLeft() const { return mapLeft_; }
  double mapRight() const { return mapRight_; }
  double mapBottom() const { return mapBottom_; }
  double mapTop() const { return mapTop_; }

  // --- the AI host's access ---
  void attachAi(AiHost* ai) { ai_ = ai; }
  // A call of the AI host into the layer: what it causes is evaluated after it returns, one
  // call at a time, as for the level's own callbacks.
  void layerCallBegins() { ++depth_; }
  void layerCallEnds() { --depth_; }
  BattleObject& objectAt(std::size_t slot) { return objects_[slot]; }
  // Whether the object at `slot` is the one that its index names: as object(index) == it,
  // without the lookup, for the checks that the AI frame makes around every callback.
  bool holdsIndex(std::size_t slot) const { return objects_[slot].holdsIndex; }

  // --- the level object, as the layer sees it ---
  double getCurWave() override;
  void setTotalWave(double waveCount) override;
  void setMapRange(double leftX, double rightX, double bottomY, double topY) override;
  void setWaveRange(double waveIdx, double startX, double leftX, double rightX) override;
  void addMonster(double objId, double objIdx, double posX, double posY, double showTm) override;
  void addNpc(double objId, double objIdx, double posX, double posY, double showTm) override;
  void showTip(double tm, std::string_view tip) override;
  void setCopyTime(double tm) override;
  void setWaveTime(double tm) override;
  void setPlayerPos(double posX, double posY) override;
  double getPlayerPosX() override;
  double getPlayerPosY() override;
  double getObjPosX(double objIdx) override;
  double getObjPosY(double objIdx) override;
  void addEventCheck(double checkType, double idx, std::string_view func, double objIdx,
                     double param) override;
  void removeEventCheck(double checkType, double idx) override;
  void addBuff2Obj(double objIdx, double buffId) override;
  void addBuff2Player(double buffId) override;
  void setObjAttr(double objIdx, double attrIdx, double param) override;
  bool isObjAlive(double objIdx) override;
  double getAliveCount() override;
  double getKillCount() override;
  void addTransit(double idx, std::string_view mapRes, double posX, double posY) override;
  double getRandomInt(double from, double to) override;
  double getWindowWidth() override;
  void doScavenger(double waveIdx) override;
  void setCurRange(double leftX, double rightX) override;
  void loadMonster(double objId, double objIdx, double posX, double posY, double showTm) override;
  void addAdventurer(double idx, double posX, double posY, double showTm) override;
  void addCardPlayer(double objId, double objIdx, double posX, double posY, double showTm) override;
  void addTowerMonster(double objId, double objIdx, double posX, double posY,
                       double showTm) override;
  void hideObject(double objIdx) override;
  void showObject(double objIdx, double posX, double posY) override;
  void removeObject(double objIdx) override;
  void killMonster(double objIdx) override;
  void triggerSkill(double idx, double addTm, double objIdx, double skIdx) override;
  void addBuff2All(double casterIdx, double buffId) override;
  double getObjAttr(double objIdx, double attrIdx) override;
  double getPlayerAttr(double attrIdx) override;
  double getAliveCountById(double id) override;
  double getObjCamp(double objIdx) override;
  void setObjCamp(double objIdx, double camp) override;
  double getObjState(double objIdx) override;
  void setObjPartImage(double objIdx, std::string_view actionName,
                       std::string_view skillName) override;
  void setObjAllImage(double objIdx, double monsterId) override;
  double getPlayerIdx() override;
  double getLeaderIdx() override;
  double getPartner1Idx() override;
  double getPartner2Idx() override;
  void addCopyTime(double time) override;
  void curWaveEnd() override;
  void showTransit(double idx) override;
  void removeTransit(double idx) override;
  double getRandomFloat(double from, double to) override;
  void PlayBgMusic(std::string_view bgMusic) override;
  void addLookAt(double objIdx) override;
  void removeLookAt(double objIdx) override;
  void removeAllLookAt() override;
  void bulletTime(bool open, double tm) override;
  void setBtResult(double result) override;
  void doScavenger2() override;
  void setExpTowerHigh(double high) override;
  void expTowerWin() override;
  void expTowerLose() override;
  void expTowerDown() override;
  void loadFloorMonsters() override;
  bool expTowerHardMode() override;
  double caskHurdleHardMode() override;
  void setResultScore(std::string_view name, double score) override;

 private:
  friend class BuffRunner;
  friend class StandInBuff;

  struct Check {
    std::uint64_t serial = 0;
    int kind = 0;
    double id = 0;
    std::string func;
    double objIdx = 0;
    double param = 0;
    double due = 0;
    std::uint64_t registeredAt = 0;  // update during which it was registered
    bool removed = false;
    bool fired = false;  // health checks fire once
  };
  struct Pending {
    enum class Kind { Death, HealthCheck, WaveEnd } kind;
    std::size_t slot = 0;  // object slot, or check serial
    double killer = 0;
  };

  void reset();
  bool loadModule(std::string_view path);
  void setUpBackground();
  runtime::ValueList callLayer(std::string_view name, std::initializer_list<runtime::Value> args);
  void beginWave(int wave);
  // Places a new object; an id or index that is no number in range is reported and places none.
  void spawn(double objId, double objIdx, double x, double y, double showTm, bool npc);
  BattleObject* holder(double idx);
  void applyDamage(BattleObject& o, double amount, double killer);
  void setAttr(BattleObject& o, int attrIdx, double param);
  // Evaluates what is pending, unless a call into the layer is in progress. Inline: the battle
  // asks after every step of an update, and mostly nothing is pending.
  void drain() {
    if (!pending_.empty() && depth_ == 0 && !draining_)
      drainPending();
  }
  void drainPending();
  void handleDeath(std::size_t slot, double killer);
  void handleWaveEnd();
  void end(Outcome outcome);
  void fireDueTimers();
  void fireHealthCheck(std::uint64_t serial);
  void autoCombat();
  // Whether the automatic player may take on the object now.
  bool fightable(const BattleObject& o) const;
  // The counted monster the automatic player takes on next, or kNoTarget.
  std::size_t chooseTarget();
  void record(std::string text);
  // Trace of a call of the layer into this object.
  template <class... A>
  std::size_t traced(std::string_view name, A... args);
  template <class R>
  R answered(std::size_t line, R value);

  runtime::State& state_;
  Trace& trace_;
  std::mt19937 rng_{1};

  Outcome outcome_ = Outcome::Running;
  bool started_ = false;
  double now_ = 0;
  std::uint64_t updates_ = 0;
  int wave_ = 0;
  int totalWaves_ = 0;
  int kills_ = 0;
  int depth_ = 0;  // calls into the layer in progress
  bool draining_ = false;
  double copyTime_ = 0;
  double mapLeft_ = 1, mapRight_ = 0, mapBottom_ = 1, mapTop_ = 0;
  double playerX_ = 0, playerY_ = 0;
  double playerDir_ = 1;
  std::vector<double> playerBuffs_;
  std::vector<double> scavengerWaves_;
  std::vector<BattleObject> objects_;
  std::uint64_t sidesVersion_ = 0;
  SlotIndex holders_;
  std::vector<Check> checks_;
  std::deque<Pending> pending_;
  std::vector<TimelineEntry> timeline_;
  std::vector<Transit> transits_;
  std::vector<double> lookAt_;
  double nextPlayerHit_ = 0;
  static constexpr std::size_t kNoTarget = static_cast<std::size_t>(-1);
  std::size_t target_ = kNoTarget;    // slot of the monster the automatic player fights
  std::vector<std::size_t> inReach_;  // chooseTarget's room, kept from one choice to the next
  // The last distance the automatic player measured, and between which points.
  struct Reach {
    double px = 0, py = 0, tx = 0, ty = 0, d = 0;
  };
  Reach reach_;
  std::mt19937 choices_{1};  // the automatic player's choices
  std::mt19937 seededRng_;   // rng_ and choices_ as the last seed started them
  std::mt19937 seededChoices_;
  std::uint32_t seededWith_ = 0;
  bool seeded_ = false;
  bool automatic_ = false;
  bool scene_ = false;
  std::uint64_t nextSerial_ = 1;
  std::string background_;
  BuffRunner buffs_{*this, state_, trace_};
  AiHost* ai_ = nullptr;
};

}  // namespace arpg::sim
