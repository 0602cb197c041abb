#include "engine/sprite.hpp"

#include <gtest/gtest.h>

#include "engine/tree_dump.hpp"

namespace arpg::engine {
namespace {

struct SpriteTest : ::testing::Test {
  SpriteFrameCache frames;
  PictureCatalog pictures;
  void SetUp() override {
    frames.add("a.png", SpriteFrame{"sheet.png", {40, 30}});
    frames.add("b.png", SpriteFrame{"sheet.png", {80, 60}});
    pictures.add("icon_item/sword.png", {90, 90});
  }
};

TEST_F(SpriteTest, ThePictureIsReplaceableAndTheSizeFollowsIt) {
  auto s = Sprite::createWithFrame(frames, "a.png");
  EXPECT_EQ(s->contentSize(), (Size{40, 30}));
  s->setFrame(frames, "b.png");
  EXPECT_EQ(s->contentSize(), (Size{80, 60}));
  s->setFile(pictures, "icon_item/sword.png");
  EXPECT_EQ(s->contentSize(), (Size{90, 90}));
  EXPECT_EQ(s->picture().source, Picture::Source::File);
  // A frame the cache lacks shows nothing and says so in the dump.
  s->setFrame(frames, "none.png");
  EXPECT_FALSE(s->picture().found);
  EXPECT_EQ(s->contentSize(), (Size{0, 0}));
  EXPECT_EQ(dumpTree(*s), "Sprite pos=(0,0) size=0x0 frame=\"none.png\" missing\n");
}

TEST_F(SpriteTest, ANineSliceSpriteStretchesToItsPreferredSize) {
  auto s = Scale9Sprite::createWithFrame(frames, "a.png");
  s->setPreferredSize({200, 50});
  EXPECT_EQ(s->contentSize(), (Size{200, 50}));
  EXPECT_EQ(s->originalSize(), (Size{40, 30}));
  EXPECT_EQ(Scale9Sprite::createWithFile(pictures, "x.png")->contentSize(), (Size{0, 0}));
}

TEST(LayerColorTest, CarriesItsColourOpacityAndSize) {
  auto l = LayerColor::create({0, 0, 0}, 150, {650, 75});
  EXPECT_EQ(dumpTree(*l), "LayerColor pos=(0,0) size=650x75 color=0,0,0 opacity=150\n");
}

}  // namespace
}  // namespace arpg::engine
