#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/buff_host.hpp"
#include "runtime/state.hpp"
#include "sim/trace.hpp"

namespace arpg::sim {

class BattleHost;
class BuffRunner;

// The host's object for one buff on one carrier. It is freed at the runner's next update after its
// buff has ended; a handle the layer still holds then answers no buff.
class StandInBuff final : public host::BuffHost {
 public:
  // The carrier's slot among the battle's objects; the player is no object of the battle.
  static constexpr std::size_t kPlayerSlot = static_cast<std::size_t>(-1);

  struct Event {
    double evtType = 0;
    double idx = 0;
    std::string func;
    double periodMs = 0;
    double due = 0;
    bool removed = false;
  };

  StandInBuff(BuffRunner& runner, std::size_t slot, double carrierIdx, double buffId)
      : runner_(runner), slot_(slot), carrierIdx_(carrierIdx), buffId_(buffId) {}
  StandInBuff(const StandInBuff&) = delete;
  StandInBuff& operator=(const StandInBuff&) = delete;
  ~StandInBuff() override { runtime::retireHostObject<host::BuffHost>(this); }

  double carrierIdx() const { return carrierIdx_; }
  double buffId() const { return buffId_; }
  std::size_t slot() const { return slot_; }
  // Begun and not yet ended.
  bool active() const { return stage_ == Stage::Active; }
  bool gone() const { return stage_ == Stage::Gone; }
  double armour() const { return armour_; }
  bool armourShown() const { return armourShown_; }
  // Battle time at which the buff runs out; negative while it has no duration.
  double endsAt() const { return endsAt_; }
  const std::vector<std::string>& effects() const { return effects_; }
  const std::vector<Event>& events() const { return events_; }

  double getObjIdx() override;
  double getBuffId() override;
  void setBuffTime(double buffTm) override;
  void addEvent(double evtType, double idx, std::string_view strFunc, double param) override;
  void removeEvent(double evtType, double idx) override;
  void playEffect(std::string_view effName) override;
  void removeEffect(std::string_view effName) override;
  void playEffectLabel(std::string_view effName, std::string_view labelName) override;
  void showTip(double showTm, std::string_view strTip) override;
  void setArmorValue(double armorVal) override;
  void showArmorEffect(bool isShow) override;
  void damageObjInArea(double radius, double dmgVal) override;
  void damageObjSelf(double dmgVal) override;
  void changeAttr(double attrIdx, double attrVal) override;
  double getTableInt(std::string_view fieldName) override;
  std::string getTableStr(std::string_view fieldName) override;
  double getRandomInt(double from, double to) override;

 private:
  friend class BuffRunner;
  enum class Stage { Confirming, Active, Gone };

  template <class... A>
  std::size_t traced(std::string_view name, A... args);

  BuffRunner& runner_;
  std::size_t slot_;
  double carrierIdx_;
  double buffId_;
  Stage stage_ = Stage::Confirming;
  double armour_ = 0;
  bool armourShown_ = false;
  double endsAt_ = -1;
  std::vector<std::string> effects_;
  std::vector<Event> events_;
};

// The stand-in battle's buff protocol. Putting a buff that has a module loads the module, binds
// (`bfLazyInit`) and asks `confirmAdd_<id>`; on true it calls `beginBuff_<id>`, or
// `reloadBuff_<id>` when the carrier has the buff already (the duration is not restarted: a buff
// that wants it sets its time again). A buff ends with `endBuff_<id>` at the first update after
// its time is up or its carrier has died or been removed. A buff id without a module is the
// host's own data: nothing is called. Every callback is bound first.
class BuffRunner {
 public:
  BuffRunner(BattleHost& battle, runtime::State& state, Trace& trace)
      : battle_(battle), state_(state), trace_(trace) {}
  BuffRunner(const BuffRunner&) = delete;
  BuffRunner& operator=(const BuffRunner&) = delete;

  void put(std::size_t slot, double carrierIdx, double buffId);
  // Ends the buffs that are over and fires their due events.
  void update(double now);
  // A new battle: the buffs of the last one go with it, no callback is called.
  void reset();

  // The host's `Instance(objIdx, buffId)`: the buff on the object that holds the index now (the
  // buff being served first), or none.
  host::BuffHost* instance(double objIdx, double buffId);
  // The buff `buffId` that has not ended on the object holding `objIdx` now, or none.
  const StandInBuff* find(double objIdx, double buffId) const;

 private:
  friend class StandInBuff;

  // No object holds the index.
  static constexpr std::size_t kNoSlot = StandInBuff::kPlayerSlot - 1;

  const StandInBuff* live(std::size_t slot, double buffId) const;
  StandInBuff* live(std::size_t slot, double buffId);
  bool carrierGone(const StandInBuff& b) const;
  std::size_t holderSlot(double objIdx) const;
  void bind(StandInBuff& b);
  runtime::ValueList callback(StandInBuff& b, std::string_view name, bool bindFirst = true);
  void end(StandInBuff& b);
  void fireEvents(StandInBuff& b, double now);
  void freeEnded();

  BattleHost& battle_;
  runtime::State& state_;
  Trace& trace_;
  // In the order they were put. Ended buffs are freed only where no callback of a buff runs.
  std::vector<std::unique_ptr<StandInBuff>> buffs_;
  std::size_t firstOfBattle_ = 0;
  StandInBuff* serving_ = nullptr;
};

}  // namespace arpg::sim
