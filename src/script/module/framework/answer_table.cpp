// No load path of its own: the answer table of script/module/activityMain.
#include "script/module/framework/answer_table.hpp"

#include "script/module/pages/activity_copy.hpp"
#include "script/module/pages/copy_sort.hpp"
#include "script/module/pages/daily_get_page.hpp"
#include "script/module/pages/endless_tower.hpp"
#include "script/module/pages/first_charge_page.hpp"
#include "script/module/pages/gift_page.hpp"
#include "script/module/pages/metallurgy_page.hpp"
#include "script/module/pages/month_card_page.hpp"
#include "script/module/pages/physical_get_page.hpp"
#include "script/module/pages/practice_place.hpp"
#include "script/module/pages/strong_ace.hpp"
#include "script/module/pages/threshold_page.hpp"
#include "script/module/pages/week_card_view.hpp"

namespace arpg::script::module {

namespace {

using Kind = HubWindow::Kind;
using OnAnswer = HubWindow::OnAnswer;

// A row names only what it sets; g++ 12 warns about the members it leaves at their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
const HubWindow kHubWindows[] = {
    {.module = "script/module/mav_Activity_dailyGet",
     .name = "dailyGet",
     .slot = "dailyView",
     .shows = {1},
     .builtWith = Handing::record({"team", "count", "flag"}),
     .answers = {1},
     .refresh = refreshDailyGet,
     .refreshWith = Handing::record({"team", "count", "flag"})},
    {.module = "script/module/mav_Activity_physicalGet",
     .name = "physicalGet",
     .slot = "physicalView",
     .shows = {2},
     .builtWith = Handing::record({"warreserve"}),
     .answers = {2},
     .refresh = refreshPhysicalGet,
     .refreshWith = Handing::record({"warreserve"})},
    {.module = "script/module/mav_Activity_endlessTower",
     .name = "endlessTower",
     .slot = "endlessTowerView",
     .shows = {3},
     .builtWith = Handing::record({"stage", "flags", "max"}),
     .answers = {3},
     .refresh = refreshEndlessTower},
    {.module = "script/module/mav_Activity_practicePlace",
     .name = "practicePlace",
     .slot = "practiceView",
     .shows = {4, 5},
     .builtWith = Handing::activityId(),
     .answers = {4, 5},
     .refresh = refreshPracticePlace,
     .refreshWith = Handing::activityId()},
    {.module = "script/module/mav_Activity_firstCharge",
     .name = "firstCharge",
     .slot = "firstView",
     .shows = {13},
     .builtWith = Handing::activityId(),
     .answers = {13},
     .refresh = refreshFirstCharge},
    // The gold gift page is shown for 136 and refreshed by the answers for 11, its record.
    {.module = "script/module/mav_Activity_coinGift",
     .name = "coinGift",
     .slot = "coinGiftView",
     .shows = {136},
     .builtWith = Handing::activityId(),
     .answers = {11},
     .refresh = refreshGiftPage},
    {.module = "script/module/mav_Activity_dimondGift",
     .name = "dimondGift",
     .slot = "dimondGiftView",
     .shows = {12},
     .builtWith = Handing::activityId(),
     .answers = {12},
     .refresh = refreshGiftPage},
    {.module = "script/module/mav_Activity_strongAce",
     .name = "strongAce",
     .slot = "strongAceView",
     .shows = {10},
     .builtWith = Handing::activityId(),
     .answers = {10},
     .refresh = refreshStrongAce},
    {.module = "script/module/mav_Activity_getStar",
     .name = "getStar",
     .slot = "getStarView",
     .shows = {8, 9, 131},
     .builtWith = Handing::activityId(),
     .answers = {8, 9, 131},
     .refresh = refreshThresholdPage},
    // Nothing refreshes the returning player's page: an answer that leaves nothing to claim takes
    // 15 off the open list instead (the entry point updateActivity).
    {.module = "script/module/mav_Activity_playerReturn",
     .name = "playerReturn",
     .slot = "playerReturnView",
     .shows = {15},
     .builtWith = Handing::record({"value", "count"})},
    {.module = "script/module/mav_Activity_accumulate",
     .name = "accumulateCharge",
     .slot = "accumulateView",
     .byCatalogueType = true,
     .builtWith = Handing::activityId(),
     .refresh = refreshThresholdPage},
    {.module = "script/module/mav_Activity_metallurgy",
     .name = "goldMetallurgy",
     .slot = "metallurgyView",
     .shows = {6},
     .answers = {6},
     .refresh = refreshMetallurgy},
    {.module = "script/module/mav_Activity_monthCard",
     .name = "monthCard",
     .slot = "monthCardView",
     .shows = {129},
     .builtWith = Handing::activityId(),
     .answers = {129},
     .refresh = refreshMonthCard},
    // The week card's page only opens its overlay, which the answers for 132 refresh.
    {.module = "script/module/mav_Activity_weekCard",
     .name = "weekCard",
     .slot = "weekView",
     .shows = {132}},
    {.module = "script/module/mav_Activity_copy",
     .name = "activityCopy",
     .slot = "activityCopyView",
     .shows = {18, 19, 130},
     .builtWith = Handing::activityId(),
     .answers = {18, 19, 130},
     .refresh = refreshActivityCopy},
    // The event dungeon's confirmation dialog; no answer reaches it.
    {.kind = Kind::Overlay, .module = "script/module/mav_Activity_tips", .name = "copyTipsView"},
    {.module = "script/module/mav_Activity_wechat",
     .name = "WeChatView",
     .slot = "weChatView",
     .shows = {150}},
    {.module = "script/module/mav_Activity_recruitView",
     .name = "RecruitView",
     .slot = "recruitView",
     .shows = {135}},
    // The dungeon ranking: while it stands, it takes the dungeon's answers and the page beneath
    // stays as it was.
    {.kind = Kind::Overlay,
     .name = "copySortView",
     .answers = {18, 19, 130},
     .refresh = refreshCopySort,
     .onAnswer = OnAnswer::RefreshesInstead},
    {.kind = Kind::Overlay,
     .name = "weekCardView",
     .answers = {132},
     .refresh = refreshWeekCardView,
     .onAnswer = OnAnswer::RefreshesInstead},
    // The blueprint selection: an answer for 6 is a finished exchange, which closes it.
    {.kind = Kind::Overlay,
     .name = "metallurgyView",
     .answers = {6},
     .onAnswer = OnAnswer::ClosesAfter},
};
#pragma GCC diagnostic pop

}  // namespace

std::span<const HubWindow> hubWindows() {
  return kHubWindows;
}

}  // namespace arpg::script::module
