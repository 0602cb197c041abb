/*
 * Carries buffs from being put to being freed, by calling a buff's module and acting on what the
 * module asks of the buff object. A put creates the object, lets the module confirm it and starts
 * it; each update then either ends it or fires its due events. Callbacks can put buffs, change
 * events or finish the battle while a list is being walked, so loops go by position and ended
 * buffs are only marked until no callback is running. Objects are reached by their slot in the
 * battle, and the player has a reserved slot that must never be used as a position.
 */
#include "sim/buff_runner.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "host/protocol.hpp"
#include "runtime/format.hpp"
#include "sim/battle_host.hpp"

namespace arpg::sim {

using runtime::Value;
using runtime::ValueList;

namespace {
constexpr int kAttrHp = host::obj_attr::kHp, kAttrDir = host::obj_attr::kDir;
constexpr double kPlayerCamp = host::camp::kPlayer;
}  // namespace

// --- the buff object ---

template <class... A>
std::size_t StandInBuff::traced(std::string_view name, A... args) {
  if (!runner_.trace_.enabled())
    return 0;
  std::array<Value, sizeof...(A)> values{Value(args)...};
  return runner_.trace_.call(name, runtime::Args(values.data(), values.size()), false);
}

double StandInBuff::getObjIdx() {
  std::size_t line = traced("getObjIdx");
  runner_.trace_.answer(line, Value(carrierIdx_));
  return carrierIdx_;
}

double StandInBuff::getBuffId() {
  std::size_t line = traced("getBuffId");
  runner_.trace_.answer(line, Value(buffId_));
  return buffId_;
}

void StandInBuff::setBuffTime(double buffTm) {
  traced("setBuffTime", buffTm);
  if (gone())
    return;
  // The end is a point in battle time, so a second call replaces the first instead of adding to
  // it. At 3000 a time of 2000 ends at 5000; set again at 4000, it ends at 6000. Zero or less ends
  // the buff at the next update that reaches it.
  endsAt_ = runner_.battle_.now() + std::max(0.0, buffTm);
}

void StandInBuff::addEvent(double evtType, double idx, std::string_view strFunc, double param) {
  traced("addEvent", evtType, idx, strFunc, param);
  if (gone())
    return;
  // The parameter is the event's period; a period shorter than one update fires every update.
  double period = std::max(param, BattleHost::kStepMs);
  double now = runner_.battle_.now();
  // The first firing comes one full period after the event is added, not at once.
  events_.push_back(Event{evtType, idx, std::string(strFunc), period, now + period});
}

void StandInBuff::removeEvent(double evtType, double idx) {
  traced("removeEvent", evtType, idx);
  // Marked, not erased: the runner may be walking this list (an event removing itself).
  for (Event& e : events_) {
    if (e.evtType == evtType && e.idx == idx)
      e.removed = true;
  }
}

void StandInBuff::playEffect(std::string_view effName) {
  traced("playEffect", effName);
  if (!gone())
    effects_.emplace_back(effName);
}

void StandInBuff::removeEffect(std::string_view effName) {
  traced("removeEffect", effName);
  // A labelled effect is stored as name, at sign and label. Removing "fire" therefore also drops
  // "fire@loop" but keeps "fire2".
  std::erase_if(effects_, [&](const std::string& e) {
    return e == effName || e.rfind(std::string(effName) + "@", 0) == 0;
  });
}

void StandInBuff::playEffectLabel(std::string_view effName, std::string_view labelName) {
  traced("playEffectLabel", effName, labelName);
  if (!gone())
    effects_.push_back(std::string(effName) + "@" + std::string(labelName));
}

void StandInBuff::showTip(double showTm, std::string_view strTip) {
  traced("showTip", showTm, strTip);
}

void StandInBuff::setArmorValue(double armorVal) {
  traced("setArmorValue", armorVal);
  if (!gone())
    armour_ = armorVal;
}

void StandInBuff::showArmorEffect(bool isShow) {
  traced("showArmorEffect", isShow);
  if (!gone())
    armourShown_ = isShow;
}

void StandInBuff::damageObjInArea(double radius, double dmgVal) {
  traced("damageObjInArea", radius, dmgVal);
  if (gone())
    return;
  BattleHost& battle = runner_.battle_;
  // The player's place and camp must come from the battle's own fields, because its slot lies
  // outside objects_.
  bool byPlayer = slot_ == kPlayerSlot;
  double x = byPlayer ? battle.playerX_ : battle.objects_[slot_].x;
  double y = byPlayer ? battle.playerY_ : battle.objects_[slot_].y;
  double camp = byPlayer ? kPlayerCamp : battle.objects_[slot_].camp;
  // The stand-in's player takes no harm, so only objects of the other camp are hit.
  for (BattleObject& o : battle.objects_) {
    // The carrier shares its own camp, so its area damage never hits itself. Objects not yet shown
    // are spared like hidden ones.
    if (o.camp == camp || o.removed || o.hidden || !o.shown(battle.now()))
      continue;
    // The edge counts as inside: offsets of 3 and 4 make a distance of 5, which a radius of 5
    // hits.
    if (std::hypot(o.x - x, o.y - y) <= radius)
      battle.applyDamage(o, dmgVal, carrierIdx_);
  }
}

void StandInBuff::damageObjSelf(double dmgVal) {
  traced("damageObjSelf", dmgVal);
  if (gone() || slot_ == kPlayerSlot)
    return;
  runner_.battle_.applyDamage(runner_.battle_.objects_[slot_], dmgVal, carrierIdx_);
}

void StandInBuff::changeAttr(double attrIdx, double attrVal) {
  traced("changeAttr", attrIdx, attrVal);
  if (gone())
    return;
  auto checked = runtime::toInteger<int>(runner_.state_.log(), "changeAttr", attrIdx);
  if (!checked)
    return;
  int attr = *checked;
  // Health and facing are the battle's; speed and attack the stand-in only records.
  if (slot_ != kPlayerSlot && attr >= kAttrHp && attr <= kAttrDir) {
    // The value is the new one, not a change: with health at 150, 100 deals 50 damage through
    // setAttr. The range test lets through only numbers from health to facing.
    runner_.battle_.setAttr(runner_.battle_.objects_[slot_], attr, attrVal);
  }
}

// The stand-in's buff data has one field per row, the buff's id.
double StandInBuff::getTableInt(std::string_view fieldName) {
  std::size_t line = traced("getTableInt", fieldName);
  double v = fieldName == "id" ? buffId_ : 0;
  runner_.trace_.answer(line, Value(v));
  return v;
}

std::string StandInBuff::getTableStr(std::string_view fieldName) {
  std::size_t line = traced("getTableStr", fieldName);
  std::string v = fieldName == "id" ? runtime::formatNumber(buffId_) : std::string();
  runner_.trace_.answer(line, Value(v));
  return v;
}

double StandInBuff::getRandomInt(double from, double to) {
  // Draws from the battle's generator, which keeps seeded plays repeatable. The battle writes the
  // trace line, so none is added here.
  return runner_.battle_.getRandomInt(from, to);
}

// --- the protocol ---

std::size_t BuffRunner::holderSlot(double objIdx) const {
  if (BattleHost::isPlayer(objIdx))
    return StandInBuff::kPlayerSlot;
  auto key = runtime::toIndex(state_.log(), "buff carrier", objIdx);
  if (!key)
    return kNoSlot;
  std::size_t slot = battle_.holders_.find(*key);
  // A missing holder gets its own value, distinct from the player's slot, so a buff lookup on an
  // unknown index can't return one of the player's.
  return slot == SlotIndex::kNone ? kNoSlot : slot;
}

const StandInBuff* BuffRunner::live(std::size_t slot, double buffId) const {
  // Starts after the buffs of earlier battles, whose slots refer to objects of those battles. A
  // buff still being confirmed is found too.
  for (std::size_t i = firstOfBattle_; i < buffs_.size(); ++i) {
    const StandInBuff& b = *buffs_[i];
    if (!b.gone() && b.slot_ == slot && b.buffId_ == buffId)
      return &b;
  }
  return nullptr;
}

StandInBuff* BuffRunner::live(std::size_t slot, double buffId) {
  return const_cast<StandInBuff*>(std::as_const(*this).live(slot, buffId));
}

bool BuffRunner::carrierGone(const StandInBuff& b) const {
  if (b.slot_ == StandInBuff::kPlayerSlot)
    return false;
  const BattleObject& o = battle_.objects_[b.slot_];
  return !o.alive || o.removed;
}

void BuffRunner::bind(StandInBuff& b) {
  battle_.callLayer("bfLazyInit", {b.carrierIdx_, b.buffId_});
}

// Remembers the buff served before, because a callback can put another buff and so nest. While it
// is set, instance answers this very buff, even if another object has taken over the carrier's
// index.
ValueList BuffRunner::callback(StandInBuff& b, std::string_view name, bool bindFirst) {
  StandInBuff* outer = serving_;
  serving_ = &b;
  if (bindFirst)
    bind(b);
  ValueList answers = battle_.callLayer(name, {});
  serving_ = outer;
  return answers;
}

void BuffRunner::put(std::size_t slot, double carrierIdx, double buffId) {
  if (battle_.outcome_ != Outcome::Running)
    return;
  std::string id = runtime::formatNumber(buffId);
  std::string path = "buff/buff_" + id;
  // Looked up before loading, so that an id without a module ends here quietly and never reaches
  // loadModule.
  if (!state_.registry().find(path))
    return;
  if (!battle_.loadModule(path))
    return;

  StandInBuff* b = live(slot, buffId);
  bool again = b != nullptr && b->active();
  // The buff must exist before the question is asked, since the confirming callback already works
  // on it. Each one is allocated separately, so the pointer stays valid when nested puts grow the
  // list.
  if (!b)
    b = buffs_.emplace_back(std::make_unique<StandInBuff>(*this, slot, carrierIdx, buffId)).get();
  // Only true lets the buff on.
  Value confirmed = callback(*b, "confirmAdd_" + id).first();
  // Nothing, a number or false all refuse. A refusal ends a new buff, but one that was already
  // active simply carries on.
  if (!(confirmed.isBoolean() && confirmed.boolean())) {
    if (!again)
      b->stage_ = StandInBuff::Stage::Gone;
    return;
  }
  if (again) {
    callback(*b, "reloadBuff_" + id);
    return;
  }
  // Active before the begin callback, so that putting the same buff again from inside it counts as
  // a reload and not as a second start.
  b->stage_ = StandInBuff::Stage::Active;
  callback(*b, "beginBuff_" + id);
}

void BuffRunner::end(StandInBuff& b) {
  // The buff is still active during its last callback, so what that callback asks of it takes
  // effect. Only afterwards is it marked gone; the object stays until freeEnded.
  callback(b, "endBuff_" + runtime::formatNumber(b.buffId_));
  b.stage_ = StandInBuff::Stage::Gone;
  b.events_.clear();
}

void BuffRunner::fireEvents(StandInBuff& b, double now) {
  // By position: an event may add or remove events of its buff.
  for (std::size_t i = 0; i < b.events_.size() && b.active(); ++i) {
    if (b.events_[i].removed || now < b.events_[i].due)
      continue;
    // Moved on before the call and counted from the due time, so late updates cause no drift: with
    // a period of 1000, an event due at 1000 and fired at 1016 is next due at 2000. It fires at
    // most once per pass, and missed periods are caught up in later ones.
    b.events_[i].due += b.events_[i].periodMs;
    // Copied because the callback may add events, and the list's growth would leave a reference
    // dangling.
    std::string func = b.events_[i].func;
    callback(b, func);
  }
  std::erase_if(b.events_, [](const StandInBuff::Event& e) { return e.removed; });
}

// Called where no callback of a buff is running, so that no buff is freed under its own callback.
void BuffRunner::freeEnded() {
  // Most battles put no buff: every update asks.
  if (buffs_.empty())
    return;
  // Counted before the erase, which shifts positions. If the battle's buffs start at 3 and two
  // earlier ones are gone, they start at 1 afterwards.
  std::size_t ofEarlier = 0;
  for (std::size_t i = 0; i < firstOfBattle_; ++i)
    ofEarlier += buffs_[i]->gone() ? 1 : 0;
  firstOfBattle_ -= ofEarlier;
  std::erase_if(buffs_, [](const std::unique_ptr<StandInBuff>& b) { return b->gone(); });
}

void BuffRunner::update(double now) {
  // A buff being served means this update runs inside a callback, where freeing could destroy the
  // buff that is still executing.
  if (!serving_)
    freeEnded();
  // By position: a callback may put further buffs.
  for (std::size_t i = firstOfBattle_; i < buffs_.size(); ++i) {
    if (battle_.outcome_ != Outcome::Running)
      return;
    StandInBuff& b = *buffs_[i];
    if (!b.active())
      continue;
    // Ending is tested first, so an event due in the same update as the end does not fire. A
    // negative end means no duration.
    if (carrierGone(b) || (b.endsAt_ >= 0 && now >= b.endsAt_)) {
      end(b);
    } else {
      fireEvents(b, now);
    }
  }
}

void BuffRunner::reset() {
  // Only marked, because a reset can come from inside a callback. Moving the start past them hides
  // them from every lookup until an update frees them.
  for (auto& b : buffs_)
    b->stage_ = StandInBuff::Stage::Gone;
  firstOfBattle_ = buffs_.size();
  serving_ = nullptr;
}

host::BuffHost* BuffRunner::instance(double objIdx, double buffId) {
  if (serving_ && !serving_->gone() && serving_->carrierIdx_ == objIdx &&
      serving_->buffId_ == buffId) {
    return serving_;
  }
  return live(holderSlot(objIdx), buffId);
}

const StandInBuff* BuffRunner::find(double objIdx, double buffId) const {
  return live(holderSlot(objIdx), buffId);
}

}  // namespace arpg::sim
