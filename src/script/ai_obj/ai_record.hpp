#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/obj_host.hpp"
#include "runtime/dense_index.hpp"
#include "runtime/index_cast.hpp"
#include "runtime/small_vector.hpp"
#include "runtime/state.hpp"
#include "runtime/table.hpp"
#include "runtime/value.hpp"

namespace arpg::script::ai_obj {

struct Point {
  double x = 0;
  double y = 0;
};

// The named properties of an object. The library's own are typed; a behaviour's own properties
// (counters, flags, times) live in `own`.
struct AiProperties {
  // First, with myID: a bus order's every listener reads the one and writes the other.
  runtime::TablePtr own = runtime::Table::make();
  double myID = 0;
  double skillID = -1;  // -1: no skill chosen
  double speed = 0;
  double speedScale = 1;
  double activityValue = 0;  // pauses last (1 - activityValue) of their nominal time
  double bornDir = -1;
  double bornX = 0;
  double bornY = 0;
  double camp = 0;
  double targetID = 0;  // 0 or less: none
};

// The typed properties by the names scripts and graphs use for them.
struct TypedProperty {
  std::string_view name;
  double AiProperties::*field;
};
inline constexpr TypedProperty kTypedProperties[] = {
    {"myID", &AiProperties::myID},
    {"skillID", &AiProperties::skillID},
    {"speed", &AiProperties::speed},
    {"speedScale", &AiProperties::speedScale},
    {"activityValue", &AiProperties::activityValue},
    {"bornDir", &AiProperties::bornDir},
    {"bornX", &AiProperties::bornX},
    {"bornY", &AiProperties::bornY},
    {"camp", &AiProperties::camp},
    {"targetID", &AiProperties::targetID},
};

struct SkillObj {
  double idx = 0;
  std::optional<double> rate;
  double rangeX = 0;
  double rangeY = 0;
  double cd = 0;  // ms; 0 or less for none
  double cdStartTime = 0;
};

struct Talk {
  std::string text;
  std::string type;
  double value = 0;
};

// An action is applied with at most this many arguments (with more, it is not applied).
inline constexpr std::size_t kMaxActionArgs = 10;
// The arguments of a queued action live in the action up to that limit, so that queueing an
// action allocates nothing.
using ActionArgs = runtime::SmallVector<runtime::Value, kMaxActionArgs>;

struct QueuedAction {
  runtime::Value func;
  ActionArgs args;
  runtime::Value tag;
};
// Nearly every group holds one or two calls: they stay inside the group, so that queueing a
// plan allocates nothing once the queue has grown.
using ActionGroup = runtime::SmallVector<QueuedAction, 2>;

// Facing codes of a path point.
namespace facing {
inline constexpr double kLeft = -1;
inline constexpr double kRight = 1;
inline constexpr double kKeep = 0;
inline constexpr double kTravel = 2;
inline constexpr double kTarget = 3;
}  // namespace facing

struct MoveSegment {
  Point from;
  Point to;
  double dir = facing::kKeep;
  double time = 0;        // seconds elapsed on the leg
  double act = 1;         // 1 idle, 2 run
  double timeLength = 0;  // seconds
  // A moving leg made without a speed above 0: it ends at once and does not move the object.
  bool stalled = false;
};

struct MoveData {
  std::vector<MoveSegment> moveList;
  std::size_t index = 1;  // the current leg, from 1
  Point position;
  double speed = 0;
  double followTime = 0;
  double followEndTime = 0;  // 0: following is off
  runtime::Value breakFunc;
  runtime::Value checkNextMoveFunc;
  std::vector<runtime::Value> checkNextMoveFuncArgs;
  runtime::Value nextPosFunc;
  std::vector<runtime::Value> nextPosFuncArgs;
};

struct AroundSlot {
  double idx = -1;  // occupant; 0 or less: free
  double a = 0;     // sort key
  double x = 0;     // side and width factor
  double y = 0;     // depth offset
};

inline constexpr std::size_t kSlotCount = 10;

// A slot's number, 0 to 9. Small, so that a record fits the allocator's cache of small blocks:
// every object makes one and frees it when it goes.
using SlotNumber = std::uint8_t;

// The ten surround slots; the three lists hold slot numbers, each sorted by `a`.
struct AroundData {
  std::array<AroundSlot, kSlotCount> slots{};
  std::array<SlotNumber, kSlotCount / 2> left{};
  std::array<SlotNumber, kSlotCount / 2> right{};
  std::array<SlotNumber, kSlotCount> all{};
};

struct AiRecord;

// The script's view of the typed properties: the table `propertys.own`, through which the typed
// fields are read and written by name; a behaviour's own properties are its plain entries.
class PropertysHook final : public runtime::TableHook {
 public:
  explicit PropertysHook(AiProperties& p) : p_(p) {}
  bool get(std::string_view key, runtime::Value& out) const override;
  bool set(std::string_view key, const runtime::Value& value) override;

