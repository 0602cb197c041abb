// No load path of its own: serves script/module/mav_Activity_monthCard,
// script/module/mav_Activity_recruitView, script/module/mav_Activity_wechat,
// script/module/mav_Activity_weekCard.
#pragma once

#include <array>

namespace arpg::script::module {

// The month-card layout and its tags. Four pages share it: the month card, the week card, the
// card draw and the channel account; each shows what it needs and hides the rest.
struct MonthCardLayout {
  static constexpr const char* file = "ui_ccbi/mav_activity_new_month_card.ccbi";
  static constexpr int picture = 1;
  static constexpr int goButton = 10;
  static constexpr int claimed = 11;
  static constexpr int goWords = 12;
  static constexpr int daysLeft = 13;

  // The two cards of the month-card page: the claim button, its words and the days-left label.
  struct Card {
    int button;
    int words;
    int days;
  };
  static constexpr std::array<Card, 2> cards{{{102, 122, 14}, {101, 121, 13}}};
  // The card pictures the month-card page does not show.
  static constexpr std::array<int, 4> unusedPictures{111, 112, 22, 21};
};

}  // namespace arpg::script::module
