#include "runtime/table.hpp"

#include <cmath>
#include <functional>

#include "runtime/function.hpp"

namespace arpg::runtime {

TablePtr Table::list(std::initializer_list<Value> items) {
  TablePtr t = make();
  for (const Value& v : items)
    t->append(v);
  return t;
}

std::size_t Table::KeyHash::operator()(std::string_view s) const {
  return std::hash<std::string_view>{}(s);
}

std::size_t Table::KeyHash::operator()(const Value& v) const {
  switch (v.kind()) {
    case Value::Kind::Text:
      return (*this)(v.text());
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
      return std::hash<const void*>{}(v.handle().object);
    case Value::Kind::Nil:
      return 0;
  }
  return 0;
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
  std::size_t i = 0;
  if (arrayIndex(key, i) && i <= array_.size())
    return array_[i - 1];
  auto it = index_.find(key);
  return it == index_.end() ? Value() : keyed_[it->second].value;
}

Value Table::get(std::string_view key) const {
  auto it = index_.find(key);
  return it == index_.end() ? Value() : keyed_[it->second].value;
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

void Table::setKeyed(const Value& key, Value value) {
  auto it = index_.find(key);
  if (it != index_.end()) {
    keyed_[it->second].value = std::move(value);
    return;
  }
  index_.emplace(key, keyed_.size());
  keyed_.push_back(Entry{key, std::move(value)});
}

void Table::eraseKeyed(const Value& key) {
  auto it = index_.find(key);
  if (it == index_.end())
    return;
  keyed_[it->second] = Entry{};
  index_.erase(it);
  if (++erased_ > 16 && erased_ * 2 > keyed_.size())
    compact();
}

void Table::compact() {
  std::vector<Entry> kept;
  kept.reserve(index_.size());
  for (Entry& e : keyed_) {
    if (!e.key.isNil())
      kept.push_back(std::move(e));
  }
  keyed_ = std::move(kept);
  index_.clear();
  for (std::size_t i = 0; i < keyed_.size(); ++i)
    index_.emplace(keyed_[i].key, i);
  erased_ = 0;
}

// Keys n+1, n+2, ... that were set in the keyed part before the array reached them belong to
// the array once it does.
void Table::migrateFromKeyed() {
  while (!index_.empty()) {
    Value next(static_cast<double>(array_.size() + 1));
    auto it = index_.find(next);
    if (it == index_.end())
      return;
    Value v = std::move(keyed_[it->second].value);
    eraseKeyed(next);
    array_.push_back(std::move(v));
  }
}

void Table::append(Value value) {
  if (value.isNil())
    return;
  array_.push_back(std::move(value));
  migrateFromKeyed();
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
