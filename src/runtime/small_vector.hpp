#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

namespace arpg::runtime {

// A vector whose first N elements live inside it: most records hold a few keys, and keeping them
// in place spares one allocation and one release per record. Past N all elements move to the
// heap, as in a plain vector. T's moves must not throw.
template <class T, std::size_t N>
class SmallVector {
 public:
  SmallVector() noexcept {}
  // `n` elements made by T's default constructor.
  explicit SmallVector(std::size_t n) : SmallVector() {
    reserve(n);
    for (std::size_t i = 0; i < n; ++i)
      emplace_back();
  }
  SmallVector(std::initializer_list<T> items) : SmallVector() {
    assign(items.begin(), items.end());
  }
  template <class It>
  SmallVector(It first, It last) : SmallVector() {
    assign(first, last);
  }
  SmallVector(const SmallVector& other) : SmallVector() {
    reserve(other.size_);
    for (const T& x : other)
      emplace_back(x);
  }
  SmallVector(SmallVector&& other) noexcept : SmallVector() { take(other); }
  SmallVector& operator=(const SmallVector& other) {
    if (this != &other) {
      SmallVector copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  SmallVector& operator=(SmallVector&& other) noexcept {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }
  ~SmallVector() { release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  T& front() { return data_[0]; }
  const T& front() const { return data_[0]; }
  T& back() { return data_[size_ - 1]; }
  T* data() { return data_; }
  const T* data() const { return data_; }

  friend bool operator==(const SmallVector& a, const SmallVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

  // Replaces the elements by copies of [first, last).
  template <class It>
  void assign(It first, It last) {
    clear();
    reserve(static_cast<std::size_t>(std::distance(first, last)));
    for (; first != last; ++first)
      emplace_back(*first);
  }

  void reserve(std::size_t capacity) {
    if (capacity <= capacity_)
      return;
    T* grown = static_cast<T*>(::operator new (capacity * sizeof(T), std::align_val_t{alignof(T)}));
    for (std::size_t i = 0; i < size_; ++i) {
      ::new (grown + i) T(std::move(data_[i]));
      data_[i].~T();
    }
    freeHeap();
    data_ = grown;
    capacity_ = capacity;
  }

  template <class... A>
  T& emplace_back(A&&... args) {
    if (size_ == capacity_)
      reserve(capacity_ * 2);
    T* slot = ::new (data_ + size_) T(std::forward<A>(args)...);
    ++size_;
    return *slot;
  }

  void push_back(T value) { emplace_back(std::move(value)); }
  void pop_back() { data_[--size_].~T(); }

  // Drops the elements from position `n` on.
  void truncate(std::size_t n) {
    std::destroy(data_ + n, data_ + size_);
    size_ = n;
  }

  void clear() {
    std::destroy(data_, data_ + size_);
    size_ = 0;
  }

 private:
  T* inlineData() { return std::launder(reinterpret_cast<T*>(inline_)); }
  bool onHeap() const { return capacity_ > N; }
  void freeHeap() {
    if (onHeap())
      ::operator delete (data_, std::align_val_t{alignof(T)});
  }
  void release() {
    clear();
    freeHeap();
    data_ = inlineData();
    capacity_ = N;
  }
  // Takes other's elements, stealing its heap block when it has one; leaves other empty.
  void take(SmallVector& other) {
    if (other.onHeap()) {
      data_ = other.data_;
      size_ = other.size_;
      capacity_ = other.capacity_;
      other.data_ = other.inlineData();
      other.size_ = 0;
      other.capacity_ = N;
      return;
    }
    for (T& x : other)
      emplace_back(std::move(x));
    other.clear();
  }

  alignas(T) unsigned char inline_[N * sizeof(T)];
  T* data_ = inlineData();
  std::size_t size_ = 0;
  std::size_t capacity_ = N;
};

}  // namespace arpg::runtime
