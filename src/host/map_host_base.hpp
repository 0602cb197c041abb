#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "host/map_host.hpp"

namespace arpg::host {

// A level object to start a host from: every operation of MapHost has a neutral answer (it does
// nothing, answers 0 or false, and a random draw answers the low end of its range), and the
// first call of each operation that the host has not overridden writes one line to the log it is
// given:
//
//   MapHost::getObjPosX is not implemented by the host: it answers 0 (said once)
//
// A host derives from it and overrides what it needs first; the log then names what the layer
// calls that the host still lacks. One line per operation rather than per call, since a level
// asks some (positions, counts) every frame and a line a call would bury the log. An instance
// is used from the thread that drives the layer, as every host object is.
class MapHostBase : public MapHost {
 public:
  using Log = std::function<void(std::string_view line)>;

  // With no log, the operations still answer neutrally and nothing is written.
  explicit MapHostBase(Log log = {}) : log_(std::move(log)) {}

  // --- operations that the level modules call ---
  double getCurWave() override { return unimplemented("getCurWave", "answers 0", 0.0); }
  void setTotalWave(double) override { unimplemented("setTotalWave", "does nothing"); }
  void setMapRange(double, double, double, double) override {
    unimplemented("setMapRange", "does nothing");
  }
  void setWaveRange(double, double, double, double) override {
    unimplemented("setWaveRange", "does nothing");
  }
  void addMonster(double, double, double, double, double) override {
    unimplemented("addMonster", "does nothing");
  }
  void addNpc(double, double, double, double, double) override {
    unimplemented("addNpc", "does nothing");
  }
  void showTip(double, std::string_view) override { unimplemented("showTip", "does nothing"); }
  void setCopyTime(double) override { unimplemented("setCopyTime", "does nothing"); }
  void setWaveTime(double) override { unimplemented("setWaveTime", "does nothing"); }
  void setPlayerPos(double, double) override { unimplemented("setPlayerPos", "does nothing"); }
  double getPlayerPosX() override { return unimplemented("getPlayerPosX", "answers 0", 0.0); }
  double getPlayerPosY() override { return unimplemented("getPlayerPosY", "answers 0", 0.0); }
  double getObjPosX(double) override { return unimplemented("getObjPosX", "answers 0", 0.0); }
  double getObjPosY(double) override { return unimplemented("getObjPosY", "answers 0", 0.0); }
  void addEventCheck(double, double, std::string_view, double, double) override {
    unimplemented("addEventCheck", "does nothing");
  }
  void removeEventCheck(double, double) override {
    unimplemented("removeEventCheck", "does nothing");
  }
  void addBuff2Obj(double, double) override { unimplemented("addBuff2Obj", "does nothing"); }
  void addBuff2Player(double) override { unimplemented("addBuff2Player", "does nothing"); }
  void setObjAttr(double, double, double) override { unimplemented("setObjAttr", "does nothing"); }
  bool isObjAlive(double) override { return unimplemented("isObjAlive", "answers false", false); }
  double getAliveCount() override { return unimplemented("getAliveCount", "answers 0", 0.0); }
  double getKillCount() override { return unimplemented("getKillCount", "answers 0", 0.0); }
  void addTransit(double, std::string_view, double, double) override {
    unimplemented("addTransit", "does nothing");
  }
  double getRandomInt(double from, double) override {
    return unimplemented("getRandomInt", "answers the low end of the range", from);
  }
  double getWindowWidth() override { return unimplemented("getWindowWidth", "answers 0", 0.0); }
  void doScavenger(double) override { unimplemented("doScavenger", "does nothing"); }

