#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/block_pool.hpp"
#include "runtime/small_vector.hpp"
#include "runtime/value.hpp"

namespace arpg::runtime {

// Answers reads and writes of some text keys of a table in place of the table's own entries, so
// that a record kept typed elsewhere shows through a table. Keys it does not claim go to the table.
// Walks see only the table's own entries, and a copy of the table does not keep the hook.
class TableHook {
 public:
  virtual ~TableHook() = default;
  // True when `key` is claimed; its value is then in `out`.
  virtual bool get(std::string_view key, Value& out) const = 0;
  // True when `key` is claimed; the write is then taken (or refused with a ScriptError).
  virtual bool set(std::string_view key, const Value& value) = 0;
};

// A table of the script state: a 1-based array part (keys 1..n) and a keyed part that keeps its
// keys in insertion order, so that walks, logs and traces come out the same on every run.
//
// Invariants, which every write keeps and every read counts on:
// - `array_` holds keys 1..length() in order and never ends in nil (a nil inside it is a hole).
// - The keyed part holds each key at most once and none in 1..length() + 1 (a key that the
//   array part reaches moves into it). An erased entry stays in place with a nil key, which
//   matches nothing, until the next compaction; `erased_` counts them, and `numberKeys_` counts
//   the live entries under number keys (only those can move into the array part).
// - `slots_` is empty exactly while the keyed part, erased entries included, holds at most
//   kLinearKeys entries (a scan finds them); otherwise it is a power of two long, at most half
//   full, and holds the position of every entry of the keyed part, each reached by a probe from
//   its key's hash that passes no free slot.
// - A hint (the `std::uint32_t&` of the *At calls) is a guess of a position in the keyed part and
//   may be anything: it is checked against the key before it is used.
class Table {
 public:
  struct Entry {
    Entry() = default;
    // Builds both halves in place: a key from a text or a Value, a value moved in once.
    template <class K, class V>
    Entry(K&& k, V&& v) : key(std::forward<K>(k)), value(std::forward<V>(v)) {}
    // The value is the answer of `build`, made in place.
    struct Built {};
    template <class F>
    Entry(Built, std::string_view k, F& build) : key(k), value(build()) {}

    Value key;
    Value value;
  };

  // Written out, not defaulted: a defaulted constructor makes make_shared zero the whole object
  // before the members are set, which costs a record of the host's texts a tenth of its read.
  Table() noexcept {}
  ~Table();
  Table(const Table&) = default;
  Table(Table&&) noexcept = default;
  Table& operator=(const Table&) = default;
  Table& operator=(Table&&) noexcept = default;

  // The hook stays owned by the caller, who must clear it (nullptr) before it goes.
  void setHook(TableHook* hook) { hook_.hook = hook; }
  TableHook* hook() const { return hook_.hook; }

  // Tables come from a pool: records of the host's texts build and free dozens at a time.
  static TablePtr make() { return std::allocate_shared<Table>(PoolAllocator<Table>()); }
  // A table whose array part holds `items` in order.
  static TablePtr list(std::initializer_list<Value> items);

  Value get(const Value& key) const;
  Value get(std::string_view key) const;
  Value get(double index) const;
  Value get(int index) const { return get(static_cast<double>(index)); }
  Value get(const char* key) const { return get(std::string_view(key)); }
  Value get(const std::string& key) const { return get(std::string_view(key)); }

  // As get and set, past the hook: for a caller that knows the hook claims no such key.
  Value getOwn(const Value& key) const;
  void setOwn(const Value& key, Value value);

  // As getOwn and setOwn, for a caller that comes back to one key of tables made alike (the
  // records of one kind hold their keys in one order): the search starts at `hint`, where the
  // key was last found, and `hint` is moved to where it is found now.
  Value getOwnAt(const Value& key, std::uint32_t& hint) const;
  // The value stored under a key that is not an index of the array part, or none: a reader
  // that only looks at it makes no copy.
  const Value* findOwnAt(const Value& key, std::uint32_t& hint) const {
    // A text is never an index of the array part: a hit at the hint is the answer.
    if (textAt(hint, key))
      return &keyed_[hint].value;
    return findOwnAtSearch(key, hint);
  }
  void setOwnAt(const Value& key, const Value& value, std::uint32_t& hint) {
    // A behaviour's counters and flags are written here on every run of its graph.
    if (!value.isNil() && textAt(hint, key)) {
      keyed_[hint].value = value;
      return;
    }
    setOwnAtSearch(key, value, hint);
  }
  // Sets every pair of `from` here, as set does, in `from`'s order.
  void setAll(const Table& from);

