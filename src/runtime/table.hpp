#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/value.hpp"

namespace arpg::runtime {

// A table of the script state: a 1-based array part (keys 1..n) and a keyed part that keeps its
// keys in insertion order, so that walks, logs and traces come out the same on every run.
class Table {
 public:
  struct Entry {
    Value key;
    Value value;
  };

  static TablePtr make() { return std::make_shared<Table>(); }
  // A table whose array part holds `items` in order.
  static TablePtr list(std::initializer_list<Value> items);

  Value get(const Value& key) const;
  Value get(std::string_view key) const;
  Value get(double index) const;
  Value get(int index) const { return get(static_cast<double>(index)); }
  Value get(const char* key) const { return get(std::string_view(key)); }
  Value get(const std::string& key) const { return get(std::string_view(key)); }

  // Setting nil removes the key. A nil or NaN key is ignored.
  void set(const Value& key, Value value);
  void set(std::string_view key, Value value) { set(Value(key), std::move(value)); }
  void set(const char* key, Value value) { set(Value(key), std::move(value)); }
  void set(const std::string& key, Value value) { set(Value(key), std::move(value)); }
  void set(int index, Value value) { set(Value(index), std::move(value)); }

  // Length of the array part (its border).
  std::size_t length() const { return array_.size(); }
  void append(Value value);
  // Inserts at 1-based `pos` (1..length+1), moving later items up.
  void insert(std::size_t pos, Value value);
  // Removes the item at 1-based `pos`, moving later items down; answers it (nil when absent).
  Value removeAt(std::size_t pos);
  const std::vector<Value>& array() const { return array_; }

  bool empty() const { return array_.empty() && index_.empty(); }

  // The record in which this one finds the members it lacks (its class), or none. Only member
  // lookups follow it; get, set and walks see this record's own entries.
  const TablePtr& prototype() const { return prototype_; }
  void setPrototype(TablePtr prototype) { prototype_ = std::move(prototype); }
  // The value under `key` here, else the first one along the prototype chain.
  Value member(const Value& key) const;
  Value member(std::string_view key) const;
  Value member(const char* key) const { return member(std::string_view(key)); }

  // Every pair: the array part in order, then the keyed part in insertion order.
  std::vector<Entry> entries() const;
  template <class F>
  void forEach(F&& f) const {
    for (std::size_t i = 0; i < array_.size(); ++i) {
      if (!array_[i].isNil())
        f(Value(static_cast<double>(i + 1)), array_[i]);
    }
    for (const Entry& e : keyed_) {
      if (!e.key.isNil())
        f(e.key, e.value);
    }
  }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const Value& v) const;
    std::size_t operator()(std::string_view s) const;
  };
  struct KeyEq {
    using is_transparent = void;
    bool operator()(const Value& a, const Value& b) const { return a == b; }
    bool operator()(const Value& a, std::string_view b) const {
      return a.isText() && a.text() == b;
    }
    bool operator()(std::string_view a, const Value& b) const {
      return b.isText() && b.text() == a;
    }
  };

  static bool arrayIndex(const Value& key, std::size_t& index);
  void eraseKeyed(const Value& key);
  void setKeyed(const Value& key, Value value);
  void migrateFromKeyed();
  void compact();

  std::vector<Value> array_;
  std::vector<Entry> keyed_;  // erased entries keep a nil key until the next compaction
  std::unordered_map<Value, std::size_t, KeyHash, KeyEq> index_;
  std::size_t erased_ = 0;
  TablePtr prototype_;
};

}  // namespace arpg::runtime
