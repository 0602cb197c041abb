#include "script/ai_obj/ai_record.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "runtime/format.hpp"
#include "runtime/global_slot.hpp"
#include "runtime/index_cast.hpp"
#include "runtime/script_error.hpp"
#include "script/ai_obj/ai_api.hpp"
#include "script/ai_obj/ai_skill.hpp"

namespace arpg::script::ai_obj {

using runtime::State;
using runtime::Value;

namespace {

constexpr double interpolate(double a, double b, double v) {
  return a + (b - a) * v;
}

// Where each slot stands about its target, the same for every record: slot i is on the left
// when i is even, in the depth row i / 2 of five.
struct SlotPlace {
  double x, y;
};
constexpr std::array<SlotPlace, kSlotCount> kSlotPlaces = [] {
  std::array<SlotPlace, kSlotCount> places{};
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    double d = interpolate(-1, 1, double(i / 2) / 4);
    places[i] = SlotPlace{(i % 2 == 0 ? -1 : 1) * interpolate(1, 0.8, d < 0 ? -d : d), 55 * d};
  }
  return places;
}();

// Slot numbers in the order of their slots' keys, equal keys in the order they had: an insertion
// sort, as a list of ten wants, with nothing to allocate (every object makes its slots).
template <std::size_t N>
void sortByKey(const std::array<AroundSlot, kSlotCount>& slots, std::array<SlotNumber, N>& list) {
  for (std::size_t i = 1; i < N; ++i) {
    SlotNumber moving = list[i];
    std::size_t j = i;
    for (; j > 0 && slots[moving].a < slots[list[j - 1]].a; --j)
      list[j] = list[j - 1];
    list[j] = moving;
  }
}

void makeSlots(host::ObjHost& h, AroundData& around) {
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    AroundSlot& s = around.slots[i];
    s.idx = -1;
    s.a = h.aiGetRandomInt(0, 100);
    s.x = kSlotPlaces[i].x;
    s.y = kSlotPlaces[i].y;
    around.all[i] = static_cast<SlotNumber>(i);
  }
  sortByKey(around.slots, around.all);
  // Each side in key order is the whole order with the other side left out: the sort keeps
  // equal keys in slot order, as a sort of each side alone would.
  std::size_t left = 0, right = 0;
  for (SlotNumber i : around.all) {
    if (i % 2 == 0) {
      around.left[left++] = i;
    } else {
      around.right[right++] = i;
    }
  }
}

void takeSkills(State& state, host::ObjHost& h, double objectId, std::vector<SkillObj>& skills) {
  auto rows = monsterSkills(state, objectId);
  if (!rows)
    return;
  skills.reserve(rows->size());
  for (const MonsterSkillRow& row : *rows) {
    const SkillRow* skill = skillRow(state, row.skillID);
    if (!skill)
      continue;
    skills.push_back(SkillObj{skill->idx, row.rate, skill->rangeX, skill->rangeY, skill->cd,
                              h.aiGetTimer() - skill->cd});
  }
}

// `aiGlobalData.aiData`, where the host and scripts look records up by index; none before the
// store is made.
// Every record made and dropped reads it: the global's slot is found once per state.
struct AiGlobalData {
  static constexpr std::string_view kName = "aiGlobalData";
};

runtime::TablePtr aiDataTable(State& state) {
  const runtime::TablePtr& store = runtime::globalSlot<AiGlobalData>(state).table();
  if (!store)
    return nullptr;
  Value data = store->get("aiData");
  return data.isTable() ? std::move(data).table() : nullptr;
}

}  // namespace

const runtime::Value& eventTypeKey() {
  static const runtime::Value key("eventType");
  return key;
}

void keepEventAnew(runtime::Table& events, runtime::Value type, const runtime::Table& e) {
  runtime::Value held = events.get(type);
  if (held.isTable()) {
    held.table()->setAll(e);
    return;
  }
  runtime::TablePtr fresh = runtime::Table::make();
  fresh->setAll(e);
  events.set(type, runtime::Value(fresh));
}

void AiRecord::keepOwedEvent() {
  runtime::TablePtr e = std::move(owedEvent_);
  owedEvent_.reset();
  // The order has not changed since it was owed: its type is the one it was owed under.
  const runtime::Value* type = eventTypeOf(*e, owedAt_[0]);
  keepEventFields(*eventPropertys_, type ? *type : runtime::kNilValue, *e, owedAt_[1]);
}

const runtime::Value* AiRecord::owedField(const runtime::Value& type, const runtime::Value& key,
                                          std::uint32_t& hint) {
  if (!owedEvent_)
    return nullptr;
  const runtime::Value* owed = owedType();
  if (!owed || !(*owed == type))
    return nullptr;
  const runtime::Value* field = owedEvent_->findOwnAt(key, hint);
  return field && !field->isNil() ? field : nullptr;
}

void AiRecord::addTalk(std::string text, std::string type, double value) {
  talks.push_back(Talk{std::move(text), type, value});
  talkTypes[std::move(type)].push_back(talks.size());
}

AiRecord* AiStore::create(double idx) {
  auto key = runtime::toIndex(idx);
  if (!key)
    return nullptr;
  auto& rec = records_[*key];
  if (!rec) {
    rec = std::make_shared<AiRecord>();
    file(*key, &rec);
  }
  return rec.get();
}

