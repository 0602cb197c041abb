/*
 * Checks the type, then the size, then reads in blocks; the first step that fails returns a reason
 * and no text.
 */
#include "runtime/file_text.hpp"

#include <fstream>
#include <system_error>

namespace arpg::runtime {

namespace {

FileText failure(std::string why) {
  FileText out;
  out.error = std::move(why);
  return out;
}

}  // namespace

FileText readFileText(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(path, ec);
  if (ec)
    return failure("cannot be read");
  // Tested before the open, which could itself block on a pipe.
  if (!std::filesystem::is_regular_file(st))
    return failure("not a regular file");
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec)
    return failure("cannot be read");
  if (size > maxBytes)
    return failure(tooLarge);
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return failure("cannot be read");
  // The file may have grown since its size was asked: the read stops one byte past the limit.
  FileText out;
  out.text.reserve(static_cast<std::size_t>(size));
  char buf[1 << 16];
  while (in) {
    in.read(buf, sizeof buf);
    // A short last block sets the fail bit, but gcount still counts its bytes, so they are
    // appended before the loop tests the stream.
    out.text.append(buf, static_cast<std::size_t>(in.gcount()));
    if (out.text.size() > maxBytes)
      return failure(tooLarge);
  }
  // A normal end sets eof and fail, so only bad tells a read error.
  if (in.bad())
    return failure("cannot be read");
  return out;
}

}  // namespace arpg::runtime
