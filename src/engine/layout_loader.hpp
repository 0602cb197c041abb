#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/control_button.hpp"
#include "engine/node.hpp"
#include "runtime/asset_root.hpp"
#include "runtime/table.hpp"

namespace arpg::engine {

class Director;

// What a layout binds to: the controller that answers the callbacks its buttons name.
struct LayoutBinding {
  virtual ~LayoutBinding() = default;
  // The handler for a callback name, or an empty one when the controller has none.
  virtual ControlHandler callbackNamed(std::string_view name) = 0;
};

// Controller classes by the name a layout file gives them ("activityMain" for the hub).
class ControllerRegistry {
 public:
  void add(std::string name, std::shared_ptr<LayoutBinding> controller);
  LayoutBinding* find(std::string_view name) const;
  bool has(std::string_view name) const { return find(name) != nullptr; }

 private:
  std::map<std::string, std::shared_ptr<LayoutBinding>, std::less<>> controllers_;
};

// Turns the text of a layout file into a record; on failure answers none and sets `error`.
using RecordReader = std::function<runtime::TablePtr(std::string_view text, std::string& error)>;

// Braces a layout file may nest, a child level taking two (the list and the node record).
inline constexpr std::size_t kLayoutMaxDepth = 32;
// The largest layout file that is read. A file is held whole while it is read, so a wrong one
// (an image, a log) is refused instead of taking the memory; a layout of records is far smaller.
inline constexpr std::uintmax_t kLayoutMaxBytes = 16u << 20;

// The layout files are written in the record literal form of the host records, so they are
// read with the runtime's record reader (runtime/record_reader.hpp), capped at kLayoutMaxDepth.
// This is the reader that the layout-file reader module gives the loader.
RecordReader sharedLayoutReader();

// Reads our layout files (assets/ui_ccbi/*.ccbi) and builds their node trees. The form is
// documented in assets/ui_ccbi/README.md. Faults in a file never stop the load: a node of an
// unknown kind is left out with its subtree, a field of the wrong type keeps its default, and
// each fault is one diagnostic line that names the file and the node's path.
class LayoutLoader {
 public:
  explicit LayoutLoader(Director& director);
  LayoutLoader(const LayoutLoader&) = delete;
  LayoutLoader& operator=(const LayoutLoader&) = delete;

  struct Result {
    NodePtr root;            // none when the file cannot be read
    std::string controller;  // the controller class the file names ("" when none)
  };

  // Files are read under the asset root of the loader's own, or under one it follows (the
  // state's, for the director of a state); with neither set, a load is refused with one line.
  void setAssetRoot(std::filesystem::path root) {
    own_.set(std::move(root));
    root_ = &own_;
  }
  // `root` must outlive the loader's loads.
  void followAssetRoot(const runtime::AssetRoot& root) { root_ = &root; }
  // Until a reader is set, every load is refused with one line.
  void setReader(RecordReader reader) { reader_ = std::move(reader); }

  // `path` is relative to the asset root ("ui_ccbi/mav_Activity_new_mainView.ccbi"). The
  // owner, when given, answers the callbacks; otherwise the registered controller does.
  Result loadFile(std::string_view path, LayoutBinding* owner);
  Result loadText(std::string_view text, std::string_view name, LayoutBinding* owner);

  // The state of one load (defined with the loader's code).
  struct Context;

 private:
  NodePtr build(Context& ctx, const runtime::Table& record, const std::string& where);

  Director& director_;
  runtime::AssetRoot own_;
  const runtime::AssetRoot* root_ = &own_;
  RecordReader reader_;
};

}  // namespace arpg::engine
