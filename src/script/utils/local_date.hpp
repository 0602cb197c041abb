#pragma once

#include <chrono>
#include <optional>

#include "runtime/state.hpp"

namespace arpg::script::utils {

// The time zone in which the activity windows date the server's times (claim days, card ends,
// feast hours): one fixed offset east of UTC for the whole state, set by the embedding from the
// device's zone. The default is UTC+8, the zone of the game's players.
class LocalZone {
 public:
  static constexpr std::chrono::minutes kDefaultOffset{8 * 60};
  // The widest offsets any zone uses.
  static constexpr std::chrono::minutes kMaxOffset{14 * 60};

  // Answers false, keeping the offset it had, for an offset beyond ±14 hours.
  bool setOffset(std::chrono::minutes offset);
  std::chrono::minutes offset() const { return offset_; }

 private:
  std::chrono::minutes offset_ = kDefaultOffset;
};

// The local calendar date and hour of a server time (seconds since 1970-01-01 00:00 UTC) in the
// state's zone; none for a time that is not a finite number within ±10^12 seconds.
struct LocalTime {
  std::chrono::year_month_day date;
  int hour = 0;
  int minute = 0;
  int second = 0;
};
std::optional<LocalTime> localTime(runtime::State& state, double serverTime);

// The local calendar date and hour of the device's clock (DeviceClock) at this moment, in the
// state's zone; none when the clock stands beyond what localTime dates.
std::optional<LocalTime> localNow(runtime::State& state);

// Whether two server times fall on the same local date: year, month and day.
bool isTodayTime(runtime::State& state, double a, double b);

// The whole days from the local date of `start` to the local date of `end`: 0 on the same date,
// negative when the end's date lies before the start's, however many year ends lie between.
// None when either time is no usable time.
std::optional<double> getlastDay(runtime::State& state, double start, double end);

}  // namespace arpg::script::utils
