#include "sim/battle_host.hpp"

#include <algorithm>
#include <cmath>

#include "content/background_rows.hpp"
#include "host/protocol.hpp"
#include "runtime/format.hpp"
#include "sim/ai_host.hpp"
#include "sim/monster_data.hpp"

namespace arpg::sim {

using runtime::Value;
using runtime::ValueList;

namespace {
constexpr int kTimerCheck = host::evt_check::kCopyTm;
constexpr int kHealthCheck = host::evt_check::kObjHp;
constexpr double kWin = 1;
}  // namespace

std::string_view outcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Running:
      return "running";
    case Outcome::Win:
      return "win";
    case Outcome::Lose:
      return "lose";
    case Outcome::TimeOver:
      return "time_over";
  }
  return "running";
}

BattleHost::BattleHost(runtime::State& state, Trace& trace) : state_(state), trace_(trace) {
  seed(1);
}

void BattleHost::seed(std::uint32_t seed) {
  // Every level of a session is seeded alike: the engines that a seed starts are kept, so that
  // the next level copies them instead of running the seed sequence again.
  if (!seeded_ || seededWith_ != seed) {
    seededRng_.seed(seed);
    std::seed_seq choices{seed, 0x63686fu};
    seededChoices_.seed(choices);
    seededWith_ = seed;
    seeded_ = true;
  }
  rng_ = seededRng_;
  choices_ = seededChoices_;
}

void BattleHost::reset() {
  if (ai_)
    ai_->reset();
  outcome_ = Outcome::Running;
  started_ = false;
  scene_ = false;
  now_ = 0;
  updates_ = 0;
  wave_ = 0;
  totalWaves_ = 0;
  kills_ = 0;
  copyTime_ = 0;
  mapLeft_ = 1, mapRight_ = 0, mapBottom_ = 1, mapTop_ = 0;
  playerX_ = 0, playerY_ = 0;
  playerDir_ = 1;
  playerBuffs_.clear();
  scavengerWaves_.clear();
  objects_.clear();
  ++sidesVersion_;
  holders_.clear();
  checks_.clear();
  pending_.clear();
  timeline_.clear();
  transits_.clear();
  lookAt_.clear();
  nextPlayerHit_ = 0;
  target_ = kNoTarget;
  automatic_ = false;
  background_.clear();
  buffs_.reset();
}

bool BattleHost::loadModule(std::string_view path) {
  std::string p(path);
  std::size_t line = trace_.call("load", {Value(p)}, true);
  ++depth_;
  bool ok = state_.load(path);
  --depth_;
  trace_.answer(line, Value(ok));
  return ok;
}

void BattleHost::setUpBackground() {
  background_ = std::string(state_.global("map_res_1").text());
  std::string path = "background/background/" + background_;
  if (background_.empty() || !state_.hasModule(path))
    return;
  if (!loadModule(path))
    return;
  // The elements the stand-in sets up are those that the backgrounds' file gives the
  // background, the file whose hooks the layer's module defines.
  const content::BackgroundRow* row = content::backgroundRow(state_, background_);
  if (!row)
    return;
  for (const runtime::Value& element : row->elements) {
    std::string hook = std::string(element.text()) + "_Setup";
    if (state_.hasFunction(hook))
      callLayer(hook, {});
  }
}

bool BattleHost::startLevel(std::string_view path) {
  reset();
  started_ = true;
  if (ai_)
    ai_->battleStarts();
  if (!loadModule(path)) {
    started_ = false;
    return false;
  }
  // The level data the host reads; the stand-in keeps no more of it than the background.
  setUpBackground();
  callLayer("loadConfig", {});
  if (outcome_ == Outcome::Running)
    beginWave(1);
  drain();
  return true;
}

bool BattleHost::startScene(std::string_view path) {
  reset();
  started_ = true;
  scene_ = true;
  if (!loadModule(path)) {
    started_ = false;
    return false;
  }
  setUpBackground();
  callLayer("loadConfig", {});
  drain();
  return true;
}

