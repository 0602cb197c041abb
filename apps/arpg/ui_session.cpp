/*
 * Runs a scripted UI session one text line at a time. step() parses the line, a variant visit
 * picks the run() overload for it, and finishStep() then carries out close requests and prints new
 * trace lines. The cursors requestsSeen_ and tracePrinted_ mark how far the session's growing
 * lists are consumed, so each entry is handled once. A call step notes the node it got in opened_,
 * where a later close request finds it. Tap and dump steps find their node by path from the scene.
 */
#include "ui_session.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/director.hpp"
#include "engine/stand_in_surface.hpp"
#include "runtime/format.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/device_clock.hpp"
#include "session_line.hpp"
#include "shown_text.hpp"

namespace arpg::cli {

namespace {

using runtime::Value;

bool anonymous(const engine::Node& n) {
  return n.tag() == engine::Node::kNoTag && n.name().empty();
}

bool matches(const engine::Node& n, std::string_view step, std::optional<double> tag) {
  // The kNoTag test keeps a numeric step that equals kNoTag from matching untagged nodes. A number
  // that fits no tag still falls through to the name, so step "12" also finds a node named "12".
  if (tag && n.tag() != engine::Node::kNoTag && n.tag() == *tag)
    return true;
  return !n.name().empty() && n.name() == step;
}

// Front to back among the children of `from`, looking through anonymous nodes.
engine::Node* findStep(const engine::Node& from, std::string_view step, std::optional<double> tag,
                       int depth = 0) {
  // Depth counts nested anonymous nodes only; beyond 64 levels the branch counts as holding no
  // match.
  if (depth > 64)
    return nullptr;
  const std::vector<engine::NodePtr>& kids = from.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    engine::Node& kid = **it;
    if (matches(kid, step, tag))
      return &kid;
    // Only anonymous nodes are looked through, and their whole subtree comes before the siblings
    // behind them. A tagged or named node that does not match hides its children from this step.
    if (anonymous(kid)) {
      if (engine::Node* found = findStep(kid, step, tag, depth + 1))
        return found;
    }
  }
  return nullptr;
}

// The node at a path of tags or names joined by "/", from `screen`; none when a step finds none.
engine::Node* nodeAt(engine::Node& screen, std::string_view path) {
  // An empty path answers the screen itself, which the tap step has to rule out.
  engine::Node* node = &screen;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    // An empty step finds nothing, so "/7" and "7//8" fail, while "7/" equals "7" because the loop
    // ends once the rest is empty.
    node = step.empty() ? nullptr : findStep(*node, step, sessionNumber(step));
    if (!node)
      return nullptr;
    // Without the npos case, npos + 1 would wrap to 0 and the last step would be searched for
    // again below the node just found.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return node;
}

constexpr const char* kEntryPoints = "script/utils/activityUtils";

// Which window each close request of the layer takes off the screen: the one that this opening
// entry point answered.
struct CloseRequest {
  std::string_view request;
  std::string_view opener;
};
// Requests are compared as whole strings, parentheses included; a request not listed here removes
// nothing.
constexpr CloseRequest kCloseRequests[] = {
    {"CloseActivitylayer()", "showActivityView"},
    {"closeBuyCoinView()", "showBuyCoinView"},
    {"closeSevenDayView()", "showSevenDayView"},
    {"closeFirstRechargeView()", "showFirstRechargeView"},
    {"closeDiscountShopView()", "openDiscountActivityView"},
};

}  // namespace

UiSession::UiSession(sim::Session& session, std::ostream& out) : session_(session), out_(out) {
  engine::Director& d = script::platform::engineOf(session_.state());
  // The stand-in's surface, which draws a tree as its text dump: a dump step draws through it.
  auto surface = std::make_shared<engine::StandInSurface>();
  // The sink captures this, so the surface must not be drawn through once this object is gone.
  surface->setDrawSink([this](std::string_view dump) { out_ << dump; });
  d.setSurface(std::move(surface));
  d.ensureScene();
  // Taken before the load below, so earlier trace lines are left out but the load's own are
  // printed with the first step that is not skipped.
  tracePrinted_ = session_.trace().lines().size();
  // The host loads the activity entry points itself before it opens any window.
  std::size_t line = session_.trace().call("load", {Value(kEntryPoints)}, true);
  session_.trace().answer(line, Value(session_.state().load(kEntryPoints)));
  // Taken after the load, so requests made up to here are never acted on.
  requestsSeen_ = session_.ui().requests().size();
}

std::string UiSession::wrong(std::size_t column, std::string fault) {
  faultColumn_ = column;
  return fault;
}

std::string UiSession::step(std::string_view line) {
  SessionLine read = readSessionLine(line);
  faultColumn_ = read.column;
  // Skipped lines return before finishStep(), so they print nothing. The fault is tested first so
  // that a bad line is never taken for a skip.
  if (read.fault.empty() && std::holds_alternative<SkipStep>(read.step))
    return {};
  std::string fault = std::move(read.fault);
  if (fault.empty())
    fault = std::visit([this](const auto& step) { return run(step); }, read.step);
  finishStep();
  return fault;
}

