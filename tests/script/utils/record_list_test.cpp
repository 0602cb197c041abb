#include "script/utils/record_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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

// The ids of the records that a list gives, in order.
std::vector<double> idsRead(const std::string& text, char separator) {
  std::vector<double> ids;
  for (const ListedRecord& listed : script::utils::readRecordList(text, separator)) {
    if (listed.read.ok())
      ids.push_back(listed.read.record->get("id").number(-1));
  }
  return ids;
}

// One broken fragment (a quote or a brace that never closes) used to hold every separator after
// it, so the whole rest of the list read as one failing fragment. Now it loses itself alone,
// and a separator inside a sound record or a sound text after it still never cuts.
TEST(ReadRecordList, ABrokenRecordNoLongerTakesTheRecordsAfterIt) {
  struct Case {
    const char* text;
    char separator;
    std::vector<double> ids;
  };
  const Case cases[] = {
      {"{id=1,team=2;{id=3,team=4};{id=5}", ';', {3, 5}},
      {"{id=1,name=\"ab;{id=2};{id=3}", ';', {2, 3}},
      {"{id=1};{id=2,x={;{id=3}", ';', {1, 3}},
      // Two broken records in a row: each loses itself alone.
      {"{id=1;{id=2,a={;{id=3}", ';', {3}},
      // A quote in a name that the server did not escape leaves the last quote open.
      {"{id=4,name=\"a\"b\"};{id=6}", ';', {6}},
      // The records inside a broken record's sound list are not lifted out of it.
      {"{id=1,list={{id=11};{id=12};{id=13}};{id=2}", ';', {2}},
      // A sound record after a broken one keeps what its name holds.
      {"{id=1,team=2;{id=3,name=\"x;{id=13}\"};{id=5}", ';', {3, 5}},
      {"{id=1,team=2;{id=12,name=\"a\\\";{id=13,value=1};{b=\\\"\"};{id=14}", ';', {12, 14}},
      {"{id=1,award=1:{id=2,award=0}:{id=3}", ':', {2, 3}},
      // A quote that never closes stands for itself; the separator after it cuts.
      {"{id=1,n='ab;{id=2,m=\"c\"};{id=3}", ';', {2, 3}},
      // Where a later quote can close the open text, it does: the text then allows no better.
      {"{id=1,n='ab;{id=2,m='c'};{id=3}", ';', {3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(idsRead(c.text, c.separator), c.ids) << c.text;
    expectSameAsCutThenRead(c.text, c.separator);
  }
  const std::string cut = "{id=1,team=2;{id=3,name=\"x;{id=13}\"};{id=5}";
  const std::vector<ListedRecord> listed = script::utils::readRecordList(cut, ';');
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].text, "{id=1,team=2");
  EXPECT_EQ(listed[1].read.record->get("name").text(), "x;{id=13}");
}

// A literal {id=n,name=...} whose name is drawn from the bytes that matter to the cut, written
// with `quote` and escaped as the server escapes it.
std::string literal(int id, const std::string& name, char quote) {
  std::string out = "{id=" + std::to_string(id) + ",name=" + quote;
  for (char c : name) {
    if (c == quote || c == '\\')
      out += '\\';
    out += c;
  }
  return out + quote + "}";
}

// Lists of sound literals read as exactly those literals, whatever their names hold; a broken
// fragment put anywhere among them loses itself alone.
TEST(ReadRecordList, SoundListsAreNeverForgedAndABrokenFragmentLosesOnlyItself) {
  const char alphabet[] = {';', ':', '{', '}', '"', '\'', '\\', '=', ',', 'a', '1', ' ', '\n'};
  struct Broken {
    const char* text;
    char quote;  // the quote the names are written with; the other never appears in them
  };
  const Broken broken[] = {
      {"{id=0,team=2", '"'},  {"{", '"'},           {"{id=0,x={", '\''},
      {"{id=0,n=\"ab", '\''}, {"{id=0,n='ab", '"'},
  };
  std::mt19937 random(20151231);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
  std::uniform_int_distribution<int> length(0, 12);
  for (int round = 0; round < 2000; ++round) {
    const Broken& b = broken[static_cast<std::size_t>(round) % std::size(broken)];
    const char other = b.quote == '"' ? '\'' : '"';
    const char separator = round % 2 == 0 ? ';' : ':';
    std::vector<std::string> names;
    for (int k = length(random) % 6; k > 0; --k) {
      std::string name;
      for (int n = length(random); n > 0; --n) {
        const char c = alphabet[pick(random)];
        if (c != other)
          name += c;
      }
      names.push_back(name);
    }
    std::vector<std::string> literals;
    for (std::size_t i = 0; i < names.size(); ++i)
      literals.push_back(literal(static_cast<int>(i + 1), names[i], b.quote));
    auto join = [&](const std::vector<std::string>& parts) {
      std::string text;
      for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : std::string(1, separator)) + parts[i];
      return text;
    };
    auto expectSound = [&](const std::string& text, std::size_t fragments) {
      const std::vector<ListedRecord> listed = script::utils::readRecordList(text, separator);
      ASSERT_EQ(listed.size(), fragments) << text;
      std::vector<std::string> read;
      for (const ListedRecord& l : listed) {
        if (l.read.ok())
          read.push_back(std::string(l.read.record->get("name").text()));
      }
      EXPECT_EQ(read, names) << text;
      expectSameAsCutThenRead(text, separator);
    };
    expectSound(join(literals), std::max<std::size_t>(literals.size(), 1));
    std::vector<std::string> withBroken = literals;
    withBroken.insert(
        withBroken.begin() + static_cast<std::ptrdiff_t>(random() % (literals.size() + 1)), b.text);
    expectSound(join(withBroken), withBroken.size());
  }
}

}  // namespace
}  // namespace arpg::test
