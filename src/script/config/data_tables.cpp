#include "script/config/data_tables.hpp"

#include "script/config/catalogue_tables.hpp"
#include "script/config/dungeon_tables.hpp"
#include "script/config/exchange_tables.hpp"
#include "script/config/festival_tables.hpp"
#include "script/config/purchase_tables.hpp"
#include "script/config/tower_tables.hpp"

namespace arpg::script::config {

namespace {

constexpr DataTable kDataTables[] = {
    {"festival_sign_base", "script/config/festival_sign_base", signBaseTable},
    {"festival_main", "script/config/Festival_Main", festivalMainTable},
    {"festival_3_activities", "script/config/Festival_3Activities", festival3Table},
    {"festival_endlessTower", "script/config/Festival_EndlessTower", endlessTowerTable},
    {"festival_expTower", "script/config/Festival_ExpTower", expTowerTable},
    {"festival_moneyTower", "script/config/Festival_MoneyTower", moneyTowerTable},
    {"festival_description", "script/config/description", descriptionTable},
    {"festival_openService", "script/config/Festival_OpenService", openServiceTable},
    {"festival_alchemy", "script/config/Festival_Alchemy", alchemyTable},
    {"festival_hilarity", "script/config/Festival_hilarity", hilarityTable},
    {"card_table", "script/config/card", cardTable},
    {"item_table", "script/config/item", itemTable},
    {"game_data", "script/config/gameData", gameDataTable},
    {"activity_copy", "script/config/ActivityCopy", activityCopyTable},
    {"pay_price", "script/config/payPrice", payPriceTable},
    {"buygold_cost", "script/config/BuyGold_Cost", buyGoldCostTable},
    {"copy_cask_prize", "script/config/Cask", caskPrizeTable},
    {"copy_ateam_prize", "script/config/AteamReward", ateamPrizeTable},
    {"copy_goblin_prize", "script/config/Goblin_Reward", goblinPrizeTable},
    {"seven_day_table", "script/config/SevendaysExhibition", sevenDayTable},
    {"week_data", "script/config/WeekCard", weekCardTable},
};

}  // namespace

std::span<const DataTable> dataTables() {
  return kDataTables;
}

std::string dataTableFile(std::string_view global) {
  return "config/" + std::string(global) + ".records";
}

}  // namespace arpg::script::config
