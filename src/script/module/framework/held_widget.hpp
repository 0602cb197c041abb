// No load path of its own: the window framework shared by the hub, its pages and the windows.
#pragma once

#include <memory>

#include "engine/node.hpp"

namespace arpg::script::module {

// A widget a page keeps from its build, so that it never has to find it again by a tag that
// may have been given to another widget meanwhile. It does not keep the widget alive: once the
// widget is gone it answers none.
template <class T>
class HeldWidget {
 public:
  HeldWidget& operator=(T* widget) {
    node_ = widget ? widget->shared_from_this() : nullptr;
    return *this;
  }
  T* get() const { return static_cast<T*>(node_.lock().get()); }

 private:
  std::weak_ptr<engine::Node> node_;
};

}  // namespace arpg::script::module
