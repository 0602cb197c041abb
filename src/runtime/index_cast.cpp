/*
 * Formats and logs a rejected number here, so the header's templates need only HostLog's forward
 * declaration.
 */
#include "runtime/index_cast.hpp"

#include <string>

#include "runtime/format.hpp"
#include "runtime/host_log.hpp"

namespace arpg::runtime {

void reportNotIndex(HostLog& log, std::string_view where, double d) {
  log.write(std::string(where) + ": " + formatNumber(d) + " is not an index");
}

}  // namespace arpg::runtime
