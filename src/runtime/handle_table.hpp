#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace arpg::runtime {

struct HostHandle;

// The slots behind every host handle. A handle is an index and the generation that its slot had
// when the handle was made; an object that goes is retired, which moves its slot's generation on
// and frees the slot for the next object. So a handle kept past its object answers no object
// instead of reaching freed memory, and a reused slot never aliases the object that had it before.
// The layer runs on the host's script thread, as the states do: the table is not locked.
class HandleTable {
 public:
  // The handle of `object` as host class `tag`: the same handle as long as the object is not
  // retired.
  HostHandle issue(void* object, const void* tag);
  // Every handle of `object` as `tag` answers no object from now on. An object that has no
  // handle is ignored.
  void retire(const void* object, const void* tag);
  // The object of `handle` if it is still there and of class `tag`, else none.
  void* resolve(const HostHandle& handle, const void* tag) const;

  // Objects with a live handle, and slots held (live or free): the second never passes the
  // largest number of objects alive at one time.
  std::size_t liveCount() const { return byObject_.size(); }
  std::size_t slotCount() const { return slots_.size(); }

 private:
  struct Slot {
    void* object = nullptr;
    const void* tag = nullptr;
    std::uint32_t generation = 0;
  };
  struct Key {
    const void* object;
    const void* tag;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  // The slots of objects bound lately, by a cheap hash of the object: the AI frame binds each of
  // its objects again at every callback, and this spares those bindings the map.
  struct Recent {
    const void* object = nullptr;
    const void* tag = nullptr;
    std::uint32_t slot = 0;
  };
  static constexpr std::size_t kRecent = 512;
  static std::size_t recentOf(const void* object, const void* tag);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::unordered_map<Key, std::uint32_t, KeyHash> byObject_;
  std::array<Recent, kRecent> recent_{};
};

// The one table of the process.
HandleTable& hostHandles();

}  // namespace arpg::runtime