ValueList BattleHost::callLayer(std::string_view name, std::initializer_list<Value> args) {
  if (outcome_ != Outcome::Running)
    return {};
  runtime::Args a(args.begin(), args.size());
  std::size_t line = trace_.call(name, a, true);
  ++depth_;
  ValueList answers = state_.call(name, a);
  --depth_;
  trace_.answer(line, answers);
  return answers;
}

void BattleHost::record(std::string text) {
  timeline_.push_back(TimelineEntry{now_, std::move(text)});
}

void BattleHost::beginWave(int wave) {
  wave_ = wave;
  record("wave " + std::to_string(wave) + " starts");
  callLayer("newWaveEnemy", {});
}

void BattleHost::end(Outcome outcome) {
  if (outcome_ != Outcome::Running)
    return;
  outcome_ = outcome;
  // Every check goes with the battle; nothing more is called in the level.
  checks_.clear();
  pending_.clear();
}

void BattleHost::step() {
  if (!started_ || scene_ || outcome_ != Outcome::Running)
    return;
  std::erase_if(checks_, [](const Check& c) { return c.removed; });
  ++updates_;
  now_ += kStepMs;
  if (copyTime_ > 0 && now_ >= copyTime_) {
    end(Outcome::TimeOver);
    return;
  }
  buffs_.update(now_);
  drain();
  fireDueTimers();
  if (ai_ && outcome_ == Outcome::Running) {
    ai_->update();
    drain();
  }
  // Under the hero's auto-play the player's behaviour drives it instead.
  if (automatic_ && outcome_ == Outcome::Running && !(ai_ && ai_->drivesHero())) {
    autoCombat();
    drain();
  }
}

void BattleHost::advance(double ms) {
  double until = now_ + ms;
  while (started_ && !scene_ && outcome_ == Outcome::Running && now_ + kStepMs <= until + 1e-9) {
    step();
  }
}

void BattleHost::autoPlay(double limitMs) {
  automatic_ = true;
  while (started_ && !scene_ && outcome_ == Outcome::Running && now_ < limitMs)
    step();
  automatic_ = false;
}

void BattleHost::fireDueTimers() {
  // Walk by position: a timer may register or remove checks. Checks registered during this
  // update are not due before the next one.
  for (std::size_t i = 0; i < checks_.size() && outcome_ == Outcome::Running; ++i) {
    Check& c = checks_[i];
    if (c.removed || c.kind != kTimerCheck || c.registeredAt >= updates_ || now_ < c.due) {
      continue;
    }
    c.due += c.param;
    std::string func = c.func;
    callLayer(func, {});
    drain();
  }
}

void BattleHost::fireHealthCheck(std::uint64_t serial) {
  auto it = std::find_if(checks_.begin(), checks_.end(),
                         [serial](const Check& c) { return c.serial == serial; });
  if (it == checks_.end() || it->removed)
    return;
  std::string func = it->func;
  callLayer(func, {});
}

BattleObject* BattleHost::holder(double idx) {
  return const_cast<BattleObject*>(object(idx));
}

const BattleObject* BattleHost::object(double idx) const {
  auto key = runtime::toIndex(state_.log(), "battle object", idx);
  if (!key)
    return nullptr;
  std::size_t slot = holders_.find(*key);
  return slot == SlotIndex::kNone ? nullptr : &objects_[slot];
}

std::size_t BattleHost::activeChecks() const {
  return static_cast<std::size_t>(
      std::count_if(checks_.begin(), checks_.end(), [](const Check& c) { return !c.removed; }));
}

