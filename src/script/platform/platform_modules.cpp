#include "script/platform/platform_modules.hpp"

#include "engine/layout_loader.hpp"
#include "engine/rich_text.hpp"
#include "engine/screen.hpp"
#include "runtime/state.hpp"
#include "runtime/table.hpp"
#include "script/module/framework/activity_main.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/ccb_node.hpp"
#include "script/platform/engine_access.hpp"
#include "script/platform/log_util.hpp"

namespace arpg::script::platform {

using runtime::arg;
using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

// The engine glue: the stand-in engine of this state, with its diagnostics in the host log
// and a running scene for the windows that the host places.
void engineGlueModule(State& state) {
  engineOf(state).ensureScene();
}

// The screen rectangle: the part of the scene that the screen shows, in scene coordinates
// ({x, y, width, height}). The stand-in shows the whole design area.
void visibleRectModule(State& state) {
  auto rect = runtime::Table::make();
  rect->set("x", 0);
  rect->set("y", 0);
  rect->set("width", engine::kDesignSize.width);
  rect->set("height", engine::kDesignSize.height);
  state.setGlobal("visibleRect", Value(rect));
}

// The layout-file reader. The layout files are record literals, read with the same reader as
// the host's records.
void layoutReaderModule(State& state) {
  engineOf(state).layouts().setReader(engine::sharedLayoutReader());
}

// The rich-text label: createRichLabel(fontFile, fontSize, maxWidth[, markup]) answers a new
// label's node record.
void richLabelModule(State& state) {
  state.define("createRichLabel", [](State& s, Args a) {
    engine::Director& d = engineOf(s);
    auto label =
        engine::RichLabel::create(d.measuringSurface(), std::string(arg(a, 0).text()),
                                  arg(a, 1).number(20), arg(a, 2).number(0), d.diagnostics());
    if (arg(a, 3).isText())
      label->setText(std::string(arg(a, 3).text()));
    return ValueList(nodeValue(s, label));
  });
}

// The window base class loads the start-up load list under this second name. The loader runs
// a module once per name, so the list runs again, and every module on it, already loaded under
// its own name, is not run twice.
void globalAgainModule(State& state) {
  if (const runtime::ModuleFn* body = state.registry().find("global")) {
    (*body)(state);
  } else {
    state.log().write("script/global: the start-up load list global is not registered");
  }
}

}  // namespace

void registerModules(runtime::ModuleRegistry& registry) {
  registry.add("platform/log_util", logUtilModule);
  registry.add("engine/glue", engineGlueModule);
  registry.add("engine/visibleRect", visibleRectModule);
  registry.add("engine/layoutReader", layoutReaderModule);
  registry.add("engine/richLabel", richLabelModule);
  registry.add("script/global", globalAgainModule);
  registry.add("script/module/ccbNode", module::ccbNodeModule);
  registry.add("script/module/activityModle", module::activityModleModule);
  registry.add("script/module/activityMain", module::activityMainModule);
}

}  // namespace arpg::script::platform
