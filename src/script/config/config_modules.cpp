#include "script/config/config_modules.hpp"

#include <string>
#include <string_view>

#include "runtime/state.hpp"
#include "script/config/catalogue_tables.hpp"
#include "script/config/dungeon_tables.hpp"
#include "script/config/exchange_tables.hpp"
#include "script/config/festival_tables.hpp"
#include "script/config/purchase_tables.hpp"
#include "script/config/table_results.hpp"
#include "script/config/tower_tables.hpp"

namespace arpg::script::config {

namespace {

// One data-table module: its load path and what builds its table.
struct TableModule {
  std::string_view path;
  runtime::TablePtr (*build)();
};

constexpr TableModule kTableModules[] = {
    {"config/festival_sign_base", signBaseTable},
    {"config/Festival_Main", festivalMainTable},
    {"config/Festival_3Activities", festival3Table},
    {"config/Festival_EndlessTower", endlessTowerTable},
    {"config/Festival_ExpTower", expTowerTable},
    {"config/Festival_MoneyTower", moneyTowerTable},
    {"config/description", descriptionTable},
    {"config/Festival_OpenService", openServiceTable},
    {"config/Festival_Alchemy", alchemyTable},
    {"config/Festival_hilarity", hilarityTable},
    {"config/card", cardTable},
    {"config/item", itemTable},
    {"config/gameData", gameDataTable},
    {"config/ActivityCopy", activityCopyTable},
    {"config/payPrice", payPriceTable},
    {"config/BuyGold_Cost", buyGoldCostTable},
    {"config/Cask", caskPrizeTable},
    {"config/AteamReward", ateamPrizeTable},
    {"config/Goblin_Reward", goblinPrizeTable},
    {"config/SevendaysExhibition", sevenDayTable},
    {"config/WeekCard", weekCardTable},
};

}  // namespace

void registerModules(runtime::ModuleRegistry& registry) {
  for (const TableModule& module : kTableModules) {
    registry.add(std::string(module.path), [module](runtime::State& state) {
      tableResults(state).keep(module.path, module.build());
    });
  }
}

}  // namespace arpg::script::config
