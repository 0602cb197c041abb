#include "engine/rich_text.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.hpp"
#include "support/stand_in_surface.hpp"

namespace arpg::engine {
namespace {

const Color3 kWhite{255, 255, 255};

TEST(RichTextTest, DivAndImgGiveRunsInOrder) {
  auto p = parseRichText(
      "[10:20:30]got <div fontcolor=#ffff00>500</div> gold <img src=\"ui_res/a.png\" scale=0.7 "
      "visible=true/>!",
      kWhite);
  ASSERT_TRUE(p.error.empty()) << p.error;
  // The count is asserted, not just expected, because the lines below index the runs and would
  // read past the end of a shorter list.
  ASSERT_EQ(p.runs.size(), 5u);
  // Square brackets are ordinary text, and the spaces next to a tag are kept in the runs.
  EXPECT_EQ(p.runs[0].text, "[10:20:30]got ");
  EXPECT_EQ(p.runs[1].text, "500");
  EXPECT_EQ(p.runs[1].color, (Color3{255, 255, 0}));
  EXPECT_EQ(p.runs[2].text, " gold ");
  EXPECT_EQ(p.runs[3].kind, RichRun::Kind::Image);
  EXPECT_EQ(p.runs[3].src, "ui_res/a.png");
  EXPECT_DOUBLE_EQ(p.runs[3].scale, 0.7);
  EXPECT_TRUE(p.runs[3].visible);
  EXPECT_EQ(p.runs[4].text, "!");
}

TEST(RichTextTest, NestedDivsTakeTheInnerColourAndRestoreTheOuter) {
  // The two colours also cover an unquoted value in lower case and a single-quoted one in upper
  // case.
  auto p = parseRichText(
      "<div fontcolor=#00ff00>a<div fontcolor='#FF0000'>b</div>c</div><div>d</div>", kWhite);
  ASSERT_TRUE(p.error.empty()) << p.error;
  ASSERT_EQ(p.runs.size(), 4u);
  EXPECT_EQ(p.runs[1].color, (Color3{255, 0, 0}));
  // Closing the inner div brings back the green around it, not the base colour.
  EXPECT_EQ(p.runs[2].color, (Color3{0, 255, 0}));
  // A div without a fontcolor leaves the current colour alone, which is the base colour once the
  // first div has closed.
  EXPECT_EQ(p.runs[3].color, kWhite);
}

TEST(RichTextTest, ImgFormsAndDefaults) {
  // An img may have a closing tag or none at all; neither form adds a run beyond the picture
  // itself.
  auto p = parseRichText("<img src=a.png></img><img src=b.png visible=0>", kWhite);
  ASSERT_TRUE(p.error.empty()) << p.error;
  ASSERT_EQ(p.runs.size(), 2u);
  EXPECT_DOUBLE_EQ(p.runs[0].scale, 1);
  EXPECT_FALSE(p.runs[1].visible);
}

struct MalformedCase {
  const char* name;
  const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MalformedCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) {
  *os << c.name << ": " << ::testing::PrintToString(c.text);
}

class MalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedTest, IsShownAsPlainTextWithOneLogLine) {
  std::vector<std::string> lines;
  // The callback holds a reference to lines, which is declared first and so outlives the label.
  auto label = RichLabel::create(test::standInMeasures(), "f.ttf", 20, 400,
                                 [&](const std::string& l) { lines.push_back(l); });
  label->setText(GetParam().text);
  EXPECT_TRUE(label->malformed());
  EXPECT_EQ(label->plainText(), GetParam().text);
  // The whole input becomes one run, tags included. For "x</div>" the text read before the error
  // must not remain as a run of its own.
  ASSERT_EQ(label->runs().size(), 1u);
  // Counting after the getters have been called shows that reading the label logs nothing more.
  EXPECT_EQ(lines.size(), 1u);
}

// These inputs differ from accepted ones in small ways: "#ffff0" has five digits where the tests
// above use six.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedTest,
    ::testing::Values(MalformedCase{"colour of five digits", "<div fontcolor=#ffff0>x</div>"},
                      MalformedCase{"colour without hash", "<div fontcolor=ffff00>x</div>"},
                      MalformedCase{"unclosed div", "<div fontcolor=#ffff00>x"},
                      MalformedCase{"closing div alone", "x</div>"},
                      MalformedCase{"unknown tag", "<span>x</span>"},
                      MalformedCase{"bare less than", "a < b"},
                      MalformedCase{"img without src", "<img scale=1/>"},
                      MalformedCase{"img scale not a number", "<img src=a.png scale=big/>"},
                      MalformedCase{"unknown attribute", "<div color=#ffffff>x</div>"},
                      MalformedCase{"unclosed tag", "<div fontcolor=#ffffff"},
                      MalformedCase{"unclosed quote", "<img src=\"a.png/>"},
                      MalformedCase{"closing img alone", "</img>"}),
    test::NamedCase());

TEST(RichLabelTest, LaysOutWithinTheMaximumWidth) {
  auto pics = std::make_shared<StandInSurface>();
  // At scale 0.5 this picture is 20 high, less than the line height of 25, so the text decides the
  // height of the first layout.
  pics->addPicture("star.png", {40, 40});
  auto label = RichLabel::create(pics, "f.ttf", 20, 100, {});
  label->setText("12<img src=star.png scale=0.5/>abc");
  // 2 x 10 + 20 + 3 x 10 = 70 on one line, as high as a line of 20.
  EXPECT_EQ(label->contentSize(), (Size{70, 25}));
  // Ten glyphs of 10 fill the width of 100 exactly and still fit, so the break falls where the
  // colour changes.
  label->setText("<div fontcolor=#00ff00>0123456789</div>0123456789");
  // Twenty glyphs of 10 make two lines of the maximum width.
  EXPECT_EQ(label->contentSize(), (Size{100, 50}));
  // Wrapping puts no line break into the plain text, and the markup is left out of it.
  EXPECT_EQ(label->plainText(), "01234567890123456789");
  EXPECT_FALSE(label->malformed());
}

}  // namespace
}  // namespace arpg::engine
