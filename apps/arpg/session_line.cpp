/*
 * Turns one line of text into a typed step or a fault with its column, and keeps no state between
 * lines. readSessionLine finds the first word, looks it up in a table of readers, has wordsOf cut
 * the rest into words, and passes these to the reader of that kind. The readers check count,
 * quoting and number form, and move the texts out of the words into the step. Numbers pass through
 * sessionNumber, so all steps accept the same forms.
 */
#include "session_line.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "shown_text.hpp"

namespace arpg::cli {

namespace {

using runtime::Value;

struct Word {
  std::string text;
  // Keeps "12" or "nil" in quotes a text, where the bare word would be a number or nil.
  bool quoted = false;
  std::size_t column = 0;  // where the word begins in its line
};

// The column of the byte at `at` of `line`: UTF-8 continuation bytes are no column.
std::size_t columnAt(std::string_view line, std::size_t at) {
  // Counts from 1: in `tap é x` the x is at byte 7, but one of the bytes before it is a
  // continuation byte, so its column is 7, not 8.
  std::size_t column = 1;
  for (std::size_t i = 0; i < at && i < line.size(); ++i)
    column += (static_cast<unsigned char>(line[i]) & 0xc0) != 0x80;
  return column;
}

// Cuts `line` from the byte `from` on into words at blanks; a word in double quotes is one text
// and may hold blanks and the escapes \" \\ \n \t. Answers the fault, or an empty text, and
// `faultColumn` where it is.
std::string wordsOf(std::string_view line, std::size_t from, std::vector<Word>& words,
                    std::size_t& faultColumn) {
  std::size_t i = from;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    Word w;
    w.column = columnAt(line, i);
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
        // A backslash as the last byte has nothing to escape; `closed` is still false, so the line
        // is refused as an unclosed text.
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
            // `i` is already past the backslash and its letter, so i - 2 is the backslash itself.
            faultColumn = columnAt(line, i - 2);
            return std::string("unknown escape \\") + e + " in a text";
        }
      }
      if (!closed) {
        faultColumn = w.column;
        return "a text is not closed";
      }
      // A closing quote must be followed by a blank or the end: `"a"b` is refused at the b instead
      // of being read as two words.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t') {
        faultColumn = columnAt(line, i);
        return "a text runs into the next word";
      }
    } else {
      // A quote inside a bare word is an ordinary character: a"b is one word of three characters.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t')
        w.text += line[i++];
    }
    words.push_back(std::move(w));
  }
  return {};
}

// Answers nullopt for a bare word that is no literal. A Value holding nil is a successful reading,
// so callers test the optional and not the value.
std::optional<Value> literalOf(const Word& w) {
  if (w.quoted)
    return Value(w.text);
  if (w.text == "nil")
    return Value();
  if (w.text == "true")
    return Value(true);
  if (w.text == "false")
    return Value(false);
  if (std::optional<double> n = sessionNumber(w.text))
    return Value(*n);
  return std::nullopt;
}

// The SkipStep only fills the variant; a caller has to look at `fault` before it uses the step.
SessionLine refused(std::string fault, std::size_t column) {
  return SessionLine{SkipStep{}, std::move(fault), column};
}

// The reading of one kind of step: its words after the first, and the column of the first.
using Words = std::vector<Word>;

SessionLine call(Words& words, std::size_t head) {
  if (words.empty() || words[0].quoted)
    return refused("call needs the name of an entry point", head);
  CallStep step;
  step.entryPointColumn = words[0].column;
  step.entryPoint = std::move(words[0].text);
  // words[0] is the entry point, so `i` is also the argument's number as a person counts: in `call
  // f 1 x` the fault names argument 2.
  for (std::size_t i = 1; i < words.size(); ++i) {
    std::optional<Value> v = literalOf(words[i]);
    if (!v) {
      // Drops the arguments read so far, so a step with an argumentFault never carries a partial
      // list. The line itself still counts as read, with `fault` empty.
      step.arguments.clear();
      step.argumentFault =
          "argument " + std::to_string(i) +
          " is no number, \"text\", nil, true or false: " + shownArgument(words[i].text);
      step.argumentColumn = words[i].column;
      break;
    }
    step.arguments.push_back(std::move(*v));
  }
  return SessionLine{std::move(step), {}};
}

SessionLine tap(Words& words, std::size_t head) {
  if (words.size() != 1)
    return refused("tap takes one path", head);
  return SessionLine{TapStep{std::move(words[0].text), words[0].column}, {}};
}

SessionLine drag(Words& words, std::size_t head) {
  // Two points need four words, and an even count means every x has its y, which keeps words[i +
  // 1] in range below. `drag 0 0 10` is refused here, at the column of the step.
  if (words.size() < 4 || words.size() % 2 != 0)
    return refused("drag takes two points or more, x and y each", head);
  DragStep step;
  for (std::size_t i = 0; i < words.size(); i += 2) {
    // Read as plain doubles: g++ at -O3 takes the payload of an optional pair here for
    // uninitialised and fails the build.
    std::optional<double> readX = words[i].quoted ? std::nullopt : sessionNumber(words[i].text);
    if (!readX)
      return refused("drag takes numbers", words[i].column);
    double x = *readX;
    std::optional<double> readY =
        words[i + 1].quoted ? std::nullopt : sessionNumber(words[i + 1].text);
    if (!readY)
      return refused("drag takes numbers", words[i + 1].column);
    double y = *readY;
    step.points.push_back({x, y});
  }
  return SessionLine{std::move(step), {}};
}

