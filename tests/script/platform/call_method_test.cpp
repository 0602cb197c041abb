#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/format.hpp"
#include "runtime/function.hpp"
#include "runtime/table.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"

namespace arpg::script::platform {
namespace {

using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;

// A method called by name that is not there is a misspelling or a class that lacks it: the
// call does nothing, and the log names the class and the method once.
TEST(CallMethod, AMissingMethodIsOneLineNamingTheClassAndTheMethod) {
  State state{allModules()};
  TablePtr window = Table::make();
  window->set("__cname", Value("dailyGet"));
  std::vector<std::string> heard;
  window->set("afterDailyUpdate",
              Value(runtime::makeFunction("afterDailyUpdate", [&](State&, runtime::Args a) {
                heard.push_back(runtime::toText(a[1]));
                return runtime::ValueList(Value(7));
              })));
  struct Case {
    Value self;
    const char* method;
    const char* line;  // the log line expected, or none when the method runs
  };
  const Case cases[] = {
      {Value(window), "afterDailyUpdate", nullptr},
      {Value(window), "afterDailyUpdat", "dailyGet.afterDailyUpdat is no method"},
      {Value(Table::make()), "afterUpdateView",
       "a table without a class.afterUpdateView is no method"},
      {Value(3), "afterUpdateView", "a number without a class.afterUpdateView is no method"},
  };
  for (const Case& c : cases) {
    state.log().clear();
    heard.clear();
    runtime::ValueList answer = callMethod(state, c.self, c.method, {Value(12)});
    if (c.line) {
      EXPECT_TRUE(answer.first().isNil()) << c.method;
      EXPECT_TRUE(heard.empty()) << c.method;
      EXPECT_EQ(state.log().lines(), std::vector<std::string>{c.line});
    } else {
      EXPECT_EQ(answer.first(), Value(7));
      EXPECT_EQ(heard, std::vector<std::string>{"12"});
      EXPECT_TRUE(state.log().lines().empty());
    }
  }
}

}  // namespace
}  // namespace arpg::script::platform
