#include "runtime/table.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace arpg::runtime