  // --- operations the host offers that no module of the layer calls ---
  void setCurRange(double, double) override { unimplemented("setCurRange", "does nothing"); }
  void loadMonster(double, double, double, double, double) override {
    unimplemented("loadMonster", "does nothing");
  }
  void addAdventurer(double, double, double, double) override {
    unimplemented("addAdventurer", "does nothing");
  }
  void addCardPlayer(double, double, double, double, double) override {
    unimplemented("addCardPlayer", "does nothing");
  }
  void addTowerMonster(double, double, double, double, double) override {
    unimplemented("addTowerMonster", "does nothing");
  }
  void hideObject(double) override { unimplemented("hideObject", "does nothing"); }
  void showObject(double, double, double) override { unimplemented("showObject", "does nothing"); }
  void removeObject(double) override { unimplemented("removeObject", "does nothing"); }
  void killMonster(double) override { unimplemented("killMonster", "does nothing"); }
  void triggerSkill(double, double, double, double) override {
    unimplemented("triggerSkill", "does nothing");
  }
  void addBuff2All(double, double) override { unimplemented("addBuff2All", "does nothing"); }
  double getObjAttr(double, double) override {
    return unimplemented("getObjAttr", "answers 0", 0.0);
  }
  double getPlayerAttr(double) override { return unimplemented("getPlayerAttr", "answers 0", 0.0); }
  double getAliveCountById(double) override {
    return unimplemented("getAliveCountById", "answers 0", 0.0);
  }
  double getObjCamp(double) override { return unimplemented("getObjCamp", "answers 0", 0.0); }
  void setObjCamp(double, double) override { unimplemented("setObjCamp", "does nothing"); }
  double getObjState(double) override { return unimplemented("getObjState", "answers 0", 0.0); }
  void setObjPartImage(double, std::string_view, std::string_view) override {
    unimplemented("setObjPartImage", "does nothing");
  }
  void setObjAllImage(double, double) override { unimplemented("setObjAllImage", "does nothing"); }
  double getPlayerIdx() override { return unimplemented("getPlayerIdx", "answers 0", 0.0); }
  double getLeaderIdx() override { return unimplemented("getLeaderIdx", "answers 0", 0.0); }
  double getPartner1Idx() override { return unimplemented("getPartner1Idx", "answers 0", 0.0); }
  double getPartner2Idx() override { return unimplemented("getPartner2Idx", "answers 0", 0.0); }
  void addCopyTime(double) override { unimplemented("addCopyTime", "does nothing"); }
  void curWaveEnd() override { unimplemented("curWaveEnd", "does nothing"); }
  void showTransit(double) override { unimplemented("showTransit", "does nothing"); }
  void removeTransit(double) override { unimplemented("removeTransit", "does nothing"); }
  double getRandomFloat(double from, double) override {
    return unimplemented("getRandomFloat", "answers the low end of the range", from);
  }
  void PlayBgMusic(std::string_view) override { unimplemented("PlayBgMusic", "does nothing"); }
  void addLookAt(double) override { unimplemented("addLookAt", "does nothing"); }
  void removeLookAt(double) override { unimplemented("removeLookAt", "does nothing"); }
  void removeAllLookAt() override { unimplemented("removeAllLookAt", "does nothing"); }
  void bulletTime(bool, double) override { unimplemented("bulletTime", "does nothing"); }
  void setBtResult(double) override { unimplemented("setBtResult", "does nothing"); }
  void doScavenger2() override { unimplemented("doScavenger2", "does nothing"); }
  void setExpTowerHigh(double) override { unimplemented("setExpTowerHigh", "does nothing"); }
  void expTowerWin() override { unimplemented("expTowerWin", "does nothing"); }
  void expTowerLose() override { unimplemented("expTowerLose", "does nothing"); }
  void expTowerDown() override { unimplemented("expTowerDown", "does nothing"); }
  void loadFloorMonsters() override { unimplemented("loadFloorMonsters", "does nothing"); }
  bool expTowerHardMode() override {
    return unimplemented("expTowerHardMode", "answers false", false);
  }
  double caskHurdleHardMode() override {
    return unimplemented("caskHurdleHardMode", "answers 0", 0.0);
  }
  void setResultScore(std::string_view, double) override {
    unimplemented("setResultScore", "does nothing");
  }

 protected:
  // Writes the operation's line the first time it is called, and answers `answer`.
  template <class Answer>
  Answer unimplemented(std::string_view operation, std::string_view says, Answer answer) {
    unimplemented(operation, says);
    return answer;
  }
  void unimplemented(std::string_view operation, std::string_view does) {
    if (!told_.insert(operation).second || !log_)
      return;
    std::string line = "MapHost::";
    line.append(operation).append(" is not implemented by the host: it ").append(does);
    log_(line.append(" (said once)"));
  }

 private:
  Log log_;
  // The operations already named in the log; the names are the literals above.
  std::set<std::string_view> told_;
};

}  // namespace arpg::host
