#include "script/utils/config_loader.hpp"

#include <string>
#include <vector>

#include "runtime/script_error.hpp"
#include "script/config/table_results.hpp"

namespace arpg::script::utils {

namespace {

constexpr BoundTable kBoundTables[] = {
    {"festival_sign_base", "script/config/festival_sign_base"},
    {"festival_main", "script/config/Festival_Main"},
    {"festival_3_activities", "script/config/Festival_3Activities"},
    {"festival_endlessTower", "script/config/Festival_EndlessTower"},
    {"festival_expTower", "script/config/Festival_ExpTower"},
    {"festival_moneyTower", "script/config/Festival_MoneyTower"},
    {"festival_description", "script/config/description"},
    {"festival_openService", "script/config/Festival_OpenService"},
    {"festival_alchemy", "script/config/Festival_Alchemy"},
    {"festival_hilarity", "script/config/Festival_hilarity"},
    {"card_table", "script/config/card"},
    {"item_table", "script/config/item"},
    {"game_data", "script/config/gameData"},
    {"activity_copy", "script/config/ActivityCopy"},
    {"pay_price", "script/config/payPrice"},
    {"buygold_cost", "script/config/BuyGold_Cost"},
    {"copy_cask_prize", "script/config/Cask"},
    {"copy_ateam_prize", "script/config/AteamReward"},
    {"copy_goblin_prize", "script/config/Goblin_Reward"},
    {"seven_day_table", "script/config/SevendaysExhibition"},
    {"week_data", "script/config/WeekCard"},
};

}  // namespace

std::span<const BoundTable> boundTables() {
  return kBoundTables;
}

void configLoaderModule(runtime::State& state) {
  // Every table is in hand before the first global is bound, so a failed start-up leaves no
  // half of the tables behind.
  std::vector<runtime::TablePtr> tables;
  tables.reserve(std::size(kBoundTables));
  for (const BoundTable& bound : kBoundTables) {
    if (!state.require(bound.module)) {
      throw runtime::ScriptError("data table module " + std::string(bound.module) +
                                 " could not be loaded");
    }
    runtime::TablePtr table = config::tableResults(state).find(bound.module);
    if (!table) {
      throw runtime::ScriptError("data table module " + std::string(bound.module) +
                                 " yielded no table");
    }
    tables.push_back(std::move(table));
  }
  for (std::size_t i = 0; i < tables.size(); ++i) {
    state.setGlobal(kBoundTables[i].global, runtime::Value(tables[i]));
  }
}

void registerConfigLoader(runtime::ModuleRegistry& registry) {
  registry.add("utils/config", configLoaderModule);
}

}  // namespace arpg::script::utils
