#pragma once

#include "behaviour_scene.hpp"

namespace arpg::testing {

// The scene of one behaviour whose object has the skills of indices 0 (reach 200 x 60), 1, 2 and
// 5 (150 x 60), none with a cooldown: the enemy stands out of every reach, and which skill a
// random choice takes is the test's draw.
struct SkilledScene : BehaviourScene {
  explicit SkilledScene(int aiId) : BehaviourScene(aiId) {
    rec().skills = {skill(0, 200, 60), skill(1, 150, 60), skill(2, 150, 60), skill(5, 150, 60)};
  }
  static script::ai_obj::SkillObj skill(double idx, double rangeX, double rangeY) {
    script::ai_obj::SkillObj k;
    k.idx = idx, k.rangeX = rangeX, k.rangeY = rangeY;
    return k;
  }
  // Every skill just used, with a cooldown of 10 s.
  void coolDownAll() {
    for (script::ai_obj::SkillObj& k : rec().skills)
      k.cd = 10000, k.cdStartTime = world.now;
  }

  // The place the object holds around its enemy, or -1.
  int heldSlot() {
    const script::ai_obj::AroundData& around =
        script::ai_obj::aiStore(state).find(kEnemy)->aroundData;
    for (std::size_t i = 0; i < script::ai_obj::kSlotCount; ++i) {
      if (around.slots[i].idx == kMe)
        return static_cast<int>(i);
    }
    return -1;
  }
  // The goal of the running walk, from the enemy.
  double goalFromEnemyX() { return rec().moveData.moveList.back().to.x - enemy->x; }
  double goalFromEnemyY() { return rec().moveData.moveList.back().to.y - enemy->y; }
  // The pause queued after an approach: the second of its three groups.
  double approachPause() { return rec().nextActions.at(1).front().args[0].number(); }
  double onWander(double dt) {
    state.call("aiLazyInit", {runtime::Value(kMe)});
    return state.call("onWander_" + id, {runtime::Value(dt)}).first().number();
  }
};

}  // namespace arpg::testing
