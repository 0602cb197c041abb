/*
 * Resolves a path under the asset root, then reads the file whole up to the size cap; the first
 * step that fails fills `line` and ends the read.
 */
#include "content/content_file.hpp"

#include <filesystem>
#include <system_error>

#include "content/fault.hpp"
#include "runtime/file_text.hpp"

namespace arpg::content {

std::optional<std::string> readContentFile(const runtime::AssetRoot& root, std::string_view file,
                                           std::string& line) {
  std::string why;
  std::optional<std::filesystem::path> path = root.file(file, why);
  if (!path) {
    line = fileLine(file, why);
    return std::nullopt;
  }
  std::error_code ec;
  // With the error code this does not throw; a lookup that fails counts as a missing file.
  if (!std::filesystem::exists(*path, ec)) {
    line = fileLine(file, "cannot be read: no such file");
    return std::nullopt;
  }
  runtime::FileText text = runtime::readFileText(*path, kMaxContentFileBytes);
  if (!text.ok()) {
    // Prefixing the bare reason would give "cannot be read: cannot be read".
    line = fileLine(file,
                    text.error == "cannot be read" ? text.error : "cannot be read: " + text.error);
    return std::nullopt;
  }
  return std::move(text.text);
}

}  // namespace arpg::content
