#include "runtime/record_reader.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace arpg::runtime {

namespace {

// Every whole number up to 2^53 has its own double; past it two ids could read as one.
constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;

// One look-up per byte instead of a chain of comparisons: the reader spends its time in these.
enum CharClass : std::uint8_t { kBlank = 1, kDigit = 2, kNameStart = 4, kNameChar = 8 };

constexpr std::array<std::uint8_t, 256> makeClasses() {
  std::array<std::uint8_t, 256> t{};
  for (char c : {' ', '\t', '\n', '\r'})
    t[static_cast<unsigned char>(c)] = kBlank;
  for (int c = '0'; c <= '9'; ++c)
    t[c] = kDigit | kNameChar;
  for (int c = 'a'; c <= 'z'; ++c)
    t[c] = kNameStart | kNameChar;
  for (int c = 'A'; c <= 'Z'; ++c)
    t[c] = kNameStart | kNameChar;
  t['_'] = kNameStart | kNameChar;
  return t;
}
constexpr std::array<std::uint8_t, 256> kClasses = makeClasses();

bool is(char c, CharClass k) {
  return (kClasses[static_cast<unsigned char>(c)] & k) != 0;
}
bool isBlank(char c) {
  return is(c, kBlank);
}
bool isDigit(char c) {
  return is(c, kDigit);
}
bool isNameStart(char c) {
  return is(c, kNameStart);
}
bool isNameChar(char c) {
  return is(c, kNameChar);
}

class Reader {
 public:
  Reader(std::string_view text, const RecordReaderLimits& limits) : s_(text), limits_(limits) {}

  RecordRead run() {
    RecordRead out;
    skipBlanks();
    if (pos_ == s_.size())
      return out;
    TablePtr record;
    if (!peekIs('{')) {
      fail("expected '{'");
    } else if (readRecordAt(record, 1)) {
      skipBlanks();
      if (pos_ != s_.size())
        fail("text after the closing '}'");
    }
    if (!error_.empty()) {
      out.error = std::move(error_);
      out.offset = errorAt_;
      return out;
    }
    out.record = std::move(record);
    return out;
  }

 private:
  bool fail(const char* why) {
    if (error_.empty()) {
      error_ = why;
      errorAt_ = pos_;
    }
    return false;
  }
  bool peekIs(char c) const { return pos_ < s_.size() && s_[pos_] == c; }
  void skipBlanks() {
    while (pos_ < s_.size() && isBlank(s_[pos_]))
      ++pos_;
  }

  // At "{": reads the record up to and with its "}".
  bool readRecordAt(TablePtr& out, std::size_t depth) {
    if (depth > limits_.maxDepth)
      return fail("records nested too deep");
    ++pos_;
    out = Table::make();
    while (true) {
      skipBlanks();
      if (pos_ == s_.size())
        return fail("unclosed '{'");
      if (s_[pos_] == '}') {
        ++pos_;
        return true;
      }
      if (!readItem(*out, depth))
        return false;
      skipBlanks();
      if (pos_ == s_.size())
        return fail("unclosed '{'");
      char c = s_[pos_];
      if (c == ',' || c == ';') {
        ++pos_;
      } else if (c != '}') {
        return fail("expected ',' or '}' after an item");
      }
    }
  }

  bool ok() const { return error_.empty(); }

  // Values are handed back by value and built where they end up; a failure answers nil and
  // leaves its reason in error_.
  bool readItem(Table& record, std::size_t depth) {
    if (isNameStart(s_[pos_])) {
      std::size_t start = pos_;
      while (pos_ < s_.size() && isNameChar(s_[pos_]))
        ++pos_;
      std::string_view name = s_.substr(start, pos_ - start);
      skipBlanks();
      if (!peekIs('=')) {
        pos_ = start;
        return fail("a value must be a number, a quoted text or a braced record");
      }
      ++pos_;
      skipBlanks();
      record.set(name, readValue(depth));
      return ok();
    }
    record.append(readValue(depth));
    return ok();
  }

  Value readValue(std::size_t depth) {
    if (pos_ == s_.size())
      return failed("missing value");
    char c = s_[pos_];
    if (c == '-' || isDigit(c))
      return readNumber();
    if (c == '"' || c == '\'')
      return readText();
    if (c == '{') {
      TablePtr t;
      if (!readRecordAt(t, depth + 1))
        return Value();
      return Value(std::move(t));
    }
    return failed("a value must be a number, a quoted text or a braced record");
  }

  Value failed(const char* why) {
    fail(why);
    return Value();
  }

  Value readNumber() {
    std::size_t start = pos_;
    bool negative = s_[pos_] == '-';
    if (negative)
      ++pos_;
    if (pos_ == s_.size() || !isDigit(s_[pos_]))
      return failed("expected a digit");
    std::uint64_t whole = 0;
    bool tooLarge = false;
    while (pos_ < s_.size() && isDigit(s_[pos_])) {
      if (!tooLarge) {
        whole = whole * 10 + static_cast<std::uint64_t>(s_[pos_] - '0');
        tooLarge = whole > kExactLimit;
      }
      ++pos_;
    }
    if (peekIs('.')) {
      ++pos_;
      if (pos_ == s_.size() || !isDigit(s_[pos_]))
        return failed("expected a digit after '.'");
      while (pos_ < s_.size() && isDigit(s_[pos_]))
        ++pos_;
      double d = 0;
      auto [end, ec] = std::from_chars(s_.data() + start, s_.data() + pos_, d);
      if (ec != std::errc() || end != s_.data() + pos_) {
        pos_ = start;
        return failed("number out of range");
      }
      return Value(d);
    }
    if (tooLarge) {
      pos_ = start;
      return failed("whole number too large to hold exactly");
    }
    double d = static_cast<double>(whole);
    return Value(negative ? -d : d);
  }

  Value readText() {
    char quote = s_[pos_++];
    std::size_t start = pos_;
    // Most texts carry no escape: take them as one slice.
    while (pos_ < s_.size() && s_[pos_] != quote && s_[pos_] != '\\')
      ++pos_;
    if (pos_ == s_.size())
      return failed("unclosed quote");
    if (s_[pos_] == quote)
      return Value(s_.substr(start, pos_++ - start));
    std::string text(s_.substr(start, pos_ - start));
    while (pos_ < s_.size() && s_[pos_] != quote) {
      char c = s_[pos_++];
      if (c == '\\') {
        if (pos_ == s_.size())
          break;
        char e = s_[pos_++];
        c = e == 'n' ? '\n' : e == 't' ? '\t' : e;
      }
      text += c;
    }
    if (pos_ == s_.size())
      return failed("unclosed quote");
    ++pos_;
    return Value(std::move(text));
  }

  std::string_view s_;
  const RecordReaderLimits& limits_;
  std::size_t pos_ = 0;
  std::string error_;
  std::size_t errorAt_ = 0;
};

}  // namespace

RecordRead readRecord(std::string_view text, const RecordReaderLimits& limits) {
  return Reader(text, limits).run();
}

}  // namespace arpg::runtime
