/*
 * Builds a full graph from a base graph and a variant that lists only differences. The content
 * schemas here say which fields a variant may hold; Expander then works on its own copy of the
 * base, so the caller's base stays untouched. Its steps run in a fixed order, rows, drops,
 * changes, adds, and each looks names or ids up in the copy as the earlier steps left it. The
 * first entry that does not fit stops the run, and the result then carries a fault line and no
 * graph.
 */
#include "script/ai_obj/graph_variant.hpp"

#include <algorithm>
#include <set>

namespace arpg::script::ai_obj {

namespace {

// Rows 1 to 8 are the base properties, which are never applied: a variant changes the rows after.
constexpr std::size_t kBaseRowCount = 8;

const content::Schema<GraphRowChange>& rowChangeSchema() {
  using F = content::Field<GraphRowChange>;
  static const content::Schema<GraphRowChange> schema(
      "property", {
                      F("command", &GraphRowChange::command).required(),
                      F("value", &GraphRowChange::value),
                      F("newName", &GraphRowChange::newName),
                  });
  return schema;
}

// Only the id is required: a field left out stays an empty optional and keeps the base's value,
// while a given link of -1 is a value and replaces the base's link.
const content::Schema<GraphNodeChange>& nodeChangeSchema() {
  using F = content::Field<GraphNodeChange>;
  static const content::Schema<GraphNodeChange> schema(
      "node", {
                  F("id", &GraphNodeChange::id).required(),
                  F("command", &GraphNodeChange::command),
                  F("parameters", &GraphNodeChange::parameters),
                  F("link1", &GraphNodeChange::link1),
                  F("link2", &GraphNodeChange::link2),
              });
  return schema;
}

// Unlike a change, an added node has no base node to take its command from, so the command is
// required here.
const content::Schema<GraphNodeRow>& addedNodeSchema() {
  using F = content::Field<GraphNodeRow>;
  static const content::Schema<GraphNodeRow> schema(
      "node", {
                  F("id", &GraphNodeRow::id).required(),
                  F("command", &GraphNodeRow::command).required(),
                  F("parameters", &GraphNodeRow::parameters),
                  F("link1", &GraphNodeRow::link1),
                  F("link2", &GraphNodeRow::link2),
              });
  return schema;
}

// Positions count from 1 in the text: at("dropItems", 0) gives "dropItems[1]: ".
std::string at(std::string_view field, std::size_t position) {
  return std::string(field) + "[" + std::to_string(position + 1) + "]: ";
}

// Good for one run: run() moves the graph or the fault out. The variant is held by reference and
// must outlive the object.
class Expander {
 public:
  Expander(const GraphFile& base, std::string_view baseFile, const GraphVariantFile& variant)
      : graph_(base), baseFile_(baseFile), variant_(variant) {}

  Expansion run() {
    Expansion out;
    if (!rows() || !drops() || !changes() || !adds()) {
      out.fault = std::move(fault_);
      return out;
    }
    graph_.id = variant_.id;
    if (variant_.name)
      graph_.name = *variant_.name;
    if (variant_.description)
      graph_.description = *variant_.description;
    out.graph = std::move(graph_);
    return out;
  }

 private:
  // Returns false so that a step can record its reason and stop in one statement.
  bool refuse(std::string field, std::size_t position, std::string reason) {
    fault_ = at(field, position) + std::move(reason);
    return false;
  }

  // A rename takes effect at once: after a change of "a" to "b", a later entry must say "b" to
  // reach that row.
  bool rows() {
    auto& rows = graph_.propertys;
    for (std::size_t i = 0; i < variant_.propertys.size(); ++i) {
      const GraphRowChange& change = variant_.propertys[i];
      if (!change.value && !change.newName)
        return refuse("propertys", i, "\"" + change.command + "\" changes nothing");
      // The min keeps the start inside a short list: with 5 rows it is the end and no name is
      // found; with 10, only rows 9 and 10 are searched.
      auto own = rows.begin() + static_cast<std::ptrdiff_t>(std::min(kBaseRowCount, rows.size()));
      auto named = [&](const GraphPropertyRow& r) { return r.command == change.command; };
      auto row = std::find_if(own, rows.end(), named);
      if (row == rows.end())
        return refuse(
            "propertys", i,
            "\"" + change.command + "\" names no own property row of its base " + baseFile_);
      // Rows are matched by name alone, so a name that two own rows share cannot tell which one is
      // meant.
      if (std::find_if(row + 1, rows.end(), named) != rows.end())
        return refuse("propertys", i,
                      "\"" + change.command + "\" names two rows of its base " + baseFile_);
      if (change.value)
        row->value = *change.value;
      if (change.newName)
        row->command = *change.newName;
    }
    return true;
  }

