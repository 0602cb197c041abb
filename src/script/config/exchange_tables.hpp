#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/row_set.hpp"
#include "runtime/state.hpp"
#include "runtime/table.hpp"
#include "script/config/data_tables.hpp"

namespace arpg::script::config {

// A recipe of the blueprint exchange.
struct AlchemyRow {
  int id = 0;
  int lv = 0;
  std::string itemId{};  // "item,n": the item given, then a number no reader uses
  int pay = 0;           // blueprints paid
  int num = 0;           // items given
};

// An item that a reward, a recipe or the bag can name. Every column but the four texts is a
// whole number; only some rows carry `minMP` and `maxMP`.
struct ItemRow {
  int id = 0;
  std::string icon{};
  std::string name{};
  std::string classname{};
  std::string describe{};
  int level = 0;
  int occup = 0;
  int quality = 0;
  int itemType = 0;
  int equipPart = 0;
  int location = 0;
  int fusion = 0;
  int consumeType = 0;
  int consumeValue = 0;
  int cd = 0;
  int coinType = 0;
  int buyPrice = 0;
  int sellPrice = 0;
  int overLap = 0;
  int canStrengthen = 0;
  int punchtype = 0;
  int canPunch = 0;
  int affectType1 = 0;
  int affectValue1 = 0;
  int affectType2 = 0;
  int affectValue2 = 0;
  int items = 0;
  int taskId = 0;
  int equipRes = 0;
  int source = 0;
  int minAtk = 0;
  int maxAtk = 0;
  int minDef = 0;
  int maxDef = 0;
  int minMagic = 0;
  int maxMagic = 0;
  int minMagicDef = 0;
  int maxMagicDef = 0;
  int minHp = 0;
  int maxHp = 0;
  int minAtkCrit = 0;
  int maxAtkCrit = 0;
  int minMagicCrit = 0;
  int maxMagicCrit = 0;
  int minAtkResistance = 0;
  int maxAtkResistance = 0;
  int minMagicResistance = 0;
  int maxMagicResistance = 0;
  int minBlockRate = 0;
  int maxBlockRate = 0;
  int minDodgeRate = 0;
  int maxDodgeRate = 0;
  int minMpReplyRate = 0;
  int maxMpReplyRate = 0;
  int minBlockData = 0;
  int maxBlockData = 0;
  int minHits = 0;
  int maxHits = 0;
  int minHpReply = 0;
  int maxHpReply = 0;
  std::optional<int> minMp{};
  std::optional<int> maxMp{};
};

// A card (hero) that a reward can name.
struct CardRow {
  int id = 0;
  std::string name{};
  std::string picture{};
  std::string head{};
  int fightingPicture = 0;
  int level = 0;
  int maxLevel = 0;
  int breakthroughNumber = 0;
  int breakthroughEffect = 0;
  int quality = 0;  // 10 or more counts as that quality less 10
  int occupation = 0;
  int qualifications = 0;
  int script = 0;
  int athlete = 0;
  int club = 0;
  int salePrice = 0;
  int eatExp = 0;
  int eatLevelExp = 0;
  int hp = 0;
  int atk = 0;
  int def = 0;
  int magic = 0;
  int magicDef = 0;
  int atkResistance = 0;
  int magicResistance = 0;
  int dodgeRate = 0;
  int atkCrit = 0;
  int magicCrit = 0;
  int blockRate = 0;
  int blockData = 0;
  int hits = 0;
  int hpRate = 0;
  int atkRate = 0;
  int defRate = 0;
  int magicRate = 0;
  int magicDefRate = 0;
  int atkResistanceRate = 0;
  int magicResistanceRate = 0;
  int dodgeRateRate = 0;
  int atkCritRate = 0;
  int magicCritRate = 0;
  int blockRateRate = 0;
  int blockDataRate = 0;
  int hitsRate = 0;
  int normalAtk = 0;
  NumberOrText skill1 = 0;  // "1:skill:slot" or 0
  NumberOrText skill2 = 0;
  NumberOrText skill3 = 0;
  NumberOrText skill4 = 0;
  int normalFun = 0;
  int fun1 = 0;
  int fun2 = 0;
  int fun3 = 0;
  int fun4 = 0;
  int minAtkRange = 0;
  int maxAtkRange = 0;
  int aiscript = 0;
  int standSkillRate = 0;
  int beatbackRate = 0;
  int speed = 0;
  int mp = 0;
  int mpRate = 0;
  int dodgeSkill = 0;
  int ainormalAtk = 0;
};

const DataTable<AlchemyRow>& alchemyTable();
const DataTable<ItemRow>& itemTable();
const DataTable<CardRow>& cardTable();

}  // namespace arpg::script::config