 private:
  AiProperties& p_;
};

// The script's view of a record (`aiObjRecord` as `aiGlobalData.aiData` holds it).
class RecordHook final : public runtime::TableHook {
 public:
  explicit RecordHook(AiRecord& rec) : rec_(rec) {}
  bool get(std::string_view key, runtime::Value& out) const override;
  bool set(std::string_view key, const runtime::Value& value) override;

 private:
  AiRecord& rec_;
};

// The key under which a bus event carries its type.
const runtime::Value& eventTypeKey();

// The type that bus event `e` carries, or none; `at` is where it was found last.
inline const runtime::Value* eventTypeOf(const runtime::Table& e, std::uint32_t& at) {
  return e.findOwnAt(eventTypeKey(), at);
}

// The AI record of one object.
//
// The owed order: a bus order that every listener hears is, for a listener that may take it so,
// not copied into the record's kept events at once but held (`owedEvent_`) until something reads
// those events. Invariant: while an order is owed,
// - no one changes it any more (it is sealed), and the record's kept events already hold a table
//   under its type, so that copying it in later leaves what copying it now would have left;
// - `owedShape_` names its shape (its keys in order, and its type), and an order of that shape
//   owed after it replaces it without either being copied: the later one's copy would overwrite
//   every field the earlier one's wrote;
// - the kept events have never been handed to a reader that may keep the table
//   (`eventsShown_`): every reader goes through events(), which copies the owed order in first.
struct AiRecord {
  AiRecord();
  ~AiRecord();
  // The views point into the record: it stays where it was made.
  AiRecord(const AiRecord&) = delete;
  AiRecord& operator=(const AiRecord&) = delete;

 private:
  // In the record's first bytes, with the start of the properties: a bus order's every listener
  // reads and writes these, and the record is cold by then.
  runtime::TablePtr owedEvent_;
  const void* owedShape_ = nullptr;
  bool eventsShown_ = false;

 public:
  AiProperties propertys;

 private:
  // Where the owed order's type was found last, in the order and among the kept events.
  std::uint32_t owedAt_[2] = {0, 0};
  runtime::TablePtr eventPropertys_ = runtime::Table::make();

