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
    // the graveyard's traps, props and hazards (levels 22, 23, 26, 27, 28, 30)
    {402204, false, 100, 0},
    {402206, false, 100, 0},
    {402305, false, 100, 0},
    {402606, false, 100, 0},
    {402705, false, 100, 0},
    {402706, false, 100, 0},
    {402707, false, 100, 0},
    {402805, false, 100, 0},
    {402806, false, 100, 0},
    {402807, false, 100, 0},
    {402808, false, 100, 0},
    {403005, false, 100, 0},
    {403006, false, 100, 0},
    {403007, false, 100, 0},
    // those of dusk (levels 31, 32, 34, 36, 37, 39, 40)
    {403105, false, 100, 0},
    {403107, false, 100, 0},
    {403210, false, 100, 0},
    {403211, false, 100, 0},
    {403212, false, 100, 0},
    {403405, false, 100, 0},
    {403605, false, 100, 0},
    {403606, false, 100, 0},
    {403607, false, 100, 0},
    {403608, false, 100, 0},
    {403706, false, 100, 0},
    {403905, false, 100, 0},
    {403906, false, 100, 0},
    {403907, false, 100, 0},
    {403908, false, 100, 0},
    {404004, false, 100, 0},
    {404005, false, 100, 0},
    // and those of the ice cave (levels 42-44, 46-50)
    {404201, false, 100, 0},
    {404202, false, 100, 0},
    {404301, false, 100, 0},
    {404302, false, 100, 0},
    {404401, false, 100, 0},
    {404402, false, 100, 0},
    {404601, false, 100, 0},
    {404602, false, 100, 0},
    {404705, false, 100, 0},
    {404706, false, 100, 0},
    {404805, false, 100, 0},
    {404806, false, 100, 0},
    {404905, false, 100, 0},
    {405005, false, 100, 0},
    // those of levels 51-80: the props, traps and hazards that their kill totals leave out,
    // and the companion that level 74's single target stands beside
    {405104, false, 100, 0},
    {405207, false, 100, 0},
    {405208, false, 100, 0},
    {405305, false, 100, 0},
    {405605, false, 100, 0},
    {405705, false, 100, 0},
    {405706, false, 100, 0},
    {405808, false, 100, 0},
    {405809, false, 100, 0},
    {405905, false, 100, 0},
    {405906, false, 100, 0},
    {406005, false, 100, 0},
    {406006, false, 100, 0},
    {406007, false, 100, 0},
    {406204, false, 100, 0},
    {406205, false, 100, 0},
    {406304, false, 100, 0},
    {406305, false, 100, 0},
    {406403, false, 100, 0},
    {406404, false, 100, 0},
    {406605, false, 100, 0},
    {406606, false, 100, 0},
    {406705, false, 100, 0},
    {406706, false, 100, 0},
    {406805, false, 100, 0},
    {406806, false, 100, 0},
    {407005, false, 100, 0},
    {407006, false, 100, 0},
    {407007, false, 100, 0},
    {407104, false, 100, 0},
    {407206, false, 100, 0},
    {407405, false, 100, 0},
    {407605, false, 100, 0},
    {407606, false, 100, 0},
    {407705, false, 100, 0},
    {407706, false, 100, 0},
    {407905, false, 100, 0},
    {408005, false, 100, 0},
    {408006, false, 100, 0},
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
