#pragma once

#include <string>
#include <string_view>

namespace arpg::content {

// Why a record is refused and where in it: `where` runs from the record down to the field
// (".quality", ".skills[2].rate"; empty for the record as a whole).
struct Fault {
  std::string where;
  std::string reason;
};

// The one host-log line of a refused record: "<file>: <path>.<field>: <reason>", the path being
// the record's kind and its place in the file ("item[3]").
std::string faultLine(std::string_view file, std::string_view record, std::size_t position,
                      const Fault& fault);

// The one line of a file that cannot be used at all.
std::string fileLine(std::string_view file, std::string_view reason);

}  // namespace arpg::content
