/*
 * A sprite takes its content size from what the surface knows about its picture, so changing the
 * picture changes the size. A picture the surface lacks gives a size of zero instead of an error.
 * The nine-slice sprite keeps its picture's size apart from the size it is stretched to.
 */
#include "engine/sprite.hpp"

#include <gtest/gtest.h>

#include "engine/tree_dump.hpp"
#include "support/stand_in_surface.hpp"

namespace arpg::engine {
namespace {

struct SpriteTest : ::testing::Test {
  StandInSurface surface;
  void SetUp() override {
    surface.addFrame("a.png", {40, 30});
    // Each picture has a different size, so a size left over from the previous one would show.
    surface.addFrame("b.png", {80, 60});
    surface.addPicture("icon_item/sword.png", {90, 90});
  }
};

TEST_F(SpriteTest, ThePictureIsReplaceableAndTheSizeFollowsIt) {
  auto s = Sprite::createWithFrame(surface, "a.png");
  EXPECT_EQ(s->contentSize(), (Size{40, 30}));
  s->setFrame(surface, "b.png");
  EXPECT_EQ(s->contentSize(), (Size{80, 60}));
  s->setFile(surface, "icon_item/sword.png");
  EXPECT_EQ(s->contentSize(), (Size{90, 90}));
  EXPECT_EQ(s->picture().source, Picture::Source::File);
  // A frame the cache lacks shows nothing and says so in the dump.
  s->setFrame(surface, "none.png");
  EXPECT_FALSE(s->picture().found);
  EXPECT_EQ(s->contentSize(), (Size{0, 0}));
  EXPECT_EQ(dumpTree(*s), "Sprite pos=(0,0) size=0x0 frame=\"none.png\" missing\n");
}

TEST_F(SpriteTest, ANineSliceSpriteStretchesToItsPreferredSize) {
  auto s = Scale9Sprite::createWithFrame(surface, "a.png");
  s->setPreferredSize({200, 50});
  EXPECT_EQ(s->contentSize(), (Size{200, 50}));
  // Stretching changes only the content size; the original stays that of the frame.
  EXPECT_EQ(s->originalSize(), (Size{40, 30}));
  EXPECT_EQ(Scale9Sprite::createWithFile(surface, "x.png")->contentSize(), (Size{0, 0}));
}

TEST(LayerColorTest, CarriesItsColourOpacityAndSize) {
  // No picture is involved, so this test needs no surface.
  auto l = LayerColor::create({0, 0, 0}, 150, {650, 75});
  EXPECT_EQ(dumpTree(*l), "LayerColor pos=(0,0) size=650x75 color=0,0,0 opacity=150\n");
}

}  // namespace
}  // namespace arpg::engine
