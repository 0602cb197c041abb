#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace arpg::runtime {

class HostLog;

// A number of the host's as an integer of type I, cut toward zero as a cast would. None when
// the number is NaN, infinite or beyond the range of I: a cast of those is undefined behaviour,
// and a host can send any of them.
template <std::integral I>
std::optional<I> toInteger(double d) noexcept {
  // Both bounds are 0 or a power of two, so a double holds them exactly (the upper one is
  // max + 1, which the addition rounds to for the widest types as well).
  constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<I>::max()) + 1.0;
  // Every number above lo - 1 and below hi cuts to a value of I, and the cast itself cuts toward
  // zero: no call of trunc, which costs a dozen instructions on every index the host passes.
  // lo - 1 rounds to lo for the widest types, where no double lies between the two.
  if (!((d > lo - 1.0 || d >= lo) && d < hi))
    return std::nullopt;
  return static_cast<I>(d);
}

// The number as an index or key.
inline std::optional<std::int64_t> toIndex(double d) noexcept {
  return toInteger<std::int64_t>(d);
}

// Writes "<where>: <number> is not an index" in `log`: the one line of the boundary where a
// number that is none came in.
void reportNotIndex(HostLog& log, std::string_view where, double d);

// As toInteger and toIndex, reporting a number that is none.
template <std::integral I>
std::optional<I> toInteger(HostLog& log, std::string_view where, double d) {
  std::optional<I> n = toInteger<I>(d);
  if (!n)
    reportNotIndex(log, where, d);
  return n;
}
inline std::optional<std::int64_t> toIndex(HostLog& log, std::string_view where, double d) {
  return toInteger<std::int64_t>(log, where, d);
}

}  // namespace arpg::runtime
