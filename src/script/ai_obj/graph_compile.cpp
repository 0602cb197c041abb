/*
 * Turns a behaviour graph read from its file into a CompiledGraph, or refuses it with the first
 * fault met. The checks run in a fixed order because later ones use what earlier ones built:
 * property names become slots, node parameters are resolved against those slots, links against the
 * positions of the nodes, and the final walk follows the resolved links. A check that fails leaves
 * its reason in fault_ and returns false, which stops the rest. The names and lists derived from
 * the graph are filled in only once every check has passed.
 */
#include "script/ai_obj/graph_compile.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <span>
#include <unordered_map>

#include "runtime/format.hpp"
#include "script/ai_obj/graph_commands.hpp"
#include "script/ai_obj/graph_expr.hpp"

namespace arpg::script::ai_obj {

using runtime::Value;

namespace {

// Bounds the checker's recursion on a hand-edited file.
constexpr std::size_t kMaxNodes = 4096;

// Rows 1 to 8 of every graph: the base properties, in this order.
constexpr std::string_view kBaseRows[] = {"myID",    "skillID", "speed", "speedScale",
                                          "bornDir", "bornX",   "bornY", "targetID"};

// Text is shown in quotes and other values bare, so a fault tells the text "5" from the number 5.
std::string quoted(const Value& v) {
  return v.isText() ? "\"" + std::string(v.text()) + "\"" : runtime::toText(v);
}

// Good for one run: slots_, positions_ and fault_ are never reset, and run() moves graph_ out on
// success.
class Compiler {
 public:
  Compiler(const GraphFile& file, std::string_view fileName) : file_(file) {
    graph_ = std::make_shared<CompiledGraph>();
    graph_->id = file.id;
    graph_->file = std::string(fileName);
  }

  CompileResult run() {
    CompileResult out;
    // The short circuit keeps the first fault, since no later check runs to overwrite fault_. On
    // this path out.graph stays null, which is how a refusal shows besides the text.
    if (!properties() || !talks() || !nodes() || !links() || !chains()) {
      out.fault = fault_;
      return out;
    }
    // The graph's id ends each name, so graphs with different ids never share one: graph 12 gets
    // "doThink_12".
    std::string id = std::to_string(graph_->id);
    graph_->thinkName = "doThink_" + id;
    graph_->initName = "doInit_" + id;
    graph_->wanderName = "onWander_" + id;
    graph_->eventName = "onEvent_" + id;
    graph_->clearName = "doClear_" + id;
    // Groups the talks by type, in sorted order of type. The numbers stored count from 1, not 0:
    // talks of types a, b, a give a the list 1, 3 and b the list 2.
    std::map<std::string, std::vector<std::size_t>, std::less<>> types;
    for (std::size_t k = 0; k < graph_->talks.size(); ++k)
      types[graph_->talks[k].type].push_back(k + 1);
    graph_->talkTypes.assign(std::make_move_iterator(types.begin()),
                             std::make_move_iterator(types.end()));
    // timerNames runs parallel to timers, so entry k of one belongs to entry k of the other. The
    // name uses the node's id from the file, not its position: node 7 of graph 12 gives
    // "_cEvent_12_7".
    for (std::int32_t at : graph_->timers) {
      const Node& root = graph_->nodes[static_cast<std::size_t>(at)];
      graph_->timerNames.push_back("_cEvent_" + id + "_" + std::to_string(root.id));
    }
    out.graph = std::move(graph_);
    return out;
  }

 private:
  bool graphFault(std::string reason) {
    fault_ = "graph: " + std::move(reason);
    return false;
  }
  bool nodeFault(int id, std::string reason) {
    fault_ = "node " + std::to_string(id) + ": " + std::move(reason);
    return false;
  }

  std::optional<std::uint16_t> slotOf(std::string_view name) {
    auto it = slots_.find(name);
    if (it != slots_.end())
      return it->second;
    return std::nullopt;
  }
  // Returns the slot already held by a known name, so a row that repeats a name, or uses that of a
  // typed property, shares the existing slot instead of making a second.
  std::uint16_t addSlot(std::string_view name) {
    if (auto slot = slotOf(name))
      return *slot;
    PropertySlot slot;
    slot.name = std::string(name);
    for (const TypedProperty& f : kTypedProperties) {
      if (f.name == name)
        slot.field = f.field;
    }
    // Only a property without a typed field needs a key: readProperty and writeProperty go by the
    // field when there is one and by the key otherwise.
    if (!slot.field)
      slot.key = Value(slot.name);
    // The index is the slot's position in graph_->properties. properties() stops adding rows at
    // 60000 slots, so the cast to 16 bits loses nothing.
    auto index = static_cast<std::uint16_t>(graph_->properties.size());
    graph_->properties.push_back(std::move(slot));
    slots_.emplace(std::string(name), index);
    return index;
  }