void AiStore::drop(double idx) {
  if (auto key = runtime::toIndex(idx)) {
    file(*key, nullptr);
    records_.erase(*key);
  }
}

std::vector<double> AiStore::indices() const {
  std::vector<double> out;
  out.reserve(records_.size());
  for (const auto& [idx, rec] : records_)
    out.push_back(static_cast<double>(idx));
  return out;
}

std::shared_ptr<AiRecord> myAiObjShared(State& state) {
  return myAiObjShared(state, boundAi(state));
}

std::shared_ptr<AiRecord> myAiObjShared(State& state, host::ObjHost& bound) {
  double idx = bound.aiGetObjIdx();
  auto rec = aiStore(state).find(idx);
  if (!rec)
    throw runtime::ScriptError("no AI record of object " + runtime::formatNumber(idx));
  return rec;
}

AiRecord& myAiObj(State& state) {
  return myAiObj(state, boundAi(state));
}

AiRecord& myAiObj(State& state, host::ObjHost& bound) {
  double idx = bound.aiGetObjIdx();
  AiRecord* rec = aiStore(state).record(idx);
  if (!rec)
    throw runtime::ScriptError("no AI record of object " + runtime::formatNumber(idx));
  return *rec;
}

std::shared_ptr<AiRecord> targetAiObj(State& state) {
  return targetAiObj(state, myAiObj(state));
}

std::shared_ptr<AiRecord> targetAiObj(State& state, const AiRecord& mine) {
  double target = mine.propertys.targetID;
  if (target <= 0)
    return nullptr;
  return aiStore(state).find(target);
}

void aiInitMyAiObj(State& state, std::optional<double> idx) {
  host::ObjHost& h = boundAi(state);
  double index = idx ? *idx : h.aiGetObjIdx();
  if (!runtime::toIndex(state.log(), "aiInitMyAiObj", index))
    return;
  double objectId = h.aiGetObjID(index);
  // Every object made writes this line: it is formatted only when someone reads the log.
  if (state.log().listening()) {
    state.log().write("-=-=-=-=-=-=-=-aiInitMyAiObj:" + runtime::formatNumber(index) + " " +
                      runtime::formatNumber(objectId));
  }
  AiStore& store = aiStore(state);
  if (store.find(index))
    return;
  AiRecord& rec = *store.create(index);
  AiProperties& p = rec.propertys;
  p.myID = index;
  p.speed = h.aiGetObjSpeed(index);
  p.bornDir = h.aiGetObjDir(index);
  p.bornX = h.aiGetObjPosX(index);
  p.bornY = h.aiGetObjPosY(index);
  p.camp = h.aiGetObjCamp(index);
  makeSlots(h, rec.aroundData);
  takeSkills(state, h, objectId, rec.skills);
  if (runtime::TablePtr data = aiDataTable(state))
    data->set(Value(index), rec.view);
}

void aiClearMyObj(State& state) {
  double me = boundAi(state).aiGetObjIdx();
  if (!runtime::toIndex(state.log(), "aiClearMyObj", me))
    return;
  AiStore& store = aiStore(state);
  // Slots held at any target go with the record, so that none is taken for good.
  store.forEach([me](double, AiRecord& rec) {
    for (AroundSlot& s : rec.aroundData.slots) {
      if (s.idx == me)
        s.idx = -1;
    }
  });
  store.drop(me);
  if (runtime::TablePtr data = aiDataTable(state))
    data->set(Value(me), Value());
}

void aiSetActivityValue(State& state, double idx, double value) {
  if (!runtime::toIndex(state.log(), "aiSetActivityValue", idx))
    return;
  if (auto rec = aiStore(state).find(idx))
    rec->propertys.activityValue = value;
}

std::optional<int> aiCheckCamp(State& state, double mID, double tID) {
  if (!runtime::toIndex(state.log(), "aiCheckCamp", mID) ||
      !runtime::toIndex(state.log(), "aiCheckCamp", tID))
    return std::nullopt;
  AiStore& store = aiStore(state);
  auto m = store.find(mID);
  auto t = store.find(tID);
  if (!m || !t)
    return std::nullopt;
  const double row = m->propertys.camp, col = t->propertys.camp;
  std::optional<std::size_t> r = runtime::toInteger<std::size_t>(row);
  std::optional<std::size_t> c = runtime::toInteger<std::size_t>(col);
  if (!r || !c || *r != row || *c != col || *r > 4 || *c > 4)
    return std::nullopt;
  return kCampMatrix[*r][*c];
}

void aiClearTargetAround(State& state) {
  host::ObjHost& h = boundAi(state);
  aiClearTargetAround(state, h.aiGetObjIdx(), myAiObj(state, h));
}

void aiClearTargetAround(State& state, double me, const AiRecord& mine) {
  auto target = targetAiObj(state, mine);
  if (!target)
    return;
  AroundData& around = target->aroundData;
  for (std::size_t slot : around.all) {
    if (around.slots[slot].idx == me) {
      around.slots[slot].idx = -1;
      return;
    }
  }
}

}  // namespace arpg::script::ai_obj
