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

// What `load` gave for a content file, as one state sees it: loaded (or found loaded) under the
// state's asset root the first time the state asks, when the lines of the load (`Result` has
// them as `lines`) go to the state's host log; later asks of the same state answer the same
// result and write nothing. `load` takes the asset root and answers a `Result`.
template <class Result, class Load>
const Result& loadedFor(runtime::State& state, std::string_view file, Load load) {
  struct Seen {
    std::map<std::string, std::shared_ptr<const Result>, std::less<>> files;
  };
  Seen& seen = state.service<Seen>();
  if (auto it = seen.files.find(file); it != seen.files.end())
    return *it->second;
  const runtime::AssetRoot& root = state.service<runtime::AssetRoot>();
  auto loaded = std::static_pointer_cast<const Result>(
      sharedLoad(root, file, std::type_index(typeid(Result)), [&] {
        return std::static_pointer_cast<const void>(std::make_shared<const Result>(load(root)));
      }));
  for (const std::string& line : loaded->lines)
    state.log().write(line);
  return *seen.files.emplace(std::string(file), std::move(loaded)).first->second;
}

// The rows of a content file of `schema`, as one state sees them (see loadedFor).
template <class Row>
const Loaded<Row>& rowsFor(runtime::State& state, std::string_view file,
                           const Schema<Row>& schema) {
  return loadedFor<Loaded<Row>>(
      state, file, [&](const runtime::AssetRoot& root) { return loadRows(root, file, schema); });
}

// The records of a list of named records of `schema`, as one state sees them (see loadedFor
// and readNamedList).
template <class Row, class Check>
const LoadedList<Row>& namedListFor(runtime::State& state, std::string_view file,
                                    const Schema<Row>& schema, Check check) {
  return loadedFor<LoadedList<Row>>(state, file, [&](const runtime::AssetRoot& root) {
    return readUnderRoot<LoadedList<Row>>(root, file, [&](std::string_view text) {
      return readNamedList(text, file, schema, check);
    });
  });
}

}  // namespace arpg::content
