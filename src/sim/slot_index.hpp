#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace arpg::sim {

// The slot of the battle's object that holds each index. Levels number their objects from 1
// up, so an index below kDenseKeys is a position in a vector and finding it is one load; any
// other index goes to a hash map. The AI frame and the level ask for objects by index many
// times an update.
class SlotIndex {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  static constexpr std::int64_t kDenseKeys = std::int64_t{1} << 14;

  std::size_t find(std::int64_t key) const {
    if (dense(key))
      return static_cast<std::size_t>(key) < dense_.size() ? dense_[static_cast<std::size_t>(key)]
                                                           : kNone;
    auto it = sparse_.find(key);
    return it == sparse_.end() ? kNone : it->second;
  }
  // Files `slot` under `key`; answers the slot that held it before, or kNone.
  std::size_t set(std::int64_t key, std::size_t slot) {
    if (dense(key)) {
      auto at = static_cast<std::size_t>(key);
      if (at >= dense_.size())
        dense_.resize(at + 1, kNone);
      std::size_t before = dense_[at];
      dense_[at] = slot;
      return before;
    }
    auto [it, fresh] = sparse_.try_emplace(key, slot);
    std::size_t before = fresh ? kNone : it->second;
    it->second = slot;
    return before;
  }
  // Keeps the room it has, so that the next battle files its objects without allocating.
  void clear() {
    dense_.clear();
    sparse_.clear();
  }

 private:
  static bool dense(std::int64_t key) { return key >= 0 && key < kDenseKeys; }

  std::vector<std::size_t> dense_;
  std::unordered_map<std::int64_t, std::size_t> sparse_;
};

}  // namespace arpg::sim
