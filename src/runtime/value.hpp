#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
    // A number over a number or a text over a text, what records' fields see most, without the
    // variant's dispatch.
    if (isNumber() && other.isNumber()) {
      *std::get_if<double>(&v_) = *std::get_if<double>(&other.v_);
      return *this;
    }
    if (isText() && other.isText()) {
      *std::get_if<SharedText>(&v_) = *std::get_if<SharedText>(&other.v_);
      return *this;
    }
    v_ = other.v_;
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    // A handle over a handle, what the AI frame's binding of its object before every callback
    // does, without the variant's dispatch.
    if (isHandle() && other.isHandle()) {
      *std::get_if<HostHandle>(&v_) = *std::get_if<HostHandle>(&other.v_);
      return *this;
    }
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
  const TablePtr& table() const& {
    const TablePtr* t = std::get_if<TablePtr>(&v_);
    return t ? *t : kNoTable;
  }
  TablePtr table() &&;
  const FunctionPtr& function() const& {
    const FunctionPtr* f = std::get_if<FunctionPtr>(&v_);
    return f ? *f : kNoFunction;
  }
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
        return *std::get_if<SharedText>(&a.v_) == *std::get_if<SharedText>(&b.v_);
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

  using Variant =
      std::variant<std::monostate, bool, double, SharedText, TablePtr, FunctionPtr, HostHandle>;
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
