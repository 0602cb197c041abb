#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace arpg::runtime {

class State;

// A module of the layer: a native body run when its load path is loaded.
using ModuleFn = std::function<void(State&)>;

// Load paths to module bodies. Each folder of modules fills it from an explicit list, so what
// exists is visible in one place per folder.
class ModuleRegistry {
 public:
  void add(std::string path, ModuleFn body);
  const ModuleFn* find(std::string_view path) const;
  // Every registered path, sorted.
  std::vector<std::string> paths() const;

 private:
  std::map<std::string, ModuleFn, std::less<>> modules_;
};

}  // namespace arpg::runtime