// step() returns before the visit for a skip; the overload exists because std::visit needs one for
// each alternative.
std::string UiSession::run(const SkipStep&) {
  return {};
}

std::string UiSession::run(const CallStep& step) {
  runtime::State& state = session_.state();
  // The name is checked before the arguments, so a line with both wrong reports the name.
  if (!state.hasFunction(step.entryPoint))
    return wrong(step.entryPointColumn, "no entry point named " + shownArgument(step.entryPoint));
  if (!step.argumentFault.empty())
    return wrong(step.argumentColumn, step.argumentFault);
  runtime::Args list(step.arguments.data(), step.arguments.size());
  std::size_t line = session_.trace().call(step.entryPoint, list, true);
  runtime::ValueList answers = state.call(step.entryPoint, list);
  session_.trace().answer(line, answers);
  engine::NodePtr node = answers.empty() ? nullptr : script::platform::nodePtrOf(answers.first());
  if (node) {
    // A repeated call replaces the earlier entry, so the close request removes the newest window.
    // The map holds a weak pointer and does not keep the window alive.
    opened_[step.entryPoint] = node;
    if (!node->parent())
      script::platform::engineOf(state).ensureScene().addChild(node);
  }
  return {};
}

std::string UiSession::run(const TapStep& step) {
  engine::Director& d = script::platform::engineOf(session_.state());
  engine::Node* node = nodeAt(d.ensureScene(), step.path);
  if (!node)
    return wrong(step.column, "no node at " + shownArgument(step.path));
  if (node == d.scene())
    return wrong(step.column, "tap needs a path");
  if (!node->isShown())
    return wrong(step.column, "the node at " + shownArgument(step.path) + " is hidden");
  engine::Size s = node->contentSize();
  // The centre is taken in the node's own coordinates, (40, 20) for a size of 80 by 40, and then
  // converted, since the director taps a world point and not a node.
  engine::Vec2 p = node->convertToWorldSpace({s.width / 2, s.height / 2});
  session_.trace().call("tap", {Value(p.x), Value(p.y)}, true);
  d.tap(p);
  return {};
}

std::string UiSession::run(const DragStep& step) {
  std::vector<Value> args;
  for (const engine::Vec2& p : step.points) {
    args.push_back(Value(p.x));
    args.push_back(Value(p.y));
  }
  session_.trace().call("drag", runtime::Args(args.data(), args.size()), true);
  engine::Director& d = script::platform::engineOf(session_.state());
  // Needs at least one point. Three points give began at the first, moved to the second and third,
  // and ended at the third, all under touch id 1.
  d.touchBegan(1, step.points.front());
  for (std::size_t i = 1; i < step.points.size(); ++i)
    d.touchMoved(1, step.points[i]);
  d.touchEnded(1, step.points.back());
  return {};
}

std::string UiSession::run(const AdvanceStep& step) {
  session_.trace().call("advance", {Value(step.ms)}, true);
  // The script counts milliseconds and the director seconds: 2000 becomes 2.
  script::platform::engineOf(session_.state()).advance(step.ms / 1000);
  return {};
}

std::string UiSession::run(const SetStep& step) {
  std::string fault =
      sim::setReadout(session_.ui().readouts, step.readout, step.value, step.argument);
  return fault.empty() ? fault : wrong(step.column, std::move(fault));
}

std::string UiSession::run(const ClockStep& step) {
  session_.state().service<script::utils::DeviceClock>().setFixed(
      std::chrono::sys_seconds(std::chrono::seconds(step.seconds)));
  return {};
}

std::string UiSession::run(const DumpStep& step) {
  engine::Director& d = script::platform::engineOf(session_.state());
  engine::Node* node = step.path ? nodeAt(d.ensureScene(), *step.path) : &d.ensureScene();
  if (!node)
    return wrong(step.column, "no node at " + shownArgument(*step.path));
  // The dump is written after the step's trace, which finishStep prints: flush that first.
  finishStep();
  // Without the trace nothing would stand between two dumps: a blank line does.
  if (dumped_ && !session_.trace().enabled())
    out_ << "\n";
  dumped_ = true;
  d.draw(*node);
  return {};
}

void UiSession::finishStep() {
  const std::vector<std::string>& requests = session_.ui().requests();
  // The size is read again on each pass, so a request added while a window is being removed is
  // handled in this same loop.
  for (; requestsSeen_ < requests.size(); ++requestsSeen_) {
    for (const CloseRequest& c : kCloseRequests) {
      if (requests[requestsSeen_] != c.request)
        continue;
      auto it = opened_.find(c.opener);
      if (it == opened_.end())
        continue;
      // The window may already have been destroyed in another way; then only its entry is dropped.
      if (engine::NodePtr n = it->second.lock())
        n->removeFromParent();
      // Once erased, a second close request does nothing until the entry point answers a node
      // again.
      opened_.erase(it);
    }
  }
  const std::vector<std::string>& lines = session_.trace().lines();
  for (; tracePrinted_ < lines.size(); ++tracePrinted_)
    out_ << lines[tracePrinted_] << "\n";
}

}  // namespace arpg::cli
