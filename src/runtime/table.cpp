#include "runtime/table.hpp"

#include <cmath>
#include <functional>

#include "runtime/block_pool.hpp"
#include "runtime/function.hpp"
#include "runtime/open_probe.hpp"

namespace arpg::runtime {

TablePtr Table::list(std::initializer_list<Value> items) {
  TablePtr t = make();
  for (const Value& v : items)
    t->append(v);
  return t;
}

// The tables that die with this one are taken out and freed one after another, each giving up its
// own dying tables first, so that freeing a deep chain of tables costs one stack frame, not one
// per level (a host table 200,000 levels deep would run the stack out).
Table::~Table() {
  std::vector<TablePtr> dying;
  takeDying(dying);
  while (!dying.empty()) {
    TablePtr t = std::move(dying.back());
    dying.pop_back();
    t->takeDying(dying);
  }
}

// Takes out every table held only here. A table held more than once lets go of its reference on
// the way, so that the last one, when it is here too, is taken: a list kept both under 1 and
// under "list" would otherwise die in the destructor of the entries, one frame per level.
void Table::takeDying(std::vector<TablePtr>& out) {
  auto take = [&out](Value& v) {
    auto* t = std::get_if<TablePtr>(&v.v_);
    if (!t || !*t)
      return;
    if (t->use_count() == 1)
      out.push_back(std::move(*t));
    else
      t->reset();  // another reference holds it: this one cannot free it
  };
  for (Value& v : array_)
    take(v);
  for (Entry& e : keyed_) {
    take(e.key);
    take(e.value);
  }
  if (prototype_.use_count() == 1)
    out.push_back(std::move(prototype_));
  else
    prototype_.reset();
}

std::size_t Table::hashOf(std::string_view key) {
  return std::hash<std::string_view>{}(key);
}

std::size_t Table::hashOf(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Text:
      return hashOf(v.text());
    case Value::Kind::Number: {
      double d = v.number();
      return std::hash<double>{}(d == 0 ? 0.0 : d);
    }
    case Value::Kind::Boolean:
      return v.boolean() ? 1 : 2;
    case Value::Kind::Table:
      return std::hash<const void*>{}(v.table().get());
    case Value::Kind::Function:
      return std::hash<const void*>{}(v.function().get());
    case Value::Kind::Handle:
      return std::hash<std::uint64_t>{}(std::uint64_t{v.handle().index} << 32 |
                                        v.handle().generation);
    case Value::Kind::Nil:
      return 0;
  }
  return 0;
}

namespace {
bool sameKey(const Value& stored, const Value& key) {
  return stored == key;
}
bool sameKey(const Value& stored, std::string_view key) {
  return stored.isText() && stored.text() == key;
}
}  // namespace

template <class K>
std::size_t Table::probe(const K& key, std::size_t hash) const {
  const std::uint32_t slot = slots_[probeSlots(hash, slots_.size() - 1, [&](std::size_t i) {
    return slots_[i] == kNoSlot || sameKey(keyed_[slots_[i]].key, key);
  })];
  return slot == kNoSlot ? kNotFound : slot;
}

template <class Same>
std::size_t Table::scan(Same same) const {
  for (std::size_t i = 0; i < keyed_.size(); ++i) {
    if (same(keyed_[i].key))
      return i;
  }
  return kNotFound;
}

std::size_t Table::findKeyed(const Value& key) const {
  if (key.isNil())
    return kNotFound;  // erased entries carry a nil key
  if (!slots_.empty())
    return probe(key, hashOf(key));
  return scan([&key](const Value& stored) { return stored == key; });
}

std::size_t Table::findKeyed(std::string_view key) const {
  if (!slots_.empty())
    return probe(key, hashOf(key));
  if (SharedText::fitsInline(key.size())) {
    // Nearly every name read is short: made a text once, it is compared sixteen bytes at a time.
    const Value text(key);
    return scan([&text](const Value& stored) { return Value::sameText(stored, text); });
  }
  return scan([key](const Value& stored) { return sameKey(stored, key); });
}

void Table::indexSlot(std::size_t pos) {
  const std::size_t i = probeSlots(hashOf(keyed_[pos].key), slots_.size() - 1,
                                   [this](std::size_t at) { return slots_[at] == kNoSlot; });
  slots_[i] = static_cast<std::uint32_t>(pos);
}

