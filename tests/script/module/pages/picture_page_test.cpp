/*
 * Opens the two picture pages, 135 and 150, from one hub list and checks the picture, the go
 * button and the request its press sends. Both are read through the same tags, so each case also
 * checks that widgets it does not use stay hidden.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprite.hpp"
#include "script/module/page_fixture.hpp"

namespace arpg::script::testing {
namespace {

struct PicturePages : PageFixture {};

TEST_F(PicturePages, EachShowsItsPictureAndOnlyTheCardDrawPageItsGoButton) {
  struct Case {
    double page;
    const char* slot;
    const char* picture;
    bool goButton;
    std::vector<std::string> press;
  };
  const Case cases[] = {
      {135, "recruitView", "ui_res/activitynew/ui_shilianchou.png", true, {"openRecruitView()"}},
      {150, "weChatView", "ui_res/activitynew/UI_activity_pic_15.png", false, {}},
  };
  for (const Case& c : cases) {
    open("1:135:150", "", c.page);
    engine::Node* root = pageRoot(c.slot);
    ASSERT_TRUE(root) << c.slot;
    auto* picture = dynamic_cast<engine::Sprite*>(root->childByTag(1));
    ASSERT_TRUE(picture) << c.slot;
    EXPECT_EQ(picture->picture().name, c.picture);
    EXPECT_FALSE(root->childByTag(11)->isVisible()) << c.slot;
    // The month card page writes card 2's days into the label with this tag.
    EXPECT_FALSE(root->childByTag(13)->isVisible()) << c.slot;
    engine::ControlButton* go = buttonOf(root, 10);
    EXPECT_EQ(go->isVisible(), c.goButton) << c.slot;
    EXPECT_EQ(root->childByTag(12)->isVisible(), c.goButton) << c.slot;
    if (c.goButton) {
      EXPECT_EQ(go->position().y, 70);
      EXPECT_EQ(root->childByTag(12)->position().y, 70);
      EXPECT_EQ(textOf(root, 12), "前往");
    }
    // The month card's own buttons stay hidden.
    EXPECT_FALSE(root->childByTag(101)->isVisible()) << c.slot;
    EXPECT_FALSE(root->childByTag(102)->isVisible()) << c.slot;
    // Page 150 hides this button, so it is forced visible to show that a press there still sends
    // nothing.
    go->setVisible(true);
    press(go);
    EXPECT_EQ(requests(), c.press) << c.slot;
    close();
  }
}

}  // namespace
}  // namespace arpg::script::testing
