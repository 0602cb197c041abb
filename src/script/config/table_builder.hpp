#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

#include "runtime/table.hpp"
#include "runtime/value.hpp"

namespace arpg::script::config {

// A field that holds a whole number in some rows and a text in others (`TIME1` of the
// catalogue, `Types` of the seven-day days, `unlockMode` of the dungeons).
using NumberOrText = std::variant<int, std::string_view>;

// One column of a typed table: the field name that the readers use, spelled as they spell it,
// and the member that holds it. An optional member is a field that some rows lack; such a row
// has no value under the name.
template <class Row>
class Column {
 public:
  using Member = std::variant<int Row::*, std::string_view Row::*, NumberOrText Row::*,
                              std::optional<int> Row::*, std::optional<std::string_view> Row::*>;

  template <class M>
  constexpr Column(std::string_view name, M Row::*member) : name_(name), member_(member) {}

  constexpr std::string_view name() const { return name_; }
  runtime::Value read(const Row& row) const {
    return std::visit([&row](auto member) { return toValue(row.*member); }, member_);
  }

 private:
  static runtime::Value toValue(int v) { return runtime::Value(v); }
  static runtime::Value toValue(std::string_view v) { return runtime::Value(v); }
  static runtime::Value toValue(const NumberOrText& v) {
    return std::visit([](auto x) { return runtime::Value(x); }, v);
  }
  template <class T>
  static runtime::Value toValue(const std::optional<T>& v) {
    return v ? toValue(*v) : runtime::Value();
  }

  std::string_view name_;
  Member member_;
};

// The keyed table that the readers see: one record per row under the row's key, the value of
// its first column, with the fields in column order.
template <class Row, std::size_t M, std::size_t N>
runtime::TablePtr buildTable(const Row (&rows)[M], const Column<Row> (&columns)[N]) {
  static_assert(N > 0, "a table has at least its key column");
  runtime::TablePtr table = runtime::Table::make();
  for (const Row& row : rows) {
    runtime::TablePtr record = runtime::Table::make();
    for (const Column<Row>& column : columns)
      record->set(column.name(), column.read(row));
    table->set(columns[0].read(row), runtime::Value(record));
  }
  return table;
}

}  // namespace arpg::script::config
