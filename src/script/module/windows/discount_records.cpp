// No load path of its own: serves script/module/mav_Discount_Activity,
// script/module/mav_Discount_ShopView.
#include "script/module/windows/discount_records.hpp"

#include <algorithm>

#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/page_widgets.hpp"

namespace arpg::script::module {

using runtime::State;
using runtime::TablePtr;
using runtime::Value;

namespace {

// Turns the loosely typed shop tables of the activity model into plain records, one function for
// the list of pages and one for the offers of a single page. Both walk the host's list in order,
// log a record that cannot be used and carry on with the next, so one bad record does not empty
// the shop. Nothing is kept between calls; the one lasting effect is that `discountRows` reorders
// the page's list inside the model.
constexpr std::string_view kWindow = "DiscountActivity";
constexpr std::string_view kPage = "DiscountShopView";

// Null when any table on the way is missing, which the caller takes as a shop without pages.
TablePtr shopPages(State& state) {
  TablePtr model = activityModel(state, kWindow);
  TablePtr shop = model ? model->get("discountShopConfig").table() : nullptr;
  return shop ? shop->get("m_Main").table() : nullptr;
}

// The row's arguments as the sort compares them: rows without a number go after all the others.
std::optional<double> sortArguments(const Value& row) {
  return row.isTable() ? numberField(row.table(), "arguments") : std::nullopt;
}

// The model's list of a page, in the order of its rows' arguments.
void sortModelRows(runtime::Table& rows) {
  // Sorts a separate vector and writes it back afterwards, so the table is not changed while it is
  // being compared.
  std::vector<Value> sorted = rows.array();
  std::stable_sort(sorted.begin(), sorted.end(), [](const Value& a, const Value& b) {
    std::optional<double> x = sortArguments(a), y = sortArguments(b);
    // A row without a number is never less than another, so two such rows count as equal and keep
    // their order, as the sort requires. Arguments 3, none, 1 become 1, 3, none.
    return x && (!y || *x < *y);
  });
  // Script lists count from 1, hence the shift; the same slots are overwritten, so whoever holds
  // this table sees the new order.
  for (std::size_t i = 0; i < sorted.size(); ++i)
    rows.set(Value(static_cast<double>(i + 1)), sorted[i]);
}

// `n` is the row's place after sorting, counted from 1, and serves the log lines alone.
std::optional<DiscountRow> readRow(State& state, double key, std::size_t n, const Value& v) {
  const std::string where =
      std::string(kPage) + ": page " + runtime::formatNumber(key) + ", row " + std::to_string(n);
  const TablePtr& r = v.table();
  if (!r) {
    state.log().write(where + " is no record; it is left out");
    return std::nullopt;
  }
  DiscountRow row;
  struct Required {
    const char* field;
    double* into;
  };
  // Pairs the field names with their places in `row`; the first one without a number drops the
  // whole offer, whereas the fields read further down have fallbacks.
  const Required required[] = {{"id", &row.id},
                               {"arguments", &row.arguments},
                               {"times", &row.times},
                               {"original_price", &row.originalPrice},
                               {"present_price", &row.presentPrice}};
  for (const Required& f : required) {
    std::optional<double> number = numberField(r, f.field);
    if (!number) {
      state.log().write(where + " has no number " + f.field + "; the offer is left out");
      return std::nullopt;
    }
    *f.into = *number;
  }
  const Value award = r->get("award");
  // The entries are read first because the popup text may have to be rebuilt from them. A missing
  // award is accepted silently; one of another type is logged, and the offer stays in both cases.
  if (award.isText()) {
    row.award = utils::readRewardList(award.text(), state.log());
    row.awardPopup = awardPopupText(award.text(), row.award);
  } else if (!award.isNil()) {
    state.log().write(where + ": the award is no reward list; the offer shows no reward");
  }
  row.title1 = shownText(r->get("title1"));
  row.title2 = optionalText(r->get("title2")).value_or(std::string());
  row.priceType = numberField(r, "price_type").value_or(0);
  // A missing `sale` compares unequal to 1 and so gives false, like any other number.
  row.sale = numberField(r, "sale") == 1;
  row.text = shownText(r->get("text"));
  return row;
}

}  // namespace

std::optional<std::string> optionalText(const Value& field) {
  // The comparison is exact: "0.0" is none, while "0" or an empty text passes as a text.
  if (!field.isText() || field.text() == "0.0")
    return std::nullopt;
  return std::string(field.text());
}

std::vector<DiscountPageEntry> discountPageEntries(State& state) {
  std::vector<DiscountPageEntry> out;
  TablePtr pages = shopPages(state);
  if (!pages)
    return out;
  std::size_t n = 0;
  for (const Value& page : pages->array()) {
    // Counted before any page is skipped, so the number in the log is the page's place in the
    // host's list.
    ++n;
    const TablePtr& record = page.table();
    TablePtr main = record ? record->get("str_main").table() : nullptr;
    // `main` may be null here; it is used below only after a key was found, which relies on a null
    // table giving no number.
    std::optional<double> key = numberField(main, "sort_id");
    if (!key) {
      state.log().write(std::string(kWindow) + ": shop page " + std::to_string(n) +
                        " has no number str_main.sort_id; it gets no entry");
      continue;
    }
    out.push_back(DiscountPageEntry{*key, shownText(main->get("title"))});
  }
  return out;
}

std::vector<DiscountRow> discountRows(State& state, double key) {
  std::vector<DiscountRow> out;
  TablePtr page = getDiscountMainConfig(state, key);
  if (!page)
    return out;
  const Value data = page->get("str_data");
  const TablePtr& rows = data.table();
  if (!rows) {
    // A page without `str_data` is simply empty and stays out of the log; a value of another type
    // is reported.
    if (!data.isNil())
      state.log().write(std::string(kPage) + ": page " + runtime::formatNumber(key) +
                        " has a str_data that is no list; it shows no offer");
    return out;
  }
  // Sorting comes before reading, so the offers and the row numbers in the log both follow the
  // sorted order.
  sortModelRows(*rows);
  std::size_t n = 0;
  for (const Value& v : rows->array()) {
    if (std::optional<DiscountRow> row = readRow(state, key, ++n, v))
      out.push_back(std::move(*row));
  }
  return out;
}

std::string awardPopupText(std::string_view award, const std::vector<utils::RewardEntry>& read) {
  if (utils::isStandardRewardList(award))
    return std::string(award);
  // Entries 1, 0, 500 and 2, 7, 3 give "1:0:500;2:7:3;"; when no entry could be read the text is
  // empty.
  std::string out;
  for (const utils::RewardEntry& e : read) {
    out += runtime::formatExactNumber(e.kind);
    out += ':';
    out += runtime::formatExactNumber(e.id);
    out += ':';
    out += runtime::formatExactNumber(e.count);
    out += ';';
  }
  return out;
}

}  // namespace arpg::script::module
