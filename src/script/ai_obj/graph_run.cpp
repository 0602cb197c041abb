// The interpreter: runs a compiled graph's chains on the bound object.
//
// A run and what the layer calls meanwhile. A step of a chain may call out of the layer's own
// code: an action calls an operation of the host that acts (which may run other objects'
// callbacks inside it, rebind `_exAIObj`, clear this object, or retire and free it:
// host/obj_host.hpp), and a queued action or a path function is a script function. So a run
// keeps nothing raw across such a call:
// - the object's host is reached through the run's Self at every use (Self::h), which checks the
//   handle it keeps again whenever an object was retired since; once the host has freed the
//   object the run raises "the AI object of this callback is gone", which the host's entry
//   writes as one line, and no later step reaches it;
// - the object's record is held by a share for the whole run (each callback of the behaviour
//   module takes one before it runs a chain); a record dropped meanwhile stays whole to the
//   end of the run, and what the run writes to it then goes nowhere;
// - the graph is held by the callback that runs it, which holds a share of it.
// A library function may keep the host in a local across the host's queries, which only answer,
// but not past its first operation that acts (funcs::attack, funcs::randomWalk and the path's
// steps reach it again after each).
#include "script/ai_obj/graph_run.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <string>

#include "script/ai_obj/ai_api.hpp"
#include "script/ai_obj/ai_funcs.hpp"
#include "script/ai_obj/graph_expr.hpp"

namespace arpg::script::ai_obj {

using runtime::Args;
using runtime::State;
using runtime::Value;

namespace {

double number(const Self& me, const CompiledGraph& g, const Node& node, std::size_t i) {
  return evaluate(me, g, node, programOf(g, node.params[i]));
}

std::string_view word(const Node& node, std::size_t i) {
  return node.params[i].word.text();
}

bool decide(const Self& me, const CompiledGraph& g, const Node& node) {
  using namespace funcs;
  switch (node.command) {
    case Command::checkTarget:
      return me.rec().propertys.targetID > 0;
    case Command::valueOfNumber: {
      double a = number(me, g, node, 0);
      double b = number(me, g, node, 2);
      return compareNumbers(node.params[1].compare, a, b);
    }
    case Command::random100: {
      double p = number(me, g, node, 0);
      return me.h().aiGetRandomInt(1, 100) < p;
    }
    case Command::getIsInScreen:
      return getIsInScreen(me, number(me, g, node, 0));
    case Command::checkTargetDist:
      return checkTargetDist(me, number(me, g, node, 1), word(node, 0));
    case Command::checkPlayerDist:
      return checkPlayerDist(me, number(me, g, node, 2), word(node, 0), word(node, 1));
    case Command::getIsLeader:
      return getIsLeader(me);
    case Command::isCanSkillPerform:
      return isCanSkillPerform(me);
    default:
      return false;
  }
}

double num(Args a, std::size_t i) {
  return runtime::arg(a, i).number();
}
std::string_view text(Args a, std::size_t i) {
  return runtime::arg(a, i).text();
}
bool flag(Args a, std::size_t i) {
  return runtime::arg(a, i).truthy();
}

// Run for every order by every listener: read in place, no copies of the records. Small and on
// its own, so that the chain's walk reaches it without the frame of every other action.
[[gnu::noinline]] void useBusEventParameter(AiRecord& rec, const CompiledGraph& g, const Node& node,
                                            Args a) {
  // The order that named this object is owed still: its field is read there.
  const Value* field = rec.owedField(runtime::arg(a, 0), runtime::arg(a, 1), node.at[1]);
  if (!field) {
    const runtime::Table* kept = keptEventTable(rec.events(), runtime::arg(a, 0), node.at[0]);
    field = kept ? kept->findOwnAt(runtime::arg(a, 1), node.at[1]) : nullptr;
  }
  writeProperty(rec, g.properties[node.params[2].property], field ? *field : runtime::kNilValue);
}

}  // namespace

void performAction(const Self& me, const CompiledGraph& g, const Node& node, Args a) {
  using namespace funcs;
  AiRecord& rec = me.rec();
  switch (node.command) {
    case Command::setProperty:
      writeProperty(rec, g.properties[node.params[0].property], runtime::arg(a, 1));
      break;
    case Command::useBusEventParameter:
      useBusEventParameter(rec, g, node, a);
      break;
    case Command::setTarget:
      setTarget(me, text(a, 0));
      break;
    case Command::setActionTarget:
      setActionTarget(me, num(a, 0));
      break;
    case Command::setTargetWithPlayer:
      setTargetWithPlayer(me);
      break;
    case Command::lookAtTarget:
      lookAtTarget(me);
      break;
    case Command::setMyDir:
      setMyDir(me, num(a, 0));
      break;
    case Command::setSkill:
      setSkill(me, text(a, 0), num(a, 1), num(a, 2));
      break;
    case Command::attack:
      attack(me);
      break;
    case Command::moveToAttack:
      moveToAttack(me, num(a, 0), num(a, 1), flag(a, 2), runtime::arg(a, 3));
      break;
    case Command::aroundTarget:
      aroundTarget(me, num(a, 0), num(a, 1));
      break;
    case Command::goBackInScreen:
      goBackInScreen(me, num(a, 0), num(a, 1), flag(a, 2));
      break;
    case Command::goBackBornPos:
      goBackBornPos(me, num(a, 0), flag(a, 1));
      break;
    case Command::randomWalk:
      randomWalk(me, num(a, 0), flag(a, 1));
      break;
    case Command::moveTo:
      moveTo(me, num(a, 0), num(a, 1));
      break;
    case Command::stand:
      stand(me, num(a, 0));
      break;
    case Command::talk:
      talk(me, text(a, 0));
      break;
    case Command::talkRandomType:
      talkRandomType(me, text(a, 0));
      break;
    case Command::clearAction:
      clearAction(me);
      break;
    default:
      break;
  }
}

namespace {

[[gnu::noinline]] void queueAction(const Self& me, const Node& node, Args args) {
  ActionGroup group(1);
  group.front().func = node.queued;
  group.front().args.assign(args.begin(), args.end());
  me.rec().nextActions.push_back(std::move(group));
}

// Inline in the chain's walk: the listeners' chains perform an action or two each, never queue.
inline void runAction(const Self& me, const CompiledGraph& g, const Node& node, Args args,
                      bool queue) {
  if (queue)
    queueAction(me, node, args);
  else if (node.command == Command::useBusEventParameter)
    useBusEventParameter(me.rec(), g, node, args);
  else
    performAction(me, g, node, args);
}

// The worked-out arguments of one action: only as many values as it has parameters are made
// and unmade, since most actions have two or three.
class WorkedOut {
 public:
  WorkedOut() = default;
  WorkedOut(const WorkedOut&) = delete;
  WorkedOut& operator=(const WorkedOut&) = delete;
  ~WorkedOut() { std::destroy_n(values(), count_); }
  // A parameter that cannot be worked out (a query that raises) leaves the ones made before it
  // to be unmade.
  template <class... A>
  void add(A&&... a) {
    new (values() + count_) Value(std::forward<A>(a)...);
    ++count_;
  }
  Args args() const { return Args(values(), count_); }

