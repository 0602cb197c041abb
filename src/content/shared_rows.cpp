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

std::shared_ptr<const void> sharedLoad(const runtime::AssetRoot& root, std::string_view file,
                                       std::type_index kind,
                                       const std::function<std::shared_ptr<const void>()>& load) {
  static std::mutex mutex;
  static std::map<Key, std::weak_ptr<const void>> store;
  // A load without a root is refused and may succeed once a root is set: it is not kept.
  if (!root.isSet())
    return load();
  if (std::shared_ptr<const void> held = root.read(file, kind))
    return held;
  Key key{root.path().lexically_normal().string(), std::string(file), kind};
  std::shared_ptr<const void> loaded;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = store.find(key); it != store.end())
      loaded = it->second.lock();
    if (!loaded) {
      // A file read again: the entries of content that went are cleared on the way.
      std::erase_if(store, [](const auto& entry) { return entry.second.expired(); });
      loaded = load();
      store.insert_or_assign(std::move(key), loaded);
    }
  }
  root.keepRead(file, kind, loaded);
  return loaded;
}

}  // namespace arpg::content
