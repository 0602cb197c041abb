/*
 * Builds the log lines for refused records and unusable files, without a line break at the end.
 */
#include "content/fault.hpp"

namespace arpg::content {

std::string faultLine(std::string_view file, std::string_view record, std::size_t position,
                      const Fault& fault) {
  std::string line(file);
  line += ": ";
  line += record;
  line += '[';
  line += std::to_string(position);
  line += ']';
  // `where` brings its own leading dot or bracket: "item", 3 and ".quality" give
  // "item[3].quality".
  line += fault.where;
  line += ": ";
  line += fault.reason;
  return line;
}

std::string fileLine(std::string_view file, std::string_view reason) {
  std::string line(file);
  line += ": ";
  line += reason;
  return line;
}

}  // namespace arpg::content
