/*
 * Answers a behaviour's questions about the battle and records the orders it gives for one object.
 * An index argument goes through resolve, which turns 0 into the object itself, then to the
 * player, the object's own slot or the battle's lookup. Orders such as a wander or an attack set a
 * mode and its end time, which modeOver later tests. Skill questions walk the layer's tables
 * afresh, so no copy of the skill data is kept here. Timers are added and marked here, and
 * timersSwept must follow a pass over them to renew the bound that timersAsleep tests.
 */
#include "sim/ai_object.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <unordered_map>

#include "host/protocol.hpp"
#include "runtime/state.hpp"
#include "runtime/table.hpp"
#include "runtime/value.hpp"
#include "sim/ai_host.hpp"
#include "sim/battle_host.hpp"

namespace arpg::sim {

using runtime::Value;

namespace {

constexpr double kNormalRank = host::rank::kNormal;

// What a target rule ranks by. The stand-in has no combat attributes beyond health: attack and
// defence follow it, and no object carries a status value.
enum class RankBy : std::uint8_t { Dist, HpPer, Hp, PhyAtk, MagAtk, PhyDef, MagDef, Nothing };

// A target rule as its name spells it: the side it looks at, and how it picks.
struct TargetRule {
  enum class Pick : std::uint8_t { Random, Ranked, Leader } pick = Pick::Ranked;
  bool mine = false;  // the object's own side
  bool max = false;
  RankBy by = RankBy::Nothing;
};

// Splits a rule name into side, direction and stat. A name like phyAtk_max_my gives mine from its
// ending, max from the _max_ inside it, and PhyAtk from the text before the first underscore. A
// stat that is not recognised leaves by at Nothing.
constexpr TargetRule readRule(std::string_view rule) {
  TargetRule r;
  r.mine = rule.ends_with("_my");
  if (rule == "leader_my") {
    r.pick = TargetRule::Pick::Leader;
  } else if (rule == "random" || rule == "rand_my") {
    r.pick = TargetRule::Pick::Random;
  } else if (rule == "minDist" || rule == "dist_min_my") {
    r.by = RankBy::Dist;
  } else {
    r.max = rule.find("_max_") != std::string_view::npos;
    std::string_view stat = rule.substr(0, rule.find('_'));
    // hpPer must be tested before hp, because a name that starts with hpPer starts with hp too.
    r.by = rule.starts_with("hpPer") ? RankBy::HpPer
           : rule.starts_with("hp")  ? RankBy::Hp
           : stat == "phyAtk"        ? RankBy::PhyAtk
           : stat == "magAtk"        ? RankBy::MagAtk
           : stat == "phyDef"        ? RankBy::PhyDef
           : stat == "magDef"        ? RankBy::MagDef
                                     : RankBy::Nothing;
  }
  return r;
}

// Every think that looks for a target names a rule: each is read once, here, not per candidate.
constexpr std::size_t kRuleCount = std::size(host::kTargetRules);
// Keeps the order of host::kTargetRules, so a name's position there is also the position of its
// parsed rule here.
constexpr std::array<TargetRule, kRuleCount> kRules = [] {
  std::array<TargetRule, kRuleCount> rules{};
  for (std::size_t i = 0; i < kRuleCount; ++i)
    rules[i] = readRule(host::kTargetRules[i]);
  return rules;
}();

// Vertical distance counts 4/3 as much as horizontal: 3 units of dy alone give sqrt(16/9 * 9) = 4.
double weighted(double dx, double dy) {
  return std::sqrt(dx * dx + 16.0 / 9.0 * dy * dy);
}

// The skills of a monster type, found as a host finds them: in the layer's tables
// `ai_monsterSkillTab` and `ai_skillTab`, read by name.
template <class F>
void forEachSkill(runtime::State& state, int monsterType, F f) {
  using Skill = AiObject::Skill;
  const runtime::TablePtr& monsters = state.globalRef("ai_monsterSkillTab").table();
  const runtime::TablePtr& skills = state.globalRef("ai_skillTab").table();
  if (!monsters || !skills)
    return;
  Value list = monsters->get(Value(monsterType));
  if (!list.isTable())
    return;
  for (const Value& entry : list.table()->array()) {
    const runtime::TablePtr& row = entry.table();
    if (!row)
      continue;
    // Joins the two tables: the monster's row holds the skill's id and its rate, the skill table
    // the rest. A row whose id finds no skill is passed over.
    Value skill = skills->get(row->get("skillID"));
    if (const runtime::TablePtr& s = skill.table()) {
      // f returns true to end the walk and false to go on to the next skill.
      if (f(Skill{s->get("idx").number(), row->get("rate").number(0), s->get("rangeX").number(),
                  s->get("rangeY").number(), s->get("cd").number()}))
        return;
    }
  }
}

// The callbacks of each behaviour, resolved once for the state: the slots of global names stay
// valid for the life of the state, and a level spawns many objects of one behaviour.
struct BehaviourCallbacks {
  std::unordered_map<int, AiObject::Callbacks> byBehaviour;
};

}  // namespace

AiObject::AiObject(AiHost& host, std::size_t slot, double index, int type, int aiId)
    : host_(host), slot_(slot), index_(index), type_(type), aiId_(aiId) {
  // Only the first object of a behaviour finds the entry fresh and resolves the names; later ones
  // share the result.
  auto [known, fresh] = host.state().service<BehaviourCallbacks>().byBehaviour.try_emplace(aiId);
  if (fresh) {
    auto callback = [&](const char* prefix) {
      std::string name = prefix + std::to_string(aiId);
      const Value* fn = &host.state().globalRef(name);
      return Callback{std::move(name), fn};
    };
    // For AI id 11 the names are doInit_11, doThink_11, onWander_11, onEvent_11 and doClear_11.
    known->second = Callbacks{callback("doInit_"), callback("doThink_"), callback("onWander_"),
                              callback("onEvent_"), callback("doClear_")};
  }
  // An unordered_map keeps its elements in place when it grows, so this pointer stays good as
  // other behaviours are added.
  callbacks_ = &known->second;
  // A hurt and an action target are the events of one turn: room for them from the start, so
  // that a frame's events allocate nothing.
  events_.reserve(4);
}

template <class... A>
void AiObject::traced(std::string_view name, A... args) {
  if (!host_.trace().enabled())
    return;
  std::array<Value, sizeof...(A)> values{Value(args)...};
  host_.trace().call(name, runtime::Args(values.data(), values.size()), false);
}

// The player's slot names no battle object, so callers must rule out isPlayer first.
BattleObject& AiObject::self() {
  return host_.battle().objectAt(slot_);
}

int AiObject::typeOf(double idx) const {
  if (idx == index_)
    return type_;
  const BattleObject* o = objectOf(idx);
  return o ? o->type : 0;
}

const BattleObject* AiObject::objectOf(double idx) const {
  // The player's slot is the largest size_t and must never be used as a position in objects().
  if (idx == index_ && !isPlayer()) {
    const BattleObject& o = host_.battle().objects()[slot_];
    if (o.holdsIndex)
      return &o;
  }
  return host_.battle().object(idx);
}

void AiObject::hitBy(double attacker) {
  whoHurtMe_ = attacker;
}

// Null when the skill has not been used yet. The pointer is good only until lastUse_ grows.
AiObject::LastUse* AiObject::lastUseOf(std::int64_t skill) {
  auto it = std::find_if(lastUse_.begin(), lastUse_.end(),
                         [skill](const LastUse& u) { return u.skill == skill; });
  return it == lastUse_.end() ? nullptr : it;
}

const AiObject::LastUse* AiObject::lastUseOf(std::int64_t skill) const {
  return const_cast<AiObject*>(this)->lastUseOf(skill);
}

// Ready when the skill is on this type's list and its cooldown has passed since the last use: with
// a cd of 3000 and a use at 1000, it is ready again from 4000. A skill never used, or one without
// a cooldown, is ready at once; one not on the list never is.
bool AiObject::skillReady(double skIdx) const {
  bool known = false, ready = false;
  forEachSkill(host_.state(), type_, [&](const Skill& s) {
    if (s.idx != skIdx)
      return false;
    known = true;
    const LastUse* used = lastUseOf(runtime::toIndex(skIdx).value_or(0));
    ready = s.cd <= 0 || !used || host_.now() - used->at >= s.cd;
    return true;
  });
  return known && ready;
}

// --- identity and state ---

double AiObject::aiGetObjID(double objIdx) {
  return typeOf(resolve(objIdx));
}

double AiObject::aiGetObjIdx() {
  return index_;
}
double AiObject::aiGetPlayerIdx() {
  return static_cast<double>(BattleHost::kPlayerIndex);
}

double AiObject::aiGetCurHpPer() {
  // The stand-in's player takes no harm.
  if (isPlayer())
    return 100;
  const BattleObject& o = self();
  // 30 of 120 health gives 25. A maxHp of 0 answers 0 instead of dividing by it.
  return o.maxHp > 0 ? o.hp / o.maxHp * 100 : 0;
}

bool AiObject::aiIsObjDead(double objIdx) {
  double idx = resolve(objIdx);
  if (BattleHost::isPlayer(idx)) {
    // The player has no health to run out here, so a lost battle is what counts as its death.
    return host_.battle().outcome() == Outcome::Lose;
  }
  const BattleObject* o = objectOf(idx);
  // An index that names no object is no one alive.
  return !o || !o->alive || o->dying || o->removed;
}

bool AiObject::aiIsLeader() {
  return leader;
}

double AiObject::aiGetObjCamp(double objIdx) {
  double idx = resolve(objIdx);
  if (BattleHost::isPlayer(idx))
    return 1;
  const BattleObject* o = objectOf(idx);
  return o ? o->camp : 0;
}

double AiObject::aiGetObjRank(double) {
  return kNormalRank;
}

// The body itself is thrown away; only whether the host can give one matters.
bool AiObject::aiCanBeTarget(double objIdx) {
  AiBody b;
  return host_.body(resolve(objIdx), b);
}

double AiObject::aiGetTimer() {
  return host_.now();
}
double AiObject::aiCanWander() {
  return canWander ? 1 : 0;
}

// --- position, facing and speed ---

double AiObject::aiGetObjPosX(double objIdx) {
  double idx = resolve(objIdx);
  if (BattleHost::isPlayer(idx))
    return host_.battle().playerX();
  const BattleObject* o = objectOf(idx);
  return o ? o->x : 0;
}

double AiObject::aiGetObjPosY(double objIdx) {
  double idx = resolve(objIdx);
  if (BattleHost::isPlayer(idx))
    return host_.battle().playerY();
  const BattleObject* o = objectOf(idx);
  return o ? o->y : 0;
}

void AiObject::aiSetObjPos(double posX, double posY) {
  // The player is no BattleObject, so its moves go through the battle instead of self().
  if (isPlayer()) {
    host_.battle().movePlayer(posX, posY);
    return;
  }
  BattleObject& o = self();
  o.x = posX;
  o.y = posY;
}

double AiObject::aiGetObjDir(double objIdx) {
  double idx = resolve(objIdx);
  if (BattleHost::isPlayer(idx))
    return host_.battle().playerDir();
  const BattleObject* o = objectOf(idx);
  return o ? o->dir : -1;
}

void AiObject::aiChangeDir(double dir) {
  // Traced before the check, so that a refused direction shows in the trace as well.
  traced("aiChangeDir", dir);
  // Facing is either 1 or -1; another value leaves it as it was.
  if (dir != 1 && dir != -1)
    return;
  if (isPlayer())
    host_.battle().turnPlayer(dir);
  else
    self().dir = dir;
}

double AiObject::aiGetObjSpeed(double objIdx) {
  if (resolve(objIdx) == index_)
    return speed_;
  AiObject* other = host_.instance(resolve(objIdx));
  // Speed lives in the AI object, so an object without one answers the default of 120.
  return other ? other->speed_ : kDefaultSpeed;
}

void AiObject::aiSetObjSpeed(double objIdx, double speed) {
  traced("aiSetObjSpeed", objIdx, speed);
  AiObject* target = resolve(objIdx) == index_ ? this : host_.instance(resolve(objIdx));
  // For the same reason, a speed meant for an object without an AI object is dropped.
  if (target)
    target->speed_ = speed;
}

// --- map and screen ---

double AiObject::aiMapRangeTop() {
  return host_.battle().mapTop();
}
double AiObject::aiMapRangeBottom() {
  return host_.battle().mapBottom();
}
double AiObject::aiMapRangeLeft() {
  return host_.battle().mapLeft();
}
double AiObject::aiMapRangeRight() {
  return host_.battle().mapRight();
}
double AiObject::aiScreenLeft() {
  return host_.screenLeft();
}
double AiObject::aiScreenRight() {
  return host_.screenRight();
}

// --- targets ---

double AiObject::aiGetTarget(std::string_view rule) {
  // The answer is an object's index, with 0 for no target: an unknown rule, no body of its own or
  // no candidate all end that way.
  const auto* known = std::find(std::begin(host::kTargetRules), std::end(host::kTargetRules), rule);
  if (known == std::end(host::kTargetRules)) {
    host_.state().log().write("aiGetTarget: no target rule \"" + std::string(rule) + "\"");
    return 0;
  }
  const TargetRule& r = kRules[static_cast<std::size_t>(known - std::begin(host::kTargetRules))];
  AiBody me;
  if (!host_.body(index_, me))
    return 0;
  if (r.pick == TargetRule::Pick::Leader) {
    // The list leaves out the object itself, so a leader does not find itself. The player, when on
    // this side, counts as the leader ahead of flagged objects that come after it.
    for (const AiBody& b : host_.candidates(me, false)) {
      if (BattleHost::isPlayer(b.idx))
        return b.idx;
      AiObject* o = host_.instance(b.idx);
      if (o && o->leader)
        return b.idx;
    }
    return 0;
  }
  const std::vector<AiBody>& pool = host_.candidates(me, !r.mine);
  if (pool.empty())
    return 0;
  if (r.pick == TargetRule::Pick::Random) {
    // The pool is not empty here, so size() - 1 cannot wrap around.
    return pool[static_cast<std::size_t>(host_.randomInt(0, double(pool.size() - 1)))].idx;
  }
  // Ranked rules: the first candidate (player first, then in creation order) wins a tie.
  auto score = [&](const AiBody& b) -> double {
    double v = 0;
    switch (r.by) {
      case RankBy::Dist:
        // Negated so that the nearest candidate scores highest; max plays no part for distance.
        return -weighted(b.x - me.x, b.y - me.y);
      case RankBy::HpPer:
        v = b.maxHp > 0 ? b.hp / b.maxHp * 100 : 0;
        break;
      case RankBy::Hp:
        v = b.hp;
        break;
      case RankBy::PhyAtk:
        // This and the three stats below are maxHp over a constant, so they all put the candidates
        // in the same order.
        v = b.maxHp / 10;
        break;
      case RankBy::MagAtk:
        v = b.maxHp / 12;
        break;
      case RankBy::PhyDef:
        v = b.maxHp / 20;
        break;
      case RankBy::MagDef:
        v = b.maxHp / 25;
        break;
      // Everyone scores 0, and the tie goes to the first candidate.
      case RankBy::Nothing:
        break;
    }
    // A minimum rule negates the value so that one search for the highest score serves both: of 30
    // and 80 health, -30 beats -80.
    return r.max ? v : -v;
  };
  const AiBody* best = &pool.front();
  double bestScore = score(*best);
  for (const AiBody& b : pool) {
    double s = score(b);
    // Strictly greater, or the last of several equals would win instead of the first.
    if (s > bestScore)
      best = &b, bestScore = s;
  }
  return best->idx;
}

void AiObject::aiSetTarget(double objIdx) {
  traced("aiSetTarget", objIdx);
  // Kept as given, with 0 not turned into the object itself: aiAttackObj uses it only when it is
  // above 0.
  actionTarget = objIdx;
}

double AiObject::aiGetTargetByDistMin() {
  return aiGetTarget("minDist");
}
double AiObject::aiWhoHurtMe() {
  return whoHurtMe_;
}

void AiObject::aiWhoHurtByMe(std::vector<double>& targetIds) {
  targetIds.clear();
  if (hurtByMe_)
    targetIds.push_back(*hurtByMe_);
}

// --- actions and skills ---

void AiObject::aiWander(double tm, double actType) {
  traced("aiWander", tm, actType);
  mode_ = Mode::Wander;
  // A wander of 0 or less has no end of its own, since modeOver never reaches infinity; it lasts
  // until another order or setIdle replaces it. One of 500 begun at 2000 is over at 2500.
  modeEndsAt_ = tm > 0 ? host_.now() + tm : std::numeric_limits<double>::infinity();
  playedAction = actType;
}

void AiObject::aiPlayAction(double actIdx) {
  traced("aiPlayAction", actIdx);
  playedAction = actIdx;
}

void AiObject::aiStand(double tm) {
  traced("aiStand", tm);
  mode_ = Mode::Stand;
  // A stand of 0 is over at the very moment it begins.
  modeEndsAt_ = host_.now() + tm;
}

bool AiObject::aiAttackObj(double objIdx, double skIdx) {
  traced("aiAttackObj", objIdx, skIdx);
  // The target given comes first, then the action target set earlier, then the nearest enemy; the
  // result is 0 when none of them names one.
  double target = objIdx != 0 ? objIdx : actionTarget > 0 ? actionTarget : aiGetTargetByDistMin();
  mode_ = Mode::Attack;
  modeEndsAt_ = host_.now() + kAttackMs;
  // A use overwrites the skill's earlier time, so each skill has one entry, and skillReady counts
  // from it. An skIdx that makes no index starts no cooldown, but the attack goes on.
  if (auto skill = runtime::toIndex(host_.state().log(), "aiAttackObj", skIdx)) {
    if (LastUse* used = lastUseOf(*skill))
      used->at = host_.now();
    else
      lastUse_.push_back(LastUse{*skill, host_.now()});
  }
  // Set when the attack starts, whether or not a blow lands, and given back by aiWhoHurtByMe.
  hurtByMe_ = target;
  if (hero)
    host_.blow(*this, target, skIdx);
  // The skill needs its action target: the behaviour is asked for it.
  host_.post(*this, Event::Target);
  return true;
}

bool AiObject::aiCanSkillPerform(double skIdx) {
  return skillReady(skIdx);
}

// Draws from all the type's skills, ready or not, in two walks: one counts them, the other stops
// at the one drawn. With three skills and a draw of 1, pick goes from 1 to 0 at the first skill
// and the second is taken. A type without skills gives -1.
double AiObject::aiGetSkillByRandom() {
  int count = 0;
  forEachSkill(host_.state(), type_, [&](const Skill&) { return ++count, false; });
  if (count == 0)
    return -1;
  int pick = static_cast<int>(host_.randomInt(0, count - 1));
  double idx = -1;
  forEachSkill(host_.state(), type_,
               [&](const Skill& s) { return pick-- == 0 ? (idx = s.idx, true) : false; });
  return idx;
}

// The ready skill that scores highest; -1 when none is ready.
template <class Score>
double AiObject::bestReady(Score score) const {
  // Starting below 0 lets a skill with a score of 0 still be chosen; on a tie the first in the
  // list stays.
  double idx = -1, best = -1;
  forEachSkill(host_.state(), type_, [&](const Skill& s) {
    if (skillReady(s.idx) && score(s) > best)
      idx = s.idx, best = score(s);
    return false;
  });
  return idx;
}

// The ready skill with the longest cooldown: the strongest one that can go now.
double AiObject::aiGetSkillByCD() {
  return bestReady([](const Skill& s) { return s.cd; });
}

// Nothing is drawn by chance here: the ready skill with the highest rate wins each time.
double AiObject::aiGetSkillByWeight() {
  return bestReady([](const Skill& s) { return s.rate; });
}

// Reads one field, chosen by the member pointer, from the named object's skill. Gives 0 when the
// index names no object or its type lacks the skill, so 0 cannot be told from a real value of 0.
double AiObject::skillValue(double objIdx, double skIdx, double Skill::*field) const {
  int type = typeOf(resolve(objIdx));
  double v = 0;
  if (type != 0)
    forEachSkill(host_.state(), type,
                 [&](const Skill& s) { return s.idx == skIdx ? (v = s.*field, true) : false; });
  return v;
}

double AiObject::aiSkillRangeX(double objIdx, double skIdx) {
  return skillValue(objIdx, skIdx, &Skill::rangeX);
}

double AiObject::aiSkillRangeY(double objIdx, double skIdx) {
  return skillValue(objIdx, skIdx, &Skill::rangeY);
}

double AiObject::aiGetSkillRate(double skIdx) {
  // The 0 resolves to the object itself.
  return skillValue(0, skIdx, &Skill::rate);
}

void AiObject::aiArrive(double posX, double posY) {
  traced("aiArrive", posX, posY);
}
void AiObject::aiEscapeObj(double objIdx) {
  traced("aiEscapeObj", objIdx);
}
void AiObject::aiClearAction() {
  traced("aiClearAction");
}
bool AiObject::aiCheckAtkChance() {
  return true;
}

// --- talk, randomness and events ---

void AiObject::aiStoryTalk(double addTm, double objIdx, std::string_view story) {
  traced("aiStoryTalk", addTm, objIdx, story);
}

void AiObject::aiShowTalk(double tm, std::string_view talk) {
  traced("aiShowTalk", tm, talk);
}

double AiObject::aiGetRandomInt(double from, double to) {
  return host_.randomInt(from, to);
}
double AiObject::aiGetRandomFloat(double from, double to) {
  return host_.randomFloat(from, to);
}
double AiObject::aiGetRandom() {
  return host_.randomFloat(0, 1);
}

namespace {
// The earlier of two due times; a NaN one, which no comparison orders, wins and stays.
double earlier(double first, double due) {
  // With a NaN bound timersAsleep is false, so the pass over the timers is not skipped on the
  // strength of an unknown time.
  if (std::isnan(first))
    return first;
  return std::isnan(due) || due < first ? due : first;
}
}  // namespace

// Works the bound out anew from the timers that are left: due times of 1500 and 900 give 900. With
// none left it is infinity, and the timers sleep until aiAddEvent lowers it.
void AiObject::timersSwept() {
  double first = std::numeric_limits<double>::infinity();
  bool removed = false;
  for (const Timer& t : timers_) {
    // A removed timer does not hold the bound down, but its flag keeps timersAsleep false until it
    // has been swept out.
    if (t.removed)
      removed = true;
    else if (t.evtType == host::ai_evt_type::kAiTm)
      first = earlier(first, t.due);
  }
  firstDue_ = first;
  timersRemoved_ = removed;
}

void AiObject::aiAddEvent(double evtType, double idx, std::string_view strFunc, double param) {
  traced("aiAddEvent", evtType, idx, strFunc, param);
  // A new timer replaces the one with the same type and id. The old one is marked rather than
  // erased, so that the others keep their positions in the list.
  for (Timer& t : timers_) {
    if (!t.removed && t.evtType == evtType && t.id == idx) {
      t.removed = true;
      timersRemoved_ = true;
    }
  }
  // The first firing comes one full period from now: added at 2000 with a param of 500, it is due
  // at 2500.
  double due = host_.now() + param;
  timers_.push_back(Timer{evtType, idx, std::string(strFunc), param, due, false});
  // The bound must drop with the new timer, or timersAsleep could sleep past its due time. Other
  // event types do not count towards it.
  if (evtType == host::ai_evt_type::kAiTm)
    firstDue_ = earlier(firstDue_, due);
}

// Leaves firstDue_ alone: it may now be earlier than needed, which costs a pass but misses no
// timer, and timersSwept renews it.
void AiObject::aiRemoveEvent(double evtType, double idx) {
  traced("aiRemoveEvent", evtType, idx);
  for (Timer& t : timers_) {
    if (t.evtType == evtType && t.id == idx) {
      t.removed = true;
      timersRemoved_ = true;
    }
  }
}

}  // namespace arpg::sim
