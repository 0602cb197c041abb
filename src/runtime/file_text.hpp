#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace arpg::runtime {

// The whole text of a file, for readers that take a file at once (layouts). Only a regular file
// of at most `maxBytes` is read: a device such as /dev/zero never ends, a pipe can block the
// read for ever, and a huge file would be held whole in memory.
struct FileText {
  std::string text;
  // Why the file was not read ("not a regular file", "larger than N bytes", or "cannot be read"
  // for a missing or unreadable one); empty when it was.
  std::string error;

  bool ok() const { return error.empty(); }
};

FileText readFileText(const std::filesystem::path& path, std::uintmax_t maxBytes);

}  // namespace arpg::runtime