  bool properties() {
    // Typed properties come first, so they take the lowest slots and are known to expressions
    // whatever rows the file has.
    for (const TypedProperty& f : kTypedProperties)
      addSlot(f.name);
    const auto& rows = file_.propertys;
    if (rows.size() < std::size(kBaseRows))
      return graphFault(
          "propertys must begin with the 8 base properties myID, skillID, speed, "
          "speedScale, bornDir, bornX, bornY, targetID");
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::string& name = rows[i].command;
      // The first eight rows are checked for name and order only; their values are not taken into
      // initialValues. Messages count rows from 1, so i = 0 is reported as propertys[1].
      if (i < std::size(kBaseRows)) {
        if (name != kBaseRows[i])
          return graphFault("propertys[" + std::to_string(i + 1) + "] must be the base property " +
                            std::string(kBaseRows[i]) + ", not \"" + name + "\"");
        continue;
      }
      if (name.empty() || name.size() > 64)
        return graphFault("propertys[" + std::to_string(i + 1) + "] has no usable name");
      if (slots_.size() >= 60000)
        return graphFault("too many properties");
      // A name repeated in two rows gives two entries for the same slot, kept in file order.
      graph_->initialValues.emplace_back(addSlot(name), rows[i].value);
    }
    return true;
  }

  bool talks() {
    for (const GraphTalkRow& row : file_.talks)
      graph_->talks.push_back(Talk{row.text, row.type, row.value});
    // The two arrays are matched by index, and k is also the index into autoTalks: 0 walk, 1
    // attack, 2 death. A change of order must be made in both.
    const content::PlainList* lists[] = {&file_.walkPhrases, &file_.attackPhrases,
                                         &file_.deathPhrases};
    const char* names[] = {"walkPhrases", "attackPhrases", "deathPhrases"};
    for (std::size_t k = 0; k < 3; ++k) {
      for (const Value& v : *lists[k]) {
        if (!v.isText())
          return graphFault(std::string(names[k]) + " holds " + runtime::toText(v) +
                            ", which is not a text");
        graph_->autoTalks[k].emplace_back(v.text());
      }
    }
    return true;
  }

  // Checks parameter i of a node against its form and fills `out`. The caller must have checked
  // the count first, as i indexes form.params directly.
  bool param(int id, const CommandForm& form, std::size_t i, const Value& v, Param& out) {
    const ParamForm& ps = form.params[i];
    std::string where = std::string(form.name) + " parameter " + std::to_string(i + 1);
    switch (ps.kind) {
      case ParamKind::Expr: {
        std::string why;
        out.kind = Param::Kind::Expr;
        // The steps of all parameters share one vector, so a parameter keeps an offset and a
        // length. A pointer would go stale when the vector grows.
        out.codeBegin = static_cast<std::uint32_t>(graph_->code.size());
        auto resolve = [this](std::string_view n) { return slotOf(n); };
        if (!compileExpression(v, resolve, graph_->code, why))
          return nodeFault(id, where + ": " + why);
        out.codeLength = static_cast<std::uint32_t>(graph_->code.size() - out.codeBegin);
        return true;
      }
      case ParamKind::Flag:
        // Only the two texts pass; the stored word is a real boolean, not the text.
        if (v.isText() && (v.text() == "true" || v.text() == "false")) {
          out.kind = Param::Kind::Flag;
          out.word = Value(v.text() == "true");
          return true;
        }
        return nodeFault(id, where + ": " + quoted(v) + " is not \"true\" or \"false\"");
      case ParamKind::Property:
        if (v.isText()) {
          if (auto slot = slotOf(v.text())) {
            out.kind = Param::Kind::Word;
            out.word = v;
            // The slot is resolved here once, so the node carries both the name and the index.
            out.property = *slot;
            return true;
          }
          return nodeFault(id, where + ": no property \"" + std::string(v.text()) +
                                   "\" in the record or the graph's rows");
        }
        return nodeFault(id, where + ": " + quoted(v) + " is not a property name");
      case ParamKind::Text:
        if (v.isText()) {
          out.kind = Param::Kind::Word;
          out.word = v;
          return true;
        }
        return nodeFault(id, where + ": " + quoted(v) + " is not a text");
      case ParamKind::Word: {
        bool known = false;
        if (v.isText()) {
          for (std::string_view w : ps.words)
            known |= w == v.text();
        }
        if (!known)
          return nodeFault(id, where + ": " + quoted(v) + " is not one of its words");
        out.kind = Param::Kind::Word;
        out.word = v;
        return true;
      }
      case ParamKind::Operator:
      case ParamKind::DistOp: {
        // The two sets differ: "<" is accepted for a DistOp but not for an Operator, and "~=" the
        // other way round.
        std::span<const OperatorWord> ops = ps.kind == ParamKind::Operator
                                                ? std::span<const OperatorWord>(kOperators)
                                                : std::span<const OperatorWord>(kDistOperators);
        if (v.isText()) {
          for (const OperatorWord& op : ops) {
            if (op.text == v.text()) {
              out.kind = Param::Kind::Word;
              out.word = v;
              out.compare = op.compare;
              return true;
            }
          }
        }
        return nodeFault(
            id, where + ": " + quoted(v) + " is not an operator of " + std::string(form.name));
      }
    }
    return false;
  }

