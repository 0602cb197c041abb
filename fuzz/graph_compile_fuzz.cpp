// The behaviour graph compiler's fuzzing entry: any bytes, read as a graph file, give a compiled
// graph or one reason, never a crash. A variant is expanded over its base from assets/ai, as the
// layer expands it, and the expansion compiled. What the interpreter takes on trust holds in
// every graph the compiler gives: links inside the node array, no chain from a root that comes
// back to a node (a node no chain reaches never runs), one toThink, and programs whose steps name
// what there is and whose stack stays within its bound and ends with one value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "script/ai_obj/graph_compile.hpp"
#include "script/ai_obj/graph_source.hpp"
#include "script/ai_obj/graph_variant.hpp"

namespace {

namespace ai = arpg::script::ai_obj;

constexpr std::string_view kFile = "ai/fuzz.txt";

void check(bool holds) {
  if (!holds)
    std::abort();
}

// The full graphs of the source tree's behaviours that compile, by id: the bases a variant may
// name. Read once.
const std::map<int, ai::GraphFile>& bases() {
  static const std::map<int, ai::GraphFile> found = [] {
    std::map<int, ai::GraphFile> out;
    for (const auto& entry : std::filesystem::directory_iterator(ARPG_FUZZ_GRAPHS)) {
      if (entry.path().extension() != ".txt")
        continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const std::string name = "ai/" + entry.path().filename().string();
      ai::GraphSource source = ai::readGraphSource(text, name);
      if (source.graph && ai::compileGraph(*source.graph, name).graph)
        out.emplace(source.graph->id, std::move(*source.graph));
    }
    check(!out.empty());
    return out;
  }();
  return found;
}

bool validLink(std::int32_t link, std::size_t nodes) {
  return link >= -1 && link < static_cast<std::int64_t>(nodes);
}

// Whether a chain from `at` comes back to a node it has passed (0 unseen, 1 on the chain, 2 done).
bool loops(const ai::CompiledGraph& g, std::int32_t at, std::vector<int>& mark) {
  if (at < 0)
    return false;
  int& m = mark[static_cast<std::size_t>(at)];
  if (m != 0)
    return m == 1;
  m = 1;
  const ai::Node& n = g.nodes[static_cast<std::size_t>(at)];
  if (loops(g, n.next, mark) || loops(g, n.alt, mark))
    return true;
  m = 2;
  return false;
}

void checkProgram(const ai::CompiledGraph& g, const ai::Param& p) {
  check(std::size_t{p.codeBegin} + p.codeLength <= g.code.size());
  std::size_t depth = 0;
  for (const ai::ExprStep& step : ai::programOf(g, p)) {
    switch (step.op) {
      case ai::ExprOp::Property:
        check(step.operand < g.properties.size());
        [[fallthrough]];
      case ai::ExprOp::Number:
      case ai::ExprOp::Query:
        ++depth;
        check(depth <= ai::kExprStackDepth);
        break;
      case ai::ExprOp::Neg:
        check(depth >= 1);
        break;
      case ai::ExprOp::Add:
      case ai::ExprOp::Sub:
      case ai::ExprOp::Mul:
      case ai::ExprOp::Div:
        check(depth >= 2);
        --depth;
        break;
    }
  }
  check(depth == 1);
}

void checkCompiled(const ai::CompiledGraph& g) {
  check(g.think >= 0 && static_cast<std::size_t>(g.think) < g.nodes.size());
  std::vector<int> mark(g.nodes.size(), 0);
  for (std::size_t i = 0; i < g.nodes.size(); ++i) {
    const ai::Node& n = g.nodes[i];
    check(validLink(n.next, g.nodes.size()) && validLink(n.alt, g.nodes.size()));
    check(n.paramCount <= ai::kMaxParams);
    for (std::size_t k = 0; k < n.paramCount; ++k) {
      if (n.params[k].kind == ai::Param::Kind::Expr)
        checkProgram(g, n.params[k]);
    }
    if (n.kind == ai::NodeKind::Root)
      check(!loops(g, static_cast<std::int32_t>(i), mark));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ai::GraphSource source = ai::readGraphSource(text, kFile);
  check(source.graph.has_value() + source.variant.has_value() + !source.fault.empty() == 1);
  if (!source.fault.empty())
    check(source.fault.compare(0, kFile.size() + 2, std::string(kFile) + ": ") == 0);
  std::optional<ai::GraphFile> graph = std::move(source.graph);
  if (source.variant) {
    auto base = bases().find(source.variant->variantOf);
    if (base == bases().end())
      return 0;
    ai::Expansion expanded = ai::expandVariant(
        base->second, "ai/" + std::to_string(base->first) + ".txt", *source.variant);
    check(expanded.graph.has_value() == expanded.fault.empty());
    graph = std::move(expanded.graph);
  }
  if (!graph)
    return 0;
  ai::CompileResult compiled = ai::compileGraph(*graph, kFile);
  check((compiled.graph != nullptr) == compiled.fault.empty());
  if (compiled.graph)
    checkCompiled(*compiled.graph);
  else
    check(compiled.fault.starts_with("node ") || compiled.fault.starts_with("graph: "));
  return 0;
}
