#include "script/ai_obj/behaviour_module.hpp"

#include <memory>
#include <optional>
#include <string>

#include "host/protocol.hpp"
#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "runtime/table.hpp"
#include "script/ai_obj/ai_api.hpp"
#include "script/ai_obj/ai_funcs.hpp"
#include "script/ai_obj/ai_path.hpp"
#include "script/ai_obj/ai_queue.hpp"
#include "script/ai_obj/ai_record.hpp"
#include "script/ai_obj/behaviour_graphs.hpp"
#include "script/ai_obj/graph_expr.hpp"
#include "script/ai_obj/graph_run.hpp"
#include "script/event_bus.hpp"

namespace arpg::script::ai_obj {

using runtime::Args;
using runtime::kNilValue;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

using Graph = std::shared_ptr<const CompiledGraph>;

[[gnu::cold]] void reportNoRecord(State& s, std::string_view callback, double idx) {
  // A level's orders reach listeners whose objects are gone, a line each: made only for a reader.
  if (!s.log().listening())
    return;
  s.log().write(std::string(callback) + ": object " + runtime::formatNumber(idx) +
                " has no AI record; nothing done");
}

// The bound object's record, or none with one line naming the callback: every callback but
// init needs one, and without it does nothing. The callback holds a share of it, since what it
// runs may drop the record.
std::shared_ptr<AiRecord> recordFor(State& s, host::ObjHost& bound, std::string_view callback) {
  double idx = bound.aiGetObjIdx();
  if (auto rec = aiStore(s).find(idx))
    return rec;
  reportNoRecord(s, callback, idx);
  return nullptr;
}
std::shared_ptr<AiRecord> recordFor(State& s, std::string_view callback) {
  return recordFor(s, boundAi(s), callback);
}

const Value& param(const Node& node, std::size_t i) {
  return node.params[i].word;
}

double period(const CompiledGraph& g, const Node& node) {
  return programOf(g, node.params[1]).front().number;
}

void init(State& s, const CompiledGraph& g) {
  aiInitMyAiObj(s);
  auto rec = recordFor(s, g.initName);
  if (!rec)
    return;
  for (const auto& [slot, value] : g.initialValues)
    writeProperty(*rec, g.properties[slot], Value(value));
  for (std::size_t k = 0; k < g.talks.size(); ++k) {
    if (k < rec->talks.size()) {
      rec->talks[k] = g.talks[k];
    } else {
      rec->talks.push_back(g.talks[k]);
    }
  }
  for (const auto& [type, positions] : g.talkTypes)
    rec->talkTypes[type] = positions;
  rec->autoTalks = g.autoTalks;
  for (std::size_t k = 0; k < g.timers.size(); ++k) {
    const Node& root = g.nodes[static_cast<std::size_t>(g.timers[k])];
    aiAddCEvent(s, host::ai_evt_type::kAiTm, g.id, g.timerNames[k], period(g, root));
  }
  for (std::int32_t at : g.busEvents) {
    const Node& root = g.nodes[static_cast<std::size_t>(at)];
    Value listener = s.global("_busEvent_" + std::to_string(g.id) + "_" + std::to_string(root.id));
    s.invokeGlobal("addEventListener",
                   {param(root, 0), param(root, 1), Value(g.id + rec->propertys.myID), listener,
                    Value(boundAi(s).aiGetObjIdx())});
  }
  for (std::int32_t at : g.initThinks)
    runChain(s, *rec, g, g.nodes[static_cast<std::size_t>(at)].next);
}

void think(State& s, const CompiledGraph& g) {
  host::ObjHost& bound = boundAi(s);
  auto rec = recordFor(s, bound, g.thinkName);
  if (!rec)
    return;
  Self me(s, bound, *rec);
  if (!rec->nextActions.empty()) {
    ActionGroup group = std::move(rec->nextActions.front());
    rec->nextActions.erase(rec->nextActions.begin());
    for (const QueuedAction& action : group)
      aiApplyFunction(s, action.func, action.args);
  } else if (me.h().aiGetTimer() - rec->atkBeginTime >= kAiAtkInterval) {
    runChain(me, g, g.nodes[static_cast<std::size_t>(g.think)].next);
  }
  rec->isClearAllAction = false;
}

ValueList wander(State& s, const CompiledGraph& g, double dt) {
  host::ObjHost& bound = boundAi(s);
  auto rec = recordFor(s, bound, g.wanderName);
  // Without a record there is no path to play: it is over.
  if (!rec || rec->isClearAllAction)
    return Value(1);
  return Value(aiWanderUpdate(Self(s, bound, *rec), dt));
}

void event(State& s, const CompiledGraph& g) {
  host::ObjHost& bound = boundAi(s);
  auto rec = recordFor(s, bound, g.eventName);
  if (!rec)
    return;
  Self me(s, bound, *rec);
  Value type;
  if (TablePtr data = EvtDataSlot::of(s).table())
    type = data->get("evtType");
  for (std::int32_t at : g.fixEvents) {
    const Node& root = g.nodes[static_cast<std::size_t>(at)];
    if (type == param(root, 0))
      runChain(me, g, root.next);
  }
  // The death step.
  const std::vector<std::string>& phrases = rec->autoTalks[2];
  if (type.isText() && type.text() == "hurt" && funcs::getMyHpPer(me) <= 0 &&
      rec->isCanDeadAutoTalk && !phrases.empty()) {
    rec->isCanDeadAutoTalk = false;
    double pick = me.h().aiGetRandomInt(1, static_cast<double>(phrases.size()));
    // A draw beyond the list takes its nearer end.
    const double last = static_cast<double>(phrases.size());
    const std::size_t k =
        runtime::toInteger<std::size_t>(std::max(1.0, std::min(pick, last))).value_or(1);
    funcs::talk(me, phrases[k - 1]);
  }
}

void clear(State& s, const CompiledGraph& g) {
  auto rec = recordFor(s, g.clearName);
  if (!rec)
    return;
  double listenerId = g.id + rec->propertys.myID;
  for (std::int32_t at : g.busEvents) {
    const Node& root = g.nodes[static_cast<std::size_t>(at)];
    s.invokeGlobal("removeEventListener", {param(root, 0), param(root, 1), Value(listenerId)});
  }
  aiClearMyObj(s);
}

void timer(State& s, const CompiledGraph& g, const Node& root, const std::string& name) {
  host::ObjHost& bound = boundAi(s);
  if (auto rec = recordFor(s, bound, name))
    runChain(Self(s, bound, *rec), g, root.next);
}

// The event's fields, kept in the record under its type in a table of the record's own: what an
// earlier event of the type gave and this one lacks stays. Answers the table when it was kept
// already under the type, a text (the common case); none otherwise.
const Table* keepEvent(AiRecord& rec, const Node& root, const Table& e, const Value*& type) {
  type = eventTypeOf(e, root.at[0]);
  if (!type || type->isNil())
    return nullptr;
  return keepEventFields(rec.events(), *type, e, root.at[1]);
}

// A chain that starts by reading a field of the event just kept (`useBusEventParameter` of the
// root's own type, as the archers' does): that first step reads the kept table in hand instead of
// looking the type up again. It is the step performAction takes, on the same entry.
bool readsTheEventFirst(const Node& root, const CompiledGraph& g) {
  if (root.next < 0)
    return false;
  const Node& lead = g.nodes[static_cast<std::size_t>(root.next)];
  return lead.command == Command::useBusEventParameter && lead.constantArgs && !lead.startsMove &&
         lead.words[0].isText();
}

// The test that follows that first step, when it decides from the record alone (a number or a
// property on each side) and a failed test ends the chain: an order meant for one object (the
// archers' "is it my index") is then settled for every other listener without binding it. Its
// parts are found once, when the root is made.
struct Guard {
  const Node* test = nullptr;
  // The chain's first step and the property it writes.
  const Node* lead = nullptr;
  const PropertySlot* leadSlot = nullptr;
  // The one step of each side's program.
  const ExprStep* sides[2] = {nullptr, nullptr};
  // The left side is the property the first step writes.
  bool readsLead = false;
};

std::optional<Guard> pureGuard(const Node& root, const CompiledGraph& g) {
  if (!readsTheEventFirst(root, g))
    return std::nullopt;
  const Node& lead = g.nodes[static_cast<std::size_t>(root.next)];
  if (lead.next < 0)
    return std::nullopt;
  const Node& test = g.nodes[static_cast<std::size_t>(lead.next)];
  if (test.kind != NodeKind::Condition || test.command != Command::valueOfNumber || test.alt != -1)
    return std::nullopt;
  Guard guard{&test, &lead, &g.properties[lead.params[2].property]};
  for (std::size_t i : {std::size_t{0}, std::size_t{1}}) {
    std::span<const ExprStep> program = programOf(g, test.params[i * 2]);
    if (program.size() != 1 ||
        (program.front().op != ExprOp::Number && program.front().op != ExprOp::Property))
      return std::nullopt;
    guard.sides[i] = &program.front();
  }
  guard.readsLead =
      guard.sides[0]->op == ExprOp::Property && guard.sides[0]->operand == lead.params[2].property;
  return guard;
}

// The number a guard's side reads: a number, or a property of the record.
double guardSide(const AiRecord& rec, const CompiledGraph& g, const ExprStep& step) {
  return step.op == ExprOp::Number ? step.number : readProperty(rec, g.properties[step.operand]);
}

// Keeps the event in the record and performs the chain's first step when it reads the event
// just kept; answers where the chain goes on.
std::int32_t keepAndRead(AiRecord& rec, const CompiledGraph& g, const Node& root, bool readsFirst,
                         const TablePtr& e, bool& leadDone) {
  std::int32_t at = root.next;
  leadDone = false;
  if (!e)
    return at;
  const Value* type = nullptr;
  const Table* kept = keepEvent(rec, root, *e, type);
  if (readsFirst && kept) {
    const Node& lead = g.nodes[static_cast<std::size_t>(at)];
    if (*type == lead.words[0]) {
      const Value* field = kept->findOwnAt(lead.words[1], lead.at[1]);
      writeProperty(rec, g.properties[lead.params[2].property], field ? *field : kNilValue);
      at = lead.next;
      leadDone = true;
    }
  }
  return at;
}

void listen(State& s, AiStore& store, const CompiledGraph& g, const Node& root,
            const std::string& name, bool readsFirst, const TablePtr& e, const Value& userData) {
  // Every order goes to every listener: the object just bound is asked for its index directly.
  host::ObjHost* bound = aiLazyInit(s, userData.number());
  auto rec = bound ? store.find(bound->aiGetObjIdx()) : nullptr;
  if (!rec)
    rec = recordFor(s, name);
  if (!rec)
    return;
  bool leadDone = false;
  std::int32_t at = keepAndRead(*rec, g, root, readsFirst, e, leadDone);
  runChain(s, *rec, g, at);
}

// The chain's first step on a sealed order, with the order owed to the record instead of copied
// in: the field it reads is the order's own, `field` as found in it. Answers where the chain goes
// on, or -2 when the order must be kept the ordinary way (a type without its table yet, a field
// the order lacks).
std::int32_t oweAndRead(AiRecord& rec, const Node& root, const Guard& guard, const TablePtr& e,
                        const void* shape, const Value* field, double& read) {
  if (!field || field->isNil())
    return -2;
  // An order of the shape owed already is of the type, and its type has its table here: the lot
  // of every listener after the first order.
  if (!rec.owesShape(shape)) {
    const Value* type = eventTypeOf(*e, root.at[0]);
    if (!type || !type->isText() || !keptEventTable(rec.eventsKeptSoFar(), *type, root.at[1]) ||
        !(*type == guard.lead->words[0]))
      return -2;
  }
  const PropertySlot& slot = *guard.leadSlot;
  writeProperty(rec, slot, *field);
  read = slot.field ? rec.propertys.*slot.field : field->number();
  rec.oweEvent(e, shape);
  return guard.lead->next;
}

// As listen, for a chain with a pure guard: a listener whose guard fails has done all the order
// asks of it without its object bound. Answers whether it left the binding to the bus. `field`
// is what a sealed order holds under the key the chain's first step reads.
bool listenGuarded(State& s, AiStore& store, const CompiledGraph& g, const Node& root,
                   const Guard& guard, const std::string& name, const TablePtr& e,
                   const Value& userData, const void* sealed, const Value* field) {
  // The record is found by the object's index, which is nearly always the index the listener
  // was added with: it is fetched under that one while the host finds the object, since the
  // order comes once a frame and finds every listener's record cold.
  double idx = userData.number();
  AiRecord* guess = e ? store.record(idx) : nullptr;
  if (guess)
    __builtin_prefetch(guess);
  host::ObjHost* h = e ? aiObjectAt(s, idx) : nullptr;
  double objIdx = h ? h->aiGetObjIdx() : 0;
  AiRecord* rec = !h ? nullptr : objIdx == idx ? guess : store.record(objIdx);
  if (!rec) {
    // No object, no record or no event: the ordinary way, with its lines.
    listen(s, store, g, root, name, true, e, userData);
    return false;
  }
  // The property the first step wrote, as the guard reads it, when the guard reads that one.
  double read = 0;
  std::int32_t at =
      sealed && rec->mayOweEvent() ? oweAndRead(*rec, root, guard, e, sealed, field, read) : -2;
  bool owed = at != -2;
  bool leadDone = owed;
  if (!owed)
    at = keepAndRead(*rec, g, root, true, e, leadDone);
  if (leadDone) {
    double left = owed && guard.readsLead ? read : guardSide(*rec, g, *guard.sides[0]);
    if (!compareNumbers(guard.test->params[1].compare, left, guardSide(*rec, g, *guard.sides[1])))
      return true;
  }
  aiLazyInit(s, idx);
  // What the chain runs may drop the record: it holds a share.
  auto held = store.find(objIdx);
  runChain(s, *held, g, at);
  return false;
}

// A bus root of a graph as the bus's native listener.
class BusRoot final : public BusReceiver {
 public:
  BusRoot(State& state, Graph graph, std::size_t pos, std::string name)
      : state_(&state),
        store_(&aiStore(state)),
        graph_(std::move(graph)),
        pos_(pos),
        name_(std::move(name)),
        readsFirst_(readsTheEventFirst(graph_->nodes[pos_], *graph_)),
        guard_(pureGuard(graph_->nodes[pos_], *graph_)) {}
  bool receive(State& s, const TablePtr& event, const Value& userData, const void* sealed,
               std::uint64_t dispatch) const override {
    AiStore& store = &s == state_ ? *store_ : aiStore(s);
    const Node& root = graph_->nodes[pos_];
    if (guard_) {
      // Every listener of a sealed order reads the same field of it: it is looked up once.
      if (sealed && dispatch != seenDispatch_) {
        seenDispatch_ = dispatch;
        seenField_ = event->findOwnAt(guard_->lead->words[1], guard_->lead->at[1]);
      }
      return listenGuarded(s, store, *graph_, root, *guard_, name_, event, userData, sealed,
                           seenField_);
    }
    listen(s, store, *graph_, root, name_, readsFirst_, event, userData);
    return false;
  }
  void settle(State& s, const Value& userData) const override { aiLazyInit(s, userData.number()); }

