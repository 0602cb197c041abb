#pragma once

#include <cstddef>
#include <cstdint>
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
  T* as() const;
  friend bool operator==(const HostHandle&, const HostHandle&) = default;
};

// The slots behind every host handle. A handle is an index and the generation that its slot had
// when the handle was made; an object that goes is retired, which moves its slot's generation on
// and frees the slot for the next object. So a handle kept past its object answers no object
// instead of reaching freed memory, and a reused slot never aliases the object that had it before.
// A slot whose generation has reached the last one is retired for good instead of going round to
// the first again, where a handle kept since its first object would answer the next one.
// The layer runs on the host's script thread, as the states do: the table is not locked.
class HandleTable {
 public:
  // `firstGeneration` is the generation of every new slot: 0, except for a test that starts
  // slots near the last generation instead of retiring an object 2^32 times.
  explicit HandleTable(std::uint32_t firstGeneration = 0) : firstGeneration_(firstGeneration) {}

  // The handle of `object` as host class `tag`: the same handle as long as the object is not
  // retired. Inline for an object that has its handle already, as nearly every one has: the AI
  // frame binds an object before each of its callbacks.
  HostHandle issue(void* object, const void* tag) {
    if (object && !entries_.empty()) [[likely]] {
      std::size_t mask = entries_.size() - 1;
      for (std::size_t i = home(object, tag); entries_[i].object; i = (i + 1) & mask) {
        const Entry& e = entries_[i];
        if (e.object == object && e.tag == tag)
          return HostHandle{e.slot + 1, slots_[e.slot].generation};
      }
    }
    return issueSlow(object, tag);
  }
  // Every handle of `object` as `tag` answers no object from now on. An object that has no
  // handle is ignored.
  void retire(const void* object, const void* tag);
  // The object of the handle (`index`, `generation`) if it is still there and of class `tag`,
  // else none. Inline: every call of a host API resolves its handle.
  void* resolve(std::uint32_t index, std::uint32_t generation, const void* tag) const {
    if (index == 0 || index > slots_.size())
      return nullptr;
    const Slot& s = slots_[index - 1];
    return s.generation == generation && s.tag == tag ? s.object : nullptr;
  }

  // Objects with a live handle, and slots held (live, free or retired for good): the second
  // passes the largest number of objects alive at one time by one slot per 2^32 retirements at
  // most.
  std::size_t liveCount() const { return live_; }
  std::size_t slotCount() const { return slots_.size(); }
  // How many objects were retired so far: a holder of an object that sees the count where it was
  // when it resolved the object's handle knows the object is still there without resolving the
  // handle again.
  std::uint64_t retirements() const { return retirements_; }

 private:
  struct Slot {
    void* object = nullptr;
    const void* tag = nullptr;
    std::uint32_t generation = 0;
  };
  // The slot of each live (object, tag), open-addressed: the AI frame binds each of its objects
  // again at every callback, so finding a bound object must cost no more than a probe or two.
  struct Entry {
    const void* object = nullptr;  // none: an empty entry
    const void* tag = nullptr;
    std::uint32_t slot = 0;
  };

  // Objects of one class lie at a fixed stride: the multiply spreads them over the whole table.
  std::size_t home(const void* object, const void* tag) const {
    auto a = reinterpret_cast<std::uintptr_t>(object);
    auto b = reinterpret_cast<std::uintptr_t>(tag);
    return static_cast<std::size_t>(((a ^ (b << 1)) * 0x9e3779b97f4a7c15ull) >> shift_);
  }
  std::size_t find(const void* object, const void* tag) const;
  HostHandle issueSlow(void* object, const void* tag);
  void grow();

  std::uint32_t firstGeneration_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<Entry> entries_;  // a power of two long, at most half full
  std::size_t live_ = 0;
  std::uint64_t retirements_ = 0;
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
T* HostHandle::as() const {
  return static_cast<T*>(hostHandles().resolve(index, generation, tagOf<T>()));
}

}  // namespace arpg::runtime
