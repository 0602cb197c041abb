#include "ui_session.hpp"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "engine/director.hpp"
#include "engine/tree_dump.hpp"
#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/device_clock.hpp"
#include "shown_text.hpp"

namespace arpg::cli {

namespace {

using runtime::Value;

struct Word {
  std::string text;
  bool quoted = false;
};

// Cuts a line into words at blanks; a word in double quotes is one text and may hold blanks
// and the escapes \" \\ \n \t. Answers the fault, or an empty text.
std::string wordsOf(std::string_view line, std::vector<Word>& words) {
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    Word w;
    if (line[i] == '"') {
      w.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\') {
          w.text += c;
          continue;
        }
        if (i >= line.size())
          break;
        char e = line[i++];
        switch (e) {
          case '"':
          case '\\':
            w.text += e;
            break;
          case 'n':
            w.text += '\n';
            break;
          case 't':
            w.text += '\t';
            break;
          default:
            return std::string("unknown escape \\") + e + " in a text";
        }
      }
      if (!closed)
        return "a text is not closed";
      if (i < line.size() && line[i] != ' ' && line[i] != '\t')
        return "a text runs into the next word";
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t')
        w.text += line[i++];
    }
    words.push_back(std::move(w));
  }
  return {};
}

// A number as a person writes one: decimal, optional sign, fraction and exponent.
std::optional<double> numberOf(std::string_view text) {
  if (text.empty() || text.size() > 64)
    return std::nullopt;
  for (char c : text) {
    bool ok = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    if (!ok)
      return std::nullopt;
  }
  std::string s(text);
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v))
    return std::nullopt;
  return v;
}

// `set clock <seconds>`: the device clock the windows read stands at that time from now on.
std::string setClock(runtime::State& state, const std::vector<Word>& words) {
  std::optional<double> seconds =
      words.size() == 2 && !words[1].quoted ? numberOf(words[1].text) : std::nullopt;
  std::optional<std::int64_t> whole =
      seconds ? runtime::toInteger<std::int64_t>(*seconds) : std::nullopt;
  if (!whole || static_cast<double>(*whole) != *seconds)
    return "set clock takes a whole number of seconds since 1970-01-01 00:00 UTC";
  state.service<script::utils::DeviceClock>().setFixed(
      std::chrono::sys_seconds(std::chrono::seconds(*whole)));
  return {};
}

std::optional<Value> literalOf(const Word& w) {
  if (w.quoted)
    return Value(w.text);
  if (w.text == "nil")
    return Value();
  if (w.text == "true")
    return Value(true);
  if (w.text == "false")
    return Value(false);
  if (std::optional<double> n = numberOf(w.text))
    return Value(*n);
  return std::nullopt;
}

// The first word and what follows it.
std::pair<std::string_view, std::string_view> headOf(std::string_view line) {
  std::size_t b = line.find_first_not_of(" \t");
  if (b == std::string_view::npos)
    return {};
  std::size_t e = line.find_first_of(" \t", b);
  if (e == std::string_view::npos)
    return {line.substr(b), {}};
  return {line.substr(b, e - b), line.substr(e)};
}

bool anonymous(const engine::Node& n) {
  return n.tag() == engine::Node::kNoTag && n.name().empty();
}

bool matches(const engine::Node& n, std::string_view step, std::optional<double> tag) {
  if (tag && n.tag() != engine::Node::kNoTag && n.tag() == *tag)
    return true;
  return !n.name().empty() && n.name() == step;
}

// Front to back among the children of `from`, looking through anonymous nodes.
engine::Node* findStep(const engine::Node& from, std::string_view step, std::optional<double> tag,
                       int depth = 0) {
  if (depth > 64)
    return nullptr;
  const std::vector<engine::NodePtr>& kids = from.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    engine::Node& kid = **it;
    if (matches(kid, step, tag))
      return &kid;
    if (anonymous(kid)) {
      if (engine::Node* found = findStep(kid, step, tag, depth + 1))
        return found;
    }
  }
  return nullptr;
}

