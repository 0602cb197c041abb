// No load path of its own: serves script/module/mav_Activity_accumulate,
// script/module/mav_Activity_getStar.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/node.hpp"
#include "runtime/state.hpp"

namespace arpg::script::module {

// The two families of threshold reward pages: rows of a threshold, its rewards and a claim
// button. What sets one page apart from another of its family is data: the rows' table and type,
// the layout, the header picture, where the dates come from, how a row reads its state and what
// its press sends.
enum class ThresholdFamily {
  Accumulate,  // accumulateCharge: catalogue types 1, 2, 3, rows of festival_3_activities
  Star,        // getStar: activities 8, 9, 131, rows of festival_openService
};

// How a row reads its state, and what its press does.
enum class RowRule {
  Threshold,      // catalogue types 1 and 2: claimed by the award flag of the row's index
  DailyRecharge,  // catalogue type 3: the bridge's daily-recharge state of the threshold
  Stars,          // activity 8: claimed by the award flag numbered by the threshold
  FirstRecharge,  // activity 9: the rewards only
  Rebate,         // activity 131: the rebate list of record 131
};

// Where the date box takes its two times.
enum class DateSource { Record, TimeRecord, Hidden };

// One page of a family, as the activity id and the catalogue make it.
struct ThresholdPageKind {
  ThresholdFamily family = ThresholdFamily::Accumulate;
  RowRule rule = RowRule::Threshold;
  DateSource dates = DateSource::Record;
  int rowType = 0;  // Type of the rows in their table
  std::string_view layout;
  std::string_view header;
  bool limitWidgets = false;  // the limit label and time of each row shown
  bool shopButtons = false;   // the layout's buttons 100 and 200 bound
};

// The page of `activityId` in `family`; false when the family has no page for it (a star page
// for an id other than 8, 9, 131, or an accumulate page for a catalogue type other than 1-3).
bool thresholdPageKind(ThresholdFamily family, int activityId, int catalogueType,
                       ThresholdPageKind& out);

// One row as the page keeps it, copied from its table when the page is built.
struct ThresholdRow {
  int index = 0;  // from 1
  int parameter = 0;
  std::string items;
  std::string description;
};

// The rows of a page: accumulate rows by the type and the record's stage, star rows by type.
std::vector<ThresholdRow> thresholdRows(runtime::State& state, const ThresholdPageKind& kind,
                                        double stage);

// Fills the working root of a row's layout for the row from the current records.
void drawThresholdRow(runtime::State& state, const ThresholdPageKind& kind, int activityId,
                      const ThresholdRow& row, engine::Node& cellRoot);

// The reward icons of a row in its reward area.
void addRewardIcons(runtime::State& state, const ThresholdPageKind& kind, const ThresholdRow& row,
                    engine::Node& area);

}  // namespace arpg::script::module
