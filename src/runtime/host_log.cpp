#include "runtime/host_log.hpp"

#include <algorithm>

#include "runtime/control_escape.hpp"

namespace arpg::runtime {

namespace {

bool continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Cuts `line` to at most `limit` bytes of text followed by the mark, never inside a character.
void cut(std::string& line, std::size_t limit) {
  if (line.size() <= limit)
    return;
  std::size_t end = limit;
  while (end > 0 && continuation(line[end]))
    --end;
  std::size_t left = line.size() - end;
  line.resize(end);
  line += "\xE2\x80\xA6 [cut ";  // U+2026
  line += std::to_string(left);
  line += " bytes]";
}

}  // namespace

void HostLog::setSink(Sink sink) {
  sink_ = std::move(sink);
  if (sink_) {
    limits_.keptLines = 0;
    clear();
    lines_.shrink_to_fit();
  }
}

void HostLog::write(std::string line) noexcept {
  // Nobody has the line: it is not escaped or cut for no one.
  if (!listening())
    return;
  try {
    // Lines carry the server's texts (names, titles): a control byte in one must not make it two.
    if (hasControls(line))
      line = escapeControls(line);
    cut(line, limits_.lineBytes);
  } catch (...) {
    // No memory for the mark: the line goes as it is.
  }
  if (sink_) {
    try {
      sink_(line);
    } catch (...) {
      // The host's own sink failed: the line cannot be told to it, and no other way is left.
    }
  }
  if (limits_.keptLines == 0 || limits_.keptBytes == 0)
    return;
  try {
    keep(std::move(line));
  } catch (...) {
    // Out of memory for a kept line: it is dropped.
  }
}

void HostLog::keep(std::string line) {
  while (!lines_.empty() &&
         (lines_.size() >= limits_.keptLines || keptBytes_ + line.size() > limits_.keptBytes)) {
    std::size_t drop = std::max<std::size_t>(1, lines_.size() / 2);
    for (std::size_t i = 0; i < drop; ++i)
      keptBytes_ -= lines_[i].size();
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
  }
  // A line larger than the whole bound is kept alone rather than lost.
  keptBytes_ += line.size();
  lines_.push_back(std::move(line));
}

bool HostLog::contains(std::string_view part) const {
  for (const std::string& l : lines_) {
    if (l.find(part) != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace arpg::runtime