// The node at a path of tags or names joined by "/", from `screen`; none when a step finds none.
engine::Node* nodeAt(engine::Node& screen, std::string_view path) {
  engine::Node* node = &screen;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    node = step.empty() ? nullptr : findStep(*node, step, numberOf(step));
    if (!node)
      return nullptr;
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
constexpr CloseRequest kCloseRequests[] = {
    {"CloseActivitylayer()", "showActivityView"},
    {"closeBuyCoinView()", "showBuyCoinView"},
    {"closeSevenDayView()", "showSevenDayView"},
    {"closeFirstRechargeView()", "showFirstRechargeView"},
    {"closeDiscountShopView()", "openDiscountActivityView"},
};

}  // namespace

UiSession::UiSession(sim::Session& session, std::ostream& out) : session_(session), out_(out) {
  script::platform::engineOf(session_.state()).ensureScene();
  tracePrinted_ = session_.trace().lines().size();
  // The host loads the activity entry points itself before it opens any window.
  std::size_t line = session_.trace().call("load", {Value(kEntryPoints)}, true);
  session_.trace().answer(line, Value(session_.state().load(kEntryPoints)));
  requestsSeen_ = session_.ui().requests().size();
}

std::string UiSession::step(std::string_view line) {
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  auto [head, rest] = headOf(line);
  if (head.empty() || head[0] == '#')
    return {};
  std::string fault;
  if (head == "call") {
    fault = call(rest);
  } else if (head == "tap") {
    fault = tap(rest);
  } else if (head == "drag") {
    fault = drag(rest);
  } else if (head == "advance") {
    fault = advance(rest);
  } else if (head == "set") {
    fault = set(rest);
  } else if (head == "dump") {
    fault = dump(rest);
  } else {
    fault = "unknown step " + shownArgument(head);
  }
  finishStep();
  return fault;
}

std::string UiSession::call(std::string_view rest) {
  std::vector<Word> words;
  if (std::string f = wordsOf(rest, words); !f.empty())
    return f;
  if (words.empty() || words[0].quoted)
    return "call needs the name of an entry point";
  const std::string& name = words[0].text;
  runtime::State& state = session_.state();
  if (!state.hasFunction(name))
    return "no entry point named " + shownArgument(name);
  std::vector<Value> args;
  for (std::size_t i = 1; i < words.size(); ++i) {
    std::optional<Value> v = literalOf(words[i]);
    if (!v)
      return "argument " + std::to_string(i) +
             " is no number, \"text\", nil, true or false: " + shownArgument(words[i].text);
    args.push_back(std::move(*v));
  }
  runtime::Args list(args.data(), args.size());
  std::size_t line = session_.trace().call(name, list, true);
  runtime::ValueList answers = state.call(name, list);
  session_.trace().answer(line, answers);
  engine::NodePtr node = answers.empty() ? nullptr : script::platform::nodePtrOf(answers.first());
  if (node) {
    opened_[name] = node;
    if (!node->parent())
      script::platform::engineOf(state).ensureScene().addChild(node);
  }
  return {};
}

std::string UiSession::tap(std::string_view rest) {
  std::vector<Word> words;
  if (std::string f = wordsOf(rest, words); !f.empty())
    return f;
  if (words.size() != 1)
    return "tap takes one path";
  engine::Director& d = script::platform::engineOf(session_.state());
  engine::Node* node = nodeAt(d.ensureScene(), words[0].text);
  if (!node)
    return "no node at " + shownArgument(words[0].text);
  if (node == d.scene())
    return "tap needs a path";
  if (!node->isShown())
    return "the node at " + shownArgument(words[0].text) + " is hidden";
  engine::Size s = node->contentSize();
  engine::Vec2 p = node->convertToWorldSpace({s.width / 2, s.height / 2});
  session_.trace().call("tap", {Value(p.x), Value(p.y)}, true);
  d.tap(p);
  return {};
}

