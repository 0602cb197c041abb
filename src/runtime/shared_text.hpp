#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

// g++ 12 cannot follow a text copied into a variant and back out, and warns that its bytes may
// be unset; every constructor sets them all.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace arpg::runtime {

// The text of a Value: immutable, 16 bytes. Texts of up to 15 bytes (keys, names, numbers as
// text, nearly all that the host's records carry) live inside it; longer ones share one counted
// block, so copying a value never copies its text. Half the size of a std::string, which makes
// every table entry smaller.
class SharedText {
 public:
  SharedText() noexcept = default;
  explicit SharedText(std::string_view s) {
    const std::size_t n = s.size();
    if (n <= kInline) {
      // Two overlapping copies of a fixed size cover any length and need no call.
      const char* p = s.data();
      if (n >= 8) {
        std::memcpy(bytes_, p, 8);
        std::memcpy(bytes_ + n - 8, p + n - 8, 8);
      } else if (n >= 4) {
        std::memcpy(bytes_, p, 4);
        std::memcpy(bytes_ + n - 4, p + n - 4, 4);
      } else if (n > 0) {
        bytes_[0] = p[0];
        bytes_[n / 2] = p[n / 2];
        bytes_[n - 1] = p[n - 1];
      }
      bytes_[kTagAt] = static_cast<char>(n);
      return;
    }
    Block* b = static_cast<Block*>(::operator new(sizeof(Block) + s.size()));
    ::new (b) Block{{1}, s.size()};
    std::memcpy(reinterpret_cast<char*>(b + 1), s.data(), s.size());
    setBlock(b);
  }
  SharedText(const SharedText& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    if (Block* b = block())
      b->refs.fetch_add(1, std::memory_order_relaxed);
  }
  SharedText(SharedText&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    // All of it: equality compares the whole of two inline texts.
    std::memset(other.bytes_, 0, sizeof other.bytes_);
  }
  SharedText& operator=(const SharedText& other) noexcept {
    // Two inline texts own nothing: the bytes are the whole of the copy.
    if (bytes_[kTagAt] != kShared && other.bytes_[kTagAt] != kShared) {
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);
      return *this;
    }
    SharedText copy(other);
    swap(copy);
    return *this;
  }
  SharedText& operator=(SharedText&& other) noexcept {
    SharedText taken(static_cast<SharedText&&>(other));
    swap(taken);
    return *this;
  }
  ~SharedText() {
    if (Block* b = block(); b && b->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
      ::operator delete(b);
  }

  // Whether a text of `n` bytes lives inside a SharedText (and so never in a shared block).
  static constexpr bool fitsInline(std::size_t n) noexcept { return n <= kInline; }

  std::string_view view() const noexcept {
    if (Block* b = block())
      return std::string_view(reinterpret_cast<const char*>(b + 1), b->size);
    return std::string_view(bytes_, static_cast<unsigned char>(bytes_[kTagAt]));
  }

  // Table keys are compared on every lookup, and nearly always they are two inline texts or one
  // block shared by both: equal sixteen bytes (the tag holds the length, unused bytes are zero)
  // settle it in two word compares. Otherwise only two blocks can still hold the same text.
  [[gnu::always_inline]] friend bool operator==(const SharedText& a, const SharedText& b) noexcept {
    std::uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a.bytes_, 8);
    std::memcpy(&a1, a.bytes_ + 8, 8);
    std::memcpy(&b0, b.bytes_, 8);
    std::memcpy(&b1, b.bytes_ + 8, 8);
    if (((a0 ^ b0) | (a1 ^ b1)) == 0)
      return true;
    if (a.bytes_[kTagAt] != kShared || b.bytes_[kTagAt] != kShared)
      return false;
    return blocksEqual(a, b);
  }

 private:
  struct Block {
    std::atomic<std::size_t> refs;
    std::size_t size;
  };
  static constexpr std::size_t kInline = 15;
  static constexpr std::size_t kTagAt = 15;
  // In the tag byte: an inline text's length, or this mark for a shared block.
  static constexpr char kShared = static_cast<char>(0x80);

  [[gnu::noinline]] static bool blocksEqual(const SharedText& a, const SharedText& b) noexcept {
    return a.view() == b.view();
  }

  Block* block() const noexcept {
    if (bytes_[kTagAt] != kShared)
      return nullptr;
    Block* b;
    std::memcpy(&b, bytes_, sizeof b);
    return b;
  }
  void setBlock(Block* b) noexcept {
    std::memcpy(bytes_, &b, sizeof b);
    bytes_[kTagAt] = kShared;
  }
  void swap(SharedText& other) noexcept {
    char t[sizeof bytes_];
    std::memcpy(t, bytes_, sizeof t);
    std::memcpy(bytes_, other.bytes_, sizeof t);
    std::memcpy(other.bytes_, t, sizeof t);
  }

  alignas(8) char bytes_[16] = {};
  static_assert(sizeof(Block*) <= kTagAt);
};

}  // namespace arpg::runtime

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
