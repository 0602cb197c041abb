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
  // a number or a text copied over one of its kind as its bytes.
  std::size_t at = 0;
  const Entry* e = from.keyed_.begin();
  const Entry* const end = from.keyed_.end();
  if (!hook_.hook) {
    Entry* const to = keyed_.begin();
    const std::size_t n = keyed_.size();
    for (; e != end && at < n; ++e, ++at) {
      const SharedText* key = std::get_if<SharedText>(&e->key.v_);
      const SharedText* here = std::get_if<SharedText>(&to[at].key.v_);
      if (!key || !here || !(*key == *here))
        break;
      Value& value = to[at].value;
      if (double* d = std::get_if<double>(&value.v_)) {
        if (const double* x = std::get_if<double>(&e->value.v_)) {
          *d = *x;
          continue;
        }
      } else if (SharedText* t = std::get_if<SharedText>(&value.v_)) {
        if (const SharedText* x = std::get_if<SharedText>(&e->value.v_)) {
          *t = *x;
          continue;
        }
      }
      value = e->value;
    }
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
