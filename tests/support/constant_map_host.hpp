/*
 * Implements the level host interface with one adjustable number and no world behind it. Numeric
 * queries read that number at the moment of the call, so a test can change it between calls and
 * the next query sees the new value. Commands leave no state that a query could return: a
 * position, camp or attribute that was set is not read back. The spawn counter is the one trace a
 * command leaves.
 */
#pragma once

#include <string_view>

#include "host/map_host.hpp"

namespace arpg::test {

// A level object that answers `answer` to every question of a number, false to every other
// question, and does nothing but count its spawns: the smallest host that can send the layer a
// hostile number.
class ConstantMapHost final : public host::MapHost {
 public:
  // Returned unchanged, without clamping or rounding, so a negative, fractional, infinite or NaN
  // value reaches the caller as it stands.
  double answer = 0;
  int spawns = 0;  // addMonster calls

  double getCurWave() override { return answer; }
  void setTotalWave(double) override {}
  void setMapRange(double, double, double, double) override {}
  void setWaveRange(double, double, double, double) override {}
  // The arguments are dropped; only the number of calls is kept, and nothing here resets it.
  void addMonster(double, double, double, double, double) override { ++spawns; }
  void addNpc(double, double, double, double, double) override {}
  void showTip(double, std::string_view) override {}
  void setCopyTime(double) override {}
  void setWaveTime(double) override {}
  void setPlayerPos(double, double) override {}
  double getPlayerPosX() override { return answer; }
  double getPlayerPosY() override { return answer; }
  // The object index is ignored, so all objects share one position, and x equals y.
  double getObjPosX(double) override { return answer; }
  double getObjPosY(double) override { return answer; }
  void addEventCheck(double, double, std::string_view, double, double) override {}
  void removeEventCheck(double, double) override {}
  void addBuff2Obj(double, double) override {}
  void addBuff2Player(double) override {}
  void setObjAttr(double, double, double) override {}
  bool isObjAlive(double) override { return false; }
  // Not tied to the spawns: after three addMonster calls with answer at 0, this still returns 0.
  double getAliveCount() override { return answer; }
  double getKillCount() override { return answer; }
  void addTransit(double, std::string_view, double, double) override {}
  // The bounds are ignored: with answer at -1, a request for 1 to 10 gets -1.
  double getRandomInt(double, double) override { return answer; }
  double getWindowWidth() override { return answer; }
  void doScavenger(double) override {}
  void setCurRange(double, double) override {}
  // Does not raise the spawn counter, and neither do the card player and tower monster calls
  // below.
  void loadMonster(double, double, double, double, double) override {}
  void addAdventurer(double, double, double, double) override {}
  void addCardPlayer(double, double, double, double, double) override {}
  void addTowerMonster(double, double, double, double, double) override {}
  void hideObject(double) override {}
  void showObject(double, double, double) override {}
  void removeObject(double) override {}
  void killMonster(double) override {}
  void triggerSkill(double, double, double, double) override {}
  void addBuff2All(double, double) override {}
  double getObjAttr(double, double) override { return answer; }
  double getPlayerAttr(double) override { return answer; }
  double getAliveCountById(double) override { return answer; }
  double getObjCamp(double) override { return answer; }
  void setObjCamp(double, double) override {}
  double getObjState(double) override { return answer; }
  void setObjPartImage(double, std::string_view, std::string_view) override {}
  void setObjAllImage(double, double) override {}
  // The player, leader and both partners get the same index, so a caller cannot tell them apart by
  // it.
  double getPlayerIdx() override { return answer; }
  double getLeaderIdx() override { return answer; }
  double getPartner1Idx() override { return answer; }
  double getPartner2Idx() override { return answer; }
  void addCopyTime(double) override {}
  void curWaveEnd() override {}
  void showTransit(double) override {}
  void removeTransit(double) override {}
  double getRandomFloat(double, double) override { return answer; }
  void PlayBgMusic(std::string_view) override {}
  void addLookAt(double) override {}
  void removeLookAt(double) override {}
  void removeAllLookAt() override {}
  void bulletTime(bool, double) override {}
  void setBtResult(double) override {}
  void doScavenger2() override {}
  void setExpTowerHigh(double) override {}
  void expTowerWin() override {}
  void expTowerLose() override {}
  void expTowerDown() override {}
  void loadFloorMonsters() override {}
  bool expTowerHardMode() override { return false; }
  // Returns a number, unlike expTowerHardMode, so it follows the answer instead of being fixed at
  // false.
  double caskHurdleHardMode() override { return answer; }
  void setResultScore(std::string_view, double) override {}
};

}  // namespace arpg::test
