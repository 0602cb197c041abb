#include "runtime/record_reader.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>
#include <utility>

#include "runtime/byte_runs.hpp"
#include "runtime/small_vector.hpp"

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

// Whole numbers of up to this many digits cannot pass 2^53, so they need no check per digit.
constexpr std::size_t kSafeDigits = 15;

// Invariants of a read:
// - `p_` never passes `end_`, and a stop byte outside the record ends the text as `end_` does.
// - The first failure is the one reported: `error_` is set once, with where it happened, and
//   every step that sees it set unwinds without reading on.
// - `items_` is a stack of positional items: those of the record being read stand above those of
//   the records around it, from the depth's `base` up, and leave it for the record's array part
//   when its "}" is read.
// - `seen` (one a record) is a filter of the keys the record may hold already: a key whose mark
//   is clear is new and is added without a look-up; a set mark may be another key's, and is
//   answered by a look-up.
class Reader {
 public:
  // `stop` ends the text where it stands outside the record, as its end does; -1 for none.
  Reader(std::string_view text, int stop, const RecordReaderLimits& limits)
      : begin_(text.data()),
        p_(text.data()),
        end_(text.data() + text.size()),
        stop_(stop),
        limits_(limits) {}

  RecordRead run() {
    RecordRead out;
    skipOuterBlanks();
    if (atEnd())
      return out;
    TablePtr record;
    if (*p_ != '{') {
      fail("expected '{'");
    } else if (readRecordAt(record, 1)) {
      skipOuterBlanks();
      if (!atEnd())
        fail("text after the closing '}'");
    }
    if (error_) {
      out.error = error_;
      out.offset = static_cast<std::size_t>(errorAt_ - begin_);
      return out;
    }
    out.record = std::move(record);
    return out;
  }

  std::size_t position() const { return static_cast<std::size_t>(p_ - begin_); }

 private:
  bool fail(const char* why) {
    if (!error_) {
      error_ = why;
      errorAt_ = p_;
    }
    return false;
  }
  bool ok() const { return error_ == nullptr; }
  void skipBlanks() {
    while (p_ != end_ && isBlank(*p_))
      ++p_;
  }
  // Around the record a stop ends the text, even a blank one.
  void skipOuterBlanks() {
    while (p_ != end_ && isBlank(*p_) && static_cast<unsigned char>(*p_) != stop_)
      ++p_;
  }
  bool atEnd() const { return p_ == end_ || static_cast<unsigned char>(*p_) == stop_; }

  // At "{": reads the record up to and with its "}".
  bool readRecordAt(TablePtr& out, std::size_t depth) {
    if (depth > limits_.maxDepth)
      return fail("records nested too deep");
    ++p_;
    out = Table::make();
    Table& record = *out;
    // This record's positional items wait on the stack above those of the records around it
    // and go into its array part at once, in one block of the right size.
    const std::size_t base = items_.size();
    std::uint64_t seen = 0;
    while (true) {
      skipBlanks();
      if (p_ == end_)
        return fail("unclosed '{'");
      if (*p_ == '}') {
        ++p_;
        record.appendAll(items_.begin() + base, items_.end());
        items_.truncate(base);
        return true;
      }
      if (!readItem(record, seen, depth))
        return false;
      skipBlanks();
      if (p_ == end_)
        return fail("unclosed '{'");
      char c = *p_;
      if (c == ',' || c == ';') {
        ++p_;
      } else if (c != '}') {
        return fail("expected ',' or '}' after an item");
      }
    }
  }

