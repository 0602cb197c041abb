#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "runtime/handle_table.hpp"
#include "runtime/shared_text.hpp"

namespace arpg::runtime {

class Table;
struct Function;
using TablePtr = std::shared_ptr<Table>;
using FunctionPtr = std::shared_ptr<const Function>;

// Called by the host before it frees an object that it has handed to the layer (as `T`, the
// class of its handle): every handle of it answers no object from then on.
template <class T>
void retireHostObject(T* object) {
  hostHandles().retire(static_cast<const void*>(object), HostHandle::tagOf<T>());
}

// One dynamic value of the script state: what crosses the host boundary and what the keyed
// tables hold. Equality is raw equality: numbers and texts by value, the rest by identity.
//
// Invariant: the variant in the union is always alive, and its index is the Kind (the two
// enumerations are in one order). A value of kind Table or Function holds a pointer that is not
// null: a null one given to a constructor makes nil, so `isTable()` means a table is there (only
// a table's release path, which empties the values of a table that is going, leaves one null).
// Only a text, a table or a function owns anything; the destructor runs the variant's only for
// those, and an assignment between two values of one plain kind (number over number, text over
// text, handle over handle) writes the held member in place, as the variant's assignment would,
// without its dispatch on both kinds.
class Value {
 public:
  enum class Kind : std::uint8_t { Nil, Boolean, Number, Text, Table, Function, Handle };

  constexpr Value() noexcept : v_() {}
  Value(std::nullptr_t) noexcept : v_() {}
  Value(bool b) : v_(b) {}
  Value(double d) : v_(d) {}
  Value(int i) : v_(static_cast<double>(i)) {}
  Value(long i) : v_(static_cast<double>(i)) {}
  Value(long long i) : v_(static_cast<double>(i)) {}
  Value(unsigned i) : v_(static_cast<double>(i)) {}
  Value(unsigned long i) : v_(static_cast<double>(i)) {}
  // A null text is no text: nil.
  Value(const char* s) : v_() {
    if (s)
      v_.emplace<SharedText>(std::string_view(s));
  }
  Value(const std::string& s) : v_(std::in_place_type<SharedText>, std::string_view(s)) {}
  Value(std::string_view s) : v_(std::in_place_type<SharedText>, s) {}
  Value(TablePtr t);
  Value(FunctionPtr f);
  Value(HostHandle h) : v_(h) {}
  Value(const Value& other) : v_(other.v_) {}
  Value(Value&& other) noexcept : v_(std::move(other.v_)) {}
  Value& operator=(const Value& other) {
    // A number over a number or a text over a text, what records' fields see most.
    if (!overSame<double>(other) && !overSame<SharedText>(other))
      v_ = other.v_;
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    // A handle over a handle, what the AI frame's binding of its object before every callback
    // does.
    if (!overSame<HostHandle>(other))
      v_ = std::move(other.v_);
    return *this;
  }
  // A handle over a handle in place, straight from the caller's register: the AI frame binds an
  // object before every callback, and a handle moved from a fresh value stalls on its reload.
  Value& operator=(HostHandle h) noexcept {
    if (HostHandle* held = std::get_if<HostHandle>(&v_)) {
      *held = h;
      return *this;
    }
    return *this = Value(h);
  }
  ~Value() {
    if (owns())
      v_.~Variant();
  }

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool isNil() const { return kind() == Kind::Nil; }
  bool isBoolean() const { return kind() == Kind::Boolean; }
  bool isNumber() const { return kind() == Kind::Number; }
  bool isText() const { return kind() == Kind::Text; }
  bool isTable() const { return kind() == Kind::Table; }
  bool isFunction() const { return kind() == Kind::Function; }
  bool isHandle() const { return kind() == Kind::Handle; }

  // Nil and false are false; everything else, 0 and "" included, is true.
  bool truthy() const;
  bool boolean() const { return isBoolean() && *std::get_if<bool>(&v_); }
  double number(double fallback = 0) const {
    return isNumber() ? *std::get_if<double>(&v_) : fallback;
  }
  // The number as a whole number (truncated toward zero); `fallback` when not a number.
  std::int64_t integer(std::int64_t fallback = 0) const;
  std::string_view text() const {
    return isText() ? std::get<SharedText>(v_).view() : std::string_view();
  }
  // On a temporary these answer a copy, so `const TablePtr& t = state.global("x").table();`
  // never dangles.
  const TablePtr& table() const& { return heldOr(kNoTable); }
  TablePtr table() &&;
  const FunctionPtr& function() const& { return heldOr(kNoFunction); }
  FunctionPtr function() &&;
  HostHandle handle() const { return isHandle() ? std::get<HostHandle>(v_) : HostHandle{}; }

  // The name of the kind, as diagnostics write it ("nil", "number", ...).
  std::string_view kindName() const;

  // Keys of every table lookup: numbers and texts are compared without the variant's dispatch.
  friend bool operator==(const Value& a, const Value& b) {
    if (a.v_.index() != b.v_.index())
      return false;
    switch (a.kind()) {
      case Kind::Nil:
        return true;
      case Kind::Number:
        return *std::get_if<double>(&a.v_) == *std::get_if<double>(&b.v_);
      case Kind::Text:
        return sameText(a, b);
      default:
        return a.v_ == b.v_;
    }
  }

 private:
  // A table's release path takes the tables that die with it out of its values.
  friend class Table;

  // What table() and function() answer for a value of another kind. Inline, as those are read
  // on every call and every table access.
  static inline const TablePtr kNoTable;
  static inline const FunctionPtr kNoFunction;

  // The held T, or `none` when the value holds another kind.
  template <class T>
  const T& heldOr(const T& none) const {
    const T* held = std::get_if<T>(&v_);
    return held ? *held : none;
  }
  // Both texts, and the same text: inline, where the variant's equality is a call.
  static bool sameText(const Value& a, const Value& b) {
    const auto* x = std::get_if<SharedText>(&a.v_);
    const auto* y = std::get_if<SharedText>(&b.v_);
    return x && y && *x == *y;
  }
  // When both this value and `other` hold a T, copies other's over this one's in place and
  // answers true; else changes nothing.
  template <class T>
  bool overSame(const Value& other) {
    T* mine = std::get_if<T>(&v_);
    const T* theirs = std::get_if<T>(&other.v_);
    if (!mine || !theirs)
      return false;
    *mine = *theirs;
    return true;
  }

  using Variant =
      std::variant<std::monostate, bool, double, SharedText, TablePtr, FunctionPtr, HostHandle>;
  template <Kind K, class T>
  static constexpr bool kHolds =
      std::is_same_v<std::variant_alternative_t<std::size_t(K), Variant>, T>;
  static_assert(kHolds<Kind::Nil, std::monostate> && kHolds<Kind::Boolean, bool> &&
                    kHolds<Kind::Number, double> && kHolds<Kind::Text, SharedText> &&
                    kHolds<Kind::Table, TablePtr> && kHolds<Kind::Function, FunctionPtr> &&
                    kHolds<Kind::Handle, HostHandle>,
                "kind() reads the variant's index as the Kind");
  // Only texts, tables and functions hold anything to release; a value of another kind is
  // left without running the variant's destructor, which would dispatch on the kind. Values
  // are made and dropped on every call across the host boundary.
  bool owns() const {
    Kind k = kind();
    return k == Kind::Text || k == Kind::Table || k == Kind::Function;
  }

  // In a union, so that the destructor decides whether the variant's runs.
  union {
    Variant v_;
  };
};

// The nil that an absent argument or answer reads as.
inline const Value kNilValue;

}  // namespace arpg::runtime
