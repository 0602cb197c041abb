/*
 * Holds the schema of a background row and the rules between its fields, and finds a row by name.
 * Text handed in directly and the file read for a state pass the same schema and check, so both
 * refuse the same records.
 */
#include "content/background_rows.hpp"

#include <algorithm>
#include <set>

#include "content/schema.hpp"
#include "content/shared_rows.hpp"

namespace arpg::content {

namespace {

const Schema<BackgroundRow> kSchema{
    "background",
    {
        Field<BackgroundRow>("background", &BackgroundRow::background).required(),
        Field<BackgroundRow>("elements", &BackgroundRow::elements).required(),
        {"hooks", &BackgroundRow::hooks},
    }};

// The rules between the fields of a row: elements are distinct texts, and each hook is one of
// them, named once.
Fault check(const BackgroundRow& row) {
  std::set<std::string_view> elements;
  for (std::size_t i = 0; i < row.elements.size(); ++i) {
    const std::string where = ".elements[" + std::to_string(i + 1) + "]";
    // A plain list also lets finite numbers through, so each item must prove to be a text before
    // it is read as one.
    if (!row.elements[i].isText())
      return Fault{where, "is not a text"};
    if (!elements.insert(row.elements[i].text()).second)
      return Fault{where, "\"" + std::string(row.elements[i].text()) + "\" is named twice"};
  }
  std::set<std::string_view> hooks;
  for (std::size_t i = 0; i < row.hooks.size(); ++i) {
    const std::string where = ".hooks[" + std::to_string(i + 1) + "]";
    if (!row.hooks[i].isText())
      return Fault{where, "is not a text"};
    std::string_view hook = row.hooks[i].text();
    // The element set is complete by now: with elements "a" and "b", hooks "a", "a" fail at
    // ".hooks[2]" as named twice, and a lone "c" fails at ".hooks[1]".
    if (!elements.count(hook))
      return Fault{where, "\"" + std::string(hook) + "\" is no element of the background"};
    if (!hooks.insert(hook).second)
      return Fault{where, "\"" + std::string(hook) + "\" is named twice"};
  }
  return Fault{};
}

}  // namespace

LoadedList<BackgroundRow> readBackgroundRows(std::string_view text, std::string_view file) {
  return readNamedList(text, file, kSchema, check);
}

const LoadedList<BackgroundRow>& backgroundRows(runtime::State& state) {
  return namedListFor(state, kBackgroundFile, kSchema, check);
}

const BackgroundRow* backgroundRow(runtime::State& state, std::string_view background) {
  const LoadedList<BackgroundRow>& loaded = backgroundRows(state);
  if (!loaded.ok())
    return nullptr;
  // Names are unique in a loaded list, so the first match is the only one. The answer points into
  // that list and must not outlive it.
  auto it = std::find_if(loaded.rows->begin(), loaded.rows->end(),
                         [&](const BackgroundRow& r) { return r.background == background; });
  return it != loaded.rows->end() ? &*it : nullptr;
}

}  // namespace arpg::content
