#include "sim/ai_host.hpp"

#include <cmath>
#include <limits>

#include "host/protocol.hpp"
#include "runtime/format.hpp"
#include "sim/battle_host.hpp"
#include "sim/monster_data.hpp"

namespace arpg::sim {

using runtime::Value;
using runtime::ValueList;

namespace {
constexpr double kPlayerCamp = host::camp::kPlayer;
constexpr double kPartnerCamp = host::camp::kPartner;
constexpr double kPropCamp = host::camp::kProp;

enum class Side { Player, Hostile, Neutral };

Side sideOf(const AiBody& b) {
  if (b.neutral)
    return Side::Neutral;
  return b.camp == kPlayerCamp || b.camp == kPartnerCamp ? Side::Player : Side::Hostile;
}

}  // namespace

AiHost::AiHost(runtime::State& state, Trace& trace, BattleHost& battle)
    : state_(state),
      trace_(trace),
      battle_(battle),
      lazyInit_{"aiLazyInit", &state.globalRef("aiLazyInit")},
      pushEvtData_{"pushEvtData", &state.globalRef("pushEvtData")},
      popEvtData_{"popEvtData", &state.globalRef("popEvtData")} {}

double AiHost::now() const {
  return battle_.now();
}
double AiHost::frameSeconds() const {
  return BattleHost::kStepMs / 1000;
}

bool AiHost::body(double idx, AiBody& out) const {
  if (BattleHost::isPlayer(idx))
    return playerBody(out);
  const BattleObject* o = battle_.object(idx);
  return o && bodyOf(*o, out);
}

bool AiHost::playerBody(AiBody& out) const {
  if (battle_.outcome() == Outcome::Lose)
    return false;
  out = AiBody{static_cast<double>(BattleHost::kPlayerIndex),
               battle_.playerX(),
               battle_.playerY(),
               battle_.playerDir(),
               kPlayerHp,
               kPlayerHp,
               kPlayerCamp,
               false};
  return true;
}

bool AiHost::bodyOf(const BattleObject& o, AiBody& out) const {
  if (!o.alive || o.dying || o.removed || o.hidden || !o.shown(now()))
    return false;
  out = AiBody{static_cast<double>(o.index), o.x, o.y, o.dir, o.hp, o.maxHp, o.camp,
               o.npc || o.camp == kPropCamp};
  return true;
}

const std::vector<AiBody>& AiHost::candidates(double me, bool enemies) {
  AiBody self;
  if (!body(me, self)) {
    candidates_.clear();
    return candidates_;
  }
  return candidates(self, enemies);
}

const std::vector<AiBody>& AiHost::candidates(const AiBody& self, bool enemies) {
  candidates_.clear();
  double me = self.idx;
  Side mine = sideOf(self);
  if (mine == Side::Neutral)
    return candidates_;
  auto consider = [&](const AiBody& b) {
    Side theirs = sideOf(b);
    if (theirs != Side::Neutral && (theirs == mine) != enemies)
      candidates_.push_back(b);
  };
  AiBody b;
  if (!BattleHost::isPlayer(me) && playerBody(b))
    consider(b);
  // Only the objects of the side asked for are looked at; which side each object takes
  // changes only with the battle's sides version.
  const std::vector<BattleObject>& all = battle_.objects();
  if (sidesSeen_ != battle_.sidesVersion()) {
    sidesSeen_ = battle_.sidesVersion();
    playerSide_.clear();
    hostileSide_.clear();
    for (std::size_t slot = 0; slot < all.size(); ++slot) {
      const BattleObject& o = all[slot];
      AiBody side{0, 0, 0, 0, 0, 0, o.camp, o.npc || o.camp == kPropCamp};
      Side s = sideOf(side);
      if (s != Side::Neutral)
        (s == Side::Player ? playerSide_ : hostileSide_).push_back(slot);
    }
  }
  bool wantPlayerSide = (mine == Side::Player) != enemies;
  auto myKey = runtime::toIndex(me);
  for (std::size_t slot : wantPlayerSide ? playerSide_ : hostileSide_) {
    const BattleObject& o = all[slot];
    // Only the object that holds its index can be named.
    if (o.holdsIndex && o.index != myKey && bodyOf(o, b))
      consider(b);
  }
  return candidates_;
}

double AiHost::screenLeft() const {
  double left = battle_.mapLeft(), right = battle_.mapRight();
  double camera = battle_.playerX() - BattleHost::kWindowWidth / 2;
  // The camera follows the player and stops at the map's ends.
  camera = std::min(camera, right - BattleHost::kWindowWidth);
  return std::max(camera, left);
}

double AiHost::screenRight() const {
  return screenLeft() + BattleHost::kWindowWidth;
}

namespace {
// The layer's ranges nearly always have whole ends, which are their own ceiling and floor.
bool whole(double v) {
  return v > -4.0e15 && v < 4.0e15 && static_cast<double>(static_cast<std::int64_t>(v)) == v;
}
}  // namespace

double AiHost::randomInt(double from, double to) {
  double lo = whole(from) ? from : std::ceil(from);
  double hi = whole(to) ? to : std::floor(to);
  if (!(hi > lo) || hi - lo >= 4.0e9)
    return lo;
  auto span = static_cast<std::uint64_t>(hi - lo) + 1;
  return lo + static_cast<double>(static_cast<std::uint64_t>(rng_()) % span);
}

double AiHost::randomFloat(double from, double to) {
  double u = static_cast<double>(rng_()) / 4294967296.0;
  return from + (to - from) * u;
}

void AiHost::post(AiObject& object, AiObject::Event event) {
  object.events().push_back(event);
}

ValueList AiHost::callLayer(std::string_view name, runtime::Args args) {
  std::size_t line = trace_.call(name, args, true);
  battle_.layerCallBegins();
  ValueList answers = state_.call(name, args);
  battle_.layerCallEnds();
  trace_.answer(line, answers);
  return answers;
}

// Inline in the frame's steps, which call nothing else as often.
[[gnu::always_inline]] inline ValueList AiHost::callLayer(const AiObject::Callback& callback,
                                                          runtime::Args args) {
  // Without a trace (a game's frame) nothing is written down around the call.
  std::size_t line = trace_.enabled() ? trace_.call(callback.name, args, true) : 0;
  battle_.layerCallBegins();
  ValueList answers = state_.callSlot(*callback.slot, args, callback.name);
  battle_.layerCallEnds();
  if (trace_.enabled())
    trace_.answer(line, answers);
  return answers;
}

int AiHost::behaviourOf(int type) const {
  auto it = assigned_.find(type);
  return it != assigned_.end() ? it->second : monsterType(state_, type).aiId;
}

bool AiHost::loadBehaviour(int aiId) {
  auto [names, made] = behaviourNames_.try_emplace(aiId);
  if (made) {
    names->second.path = "ai_obj/ai_" + std::to_string(aiId);
    names->second.init = &state_.globalRef("doInit_" + std::to_string(aiId));
  }
  const std::string& path = names->second.path;
  if (state_.registry().knows(path) && !state_.isLoaded(path)) {
    std::size_t line = trace_.call("load", {Value(path)}, true);
    bool ok = state_.load(path);
    trace_.answer(line, Value(ok));
  }
  if (names->second.init->isFunction())
    return true;
  if (missing_.insert(aiId).second) {
    state_.log().write("AI " + std::to_string(aiId) + ": no behaviour (doInit_" +
                       std::to_string(aiId) + " is not defined); its objects run without one");
  }
  return false;
}

void AiHost::battleStarts() {
  if (!heroAi_)
    return;
  auto hero = std::make_unique<AiObject>(*this, AiObject::kPlayerSlot,
                                         static_cast<double>(BattleHost::kPlayerIndex), kHeroType,
                                         kHeroAiId);
  hero->leader = true;
  hero->hero = true;
  hero->setSpeed(kHeroSpeed);
  objects_.push_back(std::move(hero));
}

void AiHost::partnerJoined(std::size_t slot) {
  if (!heroAi_)
    return;
  // What its type would run gives way, before it has begun.
  std::erase_if(objects_, [slot](const std::unique_ptr<AiObject>& o) {
    return o->slot() == slot && !o->initialised;
  });
  const BattleObject& o = battle_.objectAt(slot);
  auto partner =
      std::make_unique<AiObject>(*this, slot, static_cast<double>(o.index), o.type, kHeroAiId);
  partner->hero = true;
  partner->setSpeed(kHeroSpeed);
  objects_.push_back(std::move(partner));
}

void AiHost::blow(AiObject& attacker, double target, double skIdx) {
  AiBody me, them;
  if (!body(attacker.index(), me) || !body(target, them))
    return;
  double rx = attacker.aiSkillRangeX(0, skIdx), ry = attacker.aiSkillRangeY(0, skIdx);
  if (std::abs(them.x - me.x) < rx && std::abs(them.y - me.y) < ry)
    battle_.strike(attacker.index(), target, kHeroBlow);
}

void AiHost::spawned(std::size_t slot) {
  const BattleObject& o = battle_.objectAt(slot);
  int aiId = behaviourOf(o.type);
  if (aiId == 0)
    return;
  objects_.push_back(
      std::make_unique<AiObject>(*this, slot, static_cast<double>(o.index), o.type, aiId));
}

void AiHost::hit(std::size_t slot, double attacker) {
  for (auto& o : objects_) {
    if (o->slot() != slot || o->cleared)
      continue;
    o->hitBy(attacker);
    if (o->initialised && !o->noBehaviour)
      post(*o, AiObject::Event::Hurt);
  }
}

void AiHost::setCanWander(double objIdx, bool can) {
  if (AiObject* o = instance(objIdx))
    o->canWander = can;
}

void AiHost::setLeader(double objIdx, bool leader) {
  if (AiObject* o = instance(objIdx))
    o->leader = leader;
}

// Inline: the frame asks it of every object before each of its steps.
inline bool AiHost::gone(const AiObject& o) const {
  // The player stays for the whole battle.
  if (o.slot() == AiObject::kPlayerSlot)
    return false;
  const BattleObject& b = battle_.objects()[o.slot()];
  // Replaced when its index now names another object.
  return !b.alive || b.removed || !battle_.holdsIndex(o.slot());
}

inline bool AiHost::active(const AiObject& o) const {
  if (!o.initialised || o.cleared || o.noBehaviour || gone(o))
    return false;
  if (o.slot() == AiObject::kPlayerSlot)
    return true;
  const BattleObject& b = battle_.objects()[o.slot()];
  return !b.dying && !b.hidden && b.shown(now());
}

void AiHost::bind(AiObject& o) {
  Value idx(o.index());
  callLayer(lazyInit_, runtime::Args(&idx, 1));
}

void AiHost::init(AiObject& o) {
  o.initialised = true;
  // The index is a battle object's, so always in range.
  if (auto key = runtime::toIndex(o.index()))
    byIndex_.set(*key, &o);
  if (!loadBehaviour(o.aiId())) {
    o.noBehaviour = true;
    return;
  }
  bind(o);
  callLayer(o.initCallback(), {});
}

void AiHost::clear(AiObject& o) {
  o.cleared = true;
  o.timers().clear();
  o.events().clear();
  if (o.initialised && !o.noBehaviour) {
    bind(o);
    callLayer(o.clearCallback(), {});
  }
  if (auto key = runtime::toIndex(o.index())) {
    if (byIndex_.find(*key) == &o)
      byIndex_.set(*key, nullptr);
  }
}

bool AiHost::deliverEvents(AiObject& o) {
  // Events posted while one is delivered wait for the next turn of the object.
  std::size_t count = o.events().size();
  if (count == 0)
    return false;
  for (std::size_t i = 0; i < count && i < o.events().size() && !o.cleared; ++i) {
    const char* type = o.events()[i] == AiObject::Event::Hurt ? "hurt" : "target";
    bind(o);
    Value data[] = {Value("evtType"), Value(type)};
    callLayer(pushEvtData_, data);
    callLayer(o.eventCallback(), {});
    callLayer(popEvtData_, {});
  }
  auto& events = o.events();
  events.erase(events.begin(),
               events.begin() + static_cast<std::ptrdiff_t>(std::min(count, events.size())));
  return true;
}

bool AiHost::fireTimers(AiObject& o) {
  double t = now();
  bool called = false;
  bool removed = false;
  // By position: a timer may register or remove timers of its object.
  for (std::size_t i = 0; i < o.timers().size() && !o.cleared; ++i) {
    AiObject::Timer& timer = o.timers()[i];
    if (timer.removed) {
      removed = true;
      continue;
    }
    if (timer.evtType != host::ai_evt_type::kAiTm || t < timer.due)
      continue;
    timer.due = timer.period > 0 ? timer.due + timer.period : t + 1;
    // The name outlives the call, which may register timers and so move this one; the buffer
    // keeps its storage from call to call.
    timerFunc_.assign(timer.func);
    bind(o);
    callLayer(timerFunc_, {});
    called = true;
  }
  // Only a call removes a timer; without one, the loop has seen every timer there is.
  if (called || removed)
    std::erase_if(o.timers(), [](const AiObject::Timer& timer) { return timer.removed; });
  o.timersSwept();
  return called;
}

bool AiHost::frame(AiObject& o) {
  if (o.mode() == AiObject::Mode::Wander) {
    bind(o);
    Value dt(frameSeconds());
    ValueList answer = callLayer(o.wanderCallback(), runtime::Args(&dt, 1));
    if (answer.first().number() == 1 || o.modeOver(now()))
      o.setIdle();
    return true;
  }
  if (o.modeOver(now()))
    o.setIdle();
  return false;
}

void AiHost::think(AiObject& o) {
  bind(o);
  callLayer(o.thinkCallback(), {});
}

void AiHost::update() {
  if (updating_ || battle_.outcome() != Outcome::Running)
    return;
  updating_ = true;
  // By position throughout: callbacks may spawn objects.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    AiObject& o = *objects_[i];
    if (!o.cleared && gone(o))
      clear(o);
  }
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    AiObject& o = *objects_[i];
    if (!o.initialised && !o.cleared && !gone(o))
      init(o);
  }
  for (std::size_t i = 0; i < objects_.size() && battle_.outcome() == Outcome::Running; ++i) {
    AiObject& o = *objects_[i];
    if (!active(o))
      continue;
    // Only a callback changes what active() reads while the update runs: it is asked again
    // after each step that called the layer, and only then.
    if (!o.events().empty() && deliverEvents(o) && !active(o))
      continue;
    if (!o.timers().empty() && !o.timersAsleep(now()) && fireTimers(o) && !active(o))
      continue;
    if (frame(o) && !active(o))
      continue;
    if (o.mode() == AiObject::Mode::Idle) {
      think(o);
      // The action target that an attack begun in the think asks for.
      if (active(o))
        deliverEvents(o);
    }
  }
  std::erase_if(objects_, [this](const std::unique_ptr<AiObject>& o) {
    if (o->cleared)
      forget(*o);
    return o->cleared;
  });
  updating_ = false;
}

// The layer's handle keeps the object of its last binding; an object that is going away must
// not stay reachable through it.
void AiHost::forget(const AiObject& o) {
  const runtime::Value& bound = state_.global("_exAIObj");
  if (bound.handle().as<host::ObjHost>() == static_cast<const host::ObjHost*>(&o))
    state_.setGlobal("_exAIObj", runtime::Value());
}

void AiHost::reset() {
  for (auto& o : objects_) {
    if (!o->cleared)
      clear(*o);
    forget(*o);
  }
  objects_.clear();
  byIndex_.clear();
}

}  // namespace arpg::sim
