/*
 * Walks the format once, copying plain characters and replacing each known field with the next
 * argument.
 */
#include "script/utils/text_format.hpp"

#include <cstdint>
#include <cstdio>

#include "runtime/format.hpp"

namespace arpg::script::utils {

namespace {

void appendWhole(std::string& out, const runtime::Value& v, bool twoDigits) {
  if (!v.isNumber()) {
    out += runtime::toText(v);
    return;
  }
  char buf[32];
  long long n = static_cast<long long>(v.integer());
  std::snprintf(buf, sizeof buf, twoDigits ? "%02lld" : "%lld", n);
  out += buf;
}

}  // namespace

std::string formatText(std::string_view format, runtime::Args args) {
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    // A % at the very end is plain text; taking it here also guarantees that rest[0] exists below.
    if (c != '%' || i + 1 == format.size()) {
      out += c;
      continue;
    }
    std::string_view rest = format.substr(i + 1);
    if (rest[0] == '%') {
      out += '%';
      // Skips what follows the %; the loop's own step passes the % itself.
      i += 1;
    } else if (rest[0] == 'd') {
      appendWhole(out, runtime::arg(args, next++), false);
      i += 1;
    } else if (rest[0] == 's') {
      out += runtime::toText(runtime::arg(args, next++));
      i += 1;
    } else if (rest.substr(0, 3) == "02d") {
      appendWhole(out, runtime::arg(args, next++), true);
      i += 3;
    } else {
      // Only the % is written and no argument is used up, so "%5d" comes out unchanged.
      out += c;
    }
  }
  return out;
}

}  // namespace arpg::script::utils
