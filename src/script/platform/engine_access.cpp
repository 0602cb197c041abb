#include "script/platform/engine_access.hpp"

#include <memory>

#include "runtime/asset_root.hpp"
#include "script/platform/engine_callback.hpp"

namespace arpg::script::platform {

using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

constexpr std::string_view kNodeKey = "__node";

// The record of a node, owned by the node. The record holds a handle of its node, not the node:
// a record can be copied (`clone` copies every entry) and a copy outlives the node, so the
// handle is retired with the node and every copy then answers no node.
struct NodeRecord : engine::NodeAttachment {
  explicit NodeRecord(engine::Node* n) : node(n) {}
  engine::Node* node;
  TablePtr record = Table::make();
  std::shared_ptr<NodeController> controller;
  void nodeGone() override {
    controller.reset();
    record->set(kNodeKey, Value());
    runtime::retireHostObject(node);
  }
};

// The director of a state, wired to its log on first use.
struct EngineSlot {
  engine::Director director;
  bool wired = false;
};

}  // namespace

engine::Director& engineOf(runtime::State& state) {
  EngineSlot& slot = state.service<EngineSlot>();
  if (!slot.wired) {
    slot.wired = true;
    slot.director.setDiagnostics(engineCallback<void(const std::string&)>(
        state, "engine diagnostics",
        [](runtime::State& s, const std::string& line) { s.log().write(line); }));
    slot.director.layouts().followAssetRoot(state.service<runtime::AssetRoot>());
  }
  return slot.director;
}

Value nodeValue(runtime::State& state, const engine::NodePtr& node) {
  if (!node)
    return Value();
  auto rec = node->attachmentAs<NodeRecord>();
  if (!rec) {
    rec = std::make_shared<NodeRecord>(node.get());
    rec->record->set(kNodeKey, Value(runtime::HostHandle::of<engine::Node>(node.get())));
    node->setAttachment(rec);
  }
  engineOf(state).retainUntilNextStep(node);
  return Value(rec->record);
}

engine::Node* nodeOf(const Value& v) {
  const TablePtr& t = v.table();
  if (!t)
    return nullptr;
  return t->get(kNodeKey).handle().as<engine::Node>();
}

engine::NodePtr nodePtrOf(const Value& v) {
  engine::Node* n = nodeOf(v);
  return n ? n->shared_from_this() : nullptr;
}

void setController(const Value& window, std::shared_ptr<NodeController> controller) {
  if (engine::Node* n = nodeOf(window)) {
    if (auto rec = n->attachmentAs<NodeRecord>())
      rec->controller = std::move(controller);
  }
}

std::shared_ptr<NodeController> controllerOf(const Value& window) {
  engine::Node* n = nodeOf(window);
  auto rec = n ? n->attachmentAs<NodeRecord>() : nullptr;
  return rec ? rec->controller : nullptr;
}

ValueList callMethod(runtime::State& state, const Value& self, std::string_view name,
                     runtime::Args args) {
  const TablePtr& t = self.table();
  Value fn = t ? t->get(name) : Value();
  if (!fn.isFunction()) {
    // A misspelt name, or a window of a class that lacks the method: said, not swallowed.
    Value cls = t ? t->get("__cname") : Value();
    state.log().write((cls.isText() ? std::string(cls.text())
                                    : "a " + std::string(self.kindName()) + " without a class") +
                      "." + std::string(name) + " is no method");
    return {};
  }
  std::vector<Value> all;
  all.reserve(args.size() + 1);
  all.push_back(self);
  all.insert(all.end(), args.begin(), args.end());
  return state.invoke(fn, runtime::Args(all.data(), all.size()));
}

ValueList callMethod(runtime::State& state, const Value& self, std::string_view name,
                     std::initializer_list<Value> args) {
  return callMethod(state, self, name, runtime::Args(args.begin(), args.size()));
}

Value touchValue(const engine::Touch& t) {
  auto v = Table::make();
  v->set("x", t.location.x);
  v->set("y", t.location.y);
  v->set("startX", t.start.x);
  v->set("startY", t.start.y);
  v->set("id", t.id);
  return Value(v);
}

}  // namespace arpg::script::platform
