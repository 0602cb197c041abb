#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "content/fault.hpp"
#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "runtime/value.hpp"

namespace arpg::content {

// A field that holds a whole number in some rows and a text in others.
using NumberOrText = std::variant<int, std::string>;
// A field whose meaning its reader decides: a finite number or a text, kept as written.
using PlainValue = runtime::Value;
// A list of plain values (a node's parameters, a list of phrases).
using PlainList = std::vector<runtime::Value>;

template <class Row>
class Schema;

// One field of a record kind: the name that files and readers use, spelled as they spell it, and
// the member of the typed row that holds it. A field is required or takes the member's initial
// value when a record leaves it out; an optional member is a field that some rows lack (such a
// row has no value under the name). Whole numbers must be whole and fit an int; a range narrows
// what a number field accepts.
template <class Row>
class Field {
 public:
  using Member = std::variant<int Row::*, double Row::*, std::string Row::*, NumberOrText Row::*,
                              std::optional<int> Row::*, std::optional<double> Row::*,
                              std::optional<std::string> Row::*, std::vector<int> Row::*,
                              std::vector<double> Row::*, PlainValue Row::*, PlainList Row::*,
                              std::optional<PlainList> Row::*>;

  template <class M>
  Field(std::string_view name, M Row::*member) : name_(name), member_(member) {}

  // A list of nested records of `schema`, which must outlive this field.
  template <class Sub>
  Field(std::string_view name, std::vector<Sub> Row::*member, const Schema<Sub>& schema)
      : name_(name) {
    nestedRead_ = [member, &schema](const runtime::Value& v, Row& row, Fault& fault) {
      const runtime::TablePtr& list = v.table();
      if (!list) {
        fault.reason = "is not a list of records";
        return false;
      }
      bool keyed = false;
      list->forEach(
          [&](const runtime::Value& k, const runtime::Value&) { keyed |= !k.isNumber(); });
      if (keyed || list->entries().size() != list->length()) {
        fault.reason = "is not a list of records";
        return false;
      }
      std::vector<Sub>& out = row.*member;
      out.clear();
      out.reserve(list->length());
      for (std::size_t i = 1; i <= list->length(); ++i) {
        Sub sub{};
        Fault inner;
        const runtime::TablePtr& record = list->array()[i - 1].table();
        if (!record) {
          inner.reason = "is not a record";
        } else if (schema.read(*record, sub, inner)) {
          out.push_back(std::move(sub));
          continue;
        }
        fault.where = "[" + std::to_string(i) + "]" + inner.where;
        fault.reason = std::move(inner.reason);
        return false;
      }
      return true;
    };
    nestedWrite_ = [member, &schema](const Row& row) {
      runtime::TablePtr list = runtime::Table::make();
      for (const Sub& sub : row.*member)
        list->append(runtime::Value(schema.write(sub)));
      return runtime::Value(list);
    };
  }

  Field& required() {
    required_ = true;
    return *this;
  }
  // Numbers outside [lo, hi] are refused.
  Field& range(double lo, double hi) {
    lo_ = lo;
    hi_ = hi;
    return *this;
  }

  std::string_view name() const { return name_; }
  bool isRequired() const { return required_; }

  // Takes a record's value (never nil) into the row. On a fault answers false and says why;
  // `fault.where` is then what lies below this field (empty, or "[2].rate" in a nested list).
  bool read(const runtime::Value& value, Row& row, Fault& fault) const {
    if (nestedRead_)
      return nestedRead_(value, row, fault);
    return std::visit([&](auto member) { return take(value, row.*member, fault); }, member_);
  }

  // The field as a keyed table holds it; nil for an optional that the row lacks.
  runtime::Value write(const Row& row) const {
    if (nestedWrite_)
      return nestedWrite_(row);
    return std::visit([&row](auto member) { return toValue(row.*member); }, member_);
  }

 private:
  static runtime::Value toValue(int v) { return runtime::Value(v); }
  static runtime::Value toValue(double v) { return runtime::Value(v); }
  static runtime::Value toValue(const std::string& v) { return runtime::Value(v); }
  template <class T>
  static runtime::Value toValue(const std::vector<T>& v) {
    runtime::TablePtr list = runtime::Table::make();
    for (const T& x : v)
      list->append(runtime::Value(x));
    return runtime::Value(list);
  }
  static runtime::Value toValue(const NumberOrText& v) {
    return std::visit([](const auto& x) { return runtime::Value(x); }, v);
  }
  static runtime::Value toValue(const PlainValue& v) { return v; }
  static runtime::Value toValue(const PlainList& v) {
    runtime::TablePtr list = runtime::Table::make();
    for (const runtime::Value& item : v)
      list->append(item);
    return runtime::Value(list);
  }
  template <class T>
  static runtime::Value toValue(const std::optional<T>& v) {
    return v ? toValue(*v) : runtime::Value();
  }

