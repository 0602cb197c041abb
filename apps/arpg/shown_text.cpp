#include "shown_text.hpp"

#include "runtime/control_escape.hpp"

namespace arpg::cli {

namespace {

// Where a cut at `at` or before it leaves whole UTF-8 sequences.
std::size_t cutAt(std::string_view text, std::size_t at) {
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80)
    --at;
  return at;
}

}  // namespace

std::string shownArgument(std::string_view text) {
  if (text.size() <= kShownArgumentBytes)
    return runtime::escapeControls(text);
  return runtime::escapeControls(text.substr(0, cutAt(text, kShownArgumentBytes))) + "... (" +
         std::to_string(text.size()) + " bytes in all)";
}

}  // namespace arpg::cli
