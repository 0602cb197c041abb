#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime/handle_table.hpp"

namespace arpg::runtime {

// The handles of the host objects of class T that one state binds again and again (an AI object
// before each of its callbacks): what HostHandle::of answers for each, kept from the first time
// it was asked for. Finding an object's handle in the handle table is a search under its lock;
// checking a kept one is a look at its slot, which is what a bind before every callback needs.
//
// Invariant: each entry holds an object and a handle that was issued for it, and an entry is
// answered only while that handle still resolves to that very object. So an object that was
// retired (its handles answer no object), or whose address a new object now has, is issued a
// handle afresh, exactly as HostHandle::of would answer. Entries are placed by address, one per
// place: two objects that meet at one place each take the place in turn, which costs a search
// but never answers the other one's handle. The entries belong to the state's thread, as the
// state does; the table they check is the process's.
template <class T, std::size_t N = 256>
class KeptHandles {
  static_assert((N & (N - 1)) == 0, "the places are a power of two");

 public:
  // The handle of `object`, none for no object.
  HostHandle of(T* object) {
    Entry& e = entries_[place(object)];
    if (e.object != object ||
        hostHandles().resolve(e.handle.index, e.handle.generation, HostHandle::tagOf<T>()) !=
            static_cast<void*>(object)) {
      e.object = object;
      e.handle = HostHandle::of(object);
    }
    return e.handle;
  }

 private:
  struct Entry {
    T* object = nullptr;
    HostHandle handle;
  };
  // Objects of one class lie at a fixed stride: the multiply spreads them over every place.
  static std::size_t place(const T* object) {
    auto a = reinterpret_cast<std::uintptr_t>(object);
    return static_cast<std::size_t>((std::uint64_t{a} * 0x9e3779b97f4a7c15ull) >> 40) & (N - 1);
  }
  std::array<Entry, N> entries_{};
};

}  // namespace arpg::runtime
