/*
 * Opens the month card page with records made from two cards' end times and claim flags, then
 * reads back its widgets and the requests it sends. record() writes the record text, openCards()
 * hands it to the page, and shown() folds one card's days, words and enabled state into a single
 * string to compare. The expected days hang on the session's server time, so a test that moves the
 * clock does so before the page draws or redraws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/module/page_fixture.hpp"

namespace arpg::script::testing {
namespace {

// The stand-in's server time is 2015-07-03 08:00 in the screens' zone (UTC+8).
constexpr double kLaterToday = 1435935600;  // 23:00 the same day
// Sixteen hours after the server time, yet the page counts 1 day left: it goes by the date, not by
// full 24-hour spans.
constexpr double kTomorrow = 1435939200;    // 00:00 the next day
// Just nine hours back, but on the previous date, so the card counts as ended.
constexpr double kYesterday = 1435849200;   // 23:00 the day before
constexpr double kLastYear = 1404349200;    // 2014-07-03 09:00

struct MonthCard : PageFixture {
  struct Card {
    int button;
    int words;
    int days;
  };
  // Card 1 has the higher tag of each pair and card 2 the lower, so the tags run against the card
  // numbers.
  static constexpr Card kCard1{102, 122, 14};
  static constexpr Card kCard2{101, 121, 13};

  static std::string record(double end1, double received1, double end2, double received2) {
    // The cast drops the fraction: std::to_string on the double itself would write
    // 1435939200.000000 instead of 1435939200.
    auto n = [](double d) { return std::to_string(static_cast<long long>(d)); };
    return "{id=129,duetime1=" + n(end1) + ",isReceive1=" + n(received1) + ",duetime2=" + n(end2) +
           ",isReceive2=" + n(received2) + "}";
  }
  void openCards(const std::string& records) { open("1:129", records, 129); }
  engine::Node* root() { return pageRoot("monthCardView"); }
  // The days label when it shows, "|", the button's words and "+" when the button is enabled.
  std::string shown(const Card& c) {
    // root() must not be null here; the looped test asserts it before calling.
    engine::Node* days = root()->childByTag(c.days);
    engine::ControlButton* b = buttonOf(root(), c.button);
    if (!days || !b)
      return "<no card widgets>";
    return (days->isVisible() ? textOf(root(), c.days) : "") + "|" + textOf(root(), c.words) +
           (b->isEnabled() ? "+" : "");
  }
};

TEST_F(MonthCard, EachCardShowsItsDaysAndItsButtonAndAPressClaimsOrOpensTheRecharge) {
  enum class Press { Claim, Recharge, Nothing };
  struct Case {
    const char* what;
    double end;
    double received;
    const char* shown;
    Press press;
  };
  const Case cases[] = {
      // Shown as claimable on its last day, yet the press sends no claim.
      {"ending today", kLaterToday, 0, "剩下天数0天|领取+", Press::Recharge},
      {"ending tomorrow", kTomorrow, 0, "剩下天数1天|领取+", Press::Claim},
      {"ended yesterday", kYesterday, 0, "|立即购买+", Press::Recharge},
      {"ended a year ago", kLastYear, 0, "|立即购买+", Press::Recharge},
      {"claimed today, ending today", kLaterToday, 1, "剩下天数0天|领取", Press::Nothing},
      {"claimed today, ending tomorrow", kTomorrow, 1, "剩下天数1天|领取", Press::Nothing},
  };
  for (const Case& c : cases) {
    for (int card : {1, 2}) {
      const Card& w = card == 1 ? kCard1 : kCard2;
      // The other card has ended, so that it cannot be mistaken for this one.
      openCards(card == 1 ? record(c.end, c.received, kLastYear, 0)
                          : record(kLastYear, 0, c.end, c.received));
      std::string what = std::string(c.what) + ", card " + std::to_string(card);
      ASSERT_TRUE(root()) << what;
      EXPECT_EQ(shown(w), c.shown) << what;
      press(buttonOf(root(), w.button));
      // Press::Nothing leaves this empty, so pressing the disabled button must send no request.
      std::vector<std::string> expected;
      if (c.press == Press::Claim)
        expected.push_back("ReqActivityReward(129, 129, " + std::to_string(card) + ")");
      if (c.press == Press::Recharge)
        expected.push_back("openChargeView(129)");
      EXPECT_EQ(requests(), expected) << what;
      close();
    }
  }
}

TEST_F(MonthCard, TheDaysCountCalendarDaysAcrossTheYearsEnd) {
  session.ui().readouts.serverTime = 1451448000;   // 2015-12-30 12:00
  openCards(record(1451707200, 0, kLastYear, 0));  // 2016-01-02 12:00
  EXPECT_EQ(shown(kCard1), "剩下天数3天|领取+");
}

TEST_F(MonthCard, ShowsItsOwnButtonsAndHidesWhatTheOtherPagesOfTheLayoutUse) {
  openCards(record(kTomorrow, 0, kTomorrow, 0));
  for (int tag : {101, 102, 121, 122, 13, 14, 1})
    EXPECT_TRUE(root()->childByTag(tag)->isVisible()) << tag;
  for (int tag : {10, 12, 11, 111, 112, 22, 21})
    EXPECT_FALSE(root()->childByTag(tag)->isVisible()) << tag;
}

TEST_F(MonthCard, TheAnswerToAClaimRedrawsTheCardFromTheStoredRecord) {
  openCards(record(kTomorrow, 0, kTomorrow, 0));
  press(buttonOf(root(), kCard2.button));
  EXPECT_EQ(requests(), std::vector<std::string>{"ReqActivityReward(129, 129, 2)"});
  // Until the answer the page changes nothing.
  EXPECT_EQ(shown(kCard2), "剩下天数1天|领取+");
  // The answer carries both cards, but just isReceive2 turns to 1, so card 1 must stay claimable.
  call("updateActivity",
       {runtime::Value(129.0), runtime::Value(record(kTomorrow, 0, kTomorrow, 1))});
  EXPECT_EQ(shown(kCard2), "剩下天数1天|领取");
  EXPECT_EQ(shown(kCard1), "剩下天数1天|领取+");
  // A new day: card 2 is on its last day, its flag cleared by the server.
  session.ui().readouts.serverTime = kTomorrow + 3600;
  // The clock now reads 01:00 and the card ended at 00:00 on the same date, an hour ago. It still
  // shows 0 days and an enabled claim button, while the press opens the recharge.
  call("updateActivity",
       {runtime::Value(129.0), runtime::Value(record(kTomorrow, 0, kTomorrow, 0))});
  EXPECT_EQ(shown(kCard2), "剩下天数0天|领取+");
  // The claim sent earlier is still listed and would otherwise stand before the recharge request.
  session.ui().clearRequests();
  press(buttonOf(root(), kCard2.button));
  EXPECT_EQ(requests(), std::vector<std::string>{"openChargeView(129)"});
}

TEST_F(MonthCard, ARecordWithoutTheCardsShowsBothForPurchase) {
  openCards("");
  EXPECT_EQ(shown(kCard1), "|立即购买+");
  EXPECT_EQ(shown(kCard2), "|立即购买+");
  press(buttonOf(root(), kCard1.button));
  EXPECT_EQ(requests(), std::vector<std::string>{"openChargeView(129)"});
}

}  // namespace
}  // namespace arpg::script::testing
