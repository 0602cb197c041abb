/*
 * Checks the game's fixed texts and the formatter that fills them. The texts are read from a
 * records file and reach scripts as globals and C++ through `wordText`; the tests compare both
 * ways with the expected wording, then feed some of the texts to `formatText` with sample values.
 * The last test sends a filled format through the script global `logFormat` to the log.
 */
#include "script/utils/wordtext.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "runtime/table.hpp"
#include "script/utils/text_format.hpp"
#include "support/test_session.hpp"

namespace arpg::test {
namespace {

using runtime::Value;
using script::utils::formatText;

// Only a view of the arguments is passed on; the list's storage lasts until the caller's full
// expression ends, which covers the call.
std::string fill(std::string_view format, std::initializer_list<Value> args) {
  return formatText(format, runtime::Args(args.begin(), args.size()));
}

TEST(Wordtext, DefinesTheFontTheDifficultiesAndEveryTextUnderItsName) {
  TestSession t;
  auto& s = t.state();
  EXPECT_EQ(s.global("Label_Name_HeiTi").text(), "fonts/FZZhengHei-DB-GBK.ttf");
  runtime::TablePtr practice = s.global("practice_place_diffculty").table();
  ASSERT_TRUE(practice);
  EXPECT_EQ(practice->length(), 6u);
  const char* names[] = {"极易", "简单", "一般", "困难", "噩梦", "地狱"};
  // The script list counts from 1 and the array from 0, so difficulty 1 is compared with
  // `names[0]`.
  for (int d = 1; d <= 6; ++d)
    EXPECT_EQ(practice->get(d).text(), names[d - 1]);
  std::set<std::string_view> seen;
  ASSERT_TRUE(script::utils::wordtextFile().values(s).rows);
  for (const auto& w : *script::utils::wordtextFile().values(s).rows) {
    // Rows that hold something other than a text are passed over, so the count at the end is of
    // texts alone.
    if (!w.text)
      continue;
    // The insert fails on a repeated name, which would otherwise let one text replace another
    // under the same global.
    EXPECT_TRUE(seen.insert(w.name).second) << w.name;
    EXPECT_EQ(s.global(w.name).text(), *w.text) << w.name;
  }
  // Has to change with the file whenever a text is added or removed.
  EXPECT_EQ(seen.size(), 45u);
}

TEST(Wordtext, TextsStandExactlyColonsAndBlanksIncluded) {
  struct Exact {
    const char* name;
    const char* text;
  };
  // Some texts use the ASCII colon and others the full-width one, and one has a blank after it.
  // The comparison is exact, so evening them out breaks the test.
  const Exact cases[] = {
      {"endless_tower_max_floor", "历史最高层数:%d层"},
      {"discount_shop_original_price", "原价:%d"},
      {"discount_shop_present_price", "现价:%d"},
      {"yichongzhi", "已充值: %d元"},
      {"goldMetallurgy_count", "当前拥有：%d"},
      {"copy_max_score", "最高积分：%d"},
      {"copy_max_star", "累积星数：%d"},
      {"discount_show_time_label",
       "<div fontcolor=#ffff00>活动时间：</div><div fontcolor=#00ff00>%s</div>"},
      {"buy_coin_record",
       "[%02d:%02d:%02d]招财进宝，获得<div fontcolor=#ffff00>%d</div>金币，真是运气爆棚"},
      {"seven_discount_price",
       "原价 <img src='ui_res/activitynew/uiIconDiamon.png' scale=0.7 visible=true /> x%d  折扣价 "
       "<img src='ui_res/activitynew/uiIconDiamon.png' scale=0.7 visible=true /> <div "
       "fontcolor=#00ff00>x%d</div>"},
      {"week_buy_price", "￥%d"},
      {"getstar_open_time", "%02d.%02d.%02d"},
      {"dailyGet_Multiple", "%s倍"},
  };
  TestSession t;
  for (const Exact& c : cases)
    EXPECT_EQ(script::utils::wordText(t.state(), c.name), c.text) << c.name;
  // A name that holds a list answers just as an unknown name does: with an empty text.
  EXPECT_TRUE(script::utils::wordText(t.state(), "practice_place_diffculty").empty());
  EXPECT_TRUE(script::utils::wordText(t.state(), "no_such_text").empty());
}

// A text of the file that is no text is left out with one line; the others stand.
TEST(Wordtext, ARefusedTextIsLeftOutWithOneLine) {
  // Row 2 fails for its number and row 3 for repeating "a"; rows are counted from 1 in the
  // messages.
  content::LoadedList<script::NamedValue> read = script::utils::wordtextFile().read(
      R"({ { name = "a", text = "x%d" }, { name = "b", text = 5 }, { name = "a", text = "y" } })");
  EXPECT_EQ(
      read.lines,
      (std::vector<std::string>{
          "text/wordtext.records: text[2].text: is not a text",
          "text/wordtext.records: text[3].name: duplicate name \"a\"; the first row keeps it"}));
  // Refused rows do not fail the whole read: it stays ok and keeps the one good row.
  ASSERT_TRUE(read.ok());
  ASSERT_EQ(read.rows->size(), 1u);
  EXPECT_EQ((*read.rows)[0].text, "x%d");
}

TEST(TextFormat, FillsWholeNumbersTextsAndTwoDigitFields) {
  TestSession t;
  auto wordText = [&](std::string_view name) { return script::utils::wordText(t.state(), name); };
  struct Case {
    std::string_view format;
    std::vector<Value> args;
    const char* out;
  };
  // %d cuts towards zero, so 3.9 gives 3 and -3.9 gives -3, and lets a text through unchanged. In
  // %02d the sign counts towards the width, so -5 gets no zero. A missing argument is written as
  // nil, while %x, %5d and a lone % at the end are not understood and stay as they are.
  const Case cases[] = {
      {wordText("getstar_open_time"), {2015, 7, 3}, "2015.07.03"},
      {wordText("buy_coin_record"),
       {9, 5, 30, 12000},
       "[09:05:30]招财进宝，获得<div fontcolor=#ffff00>12000</div>金币，真是运气爆棚"},
      {wordText("seven_discount_prompt"),
       {4},
       "当前折扣<div fontcolor=#00ff00>4折</div>，一日更比一日低，活动期间每人限购1次"},
      {wordText("dailyGet_Multiple"), {"三"}, "三倍"},
      {wordText("metallurgy_view_select"), {2, 5}, "已经选择的图纸 2/5"},
      {"%d", {3.9}, "3"},
      {"%d", {-3.9}, "-3"},
      {"%02d", {-5}, "-5"},
      {"%02d", {0}, "00"},
      {"%d%%", {50}, "50%"},
      {"%s", {1.5}, "1.5"},
      {"%d", {"x"}, "x"},
      {"%d and %s", {1}, "1 and nil"},
      {"%x %5d %", {1}, "%x %5d %"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatText(c.format, runtime::Args(c.args.data(), c.args.size())), c.out) << c.format;
  }
  EXPECT_EQ(fill("", {}), "");
}

TEST(LogFormat, WritesTheFilledFormatAsOneLine) {
  TestSession t;
  t.state().call("logFormat", {"wave %d of %s", 2, "copy_10021"});
  // The format itself may be a number; it is written as its text.
  t.state().call("logFormat", {7});
  EXPECT_EQ(t.state().log().lines(), (std::vector<std::string>{"wave 2 of copy_10021", "7"}));
}

}  // namespace
}  // namespace arpg::test
