#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "runtime/value.hpp"

namespace arpg::runtime {

// The answers of a call. Most calls answer nothing or one value, so a few live inline and the
// common call allocates nothing.
class ValueList {
 public:
  static constexpr std::size_t kInline = 2;

  ValueList() = default;
  ValueList(Value v) { push(std::move(v)); }
  ValueList(std::initializer_list<Value> values) {
    for (const Value& v : values)
      push(v);
  }

  void push(Value v) {
    if (size_ < kInline) {
      inline_[size_] = std::move(v);
    } else {
      overflow_.push_back(std::move(v));
    }
    ++size_;
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // The i-th answer, nil past the end (a missing answer reads as nil).
  const Value& operator[](std::size_t i) const {
    static const Value nil;
    if (i >= size_)
      return nil;
    return i < kInline ? inline_[i] : overflow_[i - kInline];
  }
  const Value& first() const { return (*this)[0]; }

 private:
  std::array<Value, kInline> inline_{};
  std::vector<Value> overflow_;
  std::size_t size_ = 0;
};

}  // namespace arpg::runtime