// Sized for twice the entries and then some, so that probes stay short until the next rebuild.
void Table::rebuildIndex() {
  slots_.clear();
  if (keyed_.size() <= kLinearKeys)
    return;
  std::size_t size = 32;
  while (size < keyed_.size() * 2)
    size *= 2;
  slots_.assign(size, kNoSlot);
  for (std::size_t i = 0; i < keyed_.size(); ++i) {
    if (!keyed_[i].key.isNil())
      indexSlot(i);
  }
}

template <class K>
void Table::addKeyed(K&& key, Value&& value) {
  keyed_.emplace_back(std::forward<K>(key), std::move(value));
  noteAdded();
}

// Counts and indexes the entry just put at the end of the keyed part.
void Table::noteAdded() {
  if (keyed_.back().key.isNumber())
    ++numberKeys_;
  if (slots_.empty() ? keyed_.size() > kLinearKeys : keyed_.size() * 2 > slots_.size()) {
    rebuildIndex();
  } else if (!slots_.empty()) {
    indexSlot(keyed_.size() - 1);
  }
}

bool Table::arrayIndex(const Value& key, std::size_t& index) {
  if (!key.isNumber())
    return false;
  double d = key.number();
  if (!(d >= 1) || d > 4.0e9 || std::floor(d) != d)
    return false;
  index = static_cast<std::size_t>(d);
  return true;
}

Value Table::get(const Value& key) const {
  if (hook_.hook && key.isText()) [[unlikely]]
    return get(key.text());
  return getOwn(key);
}

Value Table::getOwn(const Value& key) const {
  std::size_t i = 0;
  if (arrayIndex(key, i) && i <= array_.size())
    return array_[i - 1];
  std::size_t pos = findKeyed(key);
  return pos == kNotFound ? Value() : keyed_[pos].value;
}

std::size_t Table::findAt(const Value& key, std::uint32_t& hint) const {
  if (hint < keyed_.size() && keyed_[hint].key == key && !key.isNil())
    return hint;
  std::size_t pos = findKeyed(key);
  if (pos != kNotFound)
    hint = static_cast<std::uint32_t>(pos);
  return pos;
}

Value Table::getOwnAt(const Value& key, std::uint32_t& hint) const {
  std::size_t i = 0;
  if (arrayIndex(key, i))
    return getOwn(key);
  std::size_t pos = findAt(key, hint);
  return pos == kNotFound ? Value() : keyed_[pos].value;
}

const Value* Table::findOwnAtSearch(const Value& key, std::uint32_t& hint) const {
  std::size_t i = 0;
  if (arrayIndex(key, i))
    return nullptr;
  std::size_t pos = findAt(key, hint);
  return pos == kNotFound ? nullptr : &keyed_[pos].value;
}

void Table::setOwnAtSearch(const Value& key, const Value& value, std::uint32_t& hint) {
  std::size_t i = 0;
  if (!value.isNil() && !arrayIndex(key, i)) {
    std::size_t pos = findAt(key, hint);
    if (pos != kNotFound) {
      keyed_[pos].value = value;
      return;
    }
    // A text the table lacks (every property a new record is given): setOwn would look for it
    // again before adding it.
    if (key.isText()) {
      addKeyed(key, Value(value));
      return;
    }
  }
  setOwn(key, value);
}

Value Table::get(std::string_view key) const {
  if (hook_.hook) [[unlikely]] {
    Value out;
    if (hook_.hook->get(key, out))
      return out;
  }
  std::size_t pos = findKeyed(key);
  return pos == kNotFound ? Value() : keyed_[pos].value;
}

Value Table::get(double index) const {
  return get(Value(index));
}

namespace {
// Prototype chains are short (class, base); the bound stops a chain that loops.
constexpr int kMaxPrototypeHops = 64;

template <class K>
Value memberOf(const Table& start, const K& key) {
  const Table* t = &start;
  for (int hop = 0; t && hop <= kMaxPrototypeHops; ++hop) {
    Value v = t->get(key);
    if (!v.isNil())
      return v;
    t = t->prototype().get();
  }
  return Value();
}
}  // namespace

Value Table::member(const Value& key) const {
  return memberOf(*this, key);
}
Value Table::member(std::string_view key) const {
  return memberOf(*this, key);
}

void Table::set(const Value& key, Value value) {
  if (key.isNil())
    return;
  if (hook_.hook && key.isText()) [[unlikely]] {
    setText(key.text(), std::move(value));
    return;
  }
  setOwn(key, std::move(value));
}

