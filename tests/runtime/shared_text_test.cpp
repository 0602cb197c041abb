#include "runtime/shared_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/value.hpp"

namespace arpg::runtime {
namespace {

// Bytes that differ from each other, NUL and high bytes among them, so a byte copied to the
// wrong place or dropped shows.
std::string distinct(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i)
    s += static_cast<char>((i * 37 + 200) & 0xff);
  return s;
}

TEST(SharedText, KeepsEveryLengthWholeInPlaceAndShared) {
  for (std::size_t n = 0; n <= 40; ++n) {
    const std::string s = distinct(n);
    const SharedText t(s);
    EXPECT_EQ(t.view(), s) << n;
    SharedText copy(t);
    SharedText moved(std::move(copy));
    EXPECT_EQ(moved.view(), s) << n;
    EXPECT_EQ(copy.view(), "") << n;  // a moved-from text is empty
    EXPECT_TRUE(moved == t);
  }
}

// Equality reads the whole inline buffer: a text emptied by a move must still equal every other
// empty text, and equal long texts in separate blocks must compare equal.
TEST(SharedText, EqualityHoldsForMovedFromInlineAndSeparatelyMadeTexts) {
  for (std::size_t n : {0u, 1u, 7u, 8u, 15u, 16u, 40u}) {
    const std::string s = distinct(n);
    SharedText source(s);
    SharedText taken(std::move(source));
    EXPECT_TRUE(source == SharedText()) << n;
    EXPECT_TRUE(SharedText() == source) << n;
    EXPECT_TRUE(taken == SharedText(s)) << n;  // a block made apart, same bytes
    EXPECT_EQ(taken == SharedText(distinct(n + 1)), false) << n;
    if (n > 0) {
      std::string other = s;
      other.back() = static_cast<char>(other.back() ^ 1);
      EXPECT_EQ(taken == SharedText(other), false) << n;
    }
  }
  // Fifteen bytes fit inline and sixteen do not: neither equals the other's prefix.
  EXPECT_EQ(SharedText(std::string(15, 'k')) == SharedText(std::string(16, 'k')), false);
}

TEST(SharedText, ACopyOutlivesTheOriginalAndAssignmentsLetGoOfTheOldText) {
  const std::string longText(100, 'x');
  std::vector<SharedText> copies;
  {
    SharedText original(longText);
    for (int i = 0; i < 3; ++i)
      copies.push_back(original);
  }
  for (const SharedText& c : copies)
    EXPECT_EQ(c.view(), longText);
  SharedText a(std::string(50, 'a'));
  a = copies[0];
  EXPECT_EQ(a.view(), longText);
  a = SharedText(std::string_view("short"));
  EXPECT_EQ(a.view(), "short");
  SharedText& same = a;
  a = same;
  EXPECT_EQ(a.view(), "short");
  SharedText b(std::string(40, 'b'));
  SharedText& sameLong = b;
  b = sameLong;
  EXPECT_EQ(b.view(), std::string(40, 'b'));
  copies.clear();
  EXPECT_EQ(a.view(), "short");
}

TEST(SharedText, EqualityIsByTheBytes) {
  EXPECT_TRUE(SharedText(std::string(20, 'q')) == SharedText(std::string(20, 'q')));
  EXPECT_FALSE(SharedText(std::string_view("abc")) == SharedText(std::string_view("abd")));
  EXPECT_FALSE(SharedText(std::string_view("a\0b", 3)) == SharedText(std::string_view("a")));
  EXPECT_TRUE(Value(std::string(30, 'z')) == Value(std::string(30, 'z')));
  EXPECT_FALSE(Value("15 bytes long..") == Value("16 bytes long..."));
}

TEST(SharedText, ANullTextMakesANilValue) {
  const char* none = nullptr;
  EXPECT_TRUE(Value(none).isNil());
  EXPECT_EQ(Value(none).text(), "");
  EXPECT_TRUE(Value("").isText());
}

}  // namespace
}  // namespace arpg::runtime
