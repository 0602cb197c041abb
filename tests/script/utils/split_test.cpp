#include "script/utils/split.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

using runtime::Value;
using Fragments = std::vector<std::string>;

Fragments strings(const std::vector<std::string_view>& views) {
  return Fragments(views.begin(), views.end());
}

// What the global answers, as texts; none for a list that is no list.
Fragments global(runtime::State& s, const char* name, const Value& text, const Value& sep) {
  runtime::TablePtr list = s.call(name, {text, sep}).first().table();
  Fragments out;
  if (!list)
    return {"<no list>"};
  for (const Value& v : list->array())
    out.emplace_back(v.text());
  return out;
}

struct SplitCase {
  const char* text;
  const char* separator;
  Fragments fragments;
};

TEST(SplitString, KeepsEveryFragmentEmptyOnesIncluded) {
  const SplitCase cases[] = {
      {"1:10;2:20;3:30;4:40;", ";", {"1:10", "2:20", "3:30", "4:40", ""}},
      {"a;;b", ";", {"a", "", "b"}},
      {"", ";", {""}},
      {"plain", ";", {"plain"}},
      {";", ";", {"", ""}},
      {"0 , 0 , 0 , 1 , 30000", ",", {"0 ", " 0 ", " 0 ", " 1 ", " 30000"}},
      {"a#b/c&d", "#", {"a", "b/c&d"}},
  };
  TestSession t;
  for (const SplitCase& c : cases) {
    EXPECT_EQ(strings(script::utils::splitString(c.text, c.separator)), c.fragments) << c.text;
    EXPECT_EQ(global(t.state(), "splitString", c.text, c.separator), c.fragments) << c.text;
  }
}

TEST(SplitString, AbsentTextGivesNoFragmentAndANumberSplitsAsItsText) {
  TestSession t;
  EXPECT_EQ(global(t.state(), "splitString", Value(), ";"), Fragments{});
  EXPECT_EQ(global(t.state(), "splitString", Value(21), ";"), Fragments{"21"});
  EXPECT_EQ(global(t.state(), "splitString", Value(0), ";"), Fragments{"0"});
  EXPECT_TRUE(t.state().log().lines().empty());
}

TEST(SplitRecordList, GivesTheSameFragmentsAsSplitStringForTextsThatKeepTheJoinRule) {
  const SplitCase cases[] = {
      {"{id=1,team=2};{id=2,flag=0};", ";", {}},
      {"{id=1};;{id=3}", ";", {}},
      {"", ";", {}},
      {"{type=1,cond=2}:{type=2,cond=5}", ":", {}},
      {"1:10;2:20;3:30;4:40;", ";", {}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(strings(script::utils::splitRecordList(c.text, c.separator[0])),
              strings(script::utils::splitString(c.text, c.separator)))
        << c.text;
  }
}

TEST(SplitRecordList, IgnoresSeparatorsInsideQuotesAndBraces) {
  const SplitCase cases[] = {
      {"{id=5,hilarity=\"{type=1}:{type=2}\"};{id=6}",
       ";",
       {"{id=5,hilarity=\"{type=1}:{type=2}\"}", "{id=6}"}},
      {"{id=5,hilarity=\"{type=1}:{type=2}\"}:{id=6}",
       ":",
       {"{id=5,hilarity=\"{type=1}:{type=2}\"}", "{id=6}"}},
      {"{a={b=1;c=2}};{d='x;y'}", ";", {"{a={b=1;c=2}}", "{d='x;y'}"}},
      {"{n=\"a\\\";b\"};{m=1}", ";", {"{n=\"a\\\";b\"}", "{m=1}"}},
      // A stray closing brace does not hide the separators after it.
      {"}};{id=1}", ";", {"}}", "{id=1}"}},
  };
  TestSession t;
  for (const SplitCase& c : cases) {
    EXPECT_EQ(strings(script::utils::splitRecordList(c.text, c.separator[0])), c.fragments)
        << c.text;
    EXPECT_EQ(global(t.state(), "splitRecordList", c.text, c.separator), c.fragments) << c.text;
  }
}

// The list is scanned several bytes at a time: a quote, an escape or a separator must count
// the same wherever it falls in such a block, the last bytes of the text included.
TEST(SplitRecordList, CutsTheSameWhereverAByteFallsInTheText) {
  for (std::size_t pad = 0; pad < 17; ++pad) {
    const std::string lead(pad, 'x');
    const std::string text = lead + "{n=\"a\\\";b\"};{m='}{'};{k={1;2}};z";
    EXPECT_EQ(strings(script::utils::splitRecordList(text, ';')),
              (Fragments{lead + "{n=\"a\\\";b\"}", "{m='}{'}", "{k={1;2}}", "z"}))
        << text;
    // An open text with an escape at the very end has no separator left to end at; a quote
    // that never closes hides no separator after it.
    EXPECT_EQ(strings(script::utils::splitRecordList(lead + ";{n=\"a\\", ';')),
              (Fragments{lead, "{n=\"a\\"}));
    EXPECT_EQ(strings(script::utils::splitRecordList(lead + ";'a;b", ';')),
              (Fragments{lead, "'a", "b"}));
    // A separator that is also a stop of its own keeps the meaning it had.
    EXPECT_EQ(strings(script::utils::splitRecordList(lead + "\\a\\", '\\')),
              (Fragments{lead, "a", ""}));
  }
}

// A player's name arrives quoted inside a record; the server escapes the quote in it. Cut at
// every ";" the name falls apart and its middle reads as a record of its own; the record-list
// splitter keeps it inside the one record it belongs to.
TEST(SplitRecordList, ANameCannotForgeARecord) {
  TestSession t;
  auto& s = t.state();
  const std::string joined = "{id=12,name=\"a\\\"};{id=13,value=1};{b=\\\"\"};{id=14,value=2}";
  auto read = [&](const char* splitter) {
    Fragments ids;
    for (const std::string& fragment : global(s, splitter, Value(joined), ";")) {
      runtime::TablePtr r = s.call("strTotabel", {Value(fragment)}).first().table();
      if (r)
        ids.push_back(runtime::toText(r->get("id")));
    }
    return ids;
  };
  EXPECT_EQ(read("splitString"), (Fragments{"13", "14"}));
  EXPECT_EQ(read("splitRecordList"), (Fragments{"12", "14"}));
  runtime::TablePtr first =
      s.call("strTotabel", {Value(script::utils::splitRecordList(joined, ';')[0])}).first().table();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->get("name").text(), "a\"};{id=13,value=1};{b=\"");
}

}  // namespace
}  // namespace arpg::test
