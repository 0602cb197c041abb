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
    {"script/config/festival_sign_base", signBaseTable},
    {"script/config/Festival_Main", festivalMainTable},
    {"script/config/Festival_3Activities", festival3Table},
    {"script/config/Festival_EndlessTower", endlessTowerTable},
    {"script/config/Festival_ExpTower", expTowerTable},
    {"script/config/Festival_MoneyTower", moneyTowerTable},
    {"script/config/description", descriptionTable},
    {"script/config/Festival_OpenService", openServiceTable},
    {"script/config/Festival_Alchemy", alchemyTable},
    {"script/config/Festival_hilarity", hilarityTable},
    {"script/config/card", cardTable},
    {"script/config/item", itemTable},
    {"script/config/gameData", gameDataTable},
    {"script/config/ActivityCopy", activityCopyTable},
    {"script/config/payPrice", payPriceTable},
    {"script/config/BuyGold_Cost", buyGoldCostTable},
    {"script/config/Cask", caskPrizeTable},
    {"script/config/AteamReward", ateamPrizeTable},
    {"script/config/Goblin_Reward", goblinPrizeTable},
    {"script/config/SevendaysExhibition", sevenDayTable},
    {"script/config/WeekCard", weekCardTable},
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
