/*
 * Declares the calls through which level modules drive and query a battle, with no state or logic
 * of its own. Indices, counts and enumeration values all cross as double, while yes-or-no answers
 * are bool. Every operation is pure virtual, in both groups below, so a concrete host must define
 * them all or derive from MapHostBase, whose neutral answers stand in for what it has not
 * overridden. The values for kinds, attributes, states and results come from the tables in
 * host/protocol.hpp.
 */
#pragma once

#include <string_view>

namespace arpg::host {

// The host's level object: the battle simulation as a level module sees it. One instance serves
// every battle and the main city for the life of the script state. Positions and lengths are in
// map units, times in milliseconds, facings 1 (toward growing x) or -1.
class MapHost {
 public:
  virtual ~MapHost() = default;

  // --- operations that the level modules call ---
  virtual double getCurWave() = 0;
  virtual void setTotalWave(double waveCount) = 0;
  // The order is left, right, bottom, top, and setWaveRange puts its index and start before left
  // and right. With every argument a double, the compiler cannot catch a swapped pair.
  virtual void setMapRange(double leftX, double rightX, double bottomY, double topY) = 0;
  virtual void setWaveRange(double waveIdx, double startX, double leftX, double rightX) = 0;
  virtual void addMonster(double objId, double objIdx, double posX, double posY, double showTm) = 0;
  virtual void addNpc(double objId, double objIdx, double posX, double posY, double showTm) = 0;
  virtual void showTip(double tm, std::string_view tip) = 0;
  virtual void setCopyTime(double tm) = 0;
  virtual void setWaveTime(double tm) = 0;
  virtual void setPlayerPos(double posX, double posY) = 0;
  virtual double getPlayerPosX() = 0;
  virtual double getPlayerPosY() = 0;
  virtual double getObjPosX(double objIdx) = 0;
  virtual double getObjPosY(double objIdx) = 0;
  // `checkType` is a value of evt_check, and removeEventCheck takes the same type and `idx` pair.
  // `func` is a view, so an implementation that keeps the name beyond this call must copy the
  // text.
  virtual void addEventCheck(double checkType, double idx, std::string_view func, double objIdx,
                             double param) = 0;
  virtual void removeEventCheck(double checkType, double idx) = 0;
  virtual void addBuff2Obj(double objIdx, double buffId) = 0;
  virtual void addBuff2Player(double buffId) = 0;
  // `attrIdx` is a value of obj_attr. The level table ends after Hp 1, maxHp 2, HpPer 3 and Dir 4,
  // so Speed 5 and Atk 6 are not in it.
  virtual void setObjAttr(double objIdx, double attrIdx, double param) = 0;
  virtual bool isObjAlive(double objIdx) = 0;
  virtual double getAliveCount() = 0;
  virtual double getKillCount() = 0;
  virtual void addTransit(double idx, std::string_view mapRes, double posX, double posY) = 0;
  // A host still on the MapHostBase answer returns `from` each time: a draw from 3 to 7 gives 3.
  virtual double getRandomInt(double from, double to) = 0;
  virtual double getWindowWidth() = 0;
  virtual void doScavenger(double waveIdx) = 0;

  // --- operations the host offers that no module of the layer calls ---
  virtual void setCurRange(double leftX, double rightX) = 0;
  virtual void loadMonster(double objId, double objIdx, double posX, double posY,
                           double showTm) = 0;
  virtual void addAdventurer(double idx, double posX, double posY, double showTm) = 0;
  virtual void addCardPlayer(double objId, double objIdx, double posX, double posY,
                             double showTm) = 0;
  virtual void addTowerMonster(double objId, double objIdx, double posX, double posY,
                               double showTm) = 0;
  virtual void hideObject(double objIdx) = 0;
  virtual void showObject(double objIdx, double posX, double posY) = 0;
  virtual void removeObject(double objIdx) = 0;
  virtual void killMonster(double objIdx) = 0;
  virtual void triggerSkill(double idx, double addTm, double objIdx, double skIdx) = 0;
  virtual void addBuff2All(double casterIdx, double buffId) = 0;
  virtual double getObjAttr(double objIdx, double attrIdx) = 0;
  virtual double getPlayerAttr(double attrIdx) = 0;
  virtual double getAliveCountById(double id) = 0;
  virtual double getObjCamp(double objIdx) = 0;
  virtual void setObjCamp(double objIdx, double camp) = 0;
  // Answers a value of obj_state. The numbers have gaps, such as 6 to 10 and 17 to 20, so compare
  // with named values rather than count through them. The 0 of MapHostBase reads as Null.
  virtual double getObjState(double objIdx) = 0;
  virtual void setObjPartImage(double objIdx, std::string_view actionName,
                               std::string_view skillName) = 0;
  virtual void setObjAllImage(double objIdx, double monsterId) = 0;
  virtual double getPlayerIdx() = 0;
  virtual double getLeaderIdx() = 0;
  virtual double getPartner1Idx() = 0;
  virtual double getPartner2Idx() = 0;
  virtual void addCopyTime(double time) = 0;
  virtual void curWaveEnd() = 0;
  virtual void showTransit(double idx) = 0;
  virtual void removeTransit(double idx) = 0;
  virtual double getRandomFloat(double from, double to) = 0;
  virtual void PlayBgMusic(std::string_view bgMusic) = 0;
  virtual void addLookAt(double objIdx) = 0;
  virtual void removeLookAt(double objIdx) = 0;
  virtual void removeAllLookAt() = 0;
  virtual void bulletTime(bool open, double tm) = 0;
  virtual void setBtResult(double result) = 0;
  virtual void doScavenger2() = 0;
  virtual void setExpTowerHigh(double high) = 0;
  virtual void expTowerWin() = 0;
  virtual void expTowerLose() = 0;
  virtual void expTowerDown() = 0;
  virtual void loadFloorMonsters() = 0;
  virtual bool expTowerHardMode() = 0;
  // Answers a number where expTowerHardMode answers a bool; an override that returns bool does not
  // compile.
  virtual double caskHurdleHardMode() = 0;
  virtual void setResultScore(std::string_view name, double score) = 0;
};

}  // namespace arpg::host
