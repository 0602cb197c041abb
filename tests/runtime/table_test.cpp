#include "runtime/table.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/format.hpp"

namespace arpg::runtime {
namespace {

std::string walk(const Table& t) {
  std::string out;
  t.forEach([&](const Value& k, const Value& v) { out += toText(k) + "=" + toText(v) + " "; });
  return out;
}

TEST(Table, ArrayPartIsOneBasedAndAbsorbsKeysThatJoinIt) {
  Table t;
  t.set(3, "c");  // not yet adjacent: keyed part
  t.set(1, "a");
  EXPECT_EQ(t.length(), 1u);
  t.set(2, "b");  // joins 1 and pulls 3 in after it
  EXPECT_EQ(t.length(), 3u);
  EXPECT_EQ(walk(t), "1=a 2=b 3=c ");
  EXPECT_TRUE(t.get(0).isNil());
  EXPECT_TRUE(t.get(4).isNil());
}

TEST(Table, KeyedPartKeepsInsertionOrderAcrossRemovalAndReinsertion) {
  Table t;
  for (const char* k : {"z", "a", "m", "b"})
    t.set(k, k);
  t.set("a", Value());
  t.set("a", "again");
  EXPECT_EQ(walk(t), "z=z m=m b=b a=again ");
  // Many removals compact the part without changing the order of what is left.
  for (int i = 0; i < 100; ++i)
    t.set("k" + std::to_string(i), i);
  for (int i = 0; i < 100; i += 2)
    t.set("k" + std::to_string(i), Value());
  EXPECT_EQ(t.get("k51").number(), 51);
  EXPECT_TRUE(t.get("k50").isNil());
  std::vector<std::string> keys;
  t.forEach([&](const Value& k, const Value&) { keys.push_back(toText(k)); });
  ASSERT_EQ(keys.size(), 54u);
  EXPECT_EQ(keys[4], "k1");
  EXPECT_EQ(keys.back(), "k99");
}

TEST(Table, InsertAndRemoveShiftTheArray) {
  TablePtr t = Table::list({1, 2, 3});
  t->insert(1, 0);
  EXPECT_EQ(walk(*t), "1=0 2=1 3=2 4=3 ");
  EXPECT_EQ(t->removeAt(2).number(), 1);
  EXPECT_EQ(walk(*t), "1=0 2=2 3=3 ");
  EXPECT_TRUE(t->removeAt(9).isNil());
  t->set(3, Value());  // clearing the last item shortens the array
  EXPECT_EQ(t->length(), 2u);
}

TEST(Table, KeysCompareByValueForNumbersAndTextsAndByIdentityForTables) {
  Table t;
  t.set(Value(2.5), "half");
  t.set("2.5", "text");
  TablePtr k1 = Table::make(), k2 = Table::make();
  t.set(Value(k1), "first");
  t.set(Value(k2), "second");
  EXPECT_EQ(t.get(Value(2.5)).text(), "half");
  EXPECT_EQ(t.get("2.5").text(), "text");
  EXPECT_EQ(t.get(Value(k1)).text(), "first");
  EXPECT_EQ(t.get(Value(k2)).text(), "second");
  t.set(Value(), "ignored");
  t.set(Value(0.0 / 1.0 * 0.0), "zero");
  EXPECT_EQ(t.get(Value(-0.0)).text(), "zero");
}

// Small tables scan their keys and larger ones index them; the answers must not depend on which.
TEST(Table, LookupsAndOrderHoldAcrossTheSizeAtWhichTheIndexStarts) {
  TablePtr shared = Table::make();
  for (int keys : {3, 4, 5, 8, 9, 17, 40}) {
    Table t;
    std::vector<Value> order;
    for (int i = 0; i < keys; ++i) {
      Value key = i % 4 == 0   ? Value("k" + std::to_string(i))
                  : i % 4 == 1 ? Value(1000.5 + i)
                  : i % 4 == 2 ? Value(i == 2 ? shared : Table::make())
                               : Value(-i);
      t.set(key, i);
      order.push_back(key);
    }
    t.set("k0", "again");  // a second set keeps the first place
    for (int i = 1; i < keys; ++i)
      EXPECT_EQ(t.get(order[static_cast<std::size_t>(i)]).number(), i) << keys << " keys, " << i;
    EXPECT_EQ(t.get("k0").text(), "again") << keys;
    EXPECT_TRUE(t.get("k1").isNil()) << keys;
    EXPECT_TRUE(t.get(Value(1000.5)).isNil()) << keys;
    EXPECT_TRUE(t.get(Value()).isNil()) << keys;  // an erased entry's nil key matches nothing
    std::vector<Value> walked;
    t.forEach([&](const Value& k, const Value&) { walked.push_back(k); });
    EXPECT_EQ(walked, order) << keys;

    // Erase every other key, put one back: it goes to the end, the rest keep their order.
    for (int i = 0; i < keys; i += 2)
      t.set(order[static_cast<std::size_t>(i)], Value());
    t.set(order[0], "back");
    std::vector<Value> kept;
    for (int i = 1; i < keys; i += 2)
      kept.push_back(order[static_cast<std::size_t>(i)]);
    kept.push_back(order[0]);
    walked.clear();
    t.forEach([&](const Value& k, const Value&) { walked.push_back(k); });
    EXPECT_EQ(walked, kept) << keys;
    for (int i = 2; i < keys; i += 2)
      EXPECT_TRUE(t.get(order[static_cast<std::size_t>(i)]).isNil()) << keys << " keys, " << i;
  }
}

TEST(Table, NumberKeysJoinTheArrayAlsoInALargeTable) {
  Table t;
  for (int i = 0; i < 12; ++i)
    t.set("f" + std::to_string(i), i);
  t.set(3, "c");
  t.set(2, "b");
  EXPECT_EQ(t.length(), 0u);
  t.append("a");  // 1 joins, and pulls 2 and 3 in after it
  EXPECT_EQ(t.length(), 3u);
  EXPECT_EQ(t.get(3).text(), "c");
  std::string w = walk(t);
  EXPECT_EQ(w.substr(0, 12), "1=a 2=b 3=c ");
  EXPECT_EQ(w.substr(w.size() - 7), "f11=11 ");
}

TEST(Table, ABuiltValueIsStoredLikeASetOne) {
  for (int keys : {2, 12}) {
    Table t;
    for (int i = 0; i < keys; ++i)
      t.setBuilt("k" + std::to_string(i), [i] { return Value(i); });
    t.setBuilt("k0", [] { return Value("later"); });  // keeps its place, takes the new value
    t.setBuilt("none", [] { return Value(); });       // nil stores nothing
    t.setBuilt("k1", [] { return Value(); });         // and removes what was there
    EXPECT_EQ(t.get("k0").text(), "later") << keys;
    EXPECT_TRUE(t.get("k1").isNil()) << keys;
    EXPECT_TRUE(t.get("none").isNil()) << keys;
    t.setBuilt("last", [] { return Value(true); });
    std::string w = walk(t);
    EXPECT_EQ(w.substr(0, 9), "k0=later ") << keys;
    EXPECT_EQ(w.substr(w.size() - 10), "last=true ") << keys;
    for (int i = 2; i < keys; ++i)
      EXPECT_EQ(t.get("k" + std::to_string(i)).number(), i) << keys;
  }
}

TEST(Table, ACopyHoldsTheSameEntriesAndChangesApart) {
  for (int keys : {2, 12}) {
    Table t;
    for (int i = 0; i < keys; ++i)
      t.set("k" + std::to_string(i), i);
    Table copy = t;
    copy.set("k1", "changed");
    copy.set("extra", 1);
    EXPECT_EQ(t.get("k1").number(), 1) << keys;
    EXPECT_TRUE(t.get("extra").isNil()) << keys;
    EXPECT_EQ(copy.get("k0").number(), 0) << keys;
    EXPECT_EQ(copy.get("extra").number(), 1) << keys;
    Table moved = std::move(copy);
    EXPECT_EQ(moved.get("k1").text(), "changed") << keys;
    EXPECT_EQ(moved.get("k0").number(), 0) << keys;
    EXPECT_EQ(moved.get("extra").number(), 1) << keys;
  }
}

TEST(Table, DroppingAChainOfTablesFarDeeperThanTheStackFreesThemAll) {
  constexpr int kDepth = 200000;
  std::weak_ptr<Table> deepest;
  {
    TablePtr root = Table::make();
    TablePtr at = root;
    for (int i = 0; i < kDepth; ++i) {
      TablePtr next = Table::make();
      // Every place a table can hold another: items, keyed values, keys and the prototype.
      switch (i % 4) {
        case 0:
          at->append(Value(next));
          break;
        case 1:
          at->set("next", Value(next));
          break;
        case 2:
          at->set(Value(next), Value(true));
          break;
        default:
          at->setPrototype(next);
      }
      at = next;
    }
    deepest = at;
  }
  EXPECT_TRUE(deepest.expired());
}

// A table held twice by the table above it (a list under 1 and under "list", a record as its own
// class's value) dies only when the second reference goes: freeing such a chain must not
// recurse at that point either.
TEST(Table, DroppingAChainWhoseEveryLevelHoldsTheNextTwiceFreesThemAll) {
  constexpr int kDepth = 100000;
  struct Case {
    const char* name;
    void (*hold)(Table& at, const TablePtr& next);
  };
  const Case cases[] = {
      {"item 1 and \"list\"",
       [](Table& at, const TablePtr& next) {
         at.set(1, Value(next));
         at.set("list", Value(next));
       }},
      {"\"list\" and item 1",
       [](Table& at, const TablePtr& next) {
         at.set("list", Value(next));
         at.set(1, Value(next));
       }},
      {"key and value", [](Table& at, const TablePtr& next) { at.set(Value(next), Value(next)); }},
      {"prototype and value",
       [](Table& at, const TablePtr& next) {
         at.setPrototype(next);
         at.set("next", Value(next));
       }},
  };
  for (const Case& c : cases) {
    std::weak_ptr<Table> deepest;
    {
      TablePtr root = Table::make();
      TablePtr at = root;
      for (int i = 0; i < kDepth; ++i) {
        TablePtr next = Table::make();
        c.hold(*at, next);
        at = next;
      }
      deepest = at;
    }
    EXPECT_TRUE(deepest.expired()) << c.name;
  }
}

TEST(Table, ATableHeldTwiceInsideADyingTableOutlivesTheOtherHolderOnly) {
  TablePtr kept = Table::make();
  kept->set("v", 1);
  std::weak_ptr<Table> shared;
  {
    TablePtr root = Table::make();
    TablePtr inner = Table::make();
    shared = inner;
    root->set("a", Value(inner));
    root->set("b", Value(inner));
    root->set("kept", Value(kept));
  }
  EXPECT_TRUE(shared.expired());
  EXPECT_EQ(kept->get("v").number(), 1);
}

// setAll merges one record into another as a walk of set calls would: keys the source lacks stay,
// keys in another order or new keys still land, and the array part comes along.
TEST(Table, SetAllMergesLikeSetWhateverTheOrderOfTheKeys) {
  struct Case {
    const char* name;
    std::vector<std::pair<Value, Value>> into;
    std::vector<std::pair<Value, Value>> from;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"same order", {{"a", 1}, {"b", 2}}, {{"a", 3}, {"b", 4}}, "a=3 b=4 "},
      {"other order", {{"a", 1}, {"b", 2}}, {{"b", 4}, {"a", 3}}, "a=3 b=4 "},
      {"kept and new", {{"a", 1}, {"k", "kept"}}, {{"a", 5}, {"n", "new"}}, "a=5 k=kept n=new "},
      {"into empty", {}, {{"x", "t"}, {"y", 2}}, "x=t y=2 "},
      {"array part", {{"a", 1}}, {{1, "one"}, {2, "two"}, {"a", 2}}, "1=one 2=two a=2 "},
      {"values change kind",
       {{"a", 1}, {"b", "t"}, {"c", true}},
       {{"a", "one"}, {"b", 2}, {"c", 3}},
       "a=one b=2 c=3 "},
      {"long texts",
       {{"a key longer than fifteen", "a value longer than fifteen"}, {"b", 1}},
       {{"a key longer than fifteen", "another value past fifteen"}, {"b", "a text past fifteen"}},
       "a key longer than fifteen=another value past fifteen b=a text past fifteen "},
      {"a number key in place", {{"a", 1}, {10, "x"}}, {{"a", 2}, {10, "y"}}, "a=2 10=y "},
      {"erased here",
       {{"a", 1}, {"b", 2}, {"b", Value()}, {"c", 3}},
       {{"a", 5}, {"c", 6}},
       "a=5 c=6 "},
      {"erased there",
       {{"a", 1}, {"c", 3}},
       {{"a", 5}, {"x", 2}, {"x", Value()}, {"c", 6}},
       "a=5 c=6 "},
  };
  for (const Case& c : cases) {
    Table into;
    Table from;
    for (const auto& [k, v] : c.into)
      into.set(k, v);
    for (const auto& [k, v] : c.from)
      from.set(k, v);
    into.setAll(from);
    EXPECT_EQ(walk(into), c.expected) << c.name;
    into.setAll(into);  // onto itself: nothing changes
    EXPECT_EQ(walk(into), c.expected) << c.name;
  }
}

// A hint is only where to look first: after the key moved (an erase and a compaction, or a
// table made in another order) the key is still found, and a nil write still removes it.
// A small table compares a short name as a whole text and a long one byte by byte: names on either
// side of the length a text holds in place are found, and names that differ in their last byte
// or in their length only are kept apart.
TEST(Table, NamesOnEitherSideOfTheInPlaceLengthAreFoundApart) {
  Table t;
  const std::string n15(15, 'k'), n16(16, 'k');
  std::string n15b = n15;
  n15b.back() = 'j';
  t.set(n15, Value(15));
  t.set(n16, Value(16));
  t.set(n15b, Value(-15));
  t.set("", Value(0));
  EXPECT_EQ(t.get(n15).number(), 15);
  EXPECT_EQ(t.get(n16).number(), 16);
  EXPECT_EQ(t.get(n15b).number(), -15);
  EXPECT_EQ(t.get("").number(), 0);
  EXPECT_TRUE(t.get(std::string(14, 'k')).isNil());
  EXPECT_TRUE(t.get(std::string(17, 'k')).isNil());
  t.set(n15, Value());  // erased: the nil key it leaves matches no name
  EXPECT_TRUE(t.get(n15).isNil());
  t.set(n15, Value(1));
  EXPECT_EQ(t.get(n15).number(), 1);
  EXPECT_EQ(t.get(n16).number(), 16);
}

TEST(Table, AHintedReadOrWriteFindsAKeyThatMoved) {
  Table t;
  for (const char* k : {"a", "b", "c", "d"})
    t.set(k, Value(k));
  const Value key("c");
  std::uint32_t hint = 0;
  EXPECT_EQ(t.getOwnAt(key, hint).text(), "c");
  EXPECT_EQ(hint, 2u);
  t.set("a", Value());
  t.set("b", Value());
  for (int i = 0; i < 20; ++i) {  // enough churn for the erased entries to be compacted away
    t.set("tmp" + std::to_string(i), Value(i));
    t.set("tmp" + std::to_string(i), Value());
  }
  EXPECT_EQ(t.getOwnAt(key, hint).text(), "c");
  t.setOwnAt(key, Value("C"), hint);
  EXPECT_EQ(t.get("c").text(), "C");
  const Value* seen = t.findOwnAt(key, hint);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->text(), "C");
  std::uint32_t far = 1000;
  t.setOwnAt(Value("e"), Value(5), far);  // absent: added as set adds it
  EXPECT_EQ(t.get("e").number(), 5);
  t.setOwnAt(key, Value(), hint);  // nil removes
  EXPECT_TRUE(t.get("c").isNil());
  EXPECT_EQ(t.findOwnAt(key, hint), nullptr);
  EXPECT_EQ(walk(t), "d=d e=5 ");
}

TEST(Table, HookClaimsItsKeysAndACopyIsPlain) {
  struct Fixed final : TableHook {
    bool get(std::string_view key, Value& out) const override {
      if (key != "x")
        return false;
      out = Value(1);
      return true;
    }
    bool set(std::string_view key, const Value&) override { return key == "x"; }
  } hook;
  Table t;
  t.setHook(&hook);
  t.set("x", Value(2));
  t.set("y", Value(3));
  t.set(Value("x"), Value(4));
  t.setBuilt("x", [] { return Value(5); });
  EXPECT_EQ(t.get(Value("x")), Value(1));
  EXPECT_EQ(walk(t), "y=3 ");
  EXPECT_EQ(t.get("x"), Value(1));
  EXPECT_EQ(t.get("y"), Value(3));
  Table copy = t;
  t.setHook(nullptr);
  EXPECT_EQ(copy.hook(), nullptr);
  EXPECT_TRUE(copy.get("x").isNil());
  EXPECT_EQ(copy.get("y"), Value(3));
}

}  // namespace
}  // namespace arpg::runtime