void Table::setOwn(const Value& key, Value value) {
  if (key.isNil())
    return;
  if (key.isNumber() && std::isnan(key.number()))
    return;
  std::size_t i = 0;
  if (arrayIndex(key, i)) {
    if (i <= array_.size()) {
      array_[i - 1] = std::move(value);
      while (!array_.empty() && array_.back().isNil())
        array_.pop_back();
      return;
    }
    if (i == array_.size() + 1) {
      if (value.isNil()) {
        eraseKeyed(key);
        return;
      }
      eraseKeyed(key);
      array_.push_back(std::move(value));
      migrateFromKeyed();
      return;
    }
  }
  if (value.isNil()) {
    eraseKeyed(key);
  } else {
    setKeyed(key, std::move(value));
  }
}

void Table::setKeyed(const Value& key, Value&& value) {
  std::size_t pos = findKeyed(key);
  if (pos != kNotFound) {
    keyed_[pos].value = std::move(value);
    return;
  }
  addKeyed(key, std::move(value));
}

// A text key never belongs to the array part, and it is looked up without building a Value.
void Table::setText(std::string_view key, Value&& value) {
  if (hook_.hook && hook_.hook->set(key, value)) [[unlikely]]
    return;
  std::size_t pos = findKeyed(key);
  if (value.isNil()) {
    if (pos != kNotFound)
      eraseAt(pos);
  } else if (pos != kNotFound) {
    keyed_[pos].value = std::move(value);
  } else {
    addKeyed(key, std::move(value));
  }
}

void Table::eraseKeyed(const Value& key) {
  std::size_t pos = findKeyed(key);
  if (pos != kNotFound)
    eraseAt(pos);
}

void Table::eraseAt(std::size_t pos) {
  if (keyed_[pos].key.isNumber())
    --numberKeys_;
  keyed_[pos] = Entry{};
  if (++erased_ > 16 && erased_ * 2 > keyed_.size())
    compact();
}

void Table::compact() {
  SmallVector<Entry, kInlineKeys> kept;
  kept.reserve(keyed_.size() - erased_);
  for (Entry& e : keyed_) {
    if (!e.key.isNil())
      kept.emplace_back(std::move(e));
  }
  keyed_ = std::move(kept);
  erased_ = 0;
  rebuildIndex();
}

// Keys n+1, n+2, ... that were set in the keyed part before the array reached them belong to
// the array once it does.
void Table::migrateFromKeyed() {
  while (numberKeys_ > 0) {
    std::size_t pos = findKeyed(Value(static_cast<double>(array_.size() + 1)));
    if (pos == kNotFound)
      return;
    Value v = std::move(keyed_[pos].value);
    eraseAt(pos);
    array_.push_back(std::move(v));
  }
}

void Table::append(Value value) {
  if (value.isNil())
    return;
  array_.push_back(std::move(value));
  migrateFromKeyed();
}

void Table::appendAll(Value* first, Value* last) {
  if (first == last)
    return;
  array_.reserve(array_.size() + static_cast<std::size_t>(last - first));
  if (numberKeys_ > 0) {
    for (; first != last; ++first)
      append(std::move(*first));
    return;
  }
  // No number key waits in the keyed part, so nothing can move into the array on the way.
  for (; first != last; ++first) {
    if (!first->isNil())
      array_.push_back(std::move(*first));
  }
}

void Table::insert(std::size_t pos, Value value) {
  if (value.isNil())
    return;
  if (pos < 1 || pos > array_.size() + 1)
    pos = array_.size() + 1;
  array_.insert(array_.begin() + static_cast<std::ptrdiff_t>(pos - 1), std::move(value));
  migrateFromKeyed();
}

Value Table::removeAt(std::size_t pos) {
  if (pos < 1 || pos > array_.size())
    return Value();
  Value v = std::move(array_[pos - 1]);
  array_.erase(array_.begin() + static_cast<std::ptrdiff_t>(pos - 1));
  while (!array_.empty() && array_.back().isNil())
    array_.pop_back();
  return v;
}

std::vector<Table::Entry> Table::entries() const {
  std::vector<Entry> out;
  forEach([&](const Value& k, const Value& v) { out.push_back(Entry{k, v}); });
  return out;
}

}  // namespace arpg::runtime
