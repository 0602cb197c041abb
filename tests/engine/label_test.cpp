#include "engine/label.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include "support/case_name.hpp"
#include "support/stand_in_surface.hpp"

namespace arpg::engine {
namespace {

struct HeightCase {
  const char* name;
  const char* text;
  double size;
  double wrap;
  double width;
  double height;
};

// PrintToString escapes the text, so the newline case does not break the message over two lines.
void PrintTo(const HeightCase& c, std::ostream* os) {
  *os << c.name << ": " << ::testing::PrintToString(c.text) << " size " << c.size << " wrap "
      << c.wrap;
}

class LabelHeightTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(LabelHeightTest, FollowsTheFixedAdvanceRule) {
  const HeightCase& c = GetParam();
  auto l = Label::create(test::standInMeasures(), c.text, "fonts/FZZhengHei-DB-GBK.ttf", c.size);
  l->setWrapWidth(c.wrap);
  EXPECT_DOUBLE_EQ(l->contentSize().width, c.width) << c.text;
  EXPECT_DOUBLE_EQ(l->height(), c.height) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelHeightTest,
    ::testing::Values(
        HeightCase{"empty", "", 20, 0, 0, 0}, HeightCase{"one line", "abcd", 20, 0, 40, 25},
        // Six CJK glyphs of 22 in a wrap of 100: four fit on a line.
        HeightCase{"wide glyphs wrap",
                   "\xe7\xac\xac\xe4\xb8\x80\xe5\xa4\xa9\xe7\xac\xac\xe4\xb8\x80\xe5\xa4\xa9", 22,
                   100, 100, 55},
        // Break at the blank: "hello" / "world".
        HeightCase{"break at the blank", "hello world", 20, 60, 60, 50},
        // A word longer than the wrap breaks inside.
        HeightCase{"long word breaks inside", "abcdefgh", 20, 30, 30, 75},
        HeightCase{"newline", "a\nb", 20, 0, 10, 50},
        HeightCase{"glyph wider than the wrap", "x", 20, 5, 5, 25}),
    test::NamedCase());

// The outline lies on both sides: 20 + 2 * 2 = 24 wide and 25 + 2 * 2 = 29 high.
TEST(LabelTest, OutlineAddsTwiceItsSize) {
  auto l = Label::create(test::standInMeasures(), "ab", "f.ttf", 20);
  l->enableOutline({0, 0, 0}, 2);
  EXPECT_EQ(l->contentSize(), (Size{24, 29}));
}

TEST(LabelTest, ChangingTextOrSizeMeasuresAgain) {
  auto l = Label::create(test::standInMeasures(), "ab", "f.ttf", 20);
  l->setText("abcd");
  EXPECT_DOUBLE_EQ(l->contentSize().width, 40);
  l->setFontSize(40);
  EXPECT_DOUBLE_EQ(l->contentSize().width, 80);
  EXPECT_DOUBLE_EQ(l->height(), 50);
}

}  // namespace
}  // namespace arpg::engine
