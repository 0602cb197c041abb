// No load path of its own: the lookups of script/module/activityModle.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/state.hpp"
#include "runtime/table.hpp"
#include "script/config/catalogue_tables.hpp"
#include "script/config/exchange_tables.hpp"
#include "script/config/festival_tables.hpp"
#include "script/config/purchase_tables.hpp"
#include "script/config/tower_tables.hpp"

namespace arpg::script::module {

// The activity model's lookups over the data tables and its stored records, for the pages, the
// windows and the red-dot rules. None changes any state. They read the typed rows of the tables
// and hand out the rows themselves; a table, a row or a stored record that is missing counts as
// no row, and the lookup answers its empty result.
//
// Two walks occur, and the difference shows in the results: a key walk visits the rows under
// keys 1, 2, 3 ... and stops at the first key without a row, so rows after a gap are never
// returned; a full scan visits every row, and a lookup that answers a list sorts it itself.
//
// The record's functions of the same names (activityModle.getConfigByTeamId(period) and the
// rest, called without an object) answer the rows of the tables' globals, found by their ids.

// Seven-day tasks of `day` in tab `tab` (festival_hilarity: day, exhibition; key walk).
std::vector<const config::HilarityRow*> getConfigDataByType(runtime::State& state, double day,
                                                            double tab);
// The first task-progress record of the held day whose `type` and `cond` are these, or none.
runtime::TablePtr getSevenInfo(runtime::State& state, double day, double type, double cond);
// The sign-in days of a period (festival_sign_base: TeamId; key walk).
std::vector<const config::SignBaseRow*> getConfigByTeamId(runtime::State& state, double period);
// The BOUNS of the period's first row whose Count is `count`; empty when the period has none.
std::string getDailyReward(runtime::State& state, double period, double count);
// The stamina feast's button state from the local hour and the server's claim state: 1
// claimable, 2 outside the feast hours, 3 claimed.
int getPhysicalState(double hour, double claimState);
// The endless-tower rows of a stage by ID; none for a stage of 0 or less (full scan).
std::vector<const config::EndlessTowerRow*> endlessConfigByTeam(runtime::State& state,
                                                                double stage);
// The BOUNS of the gold (money) or speed (exp) challenge row of `stage` whose Rank range
// "low:high" holds `rank`, both ends included; empty for none or a stage of 0 or less.
std::string moneyCoufingByTeam(runtime::State& state, double stage, double rank);
std::string expCoufingByTeam(runtime::State& state, double stage, double rank);
// The opening-event rows of a type by Parameter (full scan; equal Parameters by ID).
std::vector<const config::OpenServiceRow*> getOpenServerByType(runtime::State& state, double type);
// The stage a tower page shows: the highest stage below `stage` that has rows in the table of
// activity 3, 4 or 5, else `stage` itself (also for any other activity).
double getActivityTowerTeams(runtime::State& state, double activityId, double stage);
// The Items of the first row of getOpenServerByType(type) whose Parameter is at least the rank;
// none, not an empty text, past the last row.
std::optional<std::string> getPrizeByRank(runtime::State& state, double type, double rank);
// Whether flag k (from 1) of the stored record's `award` text ("1:0:1") is 1.
bool isAward(runtime::State& state, double activityId, double k);
// The accumulate rows of a type and period (festival_3_activities: Type, periods; key walk);
// getAccumulateDataByTeam answers the same.
std::vector<const config::Festival3Row*> getFestival3Data(runtime::State& state, double type,
                                                          double period);
std::vector<const config::Festival3Row*> getAccumulateDataByTeam(runtime::State& state, double type,
                                                                 double period);
// The owned stacks (allItemInfo) that can pay for blueprint `itemId`: items of its quality and
// item type other than itself, in the order they were stored.
std::vector<runtime::TablePtr> getBlueprintList(runtime::State& state, double itemId);
// Whether the dungeon's unlockMode ("difficulty:level;" entries) opens `difficulty` at `level`.
bool isCopyDifficultUnlock(runtime::State& state, double activityId, double level,
                           double difficulty);
// Whether record 131 lists `amount` as recharged, and that entry's award flag (0 when not).
struct RebateCharge {
  bool charged = false;
  runtime::Value award = runtime::Value(0);
};
RebateCharge getRebateCharge(runtime::State& state, double amount);
// The week cards of a stage by Box (week_data: Times; full scan).
std::vector<const config::WeekCardRow*> getWeekData(runtime::State& state, double stage);
// The first page of the discount shop (discountShopConfig.m_Main) whose str_main.sort_id is
// `sortId`, or none.
runtime::TablePtr getDiscountMainConfig(runtime::State& state, double sortId);
// The catalogue rows of a type (festival_main: type; key walk).
std::vector<const config::FestivalMainRow*> getActivityDataByType(runtime::State& state,
                                                                  double type);

// Gives the model record the functions above (and isTodayTime, getlastDay) under their names.
void addLookups(runtime::Table& model);

}  // namespace arpg::script::module
