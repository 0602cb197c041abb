// No load path of its own: serves script/module/mav_Discount_Activity,
// script/module/mav_Discount_ShopView.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/state.hpp"
#include "runtime/value.hpp"
#include "script/utils/reward_list.hpp"

namespace arpg::script::module {

// The discount shop as the host sends it, read from the model's `discountShopConfig` into what
// the shop's window and pages draw. The records stay in the model, where the pages find them by
// key; these are read again at every build. A record that lacks what is needed to show or sell
// it is one host-log line and is left out.

// A text field that may stand for none: the text "0.0" (or the number 0, which is how the
// reader reads 0.0 written bare) is none, as is a field that is no text.
std::optional<std::string> optionalText(const runtime::Value& field);

// The entry of one shop page in the window's list: its key and caption.
struct DiscountPageEntry {
  double sortId = 0;
  std::string title;
};

// The pages of `m_Main`, in the host's order. A page without a number `str_main.sort_id` has no
// key and no entry.
std::vector<DiscountPageEntry> discountPageEntries(runtime::State& state);

// One offer of a page.
struct DiscountRow {
  double id = 0;
  double arguments = 0;  // orders the rows, and names the row to the server with its id
  std::vector<utils::RewardEntry> award;
  std::string awardPopup;  // what the reward popup is handed (awardPopupText)
  std::string title1;
  std::string title2;  // empty for none
  double times = 0;    // the purchase limit
  double originalPrice = 0;
  double presentPrice = 0;
  double priceType = 0;  // 1 diamonds, 2 gold, 3 honour
  bool sale = false;     // the first badge picture; else the second
  std::string text;      // the badge's words
};

// The offers of the page that `key` finds (the first of its `sort_id`), sorted by `arguments`
// ascending, rows of equal `arguments` in the host's order; none when no page has the key. The
// model's own list of the page is put in that order too.
std::vector<DiscountRow> discountRows(runtime::State& state, double key);

// The reward popup's text of an award: the award as the host wrote it when it is in the standard
// form; otherwise made anew from the entries that read, each entry's kind, id and count closed by
// ";" (whole numbers up to 2^53 in full), so that nothing but numbers reaches the popup.
std::string awardPopupText(std::string_view award, const std::vector<utils::RewardEntry>& read);

}  // namespace arpg::script::module