 public:
  double atkBeginTime = -1000000;
  std::vector<ActionGroup> nextActions;
  // Bus event type to a copy of the fields of the last such event. An order that every
  // listener hears may be owed to it instead of copied at once; events() copies it in first.
  runtime::Table& events() {
    if (owedEvent_) [[unlikely]]
      keepOwedEvent();
    return *eventPropertys_;
  }
  // As events(), for a reader that may keep the table: from then on nothing is owed to it.
  const runtime::TablePtr& shownEvents() {
    events();
    eventsShown_ = true;
    return eventPropertys_;
  }
  // The table as kept so far, for finding whether a type has its table there already, which an
  // owed order never changes.
  const runtime::Table& eventsKeptSoFar() const { return *eventPropertys_; }
  bool mayOweEvent() const { return !eventsShown_; }
  // Owes `event`, an order that no one changes any more, whose type has its table here already;
  // `shape` is the same for every order of the same keys in the same order, none nil, and the
  // same type. What was owed before is copied in first, unless it is of the shape.
  void oweEvent(const runtime::TablePtr& event, const void* shape) {
    if (owedEvent_ && owedShape_ != shape)
      keepOwedEvent();
    owedEvent_ = event;
    owedShape_ = shape;
  }
  // Whether an order of `shape` is owed: its type has its table here.
  bool owesShape(const void* shape) const { return owedEvent_ && owedShape_ == shape; }
  // Field `key` of the owed order when the order is of `type` and has the field: what the kept
  // events of the type answer for it once the order is copied in, read without copying it. None
  // otherwise. `hint` is where the field was found last.
  const runtime::Value* owedField(const runtime::Value& type, const runtime::Value& key,
                                  std::uint32_t& hint);
  std::vector<SkillObj> skills;
  std::vector<Talk> talks;
  // [0] random walk, [1] attack, [2] death.
  std::array<std::vector<std::string>, 3> autoTalks;
  // Talk type to the 1-based positions in `talks` of its lines.
  std::map<std::string, std::vector<std::size_t>, std::less<>> talkTypes;
  MoveData moveData;
  bool isClearAllAction = false;
  bool isCanDeadAutoTalk = true;
  AroundData aroundData;
  // The table through which scripts reach this record by name; its reads and writes of
  // `propertys` (every field), `atkBeginTime`, `isClearAllAction`, `isCanDeadAutoTalk` and
  // `eventPropertys` reach the fields above; the containers (`nextActions`, `skills`, `talks`,
  // `autoTalks`, `talkTypes`, `moveData`, `aroundData`) read as copies made at the read and cannot
  // be replaced. A script that keeps it past the record's drop keeps a plain table of whatever it
  // stored there itself.
  runtime::TablePtr view = runtime::Table::make();

  // Appends a talk line and files it under its type.
  void addTalk(std::string text, std::string type, double value = 0);

 private:
  void keepOwedEvent();
  // The type of the owed order, which is set.
  const runtime::Value* owedType() { return eventTypeOf(*owedEvent_, owedAt_[0]); }
  PropertysHook propertysHook_{propertys};
  RecordHook recordHook_{*this};
};

// The table kept in `events` under `type`; none when there is none, what is kept there is no
// table, or the type is an index of the array part. `at` is where the type was found last.
inline runtime::Table* keptEventTable(const runtime::Table& events, const runtime::Value& type,
                                      std::uint32_t& at) {
  const runtime::Value* kept = events.findOwnAt(type, at);
  return kept && kept->isTable() ? kept->table().get() : nullptr;
}

// keepEventFields for a type without its table yet, or one that is an index of the array part.
// The type is a copy: the event may be the very table.
void keepEventAnew(runtime::Table& events, runtime::Value type, const runtime::Table& e);

// Keeps the fields of bus event `e` in `events` under `type`: into the table kept there, or a
// fresh one in place of what is no table; what an earlier event of the type gave and this one
// lacks stays. Answers the table when it was kept already (the common case), none otherwise.
// `typeAt` is where the type was found last. Inline: every listener of an order comes here.
inline runtime::Table* keepEventFields(runtime::Table& events, const runtime::Value& type,
                                       const runtime::Table& e, std::uint32_t& typeAt) {
  if (runtime::Table* kept = keptEventTable(events, type, typeAt)) {
    kept->setAll(e);
    return kept;
  }
  keepEventAnew(events, type, e);
  return nullptr;
}

// The records of every scripted object, by object index.
//
// Invariant: `records_` owns the records; for each of its indices k, `byIndex_` files the entry
// of k in `records_` and `recordAt_` the record itself, and neither files any other index. Both
// are filed and unfiled together (file()), so a lookup by either finds the same record.
class AiStore {
 public:
  // Inline, as every callback finds its record here.
  std::shared_ptr<AiRecord> find(double idx) const {
    const std::shared_ptr<AiRecord>* rec = slot(idx);
    return rec ? *rec : nullptr;
  }
  // As find, without a share of the record: for a caller that is done with it before anything
  // can drop it.
  AiRecord* record(double idx) const { return lookUp(recordAt_, idx); }
  // The record of `idx`, made when there is none; none when `idx` is not an index.
  AiRecord* create(double idx);
  void drop(double idx);
  // Every index with a record, in no fixed order.
  std::vector<double> indices() const;
  template <class F>
  void forEach(F&& f) {
    for (auto& [idx, rec] : records_)
      f(static_cast<double>(idx), *rec);
  }