  // Values are handed back by value and built where they end up; a failure answers nil and
  // leaves its reason in error_.
  // `seen` marks the keys that this record may already hold.
  bool readItem(Table& record, std::uint64_t& seen, std::size_t depth) {
    if (isNameStart(*p_)) {
      const char* start = p_;
      p_ += byte_runs::run(p_, end_, byte_runs::nameBytes, isNameChar);
      std::string_view name(start, static_cast<std::size_t>(p_ - start));
      skipBlanks();
      if (p_ == end_ || *p_ != '=') {
        p_ = start;
        return fail("a value must be a number, a quoted text or a braced record");
      }
      ++p_;
      skipBlanks();
      // Keys are seldom given twice: a key whose mark is not yet set needs no look-up.
      std::uint64_t mark = std::uint64_t{1}
                           << ((name.size() * 7 + static_cast<unsigned char>(name.back())) & 63);
      if ((seen & mark) != 0) {
        record.setBuilt(name, [&] { return readValue(depth); });
      } else {
        seen |= mark;
        record.addBuilt(name, [&] { return readValue(depth); });
      }
      return ok();
    }
    Value v = readValue(depth);
    if (!ok())
      return false;
    items_.emplace_back(std::move(v));
    return true;
  }

  Value readValue(std::size_t depth) {
    if (p_ == end_)
      return failed("missing value");
    char c = *p_;
    if (c == '-' || isDigit(c))
      return readNumber();
    if (c == '"' || c == '\'')
      return readText(c);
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
    const char* start = p_;
    bool negative = *p_ == '-';
    if (negative)
      ++p_;
    const char* digits = p_;
    std::size_t count = skipDigits();
    if (count == 0)
      return failed("expected a digit");
    if (p_ != end_ && *p_ == '.') {
      ++p_;
      if (skipDigits() == 0)
        return failed("expected a digit after '.'");
      double d = 0;
      auto [end, ec] = std::from_chars(start, p_, d);
      if (ec != std::errc() || end != p_) {
        p_ = start;
        return failed("number out of range");
      }
      return Value(d);
    }
    std::uint64_t whole = 0;
    if (count <= kSafeDigits && end_ - digits >= 8) {
      whole = count <= 8 ? byte_runs::digits8(digits, count)
                         : byte_runs::digits8(digits, count - 8) * 100000000u +
                               byte_runs::digits8(digits + count - 8, 8);
      double d = static_cast<double>(whole);
      return Value(negative ? -d : d);
    }
    for (const char* q = digits; q != p_; ++q) {
      whole = whole * 10 + static_cast<std::uint64_t>(*q - '0');
      if (count > kSafeDigits && whole > kExactLimit) {
        p_ = start;
        return failed("whole number too large to hold exactly");
      }
    }
    double d = static_cast<double>(whole);
    return Value(negative ? -d : d);
  }

  // Passes the run of digits at p_; answers how many there were.
  std::size_t skipDigits() {
    const std::size_t count = byte_runs::run(p_, end_, byte_runs::digitBytes, isDigit);
    p_ += count;
    return count;
  }

  Value readText(char quote) {
    const char* start = ++p_;
    // Most texts carry no escape: take them as one slice.
    const auto q = static_cast<unsigned char>(quote);
    p_ += byte_runs::run(
        p_, end_, [q](std::uint64_t w) { return ~byte_runs::eitherBytes(w, q, '\\'); },
        [quote](char c) { return c != quote && c != '\\'; });
    if (p_ == end_)
      return failed("unclosed quote");
    if (*p_ == quote)
      return Value(std::string_view(start, static_cast<std::size_t>(p_++ - start)));
    std::string text(start, p_);
    while (p_ != end_ && *p_ != quote) {
      char c = *p_++;
      if (c == '\\') {
        if (p_ == end_)
          break;
        char e = *p_++;
        c = e == 'n' ? '\n' : e == 't' ? '\t' : e;
      }
      text += c;
    }
    if (p_ == end_)
      return failed("unclosed quote");
    ++p_;
    return Value(std::move(text));
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  int stop_;
  const RecordReaderLimits& limits_;
  const char* error_ = nullptr;
  const char* errorAt_ = nullptr;
  SmallVector<Value, 16> items_;
};

}  // namespace

RecordRead readRecord(std::string_view text, const RecordReaderLimits& limits) {
  return Reader(text, -1, limits).run();
}

RecordRead readRecordUpTo(std::string_view text, char stop, std::size_t& end,
                          const RecordReaderLimits& limits) {
  Reader reader(text, static_cast<unsigned char>(stop), limits);
  RecordRead read = reader.run();
  end = reader.position();
  return read;
}

}  // namespace arpg::runtime
