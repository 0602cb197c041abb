/*
 * Publishes the AI core to scripts as global functions and one global matrix. The lambdas unpack
 * script arguments, hand them to the native record, queue and path functions, and pack the answer
 * as a list of results, empty where there is nothing to tell. They capture nothing: the object
 * acted on is found at call time through the state, so it must be bound before a call that asks
 * for its position, speed or record. aiCoreModule first requires the two modules it builds on and
 * then runs the define helpers.
 */
#include "script/ai_obj/ai_core.hpp"

#include <string>
#include <vector>

#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/ai_log.hpp"
#include "script/ai_obj/ai_api.hpp"
#include "script/ai_obj/ai_funcs.hpp"
#include "script/ai_obj/ai_path.hpp"
#include "script/ai_obj/ai_queue.hpp"
#include "script/ai_obj/ai_record.hpp"

namespace arpg::script::ai_obj {

using runtime::arg;
using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::Value;
using runtime::ValueList;

namespace {

// The name that aiCoreModule unloads as its first step.
constexpr std::string_view kPath = "ai_obj/ai_00";

// Copies the array part, so the caller's table can change later without effect; a value that is no
// table reads as an empty list, which lets optional list arguments be left out.
std::vector<Value> listOf(const Value& v) {
  return v.isTable() ? v.table()->array() : std::vector<Value>{};
}

ValueList pair(double x, double y) {
  ValueList out;
  out.push(x);
  out.push(y);
  return out;
}

// The bound object answers for any index, so this raises when nothing is bound, even if `idx`
// names another object.
ValueList positionOf(State& s, double idx) {
  host::ObjHost& h = boundAi(s);
  return pair(h.aiGetObjPosX(idx), h.aiGetObjPosY(idx));
}

// Rows and columns are keyed 0 to 4, not from 1. The table is a copy: a script that writes to it
// does not change kCampMatrix.
void defineCampMatrix(State& state) {
  auto matrix = Table::make();
  for (int r = 0; r < 5; ++r) {
    auto row = Table::make();
    for (int c = 0; c < 5; ++c)
      row->set(Value(c), kCampMatrix[r][c]);
    matrix->set(Value(r), row);
  }
  state.setGlobal("aiCampMatrix", matrix);
}

void defineRecordFunctions(State& state) {
  state.define("aiInitMyAiObj", [](State& s, Args a) -> ValueList {
    // A missing index goes on as nullopt rather than 0, so the two stay distinct for the callee.
    const Value& idx = arg(a, 0);
    aiInitMyAiObj(s, idx.isNil() ? std::nullopt : std::optional<double>(idx.number()));
    return {};
  });
  state.define("myAiObj", [](State& s, Args) -> ValueList {
    // The index is asked of the bound object at each call, so the answer follows a rebinding. No
    // record gives an empty result instead of a fault.
    auto rec = aiStore(s).find(boundAi(s).aiGetObjIdx());
    return rec ? ValueList(Value(rec->view)) : ValueList();
  });
  state.define("targetAiObj", [](State& s, Args) -> ValueList {
    auto rec = targetAiObj(s);
    return rec ? ValueList(Value(rec->view)) : ValueList();
  });
  state.define("aiClearMyObj", [](State& s, Args) -> ValueList {
    aiClearMyObj(s);
    return {};
  });
  state.define("aiSetActivityValue", [](State& s, Args a) -> ValueList {
    aiSetActivityValue(s, arg(a, 0).number(), arg(a, 1).number());
    return {};
  });
  state.define("aiGetAllAiIDs", [](State& s, Args) -> ValueList {
    // A new list at each call, holding one table with the field `idx` per record; changing it
    // leaves the store alone.
    auto list = Table::make();
    for (double idx : aiStore(s).indices()) {
      auto entry = Table::make();
      entry->set("idx", idx);
      list->append(entry);
    }
    return Value(list);
  });
  state.define("aiCheckCamp", [](State& s, Args a) -> ValueList {
    // An empty answer becomes no result, so a script can tell it from a number.
    std::optional<int> r = aiCheckCamp(s, arg(a, 0).number(), arg(a, 1).number());
    return r ? ValueList(Value(*r)) : ValueList();
  });
  state.define("aiClearTargetAround", [](State& s, Args) -> ValueList {
    aiClearTargetAround(s);
    return {};
  });
}

void defineQueueFunctions(State& state) {
  state.define("aiNextAction", [](State&, Args a) -> ValueList {
    // The arguments are copied out of the script's list when the action is made; without a list
    // the action has none.
    ActionArgs args;
    if (const runtime::TablePtr& list = arg(a, 1).table())
      args.assign(list->array().begin(), list->array().end());
    return queuedActionValue(aiNextAction(arg(a, 0), std::move(args), arg(a, 2)));
  });
  state.define("aiAddNextActionList", [](State& s, Args a) -> ValueList {
    // All arguments of one call form a single group, in the order they were given.
    ActionGroup group;
    for (const Value& v : a)
      group.push_back(queuedActionOf(v));
    aiAddNextActionList(s, std::move(group));
    return {};
  });
  state.define("aiApplyFunction", [](State& s, Args a) -> ValueList {
    std::vector<Value> args = listOf(arg(a, 1));
    return aiApplyFunction(s, arg(a, 0), args);
  });
  state.define("aiAddCEvent", [](State& s, Args a) -> ValueList {
    aiAddCEvent(s, arg(a, 0).number(), arg(a, 1).number(), arg(a, 2).text(), arg(a, 3).number());
    return {};
  });
}

void definePositionFunctions(State& state) {
  // A missing index reads as 0 here; aiGetObjPos gives no such default.
  state.define("aiGetPosition",
               [](State& s, Args a) -> ValueList { return positionOf(s, arg(a, 0).number(0)); });
  state.define("aiGetObjPos",
               [](State& s, Args a) -> ValueList { return positionOf(s, arg(a, 0).number()); });
  state.define("aiGetMyPos",
               [](State& s, Args) -> ValueList { return positionOf(s, boundAi(s).aiGetObjIdx()); });
  state.define("aiGetMySpeed", [](State& s, Args) -> ValueList {
    const AiProperties& p = myAiObj(s).propertys;
    return Value(p.speed * p.speedScale);
  });
  // Answers the complement of the stored value, the same factor by which funcs::stand scales a
  // pause: stored 0.25 gives 0.75.
  state.define("aiGetActivityValue", [](State& s, Args) -> ValueList {
    return Value(1 - myAiObj(s).propertys.activityValue);
  });
  state.define("aiGetBornPos", [](State& s, Args) -> ValueList {
    const AiProperties& p = myAiObj(s).propertys;
    return pair(p.bornX, p.bornY);
  });
}

void definePathFunctions(State& state) {
  state.define("aiMakeMoveToData", [](State& s, Args a) -> ValueList {
    // A flat list with four numbers to a point: x, y, facing code and pause, as funcs::stand
    // builds it.
    std::vector<double> posArr;
    for (const Value& v : listOf(arg(a, 0)))
      posArr.push_back(v.number());
    // Arguments 2 to 7 are optional parts of the path. Each function is followed by its own
    // argument list, except the break function at 2, which has none.
    PathOptions options;
    options.breakFunc = arg(a, 2);
    options.checkNextMoveFunc = arg(a, 3);
    options.checkNextMoveFuncArgs = listOf(arg(a, 4));
    options.followTime = arg(a, 5).number();
    options.nextPosFunc = arg(a, 6);
    options.nextPosFuncArgs = listOf(arg(a, 7));
    aiMakeMoveToData(s, posArr, arg(a, 1).number(), options);
    return {};
  });
  state.define("aiWanderUpdate", [](State& s, Args a) -> ValueList {
    return Value(aiWanderUpdate(s, arg(a, 0).number()));
  });
}

void defineLogging(State& state) {
  state.define("trace", [](State& s, Args a) -> ValueList {
    // Joins all its arguments into one log line.
    s.log().write(aiLogLine(runtime::joinText(a)));
    return {};
  });
  // Debug output, switched off.
  state.define("aiPrint", [](State&, Args) -> ValueList { return {}; });
}

}  // namespace

void aiCoreModule(State& state) {
  state.unload(kPath);
  // Each name is logged before its load, so if a load stops the start-up, the last line tells
  // which one it was.
  state.log().write("ai_obj/ai_0");
  state.require("ai_obj/ai_0");
  state.log().write("ai_obj/ai_skill");
  state.require("ai_obj/ai_skill");
  std::string rule;
  // The character takes three bytes in UTF-8, so the finished line is 26 characters but 78 bytes
  // long.
  for (int i = 0; i < 26; ++i)
    rule += "\xEF\xBC\x8D";  // U+FF0D
  state.log().write(rule);
  // Defined after both loads, so a global of the same name set by either module is replaced here.
  defineCampMatrix(state);
  defineRecordFunctions(state);
  defineQueueFunctions(state);
  definePositionFunctions(state);
  definePathFunctions(state);
  defineLogging(state);
  defineAiFuncs(state);
}

}  // namespace arpg::script::ai_obj
