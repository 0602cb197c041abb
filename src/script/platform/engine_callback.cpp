#include "script/platform/engine_callback.hpp"

namespace arpg::script::platform {

namespace {

// Lives exactly as long as its state, as every service does; the callbacks hold it weakly.
struct StateLife {
  std::shared_ptr<char> token = std::make_shared<char>();
};

}  // namespace

std::weak_ptr<runtime::State> stateLife(runtime::State& state) {
  // Shares the token's count and points at the state.
  return std::shared_ptr<runtime::State>(state.service<StateLife>().token, &state);
}

}  // namespace arpg::script::platform
