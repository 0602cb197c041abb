#pragma once

#include <string_view>

#include "runtime/state.hpp"
#include "runtime/value.hpp"
#include "script/ai_obj/ai_record.hpp"
#include "script/ai_obj/ai_self.hpp"

// The behaviour library: what a behaviour graph's nodes do. Every function acts on the bound
// object and its record (`me`; a state will do); movements go through paths only.
namespace arpg::script::ai_obj::funcs {

// --- queries ---
double getScreenCenterX(const Self& me);
double getScreenCenterY(const Self& me);
double getScreenLeft(const Self& me);
double getScreenRight(const Self& me);
double getMapRangeTop(const Self& me);
double getMapRangeBottom(const Self& me);
double getMyPosX(const Self& me);
double getMyPosY(const Self& me);
// A target index of 0 or less names no target: the answers are the object's own.
double getTargetPosX(const Self& me);
double getTargetPosY(const Self& me);
double getPlayerPosX(const Self& me);
double getPlayerPosY(const Self& me);
double getMyDir(const Self& me);
double getTargetDist(const Self& me);
double getPlayerDist(const Self& me);
double getTimer(const Self& me);
double getRandom(const Self& me);
double getMyHpPer(const Self& me);
double getHurtMeID(const Self& me);
double getSkillByCD(const Self& me);
const SkillObj* getSkillObj(const Self& me);
bool getIsCanAttack(const Self& me);

// --- conditions ---
bool checkTargetDist(const Self& me, double dist, std::string_view dir,
                     std::string_view compare = "<");
bool checkPlayerDist(const Self& me, double dist, std::string_view dir,
                     std::string_view compare = "<");
bool getIsInScreen(const Self& me, double outDist);
bool isCanSkillPerform(const Self& me);
bool getIsLeader(const Self& me);

// --- actions ---
void setTarget(const Self& me, std::string_view type);
void setActionTarget(const Self& me, double idx);
void setTargetWithPlayer(const Self& me);
void lookAtTarget(const Self& me);
void setMyDir(const Self& me, double dir);
void setSkill(const Self& me, std::string_view skillType, double checkDist = 0,
              double checkPow = 0);
void attack(const Self& me);
void talk(const Self& me, std::string_view txt);
void talkRandomType(const Self& me, std::string_view type);
void clearAction(const Self& me);
void stand(const Self& me, double tm);
void moveTo(const Self& me, double x, double y);
void moveToAttack(const Self& me, double followTime, double standTime, bool isLookTarget,
                  runtime::Value noDir);
bool closeToTarget(const Self& me, double followTime, double standTime, bool isLookTarget,
                   runtime::Value noDir);
void aroundTarget(const Self& me, double dist, double standTime);
void goBackInScreen(const Self& me, double speedScale, double inDist, bool isRandomY);
void goBackBornPos(const Self& me, double standTime, bool isBornDir);
void randomWalk(const Self& me, double standTime, bool noDir = false);
void away(const Self& me, double awayDistX, double awayDistY, std::string_view dirType = "normal");
void sendToCopy(runtime::State& s, const runtime::Value& type, runtime::Args values);

}  // namespace arpg::script::ai_obj::funcs

namespace arpg::script::ai_obj {

// A point on the walkable band from which the chosen skill reaches the target. Without a skill
// record for the chosen index the point is the object's own (it attacks where it stands).
Point aiGetCanAttackPosition(const Self& me);

// Defines the global record `aiFuncs` with every member of the library.
void defineAiFuncs(runtime::State& state);

}  // namespace arpg::script::ai_obj
