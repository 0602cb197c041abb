#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/field.hpp"
#include "content/loader.hpp"
#include "content/schema.hpp"
#include "runtime/state.hpp"
#include "runtime/value.hpp"

namespace arpg::script {

// One record of a file of globals: the name of the global and its value, exactly one of a
// number, a text, a flag (1 true, 0 false) and a list of texts.
struct NamedValue {
  std::string name;
  std::optional<double> number;
  std::optional<std::string> text;
  std::optional<int> flag;
  std::optional<content::PlainList> texts;

  // The value as its global holds it; a list is a table of its own at every call, since the
  // host may write into what it reads by name.
  runtime::Value value() const;
};

// A file of globals under the asset root (the settings of `game_config`, the interface texts of
// `utils/wordtext`): a list of named records, each refused alone with one line
// "<file>: <record>[<n>].<field>: <reason>" while the sound ones load.
class NamedValuesFile {
 public:
  NamedValuesFile(std::string_view file, std::string_view record);

  std::string_view file() const { return file_; }
  // The sound records in file order, as the state sees them (loaded once per asset root; the
  // lines of the load go to the state's host log at its first ask); none when the file cannot be
  // used.
  const content::LoadedList<NamedValue>& values(runtime::State& state) const;
  // The record named `name`, or none.
  const NamedValue* find(runtime::State& state, std::string_view name) const;
  // Sets each record's global, in file order.
  void define(runtime::State& state) const;
  // Reads `text` as this file, away from any state.
  content::LoadedList<NamedValue> read(std::string_view text) const;

 private:
  std::string_view file_;
  content::Schema<NamedValue> schema_;
};

}  // namespace arpg::script