 private:
  Value* values() const { return std::launder(reinterpret_cast<Value*>(storage_)); }

  alignas(Value) mutable std::byte storage_[sizeof(Value) * kMaxParams];
  std::size_t count_ = 0;
};

// Kept out of the chain's walk, so that a chain of conditions and word-only actions (a bus
// listener's, run for every order to every listener) does not make and drop an argument array.
[[gnu::noinline]] void runWorkedOutAction(const Self& me, const CompiledGraph& g, const Node& node,
                                          bool queue) {
  WorkedOut params;
  for (std::size_t i = 0; i < node.paramCount; ++i) {
    const Param& p = node.params[i];
    if (p.kind == Param::Kind::Expr)
      params.add(number(me, g, node, i));
    else
      params.add(p.word);
  }
  runAction(me, g, node, params.args(), queue);
}

}  // namespace

void runChain(const Self& me, const CompiledGraph& g, std::int32_t at) {
  bool moved = false;
  while (at != -1) {
    const Node& node = g.nodes[static_cast<std::size_t>(at)];
    if (node.kind == NodeKind::Condition) {
      at = decide(me, g, node) ? node.next : node.alt;
      continue;
    }
    if (node.constantArgs) {
      runAction(me, g, node, Args(node.words.data(), node.paramCount), moved);
    } else {
      runWorkedOutAction(me, g, node, moved);
    }
    moved = moved || node.startsMove;
    at = node.next;
  }
}

void makeQueuedForms(CompiledGraph& graph) {
  const CompiledGraph* g = &graph;
  for (std::size_t pos = 0; pos < graph.nodes.size(); ++pos) {
    Node& node = graph.nodes[pos];
    if (node.kind != NodeKind::Action)
      continue;
    node.constantArgs = true;
    for (std::size_t i = 0; i < node.paramCount; ++i) {
      node.constantArgs = node.constantArgs && node.params[i].kind != Param::Kind::Expr;
      node.words[i] = node.params[i].word;
    }
    std::string name = "_queued_" + std::to_string(graph.id) + "_" + std::to_string(node.id);
    node.queued =
        Value(runtime::makeFunction(name, [g, pos](State& s, Args a) -> runtime::ValueList {
          host::ObjHost& h = boundAi(s);
          std::shared_ptr<AiRecord> rec = myAiObjShared(s, h);
          performAction(Self(s, h, *rec), *g, g->nodes[pos], a);
          return {};
        }));
  }
}

}  // namespace arpg::script::ai_obj
