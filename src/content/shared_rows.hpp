#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "content/loader.hpp"
#include "runtime/asset_root.hpp"
#include "runtime/state.hpp"

namespace arpg::content {

// The process-wide store of loaded content: a file is loaded once per asset folder and kind,
// under a lock, and the same immutable result is handed to every state and thread that asks while
// some state holds it. `root` holds what it was given (runtime::AssetRoot::read), and the store
// only knows of it: content that no state's root holds any more is freed, and the next ask reads
// the file again. `load` runs under the lock and must not come back here.
std::shared_ptr<const void> sharedLoad(const runtime::AssetRoot& root, std::string_view file,
                                       std::type_index kind,
                                       const std::function<std::shared_ptr<const void>()>& load);

// A content file as one state sees it: loaded (or found loaded) under the state's asset root the
// first time the state asks, when the lines of the load go to the state's host log; later asks
// of the same state answer the same rows and write nothing.
template <class Row>
const Loaded<Row>& rowsFor(runtime::State& state, std::string_view file,
                           const Schema<Row>& schema) {
  struct Seen {
    std::map<std::string, std::shared_ptr<const Loaded<Row>>, std::less<>> files;
  };
  Seen& seen = state.service<Seen>();
  if (auto it = seen.files.find(file); it != seen.files.end())
    return *it->second;
  const runtime::AssetRoot& root = state.service<runtime::AssetRoot>();
  auto loaded = std::static_pointer_cast<const Loaded<Row>>(
      sharedLoad(root, file, std::type_index(typeid(Schema<Row>)), [&] {
        return std::static_pointer_cast<const void>(
            std::make_shared<const Loaded<Row>>(loadRows(root, file, schema)));
      }));
  for (const std::string& line : loaded->lines)
    state.log().write(line);
  return *seen.files.emplace(std::string(file), std::move(loaded)).first->second;
}

}  // namespace arpg::content
