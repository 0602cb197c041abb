/*
 * Exact paths sit in a sorted map, prefix families in a list; an exact path beats any family.
 */
#include "runtime/module_registry.hpp"

namespace arpg::runtime {

void ModuleRegistry::add(std::string path, ModuleFn body) {
  // Registering a path again replaces its earlier body.
  modules_[std::move(path)] = std::move(body);
}

void ModuleRegistry::addFamily(std::string prefix, ModuleFamilyFn body, ModuleFamilyHas has) {
  families_.push_back(Family{std::move(prefix), std::move(body), std::move(has)});
}

const ModuleFn* ModuleRegistry::find(std::string_view path) const {
  auto it = modules_.find(path);
  return it == modules_.end() ? nullptr : &it->second;
}

std::optional<ModuleRegistry::FamilyMatch> ModuleRegistry::findFamily(std::string_view path) const {
  if (find(path))
    return std::nullopt;
  // The first registered match wins, not the longest prefix: `a/` added before `a/b/` takes
  // `a/b/c` with rest `b/c`.
  for (const Family& family : families_) {
    const std::string& prefix = family.prefix;
    // `rest` is never empty and views the caller's path; a later addFamily may invalidate both
    // pointers.
    if (path.size() > prefix.size() && path.substr(0, prefix.size()) == prefix)
      return FamilyMatch{&family.body, &family.has, path.substr(prefix.size())};
  }
  return std::nullopt;
}

std::vector<std::string> ModuleRegistry::paths() const {
  std::vector<std::string> out;
  out.reserve(modules_.size());
  for (const auto& [path, body] : modules_)
    out.push_back(path);
  return out;
}

}  // namespace arpg::runtime
