// The named view of an AI record: reads and writes by name reach the typed fields.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "runtime/script_error.hpp"
#include "script/ai_obj/ai_record.hpp"

namespace arpg::script::ai_obj {

using runtime::Value;

namespace {

// Looks the key up in kTypedProperties and turns the member pointer found there into an address
// inside p, so that reading and writing share one search. Null means the key is not a typed
// number. The address points into p itself and is good only while p lives.
double* numberField(AiProperties& p, std::string_view key) {
  for (const TypedProperty& f : kTypedProperties) {
    if (f.name == key)
      return &(p.*f.field);
  }
  return nullptr;
}

// A typed number field cannot hold anything else: the script is told, and the field keeps its
// value.
void setNumber(double& field, std::string_view key, const Value& value) {
  if (!value.isNumber())
    throw runtime::ScriptError("AI record field " + std::string(key) + " takes a number");
  field = value.number();
}

// Throws on every call, so the branch of RecordHook::set that calls it never gets as far as
// returning true.
void refuseReplace(std::string_view key) {
  throw runtime::ScriptError("AI record field " + std::string(key) + " cannot be replaced");
}

using runtime::Table;
using runtime::TablePtr;

TablePtr point(const Point& p) {
  TablePtr t = Table::make();
  t->set("x", Value(p.x));
  t->set("y", Value(p.y));
  return t;
}

// The table is new at each call, so appending to it or removing from it leaves the record's list
// as it was.
TablePtr values(const std::vector<Value>& list) {
  TablePtr t = Table::make();
  for (const Value& v : list)
    t->append(v);
  return t;
}

// Builds three levels: a list of groups, each a list of actions, each a table of func, args and
// tag. Two groups of one and two actions give an outer table of two entries, the second holding
// two action tables. The order of groups and of actions is kept.
TablePtr nextActions(const std::vector<ActionGroup>& groups) {
  TablePtr t = Table::make();
  for (const ActionGroup& group : groups) {
    TablePtr g = Table::make();
    for (const QueuedAction& action : group) {
      TablePtr a = Table::make();
      a->set("func", action.func);
      TablePtr args = Table::make();
      for (const Value& v : action.args)
        args->append(v);
      a->set("args", Value(args));
      a->set("tag", action.tag);
      g->append(Value(a));
    }
    t->append(Value(g));
  }
  return t;
}

TablePtr skills(const std::vector<SkillObj>& list) {
  TablePtr t = Table::make();
  for (const SkillObj& skill : list) {
    TablePtr s = Table::make();
    s->set("idx", Value(skill.idx));
    // Without a rate the key is left unset, so a reader can tell a missing rate from a rate of 0.
    if (skill.rate)
      s->set("rate", Value(*skill.rate));
    s->set("rangeX", Value(skill.rangeX));
    s->set("rangeY", Value(skill.rangeY));
    s->set("cd", Value(skill.cd));
    s->set("cdStartTime", Value(skill.cdStartTime));
    t->append(Value(s));
  }
  return t;
}

TablePtr talks(const std::vector<Talk>& list) {
  TablePtr t = Table::make();
  for (const Talk& talk : list) {
    TablePtr l = Table::make();
    l->set("text", Value(talk.text));
    l->set("type", Value(talk.type));
    l->set("value", Value(talk.value));
    t->append(Value(l));
  }
  return t;
}

// An empty phrase list still adds an empty table. The result therefore has three entries in every
// case, and an entry's position keeps telling which list it came from.
TablePtr autoTalks(const std::array<std::vector<std::string>, 3>& lists) {
  TablePtr t = Table::make();
  for (const auto& phrases : lists) {
    TablePtr l = Table::make();
    for (const std::string& phrase : phrases)
      l->append(Value(phrase));
    t->append(Value(l));
  }
  return t;
}

// Keyed by the type's name; the positions are copied as the record stores them, with no shift of
// their base.
TablePtr talkTypes(const std::map<std::string, std::vector<std::size_t>, std::less<>>& types) {
  TablePtr t = Table::make();
  for (const auto& [type, positions] : types) {
    TablePtr l = Table::make();
    for (std::size_t pos : positions)
      l->append(Value(pos));
    t->set(type, Value(l));
  }
  return t;
}

// Each point becomes a table of its own, so no two legs share a from or to table, even when their
// coordinates are equal. The legs keep the order of moveList.
TablePtr moveData(const MoveData& m) {
  TablePtr t = Table::make();
  TablePtr legs = Table::make();
  for (const MoveSegment& leg : m.moveList) {
    TablePtr l = Table::make();
    l->set("from", Value(point(leg.from)));
    l->set("to", Value(point(leg.to)));
    l->set("dir", Value(leg.dir));
    l->set("time", Value(leg.time));
    l->set("act", Value(leg.act));
    l->set("timeLength", Value(leg.timeLength));
    legs->append(Value(l));
  }
  t->set("moveList", Value(legs));
  t->set("index", Value(m.index));
  t->set("position", Value(point(m.position)));
  t->set("speed", Value(m.speed));
  t->set("followTime", Value(m.followTime));
  t->set("followEndTime", Value(m.followEndTime));
  t->set("breakFunc", m.breakFunc);
  t->set("checkNextMoveFunc", m.checkNextMoveFunc);
  t->set("checkNextMoveFuncArgs", Value(values(m.checkNextMoveFuncArgs)));
  t->set("nextPosFunc", m.nextPosFunc);
  t->set("nextPosFuncArgs", Value(values(m.nextPosFuncArgs)));
  return t;
}

// The three lists share their slot tables, as the record's lists share its slots.
TablePtr aroundData(const AroundData& a) {
  // Built before the lists, because each list names its slots by index. With left holding 0 and 2,
  // the left table gets slots[0] and slots[2]; if all also holds 0, its entry is the very same
  // table, so a change made through one list shows in the other.
  std::array<TablePtr, kSlotCount> slots;
  for (std::size_t i = 0; i < kSlotCount; ++i) {
    slots[i] = Table::make();
    slots[i]->set("idx", Value(a.slots[i].idx));
    slots[i]->set("a", Value(a.slots[i].a));
    slots[i]->set("x", Value(a.slots[i].x));
    slots[i]->set("y", Value(a.slots[i].y));
  }
  auto list = [&](const auto& numbers) {
    TablePtr l = Table::make();
    // Each number is used directly as an index into slots, so the record must keep the numbers of
    // its three lists below kSlotCount.
    for (std::size_t n : numbers)
      l->append(Value(slots[n]));
    return l;
  };
  TablePtr t = Table::make();
  t->set("left", Value(list(a.left)));
  t->set("right", Value(list(a.right)));
  t->set("all", Value(list(a.all)));
  return t;
}

// The containers are read as copies made at the read: a host or a debugging tool sees what the
// record holds, and the frame, which never reads them by name, makes none.
bool containerCopy(const AiRecord& rec, std::string_view key, Value& out) {
  // out is written only when a key matches. For another key the false goes back through
  // RecordHook::get as its own answer.
  if (key == "nextActions")
    out = Value(nextActions(rec.nextActions));
  else if (key == "skills")
    out = Value(skills(rec.skills));
  else if (key == "talks")
    out = Value(talks(rec.talks));
  else if (key == "autoTalks")
    out = Value(autoTalks(rec.autoTalks));
  else if (key == "talkTypes")
    out = Value(talkTypes(rec.talkTypes));
  else if (key == "moveData")
    out = Value(moveData(rec.moveData));
  else if (key == "aroundData")
    out = Value(aroundData(rec.aroundData));
  else
    return false;
  return true;
}

// Has to name the same keys as containerCopy. A key added only there could be read, but
// RecordHook::set would answer false for it instead of refusing the write with an error.
bool isContainer(std::string_view key) {
  return key == "nextActions" || key == "skills" || key == "talks" || key == "autoTalks" ||
         key == "talkTypes" || key == "moveData" || key == "aroundData";
}

}  // namespace

// False means that the key is not one of the typed numbers, and out is then left unwritten.
bool PropertysHook::get(std::string_view key, Value& out) const {
  double* field = numberField(p_, key);
  if (!field)
    return false;
  out = Value(*field);
  return true;
}

// Tells two failures apart: an unknown key returns false, while a known key given something other
// than a number leaves through the ScriptError of setNumber.
bool PropertysHook::set(std::string_view key, const Value& value) {
  double* field = numberField(p_, key);
  if (!field)
    return false;
  setNumber(*field, key, value);
  return true;
}

// Hands out propertys as the record's own table, the one PropertysHook is set on, so a write to it
// can reach the typed fields. The containers are built anew instead: two reads of "skills" give
// two separate tables, and changing either does not touch the record.
bool RecordHook::get(std::string_view key, Value& out) const {
  if (key == "propertys") {
    out = Value(rec_.propertys.own);
  } else if (key == "atkBeginTime") {
    out = Value(rec_.atkBeginTime);
  } else if (key == "eventPropertys") {
    out = Value(rec_.shownEvents());
  } else if (key == "isClearAllAction") {
    out = Value(rec_.isClearAllAction);
  } else if (key == "isCanDeadAutoTalk") {
    out = Value(rec_.isCanDeadAutoTalk);
  } else {
    return containerCopy(rec_, key, out);
  }
  return true;
}

bool RecordHook::set(std::string_view key, const Value& value) {
  // Fields shown as tables are refused with an error, whereas a key the record does not know
  // returns false.
  if (key == "propertys" || key == "eventPropertys" || isContainer(key)) {
    refuseReplace(key);
  } else if (key == "atkBeginTime") {
    setNumber(rec_.atkBeginTime, key, value);
  } else if (key == "isClearAllAction") {
    // The two flags accept a value of any type and keep only its truth, unlike atkBeginTime, which
    // throws on anything but a number.
    rec_.isClearAllAction = value.truthy();
  } else if (key == "isCanDeadAutoTalk") {
    rec_.isCanDeadAutoTalk = value.truthy();
  } else {
    return false;
  }
  return true;
}

AiRecord::AiRecord() {
  // An approach queues three groups: room for them from the start, so that the first approach
  // in a frame allocates nothing.
  nextActions.reserve(4);
  // The tables get plain pointers to hooks that are members of this record, so the record has to
  // stay at one address for as long as the hooks are set.
  propertys.own->setHook(&propertysHook_);
  view->setHook(&recordHook_);
}

// A script may keep the tables after the record goes: they stop showing it.
AiRecord::~AiRecord() {
  // Cleared here in the body, while the hook members still exist; a table that outlives the record
  // is then never left pointing at a destroyed hook.
  propertys.own->setHook(nullptr);
  view->setHook(nullptr);
}

}  // namespace arpg::script::ai_obj
