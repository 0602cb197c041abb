#include "content/shared_rows.hpp"

#include <mutex>
#include <tuple>

namespace arpg::content {

namespace {

struct Key {
  std::string root;
  std::string file;
  std::type_index kind;
  bool operator<(const Key& o) const {
    return std::tie(root, file, kind) < std::tie(o.root, o.file, o.kind);
  }
};

}  // namespace

std::shared_ptr<const void> sharedLoad(const std::filesystem::path& root, std::string_view file,
                                       std::type_index kind,
                                       const std::function<std::shared_ptr<const void>()>& load) {
  static std::mutex mutex;
  static std::map<Key, std::shared_ptr<const void>> store;
  // A load without a root is refused and may succeed once a root is set: it is not kept.
  if (root.empty())
    return load();
  Key key{root.lexically_normal().string(), std::string(file), kind};
  std::lock_guard<std::mutex> lock(mutex);
  auto it = store.find(key);
  if (it == store.end())
    it = store.emplace(std::move(key), load()).first;
  return it->second;
}

}  // namespace arpg::content
