#include "runtime/handle_table.hpp"

#include <limits>

namespace arpg::runtime {

// The position of the entry of (object, tag), or of the empty entry where it would go.
std::size_t HandleTable::find(const void* object, const void* tag) const {
  std::size_t mask = entries_.size() - 1;
  for (std::size_t i = home(object, tag);; i = (i + 1) & mask) {
    const Entry& e = entries_[i];
    if (!e.object || (e.object == object && e.tag == tag))
      return i;
  }
}

void HandleTable::grow() {
  std::vector<Entry> old = std::move(entries_);
  std::size_t size = old.empty() ? 64 : old.size() * 2;
  entries_.assign(size, Entry{});
  shift_ = 64;
  for (std::size_t s = size; s > 1; s >>= 1)
    --shift_;
  for (const Entry& e : old) {
    if (e.object)
      entries_[find(e.object, e.tag)] = e;
  }
}

HostHandle HandleTable::issueSlow(void* object, const void* tag) {
  if (!object)
    return HostHandle{};
  if ((live_ + 1) * 2 > entries_.size())
    grow();
  Entry& e = entries_[find(object, tag)];
  if (!e.object) {
    if (free_.empty()) {
      e.slot = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back(Slot{nullptr, nullptr, firstGeneration_});
    } else {
      e.slot = free_.back();
      free_.pop_back();
    }
    e.object = object;
    e.tag = tag;
    ++live_;
    Slot& s = slots_[e.slot];
    s.object = object;
    s.tag = tag;
  }
  // Slot indexes start at 1 in a handle: the zero handle is no object.
  return HostHandle{e.slot + 1, slots_[e.slot].generation};
}

void HandleTable::retire(const void* object, const void* tag) {
  if (!object || entries_.empty())
    return;
  std::size_t i = find(object, tag);
  if (!entries_[i].object)
    return;
  Slot& s = slots_[entries_[i].slot];
  s.object = nullptr;
  s.tag = nullptr;
  // At its last generation a slot is retired for good: going round to the first generation, it
  // would answer a handle kept since its first object. Its handles answer no object from now on.
  if (s.generation != std::numeric_limits<std::uint32_t>::max()) {
    ++s.generation;
    free_.push_back(entries_[i].slot);
  }
  --live_;
  ++retirements_;
  // Entries after the hole that could have gone into it move back, so that every probe still
  // meets its entry before an empty one.
  std::size_t mask = entries_.size() - 1;
  for (std::size_t j = (i + 1) & mask; entries_[j].object; j = (j + 1) & mask) {
    std::size_t k = home(entries_[j].object, entries_[j].tag);
    bool movable = i <= j ? (k <= i || k > j) : (k <= i && k > j);
    if (movable) {
      entries_[i] = entries_[j];
      i = j;
    }
  }
  entries_[i] = Entry{};
}

}  // namespace arpg::runtime
