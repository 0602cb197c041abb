#include "runtime/handle_table.hpp"

#include <functional>

#include "runtime/value.hpp"

namespace arpg::runtime {

std::size_t HandleTable::KeyHash::operator()(const Key& k) const {
  std::size_t a = std::hash<const void*>{}(k.object);
  std::size_t b = std::hash<const void*>{}(k.tag);
  return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

std::size_t HandleTable::recentOf(const void* object, const void* tag) {
  auto a = reinterpret_cast<std::uintptr_t>(object);
  auto b = reinterpret_cast<std::uintptr_t>(tag);
  return ((a >> 4) ^ (a >> 13) ^ (b >> 3)) % kRecent;
}

HostHandle HandleTable::issue(void* object, const void* tag) {
  if (!object)
    return HostHandle{};
  Recent& recent = recent_[recentOf(object, tag)];
  if (recent.object == object && recent.tag == tag)
    return HostHandle{recent.slot + 1, slots_[recent.slot].generation};
  auto [it, added] = byObject_.try_emplace(Key{object, tag}, 0);
  if (added) {
    if (free_.empty()) {
      it->second = static_cast<std::uint32_t>(slots_.size());
      slots_.push_back(Slot{});
    } else {
      it->second = free_.back();
      free_.pop_back();
    }
    Slot& s = slots_[it->second];
    s.object = object;
    s.tag = tag;
  }
  recent = Recent{object, tag, it->second};
  // Slot indexes start at 1 in a handle: the zero handle is no object.
  return HostHandle{it->second + 1, slots_[it->second].generation};
}

void HandleTable::retire(const void* object, const void* tag) {
  if (Recent& recent = recent_[recentOf(object, tag)]; recent.object == object && recent.tag == tag)
    recent = Recent{};
  auto it = byObject_.find(Key{object, tag});
  if (it == byObject_.end())
    return;
  Slot& s = slots_[it->second];
  s.object = nullptr;
  s.tag = nullptr;
  ++s.generation;
  free_.push_back(it->second);
  byObject_.erase(it);
}

void* HandleTable::resolve(const HostHandle& handle, const void* tag) const {
  if (handle.index == 0 || handle.index > slots_.size())
    return nullptr;
  const Slot& s = slots_[handle.index - 1];
  if (s.generation != handle.generation || s.tag != tag)
    return nullptr;
  return s.object;
}

HandleTable& hostHandles() {
  // Never destroyed: values held by objects that are freed at exit may still be resolved then.
  static HandleTable* table = new HandleTable;
  return *table;
}

}  // namespace arpg::runtime
