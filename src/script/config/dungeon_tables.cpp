#include "script/config/dungeon_tables.hpp"

#include "script/config/table_builder.hpp"

namespace arpg::script::config {

namespace {

constexpr ActivityCopyRow kActivityCopy[] = {
    {.id = 18,
     .activityName = "木桶阵",
     .gameplayDes = "一一击碎滚来的木桶，赢取更高排名吧！",
     .rank = 1,
     .mode = 1,
     .unlockMode = "1:10;2:20;3:30;4:40;",
     .modeScore = "1:1;2:2;3:3;4:4;",
     .modeStandardScore = "1:0;2:0;3:0;4:0;",
     .useCard = 1,
     .effectiveTimes = 3,
     .buyTimes = 1,
     .vipBuyTimes = "6:1;7:1;8:1;9:1;10:1;11:1;12:1;13:1;14:1;15:1;",
     .price = 100,
     .bestRecord = 1,
     .ruleDes = 12,
     .opendes = "每周五6:00~次日0:00开放！"},
    {.id = 19,
     .activityName = "真假哥布林",
     .gameplayDes = "利用子弹时间，找准机会将真正的哥布林打败吧！",
     .unlockMode = 0,
     .modeScore = 0,
     .effectiveTimes = 3,
     .buyTimes = 1,
     .vipBuyTimes = "6:1;7:1;8:1;9:1;10:1;11:1;12:1;13:1;14:1;15:1;",
     .price = 100,
     .bestRecord = 1,
     .ruleDes = 13,
     .opendes = "每周六6:00~次日0:00开放！"},
    {.id = 130,
     .activityName = "特攻小队",
     .gameplayDes = "合理利用最后一击，为自己增加部下来打通副本吧！",
     .mode = 1,
     .unlockMode = "1:10;2:20;3:30;4:40;",
     .modeScore = "1:2;2:3;3:4;4:5;",
     .modeStandardScore = "1:10;2:15;3:20;4:25;",
     .effectiveTimes = 3,
     .buyTimes = 1,
     .vipBuyTimes = "6:1;7:1;8:1;9:1;10:1;11:1;12:1;13:1;14:1;15:1;",
     .price = 100,
     .bestRecord = 1,
     .ruleDes = 14,
     .opendes = "每周日6:00~次日0:00开放！"},
};

constexpr Column<ActivityCopyRow> kActivityCopyColumns[] = {
    {"ID", &ActivityCopyRow::id},
    {"activity_name", &ActivityCopyRow::activityName},
    {"gameplay_des", &ActivityCopyRow::gameplayDes},
    {"Rank", &ActivityCopyRow::rank},
    {"Mode", &ActivityCopyRow::mode},
    {"unlockMode", &ActivityCopyRow::unlockMode},
    {"ModeScore", &ActivityCopyRow::modeScore},
    {"ModeStandardScore", &ActivityCopyRow::modeStandardScore},
    {"useCard", &ActivityCopyRow::useCard},
    {"effectiveTimes", &ActivityCopyRow::effectiveTimes},
    {"buyTimes", &ActivityCopyRow::buyTimes},
    {"VipBuyTimes", &ActivityCopyRow::vipBuyTimes},
    {"price", &ActivityCopyRow::price},
    {"bestRecord", &ActivityCopyRow::bestRecord},
    {"ruleDes", &ActivityCopyRow::ruleDes},
    {"opendes", &ActivityCopyRow::opendes},
};

constexpr CaskPrizeRow kCaskPrize[] = {
    {100, 1, "0:71000001:30;0:72000001:30;0:73000001:30;0:74000001:20;0:75000001:15;", 0},
    {200, 3, "0:71000001:27;0:72000001:27;0:73000001:27;0:74000001:27;0:75000001:13;", 0},
    {300, 5, "0:71000001:24;0:72000001:24;0:73000001:24;0:74000001:24;0:75000001:12;", 0},
    {400, 10, "0:71000001:21;0:72000001:21;0:73000001:21;0:74000001:21;0:75000001:10;", 0},
    {500, 20, "0:71000001:18;0:72000001:18;0:73000001:18;0:74000001:18;0:75000001:9;", 0},
    {600, 30, "0:71000001:15;0:72000001:15;0:73000001:15;0:74000001:15;0:75000001:7;", 0},
    {700, 50, "0:71000001:12;0:72000001:12;0:73000001:12;0:74000001:12;0:75000001:6;", 0},
    {800, 100, "0:71000001:10;0:72000001:10;0:73000001:10;0:74000001:10;", 0},
    {900, 200, "0:72000001:7;0:73000001:7;0:74000001:7;", 0},
    {1000, 500, "0:72000001:5;0:73000001:5;", 0},
    {1100, 1000, "0:72000001:4;0:73000001:4;", 0},
    {1200, 99999, "0:72000001:3;0:73000001:3;", 0},
};

constexpr Column<CaskPrizeRow> kCaskPrizeColumns[] = {
    {"ID", &CaskPrizeRow::id},
    {"Rank", &CaskPrizeRow::rank},
    {"ItemRewards", &CaskPrizeRow::itemRewards},
    {"CurrencyRewards", &CaskPrizeRow::currencyRewards},
};

// Difficulty 4 first, then 3, 2 and 1, each in falling score.
constexpr AteamPrizeRow kAteamPrize[] = {
    {100, 4, 645, "0:20000046:30;0:10000004:20;", 0},
    {200, 4, 630, "0:20000046:28;0:10000004:20;", 0},
    {300, 4, 615, "0:20000046:28;0:10000004:19;", 0},
    {400, 4, 600, "0:20000046:26;0:10000004:19;", 0},
    {500, 4, 580, "0:20000046:26;0:10000004:18;", 0},
    {600, 4, 560, "0:20000046:24;0:10000004:18;", 0},
    {700, 4, 540, "0:20000046:24;0:10000004:17;", 0},
    {800, 4, 520, "0:20000046:22;0:10000004:15;", 0},
    {900, 4, 500, "0:20000046:22;0:10000004:12;", 0},
    {1000, 4, 450, "0:20000046:20;0:10000004:10;", 0},
    {1100, 4, 400, "0:20000046:20;0:10000004:8;", 0},
    {1200, 4, 300, "0:20000046:15;0:10000004:7;", 0},
    {1300, 4, 200, "0:20000046:15;0:10000004:6;", 0},
    {1400, 4, 100, "0:20000046:10;0:10000004:5;", 0},
    {1500, 4, 1, "0:20000046:5;0:10000004:1;", 0},
    {1600, 3, 408, "0:20000046:29;0:10000004:18;", 0},
    {1700, 3, 400, "0:20000046:27;0:10000004:18;", 0},
    {1800, 3, 390, "0:20000046:27;0:10000004:17;", 0},
    {1900, 3, 380, "0:20000046:25;0:10000004:17;", 0},
    {2000, 3, 370, "0:20000046:25;0:10000004:16;", 0},
    {2100, 3, 360, "0:20000046:23;0:10000004:16;", 0},
    {2200, 3, 350, "0:20000046:23;0:10000004:14;", 0},
    {2300, 3, 320, "0:20000046:21;0:10000004:12;", 0},
    {2400, 3, 290, "0:20000046:21;0:10000004:10;", 0},
    {2500, 3, 260, "0:20000046:19;0:10000004:8;", 0},
    {2600, 3, 220, "0:20000046:19;0:10000004:7;", 0},
    {2700, 3, 170, "0:20000046:14;0:10000004:6;", 0},
    {2800, 3, 110, "0:20000046:14;0:10000004:5;", 0},
    {2900, 3, 50, "0:20000046:9;0:10000004:1;", 0},
    {3000, 3, 1, "0:20000046:4;", 0},
    {3100, 2, 225, "0:20000046:28;0:10000004:17;", 0},
    {3200, 2, 220, "0:20000046:26;0:10000004:16;", 0},
    {3300, 2, 215, "0:20000046:26;0:10000004:16;", 0},
    {3400, 2, 210, "0:20000046:24;0:10000004:15;", 0},
    {3500, 2, 205, "0:20000046:24;0:10000004:13;", 0},
    {3600, 2, 200, "0:20000046:22;0:10000004:12;", 0},
    {3700, 2, 190, "0:20000046:22;0:10000004:11;", 0},
    {3800, 2, 180, "0:20000046:20;0:10000004:10;", 0},
    {3900, 2, 170, "0:20000046:20;0:10000004:8;", 0},
    {4000, 2, 150, "0:20000046:18;0:10000004:7;", 0},
    {4100, 2, 130, "0:20000046:18;0:10000004:6;", 0},
    {4200, 2, 100, "0:20000046:13;0:10000004:5;", 0},
    {4300, 2, 60, "0:20000046:13;0:10000004:1;", 0},
    {4400, 2, 30, "0:20000046:8;", 0},
    {4500, 2, 1, "0:20000046:3;", 0},
    {4600, 1, 102, "0:20000046:25;0:10000004:16;", 0},
    {4700, 1, 100, "0:20000046:22;0:10000004:15;", 0},
    {4800, 1, 98, "0:20000046:22;0:10000004:14;", 0},
    {4900, 1, 96, "0:20000046:20;0:10000004:13;", 0},
    {5000, 1, 94, "0:20000046:20;0:10000004:12;", 0},
    {5100, 1, 90, "0:20000046:18;0:10000004:11;", 0},
    {5200, 1, 86, "0:20000046:18;0:10000004:10;", 0},
    {5300, 1, 82, "0:20000046:15;0:10000004:8;", 0},
    {5400, 1, 78, "0:20000046:15;0:10000004:7;", 0},
    {5500, 1, 72, "0:20000046:12;0:10000004:6;", 0},
    {5600, 1, 64, "0:20000046:12;0:10000004:5;", 0},
    {5700, 1, 49, "0:20000046:10;0:10000004:1;", 0},
    {5800, 1, 31, "0:20000046:10;", 0},
    {5900, 1, 15, "0:20000046:6;", 0},
    {6000, 1, 1, "0:20000046:2;", 0},
};

constexpr Column<AteamPrizeRow> kAteamPrizeColumns[] = {
    {"ID", &AteamPrizeRow::id},
    {"mode", &AteamPrizeRow::mode},
    {"TotalScore", &AteamPrizeRow::totalScore},
    {"ItemRewards", &AteamPrizeRow::itemRewards},
    {"CurrencyRewards", &AteamPrizeRow::currencyRewards},
};

constexpr GoblinPrizeRow kGoblinPrize[] = {
    {100, 20, "0:91000006:2;0:1:20000;", 0},
    {200, 18, "0:91000006:1;0:91000005:1;0:1:18000;", 0},
    {300, 16, "0:91000005:2;0:91000004:2;0:1:16000;", 0},
    {400, 15, "0:91000005:1;0:91000004:1;0:1:14000;", 0},
    {500, 14, "0:91000004:2;0:91000003:1;0:1:12000;", 0},
    {600, 13, "0:91000004:2;0:1:10000;", 0},
    {700, 12, "0:91000004:1;0:1:8000;", 0},
    {800, 11, "0:91000003:2;0:91000002:2;0:1:7000;", 0},
    {900, 10, "0:91000003:2;0:91000002:1;0:1:6000;", 0},
    {1000, 9, "0:91000003:2;0:1:5000;", 0},
    {1100, 8, "0:91000003:1;0:1:4000;", 0},
    {1200, 7, "0:91000002:2;0:91000001:1;0:1:3000;", 0},
    {1300, 6, "0:91000002:2;0:1:2000;", 0},
    {1400, 5, "0:91000002:1;0:1:1000;", 0},
    {1500, 4, "0:91000001:2;0:1:800;", 0},
    {1600, 3, "0:91000001:1;0:1:500;", 0},
};

constexpr Column<GoblinPrizeRow> kGoblinPrizeColumns[] = {
    {"ID", &GoblinPrizeRow::id},
    {"TotalStars", &GoblinPrizeRow::totalStars},
    {"ItemRewards", &GoblinPrizeRow::itemRewards},
    {"CurrencyRewards", &GoblinPrizeRow::currencyRewards},
};

}  // namespace

std::span<const ActivityCopyRow> activityCopyRows() {
  return kActivityCopy;
}

runtime::TablePtr activityCopyTable() {
  return buildTable(activityCopyRows(), kActivityCopyColumns);
}

std::span<const CaskPrizeRow> caskPrizeRows() {
  return kCaskPrize;
}

runtime::TablePtr caskPrizeTable() {
  return buildTable(caskPrizeRows(), kCaskPrizeColumns);
}

std::span<const AteamPrizeRow> ateamPrizeRows() {
  return kAteamPrize;
}

runtime::TablePtr ateamPrizeTable() {
  return buildTable(ateamPrizeRows(), kAteamPrizeColumns);
}

std::span<const GoblinPrizeRow> goblinPrizeRows() {
  return kGoblinPrize;
}

runtime::TablePtr goblinPrizeTable() {
  return buildTable(goblinPrizeRows(), kGoblinPrizeColumns);
}

}  // namespace arpg::script::config
