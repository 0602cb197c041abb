#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::runtime {

class State;

// A module of the layer: a native body run when its load path is loaded.
using ModuleFn = std::function<void(State&)>;
// The body of a family of modules whose paths share a prefix and differ in what follows it
// (`ai_obj/ai_<id>`, one per data file): it is handed that rest of the path.
using ModuleFamilyFn = std::function<void(State&, std::string_view rest)>;
// Whether a family has a member under `rest` for one state: a family whose members are files
// under the state's asset root answers for that root. A family without one has a member under
// every rest.
using ModuleFamilyHas = std::function<bool(State&, std::string_view rest)>;

// Load paths to module bodies. Each folder of modules fills it from an explicit list, so what
// exists is visible in one place per folder.
class ModuleRegistry {
 public:
  void add(std::string path, ModuleFn body);
  // Paths that begin with `prefix` and are not registered themselves load through `body`; with
  // `has`, only those it answers true for, and a load of any other is of a module not found.
  void addFamily(std::string prefix, ModuleFamilyFn body, ModuleFamilyHas has = {});
  const ModuleFn* find(std::string_view path) const;
  struct FamilyMatch {
    const ModuleFamilyFn* body;
    const ModuleFamilyHas* has;  // empty when every rest is a member
    std::string_view rest;
  };
  // The family that loads `path`, when no module of its own is registered under it.
  std::optional<FamilyMatch> findFamily(std::string_view path) const;
  // Whether a load of `path` has a body to run, its own or its family's (whether the family has
  // the member is the state's to ask: State::hasModule).
  bool knows(std::string_view path) const { return find(path) || findFamily(path); }
  // Every registered path, sorted.
  std::vector<std::string> paths() const;

 private:
  std::map<std::string, ModuleFn, std::less<>> modules_;
  struct Family {
    std::string prefix;
    ModuleFamilyFn body;
    ModuleFamilyHas has;
  };
  std::vector<Family> families_;
};

}  // namespace arpg::runtime
