/*
 * These tests feed texts to readRecord and check the record it builds or the error and byte offset
 * it reports. Two tables of literal cases cover the accepted and rejected grammar, comparing
 * accepted records through a printed shape. The tests after them look at single properties: exact
 * numbers, unchanged bytes in texts, the nesting cap and the places of failures. The last group
 * sweeps byte values across many positions and two different tails, to catch errors that depend on
 * where a byte falls.
 */
#include "runtime/record_reader.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/format.hpp"
#include "support/case_name.hpp"
#include "support/record_shape.hpp"

namespace arpg::runtime {
namespace {

using test::shape;

// The shape is the expected record as test::shape prints it, with positional items shown under
// their index, as in [1]=5.
struct Accepted {
  const char* name;
  const char* text;
  const char* shape;
};

// The text is printed quoted and escaped, so blanks and control bytes in a failing case can be
// seen.
void PrintTo(const Accepted& c, std::ostream* os) {
  *os << c.name << ": " << ::testing::PrintToString(c.text);
}

class RecordReaderAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(RecordReaderAccepts, GivesTheRecordItDescribes) {
  RecordRead r = readRecord(GetParam().text);
  ASSERT_TRUE(r.ok()) << r.error << " at " << r.offset;
  EXPECT_EQ(shape(Value(r.record)), GetParam().shape);
}

// The shape can be less exact than the record: 2^53 shows as 9.007199254741e+15, and exact values
// are checked in tests further down. A key given twice keeps its first place but takes its last
// value, so {ab=1,cb=2,ab=3,b=4} lists ab=3 first. Positional items are counted apart from named
// ones, so the 6 after a=1 is still [2]. An escape with no meaning of its own, such as \q, gives
// the bare letter.
INSTANTIATE_TEST_SUITE_P(
    Literals, RecordReaderAccepts,
    ::testing::Values(
        Accepted{"named numbers", "{id=1,team=2,count=3,flag=0}", "{id=1 team=2 count=3 flag=0 }"},
        Accepted{"trailing separator", "{id=1,team=2,count=3,flag=0,}",
                 "{id=1 team=2 count=3 flag=0 }"},
        Accepted{"blanks and semicolons", " \t\r\n{ id = 7 ; name = 'a' ; }\n ",
                 "{id=7 name='a' }"},
        Accepted{"text with colons", "{id=3,award=\"1:0:1\"}", "{id=3 award='1:0:1' }"},
        Accepted{"nested list", "{id=4,list={{rank=1,name=\"甲\"},{rank=2,name=\"乙\"}}}",
                 "{id=4 list={[1]={rank=1 name='甲' } [2]={rank=2 name='乙' } } }"},
        Accepted{"quoted number stays text", "{title2=\"0.0\",x=0.0}", "{title2='0.0' x=0 }"},
        Accepted{"last of a key given twice", "{a=1,a=2}", "{a=2 }"},
        Accepted{"empty record", "{}", "{}"},
        // Keys alike in length and last letter, and a key given twice in a
        // record large enough to be indexed.
        Accepted{"keys alike in length and last letter", "{ab=1,cb=2,ab=3,b=4}",
                 "{ab=3 cb=2 b=4 }"},
        Accepted{"key given twice in an indexed record",
                 "{k1=1,k2=2,k3=3,k4=4,k5=5,k6=6,k7=7,k8=8,k9=9,k1=0,k9=1}",
                 "{k1=0 k2=2 k3=3 k4=4 k5=5 k6=6 k7=7 k8=8 k9=1 }"},
        Accepted{"positional and named mixed", "{5, a=1, 6, b={}, 7}",
                 "{[1]=5 [2]=6 [3]=7 a=1 b={} }"},
        Accepted{"signs fractions and leading zeros", "{n=-12,f=-0.5,z=007}",
                 "{n=-12 f=-0.5 z=7 }"},
        Accepted{"item id and time", "{itemid=440062201,btime=1435881600}",
                 "{itemid=440062201 btime=1435881600 }"},
        Accepted{"whole numbers at 2^53", "{max=9007199254740992,min=-9007199254740992}",
                 "{max=9.007199254741e+15 min=-9.007199254741e+15 }"},
        Accepted{"escapes in a text", "{t='it\\'s \\\\ \\n\\t\\q'}", "{t='it's \\ \n\tq' }"},
        Accepted{"braces inside a text", "{h=\"{type=1,cond=2}:{type=2,cond=5}\"}",
                 "{h='{type=1,cond=2}:{type=2,cond=5}' }"},
        Accepted{"separators inside a text", "{s=\"a;b}{=,\"}", "{s='a;b}{=,' }"},
        Accepted{"four levels deep", "{{{{1}}}}", "{[1]={[1]={[1]={[1]=1 } } } }"},
        // Items of nested records wait together; more of them than fit in place.
        Accepted{"items of nested records", "{1,{2,{3},4},5}",
                 "{[1]=1 [2]={[1]=2 [2]={[1]=3 } [3]=4 } [3]=5 }"},
        Accepted{"more items than fit in place",
                 "{1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20}",
                 "{[1]=1 [2]=2 [3]=3 [4]=4 [5]=5 [6]=6 [7]=7 [8]=8 [9]=9 [10]=10 [11]=11 [12]=12 "
                 "[13]=13 [14]=14 [15]=15 [16]=16 [17]=17 [18]=18 [19]=19 [20]=20 }"}),
    test::NamedCase());

// A failure names its reason and the byte where reading stopped, so that the host log's line
// points at the fault in the text.
struct Rejected {
  const char* name;
  const char* text;
  const char* reason;
  // Counted in bytes from 0. When the text ends too early it equals the text's length.
  std::size_t offset;
};

void PrintTo(const Rejected& c, std::ostream* os) {
  *os << c.name << ": " << ::testing::PrintToString(c.text);
}

class RecordReaderRejects : public ::testing::TestWithParam<Rejected> {};

TEST_P(RecordReaderRejects, GivesNoRecordAndSaysWhy) {
  RecordRead r = readRecord(GetParam().text);
  EXPECT_FALSE(r.record);
  EXPECT_EQ(r.error, GetParam().reason);
  EXPECT_EQ(r.offset, GetParam().offset);
  // A failure must not look blank, since blank text is the case that gives no record and no error.
  EXPECT_FALSE(r.blank());
}

// These messages are compared whole, so a change of wording in the reader has to be made here too.
constexpr const char* kNoValue = "a value must be a number, a quoted text or a braced record";
constexpr const char* kNoSeparator = "expected ',' or '}' after an item";
constexpr const char* kTextAfter = "text after the closing '}'";
constexpr const char* kUnclosed = "unclosed '{'";
constexpr const char* kTooLarge = "whole number too large to hold exactly";

// Most offsets point at the first byte that does not fit: in "{id=1 team=2}" the blank is skipped
// and 6 is the t. A number that is too large is reported at its start, sign included, hence 3 for
// "{x=-999...". In "{1=2}" the 1 is read as a positional value, so the fault is the = at 2, where
// a separator was due. The exponent and hexadecimal cases fail the same way, at the letter after
// the digits. 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold.
INSTANTIATE_TEST_SUITE_P(
    Literals, RecordReaderRejects,
    ::testing::Values(Rejected{"unclosed brace", "{id=1", kUnclosed, 5},
                      Rejected{"unclosed inner brace", "{id=1,list={1,2}", kUnclosed, 16},
                      Rejected{"unclosed quote", "{name=\"abc}", "unclosed quote", 11},
                      Rejected{"escaped closing quote", "{name='abc\\'}", "unclosed quote", 13},
                      Rejected{"missing value at the end", "{id=", "missing value", 4},
                      Rejected{"missing value before the brace", "{id=}", kNoValue, 4},
                      Rejected{"two items without a separator", "{id=1 team=2}", kNoSeparator, 6},
                      Rejected{"separator without an item", "{,}", kNoValue, 1},
                      Rejected{"two separators", "{a=1,,b=2}", kNoValue, 5},
                      Rejected{"text after the record", "{id=1}x", kTextAfter, 6},
                      Rejected{"two records", "{id=1}{id=2}", kTextAfter, 6},
                      Rejected{"no braces", "id=1", "expected '{'", 0},
                      Rejected{"word value", "{flag=true}", kNoValue, 6},
                      Rejected{"bare word", "{id=abc}", kNoValue, 4},
                      Rejected{"bracketed key", "{[1]=2}", kNoValue, 1},
                      Rejected{"number as name", "{1=2}", kNoSeparator, 2},
                      Rejected{"exponent", "{x=1e5}", kNoSeparator, 4},
                      Rejected{"hexadecimal", "{x=0x10}", kNoSeparator, 4},
                      Rejected{"point without digits", "{x=1.}", "expected a digit after '.'", 5},
                      Rejected{"point first", "{x=.5}", kNoValue, 3},
                      Rejected{"minus alone", "{x=-}", "expected a digit", 4},
                      Rejected{"minus apart", "{x=- 1}", "expected a digit", 4},
                      Rejected{"whole number past 2^53", "{x=9007199254740993}", kTooLarge, 3},
                      Rejected{"far past 2^53", "{x=-99999999999999999999999}", kTooLarge, 3},
                      Rejected{"code", "{f=function() end}", kNoValue, 3},
                      Rejected{"closing brace first", "}", "expected '{'", 0}),
    test::NamedCase());

// Blank text is neither a record nor a failure: blank() is true and the error stays empty, so a
// caller has to tell three outcomes apart.
TEST(RecordReader, BlankTextGivesNothingWithoutFailure) {
  for (const char* text : {"", "   ", " \t\r\n "}) {
    RecordRead r = readRecord(text);
    EXPECT_TRUE(r.blank()) << '"' << text << '"';
    EXPECT_TRUE(r.error.empty());
  }
}

TEST(RecordReader, WholeNumbersComeOutExactlyAndServeAsKeys) {
  RecordRead r = readRecord("{itemid=440062201,etime=1435967999,big=9007199254740991}");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.record->get("itemid").number(), 440062201.0);
  EXPECT_EQ(r.record->get("etime").integer(), 1435967999);
  EXPECT_EQ(r.record->get("big").integer(), 9007199254740991);
  auto table = Table::make();
  // The key is set from an integer and looked up with the number read from text. Both must count
  // as the same key, or items stored by id would not be found.
  table->set(Value(440062201), "the item");
  EXPECT_EQ(table->get(r.record->get("itemid")).text(), "the item");
}

TEST(RecordReader, QuotedNumberStaysText) {
  RecordRead r = readRecord("{title2=\"0.0\",ltime='12'}");
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r.record->get("title2").isText());
  // No conversion takes place on comparison: the text "0.0" is not equal to the number 0.
  EXPECT_FALSE(r.record->get("title2") == Value(0));
  EXPECT_EQ(r.record->get("ltime").text(), "12");
}

