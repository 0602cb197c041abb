#pragma once

#include <string>
#include <string_view>

namespace arpg::host {

// The host's object for one buff on one carrier (`mavBuffHost`), as a buff module sees it
// through `_exBuff`. Times are in milliseconds; attribute selectors are `eBuffAttr` values.
class BuffHost {
 public:
  virtual ~BuffHost() = default;

  virtual double getObjIdx() = 0;
  virtual double getBuffId() = 0;
  virtual void setBuffTime(double buffTm) = 0;
  virtual void addEvent(double evtType, double idx, std::string_view strFunc, double param) = 0;
  virtual void removeEvent(double evtType, double idx) = 0;
  virtual void playEffect(std::string_view effName) = 0;
  virtual void removeEffect(std::string_view effName) = 0;
  virtual void playEffectLabel(std::string_view effName, std::string_view labelName) = 0;
  virtual void showTip(double showTm, std::string_view strTip) = 0;
  virtual void setArmorValue(double armorVal) = 0;
  virtual void showArmorEffect(bool isShow) = 0;
  virtual void damageObjInArea(double radius, double dmgVal) = 0;
  virtual void damageObjSelf(double dmgVal) = 0;
  virtual void changeAttr(double attrIdx, double attrVal) = 0;
  virtual double getTableInt(std::string_view fieldName) = 0;
  virtual std::string getTableStr(std::string_view fieldName) = 0;
  virtual double getRandomInt(double from, double to) = 0;
};

}  // namespace arpg::host
