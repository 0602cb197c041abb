#pragma once

#include <cstddef>
#include <new>

namespace arpg::runtime {

// Keeps freed blocks of one size for the next allocation of that size, per thread. A record of
// the host's texts builds and frees dozens of tables at a time, more than the general allocator
// keeps at hand, and each trip through it costs more than the rest of building the table.
// At most `kKept` blocks wait; the rest go back to the general allocator, as do all of a
// thread's blocks when the thread ends.
template <std::size_t Size, std::size_t Align>
class BlockPool {
 public:
  static void* take() {
    Blocks& b = blocks();
    if (b.head == nullptr)
      return ::operator new (Size, std::align_val_t{Align});
    Node* n = b.head;
    b.head = n->next;
    --b.count;
    return n;
  }

  static void give(void* block) {
    Blocks& b = blocks();
    if (b.closed || b.count >= kKept) {
      ::operator delete (block, std::align_val_t{Align});
      return;
    }
    if (b.count == 0)
      arm();
    b.head = ::new (block) Node{b.head};
    ++b.count;
  }

 private:
  static constexpr std::size_t kKept = 256;
  struct Node {
    Node* next;
  };
  static_assert(Size >= sizeof(Node) && Align >= alignof(Node));

  // Trivial, so it stays usable while the thread's other objects are destroyed: a block given
  // back after the drain below has run goes straight to the general allocator.
  struct Blocks {
    Node* head;
    std::size_t count;
    bool closed;
  };
  static Blocks& blocks() {
    static thread_local Blocks b{};
    return b;
  }

  // Frees the kept blocks when the thread ends.
  struct Drain {
    ~Drain() {
      Blocks& b = blocks();
      b.closed = true;
      while (b.head != nullptr) {
        Node* n = b.head;
        b.head = n->next;
        ::operator delete (n, std::align_val_t{Align});
      }
      b.count = 0;
    }
  };
  static void arm() { static thread_local Drain drain; }
};

// An allocator for allocate_shared that draws single objects from a BlockPool.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n != 1)
      return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{alignof(T)}));
    return static_cast<T*>(BlockPool<sizeof(T), alignof(T)>::take());
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n != 1) {
      ::operator delete (p, std::align_val_t{alignof(T)});
      return;
    }
    BlockPool<sizeof(T), alignof(T)>::give(p);
  }
  template <class U>
  friend bool operator==(const PoolAllocator&, const PoolAllocator<U>&) noexcept {
    return true;
  }
};

}  // namespace arpg::runtime
