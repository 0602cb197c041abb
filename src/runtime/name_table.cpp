/*
 * Enters new names, doubling the index first whenever one more would pass half full.
 */
#include "runtime/name_table.hpp"

namespace arpg::runtime {

Value& NameTable::at(std::string_view name) {
  if (Value* v = find(name))
    return *v;
  // With 64 slots the 33rd name gives 66 > 64 and grows.
  if ((values_.size() + 1) * 2 > index_.size())
    grow();
  Value& v = values_.emplace_back();
  place(Slot{NameHash{}(name), &v, SharedText(name)});
  return v;
}

void NameTable::place(Slot slot) {
  const std::size_t i =
      probeSlots(slot.hash, mask_, [this](std::size_t at) { return !index_[at].value; });
  index_[i] = std::move(slot);
}

void NameTable::grow() {
  std::vector<Slot> old = std::move(index_);
  const std::size_t size = old.empty() ? 64 : old.size() * 2;
  index_.clear();
  index_.resize(size);
  mask_ = size - 1;
  // The wider mask changes where probes start, so each slot is placed anew from its stored hash.
  for (Slot& s : old) {
    if (s.value)
      place(std::move(s));
  }
}

}  // namespace arpg::runtime
