#include "script/utils/record_list.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "runtime/record_reader.hpp"
#include "script/utils/split.hpp"
#include "support/record_shape.hpp"

namespace arpg::test {
namespace {

using script::utils::ListedRecord;

// What the list reader must give: the fragments of the record-list cut, each read on its own.
void expectSameAsCutThenRead(const std::string& text, char separator) {
  const std::vector<std::string_view> fragments = script::utils::splitRecordList(text, separator);
  const std::vector<ListedRecord> listed = script::utils::readRecordList(text, separator);
  ASSERT_EQ(listed.size(), fragments.size()) << text << " at '" << separator << "'";
  for (std::size_t i = 0; i < fragments.size(); ++i) {
    const runtime::RecordRead alone = runtime::readRecord(fragments[i]);
    const runtime::RecordRead& read = listed[i].read;
    ASSERT_EQ(listed[i].text, fragments[i]) << text << " fragment " << i;
    ASSERT_EQ(read.ok(), alone.ok()) << text << " fragment " << i;
    ASSERT_EQ(read.error, alone.error) << text << " fragment " << i;
    ASSERT_EQ(read.offset, alone.offset) << text << " fragment " << i;
    if (alone.ok()) {
      ASSERT_EQ(shape(runtime::Value(read.record)), shape(runtime::Value(alone.record))) << text;
    }
  }
}

TEST(ReadRecordList, ReadsEveryFragmentAsTheCutAndTheReaderWouldApart) {
  const char* const texts[] = {
      "{id=1,team=12,count=3};{id=2,warreserve=1};{id=3}",
      "{id=1};;{id=3};",
      "",
      " ; ;",
      "  {id=1}  ;\t{id=2}\n",
      "{id=1}x;{id=2}",
      "{id=1}{id=2};{id=3}",
      "id=1;{id=2}",
      "{id=1;{id=2};{id=3}",
      "{id=1,name=\"a;b\"};{id=2,name='c}{;'}",
      "{id=12,name=\"a\\\"};{id=13,value=1};{b=\\\"\"};{id=14,value=2}",
      "{id=5,list={{a=1};{b=2}}};{id=6}",
      "{x=\"open;{id=2}",
      "{x=9007199254740993};{x=1}",
      "{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{1}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}};{x=1}",
      "}};{id=1}",
      "{money=60,award=10}:{money=300,award=60}:{money=980,award=220}",
      "{a=1} {b=2};{c=3}",
  };
  for (const char* text : texts) {
    for (char separator : {';', ':', ',', ' ', '=', '1', 'a', '"', '\'', '{', '}', '\\'})
      expectSameAsCutThenRead(text, separator);
  }
}

// Lists put together from sound and broken fragments, in a seeded order.
TEST(ReadRecordList, AgreesWithTheCutOnListsOfMixedFragments) {
  const char* const fragments[] = {
      "{id=1,team=2}",
      "{name=\"a;b\"}",
      "{t='x\\';y'}",
      "{l={{r=1},{r=2}}}",
      "{}",
      " ",
      ";",
      ":",
      "{",
      "}",
      "\"",
      "'",
      "\\",
      "x",
      "{id=",
      "1",
      "{a=1,a=2}",
      "{n=-0.5}",
      "\xe5\x8b\x87",
      "{5,6}",
      ",",
      "=",
  };
  std::mt19937 random(20150703);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(fragments) - 1);
  std::uniform_int_distribution<std::size_t> length(0, 24);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (std::size_t n = length(random); n > 0; --n)
      text += fragments[pick(random)];
    for (char separator : {';', ':', ' ', '{', '"', 'a', '1', '='})
      expectSameAsCutThenRead(text, separator);
  }
}

}  // namespace
}  // namespace arpg::test
