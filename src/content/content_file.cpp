#include "content/content_file.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "content/fault.hpp"

namespace arpg::content {

std::optional<std::string> readContentFile(const runtime::AssetRoot& root, std::string_view file,
                                           std::string& line) {
  if (!root.isSet()) {
    line = fileLine(file, "no asset root is set");
    return std::nullopt;
  }
  std::filesystem::path rel(file);
  bool inside = !rel.empty() && rel.is_relative();
  for (const auto& part : rel) {
    if (part == "..")
      inside = false;
  }
  if (!inside) {
    line = fileLine(file, "not a path inside the assets");
    return std::nullopt;
  }
  std::filesystem::path path = root.path() / rel;
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    line = fileLine(file, "cannot be read: no such file");
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    line = fileLine(file, "cannot be read: not a regular file");
    return std::nullopt;
  }
  auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    line = fileLine(file, "cannot be read");
    return std::nullopt;
  }
  if (size > kMaxContentFileBytes) {
    line = fileLine(
        file, "cannot be read: larger than " + std::to_string(kMaxContentFileBytes >> 20) + " MB");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (!in || !(text << in.rdbuf())) {
    // An empty file reads no characters, which the stream counts as a failure.
    if (in && size == 0)
      return std::string();
    line = fileLine(file, "cannot be read");
    return std::nullopt;
  }
  return std::move(text).str();
}

}  // namespace arpg::content
