/*
 * Turns server times in seconds into local dates, clock times and day counts. They all pass
 * through `shifted`, which adds the offset held by the state's LocalZone, so its result is local
 * time in a system-clock type and must not be shifted again. A time that cannot be dated gives no
 * value, or false from isTodayTime.
 */
#include "script/utils/local_date.hpp"

#include <cmath>
#include <cstdint>

#include "runtime/index_cast.hpp"
#include "script/utils/device_clock.hpp"

namespace arpg::script::utils {

namespace {

// Times past this are no server times; within it every day count is exact in a double.
constexpr double kLimit = 1e12;

// The local day (days since 1970-01-01 in the zone) and the second within it.
std::optional<std::chrono::sys_seconds> shifted(runtime::State& state, double serverTime) {
  // NaN needs the first test, since it would pass the comparison with the limit.
  if (!std::isfinite(serverTime) || std::fabs(serverTime) > kLimit)
    return std::nullopt;
  // Rounds down, not towards zero: -0.5 becomes -1, the last second before 1970.
  std::optional<std::int64_t> whole = runtime::toInteger<std::int64_t>(std::floor(serverTime));
  if (!whole)
    return std::nullopt;
  return std::chrono::sys_seconds(std::chrono::seconds(*whole) +
                                  state.service<LocalZone>().offset());
}

std::optional<std::chrono::sys_days> localDay(runtime::State& state, double serverTime) {
  std::optional<std::chrono::sys_seconds> t = shifted(state, serverTime);
  if (!t)
    return std::nullopt;
  return std::chrono::floor<std::chrono::days>(*t);
}

}  // namespace

bool LocalZone::setOffset(std::chrono::minutes offset) {
  // Both limits themselves are allowed; a refused offset leaves the old one in force.
  if (offset > kMaxOffset || offset < -kMaxOffset)
    return false;
  offset_ = offset;
  return true;
}

std::optional<LocalTime> localTime(runtime::State& state, double serverTime) {
  std::optional<std::chrono::sys_seconds> t = shifted(state, serverTime);
  if (!t)
    return std::nullopt;
  const auto day = std::chrono::floor<std::chrono::days>(*t);
  // Flooring the day keeps this remainder between 0 and 86399, even before 1970. With no offset,
  // 90061 is day 1 plus 3661 seconds: 1970-01-02, 01:01:01.
  const std::chrono::hh_mm_ss<std::chrono::seconds> clock(*t - day);
  return LocalTime{std::chrono::year_month_day(day), static_cast<int>(clock.hours().count()),
                   static_cast<int>(clock.minutes().count()),
                   static_cast<int>(clock.seconds().count())};
}

std::optional<LocalTime> localNow(runtime::State& state) {
  const std::chrono::sys_seconds now = state.service<DeviceClock>().now();
  // The device's time takes the same path as a server time, so it gets the zone offset exactly
  // once.
  return localTime(state, static_cast<double>(now.time_since_epoch().count()));
}

bool isTodayTime(runtime::State& state, double a, double b) {
  std::optional<std::chrono::sys_days> da = localDay(state, a);
  std::optional<std::chrono::sys_days> db = localDay(state, b);
  // Two times that cannot be dated do not count as the same day.
  return da && db && *da == *db;
}

std::optional<double> getlastDay(runtime::State& state, double start, double end) {
  std::optional<std::chrono::sys_days> from = localDay(state, start);
  std::optional<std::chrono::sys_days> to = localDay(state, end);
  if (!from || !to)
    return std::nullopt;
  // Counts midnights crossed, not spans of 24 hours: with no offset, 86399 to 86400 is 1. The
  // count is negative if `end` falls on an earlier day.
  return static_cast<double>((*to - *from).count());
}

}  // namespace arpg::script::utils
