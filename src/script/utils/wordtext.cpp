/*
 * Serves named texts from one records file, as globals to scripts and through wordText to C++
 * callers.
 */
#include "script/utils/wordtext.hpp"

namespace arpg::script::utils {

const NamedValuesFile& wordtextFile() {
  static const NamedValuesFile file("text/wordtext.records", "text");
  return file;
}

std::string_view wordText(runtime::State& state, std::string_view name) {
  const NamedValue* v = wordtextFile().find(state, name);
  // An entry that holds no text gives the same empty view as an unknown name.
  return v && v->text ? std::string_view(*v->text) : std::string_view();
}

void wordtextModule(runtime::State& state) {
  state.setGlobal("Label_Name_HeiTi", runtime::Value(kLabelNameHeiTi));
  wordtextFile().define(state);
}

}  // namespace arpg::script::utils
