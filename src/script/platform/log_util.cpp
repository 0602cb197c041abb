/*
 * Gives scripts one global function that turns a format and its arguments into a host log line.
 */
#include "script/platform/log_util.hpp"

#include "runtime/format.hpp"
#include "script/utils/text_format.hpp"

namespace arpg::script::platform {

void logUtilModule(runtime::State& state) {
  state.define("logFormat", [](runtime::State& s, runtime::Args a) {
    const runtime::Value& format = runtime::arg(a, 0);
    // subspan(1) needs at least one argument, so an empty list is passed on unchanged.
    runtime::Args rest = a.empty() ? a : a.subspan(1);
    s.log().write(format.isText() ? utils::formatText(format.text(), rest)
                                  : runtime::toText(format));
    return runtime::ValueList();
  });
}

}  // namespace arpg::script::platform
