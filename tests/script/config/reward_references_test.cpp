/*
 * Walks the loaded data tables and checks that ids one table stores as text or numbers have rows
 * in the tables they point to. The fixture turns reward text into kind, id and count through
 * `rewards`, and `expectExists` looks the id up in `item_table` or `card_table`. Lists in the
 * common form share `expectListExists`, while sign-in rows, week cards and recipes are taken apart
 * in their own tests. The last test follows links that are not rewards: dungeon to description,
 * and day to tasks.
 */
#include <gtest/gtest.h>

#include <string>

#include "script/config/loaded_tables.hpp"

namespace arpg::script::config::testing {
namespace {

using runtime::Table;
using runtime::Value;

// Every item and card that a reward, a recipe or a week card names has its row, so a reward
// icon never meets an id without a picture.
struct RewardReferences : LoadedTables {
  // The ASSERT leaves this helper alone, so an unknown kind is reported and the caller goes on to
  // its next entry. `where` names the source row, as the id by itself would not tell which table
  // to mend.
  void expectExists(const Reward& r, const std::string& where) {
    ASSERT_TRUE(r.kind == 0 || r.kind == 1) << where;
    EXPECT_GE(r.count, 1) << where;
    const char* global = r.kind == 0 ? "item_table" : "card_table";
    EXPECT_NE(row(global, r.id), nullptr) << where << " names " << global << " " << r.id;
  }
  // Counts the entries it checked over the whole table. A row may hold no reward, but a column
  // that yields none at all fails, so a misspelt `field` or an empty table cannot pass unnoticed.
  void expectListExists(const char* global, const char* field, bool classFirst = false) {
    std::size_t entries = 0;
    table(global)->forEach([&](const Value& key, const Value& value) {
      Value text = value.table()->get(field);
      if (text.isNumber())
        return;  // the number 0: no reward
      std::string where = std::string(global) + " " + std::to_string(key.integer()) + " " + field;
      for (const Reward& r : rewards(text.text(), classFirst)) {
        expectExists(r, where);
        ++entries;
      }
    });
    EXPECT_GT(entries, 0u) << global << " " << field;
  }
};

TEST_F(RewardReferences, StandardRewardLists) {
  expectListExists("festival_endlessTower", "BOUNS");
  expectListExists("festival_expTower", "BOUNS");
  expectListExists("festival_moneyTower", "BOUNS");
  expectListExists("copy_cask_prize", "ItemRewards");
  expectListExists("copy_ateam_prize", "ItemRewards");
  expectListExists("copy_goblin_prize", "ItemRewards");
  expectListExists("festival_3_activities", "Items");
  expectListExists("festival_hilarity", "award");
  expectListExists("seven_day_table", "commodity");
}

TEST_F(RewardReferences, ClassFirstOpeningEventLists) {
  expectListExists("festival_openService", "Items", true);
}

TEST_F(RewardReferences, SignInRewardsWithTheirBlanks) {
  table("festival_sign_base")->forEach([&](const Value& key, const Value& value) {
    std::vector<std::string> f = split(value.table()->get("BOUNS").text(), ',');
    // Inside the lambda an ASSERT ends the visit of this row, not the test; it also keeps the
    // indexes up to `f[4]` in range.
    ASSERT_EQ(f.size(), 5u) << key.number();
    for (std::size_t i = 0; i < f.size(); ++i) {
      std::string_view fragment = f[i];
      // The first fragment has a blank only behind it, the last only before it, the middle three
      // on both sides. `std::stoi` below skips a leading blank and stops at a trailing one.
      EXPECT_EQ(fragment.front() == ' ', i > 0) << key.number();
      EXPECT_EQ(fragment.back() == ' ', i < 4) << key.number();
    }
    expectExists({std::stoi(f[2]), std::stoi(f[3]), std::stoi(f[4])},
                 "sign-in " + std::to_string(key.integer()));
  });
}

TEST_F(RewardReferences, WeekCardsAndRecipes) {
  table("week_data")->forEach([&](const Value& key, const Value& value) {
    const Table& card = *value.table();
    int kind = static_cast<int>(card.get("RewardType").integer());
    std::string where = "week card " + std::to_string(key.integer());
    expectExists({kind, static_cast<int>(card.get("RewardID").integer()),
                  static_cast<int>(card.get("RewardNum").integer())},
                 where);
    // Both rewards of a week card share the one `RewardType`.
    expectExists({kind, static_cast<int>(card.get("RewardID1").integer()),
                  static_cast<int>(card.get("RewardNum1").integer())},
                 where);
  });
  table("festival_alchemy")->forEach([&](const Value& key, const Value& value) {
    std::vector<std::string> f = split(value.table()->get("Item_Id").text(), ',');
    ASSERT_EQ(f.size(), 2u) << key.number();
    // A recipe stores no kind, so 0 sends the lookup to `item_table`; the count 1 merely satisfies
    // the check in `expectExists`.
    expectExists({0, std::stoi(f[0]), 1}, "recipe " + std::to_string(key.integer()));
  });
}

TEST_F(RewardReferences, RowsThatOtherTablesNameById) {
  for (double dungeon : {18, 19, 130}) {
    ASSERT_NE(row("activity_copy", dungeon), nullptr);
    double rule = row("activity_copy", dungeon)->get("ruleDes").number();
    EXPECT_NE(row("festival_description", rule), nullptr) << dungeon;
  }
  // Every tab that a seven-day day names has tasks on that day.
  table("seven_day_table")->forEach([&](const Value& day, const Value& value) {
    Value types = value.table()->get("Types");
    // A day with one tab may store it as a number, which has no text to split: 21 gives the one
    // tab "21", while "1,2,3" gives three.
    std::vector<std::string> tabs = types.isNumber()
                                        ? std::vector<std::string>{std::to_string(types.integer())}
                                        : split(types.text(), ',');
    for (const std::string& tab : tabs) {
      auto tasks = keyWalk(*table("festival_hilarity"), [&](const Table& r) {
        return r.get("day") == day && r.get("exhibition") == Value(std::stod(tab));
      });
      EXPECT_FALSE(tasks.empty()) << "day " << day.number() << " tab " << tab;
    }
  });
}

}  // namespace
}  // namespace arpg::script::config::testing