 private:
  const std::shared_ptr<AiRecord>* slot(double idx) const { return lookUp(byIndex_, idx); }
  template <class T>
  static T* lookUp(const runtime::DenseIndex<T>& index, double idx) {
    auto key = runtime::toIndex(idx);
    return key ? index.find(*key) : nullptr;
  }
  // Files `entry` (none: unfiles) under `key` in both indexes.
  void file(std::int64_t key, std::shared_ptr<AiRecord>* entry) {
    byIndex_.set(key, entry);
    recordAt_.set(key, entry ? entry->get() : nullptr);
  }

  std::unordered_map<std::int64_t, std::shared_ptr<AiRecord>> records_;
  // The entries of records_ by index, for finding them without hashing (a record's entry stays
  // where it is until it is dropped).
  runtime::DenseIndex<std::shared_ptr<AiRecord>> byIndex_;
  // The records themselves by index, one load nearer: a level's orders look up every listener's.
  runtime::DenseIndex<AiRecord> recordAt_;
};

inline AiStore& aiStore(runtime::State& state) {
  return state.service<AiStore>();
}

// Relation of a first camp (row) to a second (column), 0-4: 0 friend, 1 neutral, 2 hatred.
inline constexpr int kCampMatrix[5][5] = {
    {0, 2, 2, 1, 1}, {2, 0, 2, 1, 1}, {2, 2, 2, 2, 1}, {1, 1, 1, 0, 1}, {2, 1, 1, 1, 0},
};

// The bound object's record; raises a ScriptError when it has none.
AiRecord& myAiObj(runtime::State& state);
// As myAiObj, for a caller that holds the bound AI host already.
AiRecord& myAiObj(runtime::State& state, host::ObjHost& bound);
// As myAiObj, with a share of the record, for a caller that calls what may drop it.
std::shared_ptr<AiRecord> myAiObjShared(runtime::State& state);
std::shared_ptr<AiRecord> myAiObjShared(runtime::State& state, host::ObjHost& bound);
// The record of the bound object's target; none when the target has no record.
std::shared_ptr<AiRecord> targetAiObj(runtime::State& state);
// As targetAiObj, for a caller that holds the bound object's record already.
std::shared_ptr<AiRecord> targetAiObj(runtime::State& state, const AiRecord& mine);

// Makes the record of `idx` (default: the bound object) unless it has one, and enters its view in
// `aiGlobalData.aiData` under `idx`.
void aiInitMyAiObj(runtime::State& state, std::optional<double> idx = std::nullopt);
// Drops the bound object's record (and its entry in `aiGlobalData.aiData`) and frees every surround
// slot it holds at any target.
void aiClearMyObj(runtime::State& state);
void aiSetActivityValue(runtime::State& state, double idx, double value);
// The relation (0 friend, 1 neutral, 2 hatred) of two recorded camps; none when a record is
// missing or a camp is outside 0-4.
std::optional<int> aiCheckCamp(runtime::State& state, double mID, double tID);
// Frees the slot that the bound object holds at its current target.
void aiClearTargetAround(runtime::State& state);
// As aiClearTargetAround, for a caller that holds the bound object's index and record already.
void aiClearTargetAround(runtime::State& state, double me, const AiRecord& mine);

}  // namespace arpg::script::ai_obj
