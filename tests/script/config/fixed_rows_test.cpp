/*
 * Checks the contents of the config tables themselves: rows that other code finds by a fixed
 * number, and the ranges, orders and texts that its readers count on. The fixture supplies the
 * loaded tables and the means to search them: one row by key, the rows whose field has a given
 * value, or a walk in key order. Small helpers repeat the lookups a reader would make, such as the
 * price of a purchase or the reward of a rank, so that edges can be tested with plain numbers. A
 * failure here points to changed data at least as often as to changed code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "script/config/loaded_tables.hpp"

namespace arpg::script::config::testing {
namespace {

using runtime::Table;
using runtime::TablePtr;
using runtime::Value;

using FixedRows = LoadedTables;

// Rows that the model, the hub, the pages and the icons look up by a fixed number, each with a
// field its reader takes from it.
TEST_F(FixedRows, EveryRowLookedUpByAFixedNumberExists) {
  // One lookup: the table, the key of the row, and a field that must hold something usable.
  struct Case {
    const char* global;
    double key;
    const char* field;
  };
  std::vector<Case> cases = {
      {"game_data", 75, "value"},        {"game_data", 76, "value"},
      {"game_data", 77, "value"},        {"festival_3_activities", 1, "Items"},
      {"card_table", 1, "head"},         {"card_table", 2, "head"},
      {"card_table", 3, "head"},         {"item_table", 1, "icon"},
      {"item_table", 2, "icon"},         {"item_table", 3, "icon"},
      {"item_table", 1000, "icon"},      {"item_table", 2000, "icon"},
      {"item_table", 440062201, "icon"}, {"festival_alchemy", 350, "Item_Id"},
  };
  // The hub labels every open activity; pages, red dots and refreshes go by these ids.
  for (double id : {1,  2,  3,  4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,
                    15, 18, 19, 102, 129, 130, 131, 132, 134, 135, 136, 150, 1201}) {
    // Both fields are asked for per activity, so a row with a name but no type is still reported.
    cases.push_back({"festival_main", id, "NAME"});
    cases.push_back({"festival_main", id, "type"});
  }
  // Counting in doubles is exact for whole numbers of this size, so the keys match and the last
  // one is included.
  for (double id = 7; id <= 15; ++id)
    cases.push_back({"festival_description", id, "description"});
  for (double id : {18, 19, 130})
    cases.push_back({"activity_copy", id, "activity_name"});
  for (double day = 1; day <= 7; ++day)
    cases.push_back({"seven_day_table", day, "Types"});
  for (double lv = 1; lv <= 100; ++lv)
    cases.push_back({"buygold_cost", lv, "Gold"});
  for (const Case& c : cases) {
    TablePtr r = row(c.global, c.key);
    // Has to be an ASSERT, since the next line reads through the pointer. The field check below is
    // an EXPECT, so one bad field does not hide the rest.
    ASSERT_NE(r, nullptr) << c.global << " " << c.key;
    Value v = r->get(c.field);
    // Any number passes, 0 included. A text must not be empty, and a field that is absent fails on
    // both counts.
    EXPECT_TRUE(v.isNumber() || (v.isText() && !v.text().empty()))
        << c.global << " " << c.key << " " << c.field;
  }
}

TEST_F(FixedRows, CatalogueKindsAndLabels) {
  EXPECT_EQ(row("festival_main", 136)->get("NAME"), Value("限时礼包"));
  EXPECT_EQ(row("festival_main", 136)->get("type"), Value(8));
  for (double id : {102, 1201}) {
    double type = row("festival_main", id)->get("type").number();
    EXPECT_TRUE(type >= 1 && type <= 3) << id << " is an accumulate activity";
  }
  // Collects the dungeon type of each dungeon activity to show that no two share one.
  std::vector<double> dungeonTypes;
  for (double id : {18, 19, 130}) {
    dungeonTypes.push_back(row("festival_main", id)->get("ectype_type").number());
    EXPECT_GT(dungeonTypes.back(), 0) << id;
  }
  std::sort(dungeonTypes.begin(), dungeonTypes.end());
  // `std::unique` drops only neighbouring duplicates, hence the sort before it. It returns the old
  // end exactly when nothing was dropped.
  EXPECT_EQ(std::unique(dungeonTypes.begin(), dungeonTypes.end()), dungeonTypes.end());
}

TEST_F(FixedRows, DescriptionLinesAndTheBuyGoldText) {
  // The text carries a `%d` for the amount of gold and a `/` between its two sentences, so an edit
  // must keep both.
  EXPECT_EQ(row("festival_description", 11)->get("description"),
            Value("1.招财最少可获得%d金币。/2.招财的过程中可能发生暴击，将会获得3倍金币哟。"));
  // `lines` counts the parts between `#` signs. A text that ends in `#` has an empty last part
  // that counts too: "a#b#" gives 3 with `lastEmpty` true.
  struct Case {
    double id;
    std::size_t lines;
    bool lastEmpty;
  };
  for (const Case& c :
       {Case{1, 14, false}, Case{2, 19, false}, Case{3, 5, false}, Case{12, 22, true},
        Case{13, 17, true}, Case{14, 32, true}, Case{15, 3, true}, Case{16, 10, false},
        Case{7, 1, false}, Case{10, 1, false}}) {
    std::vector<std::string> lines =
        split(row("festival_description", c.id)->get("description").text(), '#');
    EXPECT_EQ(lines.size(), c.lines) << c.id;
    EXPECT_EQ(lines.back().empty(), c.lastEmpty) << c.id;
  }
}

// The first opening-event row of a type, in rising `Parameter`, whose `Parameter` reaches rank.
std::optional<double> prizeRowByRank(const LoadedTables& t, double type, double rank) {
  auto rows = t.where("festival_openService", "Type", type);
  // The search below takes the first row that is high enough, which is the tightest bracket only
  // when the rows rise.
  std::sort(rows.begin(), rows.end(), [](const TablePtr& a, const TablePtr& b) {
    return a->get("Parameter").number() < b->get("Parameter").number();
  });
  for (const TablePtr& r : rows) {
    // A row's `Parameter` is the last rank it covers, so a rank equal to it still belongs to that
    // row.
    if (r->get("Parameter").number() >= rank)
      return r->get("ID").number();
  }
  // The rank lies beyond the widest bracket, so there is no prize row.
  return std::nullopt;
}

// Ranks 1 and 4 fall into different rows, 34 and 37. Rank 100000 is the last one covered, by row
// 51, and 100001 gets none.
TEST_F(FixedRows, CombatRankBrackets) {
  EXPECT_EQ(prizeRowByRank(*this, 4, 1), 34);
  EXPECT_EQ(prizeRowByRank(*this, 4, 4), 37);
  EXPECT_EQ(prizeRowByRank(*this, 4, 100000), 51);
  EXPECT_EQ(prizeRowByRank(*this, 4, 100001), std::nullopt);
  EXPECT_EQ(row("festival_openService", 52)->get("Parameter"), Value(550));
  EXPECT_EQ(row("festival_openService", 53)->get("Parameter"), Value(2400));
  // No row has type 9, so a search by that type has to cope with an empty result.
  EXPECT_TRUE(where("festival_openService", "Type", 9).empty());
}

// Levels 60 and 61 are neighbours with separate amounts. The keys stop at 1 and 100, so a reader
// must not ask for level 0 or 101.
TEST_F(FixedRows, BuyGoldByLevel) {
  EXPECT_EQ(row("buygold_cost", 1)->get("Gold"), Value(3869));
  EXPECT_EQ(row("buygold_cost", 60)->get("Gold"), Value(7612));
  EXPECT_EQ(row("buygold_cost", 61)->get("Gold"), Value(7739));
  EXPECT_EQ(row("buygold_cost", 100)->get("Gold"), Value(12687));
  EXPECT_EQ(row("buygold_cost", 0), nullptr);
  EXPECT_EQ(row("buygold_cost", 101), nullptr);
}

// The price of purchase n in list type, or none when no step holds it.
std::optional<double> price(const LoadedTables& t, double type, double n) {
  // An optional keeps a price of 0 apart from no price: purchase 1 of list 2 is free, while
  // purchase 100000 of list 8 has no step.
  std::optional<double> found;
  for (const TablePtr& r : t.where("pay_price", "type", type)) {
    // Both ends belong to the step, so the next one has to start at `stop` + 1.
    if (r->get("start").number() <= n && n <= r->get("stop").number()) {
      // The loop goes on after a hit in order to notice a second step that holds the same
      // purchase. With an overlap the later row's price would be returned.
      EXPECT_FALSE(found) << "steps of list " << type << " overlap at " << n;
      found = r->get("number").number();
    }
  }
  return found;
}

TEST_F(FixedRows, PriceListsCoverEveryPurchase) {
  // The buy-gold window reads lists 8 and 11 from purchase 1 on: no purchase without a price.
  for (double type : {1, 2, 8, 11}) {
    auto steps = where("pay_price", "type", type);
    std::sort(steps.begin(), steps.end(), [](const TablePtr& a, const TablePtr& b) {
      return a->get("start").number() < b->get("start").number();
    });
    // The purchase the next step has to start with. After a step from 1 to 5 it would be 6: a
    // start of 7 is a gap, a start of 5 an overlap, and both fail.
    double next = 1;
    for (const TablePtr& s : steps) {
      EXPECT_EQ(s->get("start").number(), next) << "list " << type;
      next = s->get("stop").number() + 1;
    }
    // The last step ends at 99999, so purchase 99999 is the highest with a price.
    EXPECT_EQ(next, 100000) << "list " << type;
  }
  EXPECT_EQ(price(*this, 1, 81), 100);
  EXPECT_EQ(price(*this, 1, 99999), 100);
  EXPECT_EQ(price(*this, 2, 1), 0);
  EXPECT_EQ(price(*this, 8, 81), 10);
  EXPECT_EQ(price(*this, 8, 100000), std::nullopt);
}

TEST_F(FixedRows, WeekCardsOfAStageInBoxOrder) {
  // Sorted by `Box` because the order of the search result is not the order of the boxes. The ids
  // are then compared as a sequence, so two cards with swapped boxes fail.
  auto cards = where("week_data", "Times", 2);
  std::sort(cards.begin(), cards.end(), [](const TablePtr& a, const TablePtr& b) {
    return a->get("Box").number() < b->get("Box").number();
  });
  std::vector<double> ids;
  for (const TablePtr& c : cards)
    ids.push_back(c->get("ID").number());
  EXPECT_EQ(ids, (std::vector<double>{70, 80, 90, 100, 110, 120}));
}

// The reward of the rank band of a stage that holds rank, or an empty text.
std::string bandReward(const LoadedTables& t, const char* global, double stage, double rank) {
  for (const TablePtr& r : t.where(global, "Stage", stage)) {
    // A band is written as "first:last". A text without the colon would leave no second part to
    // read below.
    std::vector<std::string> band = split(r->get("Rank").text(), ':');
    // Both ranks belong to the band, and the first band that fits gives the reward.
    if (std::stod(band[0]) <= rank && rank <= std::stod(band[1])) {
      return std::string(r->get("BOUNS").text());
    }
  }
  return "";
}

TEST_F(FixedRows, ChallengeRankBandsAndTowerFloors) {
  EXPECT_EQ(bandReward(*this, "festival_moneyTower", 2, 3), "0:2:25;0:1:48000;");
  // An empty text means that no band of the stage reaches this rank, so the player gets nothing.
  EXPECT_EQ(bandReward(*this, "festival_moneyTower", 2, 10000), "");
  // Rank 1000 is the last of its band and 1001 the first of the next, with a smaller reward.
  EXPECT_EQ(bandReward(*this, "festival_moneyTower", 1, 1000), "0:2:5;0:1:10000;");
  EXPECT_EQ(bandReward(*this, "festival_moneyTower", 1, 1001), "0:1:8000;");
  EXPECT_EQ(bandReward(*this, "festival_expTower", 11, 1), "0:2000:10;1:51099:6;");
  // Both challenges hold the same stages.
  for (double stage : {1, 2, 3, 5, 7, 11}) {
    // Each stage has nine bands in either table, so a dropped or doubled row shows even where no
    // reward is compared.
    EXPECT_EQ(where("festival_moneyTower", "Stage", stage).size(), 9u) << stage;
    EXPECT_EQ(where("festival_expTower", "Stage", stage).size(), 9u) << stage;
  }
  EXPECT_EQ(row("festival_endlessTower", 35)->get("BOUNS"), Value("0:1:90000;0:20000007:1;"));
  EXPECT_EQ(row("festival_endlessTower", 40)->get("BOUNS"), Value("0:1:190000;0:20000042:1;"));
  // The key is not the floor: row 40 is floor 10 of stage 7.
  EXPECT_EQ(row("festival_endlessTower", 40)->get("FLOOR"), Value(10));
  EXPECT_EQ(row("festival_endlessTower", 40)->get("Stage"), Value(7));
}

TEST_F(FixedRows, SignInPeriods) {
  std::vector<double> goldDays;
  std::vector<double> goldCounts;
  // Walks the first period in key order, which makes the days come out rising without a sort.
  for (const TablePtr& r : keyWalk(*table("festival_sign_base"),
                                   [](const Table& t) { return t.get("TeamId") == Value(1); })) {
    // The reward is split at commas: part 3 is the item and part 4 its count. Spaces around the
    // numbers do no harm, because `std::stoi` and `std::stod` skip leading ones and stop at
    // trailing ones.
    std::vector<std::string> f = split(r->get("BOUNS").text(), ',');
    // Item 1 is the gold. The two lists grow together, so day 1 pairs with 30000 and day 19 with
    // 75000.
    if (std::stoi(f[3]) == 1) {
      goldDays.push_back(r->get("Count").number());
      goldCounts.push_back(std::stod(f[4]));
    }
  }
  EXPECT_EQ(goldDays, (std::vector<double>{1, 7, 13, 19}));
  EXPECT_EQ(goldCounts, (std::vector<double>{30000, 45000, 60000, 75000}));
  // Within a period the days follow one another in key order.
  double period = 0, day = 0;
  for (const TablePtr& r : keyWalk(*table("festival_sign_base"))) {
    // A new `TeamId` begins a period. It must be one higher than the last and the day count
    // restarts, so the first row of the table has to be period 1, day 1.
    if (r->get("TeamId").number() != period) {
      EXPECT_EQ(r->get("TeamId").number(), period + 1);
      period = r->get("TeamId").number();
      day = 0;
    }
    // The count is raised before the comparison. A missing, doubled or misplaced day fails at its
    // own row, which the message names.
    EXPECT_EQ(r->get("Count").number(), ++day) << "row " << r->get("ID").number();
  }
  EXPECT_EQ(row("festival_sign_base", 358)->get("TeamId"), Value(12));
  EXPECT_EQ(row("festival_sign_base", 358)->get("Count"), Value(30));
  // This text keeps spaces around its commas, so a reader has to allow for them.
  EXPECT_EQ(row("festival_sign_base", 358)->get("BOUNS"), Value("0 , 0 , 0 , 91000001 , 1"));
}

TEST_F(FixedRows, SevenDayTasksAndDays) {
  EXPECT_EQ(row("festival_hilarity", 7)->get("award"), Value("1:41203:1;"));
  EXPECT_EQ(row("festival_hilarity", 14)->get("title"), Value("等级到达40级"));
  TablePtr last = row("festival_hilarity", 118);
  EXPECT_EQ(last->get("title"), Value("全队成员拥有橙色武器"));
  EXPECT_EQ(last->get("exhibition"), Value(21));
  EXPECT_EQ(last->get("type"), Value(22));
  EXPECT_EQ(last->get("num"), Value(5));
  EXPECT_EQ(row("seven_day_table", 3)->get("Types"), Value("6,7,8,9"));
  // The expected `sale` of days 1 to 7, found at index day - 1. It falls from day to day, while
  // `price` stays at 2500.
  double sales[] = {1000, 800, 600, 500, 400, 350, 300};
  for (double day = 1; day <= 7; ++day) {
    EXPECT_EQ(row("seven_day_table", day)->get("sale"), Value(sales[int(day) - 1]));
    EXPECT_EQ(row("seven_day_table", day)->get("price"), Value(2500));
  }
}

// Row 1 has type 1 and period 0, and its `Items` text parses into six rewards. The absence of
// types 2, 3 and 5 is part of the data, so a search for them comes back empty.
TEST_F(FixedRows, ThresholdRewardsHoldFirstRechargeAndSpendingOnly) {
  EXPECT_EQ(row("festival_3_activities", 1)->get("Type"), Value(1));
  EXPECT_EQ(row("festival_3_activities", 1)->get("periods"), Value(0));
  EXPECT_EQ(rewards(row("festival_3_activities", 1)->get("Items").text()).size(), 6u);
  EXPECT_EQ(row("festival_3_activities", 20)->get("description"), Value("累计消费300000钻石"));
  for (double type : {2, 3, 5}) {
    EXPECT_TRUE(where("festival_3_activities", "Type", type).empty()) << type;
  }
}

TEST_F(FixedRows, DungeonsAndTheirPrizes) {
  // The unlock text is a list parted by `;`, and a trailing separator would change the count of 5.
  EXPECT_EQ(split(row("activity_copy", 18)->get("unlockMode").text(), ';').size(), 5u);
  // `ruleDes` is the number of a text in `festival_description`, whose row 14 is checked above for
  // its 32 parts.
  EXPECT_EQ(row("activity_copy", 130)->get("ruleDes"), Value(14));
  for (double mode = 1; mode <= 4; ++mode) {
    // Every mode has the same number of score steps, so a row filed under the wrong mode breaks
    // two counts.
    EXPECT_EQ(where("copy_ateam_prize", "mode", mode).size(), 15u) << mode;
  }
  EXPECT_EQ(row("copy_ateam_prize", 4600)->get("TotalScore"), Value(102));
  EXPECT_EQ(row("copy_ateam_prize", 4600)->get("ItemRewards"),
            Value("0:20000046:25;0:10000004:16;"));
  EXPECT_EQ(row("copy_ateam_prize", 5800)->get("ItemRewards"), Value("0:20000046:10;"));
  EXPECT_EQ(row("copy_ateam_prize", 1500)->get("ItemRewards"), Value("0:20000046:5;0:10000004:1;"));
  EXPECT_EQ(row("copy_ateam_prize", 100)->get("mode"), Value(4));
  // A rank of 99999 works as the open end of the prize list.
  EXPECT_EQ(row("copy_cask_prize", 1200)->get("Rank"), Value(99999));
  EXPECT_EQ(row("copy_goblin_prize", 1600)->get("TotalStars"), Value(3));
  EXPECT_EQ(row("copy_goblin_prize", 100)->get("CurrencyRewards"), Value(0));
}

TEST_F(FixedRows, RecipesItemsAndCards) {
  // Recipes 1 and 15 name the same item and count, "51101000,1", but differ in `Pay` and `Num`.
  // The item alone therefore does not identify a recipe.
  TablePtr r1 = row("festival_alchemy", 1), r15 = row("festival_alchemy", 15);
  EXPECT_EQ(r1->get("Item_Id"), Value("51101000,1"));
  EXPECT_EQ(r1->get("Pay"), Value(20));
  EXPECT_EQ(r1->get("Num"), Value(1));
  EXPECT_EQ(r15->get("Item_Id"), Value("51101000,1"));
  EXPECT_EQ(r15->get("Pay"), Value(15));
  EXPECT_EQ(r15->get("Num"), Value(2));
  EXPECT_EQ(row("festival_alchemy", 29)->get("Item_Id"), Value("52101000,2"));
  EXPECT_EQ(row("festival_alchemy", 350)->get("Item_Id"), Value("56431000,8"));
  // Blueprints of one tier pay for one another.
  TablePtr b1 = row("item_table", 51101000), b2 = row("item_table", 51111000);
  // The two blueprints count as one tier when both quality and item type agree, so each is
  // compared between the rows rather than with a fixed number.
  EXPECT_EQ(b1->get("quality"), b2->get("quality"));
  EXPECT_EQ(b1->get("itemType"), b2->get("itemType"));

  TablePtr ring = row("item_table", 440062201);
  EXPECT_EQ(ring->get("name"), Value("污浊之魂戒指"));
  EXPECT_EQ(ring->get("level"), Value(20));
  EXPECT_EQ(ring->get("canPunch"), Value(6217));
  EXPECT_EQ(ring->get("maxMagicCrit"), Value(204));
  for (double id : {1, 2, 3})
    EXPECT_EQ(row("item_table", id)->get("itemType"), Value(11));
  EXPECT_EQ(row("item_table", 2)->get("icon"), Value("item_diamond_02.png"));
  EXPECT_EQ(row("item_table", 2001)->get("itemType"), Value(11));
  // Items with a level badge carry a level to show.
  for (const TablePtr& badge : where("item_table", "itemType", 9)) {
    EXPECT_GT(badge->get("level").number(), 0) << badge->get("id").number();
  }
  // Without this the loop above would pass on an empty result and prove nothing.
  EXPECT_FALSE(where("item_table", "itemType", 9).empty());

  EXPECT_EQ(row("card_table", 2)->get("head"), Value("card_2.png"));
  EXPECT_EQ(row("card_table", 2)->get("minAtkRange"), Value(500));
  EXPECT_EQ(row("card_table", 1)->get("aiscript"), Value(11));
  EXPECT_FALSE(where("card_table", "quality", 12).empty()) << "a card of quality 12";
}

}  // namespace
}  // namespace arpg::script::config::testing