  // The pointer goes into the items vector, so it holds only until the next erase or push_back.
  GraphNodeRow* nodeOf(int id) {
    auto it = std::find_if(graph_.items.begin(), graph_.items.end(),
                           [id](const GraphNodeRow& n) { return n.id == id; });
    return it == graph_.items.end() ? nullptr : &*it;
  }
  std::string noNode(int id) const {
    return "node " + std::to_string(id) + " is no node of its base " + baseFile_;
  }

  bool drops() {
    std::set<int> dropped;
    for (std::size_t i = 0; i < variant_.dropItems.size(); ++i) {
      int id = variant_.dropItems[i];
      // Checked before the lookup, since the first drop has already erased the node and a repeat
      // would otherwise be reported as no node of the base.
      if (!dropped.insert(id).second)
        return refuse("dropItems", i, "node " + std::to_string(id) + " is dropped twice");
      GraphNodeRow* node = nodeOf(id);
      if (!node)
        return refuse("dropItems", i, noNode(id));
      // The pointer's distance from the start of the array is the node's index; the erase keeps
      // the order of the remaining nodes.
      graph_.items.erase(graph_.items.begin() + (node - graph_.items.data()));
    }
    return true;
  }

  bool changes() {
    std::set<int> changed;
    for (std::size_t i = 0; i < variant_.items.size(); ++i) {
      const GraphNodeChange& change = variant_.items[i];
      GraphNodeRow* node = nodeOf(change.id);
      // Serves the message only: a dropped node is already erased, so the lookup fails for it just
      // as for an unknown id.
      bool dropped = std::find(variant_.dropItems.begin(), variant_.dropItems.end(), change.id) !=
                     variant_.dropItems.end();
      if (!node)
        return refuse("items", i,
                      dropped ? "node " + std::to_string(change.id) + " is one of dropItems"
                              : noNode(change.id));
      if (!changed.insert(change.id).second)
        return refuse("items", i, "a second change of node " + std::to_string(change.id));
      if (!change.command && !change.parameters && !change.link1 && !change.link2)
        return refuse("items", i, "node " + std::to_string(change.id) + " changes nothing");
      if (change.command)
        node->command = *change.command;
      if (change.parameters)
        node->parameters = *change.parameters;
      if (change.link1)
        node->link1 = *change.link1;
      if (change.link2)
        node->link2 = *change.link2;
    }
    return true;
  }

  // Runs after the drops, so an id that was dropped may be added again as a whole new node;
  // running after the changes, it leaves added nodes out of their reach.
  bool adds() {
    for (std::size_t i = 0; i < variant_.addItems.size(); ++i) {
      const GraphNodeRow& node = variant_.addItems[i];
      if (nodeOf(node.id))
        return refuse("addItems", i,
                      "node " + std::to_string(node.id) + " is already in its base " + baseFile_ +
                          "; a change of it goes under items");
      graph_.items.push_back(node);
    }
    return true;
  }

  GraphFile graph_;
  std::string baseFile_;
  const GraphVariantFile& variant_;
  std::string fault_;
};

}  // namespace

const content::Schema<GraphVariantFile>& graphVariantSchema() {
  using F = content::Field<GraphVariantFile>;
  static const content::Schema<GraphVariantFile> schema(
      "variant", {
                     F("id", &GraphVariantFile::id).required().range(1, 2147483647),
                     F("variantOf", &GraphVariantFile::variantOf).required().range(1, 2147483647),
                     F("propertys", &GraphVariantFile::propertys, rowChangeSchema()),
                     F("items", &GraphVariantFile::items, nodeChangeSchema()),
                     F("addItems", &GraphVariantFile::addItems, addedNodeSchema()),
                     F("dropItems", &GraphVariantFile::dropItems),
                     F("name", &GraphVariantFile::name),
                     F("description", &GraphVariantFile::description),
                 });
  return schema;
}

Expansion expandVariant(const GraphFile& base, std::string_view baseFile,
                        const GraphVariantFile& variant) {
  return Expander(base, baseFile, variant).run();
}

}  // namespace arpg::script::ai_obj
