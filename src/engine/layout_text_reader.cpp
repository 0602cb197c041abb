/*
 * Parses a record in braces into a table by recursive descent over one string view. record and
 * value call each other for nested records, and the parsing methods share the position i, which
 * moves forward as text is taken. A failure sets the error and returns false up through the
 * callers. readLayoutRecord starts the descent and then requires that only blanks remain.
 */
#include "engine/layout_text_reader.hpp"

#include <cctype>
#include <charconv>

namespace arpg::engine {

namespace {

constexpr int kMaxDepth = 32;

struct Reader {
  std::string_view s;
  std::size_t i = 0;
  std::string error;

  void blanks() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
      ++i;
  }
  bool fail(std::string what) {
    // The first failure is kept, since it lies nearest to the cause.
    if (error.empty())
      error = what + " at offset " + std::to_string(i);
    return false;
  }
  static bool nameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
  static bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

  bool value(runtime::Value& out, int depth) {
    blanks();
    if (i >= s.size())
      return fail("a value is missing");
    char c = s[i];
    if (c == '{') {
      runtime::TablePtr t;
      if (!record(t, depth + 1))
        return false;
      out = runtime::Value(t);
      return true;
    }
    if (c == '"')
      return text(out);
    if (c == '-' || std::isdigit(static_cast<unsigned char>(c)))
      return number(out);
    return fail("a value cannot start with '" + std::string(1, c) + "'");
  }

  bool number(runtime::Value& out) {
    std::size_t j = i;
    if (j < s.size() && s[j] == '-')
      ++j;
    while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.'))
      ++j;
    double d = 0;
    auto [end, ec] = std::from_chars(s.data() + i, s.data() + j, d);
    // The scan above takes digits and dots greedily, and the conversion must use them up: "1.2.3"
    // converts only as far as 1.2 and is refused. Exponents are not taken, so "1e5" stops at the
    // e.
    if (ec != std::errc() || end != s.data() + j)
      return fail("a malformed number");
    i = j;
    out = runtime::Value(d);
    return true;
  }

  bool text(runtime::Value& out) {
    ++i;
    std::string t;
    while (i < s.size() && s[i] != '"') {
      if (s[i] == '\\') {
        if (i + 1 >= s.size())
          break;
        char e = s[i + 1];
        // Other escaped characters stand for themselves, which is how a quote or a backslash gets
        // into a text.
        t += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        i += 2;
        continue;
      }
      t += s[i++];
    }
    if (i >= s.size())
      return fail("a text is not closed");
    ++i;
    out = runtime::Value(std::move(t));
    return true;
  }

  bool record(runtime::TablePtr& out, int depth) {
    // The outermost record has depth 0, so depth 32 is still read and 33 is refused. This also
    // bounds the recursion.
    if (depth > kMaxDepth)
      return fail("records nest too deep");
    blanks();
    if (i >= s.size() || s[i] != '{')
      return fail("'{' expected");
    ++i;
    auto t = runtime::Table::make();
    // Counts only the entries without a name: {5, a = 1, 6} puts 5 at 1 and 6 at 2.
    double next = 1;
    for (;;) {
      blanks();
      if (i >= s.size())
        return fail("a record is not closed");
      if (s[i] == '}') {
        ++i;
        out = t;
        return true;
      }
      std::size_t save = i;
      bool named = false;
      if (nameStart(s[i])) {
        std::size_t j = i;
        while (j < s.size() && nameChar(s[j]))
          ++j;
        std::size_t k = j;
        while (k < s.size() && (s[k] == ' ' || s[k] == '\t' || s[k] == '\n' || s[k] == '\r'))
          ++k;
        // A name is a key only when '=' follows. Otherwise value gets the same position and
        // refuses the letter there.
        if (k < s.size() && s[k] == '=') {
          std::string name(s.substr(i, j - i));
          i = k + 1;
          runtime::Value v;
          if (!value(v, depth))
            return false;
          t->set(name, std::move(v));
          named = true;
        }
      }
      if (!named) {
        i = save;
        runtime::Value v;
        if (!value(v, depth))
          return false;
        t->set(runtime::Value(next++), std::move(v));
      }
      blanks();
      // The loop tests for '}' first, so a separator before the closing brace is allowed.
      if (i < s.size() && (s[i] == ',' || s[i] == ';')) {
        ++i;
        continue;
      }
      if (i < s.size() && s[i] == '}')
        continue;
      return fail("',' or '}' expected");
    }
  }
};

}  // namespace

runtime::TablePtr readLayoutRecord(std::string_view text, std::string& error) {
  Reader r{text, 0, {}};
  runtime::TablePtr out;
  if (!r.record(out, 0)) {
    error = r.error;
    return nullptr;
  }
  r.blanks();
  if (r.i != text.size()) {
    error = "text after the closing brace at offset " + std::to_string(r.i);
    return nullptr;
  }
  return out;
}

}  // namespace arpg::engine
