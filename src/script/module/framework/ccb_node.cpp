// Load path script/module/ccbNode.
#include "script/module/framework/ccb_node.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/control_button.hpp"
#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/engine_callback.hpp"
#include "script/utils/node_class.hpp"

namespace arpg::script::module {

using runtime::arg;
using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

// A layout callback is called as fn(sender, event).
engine::ControlHandler layoutCallback(State& state, const Value& fn) {
  // An empty handler stands for a name that has no function, so a layout may name a callback that
  // no table sets.
  if (!fn.isFunction())
    return {};
  // The handler captures the function value itself, so replacing the table entry later does not
  // change a button that is already wired.
  return platform::engineCallback<void(engine::ControlButton&, engine::ControlEvent)>(
      state, "layout callback",
      [fn](State& s, engine::ControlButton& sender, engine::ControlEvent e) {
        Value senderValue = platform::nodeValue(s, sender.shared_from_this());
        s.invoke(fn, {senderValue, Value(static_cast<double>(e))});
      });
}

// Takes a window or a class alike, since both are tables with a CallBack entry; a holder that is
// no table, or has no such table, gives none.
Value callBackEntry(const Value& holder, std::string_view name) {
  const TablePtr& t = holder.table();
  if (!t)
    return Value();
  TablePtr cb = t->get("CallBack").table();
  return cb ? cb->get(name) : Value();
}

// A window that loads its layout: its own CallBack table, then the class-wide one of ccbNode.
struct WindowBinding : engine::LayoutBinding {
  State& state;
  // Held strongly, unlike in Bound: ctor makes this binding as a local, and the handlers it hands
  // out capture the function, not the window.
  Value window;
  engine::ControlHandler callbackNamed(std::string_view name) override {
    Value fn = callBackEntry(window, name);
    // The fallback reads the global by name at load time, so it is the CallBack table of whatever
    // ccbNode names then.
    if (!fn.isFunction())
      fn = callBackEntry(state.global("ccbNode"), name);
    return layoutCallback(state, fn);
  }
  WindowBinding(State& s, Value w) : state(s), window(std::move(w)) {}
};

// A registered class, for layouts loaded without a window.
struct ClassBinding : engine::LayoutBinding {
  State& state;
  // The registered binding does not keep its class alive; once the class is gone, its names
  // resolve to empty handlers.
  std::weak_ptr<Table> cls;
  engine::ControlHandler callbackNamed(std::string_view name) override {
    TablePtr c = cls.lock();
    return c ? layoutCallback(state, callBackEntry(Value(c), name)) : engine::ControlHandler{};
  }
  // Only a reference to the state is stored, so the state must outlive the registered controller.
  ClassBinding(State& s, std::weak_ptr<Table> c) : state(s), cls(std::move(c)) {}
};

Value method(const std::string& name, runtime::NativeFn fn) {
  return Value(runtime::makeFunction("ccbNode." + name, std::move(fn)));
}

// A window method as it is when bound (the handler form): the window is held weakly, since
// the listener or button that keeps the binding belongs to the window's own tree. The method is
// the one the window had when bound.
struct Bound {
  std::weak_ptr<Table> self;
  Value fn;
  // Calls fn(window, args...), the arguments made by `args` (inside the guard of the callback).
  template <class MakeArgs>
  ValueList operator()(State& s, MakeArgs&& args) const {
    TablePtr w = self.lock();
    // When the window is gone or had no such method at binding, the result is an empty list and
    // args is never called, so no script values are made for the event.
    if (!w || !fn.isFunction())
      return {};
    // The window goes first, as the method's self, and the event's values follow: a touch method
    // gets window, touch, nil.
    std::vector<Value> all{Value(w)};
    for (Value& v : args())
      all.push_back(std::move(v));
    return s.invoke(fn, Args(all.data(), all.size()));
  }
};

// Looks the method up once, now. A method assigned to the window after this call is not seen by
// the listener or button already bound.
Bound bind(const Value& self, const char* name) {
  TablePtr t = self.table();
  return Bound{t, t ? t->get(name) : Value()};
}

std::string boundName(const char* name) {
  return std::string("ccbNode.") + name;
}

// A touch method is called as fn(window, touch, nil).
std::array<Value, 2> touchArgs(const engine::Touch& t) {
  return {platform::touchValue(t), Value()};
}

// The order matters: the CallBack table is in place before the layout loads, because loading asks
// for callbacks by name, and touch handling is set up last, whether or not a layout was loaded.
ValueList ctor(State& s, Args a) {
  const Value& self = arg(a, 0);
  engine::NodePtr node = platform::nodePtrOf(self);
  const TablePtr& rec = self.table();
  if (!node || !rec) {
    s.log().write("ccbNode.ctor: not called on a window");
    return {};
  }
  TablePtr options = arg(a, 1).table();
  // The window's own callbacks; a name it does not set is found in the class-wide table.
  TablePtr callbacks = Table::make();
  // Must be read before the set below, which puts the window's own table under the same key. With
  // the old table as prototype, entries added to the new one stay with this window.
  Value classWide = rec->get("CallBack");
  if (classWide.isTable())
    callbacks->setPrototype(classWide.table());
  rec->set("CallBack", callbacks);
  Value f = options ? options->get("f") : Value();
  if (!f.isText()) {
    s.log().write("ccbNode.ctor: the option f names no layout file");
  } else {
    // A local binding, so it can answer names only while loadFile runs.
    WindowBinding binding(s, self);
    engine::LayoutLoader::Result r = platform::engineOf(s).layouts().loadFile(f.text(), &binding);
    if (r.root) {
      // The root is stored even when it is not added below, so a caller that passes add = false
      // can still reach it through _ccb.
      rec->set("_ccb", platform::nodeValue(s, r.root));
      Value add = options->get("add");
      // Only an explicit false keeps the root off the window; a missing add, or a value that is no
      // boolean such as 0, still adds it.
      if (!(add.isBoolean() && !add.boolean()))
        node->addChild(r.root);
    }
  }
  Value l = options ? options->get("l") : Value();
  // The same test as for add: a missing l means true, and only the boolean false turns swallowing
  // off.
  bool swallow = !(l.isBoolean() && !l.boolean());
  // Called by name on the window rather than directly, so a class that defines its own
  // swallowTouches has that one run.
  platform::callMethod(s, self, "swallowTouches", {Value(swallow)});
  return {};
}

// Adds a listener on every call and takes none off, so a second call with another flag does not
// alter the first listener. Touch methods must be on the window or its class beforehand, as they
// are bound here.
ValueList swallowTouches(State& s, Args a) {
  const Value& self = arg(a, 0);
  engine::Node* node = platform::nodeOf(self);
  if (!node) {
    s.log().write("ccbNode.swallowTouches: not called on a window");
    return {};
  }
  // The listener lives on the window's node, which owns the window's record: hold it weakly.
  auto l = std::make_shared<engine::TouchListener>();
  l->swallow = arg(a, 1).truthy();
  // The script's answer decides whether the touch is taken; a window that is gone yields an empty
  // list, which reads as false.
  l->began = platform::engineCallback<bool(const engine::Touch&)>(
      s, boundName("onTouchBegan"),
      [began = bind(self, "onTouchBegan")](State& st, const engine::Touch& t) {
        ValueList answer = began(st, [&t] { return touchArgs(t); });
        return answer.first().truthy();
      });
  // The helper refers to s and self only while this function runs; each callback it returns owns
  // its Bound by value.
  auto step = [&s, &self](const char* name) {
    return platform::engineCallback<void(const engine::Touch&)>(
        s, boundName(name), [bound = bind(self, name)](State& st, const engine::Touch& t) {
          bound(st, [&t] { return touchArgs(t); });
        });
  };
  l->moved = step("onTouchMoved");
  l->ended = step("onTouchEnded");
  node->addTouchListener(std::move(l));
  return {};
}

ValueList registerControlEvent(State& s, Args a) {
  const Value& self = arg(a, 0);
  // The cast gives null both for a value without a node and for a node of another kind, so one
  // check covers the two.
  auto* button = dynamic_cast<engine::ControlButton*>(platform::nodeOf(arg(a, 1)));
  if (!button) {
    s.log().write("ccbNode.registerControlEvent: " + runtime::toText(arg(a, 1)) +
                  " is not a control button");
    return {};
  }
  // OnButton is bound when the button is registered and runs for touch-up-inside alone; the script
  // gets window, sender and the event as a number.
  button->addHandler(engine::kTouchUpInside,
                     platform::engineCallback<void(engine::ControlButton&, engine::ControlEvent)>(
                         s, boundName("OnButton"),
                         [onButton = bind(self, "OnButton")](
                             State& st, engine::ControlButton& sender, engine::ControlEvent e) {
                           onButton(st, [&] {
                             return std::array{platform::nodeValue(st, sender.shared_from_this()),
                                               Value(static_cast<double>(e))};
                           });
                         }));
  return {};
}

// Serves as the default for methods a window need not define, so that binding them still finds a
// function.
ValueList nothing(State&, Args) {
  return {};
}

}  // namespace

