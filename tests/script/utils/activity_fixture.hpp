#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/director.hpp"
#include "engine/node.hpp"
#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/module/framework/activity_main.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"
#include "sim/session.hpp"

namespace arpg::script::testing {

// A stand-in session with the activity entry points loaded, and window classes of the test's own
// standing in for the pages and windows that are built elsewhere: each records its construction
// and every refresh it receives as one line in `calls` ("dailyGet.new(12, 3, 0)",
// "dailyGet.afterDailyUpdate(12, 4, 1)").
struct ActivityFixture : ::testing::Test {
  ActivityFixture() = default;
  // A session over the files under another asset root.
  explicit ActivityFixture(const std::filesystem::path& assetRoot)
      : session(script::allModules(), sim::SessionOptions{1, true, assetRoot}) {}

  sim::Session session{script::allModules(), sim::SessionOptions{1, true}};
  runtime::State& state = session.state();
  engine::Director& director = platform::engineOf(state);
  std::vector<std::string> calls;

  void SetUp() override {
    ASSERT_TRUE(state.load("script/utils/activityUtils"));
    director.ensureScene();
    state.log().clear();
    session.ui().clearRequests();
  }

  static std::string argsText(runtime::Args a, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < a.size(); ++i) {
      if (i > from)
        out += ", ";
      out += runtime::toTraceText(a[i]);
    }
    return out;
  }

  // A window class over ccbNode that records its construction and the methods named.
  runtime::Value recordingClass(const std::string& name, const std::vector<std::string>& methods) {
    runtime::Value cls =
        state.call("class", {runtime::Value(name), state.global("ccbNode")}).first();
    const runtime::TablePtr& c = cls.table();
    c->set("ctor", runtime::Value(runtime::makeFunction(
                       name + ".ctor", [this, name](runtime::State&, runtime::Args a) {
                         calls.push_back(name + ".new(" + argsText(a, 1) + ")");
                         return runtime::ValueList();
                       })));
    for (const std::string& m : methods) {
      c->set(m, runtime::Value(runtime::makeFunction(
                    name + "." + m, [this, name, m](runtime::State&, runtime::Args a) {
                      calls.push_back(name + "." + m + "(" + argsText(a, 1) + ")");
                      return runtime::ValueList();
                    })));
    }
    state.setGlobal(name, cls);
    return cls;
  }

  runtime::Value call(const char* entry, std::initializer_list<runtime::Value> args) {
    return state.call(entry, args).first();
  }
  engine::Node* nodeOf(const runtime::Value& v) { return platform::nodeOf(v); }
  runtime::Value model(std::string_view field) {
    return state.global("activityModle").table()->get(field);
  }
  // What the hub `hub` holds: the page in a slot, the list cell of an activity, its page area.
  static runtime::Value hubPage(const runtime::Value& hub, std::string_view slot) {
    auto h = module::hubOf(hub);
    return h ? h->pageIn(slot) : runtime::Value();
  }
  static engine::Node* hubCell(const runtime::Value& hub, int id) {
    auto h = module::hubOf(hub);
    return h ? h->cell(id) : nullptr;
  }
  static engine::Node* hubPageArea(const runtime::Value& hub) {
    auto h = module::hubOf(hub);
    return h ? h->pageArea() : nullptr;
  }
  // Places a window the host was handed on the screen.
  void place(const runtime::Value& window) {
    engine::NodePtr n = platform::nodePtrOf(window);
    ASSERT_TRUE(n);
    if (!n->parent())
      director.scene()->addChild(n);
  }
};

}  // namespace arpg::script::testing
