/*
 * These tests write lines to a HostLog, directly or through the record reader strTotabel, and
 * check what is kept or handed to a sink. Long lines are cut on a character boundary and marked,
 * kept lines are bounded in bytes with the newest surviving, and control bytes are escaped. A sink
 * replaces the kept lines, so each test reads either lines() or its own vector. The last test
 * covers number formatting separately, with snprintf as the reference.
 */
#include "runtime/host_log.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/format.hpp"
#include "script/utils/host_record.hpp"

namespace arpg::runtime {
namespace {

struct CutCase {
  const char* name;
  std::string line;
  std::size_t limit;
  std::string kept;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of CutCase. It prints
// the name in place of a dump of the object's bytes.
void PrintTo(const CutCase& c, std::ostream* os) {
  *os << c.name;
}

struct HostLogCut : ::testing::TestWithParam<CutCase> {};

TEST_P(HostLogCut, AnOverLongLineEndsInAMarkThatCountsTheBytesLeftOut) {
  HostLog log;
  // Only the first limit, the bytes per line, is tight here. The others are wide enough that the
  // single line is kept.
  log.setLimits({GetParam().limit, 100, 1 << 20});
  log.write(GetParam().line);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], GetParam().kept);
}

// The UTF-8 ellipsis takes three bytes, and the mark comes on top of the limit. In
// InsideACharacter the line has 5 + 2 + 3 = 10 bytes and a cut at 6 would fall between C3 and A9,
// so it moves back to 5 and the mark counts 5 bytes left out.
const std::string kEllipsis = "\xE2\x80\xA6";
// "é" is two bytes (C3 A9): a cut never splits it.
INSTANTIATE_TEST_SUITE_P(Lines, HostLogCut,
                         ::testing::Values(CutCase{"AtTheLimit", "abcdef", 6, "abcdef"},
                                           CutCase{"OneByteOver", "abcdefg", 6,
                                                   "abcdef" + kEllipsis + " [cut 1 bytes]"},
                                           CutCase{"InsideACharacter", "abcde\xC3\xA9xyz", 6,
                                                   "abcde" + kEllipsis + " [cut 5 bytes]"},
                                           CutCase{"AfterACharacter", "abcd\xC3\xA9xyz", 6,
                                                   "abcd\xC3\xA9" + kEllipsis + " [cut 3 bytes]"}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(HostLogTest, KeptLinesAreBoundedByBytesAndTheNewestStay) {
  HostLog log;
  // Lines of at most 405 bytes stay under the 1000-byte line limit, so none is cut and the
  // 10000-byte total is what drops old lines. About 24 of the longest fit; the lower bound of 10
  // below catches a log that throws away too much.
  log.setLimits({1000, 100000, 10000});
  for (int i = 0; i < 500; ++i)
    log.write(std::to_string(i) + ": " + std::string(400, 'x'));
  std::size_t bytes = 0;
  for (const std::string& l : log.lines())
    bytes += l.size();
  EXPECT_LE(bytes, 10000u);
  EXPECT_GE(log.lines().size(), 10u);
  EXPECT_EQ(log.lines().back().substr(0, 5), "499: ");
}

TEST(HostLogTest, ServerTextsEchoedByTheRecordReaderStayWithinTheBound) {
  HostLog log;
  const std::size_t lineBytes = log.limits().lineBytes;
  const std::string text = "{id=1,note=\"" + std::string(100 * 1024, 'n') + "\"}";
  for (int i = 0; i < 300; ++i)
    ASSERT_TRUE(script::utils::strTotabel(log, text));
  std::size_t bytes = 0;
  for (const std::string& l : log.lines()) {
    bytes += l.size();
    // The slack of 32 covers the mark: 3 bytes of ellipsis, 6 of " [cut ", up to 6 digits for this
    // text and 7 of " bytes]" make 22.
    EXPECT_LE(l.size(), lineBytes + 32);
  }
  EXPECT_LE(bytes, log.limits().keptBytes);
  const std::string& last = log.lines().back();
  // The 7 is the length of "_str = ", which the reader puts before the text. The text is plain
  // ASCII, so the cut falls exactly at the line limit and the count needs no correction for a
  // split character.
  std::string mark = " [cut " + std::to_string(text.size() + 7 - lineBytes) + " bytes]";
  EXPECT_EQ(last.substr(0, 12), "_str = {id=1");
  EXPECT_EQ(last.substr(last.size() - mark.size()), mark);
}

// A player's name arrives in the server's texts and is echoed into the log: a newline in it used
// to start a line of its own, which a reader of the log could not tell from the layer's lines.
TEST(HostLogTest, ANewlineInAServerTextCannotForgeALogLine) {
  HostLog log;
  std::vector<std::string> told;
  log.setSink([&told](std::string_view line) { told.emplace_back(line); });
  const std::string text = "{id=4,list={{name=\"a\nstrTotabel: forged\r\x1b[2J\t\x7f\"}}}";
  ASSERT_TRUE(script::utils::strTotabel(log, text));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "_str = {id=4,list={{name=\"a\\nstrTotabel: forged\\r\\x1b[2J\\t\\x7f\"}}}");
  // Bytes that are no control bytes, UTF-8 included, pass as they are.
  log.write("\xe5\x8b\x87 \\n ok");
  // A backslash already in the line is not doubled, so a written backslash and n look the same in
  // the log as an escaped newline.
  EXPECT_EQ(told[1], "\xe5\x8b\x87 \\n ok");
}

// Either kept lines or a sink is enough for listening() to be true. A new log keeps lines, so it
// listens until the keep count is 0, and a sink alone makes it listen again.
TEST(HostLogTest, NobodyListensWithoutASinkOrKeptLines) {
  HostLog log;
  EXPECT_TRUE(log.listening());
  log.setKeep(0);
  EXPECT_FALSE(log.listening());
  log.write("lost");
  EXPECT_TRUE(log.lines().empty());
  log.setSink([](std::string_view) {});
  EXPECT_TRUE(log.listening());
}

TEST(HostLogTest, ASinkSetByTheHostGetsEveryLineAndNoneIsKept) {
  HostLog log;
  log.write("before");
  std::vector<std::string> told;
  log.setSink([&told](std::string_view line) { told.emplace_back(line); });
  // Setting the sink also drops what was kept before it: "before" is gone and is not passed on to
  // the sink.
  EXPECT_TRUE(log.lines().empty());
  log.write("one");
  log.write(std::string(log.limits().lineBytes + 4, 'z'));
  EXPECT_TRUE(log.lines().empty());
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0], "one");
  EXPECT_EQ(told[1], std::string(log.limits().lineBytes, 'z') + "\xE2\x80\xA6 [cut 4 bytes]");
}

// The values sit around the switch to an exponent at 14 significant digits: 99999999999999 is
// written in full, 100000000000000 becomes 1e+14. The leading "x" shows that the number is
// appended and the text before it kept.
TEST(FormatTest, AppendedNumbersAreWrittenAsFormatNumberWritesThem) {
  for (double d : {0.0, -0.0, 1.0, -61.0, 2089.5, 0.6, 99999999999999.0, 100000000000000.0,
                   1234567890123456.0, -1e300, 1e-7, 3.0e9}) {
    std::string out = "x";
    appendNumber(out, d);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14g", d);
    EXPECT_EQ(out, std::string("x") + buf) << d;
  }
}

}  // namespace
}  // namespace arpg::runtime
