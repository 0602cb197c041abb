// The surface a host installs on a state's director is what the layer's windows measure with.
#include <gtest/gtest.h>

#include <memory>

#include "engine/director.hpp"
#include "engine/layout_loader.hpp"
#include "engine/rich_text.hpp"
#include "engine/surface.hpp"
#include "runtime/asset_root.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"

namespace arpg::script::platform {
namespace {

using runtime::State;
using runtime::Value;

// Every glyph 7 wide, lines 11 high, no pictures.
struct NarrowSurface : engine::Surface {
  double glyphAdvance(const engine::Font&, std::uint32_t) const override { return 7; }
  double lineHeight(const engine::Font&) const override { return 11; }
  // An empty answer means the picture has no known size, which is enough here because only text is
  // measured.
  std::optional<engine::Size> pictureSize(std::string_view) const override { return {}; }
  std::optional<engine::Size> spriteFrameSize(std::string_view) const override { return {}; }
  void draw(const engine::Node&) override {}
};

TEST(HostSurface, TheWindowsOfAStateMeasureWithTheSurfaceItsHostInstalled) {
  State state(allModules());
  state.service<runtime::AssetRoot>().set(ARPG_TEST_FIXTURES);
  ASSERT_TRUE(state.load("engine/layoutReader"));
  ASSERT_TRUE(state.load("engine/richLabel"));
  // Builds a new label on each call, so its size comes from the surface installed at that moment.
  auto labelSize = [&state] {
    Value label = state
                      .call("createRichLabel", {Value("fonts/FZZhengHei-DB-GBK.ttf"), Value(20),
                                                Value(400), Value("abc")})
                      .first();
    engine::Node* node = nodeOf(label);
    return node ? node->contentSize() : engine::Size{};
  };
  // Loads the layout again each time for the same reason; a failed load gives a 0 by 0 size, which
  // matches none of the expected ones.
  auto titleSize = [&state] {
    engine::LayoutLoader::Result r =
        engineOf(state).layouts().loadFile("ui_ccbi/window.ccbi", nullptr);
    return r.root ? r.root->childByTag(1)->childByTag(5)->contentSize() : engine::Size{};
  };
  // The stand-in's rule first: three glyphs of half 20, a line of 25; "title" at 24.
  EXPECT_EQ(labelSize(), (engine::Size{30, 25}));
  // Five letters of half 24 make 60, and the line is 30, which is 1.25 times the font size, as 25
  // is for 20.
  EXPECT_EQ(titleSize(), (engine::Size{60, 30}));
  engineOf(state).setSurface(std::make_shared<NarrowSurface>());
  // The font size no longer counts: three glyphs of 7 make 21 and five make 35, both 11 high.
  // Label and layout title must change together, since both measure through the one director.
  EXPECT_EQ(labelSize(), (engine::Size{21, 11}));
  EXPECT_EQ(titleSize(), (engine::Size{35, 11}));
}

}  // namespace
}  // namespace arpg::script::platform
