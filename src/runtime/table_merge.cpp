// The merge of one record into another, apart from the rest of the table: a bus listener's copy
// of an order is written over for every order to every listener, and this loop is compiled for
// that case alone.
#include "runtime/table.hpp"

namespace arpg::runtime {

void Table::setAll(const Table& from) {
  if (&from == this)
    return;
  for (std::size_t i = 0; i < from.array_.size(); ++i) {
    if (!from.array_[i].isNil())
      set(Value(static_cast<double>(i + 1)), from.array_[i]);
  }
  // A sender fills its records in one order, and the copies made of them keep it: the entry at
  // the same position is tried before a search. The run of text keys found in place comes first,
  // each value written over the one in place (a number or a text over one of its kind in place).
  std::size_t at = 0;
  const Entry* e = from.keyed_.begin();
  const Entry* const end = from.keyed_.end();
  if (!hook_.hook) {
    Entry* to = keyed_.begin();
    const Entry* const toEnd = keyed_.end();
    for (; e != end && to != toEnd && Value::sameText(e->key, to->key); ++e, ++to, ++at)
      to->value = e->value;
  }
  for (; e != end; ++e) {
    if (e->key.isNil())
      continue;
    if (!hook_.hook && at < keyed_.size() && keyed_[at].key == e->key) {
      keyed_[at].value = e->value;
    } else {
      set(e->key, e->value);
    }
    ++at;
  }
}

}  // namespace arpg::runtime
