/*
 * Turns asset names into paths under one configured folder, refusing names that climb out by "..",
 * and stores content already read under its name and kind together.
 */
#include "runtime/asset_root.hpp"

#include <cstdlib>

namespace arpg::runtime {

AssetRoot::AssetRoot() {
  if (const char* folder = std::getenv("ARPG_ASSET_ROOT"); folder && *folder)
    path_ = folder;
}

std::optional<std::filesystem::path> AssetRoot::file(std::string_view relative,
                                                     std::string& why) const {
  std::filesystem::path rel(relative);
  bool inside = !rel.empty() && rel.is_relative();
  // Whole components are compared, so "ui/../x.ccbi" is refused even though it would resolve
  // inside the folder, while "a..b" passes.
  for (const auto& part : rel) {
    if (part == "..")
      inside = false;
  }
  if (!inside) {
    why = "not a path inside the assets";
    return std::nullopt;
  }
  if (!isSet()) {
    why = "no asset root is set";
    return std::nullopt;
  }
  // Only joins the two paths; nothing here checks that the file exists.
  return path_ / rel;
}

std::shared_ptr<const void> AssetRoot::read(std::string_view relative, std::type_index kind) const {
  auto it = read_.find({std::string(relative), kind});
  return it == read_.end() ? nullptr : it->second;
}

void AssetRoot::keepRead(std::string_view relative, std::type_index kind,
                         std::shared_ptr<const void> content) const {
  read_.insert_or_assign({std::string(relative), kind}, std::move(content));
}

}  // namespace arpg::runtime