TEST(RecordReader, QuotedBytesPassUnchanged) {
  // The bytes include \xff, which is never valid UTF-8, a control byte and every structural
  // character of the format. Within quotes none of them may be checked, changed or taken as
  // structure.
  std::string name = "\xe5\x8b\x87\xe8\x80\x85\xff\x01 ;:{}=,";
  RecordRead r = readRecord("{name=\"" + name + "\"}");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.record->get("name").text(), name);
}

// For a depth of 3 this gives "{{{}}}", whose innermost record is empty.
std::string nested(std::size_t depth) {
  return std::string(depth, '{') + std::string(depth, '}');
}

TEST(RecordReader, NestingIsCappedInsteadOfExhaustingTheStack) {
  // The cap is inclusive and 32 by default: 32 levels are read, 33 are refused.
  EXPECT_TRUE(readRecord(nested(32)).ok());
  RecordRead deep = readRecord(nested(33));
  EXPECT_FALSE(deep.record);
  EXPECT_EQ(deep.error, "records nested too deep");
  // Far deeper than any stack would take, and it still ends with a failure at once.
  EXPECT_FALSE(readRecord(std::string(1000000, '{')).record);
  // A caller can set its own cap, again inclusive: with 4, four levels pass and five fail.
  EXPECT_TRUE(readRecord(nested(4), RecordReaderLimits{4}).ok());
  EXPECT_FALSE(readRecord(nested(5), RecordReaderLimits{4}).ok());
}

