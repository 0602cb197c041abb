#pragma once

#include <string>
#include <vector>

namespace arpg::bench {

// About three kilobytes: one record of every kind of activity that the hub shows at once, the
// rankings with ten rows each, joined by ";" as the host sends them.
std::string activityRecordList();

// The ids of the activities of that list, joined by ":" as the host sends the open list.
std::string activityOpenIds();

}  // namespace arpg::bench
