#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace arpg::runtime {

// Hashing and comparing of global names, inline: a host call looks its function up by name
// every time, names are short (a few to some twenty bytes), and a call into the library's
// general routines costs more than the work itself. Both read a name a word at a time; the
// last bytes are read by loads that overlap the ones before, so every byte is read and none
// past the end.
namespace name_words {

inline std::uint64_t load8(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// The last `n` bytes (n < 8) of a name that is `n` bytes long, in one word.
inline std::uint64_t shortName(const char* p, std::size_t n) {
  if (n >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    return a | (std::uint64_t{b} << 32);
  }
  if (n == 0)
    return 0;
  auto byte = [p](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
  return byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16;
}

}  // namespace name_words

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept {
    using namespace name_words;
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15u;
    auto mix = [](std::uint64_t h, std::uint64_t w) {
      h = (h ^ w) * kMul;
      return h ^ (h >> 29);
    };
    const char* p = s.data();
    std::size_t n = s.size();
    std::uint64_t h = n * kMul;
    if (n < 8)
      return static_cast<std::size_t>(mix(h, shortName(p, n)));
    for (std::size_t i = 0; i + 8 < n; i += 8)
      h = mix(h, load8(p + i));
    return static_cast<std::size_t>(mix(h, load8(p + n - 8)));
  }
};

struct NameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept {
    using namespace name_words;
    std::size_t n = a.size();
    if (n != b.size())
      return false;
    const char* p = a.data();
    const char* q = b.data();
    if (n < 8)
      return shortName(p, n) == shortName(q, n);
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      if (load8(p + i) != load8(q + i))
        return false;
    }
    return load8(p + n - 8) == load8(q + n - 8);
  }
};

}  // namespace arpg::runtime
