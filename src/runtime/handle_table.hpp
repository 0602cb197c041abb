#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace arpg::runtime {

class HandleTable;
inline HandleTable& hostHandles();

// A native object of the host, seen by the layer as a handle: a slot of the handle table and
// the slot's generation. The layer never owns or frees what it names. Each handle is made for one
// host class, so that it is never read as the wrong type, and once the object is retired every
// handle of it answers no object.
struct HostHandle {
  std::uint32_t index = 0;  // 0: no object
  std::uint32_t generation = 0;

  template <class T>
  static const void* tagOf() {
    static const char marker = 0;
    return &marker;
  }
  template <class T>
  static HostHandle of(T* object);
  // The one way from a handle to its object: none when the object has been retired or the
  // handle was made for another class.
  template <class T>
  [[gnu::always_inline]] T* as() const;
  friend bool operator==(const HostHandle&, const HostHandle&) = default;
};

// The slots behind every host handle. A handle is an index and the generation that its slot had
// when the handle was made; an object that goes is retired, which moves its slot's generation on
// and frees the slot for the next object. So a handle kept past its object answers no object
// instead of reaching freed memory, and a reused slot never aliases the object that had it before.
// A slot whose generation has reached the last one is retired for good instead of going round to
// the first again, where a handle kept since its first object would answer the next one.
//
// One table serves every state and thread of the process: the host retires an object without
// saying which states saw it, and after that no handle of it answers anywhere. Issue and retire
// take the table's lock. Resolve, on every call of a host API, takes none and reads the slot as
// it is: slots never move (they lie in buckets that are never given back), and the host retires
// an object on the thread of the states that were handed it, or while none of them is in a call
// (README, embedding). So the retirement happened before every later resolve of the object's
// handles, which then find a later generation, and a slot's object never changes while a handle
// of that object is being resolved.
class HandleTable {
 public:
  // `firstGeneration` is the generation of every new slot: 0, except for a test that starts
  // slots near the last generation instead of retiring an object 2^32 times.
  explicit HandleTable(std::uint32_t firstGeneration = 0);
  ~HandleTable();
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  // The handle of `object` as host class `tag`: the same handle as long as the object is not
  // retired. A search under the lock: an object bound before each of its callbacks keeps its
  // handle and resolves it instead (runtime/kept_handles.hpp).
  HostHandle issue(void* object, const void* tag);
  // Every handle of `object` as `tag` answers no object from now on. An object that has no
  // handle is ignored.
  void retire(const void* object, const void* tag);
  // The object of the handle (`index`, `generation`) if it is still there and of class `tag`,
  // else none. Inline: every call of a host API resolves its handle.
  [[gnu::always_inline]] void* resolve(std::uint32_t index, std::uint32_t generation,
                                       const void* tag) const {
    const Slot* s = slotAt(index);
    if (!s || s->generation.load(std::memory_order_relaxed) != generation ||
        s->tag.load(std::memory_order_relaxed) != tag)
      return nullptr;
    return s->object.load(std::memory_order_relaxed);
  }

  // Objects with a live handle, and slots held (live, free or retired for good): the second
  // passes the largest number of objects alive at one time by one slot per 2^32 retirements at
  // most.
  std::size_t liveCount() const;
  std::size_t slotCount() const;
  // How many objects were retired so far: a holder of an object that sees the count where it was
  // when it resolved the object's handle knows the object is still there without resolving the
  // handle again. Read without the lock, as resolve is: a retirement of the holder's object
  // happened before (see above), and one of another thread's object only makes it resolve again.
  std::uint64_t retirements() const { return retirements_.load(std::memory_order_relaxed); }

 private:
  struct Slot {
    std::atomic<std::uint32_t> generation{0};
    std::atomic<void*> object{nullptr};
    std::atomic<const void*> tag{nullptr};
  };
  // The slot of each live (object, tag), open-addressed: a buff is bound again before each of its
  // callbacks, so finding a bound object must cost no more than a probe or two.
  struct Entry {
    const void* object = nullptr;  // none: an empty entry
    const void* tag = nullptr;
    std::uint32_t slot = 0;
  };

  // Slot i (from 0) lies in bucket k, of kFirstBucket << k slots, where i + kFirstBucket has
  // its highest bit at kFirstBucketBits + k: buckets double, so a table that grows never moves a
  // slot, and 27 of them hold every index a handle can name.
  static constexpr unsigned kFirstBucketBits = 6;
  static constexpr std::uint64_t kFirstBucket = std::uint64_t{1} << kFirstBucketBits;
  static constexpr std::size_t kBuckets = 27;

  // The slot of handle index `index` (from 1), or none when its bucket was never made.
  Slot* slotAt(std::uint32_t index) const {
    if (index == 0)
      return nullptr;
    std::uint64_t at = std::uint64_t{index} - 1 + kFirstBucket;
    auto bucket = static_cast<unsigned>(std::bit_width(at)) - 1 - kFirstBucketBits;
    Slot* slots = buckets_[bucket].load(std::memory_order_acquire);
    return slots ? slots + (at - (kFirstBucket << bucket)) : nullptr;
  }

  // Objects of one class lie at a fixed stride: the multiply spreads them over the whole table.
  std::size_t home(const void* object, const void* tag) const {
    auto a = reinterpret_cast<std::uintptr_t>(object);
    auto b = reinterpret_cast<std::uintptr_t>(tag);
    return static_cast<std::size_t>(((a ^ (b << 1)) * 0x9e3779b97f4a7c15ull) >> shift_);
  }
  std::size_t find(const void* object, const void* tag) const;
  bool newSlot(std::uint32_t& made);
  void grow();

  std::atomic<Slot*> buckets_[kBuckets] = {};
  std::atomic<std::uint64_t> retirements_{0};  // written under the lock
  // Everything below is read and written under the lock only.
  mutable std::mutex lock_;
  std::uint32_t firstGeneration_;
  std::uint32_t slotCount_ = 0;
  std::vector<std::uint32_t> free_;
  std::vector<Entry> entries_;  // a power of two long, at most half full
  std::size_t live_ = 0;
  unsigned shift_ = 64;
};

// The one table of the process. Never destroyed: values held by objects that are freed at exit
// may still be resolved then.
inline HandleTable& hostHandles() {
  static HandleTable* const table = new HandleTable;
  return *table;
}

template <class T>
HostHandle HostHandle::of(T* object) {
  return hostHandles().issue(static_cast<void*>(object), tagOf<T>());
}

template <class T>
[[gnu::always_inline]] inline T* HostHandle::as() const {
  return static_cast<T*>(hostHandles().resolve(index, generation, tagOf<T>()));
}

}  // namespace arpg::runtime
