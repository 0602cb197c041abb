// No load path of its own: the window framework shared by the hub, its pages and the windows.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/node.hpp"
#include "runtime/function.hpp"
#include "runtime/state.hpp"
#include "script/platform/engine_access.hpp"

namespace arpg::script::module {

// A window class over ccbNode whose behaviour is a typed C++ controller (defineWindowClass, in
// window_controller.hpp, for the kinds of window that derive from WindowController). The class
// record keeps only what is read by name: `new`, `ctor`, and the methods the hub, the touch
// listener and the buttons call (`OnButton`, `onTouchBegan`, a refresh such as `afterDailyUpdate`).
// Everything else, the state of the page included, lives in the controller, which the window's node
// keeps and drops when it goes; a method called on a window that is gone finds no controller and
// does nothing.
//
// The class `name` becomes the global of that name and, as every class over ccbNode, the layout
// controller of that name.

// One method of the class, as the controller answers it: the arguments after the window itself.
template <class C>
struct PageMethod {
  std::string_view name;
  runtime::ValueList (C::*fn)(runtime::State&, runtime::Args);
};

// The window `self` of a class over ccbNode loads `file` through the base class's ctor; the
// touch listener swallows what it claims only when `swallow` holds. Answers the working root,
// child 1 of the loaded layout, or none, with one log line naming `cls`.
engine::NodePtr loadPageLayout(runtime::State& state, const runtime::Value& self,
                               std::string_view cls, std::string_view file, bool swallow);

// The same for a window whose working root is not child 1: answers the loaded layout itself, or
// none with one log line naming `cls`.
engine::NodePtr loadWindowLayout(runtime::State& state, const runtime::Value& self,
                                 std::string_view cls, std::string_view file, bool swallow);

// A touch value's point, or none.
std::optional<engine::Vec2> touchPoint(const runtime::Value& touch);

namespace detail {
using Maker = std::function<std::shared_ptr<platform::NodeController>(runtime::State&,
                                                                      const runtime::Value& self)>;
using Builder = std::function<void(runtime::State&, platform::NodeController&, runtime::Args)>;
void makePageClass(runtime::State& state, std::string_view name, Maker make, Builder build,
                   std::vector<std::pair<std::string, runtime::NativeFn>> methods);
// The same over a plain scene layer instead of ccbNode.
void makeLayerClass(runtime::State& state, std::string_view name, Maker make, Builder build,
                    std::vector<std::pair<std::string, runtime::NativeFn>> methods);

template <class C>
std::vector<std::pair<std::string, runtime::NativeFn>> nativeMethods(
    const std::vector<PageMethod<C>>& methods) {
  std::vector<std::pair<std::string, runtime::NativeFn>> natives;
  for (const PageMethod<C>& m : methods) {
    auto fn = m.fn;
    natives.emplace_back(std::string(m.name), [fn](runtime::State& s, runtime::Args a) {
      std::shared_ptr<C> c = platform::controllerAs<C>(runtime::arg(a, 0));
      if (!c || a.empty())
        return runtime::ValueList();
      return ((*c).*fn)(s, a.subspan(1));
    });
  }
  return natives;
}

template <class C>
std::shared_ptr<platform::NodeController> makeController(runtime::State& s,
                                                         const runtime::Value& self) {
  return std::make_shared<C>(s, self);
}

template <class C>
void buildController(runtime::State& s, platform::NodeController& c, runtime::Args a) {
  static_cast<C&>(c).build(s, a);
}
}  // namespace detail

// Defines the class `name` over a plain scene layer that code fills: no layout file and no touch
// listener of its own. Its ctor makes `C(state, self)` and calls `C::build` as above.
template <class C>
void makeLayerClass(runtime::State& state, std::string_view name,
                    std::initializer_list<PageMethod<C>> methods) {
  detail::makeLayerClass(state, name, detail::makeController<C>, detail::buildController<C>,
                         detail::nativeMethods(std::vector<PageMethod<C>>(methods)));
}

}  // namespace arpg::script::module
