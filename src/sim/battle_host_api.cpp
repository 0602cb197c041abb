// The level object's operations as the stand-in answers them. Each one writes its line in the
// trace; an operation on an index without a living object does nothing.
#include <algorithm>
#include <array>
#include <cmath>

#include "host/protocol.hpp"
#include "sim/ai_host.hpp"
#include "sim/battle_host.hpp"

namespace arpg::sim {

using runtime::Value;

namespace {
// The one check kind whose parameter is a delay. addEventCheck adds it to the battle time, while
// every other kind keeps its parameter as given and is due at once.
constexpr int kTimerCheck = host::evt_check::kCopyTm;
constexpr int kAttrHp = host::obj_attr::kHp, kAttrMaxHp = host::obj_attr::kMaxHp,
              kAttrHpPer = host::obj_attr::kHpPer, kAttrDir = host::obj_attr::kDir;
constexpr double kPlayerCamp = host::camp::kPlayer;
}  // namespace

// Writes the call's line and hands back its number, which answered needs to attach the result to
// that line. With the trace off no Value is built and the number is 0.
template <class... A>
std::size_t BattleHost::traced(std::string_view name, A... args) {
  if (!trace_.enabled())
    return 0;
  std::array<Value, sizeof...(A)> values{Value(args)...};
  return trace_.call(name, runtime::Args(values.data(), values.size()), false);
}

// Passes the value through unchanged, so a getter can return straight from it. The line must come
// from the traced call of the same operation.
template <class R>
R BattleHost::answered(std::size_t line, R value) {
  if (trace_.enabled())
    trace_.answer(line, Value(value));
  return value;
}

double BattleHost::getCurWave() {
  return answered(traced("getCurWave"), double(wave_));
}

// A count that does not convert to an int leaves the previous total in place.
void BattleHost::setTotalWave(double waveCount) {
  traced("setTotalWave", waveCount);
  if (auto n = runtime::toInteger<int>(state_.log(), "setTotalWave", waveCount))
    totalWaves_ = *n;
}

void BattleHost::setMapRange(double leftX, double rightX, double bottomY, double topY) {
  traced("setMapRange", leftX, rightX, bottomY, topY);
  mapLeft_ = leftX, mapRight_ = rightX, mapBottom_ = bottomY, mapTop_ = topY;
}

// The stand-in's combat follows the monsters, not the wave bands: the bands are only traced.
void BattleHost::setWaveRange(double waveIdx, double startX, double leftX, double rightX) {
  traced("setWaveRange", waveIdx, startX, leftX, rightX);
}

// The monster calls (addMonster, loadMonster, addTowerMonster) pass false as spawn's last
// argument. addNpc, addAdventurer and addCardPlayer pass true.
void BattleHost::addMonster(double objId, double objIdx, double posX, double posY, double showTm) {
  traced("addMonster", objId, objIdx, posX, posY, showTm);
  spawn(objId, objIdx, posX, posY, showTm, false);
}

void BattleHost::addNpc(double objId, double objIdx, double posX, double posY, double showTm) {
  traced("addNpc", objId, objIdx, posX, posY, showTm);
  spawn(objId, objIdx, posX, posY, showTm, true);
}

void BattleHost::showTip(double tm, std::string_view tip) {
  traced("showTip", tm, tip);
}

// Only a positive value counts as a time limit: addCopyTime extends nothing else, and playToResult
// reports a level as timed by the same test.
void BattleHost::setCopyTime(double tm) {
  traced("setCopyTime", tm);
  copyTime_ = tm;
}

void BattleHost::setWaveTime(double tm) {
  traced("setWaveTime", tm);
}

void BattleHost::setPlayerPos(double posX, double posY) {
  traced("setPlayerPos", posX, posY);
  playerX_ = posX;
  playerY_ = posY;
}

double BattleHost::getPlayerPosX() {
  return answered(traced("getPlayerPosX"), playerX_);
}
double BattleHost::getPlayerPosY() {
  return answered(traced("getPlayerPosY"), playerY_);
}

// An unknown or removed object reads as 0, which a caller can't tell from a real position at 0. A
// dead object that has not been removed still gives its last place.
double BattleHost::getObjPosX(double objIdx) {
  const BattleObject* o = object(objIdx);
  return answered(traced("getObjPosX", objIdx), o && !o->removed ? o->x : 0.0);
}

double BattleHost::getObjPosY(double objIdx) {
  const BattleObject* o = object(objIdx);
  return answered(traced("getObjPosY", objIdx), o && !o->removed ? o->y : 0.0);
}

void BattleHost::addEventCheck(double checkType, double idx, std::string_view func, double objIdx,
                               double param) {
  traced("addEventCheck", checkType, idx, func, objIdx, param);
  auto kind = runtime::toInteger<int>(state_.log(), "addEventCheck", checkType);
  // Checks are accepted only while a battle is running. A registration before the start or after
  // the result is traced and dropped, and uses up no serial.
  if (!kind || !started_ || outcome_ != Outcome::Running)
    return;
  Check c;
  c.serial = nextSerial_++;
  c.kind = *kind;
  c.id = idx;
  c.func = std::string(func);
  c.objIdx = objIdx;
  c.param = param;
  // A negative delay counts as zero. At battle time 5000 a timer of 2000 is due at 7000, and one
  // of -50 is due at 5000 with its stored parameter set to 0 as well.
  c.due = now_ + (c.kind == kTimerCheck ? std::max(0.0, param) : 0.0);
  if (c.kind == kTimerCheck)
    c.param = std::max(0.0, param);
  c.registeredAt = updates_;
  checks_.push_back(std::move(c));
}

// Marks every check with this kind and index rather than only the first, and leaves the entries in
// the list so that positions in it stay valid. A kind that does not convert matches nothing.
void BattleHost::removeEventCheck(double checkType, double idx) {
  traced("removeEventCheck", checkType, idx);
  auto kind = runtime::toInteger<int>(state_.log(), "removeEventCheck", checkType);
  for (Check& c : checks_) {
    if (kind && !c.removed && c.kind == *kind && c.id == idx)
      c.removed = true;
  }
}

void BattleHost::addBuff2Obj(double objIdx, double buffId) {
  traced("addBuff2Obj", objIdx, buffId);
  BattleObject* o = holder(objIdx);
  if (!o || !o->alive || o->removed)
    return;
  // The id is recorded before the runner is asked, so this list also holds buffs that have no
  // module or that their confirmAdd callback refuses.
  o->buffs.push_back(buffId);
  // The buff is tied to the object's position in objects_, not to its index, because an index can
  // pass to another object while the buff lasts. The position is worked out before put runs any
  // callback.
  buffs_.put(static_cast<std::size_t>(o - objects_.data()), objIdx, buffId);
}

// The player has no entry in objects_, so the buff gets the reserved slot instead of a position.
void BattleHost::addBuff2Player(double buffId) {
  traced("addBuff2Player", buffId);
  playerBuffs_.push_back(buffId);
  buffs_.put(StandInBuff::kPlayerSlot, static_cast<double>(kPlayerIndex), buffId);
}

void BattleHost::setObjAttr(double objIdx, double attrIdx, double param) {
  traced("setObjAttr", objIdx, attrIdx, param);
  BattleObject* o = holder(objIdx);
  // The attribute is converted only once an object is found, so an unknown index adds no
  // conversion message to the log.
  auto attr = o ? runtime::toInteger<int>(state_.log(), "setObjAttr", attrIdx) : std::nullopt;
  if (attr)
    setAttr(*o, *attr, param);
}

// Shared by setObjAttr and the buffs' changeAttr. The parameter is the new value, not a
// difference, and dead or removed objects are left as they are.
void BattleHost::setAttr(BattleObject& o, int attrIdx, double param) {
  if (!o.alive || o.removed)
    return;
  switch (attrIdx) {
    case kAttrDir:
      o.dir = param;
      break;
    case kAttrHp:
      // A loss of health goes through applyDamage like a hit, with 0 where a buff would pass its
      // carrier's index. A gain is written directly and stops at the maximum.
      if (param < o.hp) {
        applyDamage(o, o.hp - param, 0);
      } else {
        o.hp = std::min(param, o.maxHp);
      }
      break;
    case kAttrMaxHp:
      // Lowering the maximum pulls health down with it, without applyDamage; raising it leaves
      // health alone. Zero and negative maxima are ignored, which keeps the percentage reading
      // meaningful.
      if (param > 0)
        o.maxHp = param, o.hp = std::min(o.hp, param);
      break;
    case kAttrHpPer:
      // The percentage is turned into health first. With a maximum of 200 and health 150, 50 means
      // 100 and deals 50 damage, while 90 means 180 and is set directly.
      if (param / 100 * o.maxHp < o.hp) {
        applyDamage(o, o.hp - param / 100 * o.maxHp, 0);
      } else {
        o.hp = std::min(o.maxHp, param / 100 * o.maxHp);
      }
      break;
    default:
      break;
  }
}

bool BattleHost::isObjAlive(double objIdx) {
  const BattleObject* o = object(objIdx);
  // An index that no object has carried yet never reads as dead.
  return answered(traced("isObjAlive", objIdx), !o || (o->alive && !o->removed));
}

// Counts only objects flagged as counted. getAliveCountById ignores that flag and leaves out npcs
// instead, so the two can disagree.
double BattleHost::getAliveCount() {
  double n = static_cast<double>(
      std::count_if(objects_.begin(), objects_.end(),
                    [](const BattleObject& o) { return o.counted && o.alive && !o.removed; }));
  return answered(traced("getAliveCount"), n);
}

double BattleHost::getKillCount() {
  return answered(traced("getKillCount"), double(kills_));
}

// An index may be added more than once. showTransit and removeTransit then act on every entry that
// carries it.
void BattleHost::addTransit(double idx, std::string_view mapRes, double posX, double posY) {
  traced("addTransit", idx, mapRes, posX, posY);
  transits_.push_back(Transit{idx, std::string(mapRes), posX, posY, true});
}

double BattleHost::getRandomInt(double from, double to) {
  std::size_t line = traced("getRandomInt", from, to);
  // Fractional bounds are rounded inwards and both ends can be drawn. From 1.2 to 4.9 gives 2 to
  // 4, a span of 3, so a raw draw of 7 leaves remainder 1 and answers 3.
  double lo = std::ceil(from), hi = std::floor(to);
  double n = lo;
  // An empty, single-valued or too wide range answers the lower bound without drawing. The
  // generator does not advance then, which matters when a seeded play is to be repeated.
  if (hi > lo && hi - lo < 4.0e9) {
    auto span = static_cast<std::uint64_t>(hi - lo) + 1;
    n = lo + static_cast<double>(static_cast<std::uint64_t>(rng_()) % span);
  }
  return answered(line, n);
}

double BattleHost::getWindowWidth() {
  return answered(traced("getWindowWidth"), kWindowWidth);
}

// Apart from the trace, the wave is only noted in a list; nothing is spawned or changed here.
void BattleHost::doScavenger(double waveIdx) {
  traced("doScavenger", waveIdx);
  scavengerWaves_.push_back(waveIdx);
}

void BattleHost::setCurRange(double leftX, double rightX) {
  traced("setCurRange", leftX, rightX);
}

void BattleHost::loadMonster(double objId, double objIdx, double posX, double posY, double showTm) {
  traced("loadMonster", objId, objIdx, posX, posY, showTm);
  spawn(objId, objIdx, posX, posY, showTm, false);
}

void BattleHost::addAdventurer(double idx, double posX, double posY, double showTm) {
  traced("addAdventurer", idx, posX, posY, showTm);
  // An adventurer comes without an object id, so 0 stands in its place.
  spawn(0, idx, posX, posY, showTm, true);
}

void BattleHost::addCardPlayer(double objId, double objIdx, double posX, double posY,
                               double showTm) {
  traced("addCardPlayer", objId, objIdx, posX, posY, showTm);
  spawn(objId, objIdx, posX, posY, showTm, true);
  // The spawn has reported an index that is none.
  if (!runtime::toIndex(objIdx))
    return;
  if (BattleObject* o = holder(objIdx)) {
    // The camp is set after the spawn because only then does an object hold the index. The version
    // must move with every camp change, as in setObjCamp, and the AI is told last, when the new
    // partner is already on the player's side.
    o->camp = kPlayerCamp;
    ++sidesVersion_;
    if (ai_)
      ai_->partnerJoined(static_cast<std::size_t>(o - objects_.data()));
  }
}

void BattleHost::addTowerMonster(double objId, double objIdx, double posX, double posY,
                                 double showTm) {
  traced("addTowerMonster", objId, objIdx, posX, posY, showTm);
  spawn(objId, objIdx, posX, posY, showTm, false);
}

// A hidden object stays alive and keeps its place, but area damage from buffs passes over it. Dead
// objects can be hidden too, whereas showObject brings back only living ones.
void BattleHost::hideObject(double objIdx) {
  traced("hideObject", objIdx);
  if (BattleObject* o = holder(objIdx))
    o->hidden = true;
}

void BattleHost::showObject(double objIdx, double posX, double posY) {
  traced("showObject", objIdx, posX, posY);
  BattleObject* o = holder(objIdx);
  if (!o || !o->alive || o->removed)
    return;
  o->hidden = false;
  o->x = posX;
  o->y = posY;
}

// The object is marked and stays in objects_, since buffs refer to objects by position and erasing
// one would shift the rest. No damage is dealt.
void BattleHost::removeObject(double objIdx) {
  traced("removeObject", objIdx);
  if (BattleObject* o = holder(objIdx))
    o->removed = true;
}

// Deals exactly the remaining health, so this death takes the same path as one in combat. The
// drain follows it as in curWaveEnd.
void BattleHost::killMonster(double objIdx) {
  traced("killMonster", objIdx);
  if (BattleObject* o = holder(objIdx))
    applyDamage(*o, o->hp, 0);
  drain();
}

void BattleHost::triggerSkill(double idx, double addTm, double objIdx, double skIdx) {
  traced("triggerSkill", idx, addTm, objIdx, skIdx);
}

// Adds the id to the list of each living object, but not to the player's, and does not go through
// the buff runner. No buff callback is called, and the caster appears only in the trace.
void BattleHost::addBuff2All(double casterIdx, double buffId) {
  traced("addBuff2All", casterIdx, buffId);
  for (BattleObject& o : objects_) {
    if (o.alive && !o.removed)
      o.buffs.push_back(buffId);
  }
}

// A dead object still answers until it is removed. Unknown objects and attributes without a case
// read as 0.
double BattleHost::getObjAttr(double objIdx, double attrIdx) {
  std::size_t line = traced("getObjAttr", objIdx, attrIdx);
  const BattleObject* o = object(objIdx);
  double v = 0;
  if (o && !o->removed) {
    switch (runtime::toInteger<int>(state_.log(), "getObjAttr", attrIdx).value_or(0)) {
      case kAttrHp:
        v = o->hp;
        break;
      case kAttrMaxHp:
        v = o->maxHp;
        break;
      case kAttrHpPer:
        // Health 50 of 200 reads as 25. The guard avoids a division by zero.
        v = o->maxHp > 0 ? o->hp / o->maxHp * 100 : 0;
        break;
      case kAttrDir:
        v = o->dir;
        break;
      default:
        break;
    }
  }
  return answered(line, v);
}

double BattleHost::getPlayerAttr(double attrIdx) {
  std::size_t line = traced("getPlayerAttr", attrIdx);
  // The stand-in's player takes no harm.
  auto attr = runtime::toInteger<int>(state_.log(), "getPlayerAttr", attrIdx);
  // An attribute that does not convert is an empty optional, equals neither constant and so reads
  // as 1000, like any attribute without a value of its own.
  double v = attr == kAttrHpPer ? 100 : attr == kAttrDir ? 1 : 1000;
  return answered(line, v);
}

double BattleHost::getAliveCountById(double id) {
  auto type = runtime::toInteger<int>(state_.log(), "getAliveCountById", id);
  double n = static_cast<double>(std::count_if(
      objects_.begin(), objects_.end(),
      [type](const BattleObject& o) { return o.type == type && o.alive && !o.removed && !o.npc; }));
  return answered(traced("getAliveCountById", id), n);
}

double BattleHost::getObjCamp(double objIdx) {
  const BattleObject* o = object(objIdx);
  // The player is tested first because it isn't looked up among the objects. An unknown index
  // reads as camp 0, while a removed object keeps its camp.
  double camp = isPlayer(objIdx) ? kPlayerCamp : o ? o->camp : 0;
  return answered(traced("getObjCamp", objIdx), camp);
}

void BattleHost::setObjCamp(double objIdx, double camp) {
  traced("setObjCamp", objIdx, camp);
  if (BattleObject* o = holder(objIdx)) {
    o->camp = camp;
    ++sidesVersion_;
  }
}

double BattleHost::getObjState(double objIdx) {
  namespace st = host::obj_state;
  constexpr double kNull = st::kNull, kBorn = st::kBorn, kIdle = st::kIdle,
                   kDeadAway = st::kDeadAway;
  const BattleObject* o = object(objIdx);
  // The order decides: an index never used is null, then death or removal wins over everything
  // else, and only a living object is split into born, before its show time, and idle.
  double s = !o ? kNull : (!o->alive || o->removed) ? kDeadAway : o->shown(now_) ? kIdle : kBorn;
  return answered(traced("getObjState", objIdx), s);
}

void BattleHost::setObjPartImage(double objIdx, std::string_view actionName,
                                 std::string_view skillName) {
  traced("setObjPartImage", objIdx, actionName, skillName);
}

void BattleHost::setObjAllImage(double objIdx, double monsterId) {
  traced("setObjAllImage", objIdx, monsterId);
}

double BattleHost::getPlayerIdx() {
  return answered(traced("getPlayerIdx"), static_cast<double>(kPlayerIndex));
}
double BattleHost::getLeaderIdx() {
  return answered(traced("getLeaderIdx"), static_cast<double>(kPlayerIndex));
}
// The stand-in's player fights without partners.
double BattleHost::getPartner1Idx() {
  return answered(traced("getPartner1Idx"), -1.0);
}
double BattleHost::getPartner2Idx() {
  return answered(traced("getPartner2Idx"), -1.0);
}

void BattleHost::addCopyTime(double time) {
  traced("addCopyTime", time);
  // Without a limit there is nothing to extend, and adding here would turn an untimed level into a
  // timed one.
  if (copyTime_ > 0)
    copyTime_ += time;
}

// Ignored before the start, during a scene and after the result. Otherwise the end of the wave is
// queued and the queue drained within this call.
void BattleHost::curWaveEnd() {
  traced("curWaveEnd");
  if (!started_ || scene_ || outcome_ != Outcome::Running)
    return;
  pending_.push_back(Pending{Pending::Kind::WaveEnd, 0, 0});
  drain();
}

void BattleHost::showTransit(double idx) {
  traced("showTransit", idx);
  for (Transit& t : transits_) {
    if (t.idx == idx)
      t.shown = true;
  }
}

void BattleHost::removeTransit(double idx) {
  traced("removeTransit", idx);
  std::erase_if(transits_, [idx](const Transit& t) { return t.idx == idx; });
}

double BattleHost::getRandomFloat(double from, double to) {
  std::size_t line = traced("getRandomFloat", from, to);
  // Dividing by 2 to the 32nd keeps a 32-bit draw below 1. From 10 to 20, a raw 2147483648 gives
  // 0.5 and answers 15. Unlike getRandomInt this always draws, even when both bounds are equal.
  double u = static_cast<double>(rng_()) / 4294967296.0;
  return answered(line, from + (to - from) * u);
}

void BattleHost::PlayBgMusic(std::string_view bgMusic) {
  traced("PlayBgMusic", bgMusic);
}

void BattleHost::addLookAt(double objIdx) {
  traced("addLookAt", objIdx);
  lookAt_.push_back(objIdx);
}

// Drops every entry of the index, so one call undoes repeated addLookAt calls.
void BattleHost::removeLookAt(double objIdx) {
  traced("removeLookAt", objIdx);
  std::erase(lookAt_, objIdx);
}

void BattleHost::removeAllLookAt() {
  traced("removeAllLookAt");
  lookAt_.clear();
}

void BattleHost::bulletTime(bool open, double tm) {
  traced("bulletTime", open, tm);
}

void BattleHost::setBtResult(double result) {
  traced("setBtResult", result);
  // A result is not accepted before the start or during a scene. A knock-out ends the battle as a
  // loss, and results without a case leave it running.
  if (!started_ || scene_)
    return;
  switch (runtime::toInteger<int>(state_.log(), "setBtResult", result).value_or(0)) {
    case host::bt_result::kWin:
      end(Outcome::Win);
      break;
    case host::bt_result::kLose:
    case host::bt_result::kKo:
      end(Outcome::Lose);
      break;
    case host::bt_result::kTimeOver:
      end(Outcome::TimeOver);
      break;
    default:
      break;
  }
}

// This call and the tower calls below that return nothing leave only their trace line. In
// particular expTowerWin and expTowerLose do not end the battle; setBtResult does.
void BattleHost::doScavenger2() {
  traced("doScavenger2");
}
void BattleHost::setExpTowerHigh(double high) {
  traced("setExpTowerHigh", high);
}
void BattleHost::expTowerWin() {
  traced("expTowerWin");
}
void BattleHost::expTowerLose() {
  traced("expTowerLose");
}
void BattleHost::expTowerDown() {
  traced("expTowerDown");
}
void BattleHost::loadFloorMonsters() {
  traced("loadFloorMonsters");
}
bool BattleHost::expTowerHardMode() {
  return answered(traced("expTowerHardMode"), false);
}
double BattleHost::caskHurdleHardMode() {
  return answered(traced("caskHurdleHardMode"), 1.0);
}
void BattleHost::setResultScore(std::string_view name, double score) {
  traced("setResultScore", name, score);
}

}  // namespace arpg::sim
