/*
 * Turns files of named records into script globals. A schema fixed in the constructor describes
 * the fields, valueFault judges a record as a whole, and the shared loader supplies the records
 * for a state. find looks through those records, define sets a global from each of them, and read
 * applies the same schema and check to a text without a state.
 */
#include "script/named_values.hpp"

#include "content/shared_rows.hpp"
#include "runtime/table.hpp"

namespace arpg::script {

namespace {

using content::Fault;
using content::Field;

// A record gives one value, and a list holds texts only.
Fault valueFault(const NamedValue& v) {
  // Each has_value() adds 0 or 1, so a record with a number and a text counts 2 and is refused, as
  // is one that counts 0.
  int given = v.number.has_value() + v.text.has_value() + v.flag.has_value() + v.texts.has_value();
  if (given != 1) {
    return Fault{"", given == 0 ? "gives none of number, text, flag and texts"
                                : "gives more than one of number, text, flag and texts"};
  }
  if (v.texts) {
    for (std::size_t i = 0; i < v.texts->size(); ++i) {
      // Items are reported from 1, so a number in the first place is named as .texts[1].
      if (!(*v.texts)[i].isText())
        return Fault{".texts[" + std::to_string(i + 1) + "]", "is not a text"};
    }
  }
  return {};
}

}  // namespace

runtime::Value NamedValue::value() const {
  if (number)
    return runtime::Value(*number);
  if (text)
    return runtime::Value(*text);
  if (flag)
    return runtime::Value(*flag != 0);
  runtime::TablePtr list = runtime::Table::make();
  if (texts) {
    for (const runtime::Value& item : *texts)
      list->append(item);
  }
  return runtime::Value(list);
}

NamedValuesFile::NamedValuesFile(std::string_view file, std::string_view record)
    : file_(file),
      schema_(record, {
                          Field<NamedValue>("name", &NamedValue::name).required(),
                          {"number", &NamedValue::number},
                          {"text", &NamedValue::text},
                          Field<NamedValue>("flag", &NamedValue::flag).range(0, 1),
                          {"texts", &NamedValue::texts},
                      }) {}

const content::LoadedList<NamedValue>& NamedValuesFile::values(runtime::State& state) const {
  return content::namedListFor(state, file_, schema_, valueFault);
}

const NamedValue* NamedValuesFile::find(runtime::State& state, std::string_view name) const {
  const content::LoadedList<NamedValue>& loaded = values(state);
  if (!loaded.rows)
    return nullptr;
  // The pointer returned leads into the loaded list, so it is valid only as long as that list.
  for (const NamedValue& v : *loaded.rows) {
    if (v.name == name)
      return &v;
  }
  return nullptr;
}

void NamedValuesFile::define(runtime::State& state) const {
  const content::LoadedList<NamedValue>& loaded = values(state);
  if (!loaded.rows)
    return;
  for (const NamedValue& v : *loaded.rows)
    state.setGlobal(v.name, v.value());
}

content::LoadedList<NamedValue> NamedValuesFile::read(std::string_view text) const {
  return content::readNamedList(text, file_, schema_, valueFault);
}

}  // namespace arpg::script
