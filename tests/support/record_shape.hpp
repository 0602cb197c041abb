#pragma once

#include <string>

#include "runtime/format.hpp"
#include "runtime/table.hpp"

namespace arpg::test {

// A record written back in one canonical form, so that a table of cases can compare shapes:
// entries in walk order, texts quoted, nested records in braces.
inline std::string shape(const runtime::Value& v) {
  if (v.isText())
    return "'" + std::string(v.text()) + "'";
  if (!v.isTable())
    return runtime::toText(v);
  std::string out = "{";
  v.table()->forEach([&](const runtime::Value& k, const runtime::Value& x) {
    out += (k.isText() ? std::string(k.text()) : "[" + runtime::toText(k) + "]") + "=" + shape(x) +
           " ";
  });
  return out + "}";
}

}  // namespace arpg::test
