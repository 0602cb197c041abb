// The library's queries and conditions.
#include <cmath>

#include "script/ai_obj/ai_api.hpp"
#include "script/ai_obj/ai_funcs.hpp"
#include "script/ai_obj/ai_path.hpp"

namespace arpg::script::ai_obj::funcs {

using runtime::State;

namespace {

// The host index of the target: a target of 0 or less is none, which names the object itself.
double targetIndex(State& s) {
  double t = myAiObj(s).propertys.targetID;
  return t > 0 ? t : 0;
}

double distTo(State& s, double otherX, double otherY, std::string_view dir) {
  double dx = otherX - getMyPosX(s);
  double dy = otherY - getMyPosY(s);
  if (dir == "xy")
    return weightedLength(dx, dy);
  if (dir == "x")
    return std::abs(dx);
  return std::abs(dy) / 0.75;
}

bool compareDist(double d, double dist, std::string_view compare) {
  return compare == "<" ? d < dist : d > dist;
}

}  // namespace

double getScreenCenterX(State& s) {
  host::ObjHost& h = boundAi(s);
  return (h.aiScreenLeft() + h.aiScreenRight()) / 2;
}

double getScreenCenterY(State& s) {
  host::ObjHost& h = boundAi(s);
  return (h.aiMapRangeTop() + h.aiMapRangeBottom()) / 2;
}

double getScreenLeft(State& s) {
  return boundAi(s).aiScreenLeft();
}
double getScreenRight(State& s) {
  return boundAi(s).aiScreenRight();
}
double getMapRangeTop(State& s) {
  return boundAi(s).aiMapRangeTop();
}
double getMapRangeBottom(State& s) {
  return boundAi(s).aiMapRangeBottom();
}
double getMyPosX(State& s) {
  return boundAi(s).aiGetObjPosX(0);
}
double getMyPosY(State& s) {
  return boundAi(s).aiGetObjPosY(0);
}
double getTargetPosX(State& s) {
  return boundAi(s).aiGetObjPosX(targetIndex(s));
}
double getTargetPosY(State& s) {
  return boundAi(s).aiGetObjPosY(targetIndex(s));
}

double getPlayerPosX(State& s) {
  host::ObjHost& h = boundAi(s);
  return h.aiGetObjPosX(h.aiGetPlayerIdx());
}

double getPlayerPosY(State& s) {
  host::ObjHost& h = boundAi(s);
  return h.aiGetObjPosY(h.aiGetPlayerIdx());
}

double getMyDir(State& s) {
  return boundAi(s).aiGetObjDir(0);
}

double getTargetDist(State& s) {
  return distTo(s, getTargetPosX(s), getTargetPosY(s), "xy");
}
double getPlayerDist(State& s) {
  return distTo(s, getPlayerPosX(s), getPlayerPosY(s), "xy");
}
double getTimer(State& s) {
  return boundAi(s).aiGetTimer() / 1000;
}
double getRandom(State& s) {
  return boundAi(s).aiGetRandomFloat(0, 1);
}
double getMyHpPer(State& s) {
  return boundAi(s).aiGetCurHpPer();
}
double getHurtMeID(State& s) {
  return boundAi(s).aiWhoHurtMe();
}
double getSkillByCD(State& s) {
  return boundAi(s).aiGetSkillByCD();
}

const SkillObj* getSkillObj(State& s) {
  AiRecord& rec = myAiObj(s);
  for (const SkillObj& skill : rec.skills) {
    if (skill.idx == rec.propertys.skillID)
      return &skill;
  }
  return nullptr;
}

bool getIsCanAttack(State& s) {
  AiRecord& rec = myAiObj(s);
  if (rec.propertys.skillID < 0)
    return false;
  double target = rec.propertys.targetID;
  if (target <= 0 || boundAi(s).aiIsObjDead(target))
    return false;
  const SkillObj* skill = getSkillObj(s);
  // Without a record of the skill there is no reach to check: the object attacks where it is.
  if (!skill)
    return true;
  return std::abs(getTargetPosX(s) - getMyPosX(s)) < skill->rangeX &&
         std::abs(getTargetPosY(s) - getMyPosY(s)) < skill->rangeY;
}

bool checkTargetDist(State& s, double dist, std::string_view dir, std::string_view compare) {
  return compareDist(distTo(s, getTargetPosX(s), getTargetPosY(s), dir), dist, compare);
}

bool checkPlayerDist(State& s, double dist, std::string_view dir, std::string_view compare) {
  return compareDist(distTo(s, getPlayerPosX(s), getPlayerPosY(s), dir), dist, compare);
}

bool getIsInScreen(State& s, double outDist) {
  host::ObjHost& h = boundAi(s);
  double x = getMyPosX(s);
  return x > h.aiScreenLeft() - outDist && x < h.aiScreenRight() + outDist;
}

bool isCanSkillPerform(State& s) {
  return boundAi(s).aiCanSkillPerform(myAiObj(s).propertys.skillID);
}

bool getIsLeader(State& s) {
  return boundAi(s).aiIsLeader();
}

}  // namespace arpg::script::ai_obj::funcs
