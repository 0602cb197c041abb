#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/modules.hpp"
#include "script/utils/local_date.hpp"
#include "sim/session.hpp"

namespace arpg::test {

// A stand-in session whose data tables are the small ones under fixtures/activity/config, made
// for the lookups' edge cases (a gap in the keys, a stage below another, equal sort keys), with
// the activity model loaded and the local zone at UTC+8.
struct ActivityFixture : ::testing::Test {
  static sim::SessionOptions options() {
    sim::SessionOptions o;
    o.trace = true;
    o.assetRoot = ARPG_TEST_FIXTURES "/activity";
    return o;
  }

  void SetUp() override {
    ASSERT_TRUE(state().service<script::utils::LocalZone>().setOffset(std::chrono::hours(8)));
    ASSERT_TRUE(state().load("script/module/activityModle"));
    state().log().clear();
  }

  runtime::State& state() { return session.state(); }
  runtime::TablePtr model() { return state().global("activityModle").table(); }
  // Calls the model's function `name` as the pages do: a field of the record, without an object.
  runtime::ValueList call(const std::string& name, const std::vector<runtime::Value>& args) {
    runtime::Value fn = model()->get(name);
    EXPECT_TRUE(fn.isFunction()) << name;
    if (!fn.isFunction())
      return {};
    return state().invoke(fn, runtime::Args(args.data(), args.size()));
  }
  void records(const std::string& list) { call("setAllActsData", {runtime::Value(list)}); }

  sim::Session session{script::allModules(), options()};
};

// A lookup's answer as a case writes it: a list of rows or records by their ids ("[2,3,1]"), a
// text in quotes, none, a truth value or a number.
inline std::string described(const runtime::Value& v) {
  if (v.isNil())
    return "none";
  if (v.isText())
    return "'" + std::string(v.text()) + "'";
  if (!v.isTable())
    return runtime::toText(v);
  std::string out = "[";
  for (const runtime::Value& item : v.table()->array()) {
    const runtime::TablePtr& row = item.table();
    runtime::Value id;
    for (const char* key : {"ID", "id", "itemid"}) {
      if (row && id.isNil())
        id = row->get(key);
    }
    out += (out.size() > 1 ? "," : "") + runtime::toText(id);
  }
  return out + "]";
}

}  // namespace arpg::test
