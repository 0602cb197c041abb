#pragma once

#include <span>
#include <string_view>

namespace arpg::host {

// The enumerations that the layer and the host share. Each value is written once here: the C++
// constants are what code on either side compares with, and the member lists are the tables
// that the API modules give scripts under the names the host's scripts use (`eBtResult` ...).

// One member of an enumeration table: its key and its value.
struct Member {
  std::string_view name;
  int value;
};

// Results of a battle, as a level answers `checkBtResult` and passes `setBtResult`.
namespace bt_result {
inline constexpr int kNull = 0;
inline constexpr int kWin = 1;
inline constexpr int kLose = 2;
inline constexpr int kRelive = 3;
inline constexpr int kTimeOver = 4;
inline constexpr int kKo = 5;
inline constexpr Member kTable[] = {{"null", kNull},          {"win", kWin},
                                    {"lose", kLose},          {"relive", kRelive},
                                    {"time_over", kTimeOver}, {"ko", kKo}};
}  // namespace bt_result

// Kinds of the level object's event checks (`addEventCheck`).
namespace evt_check {
inline constexpr int kCopyTm = 1;
inline constexpr int kObjHp = 2;
inline constexpr int kStateCh = 3;
inline constexpr Member kTable[] = {
    {"copy_tm", kCopyTm}, {"obj_hp", kObjHp}, {"state_ch", kStateCh}};
}  // namespace evt_check

// Attributes of an object, as the level object, the AI host and a buff read or change them. The
// level object knows the first four.
namespace obj_attr {
inline constexpr int kHp = 1;
inline constexpr int kMaxHp = 2;
inline constexpr int kHpPer = 3;
inline constexpr int kDir = 4;
inline constexpr int kSpeed = 5;
inline constexpr int kAtk = 6;
inline constexpr Member kTable[] = {{"Hp", kHp},   {"maxHp", kMaxHp}, {"HpPer", kHpPer},
                                    {"Dir", kDir}, {"Speed", kSpeed}, {"Atk", kAtk}};
inline constexpr std::span<const Member> kLevelTable{kTable, 4};
}  // namespace obj_attr

// States of an object (`getObjState`).
namespace obj_state {
inline constexpr int kNull = 0;
inline constexpr int kBorn = 2;
inline constexpr int kIdle = 3;
inline constexpr int kDeadAway = 12;
inline constexpr Member kTable[] = {
    {"Null", kNull},         {"Global", 1},     {"Born", kBorn},
    {"Idle", kIdle},         {"Run", 4},        {"MoveTo", 5},
    {"Wander", 6},           {"Down", 10},      {"DownDead", 11},
    {"DeadAway", kDeadAway}, {"Up", 13},        {"Hurt", 14},
    {"SpecialDead", 15},     {"Skill", 16},     {"ControlTarget", 17},
    {"BeAtked", 20},         {"BeHitBack", 21}, {"BeHitFly", 22},
    {"BeHitFloating", 23}};
}  // namespace obj_state

// Camps as the AI host answers them.
namespace camp {
inline constexpr int kNone = 0;
inline constexpr int kPlayer = 1;
inline constexpr int kNpc = 2;
inline constexpr int kMonster = 3;
inline constexpr int kTrap = 4;
inline constexpr int kPartner = 5;
inline constexpr int kProp = 6;
inline constexpr Member kTable[] = {{"eCamp_None", kNone}, {"eCamp_Player", kPlayer},
                                    {"eCamp_Npc", kNpc},   {"eCamp_Monster", kMonster},
                                    {"eCamp_Trap", kTrap}, {"eCamp_Partner", kPartner},
                                    {"eCamp_Prop", kProp}};
}  // namespace camp

// Ranks of an object (`aiGetObjRank`).
namespace rank {
inline constexpr int kNormal = 0;
inline constexpr int kElite = 1;
inline constexpr int kBoss = 2;
inline constexpr Member kTable[] = {{"Normal", kNormal}, {"Elite", kElite}, {"Boss", kBoss}};
}  // namespace rank

// Kinds of AI host events (`aiAddEvent`).
namespace ai_evt_type {
inline constexpr int kAiTm = 1;
inline constexpr int kSkill = 2;
inline constexpr Member kTable[] = {{"ai_tm", kAiTm}, {"skill", kSkill}};
}  // namespace ai_evt_type

// Kinds of buff event (`bfAddEvent`).
namespace buff_evt {
inline constexpr int kBuffTm = 1;
inline constexpr Member kTable[] = {{"buff_tm", kBuffTm}};
}  // namespace buff_evt

// Points of the carrier where a buff's effect is mounted.
namespace mount_pt {
inline constexpr int kFoot = 1;
inline constexpr int kBody = 2;
inline constexpr int kHead = 3;
inline constexpr Member kTable[] = {{"foot", kFoot}, {"body", kBody}, {"head", kHead}};
}  // namespace mount_pt

// The rules by which `aiGetTarget` picks a target (`enum_target`, in this order).
inline constexpr std::string_view kTargetRules[] = {
    "random",        "minDist",       "dist_min_my",   "rand_my",       "hp_max_it",
    "hp_min_it",     "hpPer_max_it",  "hpPer_min_it",  "phyAtk_max_it", "phyAtk_min_it",
    "magAtk_max_it", "magAtk_min_it", "phyDef_max_it", "phyDef_min_it", "magDef_max_it",
    "magDef_min_it", "status_max_it", "status_min_it", "leader_my"};

// The buff that the layer's super armour module implements.
inline constexpr int kSuperArmourBuff = 10100;

}  // namespace arpg::host
