// Records reached by name (`aiGlobalData.aiData`, `myAiObj`, `targetAiObj`) are the typed ones.
#include <gtest/gtest.h>

#include <string>

#include "fake_obj_host.hpp"
#include "runtime/script_error.hpp"
#include "runtime/table.hpp"
#include "script/ai_obj/ai_record.hpp"

namespace arpg::script::ai_obj {
namespace {

using runtime::TablePtr;
using runtime::Value;

// Checks that the tables a script gets for an AI record are live views of the typed C++ record:
// reads of plain fields come from it, writes land in it, and container fields come back as copies.
// A test calls init() to bind an object and give it a record, then compares the returned AiRecord
// with the table that mine() or aiData() gives for the same index. mine() answers for the object
// bound last, so tests with several objects depend on the order of their init() and bind() calls.
struct AiRecordViewTest : ::testing::Test, testing::AiStateFixture {
  AiRecord& init(double idx) {
    bind(idx);
    state.call("aiInitMyAiObj", {});
    return *aiStore(state).find(idx);
  }
  TablePtr aiData() { return state.global("aiGlobalData").table()->get("aiData").table(); }
  TablePtr mine() { return state.call("myAiObj", {}).first().table(); }
  TablePtr propertysOf(const TablePtr& view) { return view->get("propertys").table(); }
};

TEST_F(AiRecordViewTest, ViewReadsTheTypedFields) {
  auto& o = world.add(4);
  // These values must be in place before init(4), since the record takes them over there: x 300 is
  // expected back as bornX, dir 1 as bornDir.
  o.x = 300, o.y = 90, o.dir = 1, o.speed = 120, o.camp = 2;
  AiRecord& rec = init(4);
  // Written straight into the C++ record after init, so the view has to fetch these from the
  // record and not from what init left in a table.
  rec.propertys.skillID = 7;
  rec.atkBeginTime = 1500;
  rec.isClearAllAction = true;
  TablePtr view = mine();
  ASSERT_TRUE(view);
  TablePtr p = propertysOf(view);
  ASSERT_TRUE(p);
  // speedScale 1, activityValue 0 and targetID 0 are set nowhere in this test; they are what a
  // fresh record starts with.
  const std::pair<const char*, double> cases[] = {
      {"myID", 4},    {"skillID", 7}, {"speed", 120}, {"speedScale", 1}, {"activityValue", 0},
      {"bornDir", 1}, {"bornX", 300}, {"bornY", 90},  {"camp", 2},       {"targetID", 0},
  };
  for (const auto& [key, want] : cases)
    EXPECT_EQ(p->get(key), Value(want)) << key;
  EXPECT_EQ(view->get("atkBeginTime"), Value(1500));
  EXPECT_EQ(view->get("isClearAllAction"), Value(true));
  EXPECT_EQ(view->get("isCanDeadAutoTalk"), Value(true));
  EXPECT_EQ(view->get("eventPropertys").table(), rec.shownEvents());
  // A read through a key Value, as a graph's property read makes it, sees the same field.
  EXPECT_EQ(p->get(Value("myID")), Value(4));
}

TEST_F(AiRecordViewTest, ScriptWritesReachTheTypedRecord) {
  AiRecord& rec = init(4);
  TablePtr view = mine();
  TablePtr p = propertysOf(view);
  // One write uses a plain name and the next a key Value, so both ways of setting a field are
  // shown to reach the record.
  p->set("targetID", Value(5));
  p->set(Value("speedScale"), Value(0.5));
  view->set("atkBeginTime", Value(2500));
  view->set("isClearAllAction", Value(true));
  view->set("isCanDeadAutoTalk", Value(false));
  EXPECT_EQ(rec.propertys.targetID, 5);
  EXPECT_EQ(rec.propertys.speedScale, 0.5);
  EXPECT_EQ(rec.atkBeginTime, 2500);
  EXPECT_TRUE(rec.isClearAllAction);
  EXPECT_FALSE(rec.isCanDeadAutoTalk);
  // The layer's own arithmetic uses the written value too: with speedScale at 0.5 the answer is
  // half the record's speed.
  EXPECT_EQ(state.call("aiGetMySpeed", {}).first(), Value(rec.propertys.speed * 0.5));
}

TEST_F(AiRecordViewTest, BehaviourPropertiesLiveBesideTheTypedOnes) {
  init(4);
  TablePtr p = propertysOf(mine());
  // walkCount is no typed field, so it is kept as an ordinary entry; fetching the table anew below
  // shows that the entry belongs to the record and not to one view.
  p->set("walkCount", Value(3));
  EXPECT_EQ(propertysOf(mine())->get("walkCount"), Value(3));
  p->set("walkCount", Value());
  EXPECT_TRUE(propertysOf(mine())->get("walkCount").isNil());
}

TEST_F(AiRecordViewTest, WrongWritesAreRefusedAndKeepTheField) {
  AiRecord& rec = init(4);
  TablePtr view = mine();
  TablePtr p = propertysOf(view);
  // Text that looks like a number is not converted, and nil does not clear a typed field: both
  // throw, and targetID is still 0 afterwards.
  EXPECT_THROW(p->set("targetID", Value("5")), runtime::ScriptError);
  EXPECT_THROW(p->set("targetID", Value()), runtime::ScriptError);
  EXPECT_THROW(view->set("propertys", runtime::Table::make()), runtime::ScriptError);
  EXPECT_EQ(rec.propertys.targetID, 0);
  EXPECT_EQ(propertysOf(view), rec.propertys.own);
}

TEST_F(AiRecordViewTest, AiDataHoldsTheSameRecordUnderTheIndex) {
  init(4);
  init(6);
  // init(6) left object 6 bound, so 4 is bound again before mine() can answer for it.
  bind(4);
  EXPECT_EQ(aiData()->get(Value(4)).table(), mine());
  bind(6);
  EXPECT_EQ(aiData()->get(Value(6)).table(), mine());
  EXPECT_EQ(propertysOf(aiData()->get(Value(6)).table())->get("myID"), Value(6));
}

// The store is read through the global each time: a script that replaces `aiGlobalData` after
// the first record has the next records in its own table, and none without one.
TEST_F(AiRecordViewTest, AiDataFollowsAReplacedGlobalStore) {
  init(4);
  // Kept so that the old table can be checked after the global points elsewhere.
  TablePtr first = aiData();
  auto data = runtime::Table::make();
  auto store = runtime::Table::make();
  store->set("aiData", Value(data));
  state.setGlobal("aiGlobalData", Value(store));
  init(6);
  EXPECT_EQ(data->get(Value(6)).table(), mine());
  EXPECT_TRUE(first->get(Value(6)).isNil());
  // Clearing also goes through the current global, so the entry for 6 leaves the replacement
  // table.
  state.call("aiClearMyObj", {});
  EXPECT_TRUE(data->get(Value(6)).isNil());
  state.setGlobal("aiGlobalData", Value());
  // With the global gone the C++ store still gets record 8; only the entry visible to scripts is
  // left out.
  init(8);
  EXPECT_TRUE(aiStore(state).find(8));
  EXPECT_TRUE(data->get(Value(8)).isNil());
}

TEST_F(AiRecordViewTest, TargetAiObjFollowsTargetID) {
  init(2);
  // Object 1 is set up last, so it is the bound one whose targetID the calls below follow.
  AiRecord& me = init(1);
  // A fresh targetID is 0 and no record has that index, so the call returns no value at all.
  EXPECT_TRUE(state.call("targetAiObj", {}).empty());
  propertysOf(mine())->set("targetID", Value(2));
  TablePtr target = state.call("targetAiObj", {}).first().table();
  ASSERT_TRUE(target);
  EXPECT_EQ(target, aiData()->get(Value(2)).table());
  me.propertys.targetID = 9;  // an object without a record
  EXPECT_TRUE(state.call("targetAiObj", {}).empty());
}

TEST_F(AiRecordViewTest, ContainersReadAsCopiesOfWhatTheRecordHoldsNow) {
  AiRecord& rec = init(4);
  // The second skill has no rate, which must read as nil and not as 0; its fifth member, 5, is the
  // cd checked below.
  rec.skills = {SkillObj{10, 2002, 1200, 600, 0, 0}, SkillObj{11, std::nullopt, 300, 100, 5, 0}};
  rec.addTalk("Come here!", "normal");
  // Position 1 here is position 2 for a script, because the lists are shown counting from 1. The
  // length is 3 although only this list was filled.
  rec.autoTalks[1] = {"Take that!"};
  QueuedAction walk;
  walk.func = Value("aiMoveTo");
  walk.args.emplace_back(Value(100));
  walk.args.emplace_back(Value(200));
  // The queue is a list of groups, each a list of actions, so the script side needs two get(1)
  // steps to reach this one.
  rec.nextActions.push_back({walk});
  rec.moveData.moveList.push_back(MoveSegment{{1, 2}, {3, 4}, facing::kTravel, 0.5, 2, 1.5});
  rec.moveData.index = 1;
  rec.moveData.speed = 120;
  TablePtr view = mine();

  TablePtr skills = view->get("skills").table();
  ASSERT_TRUE(skills);
  EXPECT_EQ(skills->length(), 2u);
  EXPECT_EQ(skills->get(Value(1)).table()->get("rate"), Value(2002));
  EXPECT_TRUE(skills->get(Value(2)).table()->get("rate").isNil());
  EXPECT_EQ(skills->get(Value(2)).table()->get("cd"), Value(5));
  EXPECT_EQ(view->get("talks").table()->get(Value(1)).table()->get("text"), Value("Come here!"));
  // A talk type lists positions in talks, also counted from 1, so the first talk appears as 1.
  EXPECT_EQ(view->get("talkTypes").table()->get("normal").table()->get(Value(1)), Value(1));
  TablePtr autoTalks = view->get("autoTalks").table();
  EXPECT_EQ(autoTalks->length(), 3u);
  EXPECT_EQ(autoTalks->get(Value(2)).table()->get(Value(1)), Value("Take that!"));
  TablePtr action = view->get("nextActions").table()->get(Value(1)).table()->get(Value(1)).table();
  EXPECT_EQ(action->get("func"), Value("aiMoveTo"));
  EXPECT_EQ(action->get("args").table()->get(Value(2)), Value(200));
  TablePtr move = view->get("moveData").table();
  EXPECT_EQ(move->get("speed"), Value(120));
  TablePtr leg = move->get("moveList").table()->get(Value(1)).table();
  EXPECT_EQ(leg->get("to").table()->get("y"), Value(4));
  EXPECT_EQ(leg->get("timeLength"), Value(1.5));
  // The three slot lists share their slots, as the record's do.
  TablePtr around = view->get("aroundData").table();
  EXPECT_EQ(around->get("all").table()->length(), kSlotCount);
  TablePtr firstLeft = around->get("left").table()->get(Value(1)).table();
  bool shared = false;
  // Compares the tables themselves and not their contents: the first left slot must be the very
  // table found somewhere in all.
  for (int i = 1; i <= static_cast<int>(kSlotCount); ++i)
    shared = shared || around->get("all").table()->get(Value(i)).table() == firstLeft;
  EXPECT_TRUE(shared);

  // A read is of the record as it is at the read.
  rec.nextActions.clear();
  EXPECT_EQ(view->get("nextActions").table()->length(), 0u);
}

TEST_F(AiRecordViewTest, ContainersCannotBeReplacedByName) {
  AiRecord& rec = init(4);
  rec.addTalk("Come here!", "normal");
  TablePtr view = mine();
  for (const char* key :
       {"nextActions", "skills", "talks", "autoTalks", "talkTypes", "moveData", "aroundData"})
    EXPECT_THROW(view->set(key, runtime::Table::make()), runtime::ScriptError) << key;
  // The talk added before the refused writes is still there, so a throw leaves the container as it
  // was.
  EXPECT_EQ(rec.talks.size(), 1u);
}

TEST_F(AiRecordViewTest, ClearingARecordRemovesItsEntry) {
  init(4);
  // Both tables are held across the clear, to see what they answer once their record is gone.
  TablePtr kept = mine();
  TablePtr keptPropertys = propertysOf(kept);
  state.call("aiClearMyObj", {});
  EXPECT_TRUE(aiData()->get(Value(4)).isNil());
  EXPECT_TRUE(state.call("myAiObj", {}).empty());
  // A view kept past the drop no longer reaches the freed record.
  EXPECT_TRUE(kept->get("atkBeginTime").isNil());
  EXPECT_TRUE(keptPropertys->get("myID").isNil());
  // With no record behind it the kept table behaves as a plain one: the write stays in the table
  // and reads back.
  keptPropertys->set("myID", Value(1));
  EXPECT_EQ(keptPropertys->get("myID"), Value(1));
}

}  // namespace
}  // namespace arpg::script::ai_obj
