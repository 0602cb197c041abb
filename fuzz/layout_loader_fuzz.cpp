// The layout loader's fuzzing entry: any bytes, read as a layout file, build a node tree or none,
// never crash. Faults in a file never stop the load: each is one diagnostic line that names the
// file, and a file that gives no tree says why in one line. The tree is no deeper than the
// braces the reader lets through, a child level taking two.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/director.hpp"
#include "engine/layout_loader.hpp"

namespace {

constexpr std::string_view kFile = "fuzz.ccbi";

void check(bool holds) {
  if (!holds)
    std::abort();
}

// Answers a handler for the callbacks whose names begin with "on", so that a button's callback
// is bound in some inputs and refused in others.
struct Binding : arpg::engine::LayoutBinding {
  arpg::engine::ControlHandler callbackNamed(std::string_view name) override {
    if (!name.starts_with("on"))
      return {};
    return [](arpg::engine::ControlButton&, arpg::engine::ControlEvent) {};
  }
};

std::size_t depthOf(const arpg::engine::Node& node) {
  std::size_t deepest = 0;
  for (const arpg::engine::NodePtr& child : node.children()) {
    std::size_t d = depthOf(*child);
    deepest = d > deepest ? d : deepest;
  }
  return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t lines = 0;
  const std::string prefix = "layout " + std::string(kFile) + ": ";
  arpg::engine::Director director;
  director.setDiagnostics([&](const std::string& line) {
    check(line.starts_with(prefix) && line.size() > prefix.size());
    ++lines;
  });
  director.layouts().setReader(arpg::engine::sharedLayoutReader());
  Binding binding;
  arpg::engine::LayoutLoader::Result result =
      director.layouts().loadText(text, kFile, (size & 1) ? &binding : nullptr);
  if (result.root)
    check(depthOf(*result.root) <= arpg::engine::kLayoutMaxDepth / 2);
  else
    check(lines >= 1);
  return 0;
}
