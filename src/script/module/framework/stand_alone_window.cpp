// No load path of its own: serves script/module/mav_Activity_buyCoin,
// script/module/mav_Activity_cityfirstCharge, script/module/mav_Activity_sevenDay,
// script/module/mav_Discount_Activity.
#include "script/module/framework/stand_alone_window.hpp"

#include "script/module/framework/activity_model.hpp"
#include "script/platform/ui_api.hpp"

namespace arpg::script::module {

engine::NodePtr StandAloneWindow::loadLayout(runtime::State& state, std::string_view file) const {
  return loadPageLayout(state, self(), cls(), file, true);
}

void StandAloneWindow::closeWindow(runtime::State& state) const {
  // The model is emptied first and regardless of the bridge; without one, only the request to the
  // host is left out.
  onClose(state);
  // The stored name finds the bridge, and the stored member pointer is then called on it, so each
  // window brings its own closing request.
  if (host::UiHost* ui = platform::uiBridge(state, hostClose_.name))
    (ui->*hostClose_.request)();
}

}  // namespace arpg::script::module