TEST(RecordReader, FailureReportsWhereTheTextWentWrong) {
  RecordRead r = readRecord("{id=1,team=2 count=3}");
  EXPECT_EQ(r.error, "expected ',' or '}' after an item");
  // The blank at 12 is skipped before the check, so the offset names the c of count at 13.
  EXPECT_EQ(r.offset, 13u);
  RecordRead tail = readRecord("{id=1}  ;");
  EXPECT_EQ(tail.error, "text after the closing '}'");
  // Blanks after the record are allowed, but a separator there is not: the two at 6 and 7 are
  // passed over and the semicolon at 8 is the fault.
  EXPECT_EQ(tail.offset, 8u);
}

TEST(RecordReader, DiscountPagesNestFourDeep) {
  const char* pages =
      "{{str_main={id=1,sort_id=2,title=\"限时\"},startTime=1435881600,endTime=1436486399,"
      "str_data={{id=11,award=\"0:1:100;\",title2=\"0.0\",price=50},{id=12,award=\"1:3:1;\","
      "title2=\"折\",price=60}}}}";
  RecordRead r = readRecord(pages);
  ASSERT_TRUE(r.ok()) << r.error;
  // The outer braces hold a list of pages without names, so the first page is item 1. Its str_data
  // is again a list, and get(2) below picks the row with id 12.
  TablePtr page = r.record->get(1).table();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->get("str_main").table()->get("title").text(), "限时");
  TablePtr row = page->get("str_data").table()->get(2).table();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->get("award").text(), "1:3:1;");
  EXPECT_EQ(row->get("price").number(), 60);
}

