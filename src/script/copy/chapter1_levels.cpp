/*
 * Builds one level as plain data: small helpers make the placements, wave ends and win rule,
 * makeLevel2 assembles them, and chapter1EditorLevels hands out a pointer to the result. Object
 * indices run from 1 to 32 across all waves, and the end and win rules refer to the boss by its
 * index.
 */
#include "script/copy/chapter1_levels.hpp"

namespace arpg::script::copy {

namespace {

Placed monster(int type, int index, double x, double y) {
  return Placed{type, index, x, y};
}

// The flag takes effect in levels with armourBosses set, where placing the boss also gives it the
// super armour buff.
Placed boss(int type, int index, double x, double y) {
  Placed p{type, index, x, y};
  p.boss = true;
  return p;
}

WaveEnd kills(int threshold) {
  return WaveEnd{WaveEnd::Kind::Kills, threshold};
}
WaveEnd bossDead(int index) {
  return WaveEnd{WaveEnd::Kind::BossDead, index};
}

WinRule bossDeadInWave(int index, int wave) {
  WinRule r;
  r.kind = WinRule::Kind::BossesDead;
  r.bosses = {index};
  r.wave = wave;
  return r;
}

// Level 2: three monster types, 400203 being an uncounted prop set in rows along the lanes and,
// in wave 1, as a gate at x 951.
EditorLevel makeLevel2() {
  EditorLevel l;
  l.number = 2;
  l.background = "BG_senlin01";
  l.monsterIds = {400201, 400202, 400203};
  // Nine 400201 monsters over the three waves, 2 + 3 + 4, and one 400202. The kill thresholds 2
  // and 5 below are running totals of the first two waves.
  l.monsterNum = {9, 1, 0};
  l.mapRight = 2200;
  l.mapTop = 320;
  l.playerX = 320;
  l.playerY = 240;
  l.armourBosses = true;
  l.waves = {
      WaveRecord{
          1,
          1,
          1100,
          {monster(400201, 1, 382, 171), monster(400201, 2, 551, 161), monster(400203, 3, 124, 275),
           monster(400203, 4, 223, 273), monster(400203, 5, 328, 272), monster(400203, 6, 436, 273),
           monster(400203, 7, 538, 272), monster(400203, 8, 644, 272), monster(400203, 9, 752, 272),
           monster(400203, 10, 951, 110), monster(400203, 11, 876, 271),
           monster(400203, 12, 951, 23), monster(400203, 13, 951, 205)},
          kills(2)},
      WaveRecord{1000,
                 1100,
                 2200,
                 {monster(400201, 14, 1307, 159), monster(400201, 15, 1389, 189),
                  monster(400201, 16, 1614, 226), monster(400203, 17, 1258, 81),
                  monster(400203, 18, 1377, 82), monster(400203, 19, 1502, 85),
                  monster(400203, 20, 1647, 80), monster(400203, 21, 1785, 85),
                  monster(400203, 22, 1871, 193), monster(400203, 23, 1769, 266),
                  monster(400203, 24, 1640, 269), monster(400203, 25, 1499, 266),
                  monster(400203, 26, 1373, 271), monster(400203, 27, 1247, 271)},
                 kills(5)},
      WaveRecord{1000,
                 1100,
                 2200,
                 {monster(400201, 28, 1348, 141), monster(400201, 29, 1296, 222),
                  monster(400201, 30, 1689, 207), monster(400201, 31, 1700, 174),
                  boss(400202, 32, 1340, 200)},
                 bossDead(32)},
  };
  // Index 32 has to agree with the boss placed in wave 3 and with that wave's end rule.
  l.win = bossDeadInWave(32, 3);
  return l;
}

}  // namespace

const std::vector<const EditorLevel*>& chapter1EditorLevels() {
  // Declared before the list, which stores its address; both are static, so the pointer stays
  // valid for later callers.
  static const EditorLevel level2 = makeLevel2();
  static const std::vector<const EditorLevel*> levels = {&level2};
  return levels;
}

}  // namespace arpg::script::copy
