#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "content/fault.hpp"
#include "content/field.hpp"
#include "runtime/table.hpp"
#include "runtime/value.hpp"

namespace arpg::content {

// The form of one kind of record: its fields in order, the first being the id that a set of
// rows is keyed by. `record` names the kind in fault lines ("item[3].quality: ...").
template <class Row>
class Schema {
 public:
  Schema(std::string_view record, std::initializer_list<Field<Row>> fields)
      : record_(record), fields_(fields) {}

  std::string_view record() const { return record_; }
  const std::vector<Field<Row>>& fields() const { return fields_; }
  const Field<Row>& id() const { return fields_.front(); }

  // Reads one record into `row` (which holds the initial values). A key that names no field, a
  // required field left out or a value the field refuses stops the read: false, with the first
  // fault found.
  bool read(const runtime::Table& record, Row& row, Fault& fault) const {
    bool known = true;
    record.forEach([&](const runtime::Value& key, const runtime::Value&) {
      if (!known)
        return;
      if (!key.isText()) {
        known = false;
        fault = Fault{"[" + runtime::toText(key) + "]", "a record holds named fields only"};
      } else if (!find(key.text())) {
        known = false;
        fault = Fault{"." + std::string(key.text()), "is not a field of " + std::string(record_)};
      }
    });
    if (!known)
      return false;
    for (const Field<Row>& field : fields_) {
      runtime::Value value = record.get(field.name());
      if (value.isNil()) {
        if (field.isRequired()) {
          fault = Fault{"." + std::string(field.name()), "is missing"};
          return false;
        }
        continue;
      }
      Fault inner;
      if (!field.read(value, row, inner)) {
        fault = Fault{"." + std::string(field.name()) + inner.where, std::move(inner.reason)};
        return false;
      }
    }
    return true;
  }

  // The row as a record of the keyed tables: the fields in schema order, an optional that the
  // row lacks left out.
  runtime::TablePtr write(const Row& row) const {
    runtime::TablePtr record = runtime::Table::make();
    for (const Field<Row>& field : fields_)
      record->set(field.name(), field.write(row));
    return record;
  }

 private:
  const Field<Row>* find(std::string_view name) const {
    for (const Field<Row>& field : fields_) {
      if (field.name() == name)
        return &field;
    }
    return nullptr;
  }

  std::string_view record_;
  std::vector<Field<Row>> fields_;
};

}  // namespace arpg::content