// Names, digits and texts are measured several bytes at a time. Every byte must be classed as
// it is alone, wherever in such a block it falls, and also in the last bytes of a text, which
// are too few for a block. The tails below give both: a short one ends the text at once, a long
// one leaves a whole block after the byte.
const char* const kTails[] = {"}", ",pad=1,more=22,last=333}"};

// A separate statement of the rule that the reader is checked against. Taking an unsigned char
// matters: with a signed one, bytes from 0x80 up would be negative. The ranges are spelled out so
// that the locale has no say.
bool nameByte(unsigned char b) {
  return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_';
}

TEST(RecordReader, EveryByteEndsANameOrNotWhereverItFalls) {
  const std::string letters = "abcdefghijklmnopqrs";
  for (const char* tail : kTails) {
    // The lead starts at 1 so that the name begins with a letter whatever the tested byte is.
    // Seventeen neighbouring positions put the byte at every place of a block of up to 17 bytes.
    for (std::size_t lead = 1; lead <= 17; ++lead) {
      for (int b = 0; b < 256; ++b) {
        // The x after the byte makes a wrong classification show. With '=' the text is "{a=x=1}",
        // whose value is a bare word, and with ',' it is "{a,x=1}", whose first item is one, so
        // both must fail.
        const std::string name = letters.substr(0, lead) + static_cast<char>(b) + "x";
        RecordRead r = readRecord("{" + name + "=1" + tail);
        if (nameByte(static_cast<unsigned char>(b))) {
          ASSERT_TRUE(r.ok()) << "byte " << b << " after " << lead << ": " << r.error;
          ASSERT_EQ(r.record->get(name).number(), 1) << "byte " << b << " after " << lead;
        } else {
          ASSERT_FALSE(r.record) << "byte " << b << " after " << lead;
        }
      }
    }
  }
}

TEST(RecordReader, EveryByteEndsANumberOrNotWhereverItFalls) {
  const std::string digits = "1234567890123";
  for (const char* tail : kTails) {
    // At most 13 digits, the tested byte and the 7 make 15 digits, which stays below 2^53. No case
    // can then fail for being too large, and a failure is due to the byte alone.
    for (std::size_t lead = 1; lead <= 13; ++lead) {
      for (int b = 0; b < 256; ++b) {
        const std::string number = digits.substr(0, lead) + static_cast<char>(b) + "7";
        RecordRead r = readRecord("{n=" + number + tail);
        if (b >= '0' && b <= '9') {
          ASSERT_TRUE(r.ok()) << "byte " << b << " after " << lead << ": " << r.error;
          ASSERT_EQ(r.record->get("n").number(), std::stod(number)) << number;
        } else if (b == '.') {
          // A point makes a fraction: "12" with '.' and 7 is 12.7, which must equal what std::stod
          // gives for the same text.
          ASSERT_TRUE(r.ok()) << number;
          ASSERT_EQ(r.record->get("n").number(), std::stod(number)) << number;
        } else if (b == ',' || b == ';') {
          // A separator ends the number and leaves the 7 as an item of its own. "{n=12,7}" gives
          // n=12 and, as the first positional item, 7.
          ASSERT_TRUE(r.ok()) << number;
          ASSERT_EQ(r.record->get("n").number(), std::stod(digits.substr(0, lead))) << number;
          ASSERT_EQ(r.record->get(1).number(), 7) << number;
        } else {
          // Blanks belong here too, since "12 7" is two items without a separator. So does '}',
          // after which the 7 is text behind the record.
          ASSERT_FALSE(r.record) << "byte " << b << " after " << lead;
        }
      }
    }
  }
}

