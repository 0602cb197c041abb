/*
 * Turns an AI id into a compiled behaviour graph, loading it at the first request. find() has
 * scan() list the folder once, then reads and compiles the file of the id and remembers either the
 * graph or the refusal. A file that holds a variant goes through expand(), which calls find() for
 * the base and then applies the variant to the base's source. A file at fault costs its own id and
 * the variants built on it, and the reason goes to the log.
 */
#include "script/ai_obj/behaviour_graphs.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "content/fault.hpp"
#include "content/loader.hpp"
#include "runtime/asset_root.hpp"
#include "script/ai_obj/graph_compile.hpp"
#include "script/ai_obj/graph_run.hpp"
#include "script/ai_obj/graph_source.hpp"

namespace arpg::script::ai_obj {

namespace {

constexpr std::string_view kFolder = "ai";
constexpr std::string_view kExtension = ".txt";

// The AI id a file name gives: decimal digits before ".txt", at most nine of them.
std::optional<int> idOfName(std::string_view name) {
  if (name.size() <= kExtension.size() || !name.ends_with(kExtension))
    return std::nullopt;
  std::string_view stem = name.substr(0, name.size() - kExtension.size());
  // Nine digits at most keep the sum below within a 32-bit int: 999999999 is less than 2147483647.
  if (stem.empty() || stem.size() > 9 ||
      !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int id = 0;
  for (char c : stem)
    id = id * 10 + (c - '0');
  // Zero is no AI id, so "0.txt" and "000.txt" are refused. Leading zeros are otherwise accepted:
  // "007.txt" gives 7.
  return id > 0 ? std::optional<int>(id) : std::nullopt;
}

// When the text cannot be read, the result carries only the fault, with neither a graph nor a
// variant; find() relies on that to tell the cases apart.
GraphSource readSource(const runtime::AssetRoot& root, const std::string& name) {
  GraphSource out;
  std::optional<std::string> text = content::readContentFile(root, name, out.fault);
  if (!text)
    return out;
  return readGraphSource(*text, name);
}

}  // namespace

void BehaviourGraphs::scan(runtime::State& state) {
  // Set before anything can fail, so a missing folder is logged once and not looked for at every
  // request. Each id asked for afterwards is refused for having no file.
  scanned_ = true;
  const runtime::AssetRoot& root = state.service<runtime::AssetRoot>();
  std::string why;
  std::optional<std::filesystem::path> folder = root.file(kFolder, why);
  if (!folder) {
    state.log().write(content::fileLine(kFolder, why));
    return;
  }
  std::error_code ec;
  std::vector<std::string> names;
  for (std::filesystem::directory_iterator it(*folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->is_regular_file(ec))
      names.push_back(it->path().filename().string());
  }
  // A listing that ends in an error registers nothing, since files_ is filled only further down.
  if (ec) {
    state.log().write(content::fileLine(kFolder, "cannot be listed: " + ec.message()));
    return;
  }
  // Name order, so that which of two files of one id is refused does not depend on the disk.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    // Files with another extension are passed over silently; only a .txt file with an unfit name
    // earns a log line.
    if (!name.ends_with(kExtension))
      continue;
    std::string file = std::string(kFolder) + "/" + name;
    std::optional<int> id = idOfName(name);
    if (!id) {
      state.log().write(content::fileLine(
          file, "refused: a behaviour graph's file is named by its AI id, as 100101.txt"));
      continue;
    }
    // The first file of an id stays. "007.txt" and "7.txt" both give 7, and as "007.txt" sorts
    // first, "7.txt" is the one refused.
    auto [it, added] = files_.emplace(*id, file);
    if (!added) {
      state.log().write(content::fileLine(
          file, "refused: AI id " + std::to_string(*id) + " is already given by " + it->second));
    }
  }
}

std::shared_ptr<const CompiledGraph> BehaviourGraphs::find(runtime::State& state, int aiId) {
  if (!scanned_)
    scan(state);
  if (auto it = graphs_.find(aiId); it != graphs_.end())
    return it->second;
  if (refused_.contains(aiId))
    return nullptr;
  auto file = files_.find(aiId);
  if (file == files_.end()) {
    // Remembered as refused, so later requests for this id return null without another log line.
    refused_.insert(aiId);
    state.log().write("ai_obj/ai_" + std::to_string(aiId) + ": no behaviour graph " +
                      std::string(kFolder) + "/" + std::to_string(aiId) + std::string(kExtension));
    return nullptr;
  }
  const std::string& name = file->second;
  GraphSource read = readSource(state.service<runtime::AssetRoot>(), name);
  std::string fault = std::move(read.fault);
  std::optional<GraphFile> source;
  // When neither form was read, aiId itself stands in, so the comparison below passes and the
  // fault of the reading is the one logged.
  int fileId = read.graph ? read.graph->id : read.variant ? read.variant->id : aiId;
  if (fileId != aiId) {
    fault = content::fileLine(name, "graph: its id " + std::to_string(fileId) +
                                        " is not the AI id of its file name (" +
                                        std::to_string(aiId) + ")");
  } else if (read.graph) {
    source = std::move(read.graph);
  } else if (read.variant) {
    source = expand(state, name, *read.variant, fault);
  }
  std::shared_ptr<CompiledGraph> graph;
  if (source) {
    CompileResult compiled = compileGraph(*source, name);
    if (compiled.graph) {
      graph = std::move(compiled.graph);
    } else {
      fault = content::fileLine(name, compiled.fault);
    }
  }
  if (!graph) {
    refused_.insert(aiId);
    state.log().write(fault + "; behaviour " + std::to_string(aiId) + " is not registered");
    return nullptr;
  }
  // Done before the graph is stored and handed out, because callers receive it as const.
  makeQueuedForms(*graph);
  graphs_.emplace(aiId, graph);
  return graph;
}

std::optional<GraphFile> BehaviourGraphs::expand(runtime::State& state, const std::string& name,
                                                 const GraphVariantFile& variant,
                                                 std::string& fault) {
  std::string baseId = std::to_string(variant.variantOf);
  auto file = files_.find(variant.variantOf);
  if (file == files_.end()) {
    fault =
        content::fileLine(name, "variantOf: its base " + baseId + " has no graph file " +
                                    std::string(kFolder) + "/" + baseId + std::string(kExtension));
    return std::nullopt;
  }
  const std::string& baseName = file->second;
  // Read again from its file even if the base is already compiled: expandVariant works on the
  // source form, and graphs_ keeps only the compiled one.
  GraphSource base = readSource(state.service<runtime::AssetRoot>(), baseName);
  // Tested before find() is called for the base, which keeps the recursion to a single level: a
  // variant that names itself, or two that name each other, end here instead of calling on without
  // end.
  if (base.variant) {
    fault = content::fileLine(name, "variantOf: its base " + baseName +
                                        " is itself a variant; a variant's base is a full graph");
    return std::nullopt;
  }
  // The base goes through its own checks first, with its own line when it fails them, a base
  // that cannot be read at all included.
  if (!find(state, variant.variantOf) || !base.graph) {
    fault = content::fileLine(name, "variantOf: its base " + baseName + " is refused");
    return std::nullopt;
  }
  Expansion expanded = expandVariant(*base.graph, baseName, variant);
  if (!expanded.graph)
    fault = content::fileLine(name, expanded.fault);
  return std::move(expanded.graph);
}

}  // namespace arpg::script::ai_obj
