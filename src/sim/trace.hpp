#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/function.hpp"
#include "runtime/value_list.hpp"

namespace arpg::sim {

// The record of every call across the host boundary, one line a call: "name(args) = answer" for
// a call of the layer into the host, "> name(args) = answer" for a call of the host into the
// layer. An answer is appended to its call's line when the call returns, so nested calls follow
// the line of the call that made them.
class Trace {
 public:
  void enable(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

  // Opens the line of a call; answers its position for `answer`.
  std::size_t call(std::string_view name, runtime::Args args, bool intoLayer);
  std::size_t call(std::string_view name, std::initializer_list<runtime::Value> args,
                   bool intoLayer) {
    return call(name, runtime::Args(args.begin(), args.size()), intoLayer);
  }
  void answer(std::size_t line, const runtime::ValueList& answers);
  void answer(std::size_t line, const runtime::Value& answer);
  void note(std::string line);

  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  // Whether some line equals `line` exactly.
  bool has(std::string_view line) const;
  // Position of the first line equal to `line` at or after `from`; npos when none.
  std::size_t find(std::string_view line, std::size_t from = 0) const;

 private:
  bool enabled_ = false;
  std::vector<std::string> lines_;
};

}  // namespace arpg::sim
