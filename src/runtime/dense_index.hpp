#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace arpg::runtime {

// Pointers by whole-number key, for keys that are mostly small and close together (the indices
// of a battle's objects): a key in [0, kDenseKeys) is a position in a vector, so that finding it
// is one load; any other key goes to a hash map. The AI frame finds every object and record
// this way several times a frame.
//
// Invariant: a key in [0, kDenseKeys) is only ever filed in `dense_` (a null there: not filed)
// and any other key only in `sparse_`, which holds no null; `dense_` grows to a key only when
// a pointer is filed under it (unfiling leaves a null).
template <class T>
class DenseIndex {
 public:
  static constexpr std::int64_t kDenseKeys = std::int64_t{1} << 14;

  T* find(std::int64_t key) const {
    if (dense(key))
      return static_cast<std::size_t>(key) < dense_.size() ? dense_[static_cast<std::size_t>(key)]
                                                           : nullptr;
    auto it = sparse_.find(key);
    return it == sparse_.end() ? nullptr : it->second;
  }
  // Files `value` under `key`; none removes the key.
  void set(std::int64_t key, T* value) {
    if (dense(key)) {
      auto at = static_cast<std::size_t>(key);
      if (at >= dense_.size()) {
        if (!value)
          return;
        dense_.resize(at + 1, nullptr);
      }
      dense_[at] = value;
    } else if (value) {
      sparse_[key] = value;
    } else {
      sparse_.erase(key);
    }
  }
  void clear() {
    dense_.clear();
    sparse_.clear();
  }

 private:
  static bool dense(std::int64_t key) { return key >= 0 && key < kDenseKeys; }

  std::vector<T*> dense_;
  std::unordered_map<std::int64_t, T*> sparse_;
};

}  // namespace arpg::runtime
