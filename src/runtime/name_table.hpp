#pragma once

#include <cstddef>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/name_hash.hpp"
#include "runtime/open_probe.hpp"
#include "runtime/shared_text.hpp"
#include "runtime/value.hpp"

namespace arpg::runtime {

// The global names of a state and their values. A host call finds its function here by name
// every time, so a lookup is one hash of the name and, nearly always, one probe: the index is
// open-addressed over a power of two (no division), and each of its slots holds the whole hash
// and the name itself (inline up to 15 bytes), so that a probe reads nothing but the slot until
// it has found the name. Names are never removed (a global set to nil keeps its entry), so the
// value of a name stays where it is for the life of the table: a caller may keep a reference
// to it.
//
// Invariant: every value in `values_` has exactly one slot in `index_`, reached by a probe from
// its hash without passing a free slot, and no other slot holds a value; `index_` is empty or a
// power of two long (`mask_` its length less one) and at most half full, so that probes stay
// short and always meet a free slot.
class NameTable {
 public:
  Value* find(std::string_view name) noexcept {
    return const_cast<Value*>(std::as_const(*this).find(name));
  }
  const Value* find(std::string_view name) const noexcept {
    if (index_.empty())
      return nullptr;
    const std::size_t hash = NameHash{}(name);
    // A free slot holds no value: the answer is then none.
    return index_[probeSlots(hash, mask_,
                             [&](std::size_t i) {
                               const Slot& s = index_[i];
                               return !s.value ||
                                      (s.hash == hash && NameEqual{}(s.name.view(), name));
                             })]
        .value;
  }
  // The value of `name`, entered as nil when the name is new.
  Value& at(std::string_view name);
  std::size_t size() const { return values_.size(); }

 private:
  struct Slot {
    std::size_t hash = 0;
    Value* value = nullptr;  // none: an empty slot
    SharedText name;
  };

  void grow();
  void place(Slot slot);

  std::deque<Value> values_;  // a deque: values keep their place as it grows
  std::vector<Slot> index_;   // a power of two long, at most half full
  std::size_t mask_ = 0;
};

}  // namespace arpg::runtime
