// The library's queries and conditions.
#include <cmath>

#include "script/ai_obj/ai_api.hpp"
#include "script/ai_obj/ai_funcs.hpp"
#include "script/ai_obj/ai_path.hpp"

namespace arpg::script::ai_obj::funcs {

namespace {

// The host index of the target: a target of 0 or less is none, which names the object itself.
double targetIndex(const Self& me) {
  double t = me.rec().propertys.targetID;
  return t > 0 ? t : 0;
}

// "xy" gives the weighted length, "x" the plain horizontal gap, and any other text, "y" included,
// the vertical gap. Dividing by 0.75 gives that gap the same weight as in "xy", as 1 / 0.75 is
// sqrt(16/9): with dx 0 and dy 30 both answer 40.
double distTo(const Self& me, double otherX, double otherY, std::string_view dir) {
  double dx = otherX - getMyPosX(me);
  double dy = otherY - getMyPosY(me);
  if (dir == "xy")
    return weightedLength(dx, dy);
  if (dir == "x")
    return std::abs(dx);
  return std::abs(dy) / 0.75;
}

// Any text other than "<" asks for greater than. Both tests are strict, so a distance equal to the
// limit fails either way.
bool compareDist(double d, double dist, std::string_view compare) {
  return compare == "<" ? d < dist : d > dist;
}

}  // namespace

double getScreenCenterX(const Self& me) {
  host::ObjHost& h = me.h();
  return (h.aiScreenLeft() + h.aiScreenRight()) / 2;
}

double getScreenCenterY(const Self& me) {
  host::ObjHost& h = me.h();
  return (h.aiMapRangeTop() + h.aiMapRangeBottom()) / 2;
}

double getScreenLeft(const Self& me) {
  return me.h().aiScreenLeft();
}
double getScreenRight(const Self& me) {
  return me.h().aiScreenRight();
}
double getMapRangeTop(const Self& me) {
  return me.h().aiMapRangeTop();
}
double getMapRangeBottom(const Self& me) {
  return me.h().aiMapRangeBottom();
}
double getMyPosX(const Self& me) {
  return me.h().aiGetObjPosX(0);
}
double getMyPosY(const Self& me) {
  return me.h().aiGetObjPosY(0);
}
// Without a target this is the object's own position, so getTargetDist is then 0 and a "<" check
// with a positive limit passes.
double getTargetPosX(const Self& me) {
  return me.h().aiGetObjPosX(targetIndex(me));
}
double getTargetPosY(const Self& me) {
  return me.h().aiGetObjPosY(targetIndex(me));
}

double getPlayerPosX(const Self& me) {
  host::ObjHost& h = me.h();
  return h.aiGetObjPosX(h.aiGetPlayerIdx());
}

double getPlayerPosY(const Self& me) {
  host::ObjHost& h = me.h();
  return h.aiGetObjPosY(h.aiGetPlayerIdx());
}

double getMyDir(const Self& me) {
  return me.h().aiGetObjDir(0);
}

double getTargetDist(const Self& me) {
  return distTo(me, getTargetPosX(me), getTargetPosY(me), "xy");
}
double getPlayerDist(const Self& me) {
  return distTo(me, getPlayerPosX(me), getPlayerPosY(me), "xy");
}
// The host's clock counts milliseconds, as the skills' cooldowns do: 2500 reads as 2.5 seconds.
double getTimer(const Self& me) {
  return me.h().aiGetTimer() / 1000;
}
double getRandom(const Self& me) {
  return me.h().aiGetRandomFloat(0, 1);
}
double getMyHpPer(const Self& me) {
  return me.h().aiGetCurHpPer();
}
double getHurtMeID(const Self& me) {
  return me.h().aiWhoHurtMe();
}
double getSkillByCD(const Self& me) {
  return me.h().aiGetSkillByCD();
}

// The first skill with the chosen number wins. The pointer leads into the record's own list, so it
// must not outlive a change to that list or the record.
const SkillObj* getSkillObj(const Self& me) {
  AiRecord& rec = me.rec();
  for (const SkillObj& skill : rec.skills) {
    if (skill.idx == rec.propertys.skillID)
      return &skill;
  }
  return nullptr;
}

bool getIsCanAttack(const Self& me) {
  AiRecord& rec = me.rec();
  if (rec.propertys.skillID < 0)
    return false;
  double target = rec.propertys.targetID;
  // Settled before any position is read: without a target the gaps below would be 0 and pass for
  // any positive range.
  if (target <= 0 || me.h().aiIsObjDead(target))
    return false;
  const SkillObj* skill = getSkillObj(me);
  // Without a record of the skill there is no reach to check: the object attacks where it is.
  if (!skill)
    return true;
  // Reach is a box on raw coordinates, without the y weight of distTo, and its edge is outside: at
  // rangeX 100 a gap of 100 fails.
  return std::abs(getTargetPosX(me) - getMyPosX(me)) < skill->rangeX &&
         std::abs(getTargetPosY(me) - getMyPosY(me)) < skill->rangeY;
}

bool checkTargetDist(const Self& me, double dist, std::string_view dir, std::string_view compare) {
  return compareDist(distTo(me, getTargetPosX(me), getTargetPosY(me), dir), dist, compare);
}

bool checkPlayerDist(const Self& me, double dist, std::string_view dir, std::string_view compare) {
  return compareDist(distTo(me, getPlayerPosX(me), getPlayerPosY(me), dir), dist, compare);
}

// Only x is tested. With edges 0 and 960 and an outDist of 50, -49 is inside and -50 is not.
bool getIsInScreen(const Self& me, double outDist) {
  host::ObjHost& h = me.h();
  double x = getMyPosX(me);
  return x > h.aiScreenLeft() - outDist && x < h.aiScreenRight() + outDist;
}

bool isCanSkillPerform(const Self& me) {
  return me.h().aiCanSkillPerform(me.rec().propertys.skillID);
}

bool getIsLeader(const Self& me) {
  return me.h().aiIsLeader();
}

}  // namespace arpg::script::ai_obj::funcs
