/*
 * Puts the shared native helpers within reach of scripts as global functions. Each function
 * defined here converts its loose script arguments, calls a typed helper and wraps the result,
 * while the schedule and icon groups come from their own definers. An unusable argument mostly
 * gets a mild fallback at this layer, such as an empty text, an empty table or no answer.
 */
#include "script/utils/extern_module.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "runtime/table.hpp"
#include "script/utils/class_helper.hpp"
#include "script/utils/host_record.hpp"
#include "script/utils/node_class.hpp"
#include "script/utils/record_dump.hpp"
#include "script/utils/reward_icon.hpp"
#include "script/utils/schedule.hpp"
#include "script/utils/split.hpp"

namespace arpg::script::utils {

using runtime::arg;
using runtime::Args;
using runtime::State;
using runtime::Table;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

// The position carries the meaning: entry 0 is difficulty 1. The script table and difficultyName
// both rely on this order.
constexpr std::array<std::string_view, 4> kDifficulties = {"简单", "普通", "困难", "地狱"};

// A text argument as the utilities read it: a number stands for its decimal text; anything else
// but a text is absent.
std::optional<std::string> textOf(const Value& v) {
  if (v.isText())
    return std::string(v.text());
  if (v.isNumber())
    return runtime::formatNumber(v.number());
  return std::nullopt;
}

// The fragments are views into the text they were cut from, so that text must stay alive until
// this returns.
TablePtr listOf(const std::vector<std::string_view>& fragments) {
  TablePtr out = Table::make();
  for (std::string_view p : fragments)
    out->append(Value(p));
  return out;
}

void defineClasses(State& state) {
  state.define("class", [](State& s, Args a) -> ValueList {
    std::string name = textOf(arg(a, 0)).value_or("");
    const Value& base = arg(a, 1);
    // Asked before makeClass, which would ignore a base that is no record and clone a node class
    // as if it were a plain one.
    if (isNodeClassBase(base))
      return makeNodeClass(s, name, base);
    return Value(makeClass(s.log(), name, base));
  });
  state.define("clone",
               [](State& s, Args a) -> ValueList { return cloneValue(s.log(), arg(a, 0)); });
  state.define("handler", [](State&, Args a) -> ValueList {
    return Value(makeHandler(arg(a, 0), arg(a, 1)));
  });
  state.define("include", [](State& s, Args a) -> ValueList {
    std::optional<std::string> path = textOf(arg(a, 0));
    if (!path)
      return Value(false);
    // Dropping the module first makes the load start afresh, even for a path that was loaded
    // before.
    s.unload(*path);
    return Value(s.load(*path));
  });
}

void defineTexts(State& state) {
  state.define("splitString", [](State&, Args a) -> ValueList {
    std::optional<std::string> text = textOf(arg(a, 0));
    // An absent text gives an empty table, not nil, so a caller can walk the answer without a
    // check.
    if (!text)
      return Value(Table::make());
    return Value(listOf(splitString(*text, textOf(arg(a, 1)).value_or(""))));
  });
  state.define("splitRecordList", [](State&, Args a) -> ValueList {
    std::optional<std::string> text = textOf(arg(a, 0));
    std::optional<std::string> sep = textOf(arg(a, 1));
    if (!text)
      return Value(Table::make());
    // The reader splits at a single byte. With a missing, empty or longer separator the text stays
    // whole: "a;b" with ";;" gives a list of the one entry "a;b".
    if (!sep || sep->size() != 1)
      return Value(Table::list({Value(*text)}));
    return Value(listOf(splitRecordList(*text, (*sep)[0])));
  });
  state.define("strTotabel", [](State& s, Args a) -> ValueList {
    return Value(strTotabel(s.log(), textOf(arg(a, 0)).value_or("")));
  });
  state.define("dumpRecord", [](State& s, Args a) -> ValueList {
    // An indent that is no number counts as 0. Then -3 and NaN fail the `> 0` test and give 0 as
    // well, while 500 is cut to 64.
    double indent = arg(a, 1).number(0);
    // Indents past a screen width say nothing more and would cost a line of blanks each.
    double depth = indent > 0 ? std::min(indent, 64.0) : 0;
    dumpRecord(s.log(), arg(a, 0).table(), runtime::toInteger<std::size_t>(depth).value_or(0));
    return {};
  });
}

void defineDifficulties(State& state) {
  TablePtr names = Table::make();
  for (std::string_view n : kDifficulties)
    names->append(Value(n));
  // Scripts get a table of their own here; getDifficultStr reads the constant, so changing this
  // table does not change its answers.
  state.setGlobal("copy_difficult", Value(names));
  state.define("getDifficultStr", [](State&, Args a) -> ValueList {
    // An argument that is no number becomes 0, which has no name, so the call answers nothing.
    std::optional<std::string_view> name = difficultyName(arg(a, 0).number(0));
    if (!name)
      return {};
    return Value(*name);
  });
}

}  // namespace

std::optional<std::string_view> difficultyName(double difficulty) {
  for (std::size_t i = 0; i < kDifficulties.size(); ++i) {
    // Compared as doubles, without rounding: 2 gives the second name, while 2.5 and NaN match
    // none.
    if (difficulty == static_cast<double>(i + 1))
      return kDifficulties[i];
  }
  return std::nullopt;
}

void externModule(State& state) {
  defineClasses(state);
  defineSchedule(state);
  defineTexts(state);
  defineDifficulties(state);
  defineRewardFrames(state);
  defineCreateIcon(state);
}

}  // namespace arpg::script::utils
