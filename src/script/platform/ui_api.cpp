#include "script/platform/ui_api.hpp"

#include <vector>

#include "runtime/table.hpp"

namespace arpg::script::platform {

runtime::ValueList callUiApi(runtime::State& state, std::string_view op,
                             std::initializer_list<runtime::Value> args) {
  runtime::Value api = state.global("uiApi");
  runtime::TablePtr t = api.table();
  runtime::Value fn = t ? t->get(op) : runtime::Value();
  if (!fn.isFunction()) {
    state.log().write("uiApi: no operation " + std::string(op));
    return {};
  }
  std::vector<runtime::Value> all{api};
  all.insert(all.end(), args.begin(), args.end());
  return state.invoke(fn, runtime::Args(all.data(), all.size()));
}

}  // namespace arpg::script::platform