  bool nodes() {
    if (file_.items.size() > kMaxNodes)
      return graphFault("more than " + std::to_string(kMaxNodes) + " nodes");
    for (const GraphNodeRow& row : file_.items) {
      // nodes.size() before the push is the position this row's node will take. Every row either
      // adds one node or ends the compile, so node i always belongs to row i, which links() relies
      // on.
      if (!positions_.emplace(row.id, graph_->nodes.size()).second)
        return nodeFault(row.id, "a second node with this id");
      const CommandForm* form = findCommand(row.command);
      if (!form)
        return nodeFault(row.id, "unknown command \"" + row.command + "\"");
      std::size_t count = row.parameters.size();
      std::size_t most = form->count;
      // With 3 parameters of which 1 is optional, 2 or 3 pass, while 1 is refused because 1 + 1 <
      // 3.
      if (count > most || count + form->optional < most)
        return nodeFault(row.id, form->name.data() + std::string(" takes ") + std::to_string(most) +
                                     " parameters, not " + std::to_string(count));
      Node node;
      node.id = row.id;
      node.command = form->command;
      node.kind = form->kind;
      node.startsMove = form->startsMove;
      node.paramCount = static_cast<std::uint8_t>(count);
      for (std::size_t i = 0; i < count; ++i) {
        if (!param(row.id, *form, i, row.parameters[i], node.params[i]))
          return false;
      }
      // Refused here, so that walk() may ignore the second link of anything but a condition.
      if (form->kind != NodeKind::Condition && row.link2 != -1)
        return nodeFault(row.id, std::string(form->name) + " has no link2; it must be -1");
      if (form->command == Command::cEvent) {
        // The period must compile to a single Number step. The number 2 and the text "2" pass;
        // "1+1" makes three steps and is refused although it is constant. The negated comparison
        // refuses NaN as well.
        const Param& period = node.params[1];
        if (period.codeLength != 1 || graph_->code[period.codeBegin].op != ExprOp::Number ||
            !(graph_->code[period.codeBegin].number > 0))
          return nodeFault(row.id, "cEvent parameter 2: the period must be a number above 0");
      }
      graph_->nodes.push_back(std::move(node));
    }
    return true;
  }

  bool link(const GraphNodeRow& row, int target, std::int32_t& out, const char* which) {
    // -1 means no link, and `out` is left untouched.
    if (target == -1)
      return true;
    auto it = positions_.find(target);
    if (it == positions_.end())
      return nodeFault(row.id,
                       std::string(which) + " names no node (" + std::to_string(target) + ")");
    // Roots are entry points only, so no chain can run into another root's. Reading the target's
    // kind needs all nodes in place, hence a pass of its own after nodes().
    if (graph_->nodes[it->second].kind == NodeKind::Root)
      return nodeFault(row.id, std::string(which) + " leads to the root " + std::to_string(target));
    out = static_cast<std::int32_t>(it->second);
    return true;
  }