  // Setting nil removes the key. A nil or NaN key is ignored.
  void set(const Value& key, Value value);
  void set(std::string_view key, Value value) { setText(key, std::move(value)); }
  void set(const char* key, Value value) { setText(key, std::move(value)); }
  void set(const std::string& key, Value value) { setText(key, std::move(value)); }
  void set(int index, Value value) { set(Value(index), std::move(value)); }

  // As set under a text key, for a reader that builds each record once: the value that `build`
  // answers is made in its place in the table instead of being moved there. `build` must not
  // touch this table; a nil answer stores nothing.
  template <class Build>
  void setBuilt(std::string_view key, Build&& build) {
    if (hook_.hook || findKeyed(key) != kNotFound) {
      setText(key, build());  // a key given twice: the later value wins
      return;
    }
    addBuilt(key, build);
  }
  // As setBuilt, for a key that the caller knows this table does not hold yet.
  template <class Build>
  void addBuilt(std::string_view key, Build&& build) {
    if (hook_.hook) [[unlikely]] {
      setText(key, build());
      return;
    }
    if (keyed_.emplace_back(Entry::Built{}, key, build).value.isNil()) {
      keyed_.pop_back();
      return;
    }
    // A text key counts for nothing in the array part: only the index may need the entry.
    if (!slots_.empty() || keyed_.size() > kLinearKeys)
      noteAdded();
  }

  // Length of the array part (its border).
  std::size_t length() const { return array_.size(); }
  void append(Value value);
  // Appends each of [first, last) in order, moved out, growing the array part once.
  void appendAll(Value* first, Value* last);
  // Inserts at 1-based `pos` (1..length+1), moving later items up.
  void insert(std::size_t pos, Value value);
  // Removes the item at 1-based `pos`, moving later items down; answers it (nil when absent).
  Value removeAt(std::size_t pos);
  const std::vector<Value>& array() const { return array_; }

  bool empty() const { return array_.empty() && keyed_.size() == erased_; }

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
  // Records of the host's texts and most module tables hold a handful of keys: a scan over them
  // beats hashing, and they never pay for an index. Past this many keys an index is kept.
  static constexpr std::size_t kLinearKeys = 8;
  // Keys kept inside the table itself: enough for a ranking row or a sign-in record.
  static constexpr std::size_t kInlineKeys = 4;
  static constexpr std::uint32_t kNoSlot = 0xffffffffu;
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

  static bool arrayIndex(const Value& key, std::size_t& index);
  static std::size_t hashOf(const Value& key);
  static std::size_t hashOf(std::string_view key);

  std::size_t findKeyed(const Value& key) const;
  std::size_t findKeyed(std::string_view key) const;
  std::size_t findAt(const Value& key, std::uint32_t& hint) const;
  const Value* findOwnAtSearch(const Value& key, std::uint32_t& hint) const;
  void setOwnAtSearch(const Value& key, const Value& value, std::uint32_t& hint);
  // Whether the entry at `hint` is under `key`, a text: the test of a hint, inline where Value's
  // equality is a call.
  bool textAt(std::uint32_t hint, const Value& key) const {
    return hint < keyed_.size() && Value::sameText(keyed_[hint].key, key);
  }
  template <class K>
  std::size_t probe(const K& key, std::size_t hash) const;
  template <class Same>
  std::size_t scan(Same same) const;
  template <class K>
  void addKeyed(K&& key, Value&& value);
  void noteAdded();
  void eraseAt(std::size_t pos);
  void eraseKeyed(const Value& key);
  void setKeyed(const Value& key, Value&& value);
  void setText(std::string_view key, Value&& value);
  void rebuildIndex();
  void indexSlot(std::size_t pos);
  void migrateFromKeyed();
  void compact();
  void takeDying(std::vector<TablePtr>& out);

  // Not carried by copies or moves: a copy is a plain table of the entries.
  struct HookRef {
    HookRef() = default;
    HookRef(const HookRef&) noexcept {}
    HookRef& operator=(const HookRef&) noexcept { return *this; }
    TableHook* hook = nullptr;
  };

  std::vector<Value> array_;
  // Erased entries keep a nil key until the next compaction.
  SmallVector<Entry, kInlineKeys> keyed_;
  // Open-addressed positions into keyed_, empty while the keyed part is small. An erased entry's
  // slot stays as a marker (its nil key matches nothing) until the next compaction.
  std::vector<std::uint32_t> slots_;
  std::size_t erased_ = 0;
  // Keyed entries under number keys: only they can move into the array part when it grows.
  std::size_t numberKeys_ = 0;
  TablePtr prototype_;
  HookRef hook_;
};

}  // namespace arpg::runtime