TEST(RecordReader, WholeNumbersOfEveryLengthReadExactly) {
  // Prefixes of these texts give every length from 1 to 17 digits. The last one's first 16 digits
  // are exactly 2^53, the largest value accepted, while 16 nines are refused. Seventeen digits
  // with leading zeros are still read as 1, so the limit is on the value and not on the number of
  // digits.
  for (const char* all : {"98765432109876543", "10000000000000000", "99999999999999999",
                          "00000000000000001", "90071992547409929"}) {
    for (std::size_t count = 1; count <= 17; ++count) {
      const std::string number(all, count);
      // The reference value is built in 64-bit integers, which hold any 17 digits without overflow
      // or rounding.
      std::uint64_t expected = 0;
      for (char c : number)
        expected = expected * 10 + static_cast<std::uint64_t>(c - '0');
      for (const char* tail : kTails) {
        for (const char* sign : {"", "-"}) {
          RecordRead r = readRecord(std::string("{n=") + sign + number + tail);
          // The same bound holds with a minus sign, so it is tested on the digits alone before the
          // sign is applied.
          if (expected > (std::uint64_t{1} << 53)) {
            EXPECT_EQ(r.error, "whole number too large to hold exactly") << sign << number;
            continue;
          }
          ASSERT_TRUE(r.ok()) << sign << number << ": " << r.error;
          // Exact, because only values up to 2^53 get this far.
          const double d = static_cast<double>(expected);
          EXPECT_EQ(r.record->get("n").number(), *sign ? -d : d) << sign << number << tail;
        }
      }
    }
  }
}

TEST(RecordReader, EveryByteButTheQuoteAndTheEscapePassesThroughATextWhereverItFalls) {
  for (const char* tail : kTails) {
    // Unlike the name sweep, this one starts at 0, so the tested byte can also come directly after
    // the opening quote.
    for (std::size_t lead = 0; lead <= 17; ++lead) {
      for (int b = 0; b < 256; ++b) {
        // These two have a meaning inside the text: the quote would end it, and the backslash
        // would take the following z as its escaped character.
        if (b == '"' || b == '\\')
          continue;
        // Byte 0 is swept too, so the text must be handled by length and not end at a NUL.
        const std::string text = std::string(lead, 'a') + static_cast<char>(b) + "z";
        RecordRead r = readRecord("{t=\"" + text + "\"" + tail);
        ASSERT_TRUE(r.ok()) << "byte " << b << " after " << lead << ": " << r.error;
        ASSERT_EQ(r.record->get("t").text(), text) << "byte " << b << " after " << lead;
      }
      // The text ends at its own quote or at an escape, whichever comes first in the block.
      const std::string a(lead, 'a');
      // The first text holds an escaped double quote and a bare single one, the second a bare
      // double quote and an escaped single one. Only the kind that opened a text can close it, so
      // for a lead of 1 they read as a"'b and a"'.
      RecordRead r = readRecord("{t=\"" + a + "\\\"'b\",u='" + a + "\"\\''" + tail);
      ASSERT_TRUE(r.ok()) << lead << ": " << r.error;
      EXPECT_EQ(r.record->get("t").text(), a + "\"'b");
      EXPECT_EQ(r.record->get("u").text(), a + "\"'");
      // With no closing quote the scan runs to the end of the text and must stop there, whatever
      // number of bytes is left over.
      EXPECT_EQ(readRecord("{t=\"" + a).error, "unclosed quote");
    }
  }
}

}  // namespace
}  // namespace arpg::runtime
