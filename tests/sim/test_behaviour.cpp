/*
 * Registers a scripted monster behaviour, 900001, that records what the AI runtime does to it.
 * Each handler finds the entry of the currently bound AI in the seen map and updates it, so
 * several monsters can share the module. Thinking runs queued action groups first and otherwise
 * calls the test's plan; events can clear the actions or set a target.
 */
#include "test_behaviour.hpp"

#include "runtime/table.hpp"
#include "script/ai_obj/ai_api.hpp"
#include "script/ai_obj/ai_funcs.hpp"
#include "script/ai_obj/ai_path.hpp"
#include "script/ai_obj/ai_queue.hpp"
#include "script/ai_obj/ai_record.hpp"

namespace arpg::testing {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;
namespace ai = script::ai_obj;

namespace {
double me(State& s) {
  return ai::boundAi(s).aiGetObjIdx();
}
}  // namespace

void TestBehaviour::registerIn(runtime::ModuleRegistry& registry) {
  // The handlers capture this, so the TestBehaviour must outlive every state that can still call
  // them.
  registry.add("ai_obj/ai_900001", [this](State& state) {
    state.define("doInit_900001", [this](State& s, Args) -> ValueList {
      ai::aiInitMyAiObj(s);
      ++seen[me(s)].inits;
      ai::aiAddCEvent(s, ai::ai_evt_type::kAiTm, 1, "_tick_900001", 1);
      return {};
    });
    state.define("_tick_900001", [this](State& s, Args) -> ValueList {
      ++seen[me(s)].ticks;
      return {};
    });
    state.define("doThink_900001", [this](State& s, Args) -> ValueList {
      Seen& mine = seen[me(s)];
      ++mine.thinks;
      mine.thinkTimes.push_back(ai::boundAi(s).aiGetTimer());
      auto rec = ai::myAiObjShared(s);
      if (!rec->nextActions.empty()) {
        // The group is moved out and erased before it runs, so an action that changes the queue
        // cannot invalidate the loop.
        ai::ActionGroup group = std::move(rec->nextActions.front());
        rec->nextActions.erase(rec->nextActions.begin());
        for (const ai::QueuedAction& a : group)
          ai::aiApplyFunction(s, a.func, a.args);
      } else if (ai::boundAi(s).aiGetTimer() - rec->atkBeginTime >= ai::kAiAtkInterval && plan) {
        // Reached with an empty queue, once kAiAtkInterval has passed since the last attack began.
        plan(s);
      }
      rec->isClearAllAction = false;
      return {};
    });
    state.define("onWander_900001", [this](State& s, Args a) -> ValueList {
      ++seen[me(s)].frames;
      // A pending clear ends the wander at once; the flag stays set until the next think resets
      // it.
      if (ai::myAiObj(s).isClearAllAction)
        return Value(1);
      return Value(ai::aiWanderUpdate(s, runtime::arg(a, 0).number()));
    });
    state.define("onEvent_900001", [this](State& s, Args) -> ValueList {
      Seen& mine = seen[me(s)];
      std::string type(s.global("aiEvtData").table()->get("evtType").text());
      mine.events.push_back(type);
      if (type == "hurt") {
        mine.hurtBy = ai::boundAi(s).aiWhoHurtMe();
        mine.hpAtHurt = ai::boundAi(s).aiGetCurHpPer();
        ai::funcs::clearAction(s);
      } else if (type == "target") {
        double target = ai::myAiObj(s).propertys.targetID;
        // With no positive target ID the monster targets itself.
        ai::funcs::setActionTarget(s, target > 0 ? target : me(s));
      }
      return {};
    });
    state.define("doClear_900001", [this](State& s, Args) -> ValueList {
      ++seen[me(s)].clears;
      ai::aiClearMyObj(s);
      return {};
    });
  });
}

}  // namespace arpg::testing