std::string UiSession::drag(std::string_view rest) {
  std::vector<Word> words;
  if (std::string f = wordsOf(rest, words); !f.empty())
    return f;
  if (words.size() < 4 || words.size() % 2 != 0)
    return "drag takes two points or more, x and y each";
  std::vector<engine::Vec2> points;
  std::vector<Value> args;
  for (std::size_t i = 0; i < words.size(); i += 2) {
    // Read as plain doubles: g++ at -O3 takes the payload of an optional pair here for
    // uninitialised and fails the build.
    std::optional<double> readX = words[i].quoted ? std::nullopt : numberOf(words[i].text);
    if (!readX)
      return "drag takes numbers";
    double x = *readX;
    std::optional<double> readY = words[i + 1].quoted ? std::nullopt : numberOf(words[i + 1].text);
    if (!readY)
      return "drag takes numbers";
    double y = *readY;
    points.push_back({x, y});
    args.push_back(Value(x));
    args.push_back(Value(y));
  }
  session_.trace().call("drag", runtime::Args(args.data(), args.size()), true);
  engine::Director& d = script::platform::engineOf(session_.state());
  d.touchBegan(1, points.front());
  for (std::size_t i = 1; i < points.size(); ++i)
    d.touchMoved(1, points[i]);
  d.touchEnded(1, points.back());
  return {};
}

std::string UiSession::advance(std::string_view rest) {
  std::vector<Word> words;
  if (std::string f = wordsOf(rest, words); !f.empty())
    return f;
  std::optional<double> ms =
      words.size() == 1 && !words[0].quoted ? numberOf(words[0].text) : std::nullopt;
  if (!ms || *ms < 0)
    return "advance takes a number of milliseconds, 0 or more";
  session_.trace().call("advance", {Value(*ms)}, true);
  script::platform::engineOf(session_.state()).advance(*ms / 1000);
  return {};
}

std::string UiSession::set(std::string_view rest) {
  std::vector<Word> words;
  if (std::string f = wordsOf(rest, words); !f.empty())
    return f;
  if (!words.empty() && !words[0].quoted && words[0].text == "clock")
    return setClock(session_.state(), words);
  if (words.size() < 2 || words.size() > 3 || words[0].quoted)
    return "set takes a read-out, maybe its argument, and a value";
  std::string_view key = words.size() == 3 ? std::string_view(words[1].text) : std::string_view();
  return sim::setReadout(session_.ui().readouts, words[0].text, words.back().text, key);
}

std::string UiSession::dump(std::string_view rest) {
  std::vector<Word> words;
  if (std::string f = wordsOf(rest, words); !f.empty())
    return f;
  if (words.size() > 1)
    return "dump takes one path or none";
  engine::Director& d = script::platform::engineOf(session_.state());
  engine::Node* node = words.empty() ? &d.ensureScene() : nodeAt(d.ensureScene(), words[0].text);
  if (!node)
    return "no node at " + shownArgument(words[0].text);
  // The dump is written after the step's trace, which finishStep prints: flush that first.
  finishStep();
  out_ << engine::dumpTree(*node);
  return {};
}

void UiSession::finishStep() {
  const std::vector<std::string>& requests = session_.ui().requests();
  for (; requestsSeen_ < requests.size(); ++requestsSeen_) {
    for (const CloseRequest& c : kCloseRequests) {
      if (requests[requestsSeen_] != c.request)
        continue;
      auto it = opened_.find(c.opener);
      if (it == opened_.end())
        continue;
      if (engine::NodePtr n = it->second.lock())
        n->removeFromParent();
      opened_.erase(it);
    }
  }
  const std::vector<std::string>& lines = session_.trace().lines();
  for (; tracePrinted_ < lines.size(); ++tracePrinted_)
    out_ << lines[tracePrinted_] << "\n";
}

}  // namespace arpg::cli
