#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/node.hpp"
#include "session_line.hpp"
#include "sim/session.hpp"

namespace arpg::cli {

// A scripted UI session against the stand-in screen: one step a line, run in order, after the
// activity entry points (script/utils/activityUtils) are loaded.
//
//   call <entry point> [argument ...]   calls a global of the layer with literal arguments
//                                       (numbers, "texts", nil, true, false) and places a node it
//                                       answers on the screen, unless the node is there already
//   tap <path>                          touches down and up at the centre of the node at <path>
//   drag <x> <y> <x> <y> [<x> <y> ...]  one touch from the first point through the others
//   advance <ms>                        steps the action clock, at most kMaxAdvanceMs at once
//   set <read-out> [<argument>] <value> sets what the stand-in bridge answers
//   set clock <seconds>                 stops the device clock at that many seconds since
//                                       1970-01-01 00:00 UTC (until then it is the system's)
//   dump [<path>]                       prints the node tree of the screen, or of one node;
//                                       without the trace, a blank line parts two dumps
//
// A path is tags or names joined by "/", each step looking among the children of the node
// before it, front to back, and through the nodes that carry neither a tag nor a name; it
// starts at the screen. Blank lines and lines that begin with "#" are skipped.
//
// The host removes a window when the layer asks it to close it (CloseActivitylayer and the
// close operations of the stand-alone windows); the session does so at the end of the step in
// which the request was made, as the host does after the call.
class UiSession {
 public:
  // Loads the activity entry points, as the host does before it opens a window. `out` gets the
  // dumps and, when the session traces, every call across the boundary.
  UiSession(sim::Session& session, std::ostream& out);

  // Runs one line; answers why it is bad, or an empty text when it ran.
  std::string step(std::string_view line);
  // The column (1 on) of what a bad line has wrong, in characters: the word at fault, or the
  // step's first word.
  std::size_t faultColumn() const { return faultColumn_; }

 private:
  // Each runs a step as its line gave it; answers why it cannot, or an empty text, and sets
  // the column of what the line has wrong.
  std::string run(const SkipStep& step);
  std::string run(const CallStep& step);
  std::string run(const TapStep& step);
  std::string run(const DragStep& step);
  std::string run(const AdvanceStep& step);
  std::string run(const SetStep& step);
  std::string run(const ClockStep& step);
  std::string run(const DumpStep& step);
  // Marks `column` as where the step's fault is, and answers the fault.
  std::string wrong(std::size_t column, std::string fault);
  // Acts on the requests the layer made during the step, then prints the step's trace.
  void finishStep();

  sim::Session& session_;
  std::ostream& out_;
  std::size_t tracePrinted_ = 0;
  std::size_t requestsSeen_ = 0;
  bool dumped_ = false;
  std::size_t faultColumn_ = 0;
  // The node each opening entry point answered last, so that its close request removes it.
  std::map<std::string, std::weak_ptr<engine::Node>, std::less<>> opened_;
};

}  // namespace arpg::cli