void BattleHost::spawn(double objId, double objIdx, double x, double y, double showTm, bool npc) {
  auto id = runtime::toInteger<int>(state_.log(), "monster id", objId);
  auto index = id ? runtime::toIndex(state_.log(), "battle object", objIdx) : std::nullopt;
  if (!index || !started_ || outcome_ != Outcome::Running)
    return;
  MonsterType type = monsterType(state_, *id);
  BattleObject o;
  o.index = *index;
  o.type = *id;
  o.x = x;
  o.y = y;
  o.hp = o.maxHp = type.hp;
  o.counted = type.counted && !npc;
  o.npc = npc;
  o.showAt = now_ + std::max(0.0, showTm);
  objects_.push_back(o);
  ++sidesVersion_;
  std::size_t before = holders_.set(o.index, objects_.size() - 1);
  if (before != SlotIndex::kNone)
    objects_[before].holdsIndex = false;
  if (ai_)
    ai_->spawned(objects_.size() - 1);
}

void BattleHost::applyDamage(BattleObject& o, double amount, double killer) {
  if (!o.alive || o.dying || o.removed || o.maxHp <= 0)
    return;
  double before = o.hp / o.maxHp * 100;
  o.hp = std::max(0.0, o.hp - amount);
  double after = o.hp / o.maxHp * 100;
  std::size_t slot = static_cast<std::size_t>(&o - objects_.data());
  if (ai_)
    ai_->hit(slot, killer);
  const BattleObject* current = object(static_cast<double>(o.index));
  if (current == &o) {
    for (Check& c : checks_) {
      if (c.kind != kHealthCheck || c.removed || c.fired)
        continue;
      if (runtime::toIndex(c.objIdx) != o.index)
        continue;
      if (before > c.param && after <= c.param) {
        c.fired = true;
        pending_.push_back(
            Pending{Pending::Kind::HealthCheck, static_cast<std::size_t>(c.serial), 0});
      }
    }
  }
  if (o.hp <= 0) {
    o.dying = true;
    pending_.push_back(Pending{Pending::Kind::Death, slot, killer});
  }
}

void BattleHost::drainPending() {
  draining_ = true;
  while (!pending_.empty() && outcome_ == Outcome::Running) {
    Pending p = pending_.front();
    pending_.pop_front();
    switch (p.kind) {
      case Pending::Kind::Death:
        handleDeath(p.slot, p.killer);
        break;
      case Pending::Kind::HealthCheck:
        fireHealthCheck(p.slot);
        break;
      case Pending::Kind::WaveEnd:
        handleWaveEnd();
        break;
    }
  }
  if (outcome_ != Outcome::Running)
    pending_.clear();
  draining_ = false;
}

void BattleHost::handleDeath(std::size_t slot, double killer) {
  BattleObject& o = objects_[slot];
  if (!o.dying)
    return;
  o.dying = false;
  o.alive = false;
  if (!o.counted)
    return;
  ++kills_;
  double idx = static_cast<double>(o.index);
  record("kill " + std::to_string(kills_) + ": object " + runtime::formatNumber(idx) + " (" +
         std::to_string(o.type) + ")");
  if (state_.hasFunction("monsterBeKilled"))
    callLayer("monsterBeKilled", {idx, killer});
  if (outcome_ != Outcome::Running)
    return;
  // Only a win ends the battle here; the other result codes belong to setBtResult.
  double result = callLayer("checkBtResult", {}).first().number();
  if (outcome_ != Outcome::Running)
    return;
  if (result == kWin)
    return end(Outcome::Win);
  bool waveOver = callLayer("checkWaveResult", {}).first().truthy();
  if (!waveOver || outcome_ != Outcome::Running)
    return;
  handleWaveEnd();
}

void BattleHost::handleWaveEnd() {
  if (wave_ >= totalWaves_)
    return end(Outcome::Win);
  beginWave(wave_ + 1);
}

// --- scripted driving ---

void BattleHost::damage(double idx, double amount) {
  if (BattleObject* o = holder(idx))
    applyDamage(*o, amount, static_cast<double>(kPlayerIndex));
  drain();
}

void BattleHost::kill(double idx) {
  killTogether({idx});
}

void BattleHost::killTogether(const std::vector<double>& indices) {
  for (double idx : indices) {
    if (BattleObject* o = holder(idx))
      applyDamage(*o, o->hp, static_cast<double>(kPlayerIndex));
  }
  drain();
}