  bool links() {
    for (std::size_t i = 0; i < file_.items.size(); ++i) {
      const GraphNodeRow& row = file_.items[i];
      Node& node = graph_->nodes[i];
      if (!link(row, row.link1, node.next, "link1") || !link(row, row.link2, node.alt, "link2"))
        return false;
      if (node.kind != NodeKind::Root)
        continue;
      // Roots are listed by position in file order, the same positions that links hold.
      auto pos = static_cast<std::int32_t>(i);
      switch (node.command) {
        case Command::toThink:
          if (graph_->think != -1)
            return nodeFault(row.id, "a second toThink; a graph has exactly one");
          graph_->think = pos;
          break;
        case Command::initThink:
          graph_->initThinks.push_back(pos);
          break;
        case Command::fixEvent:
          graph_->fixEvents.push_back(pos);
          break;
        case Command::cEvent:
          graph_->timers.push_back(pos);
          break;
        case Command::busEvent:
          graph_->busEvents.push_back(pos);
          break;
        default:
          break;
      }
    }
    if (graph_->think == -1)
      return graphFault("no toThink; a graph has exactly one");
    return true;
  }

  // Walks every path from every root: a node met again on its own path is a loop, and a
  // condition met after a move-starting action has no place (the queueing has no meaning for
  // it). A node already walked to its chains' ends in the same state (with or without a move
  // before it) needs no second walk: any loop through it was found the first time.
  bool chains() {
    // Both arrays are shared by all roots: onPath is back to 0 after each walk, while done keeps
    // its marks so that a tail common to several roots is not walked again.
    std::vector<std::uint8_t> onPath(graph_->nodes.size(), 0);
    std::vector<std::uint8_t> done(graph_->nodes.size(), 0);
    for (std::size_t i = 0; i < graph_->nodes.size(); ++i) {
      if (graph_->nodes[i].kind == NodeKind::Root &&
          !walk(graph_->nodes[i].next, false, onPath, done))
        return false;
    }
    return true;
  }

  // Iterative along a chain, recursive at conditions only; the node limit bounds the depth.
  bool walk(std::int32_t at, bool moved, std::vector<std::uint8_t>& onPath,
            std::vector<std::uint8_t>& done) {
    std::vector<std::pair<std::size_t, std::uint8_t>> passed;
    bool ok = true;
    while (at != -1) {
      auto pos = static_cast<std::size_t>(at);
      const Node& node = graph_->nodes[pos];
      // Bit 1 records a visit before any move and bit 2 one after. A chain first walked with no
      // move may hold a condition; reached again behind a move it carries only bit 1, so it is
      // walked once more and refused.
      std::uint8_t mark = moved ? 2 : 1;
      // With links 5 to 7 and 7 to 5, node 5 is still marked when it is met again, and the fault
      // names node 5.
      if (onPath[pos]) {
        ok = nodeFault(node.id, "a chain comes back to this node");
        break;
      }
      if (done[pos] & mark)
        break;
      if (moved && node.kind == NodeKind::Condition) {
        ok = nodeFault(node.id, "a condition after a move-starting action on its chain");
        break;
      }
      onPath[pos] = 1;
      passed.emplace_back(pos, mark);
      if (node.kind == NodeKind::Condition) {
        // Nodes passed so far stay marked during both branches, so a branch that links back above
        // the condition is caught. Two branches that merely join again further down are no loop.
        ok = walk(node.next, moved, onPath, done) && walk(node.alt, moved, onPath, done);
        break;
      }
      // Set after the node's own checks, so a move affects only what follows it.
      moved = moved || node.startsMove;
      at = node.next;
    }
    // Runs on every way out of the loop, so each call clears exactly the marks it set.
    for (auto [pos, mark] : passed) {
      onPath[pos] = 0;
      done[pos] |= mark;
    }
    return ok;
  }

  const GraphFile& file_;
  std::shared_ptr<CompiledGraph> graph_;
  std::map<std::string, std::uint16_t, std::less<>> slots_;
  // From a node's id in the file to its position in graph_->nodes.
  std::unordered_map<int, std::size_t> positions_;
  std::string fault_;
};

}  // namespace

// A fresh Compiler for each call keeps graphs apart; it refers to `file` without copying it, and
// is gone when this returns.
CompileResult compileGraph(const GraphFile& file, std::string_view fileName) {
  return Compiler(file, fileName).run();
}

}  // namespace arpg::script::ai_obj
