#pragma once

#include <string_view>

#include "runtime/state.hpp"
#include "runtime/value.hpp"
#include "script/ai_obj/ai_record.hpp"

// The behaviour library: what a behaviour graph's nodes do. Every function acts on the bound
// object and its record; movements go through paths only.
namespace arpg::script::ai_obj::funcs {

// --- queries ---
double getScreenCenterX(runtime::State& s);
double getScreenCenterY(runtime::State& s);
double getScreenLeft(runtime::State& s);
double getScreenRight(runtime::State& s);
double getMapRangeTop(runtime::State& s);
double getMapRangeBottom(runtime::State& s);
double getMyPosX(runtime::State& s);
double getMyPosY(runtime::State& s);
// A target index of 0 or less names no target: the answers are the object's own.
double getTargetPosX(runtime::State& s);
double getTargetPosY(runtime::State& s);
double getPlayerPosX(runtime::State& s);
double getPlayerPosY(runtime::State& s);
double getMyDir(runtime::State& s);
double getTargetDist(runtime::State& s);
double getPlayerDist(runtime::State& s);
double getTimer(runtime::State& s);
double getRandom(runtime::State& s);
double getMyHpPer(runtime::State& s);
double getHurtMeID(runtime::State& s);
double getSkillByCD(runtime::State& s);
const SkillObj* getSkillObj(runtime::State& s);
bool getIsCanAttack(runtime::State& s);

// --- conditions ---
bool checkTargetDist(runtime::State& s, double dist, std::string_view dir,
                     std::string_view compare = "<");
bool checkPlayerDist(runtime::State& s, double dist, std::string_view dir,
                     std::string_view compare = "<");
bool getIsInScreen(runtime::State& s, double outDist);
bool isCanSkillPerform(runtime::State& s);
bool getIsLeader(runtime::State& s);

// --- actions ---
void setTarget(runtime::State& s, std::string_view type);
void setActionTarget(runtime::State& s, double idx);
void setTargetWithPlayer(runtime::State& s);
void lookAtTarget(runtime::State& s);
void setMyDir(runtime::State& s, double dir);
void setSkill(runtime::State& s, std::string_view skillType, double checkDist = 0,
              double checkPow = 0);
void attack(runtime::State& s);
void talk(runtime::State& s, std::string_view txt);
void talkRandomType(runtime::State& s, std::string_view type);
void clearAction(runtime::State& s);
void stand(runtime::State& s, double tm);
void moveTo(runtime::State& s, double x, double y);
void moveToAttack(runtime::State& s, double followTime, double standTime, bool isLookTarget,
                  runtime::Value noDir);
bool closeToTarget(runtime::State& s, double followTime, double standTime, bool isLookTarget,
                   runtime::Value noDir);
void aroundTarget(runtime::State& s, double dist, double standTime);
void goBackInScreen(runtime::State& s, double speedScale, double inDist, bool isRandomY);
void goBackBornPos(runtime::State& s, double standTime, bool isBornDir);
void randomWalk(runtime::State& s, double standTime, bool noDir = false);
void away(runtime::State& s, double awayDistX, double awayDistY,
          std::string_view dirType = "normal");
void sendToCopy(runtime::State& s, const runtime::Value& type, runtime::Args values);

}  // namespace arpg::script::ai_obj::funcs

namespace arpg::script::ai_obj {

// A point on the walkable band from which the chosen skill reaches the target. Without a skill
// record for the chosen index the point is the object's own (it attacks where it stands).
Point aiGetCanAttackPosition(runtime::State& s);

// Defines the global record `aiFuncs` with every member of the library.
void defineAiFuncs(runtime::State& state);

}  // namespace arpg::script::ai_obj