SessionLine advance(Words& words, std::size_t head) {
  std::optional<double> ms =
      words.size() == 1 && !words[0].quoted ? sessionNumber(words[0].text) : std::nullopt;
  // The empty optional is tested first, so *ms is read only when there is a number. Both ends of
  // the range are allowed.
  if (!ms || *ms < 0 || *ms > kMaxAdvanceMs)
    return refused(
        "advance takes a number of milliseconds from 0 to " + runtime::formatNumber(kMaxAdvanceMs),
        words.empty() ? head : words[0].column);
  return SessionLine{AdvanceStep{*ms}, {}};
}

SessionLine clock(const Words& words) {
  // words[0] is "clock" itself, so a good line has exactly two words here.
  std::optional<double> seconds =
      words.size() == 2 && !words[1].quoted ? sessionNumber(words[1].text) : std::nullopt;
  std::optional<std::int64_t> whole =
      seconds ? runtime::toInteger<std::int64_t>(*seconds) : std::nullopt;
  // Converting back and comparing refuses a fraction, while another spelling of a whole number
  // passes: 1e3 is 1000, 1.5 is a fault.
  if (!whole || static_cast<double>(*whole) != *seconds)
    return refused("set clock takes a whole number of seconds since 1970-01-01 00:00 UTC",
                   words[0].column);
  return SessionLine{ClockStep{*whole}, {}};
}

SessionLine set(Words& words, std::size_t head) {
  // Must come before the general form, which would take `set clock 5` for a read-out named clock
  // with the value 5.
  if (!words.empty() && !words[0].quoted && words[0].text == "clock")
    return clock(words);
  if (words.size() < 2 || words.size() > 3 || words[0].quoted)
    return refused("set takes a read-out, maybe its argument, and a value", head);
  SetStep step;
  step.column = words[0].column;
  step.readout = std::move(words[0].text);
  if (words.size() == 3)
    step.argument = std::move(words[1].text);
  // The last word is the value in both forms; with three words only words[1] has been moved from,
  // so this one is still intact. It stays text, even when it looks like a number.
  step.value = std::move(words.back().text);
  return SessionLine{std::move(step), {}};
}

SessionLine dump(Words& words, std::size_t head) {
  if (words.size() > 1)
    return refused("dump takes one path or none", head);
  DumpStep step;
  // Without a word the path stays nullopt, which differs from an empty path given as "".
  if (!words.empty()) {
    step.column = words[0].column;
    step.path = std::move(words[0].text);
  }
  return SessionLine{std::move(step), {}};
}

}  // namespace

std::optional<double> sessionNumber(std::string_view text) {
  if (text.empty() || text.size() > 64)
    return std::nullopt;
  for (char c : text) {
    // strtod alone would also take leading blanks, hexadecimal, "inf" and "nan"; this set of
    // characters shuts them out.
    bool ok = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    if (!ok)
      return std::nullopt;
  }
  std::string s(text);
  char* end = nullptr;
  // strtod reports an overflow through errno but does not clear it on success, so an old ERANGE
  // would otherwise refuse a good number.
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  // The end pointer catches what has the right characters but the wrong form: `1-2` stops after
  // the 1. 1e999 fails on its range.
  if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v))
    return std::nullopt;
  return v;
}

SessionLine readSessionLine(std::string_view line) {
  // Dropped before the cut, or the "\r" of a CRLF line would become part of its last word.
  if (!line.empty() && line.back() == '\r')
    line.remove_suffix(1);
  const std::size_t b = line.find_first_not_of(" \t");
  // Only a "#" that starts the first word makes a comment; further on it belongs to a word.
  if (b == std::string_view::npos || line[b] == '#')
    return SessionLine{SkipStep{}, {}};
  // find_first_of answers npos when the step has no words after it; min turns that into the line's
  // end, so `dump` gives e = 4.
  const std::size_t e = std::min(line.find_first_of(" \t", b), line.size());
  const std::string_view head = line.substr(b, e - b);
  const std::size_t headColumn = columnAt(line, b);
  using Reader = SessionLine (*)(Words&, std::size_t);
  struct Kind {
    std::string_view head;
    Reader read;
  };
  static constexpr Kind kKinds[] = {
      {"call", call},       {"tap", tap}, {"drag", drag},
      {"advance", advance}, {"set", set}, {"dump", dump},
  };
  for (const Kind& k : kKinds) {
    if (head != k.head)
      continue;
    // The words are cut only once the step is known, so an unknown step is reported as such even
    // if a text after it is not closed.
    Words words;
    std::size_t faultColumn = headColumn;
    if (std::string f = wordsOf(line, e, words, faultColumn); !f.empty())
      return refused(std::move(f), faultColumn);
    return k.read(words, headColumn);
  }
  return refused("unknown step " + shownArgument(head), headColumn);
}

}  // namespace arpg::cli
