#include "runtime/module_registry.hpp"

namespace arpg::runtime {

void ModuleRegistry::add(std::string path, ModuleFn body) {
  modules_[std::move(path)] = std::move(body);
}

void ModuleRegistry::addFamily(std::string prefix, ModuleFamilyFn body) {
  families_.emplace_back(std::move(prefix), std::move(body));
}

const ModuleFn* ModuleRegistry::find(std::string_view path) const {
  auto it = modules_.find(path);
  return it == modules_.end() ? nullptr : &it->second;
}

std::optional<ModuleRegistry::FamilyMatch> ModuleRegistry::findFamily(std::string_view path) const {
  if (find(path))
    return std::nullopt;
  for (const auto& [prefix, body] : families_) {
    if (path.size() > prefix.size() && path.substr(0, prefix.size()) == prefix)
      return FamilyMatch{&body, path.substr(prefix.size())};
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
