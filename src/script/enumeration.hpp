#pragma once

#include <span>

#include "host/protocol.hpp"
#include "runtime/table.hpp"

namespace arpg::script {

// The table of an enumeration of the host's protocol, keyed by member name, in the order given.
inline runtime::TablePtr enumerationTable(std::span<const host::Member> members) {
  auto table = runtime::Table::make();
  for (const host::Member& m : members)
    table->set(m.name, m.value);
  return table;
}

}  // namespace arpg::script
