#include "sim/monster_data.hpp"

#include <algorithm>
#include <iterator>
#include <string>

namespace arpg::sim {

namespace {

constexpr MonsterType kTypes[] = {
    // level 2: the ordinary monster, the boss, and the uncounted prop of the lanes
    {400201, true, 200, 0},
    {400202, true, 1200, 0},
    {400203, false, 100, 0},
    // the archers that the levels order to attack: the trap of tutorial 3, the turret of level 4
    {100305, false, 500, 101702},
    {400404, false, 500, 101702},
    // hazards, traps and props that no kill threshold counts: the tutorials' hazard pair and
    // meteor, and those of levels 7, 8, 10, 12, 16, 17, 20 and 24
    {100104, false, 100, 0},
    {100204, false, 100, 0},
    {400705, false, 100, 0},
    {400706, false, 100, 0},
    {400805, false, 100, 0},
    {401005, false, 100, 0},
    {401205, false, 100, 0},
    {401207, false, 100, 0},
    {401605, false, 100, 0},
    {401705, false, 100, 0},
    {401706, false, 100, 0},
    {402005, false, 100, 0},
    {402006, false, 100, 0},
    {402404, false, 100, 0},
};

}  // namespace

MonsterType monsterType(int id) {
  auto it = std::find_if(std::begin(kTypes), std::end(kTypes),
                         [id](const MonsterType& t) { return t.id == id; });
  if (it != std::end(kTypes))
    return *it;
  MonsterType t;
  t.id = id;
  return t;
}

const std::vector<std::string_view>& backgroundElements(std::string_view background) {
  static const std::vector<std::string_view> none;
  static const std::vector<std::string_view> grassland = {"far0_yun", "ground_qingting"};
  static const std::vector<std::string_view> city = {
      "far0_gezi", "far0_yun",     "far1_shan",    "guangyun_yun", "ground_4",
      "ground_5",  "nearground_1", "nearground_2", "nearground_3", "nearground_6"};
  if (background == "BG_caoyuan02")
    return grassland;
  if (background == "BG_zhucheng01")
    return city;
  return none;
}

}  // namespace arpg::sim
