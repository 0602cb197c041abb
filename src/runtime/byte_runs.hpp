#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace arpg::runtime::byte_runs {

// Runs of bytes of one class, measured eight bytes at a time. A loop that stops at the first
// byte of another class mispredicts once per run, and a record of the host's texts is made of
// short runs: names, digits and texts of a few bytes each. In each word below bit 7 of byte k
// stands for the k-th byte of the text; every test works on 7-bit values, so no carry crosses
// from one byte into the next.

constexpr std::uint64_t kHigh = 0x8080808080808080u;
constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fu;
constexpr std::uint64_t kOnes = 0x0101010101010101u;

// Eight bytes from `p`, the first in the lowest byte.
inline std::uint64_t load8(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  if constexpr (std::endian::native == std::endian::big)
    w = __builtin_bswap64(w);
  return w;
}

// Bit 7 set where the 7-bit byte of `y` lies in [lo, hi].
inline std::uint64_t inRange(std::uint64_t y, unsigned char lo, unsigned char hi) {
  const std::uint64_t atLeastLo = y + kOnes * (0x80u - lo);
  const std::uint64_t aboveHi = y + kOnes * (0x7fu - hi);
  return atLeastLo & ~aboveHi & kHigh;
}

// Bit 7 set where the 7-bit byte of `y` equals `c` (below 0x80).
inline std::uint64_t equal(std::uint64_t y, unsigned char c) {
  const std::uint64_t v = y ^ (kOnes * c);
  return (kHigh - v) & kHigh;
}

// Bit 7 set where the byte is one of [A-Za-z0-9_].
inline std::uint64_t nameBytes(std::uint64_t w) {
  const std::uint64_t y = w & kLow7;
  const std::uint64_t letters = inRange(y | (kOnes * 0x20u), 'a', 'z');
  const std::uint64_t digits = inRange(y, '0', '9');
  return (letters | digits | equal(y, '_')) & ~w & kHigh;
}

// Bit 7 set where the byte is a digit.
inline std::uint64_t digitBytes(std::uint64_t w) {
  return inRange(w & kLow7, '0', '9') & ~w & kHigh;
}

// Bit 7 set where the byte is `a` or `b` (both below 0x80).
inline std::uint64_t eitherBytes(std::uint64_t w, unsigned char a, unsigned char b) {
  const std::uint64_t y = w & kLow7;
  return (equal(y, a) | equal(y, b)) & ~w & kHigh;
}

// How many bytes from `p` on are of the class `bytes` marks, stopping at `end`.
template <class Marks, class Byte>
std::size_t run(const char* p, const char* end, Marks bytes, Byte isOne) {
  const char* q = p;
  while (end - q >= 8) {
    const std::uint64_t others = ~bytes(load8(q)) & kHigh;
    if (others != 0)
      return static_cast<std::size_t>(q - p) +
             static_cast<std::size_t>(std::countr_zero(others)) / 8;
    q += 8;
  }
  while (q != end && isOne(*q))
    ++q;
  return static_cast<std::size_t>(q - p);
}

// The value of the `count` (1 to 8) decimal digits at `p`, which must have eight bytes to read.
inline std::uint64_t digits8(const char* p, std::size_t count) {
  // The digits move to the top; the bytes shifted in at the bottom read as leading zeros.
  std::uint64_t v = (load8(p) - kOnes * '0') << (8 * (8 - count));
  v = ((v & 0x0f0f0f0f0f0f0f0fu) * 2561) >> 8;
  v = ((v & 0x00ff00ff00ff00ffu) * 6553601) >> 16;
  return ((v & 0x0000ffff0000ffffu) * 42949672960001u) >> 32;
}

}  // namespace arpg::runtime::byte_runs
