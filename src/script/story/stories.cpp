// The dialogues played before the tutorial levels.
#include "script/story/dialogue.hpp"
#include "script/story/story_base.hpp"

namespace arpg::script::story {

namespace {

constexpr std::string_view kGoldenGoblin = "金币哥布林";
constexpr std::string_view kCatDemon = "猫妖";
constexpr std::string_view kMinotaurBoxer = "牛头拳师";

// The golden goblin and the cat demon come on together; the hero wonders at the pair.
constexpr DialogueLine kStory102[] = {
    {kSelfName, portrait::kHero1, 1, "WH", "咦？前面怎么这么热闹？"},
    {kGoldenGoblin, portrait::kGoldenGoblin, 1, "MM", "嘻嘻，这里的金币全都归我，谁也别想抢！"},
    {kCatDemon, portrait::kCatDemon, 2, "MM", "喵～哥布林大哥，这个人就交给我们吧！"},
    {kSelfName, portrait::kHero1, 1, "JT", "哥布林和猫妖居然联手了？这可真是奇怪的组合！"},
};

// A minotaur boxer bars the way; the golden goblin promises traps further on.
constexpr DialogueLine kStory103[] = {
    {kSelfName, portrait::kHero1, 1, "WH", "这条路怎么被堵住了？"},
    {kMinotaurBoxer, portrait::kMinotaurBoxer, 2, "MM", "想过去？先吃我一记重拳！"},
    {kSelfName, portrait::kHero1, 1, "JT", "好大的拳头！"},
    {kMinotaurBoxer, portrait::kMinotaurBoxer, 2, "MM", "哞！还没有人能在我的拳下站稳！"},
    {kSelfName, portrait::kHero1, 1, "JT", "那我倒要试试看！"},
    {kGoldenGoblin, portrait::kGoldenGoblin, 1, "MM",
     "嘿嘿，就算打赢了它，前面还有我布下的陷阱等着你！"},
};

constexpr Dialogue kDialogues[] = {{102, kStory102}, {103, kStory103}};

}  // namespace

std::span<const Dialogue> dialogues() {
  return kDialogues;
}

}  // namespace arpg::script::story