 private:
  // The state the root was defined in and its store of records, which lives as long as it.
  const State* state_;
  AiStore* store_;
  Graph graph_;
  std::size_t pos_;
  std::string name_;
  bool readsFirst_;
  std::optional<Guard> guard_;
  // The sealed dispatch under way and the field of its order that the first step reads.
  mutable std::uint64_t seenDispatch_ = 0;
  mutable const Value* seenField_ = nullptr;
};

void define(State& state, const Graph& graph) {
  const CompiledGraph& g = *graph;
  std::string id = std::to_string(g.id);
  state.define(g.initName, [graph](State& s, Args) -> ValueList {
    init(s, *graph);
    return {};
  });
  state.define(g.thinkName, [graph](State& s, Args) -> ValueList {
    think(s, *graph);
    return {};
  });
  state.define(g.wanderName, [graph](State& s, Args a) -> ValueList {
    return wander(s, *graph, runtime::arg(a, 0).number());
  });
  state.define(g.eventName, [graph](State& s, Args) -> ValueList {
    event(s, *graph);
    return {};
  });
  state.define(g.clearName, [graph](State& s, Args) -> ValueList {
    clear(s, *graph);
    return {};
  });
  for (std::size_t pos = 0; pos < g.nodes.size(); ++pos) {
    const Node& root = g.nodes[pos];
    if (root.kind != NodeKind::Root)
      continue;
    std::string node = std::to_string(root.id);
    switch (root.command) {
      case Command::cEvent: {
        std::string name = "_cEvent_" + id + "_" + node;
        state.define(name, [graph, pos, name](State& s, Args) -> ValueList {
          timer(s, *graph, graph->nodes[pos], name);
          return {};
        });
        break;
      }
      case Command::busEvent: {
        std::string name = "_busEvent_" + id + "_" + node;
        state.define(name,
                     BusListenerCall{std::make_shared<const BusRoot>(state, graph, pos, name)});
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace

void behaviourModule(State& state, std::string_view aiId) {
  int id = 0;
  bool digits = !aiId.empty() && aiId.size() <= 9;
  for (char c : aiId) {
    digits = digits && c >= '0' && c <= '9';
    id = digits ? id * 10 + (c - '0') : id;
  }
  if (!digits || id <= 0) {
    state.log().write("ai_obj/ai_" + std::string(aiId) + ": no behaviour: \"" + std::string(aiId) +
                      "\" is not an AI id");
    return;
  }
  if (Graph graph = state.service<BehaviourGraphs>().find(state, id))
    define(state, graph);
}

}  // namespace arpg::script::ai_obj
