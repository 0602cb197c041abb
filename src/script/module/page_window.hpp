#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.hpp"
#include "runtime/state.hpp"
#include "runtime/table.hpp"
#include "runtime/value.hpp"

namespace arpg::script::module {

// The typed side of a window over ccbNode: a hub page or one row of a page's list. The window's
// record (the node record the class helper makes) keeps only what the hub, the layout binding or
// a sibling window reads by name: the class members, `OnButton` and the methods named when the
// class is defined. Everything else the window knows lives here, in typed fields.
//
// The record owns this object through the methods it installs; this object holds the record and
// the working root weakly, so a window whose node is gone reaches nothing and keeps nothing.
class PageWindow {
 public:
  virtual ~PageWindow() = default;

  // Builds the window's content once the layout is loaded and OnButton and the methods stand on
  // the record, so that buttons can be bound.
  virtual void build(runtime::State& state) = 0;
  // A release inside on one of the window's buttons, told apart by the button's tag.
  virtual void onButton(runtime::State& state, int tag) {
    (void)state;
    (void)tag;
  }

  // The working root, child 1 of the loaded layout, while the window's node is there.
  engine::NodePtr root() const { return root_.lock(); }
  // The child of the root with `tag` as a `T`, or none.
  template <class T = engine::Node>
  std::shared_ptr<T> widget(int tag) const {
    engine::NodePtr r = root();
    engine::Node* n = r ? r->childByTag(tag) : nullptr;
    return n ? std::dynamic_pointer_cast<T>(n->shared_from_this()) : nullptr;
  }
  // The window's record, or nil once it is gone.
  runtime::Value self() const;
  // Routes the button's release inside to the window's OnButton, as the base class does.
  void bindButton(runtime::State& state, engine::Node& button) const;

 private:
  friend struct PageWindowBinding;
  std::weak_ptr<runtime::Table> self_;
  std::weak_ptr<engine::Node> root_;
};

// A method of the window that another module calls by name; `args` exclude the window.
struct PageMethod {
  std::string name;
  std::function<void(PageWindow&, runtime::State&, runtime::Args)> call;
};

struct PageClass {
  std::string name;    // the class name: the global, and the layout controller it registers
  std::string layout;  // "ui_ccbi/<file>.ccbi"
  // The typed side, from the constructor's arguments; none builds an empty window.
  std::function<std::shared_ptr<PageWindow>(runtime::State&, runtime::Args)> make;
  std::vector<PageMethod> methods;
};

// Defines the global window class over ccbNode. Its `new`(...) loads the layout with touches
// passed through (the option `l` false), makes the typed side from the arguments, installs
// OnButton and the methods on the window, then builds. A layout without child 1 gives an empty
// window and one log line.
void definePageClass(runtime::State& state, PageClass cls);

// Reads a constructor or record argument as a number; `fallback` when it is none.
double numberArg(const runtime::Value& v, double fallback = 0);

}  // namespace arpg::script::module
