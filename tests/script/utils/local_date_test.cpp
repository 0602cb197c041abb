#include "script/utils/local_date.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "script/modules.hpp"

namespace arpg::script::utils {
namespace {

using namespace std::chrono;
using std::chrono::year;

// The server time of a local wall-clock time in a zone `offset` east of UTC.
double at(int y, unsigned m, unsigned d, int h = 12, int min = 0, int s = 0,
          minutes offset = hours(8)) {
  const sys_seconds local =
      sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(min) + seconds(s);
  return static_cast<double>((local - offset).time_since_epoch().count());
}

struct LocalDateTest : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(state.service<LocalZone>().setOffset(hours(8))); }
  runtime::State state{allModules()};
};

// The old rule compared the year and the day of the month only, so a card claimed on 5 March
// counted as claimed on 5 April too.
TEST_F(LocalDateTest, IsTodayTimeComparesYearMonthAndDay) {
  struct Case {
    const char* what;
    double a;
    double b;
    bool same;
  };
  const Case cases[] = {
      {"5 March and 5 April", at(2015, 3, 5), at(2015, 4, 5), false},
      {"the first and the last second of a day", at(2015, 3, 5, 0, 0, 0),
       at(2015, 3, 5, 23, 59, 59), true},
      {"the last second of a day and the next", at(2015, 3, 5, 23, 59, 59), at(2015, 3, 6, 0),
       false},
      {"one date a year apart", at(2015, 7, 3), at(2016, 7, 3), false},
      {"in either order", at(2015, 4, 5, 18), at(2015, 4, 5, 1), true},
      {"before 1970", at(1969, 12, 31, 1), at(1969, 12, 31, 23), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isTodayTime(state, c.a, c.b), c.same) << c.what;
}

// The old rule added the length of one year whatever the number of year ends between the dates.
TEST_F(LocalDateTest, GetlastDayCountsTheWholeDaysBetweenTheLocalDates) {
  struct Case {
    const char* what;
    double start;
    double end;
    double days;
  };
  const Case cases[] = {
      {"30 December of a common year to 2 January", at(2014, 12, 30, 22), at(2015, 1, 2, 1), 3},
      {"30 December of a leap year to 2 January", at(2016, 12, 30), at(2017, 1, 2), 3},
      {"to an earlier time of the same day", at(2015, 7, 3, 20), at(2015, 7, 3, 8), 0},
      {"to an earlier date of the same year", at(2015, 3, 10), at(2015, 3, 5), -5},
      {"over the end of February of a leap year", at(2016, 2, 28), at(2016, 3, 1), 2},
      {"over two year ends", at(2014, 12, 31), at(2016, 1, 1), 366},
      {"two whole years, one of them leap", at(2015, 1, 1), at(2017, 1, 1), 731},
      {"back over a year end", at(2016, 1, 1), at(2015, 12, 31), -1},
      {"one second, but over midnight", at(2015, 7, 3, 23, 59, 59), at(2015, 7, 4, 0), 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(getlastDay(state, c.start, c.end), c.days) << c.what;
}

TEST_F(LocalDateTest, DatesAreTakenInTheZoneTheEmbeddingSets) {
  // 2015-07-02 20:00 and 2015-07-03 01:00 UTC: one date at UTC+8, two at UTC.
  const double evening = at(2015, 7, 2, 20, 0, 0, minutes(0));
  const double night = at(2015, 7, 3, 1, 0, 0, minutes(0));
  EXPECT_TRUE(isTodayTime(state, evening, night));
  EXPECT_EQ(localTime(state, evening)->hour, 4);
  ASSERT_TRUE(state.service<LocalZone>().setOffset(minutes(0)));
  EXPECT_FALSE(isTodayTime(state, evening, night));
  EXPECT_EQ(getlastDay(state, evening, night), 1);
  EXPECT_EQ(localTime(state, evening)->hour, 20);
  EXPECT_EQ(localTime(state, night)->date, year(2015) / month(7) / day(3));
  // A zone the world does not have is refused and the zone stays.
  EXPECT_FALSE(state.service<LocalZone>().setOffset(hours(15)));
  EXPECT_EQ(state.service<LocalZone>().offset(), minutes(0));
  // A new state starts at the documented default.
  runtime::State fresh{allModules()};
  EXPECT_EQ(fresh.service<LocalZone>().offset(), LocalZone::kDefaultOffset);
}

TEST_F(LocalDateTest, ATimeThatIsNoServerTimeHasNoDate) {
  const double nan = std::nan("");
  EXPECT_FALSE(localTime(state, nan));
  EXPECT_FALSE(localTime(state, 1e300));
  EXPECT_FALSE(isTodayTime(state, nan, nan));
  EXPECT_FALSE(getlastDay(state, 0, std::numeric_limits<double>::infinity()));
  EXPECT_EQ(getlastDay(state, 1435881600.9, 1435881600.1), 0);
}

}  // namespace
}  // namespace arpg::script::utils
