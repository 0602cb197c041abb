// The module registry of the hub's pages and the stand-alone windows: every load path under
// script/module/ but ccbNode, activityModle and activityMain.
#include "script/module/framework/page_modules.hpp"

#include "script/module/pages/activity_copy.hpp"
#include "script/module/pages/activity_tips.hpp"
#include "script/module/pages/copy_prize.hpp"
#include "script/module/pages/copy_rule.hpp"
#include "script/module/pages/copy_sort.hpp"
#include "script/module/pages/daily_get_page.hpp"
#include "script/module/pages/endless_list_view.hpp"
#include "script/module/pages/endless_tower.hpp"
#include "script/module/pages/first_charge_page.hpp"
#include "script/module/pages/gift_page.hpp"
#include "script/module/pages/metallurgy_page.hpp"
#include "script/module/pages/metallurgy_row.hpp"
#include "script/module/pages/metallurgy_view.hpp"
#include "script/module/pages/month_card_page.hpp"
#include "script/module/pages/physical_get_page.hpp"
#include "script/module/pages/picture_page.hpp"
#include "script/module/pages/player_return_page.hpp"
#include "script/module/pages/practice_place.hpp"
#include "script/module/pages/strong_ace.hpp"
#include "script/module/pages/threshold_page.hpp"
#include "script/module/pages/week_card_page.hpp"
#include "script/module/pages/week_card_view.hpp"
#include "script/module/windows/buy_coin_window.hpp"
#include "script/module/windows/discount_activity.hpp"
#include "script/module/windows/discount_shop_view.hpp"
#include "script/module/windows/first_recharge_window.hpp"
#include "script/module/windows/seven_day_discount.hpp"
#include "script/module/windows/seven_day_row.hpp"
#include "script/module/windows/seven_day_view.hpp"
#include "script/module/windows/seven_day_window.hpp"

namespace arpg::script::module {

// Fills the registry with pairs of a load path and the function that defines the module behind it.
// The function is handed over uncalled, so no window class is made here. A path is plain text that
// a caller has to give in the same spelling, and nothing checks it against the function beside it.
// A new page or window needs its own line here, and an include when its header is not yet among
// those above.
void registerPageModules(runtime::ModuleRegistry& registry) {
  registry.add("script/module/mav_Activity_dailyGet", dailyGetModule);
  registry.add("script/module/mav_Activity_physicalGet", physicalGetModule);
  // There are 33 entries but only 30 module headers above, so a module is not always found in a
  // header of its own name.
  registry.add("script/module/mav_Activity_accumulate", accumulateModule);
  registry.add("script/module/mav_Activity_getStar", getStarModule);
  registry.add("script/module/mav_Activity_endlessTower", endlessTowerModule);
  // A view that belongs to a page has an entry beside it, with a path of its own, and does not
  // come in through the page's entry.
  registry.add("script/module/mav_Activity_endlessListView", endlessListViewModule);
  registry.add("script/module/mav_Activity_coinGift", coinGiftModule);
  // The spelling `dimond` is part of the path. Correcting it here alone would break every caller
  // that loads the module by this text.
  registry.add("script/module/mav_Activity_dimondGift", dimondGiftModule);
  registry.add("script/module/mav_Activity_firstCharge", firstChargeModule);
  registry.add("script/module/mav_Activity_playerReturn", playerReturnModule);
  registry.add("script/module/mav_Activity_recruitView", recruitViewModule);
  // Path and function need not match: this path ends in `wechat` while the function is
  // `weChatViewModule`.
  registry.add("script/module/mav_Activity_wechat", weChatViewModule);
  registry.add("script/module/mav_Activity_practicePlace", practicePlaceModule);
  registry.add("script/module/mav_Activity_strongAce", strongAceModule);
  registry.add("script/module/mav_Activity_copy", activityCopyModule);
  registry.add("script/module/mav_Activity_metallurgy", metallurgyModule);
  registry.add("script/module/mav_Activity_metallurgyListView", metallurgyListViewModule);
  registry.add("script/module/mav_Activity_metallurgyView", metallurgyViewModule);
  registry.add("script/module/mav_Activity_copyPrize", copyPrizeModule);
  registry.add("script/module/mav_Activity_copyRule", copyRuleModule);
  registry.add("script/module/mav_Activity_copySort", copySortModule);
  registry.add("script/module/mav_Activity_tips", activityTipsModule);
  registry.add("script/module/mav_Activity_monthCard", monthCardModule);
  registry.add("script/module/mav_Activity_weekCard", weekCardModule);
  registry.add("script/module/mav_Activity_weekCardView", weekCardViewModule);
  registry.add("script/module/mav_Activity_buyCoin", buyCoinModule);
  // A different module from `mav_Activity_firstCharge` above: the two paths differ only by `city`,
  // and each has its own function.
  registry.add("script/module/mav_Activity_cityfirstCharge", cityfirstChargeModule);
  registry.add("script/module/mav_Activity_sevenDay", sevenDayModule);
  registry.add("script/module/mav_Activity_sevenDayView", sevenDayViewModule);
  registry.add("script/module/mav_Activity_sevenDayListView", sevenDayListViewModule);
  // Easily confused with `mav_Discount_Activity` on the next line, which has the same two words in
  // the other order and leads to another function.
  registry.add("script/module/mav_Activity_discount", discountModule);
  // This path and the next begin with `mav_Discount_`, while all the others begin with
  // `mav_Activity_`, so a search for the common prefix misses these two.
  registry.add("script/module/mav_Discount_Activity", discountActivityModule);
  registry.add("script/module/mav_Discount_ShopView", discountShopViewModule);
}

}  // namespace arpg::script::module
