#pragma once

#include <string>
#include <string_view>

#include "content/row_set.hpp"
#include "runtime/state.hpp"
#include "runtime/table.hpp"
#include "script/config/data_tables.hpp"

namespace arpg::script::config {

// One activity of the catalogue, keyed by activity id.
struct FestivalMainRow {
  int id = 0;
  int type = 0;  // 1, 2, 3: the accumulate activities
  int ectypeType = 0;
  int sceneId = 0;
  std::string name{};
  std::string functionLock{};
  int lvMin = 0;
  int lvMax = 255;
  int timeType = 0;
  NumberOrText time1 = 0;
  int time2 = 0;
  int time3 = 0;
  int periods = 0;
  int showExtend = 0;
  int extendTime = 0;
  int sortId = 0;
};

// A description or rule text: lines separated by "#".
struct DescriptionRow {
  int id = 0;
  std::string description{};
};

// A named game constant.
struct GameDataRow {
  int id = 0;
  std::string name{};
  std::string describe{};
  int value = 0;
};

const DataTable<FestivalMainRow>& festivalMainTable();
const DataTable<DescriptionRow>& descriptionTable();
const DataTable<GameDataRow>& gameDataTable();

}  // namespace arpg::script::config
