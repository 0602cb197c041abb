#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/field.hpp"
#include "content/schema.hpp"
#include "script/ai_obj/graph_form.hpp"

// A variant of a behaviour graph: a file that names a full graph as its base and lists only what
// differs from it (assets/ai/README.md). It is expanded into a full graph at load, which is then
// checked and compiled like any other.
namespace arpg::script::ai_obj {

// One own property row of the base (rows 9 onward), by name: a new value, a new name, or both.
struct GraphRowChange {
  std::string command;
  std::optional<double> value;
  std::optional<std::string> newName;
};

// One node of the base, by id: each field given replaces the base's.
struct GraphNodeChange {
  int id = 0;
  std::optional<std::string> command;
  std::optional<content::PlainList> parameters;
  std::optional<int> link1;
  std::optional<int> link2;
};

struct GraphVariantFile {
  int id = 0;
  int variantOf = 0;  // the AI id of the base, a full graph
  std::vector<GraphRowChange> propertys;
  std::vector<GraphNodeChange> items;
  std::vector<GraphNodeRow> addItems;  // nodes the base lacks, appended after its own
  std::vector<int> dropItems;          // nodes of the base left out
  // Authoring only; the base's when left out.
  std::optional<std::string> name;
  std::optional<std::string> description;
};

const content::Schema<GraphVariantFile>& graphVariantSchema();

struct Expansion {
  std::optional<GraphFile> graph;
  // Why the variant cannot be expanded: "<field>[<n>]: <reason>".
  std::string fault;
};

// The full graph that `variant` gives over `base` (read from `baseFile`): the base with the
// variant's id, its rows and nodes changed, dropped and added in that order. A change, drop or
// add that does not fit the base (a row or node it names is not there, a node it adds is)
// refuses the variant.
Expansion expandVariant(const GraphFile& base, std::string_view baseFile,
                        const GraphVariantFile& variant);

}  // namespace arpg::script::ai_obj
