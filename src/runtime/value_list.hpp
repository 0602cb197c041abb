#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "runtime/value.hpp"

namespace arpg::runtime {

// The answers of a call. Most calls answer nothing or one value, so a few live inline and the
// common call allocates nothing. Only the answers there are get made and destroyed: every call
// across the host boundary makes one of these, and a list of one number then costs no more than
// that number.
class ValueList {
 public:
  static constexpr std::size_t kInline = 2;

  ValueList() noexcept {}
  ValueList(Value v) noexcept {
    ::new (slot(0)) Value(std::move(v));
    size_ = 1;
  }
  ValueList(std::initializer_list<Value> values) {
    for (const Value& v : values)
      push(v);
  }
  ValueList(const ValueList& other) : overflow_(other.overflow_) {
    for (std::size_t i = 0; i < other.inlineCount(); ++i)
      ::new (slot(i)) Value(*other.at(i));
    size_ = other.size_;
  }
  ValueList(ValueList&& other) noexcept : overflow_(std::move(other.overflow_)) {
    for (std::size_t i = 0; i < other.inlineCount(); ++i)
      ::new (slot(i)) Value(std::move(*other.at(i)));
    size_ = other.size_;
    other.clear();
  }
  ValueList& operator=(const ValueList& other) {
    if (this != &other) {
      ValueList copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  ValueList& operator=(ValueList&& other) noexcept {
    if (this != &other) {
      clear();
      for (std::size_t i = 0; i < other.inlineCount(); ++i)
        ::new (slot(i)) Value(std::move(*other.at(i)));
      overflow_ = std::move(other.overflow_);
      size_ = other.size_;
      other.clear();
    }
    return *this;
  }
  ~ValueList() { destroyInline(); }

  void push(Value v) {
    if (size_ < kInline) {
      ::new (slot(size_)) Value(std::move(v));
    } else {
      overflow_.push_back(std::move(v));
    }
    ++size_;
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // The i-th answer, nil past the end (a missing answer reads as nil).
  const Value& operator[](std::size_t i) const {
    if (i >= size_)
      return kNilValue;
    return i < kInline ? *at(i) : overflow_[i - kInline];
  }
  const Value& first() const { return (*this)[0]; }

 private:
  std::size_t inlineCount() const { return size_ < kInline ? size_ : kInline; }
  void* slot(std::size_t i) { return inline_ + i * sizeof(Value); }
  const Value* at(std::size_t i) const {
    return std::launder(reinterpret_cast<const Value*>(inline_ + i * sizeof(Value)));
  }
  Value* at(std::size_t i) {
    return std::launder(reinterpret_cast<Value*>(inline_ + i * sizeof(Value)));
  }
  void destroyInline() noexcept {
    for (std::size_t i = 0; i < inlineCount(); ++i)
      std::destroy_at(at(i));
  }
  void clear() noexcept {
    destroyInline();
    overflow_.clear();
    size_ = 0;
  }

  alignas(Value) unsigned char inline_[kInline * sizeof(Value)];
  std::vector<Value> overflow_;
  std::size_t size_ = 0;
};

}  // namespace arpg::runtime
