// The engine's outward edges: what the surface of a director answers is what its labels and
// sprites measure and what its drawing shows, so that a host's own fonts, sheets and renderer
// take the stand-in's place without the engine changing.
#include "engine/surface.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/layout_loader.hpp"
#include "engine/rich_text.hpp"
#include "engine/sprite.hpp"
#include "engine/stand_in_surface.hpp"

namespace arpg::engine {
namespace {

// A host's surface that measures unlike the stand-in: every glyph 7 wide in any font but the
// "wide.ttf" (whose glyphs are 2 x the size), lines 11 high, the one picture 30 x 12, the one
// frame 40 x 16; it notes what it draws.
struct HostSurface : Surface {
  double glyphAdvance(const Font& font, std::uint32_t) const override {
    return font.file == "wide.ttf" ? font.size * 2 : 7;
  }
  double lineHeight(const Font&) const override { return 11; }
  std::optional<Size> pictureSize(std::string_view file) const override {
    return file == "star.png" ? std::optional<Size>(Size{30, 12}) : std::nullopt;
  }
  std::optional<Size> spriteFrameSize(std::string_view name) const override {
    return name == "bg.png" ? std::optional<Size>(Size{40, 16}) : std::nullopt;
  }
  void draw(const Node& root) override { drawn.push_back(&root); }
  std::vector<const Node*> drawn;
};

TEST(Surface, TheLabelsAndSpritesOfADirectorMeasureWithItsSurface) {
  Director d;
  auto host = std::make_shared<HostSurface>();
  d.setSurface(host);

  auto label = Label::create(d.measuringSurface(), "abcd", "f.ttf", 20);
  EXPECT_EQ(label->contentSize(), (Size{28, 11}));
  // A wrap of 15 holds two glyphs a line.
  label->setWrapWidth(15);
  EXPECT_EQ(label->contentSize(), (Size{15, 22}));
  // The font file is the surface's to measure by too.
  label->setWrapWidth(0);
  label->setFontFile("wide.ttf");
  EXPECT_EQ(label->contentSize(), (Size{160, 11}));

  auto rich = RichLabel::create(d.measuringSurface(), "f.ttf", 20, 0, {});
  rich->setText("ab<img src=star.png/>");
  EXPECT_EQ(rich->contentSize(), (Size{44, 12}));

  EXPECT_EQ(Sprite::createWithFile(d.surface(), "star.png")->contentSize(), (Size{30, 12}));
  auto frame = Sprite::createWithFrame(d.surface(), "bg.png");
  EXPECT_EQ(frame->contentSize(), (Size{40, 16}));
  EXPECT_TRUE(frame->picture().found);
  EXPECT_FALSE(Sprite::createWithFrame(d.surface(), "gone.png")->picture().found);
  EXPECT_EQ(Scale9Sprite::createWithFrame(d.surface(), "bg.png")->originalSize(), (Size{40, 16}));

  auto button = ControlButton::create();
  button->setTitle(d.measuringSurface(), "OK", "f.ttf", 20);
  const Label* title = nullptr;
  for (const NodePtr& c : button->children()) {
    if (auto* l = dynamic_cast<const Label*>(c.get()))
      title = l;
  }
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->contentSize(), (Size{14, 11}));
}

TEST(Surface, ALayoutIsBuiltWithTheMeasuresOfItsDirectorsSurface) {
  Director d;
  d.setSurface(std::make_shared<HostSurface>());
  std::vector<std::string> log;
  d.setDiagnostics([&log](const std::string& line) { log.push_back(line); });
  d.layouts().setAssetRoot(ARPG_TEST_FIXTURES);
  d.layouts().setReader(sharedLayoutReader());
  LayoutLoader::Result r = d.layouts().loadFile("ui_ccbi/window.ccbi", nullptr);
  ASSERT_TRUE(r.root);
  // "title" in five glyphs of 7; the stand-in would make it 5 x 12 wide and 30 high.
  EXPECT_EQ(r.root->childByTag(1)->childByTag(5)->contentSize(), (Size{35, 11}));
}

TEST(Surface, DrawingHandsTheRunningSceneToTheSurface) {
  Director d;
  auto host = std::make_shared<HostSurface>();
  d.setSurface(host);
  d.draw();
  EXPECT_TRUE(host->drawn.empty());  // no scene yet
  Scene& scene = d.ensureScene();
  d.advance(0.05);
  d.draw();
  EXPECT_EQ(host->drawn, std::vector<const Node*>{&scene});
  // No surface keeps the one there.
  d.setSurface(nullptr);
  d.draw();
  EXPECT_EQ(host->drawn.size(), 2u);
}

// The stand-in's surface measures by its fixed rule, knows the sizes it is given and draws the
// text dump of the tree.
TEST(Surface, TheStandInMeasuresByItsRuleAndDrawsTheDump) {
  StandInSurface s;
  EXPECT_DOUBLE_EQ(s.glyphAdvance({"f.ttf", 20}, 'a'), 10);
  EXPECT_DOUBLE_EQ(s.glyphAdvance({"f.ttf", 20}, 0x7b2c), 20);
  EXPECT_DOUBLE_EQ(s.lineHeight({"f.ttf", 20}), 25);
  EXPECT_EQ(s.pictureSize("a.png"), std::nullopt);
  s.addPicture("a.png", {4, 5});
  s.addFrame("b.png", {6, 7});
  EXPECT_EQ(s.pictureSize("a.png"), (Size{4, 5}));
  EXPECT_EQ(s.spriteFrameSize("b.png"), (Size{6, 7}));
  EXPECT_EQ(s.spriteFrameSize("a.png"), std::nullopt);
  std::string drawn;
  s.setDrawSink([&drawn](std::string_view dump) { drawn += dump; });
  auto root = Node::create();
  s.draw(*root);
  EXPECT_EQ(drawn, "Node pos=(0,0) size=0x0\n");
}

}  // namespace
}  // namespace arpg::engine
