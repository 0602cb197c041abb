// No load path of its own: the window framework shared by the hub, its pages and the windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/control_button.hpp"
#include "engine/node.hpp"
#include "runtime/state.hpp"
#include "runtime/value.hpp"
#include "script/module/framework/page_class.hpp"
#include "script/module/framework/page_widgets.hpp"
#include "script/platform/engine_access.hpp"

namespace arpg::script::module {

// What the controller of every window shares, whatever its kind (page, row-list page, overlay,
// stand-alone window): the window it drives, the class name its log lines carry, finding its
// widgets by tag and routing its buttons to the window's OnButton. A kind says which methods of
// the class it answers itself (kindMethods); a window adds its own rules.
class WindowController : public platform::NodeController {
 public:
  WindowController(const runtime::Value& self, std::string_view cls) : self_(self), cls_(cls) {}

  const runtime::Value& self() const { return self_; }
  std::string_view cls() const { return cls_; }

  // OnButton of the window: a sender that is no node is ignored, any other goes to onButton.
  runtime::ValueList OnButton(runtime::State& state, runtime::Args a) {
    if (engine::Node* sender = senderOf(a))
      onButton(state, *sender);
    return {};
  }

  template <class C>
  static std::vector<PageMethod<C>> kindMethods() {
    return {{"OnButton", &C::OnButton}};
  }

 protected:
  // The press of a button the window bound; by default nothing.
  virtual void onButton(runtime::State&, engine::Node&) {}

  template <class T>
  T* find(runtime::State& state, engine::Node* parent, int tag) const {
    return widget<T>(state, parent, tag, cls_);
  }
  void setText(runtime::State& state, engine::Node* parent, int tag, std::string text) const {
    setLabelText(state, parent, tag, std::move(text), cls_);
  }

  // The button tagged `tag` under `parent`, routed to this window's OnButton; none, with one line,
  // when the layout lacks it. The caller keeps what it gets to tell its buttons apart.
  engine::ControlButton* bindButton(runtime::State& state, engine::Node* parent, int tag) const;
  void routeButton(runtime::State& state, engine::ControlButton& button) const;

  static engine::Node* senderOf(runtime::Args a) { return platform::nodeOf(runtime::arg(a, 0)); }

 private:
  runtime::Value self_;
  std::string_view cls_;  // a class name of static storage
};

// Defines the class `name` of the controller C: the methods its kind answers, then `methods`
// (a name in both is the window's own). The caller loads the modules the class needs first.
template <class C>
void defineWindowClass(runtime::State& state, std::string_view name,
                       std::initializer_list<PageMethod<C>> methods = {}) {
  std::vector<PageMethod<C>> all = C::template kindMethods<C>();
  all.insert(all.end(), methods.begin(), methods.end());
  detail::makePageClass(state, name, detail::makeController<C>, detail::buildController<C>,
                        detail::nativeMethods(all));
}

}  // namespace arpg::script::module