void BattleHost::killAt(std::size_t slot) {
  if (slot < objects_.size()) {
    applyDamage(objects_[slot], objects_[slot].hp, static_cast<double>(kPlayerIndex));
  }
  drain();
}

void BattleHost::defeatPlayer() {
  if (started_ && !scene_)
    end(Outcome::Lose);
}

void BattleHost::movePlayer(double x, double y) {
  playerX_ = x;
  playerY_ = y;
}

void BattleHost::strike(double attacker, double idx, double amount) {
  if (BattleObject* o = holder(idx))
    applyDamage(*o, amount, attacker);
  drain();
}

// --- the automatic combat model ---
// The player takes on one counted monster at a time, walks to it wherever it stands (the map's
// edges do not hold the player, since levels place monsters beyond them), strikes it for 100
// about every 400 ms and takes no harm, so every level plays to its result from its own rules.
// The seed varies what a player's side may vary: which of the monsters in reach comes next, and
// when each blow lands within 50 ms either way.
namespace {
constexpr double kSpeed = 400;    // map units per second
constexpr double kReach = 100;    // a blow lands from this near
constexpr double kInReach = 300;  // monsters this near are taken on in any order
constexpr double kHit = 100;
constexpr double kHitEveryMs = 400;
constexpr int kHitJitterSteps = 1;  // steps of kStepMs either way

// How far the player must go to strike an object; an object at a point that is no number
// stands nowhere the player can walk, so it is struck from where the player is.
double distanceTo(const BattleObject& o, double x, double y) {
  double d = std::hypot(o.x - x, o.y - y);
  return std::isfinite(d) ? d : 0;
}
}  // namespace

bool BattleHost::fightable(const BattleObject& o) const {
  return o.counted && o.alive && !o.dying && !o.removed && !o.hidden && o.shown(now_);
}

std::size_t BattleHost::chooseTarget() {
  std::size_t nearest = kNoTarget;
  double best = 0;
  std::vector<std::size_t>& inReach = inReach_;
  inReach.clear();
  for (std::size_t slot = 0; slot < objects_.size(); ++slot) {
    const BattleObject& o = objects_[slot];
    if (!fightable(o))
      continue;
    double d = distanceTo(o, playerX_, playerY_);
    if (nearest == kNoTarget || d < best) {
      nearest = slot;
      best = d;
    }
    if (d <= kInReach)
      inReach.push_back(slot);
  }
  if (inReach.size() < 2)
    return nearest;
  return inReach[static_cast<std::size_t>(choices_() % inReach.size())];
}

void BattleHost::autoCombat() {
  if (target_ >= objects_.size() || !fightable(objects_[target_]))
    target_ = chooseTarget();
  if (target_ == kNoTarget)
    return;
  BattleObject& target = objects_[target_];
  // While the player waits out a blow beside a monster that stands, the distance is what it was:
  // hypot is slow, and its answer depends on the two points alone.
  Reach& r = reach_;
  if (r.px != playerX_ || r.py != playerY_ || r.tx != target.x || r.ty != target.y)
    r = Reach{playerX_, playerY_, target.x, target.y, distanceTo(target, playerX_, playerY_)};
  double d = r.d;
  if (d > kReach) {
    double stepLen = std::min(d - kReach * 0.5, kSpeed * kStepMs / 1000);
    playerX_ += (target.x - playerX_) / d * stepLen;
    playerY_ += (target.y - playerY_) / d * stepLen;
    return;
  }
  if (now_ < nextPlayerHit_)
    return;
  // Drawn by plain modulo rather than a distribution, so a seed gives one road with every standard
  // library.
  auto jitter = static_cast<int>(choices_() % (2 * kHitJitterSteps + 1)) - kHitJitterSteps;
  nextPlayerHit_ = now_ + kHitEveryMs + jitter * kStepMs;
  applyDamage(target, kHit, static_cast<double>(kPlayerIndex));
}

}  // namespace arpg::sim
