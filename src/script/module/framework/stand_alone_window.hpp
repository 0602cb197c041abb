// No load path of its own: serves script/module/mav_Activity_buyCoin,
// script/module/mav_Activity_cityfirstCharge, script/module/mav_Activity_sevenDay,
// script/module/mav_Discount_Activity.
#pragma once

#include <string_view>

#include "engine/control_button.hpp"
#include "engine/node.hpp"
#include "host/ui_host.hpp"
#include "runtime/state.hpp"
#include "runtime/value.hpp"
#include "script/module/framework/held_widget.hpp"
#include "script/module/framework/window_controller.hpp"

namespace arpg::script::module {

// The kind of the windows the host opens by themselves through the model's entry points (buy
// gold, the first recharge, the seven-day event, the discount shop): the model keeps the window
// and calls its refreshes; it swallows every touch while it stands; its close button (when it
// binds one) empties the whole model (onClose) and then asks the host to take it down, before any
// rule of the window's own.
class StandAloneWindow : public WindowController {
 public:
  // The host's request that takes the window down, and its name in the log.
  struct HostClose {
    const char* name;
    void (host::UiHost::*request)();
  };

  StandAloneWindow(const runtime::Value& self, std::string_view cls, HostClose hostClose)
      : WindowController(self, cls), hostClose_(hostClose) {}

  runtime::ValueList OnButton(runtime::State& state, runtime::Args a) {
    engine::Node* sender = senderOf(a);
    if (!sender)
      return {};
    if (sender == close_.get())
      closeWindow(state);
    else
      onButton(state, *sender);
    return {};
  }

 protected:
  // The layout `file`, swallowing every touch: its working root, child 1, or none with one line.
  engine::NodePtr loadLayout(runtime::State& state, std::string_view file) const;

  // The button tagged `tag` under `parent` closes the window.
  void bindClose(runtime::State& state, engine::Node* parent, int tag) {
    close_ = bindButton(state, parent, tag);
  }
  engine::ControlButton* closeButton() const { return close_.get(); }

  // Empties the model, then asks the host to take the window down.
  void closeWindow(runtime::State& state) const;

 private:
  HostClose hostClose_;
  HeldWidget<engine::ControlButton> close_;
};

}  // namespace arpg::script::module
