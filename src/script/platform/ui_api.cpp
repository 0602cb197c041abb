/*
 * Fetches the UI bridge from its script global and turns its numeric answers into whole numbers,
 * with none for each failure.
 */
#include "script/platform/ui_api.hpp"

#include <cstdint>
#include <string>

#include "runtime/index_cast.hpp"

namespace arpg::script::platform {

host::UiHost* uiBridge(runtime::State& state, std::string_view op) {
  host::UiHost* ui = state.global("uiApi").handle().as<host::UiHost>();
  if (!ui)
    state.log().write("uiApi: no UI bridge for " + std::string(op));
  return ui;
}

std::optional<double> wholeReadout(runtime::State& state, std::string_view readout, double answer) {
  std::optional<std::int64_t> whole = runtime::toIndex(state.log(), readout, answer);
  if (!whole)
    return std::nullopt;
  // The whole part of a double fits a double exactly: 12.7 gives 12.
  return static_cast<double>(*whole);
}

}  // namespace arpg::script::platform