// Goes through the script function's own body, so C++ callers get the same button check and the
// same weak hold on the window.
void bindControlEvent(State& state, const Value& window, const Value& button) {
  std::array<Value, 2> args{window, button};
  registerControlEvent(state, Args(args.data(), args.size()));
}

// The key is the class's __cname text; a value that is no table, or has no such text, registers
// nothing and leaves one log line.
void registerLayoutController(State& state, const Value& cls) {
  const TablePtr& c = cls.table();
  Value name = c ? c->get("__cname") : Value();
  if (!name.isText()) {
    state.log().write("registerLayoutController: not a class");
    return;
  }
  platform::engineOf(state).controllers().add(std::string(name.text()),
                                              std::make_shared<ClassBinding>(state, c));
}

void ccbNodeModule(State& state) {
  state.require("script/global");
  // The factory makes a fresh layer on each call, so no two windows share a node.
  Value layer(runtime::makeFunction("ccbNode.layer", [](State& s, Args) {
    return ValueList(platform::nodeValue(s, engine::Layer::create()));
  }));
  Value cls = utils::makeNodeClass(state, "ccbNode", layer);
  const TablePtr& c = cls.table();
  // This is the class-wide table that ctor chains to and WindowBinding falls back on.
  c->set("CallBack", Table::make());
  c->set("ctor", method("ctor", ctor));
  c->set("swallowTouches", method("swallowTouches", swallowTouches));
  c->set("registerControlEvent", method("registerControlEvent", registerControlEvent));
  c->set("OnButton", method("OnButton", nothing));
  // Answers true by default, so a window without its own onTouchBegan takes the touches offered to
  // it.
  c->set("onTouchBegan",
         method("onTouchBegan", [](State&, Args) { return ValueList(Value(true)); }));
  c->set("onTouchMoved", method("onTouchMoved", nothing));
  c->set("onTouchEnded", method("onTouchEnded", nothing));
  // WindowBinding finds the class-wide callbacks through this global.
  state.setGlobal("ccbNode", cls);
  registerLayoutController(state, cls);
}

}  // namespace arpg::script::module