  bool inRange(double d, Fault& fault) const {
    if (d >= lo_ && d <= hi_)
      return true;
    fault.reason = runtime::formatNumber(d) + " is out of range " + runtime::formatNumber(lo_) +
                   ".." + runtime::formatNumber(hi_);
    return false;
  }
  bool take(const runtime::Value& v, double& out, Fault& fault) const {
    if (!v.isNumber() || !std::isfinite(v.number())) {
      fault.reason = v.isNumber() ? "is not a finite number" : "is not a number";
      return false;
    }
    if (!inRange(v.number(), fault))
      return false;
    out = v.number();
    return true;
  }
  bool take(const runtime::Value& v, int& out, Fault& fault) const {
    double d = 0;
    if (!take(v, d, fault))
      return false;
    if (std::floor(d) != d) {
      fault.reason = runtime::formatNumber(d) + " is not a whole number";
      return false;
    }
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
      fault.reason = runtime::formatNumber(d) + " is too large for a whole-number field";
      return false;
    }
    out = static_cast<int>(d);
    return true;
  }
  bool take(const runtime::Value& v, std::string& out, Fault& fault) const {
    if (!v.isText()) {
      fault.reason = "is not a text";
      return false;
    }
    out = std::string(v.text());
    return true;
  }
  bool take(const runtime::Value& v, NumberOrText& out, Fault& fault) const {
    if (v.isText()) {
      out = std::string(v.text());
      return true;
    }
    if (!v.isNumber()) {
      fault.reason = "is neither a number nor a text";
      return false;
    }
    int n = 0;
    if (!take(v, n, fault))
      return false;
    out = n;
    return true;
  }
  // A table with only its array part: no keys besides 1..n.
  static bool isPlainList(const runtime::TablePtr& list) {
    if (!list)
      return false;
    bool keyed = false;
    list->forEach([&](const runtime::Value& k, const runtime::Value&) { keyed |= !k.isNumber(); });
    return !keyed && list->entries().size() == list->length();
  }
  // A list of numbers, each read as the field's numbers are (range included).
  template <class T>
  bool take(const runtime::Value& v, std::vector<T>& out, Fault& fault) const {
    const runtime::TablePtr& list = v.table();
    if (!isPlainList(list)) {
      fault.reason = "is not a list of numbers";
      return false;
    }
    out.clear();
    out.reserve(list->length());
    for (std::size_t i = 0; i < list->length(); ++i) {
      T x{};
      if (!take(list->array()[i], x, fault)) {
        fault.where = "[" + std::to_string(i + 1) + "]";
        return false;
      }
      out.push_back(x);
    }
    return true;
  }
  bool take(const runtime::Value& v, PlainValue& out, Fault& fault) const {
    if (v.isText() || (v.isNumber() && std::isfinite(v.number()))) {
      out = v;
      return true;
    }
    fault.reason = v.isNumber() ? "is not a finite number" : "is neither a number nor a text";
    return false;
  }
  bool take(const runtime::Value& v, PlainList& out, Fault& fault) const {
    const runtime::TablePtr& list = v.table();
    if (!isPlainList(list)) {
      fault.reason = "is not a list of numbers and texts";
      return false;
    }
    out.clear();
    for (std::size_t i = 0; i < list->length(); ++i) {
      PlainValue item;
      Fault inner;
      if (!take(list->array()[i], item, inner)) {
        fault.where = "[" + std::to_string(i + 1) + "]";
        fault.reason = std::move(inner.reason);
        return false;
      }
      out.push_back(std::move(item));
    }
    return true;
  }
  template <class T>
  bool take(const runtime::Value& v, std::optional<T>& out, Fault& fault) const {
    T value{};
    if (!take(v, value, fault))
      return false;
    out = std::move(value);
    return true;
  }

  std::string_view name_;
  Member member_{};
  bool required_ = false;
  double lo_ = -std::numeric_limits<double>::infinity();
  double hi_ = std::numeric_limits<double>::infinity();
  std::function<bool(const runtime::Value&, Row&, Fault&)> nestedRead_;
  std::function<runtime::Value(const Row&)> nestedWrite_;
};

}  // namespace arpg::content
