#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "runtime/state.hpp"
#include "script/ai_obj/graph.hpp"
#include "script/ai_obj/graph_form.hpp"
#include "script/ai_obj/graph_variant.hpp"

namespace arpg::script::ai_obj {

// The behaviour graphs of a state: the files under `ai/` of the asset root, one a behaviour,
// named by its AI id (`ai/100101.txt`). The folder is looked at once, at the first graph asked
// for; a graph is read, checked and compiled at its first use and kept for the state's life, so
// that everything that points into it stays valid. Every refusal is one host-log line, once.
// A file that names a base (`variantOf`) is expanded over that base, itself a full graph that
// has passed its checks, and the expansion is then checked as any graph is.
class BehaviourGraphs {
 public:
  // The graph of `aiId`; none when it has no sound file.
  std::shared_ptr<const CompiledGraph> find(runtime::State& state, int aiId);

 private:
  void scan(runtime::State& state);
  std::optional<GraphFile> expand(runtime::State& state, const std::string& name,
                                  const GraphVariantFile& variant, std::string& fault);

  bool scanned_ = false;
  std::map<int, std::string> files_;  // AI id -> file, relative to the asset root
  std::map<int, std::shared_ptr<CompiledGraph>> graphs_;
  std::set<int> refused_;
};

}  // namespace arpg::script::ai_obj
