// The library's actions.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "runtime/table.hpp"
#include "script/ai_log.hpp"
#include "script/ai_obj/ai_api.hpp"
#include "script/ai_obj/ai_funcs.hpp"
#include "script/ai_obj/ai_path.hpp"
#include "script/ai_obj/ai_queue.hpp"

namespace arpg::script::ai_obj::funcs {

using runtime::State;
using runtime::Table;
using runtime::Value;

namespace {

constexpr double kShortestPause = 0.01;
constexpr double kPhraseChance = 5000;
constexpr double kRetreatMargin = 30;
constexpr double kScreenInset = 50;
constexpr int kWalkColumns = 9;
constexpr int kWalkRows = 5;
constexpr char kNoSkillBubble[] = "没选技能";

double mySpeed(State& s) {
  const AiProperties& p = myAiObj(s).propertys;
  return p.speed * p.speedScale;
}

// A path of two points, both with facing code `code`.
void walk(State& s, Point from, Point to, double code, double speed) {
  const std::array<double, 8> posArr{from.x, from.y, code, 0, to.x, to.y, code, 0};
  aiMakeMoveToData(s, posArr, speed);
}

Point myPos(State& s) {
  return Point{getMyPosX(s), getMyPosY(s)};
}

// The global slot of the library, found at its first use: every approach and circling queues
// some of its members.
struct LibrarySlot {
  const Value* slot = nullptr;
};

// A library member as a queued action's function.
Value member(State& s, std::string_view name) {
  LibrarySlot& library = s.service<LibrarySlot>();
  if (!library.slot)
    library.slot = &s.globalRef("aiFuncs");
  const Value& lib = *library.slot;
  return lib.isTable() ? lib.table()->get(name) : Value();
}

// Queues the calls as one group, moved straight into the record's queue: a list of them would
// be copied call by call. (The calls are made before the record is looked up, so that nothing
// is queued when there is none.)
template <class... Actions>
void queue(State& s, Actions... actions) {
  ActionGroup& group = myAiObj(s).nextActions.emplace_back();
  (group.emplace_back(std::move(actions)), ...);
}

// With the automatic-phrase chance, one phrase of the list.
void maybeSay(State& s, const std::vector<std::string>& phrases) {
  if (phrases.empty())
    return;
  host::ObjHost& h = boundAi(s);
  if (!(h.aiGetRandomInt(0, 10000) < kPhraseChance))
    return;
  double pick = h.aiGetRandomInt(1, double(phrases.size()));
  if (pick >= 1 && pick <= double(phrases.size())) {
    talk(s, phrases[static_cast<std::size_t>(pick) - 1]);
  }
}

double uninterpolate(double a, double b, double f) {
  if (f == a || b == a)
    return 0;
  return (f - a) / (b - a);
}

// The cell of a position along a side of `cells` cells; a position or range of the host's that
// is NaN is reported and reads as the first cell.
int cellOf(State& s, double ratio, int cells) {
  double c = std::clamp(std::floor(ratio * cells), 0.0, double(cells - 1));
  return runtime::toInteger<int>(s.log(), "randomWalk", c).value_or(0);
}

}  // namespace

void setTarget(State& s, std::string_view type) {
  host::ObjHost& h = boundAi(s);
  AiRecord& rec = myAiObj(s);
  rec.propertys.targetID = h.aiGetTarget(type);
  h.aiSetTarget(rec.propertys.targetID);
}

void setActionTarget(State& s, double idx) {
  boundAi(s).aiSetTarget(idx);
}

void setTargetWithPlayer(State& s) {
  myAiObj(s).propertys.targetID = boundAi(s).aiGetPlayerIdx();
}

void lookAtTarget(State& s) {
  setMyDir(s, getTargetPosX(s) > getMyPosX(s) ? facing::kRight : facing::kLeft);
}

void setMyDir(State& s, double dir) {
  boundAi(s).aiChangeDir(dir);
}

void setSkill(State& s, std::string_view skillType, double, double) {
  host::ObjHost& h = boundAi(s);
  AiRecord& rec = myAiObj(s);
  double now = h.aiGetTimer();
  // Every think of most monsters chooses a skill: the ready ones are walked in place, not
  // gathered.
  auto ready = [now](const SkillObj& k) { return k.cd <= 0 || now - k.cdStartTime >= k.cd; };
  std::size_t count = 0;
  const SkillObj* only = nullptr;
  for (const SkillObj& skill : rec.skills) {
    if (ready(skill) && count++ == 0)
      only = &skill;
  }
  rec.propertys.skillID = -1;
  if (count == 0)
    return;
  if (count == 1) {
    rec.propertys.skillID = only->idx;
    return;
  }
  // The first ready skill that no later one beats.
  auto pickBy = [&](auto better) {
    const SkillObj* best = nullptr;
    for (const SkillObj& skill : rec.skills) {
      if (ready(skill) && (!best || better(&skill, best)))
        best = &skill;
    }
    return best;
  };
  auto rate = [](const SkillObj* k) { return k->rate.value_or(0); };
  const SkillObj* chosen = nullptr;
  if (skillType == "random") {
    double pick = h.aiGetRandomInt(1, double(count));
    if (pick >= 1 && pick <= double(count)) {
      auto nth = static_cast<std::size_t>(pick);
      for (const SkillObj& skill : rec.skills) {
        if (ready(skill) && --nth == 0) {
          chosen = &skill;
          break;
        }
      }
    }
  } else if (skillType == "minDist") {
    chosen = pickBy([](auto a, auto b) { return a->rangeX < b->rangeX; });
  } else if (skillType == "maxDist") {
    chosen = pickBy([](auto a, auto b) { return a->rangeX > b->rangeX; });
  } else if (skillType == "maxPow") {
    chosen = pickBy([&](auto a, auto b) { return rate(a) > rate(b); });
  } else if (skillType == "minPow") {
    chosen = pickBy([&](auto a, auto b) { return rate(a) < rate(b); });
  }
  if (chosen)
    rec.propertys.skillID = chosen->idx;
}

void attack(State& s) {
  host::ObjHost& h = boundAi(s);
  std::shared_ptr<AiRecord> rec = myAiObjShared(s);
  maybeSay(s, rec->autoTalks[1]);
  for (SkillObj& skill : rec->skills) {
    if (skill.idx == rec->propertys.skillID) {
      skill.cdStartTime = h.aiGetTimer();
      break;
    }
  }
  aiAttackObj(s, 0, rec->propertys.skillID);
  rec->atkBeginTime = h.aiGetTimer();
}

void talk(State& s, std::string_view txt) {
  boundAi(s).aiStoryTalk(0, 0, txt);
}

void talkRandomType(State& s, std::string_view type) {
  AiRecord& rec = myAiObj(s);
  auto it = rec.talkTypes.find(type);
  if (it == rec.talkTypes.end() || it->second.empty())
    return;
  const std::vector<std::size_t>& lines = it->second;
  double pick = boundAi(s).aiGetRandomInt(1, double(lines.size()));
  if (!(pick >= 1 && pick <= double(lines.size())))
    return;
  std::size_t pos = lines[std::size_t(pick) - 1];
  if (pos >= 1 && pos <= rec.talks.size())
    talk(s, rec.talks[pos - 1].text);
}

void clearAction(State& s) {
  AiRecord& rec = myAiObj(s);
  rec.nextActions.clear();
  rec.isClearAllAction = true;
  aiClearTargetAround(s);
}

void stand(State& s, double tm) {
  double pause = std::max(kShortestPause, tm * (1 - myAiObj(s).propertys.activityValue));
  Point p = myPos(s);
  const std::array<double, 8> posArr{p.x, p.y, facing::kKeep, 0, p.x, p.y, facing::kKeep, pause};
  aiMakeMoveToData(s, posArr, 0);
}

void moveTo(State& s, double x, double y) {
  walk(s, myPos(s), Point{x, y}, facing::kTravel, mySpeed(s));
}

bool closeToTarget(State& s, double, double standTime, bool isLookTarget, Value noDir) {
  bool keep = noDir.isNil() || noDir.truthy();
  AiRecord& rec = myAiObj(s);
  if (rec.propertys.skillID < 0) {
    talk(s, kNoSkillBubble);
    return false;
  }
  double code = keep ? facing::kKeep : isLookTarget ? facing::kTarget : facing::kTravel;
  double target = rec.propertys.targetID;
  if (target < 0 || boundAi(s).aiIsObjDead(target))
    return false;
  if (getIsCanAttack(s)) {
    if (!keep)
      lookAtTarget(s);
    return true;
  }
  Point from = myPos(s);
  walk(s, from, aiGetCanAttackPosition(s), code, mySpeed(s));
  if (!keep)
    queue(s, aiNextAction(member(s, "lookAtTarget")));
  if (standTime > 0 && rec.propertys.activityValue < 1) {
    queue(s, aiNextAction(member(s, "stand"), {standTime}));
  }
  return true;
}

void moveToAttack(State& s, double followTime, double standTime, bool isLookTarget, Value noDir) {
  if (closeToTarget(s, followTime, standTime, isLookTarget, std::move(noDir))) {
    queue(s, aiNextAction(member(s, "attack")));
  }
}

void aroundTarget(State& s, double dist, double standTime) {
  host::ObjHost& h = boundAi(s);
  AiRecord& rec = myAiObj(s);
  std::shared_ptr<AiRecord> target = targetAiObj(s);
  if (!target) {
    // No target, or one without slots to offer (a player without a behaviour).
    stand(s, standTime);
    return;
  }
  AroundData& around = target->aroundData;
  std::array<std::size_t, kSlotCount / 2> freeLeft{}, freeRight{};
  std::size_t nLeft = 0, nRight = 0;
  for (std::size_t i : around.left) {
    if (around.slots[i].idx <= 0)
      freeLeft[nLeft++] = i;
  }
  for (std::size_t i : around.right) {
    if (around.slots[i].idx <= 0)
      freeRight[nRight++] = i;
  }
  bool useLeft = nLeft > nRight;
  std::size_t count = useLeft ? nLeft : nRight;
  if (count == 0) {
    stand(s, standTime);
    return;
  }
  double pick = h.aiGetRandomInt(1, double(count));
  std::size_t at = pick >= 1 && pick <= double(count) ? std::size_t(pick) - 1 : 0;
  AroundSlot& slot = around.slots[useLeft ? freeLeft[at] : freeRight[at]];
  slot.idx = rec.propertys.myID;
  double ox = slot.x * dist + h.aiGetRandomInt(-30, 30);
  double oy = slot.y + h.aiGetRandomInt(-15, 15);
  double tx = getTargetPosX(s), ty = getTargetPosY(s);
  if (tx + ox <= h.aiScreenLeft() || tx + ox >= h.aiScreenRight())
    ox = -ox;
  Point goal{tx + ox, ty + oy};
  if (goal.y <= h.aiMapRangeBottom()) {
    goal.y = h.aiMapRangeBottom() + h.aiGetRandomInt(1, 5);
  } else if (goal.y >= h.aiMapRangeTop()) {
    goal.y = h.aiMapRangeTop() - h.aiGetRandomInt(1, 5);
  }
  walk(s, myPos(s), goal, facing::kTarget, mySpeed(s));
  queue(s, aiNextAction(member(s, "stand"), {standTime}),
        aiNextAction(s.global("aiClearTargetAround")));
}

void goBackInScreen(State& s, double speedScale, double inDist, bool isRandomY) {
  host::ObjHost& h = boundAi(s);
  Point from = myPos(s);
  double centre = getScreenCenterX(s);
  if (from.x == centre)
    return;
  double goalX = from.x < centre ? h.aiScreenLeft() + inDist : h.aiScreenRight() - inDist;
  double goalY = isRandomY ? h.aiGetRandomFloat(h.aiMapRangeBottom(), h.aiMapRangeTop()) : from.y;
  walk(s, from, Point{goalX, goalY}, facing::kTravel, mySpeed(s) * speedScale);
}

void goBackBornPos(State& s, double standTime, bool isBornDir) {
  AiRecord& rec = myAiObj(s);
  const AiProperties& p = rec.propertys;
  Point from = myPos(s);
  double speed = mySpeed(s);
  if (standTime > 0 && p.activityValue < 1) {
    double bornDir = p.bornDir;
    stand(s, standTime);
    auto posArr =
        Table::list({from.x, from.y, facing::kTravel, 0, p.bornX, p.bornY, facing::kTravel, 0});
    queue(s, aiNextAction(s.global("aiMakeMoveToData"), {Value(posArr), speed}),
          aiNextAction(member(s, "setMyDir"), {bornDir}));
    return;
  }
  walk(s, from, Point{p.bornX, p.bornY}, facing::kTravel, speed);
  if (isBornDir)
    queue(s, aiNextAction(member(s, "setMyDir"), {p.bornDir}));
}

void randomWalk(State& s, double standTime, bool noDir) {
  host::ObjHost& h = boundAi(s);
  std::shared_ptr<AiRecord> rec = myAiObjShared(s);
  maybeSay(s, rec->autoTalks[0]);
  double code = noDir ? facing::kKeep : facing::kTravel;
  double left = h.aiScreenLeft(), right = h.aiScreenRight();
  double bottom = h.aiMapRangeBottom(), top = h.aiMapRangeTop();
  double cellW = (right - left) / kWalkColumns, cellH = (top - bottom) / kWalkRows;
  Point from = myPos(s);
  int myCol = cellOf(s, uninterpolate(left, right, from.x), kWalkColumns);
  int myRow = cellOf(s, uninterpolate(bottom, top, from.y), kWalkRows);
  constexpr int kOthers = kWalkColumns * kWalkRows - 1;
  double pick = h.aiGetRandomInt(1, kOthers);
  int n = pick >= 1 && pick <= kOthers ? static_cast<int>(pick) : 1;
  // The n-th cell, row by row, skipping the object's own.
  int cell = n - 1;
  if (cell >= myRow * kWalkColumns + myCol)
    ++cell;
  int col = cell % kWalkColumns, row = cell / kWalkColumns;
  double gx = left + (col + h.aiGetRandom()) * cellW;
  double gy = bottom + (row + h.aiGetRandom()) * cellH;
  walk(s, from, Point{gx, gy}, code, mySpeed(s));
  queue(s, aiNextAction(member(s, "stand"), {standTime}));
}

void away(State& s, double awayDistX, double awayDistY, std::string_view dirType) {
  host::ObjHost& h = boundAi(s);
  double code = dirType == "normal"         ? facing::kTravel
                : dirType == "lookAtTarget" ? facing::kTarget
                                            : facing::kKeep;
  Point me = myPos(s);
  double tx = getTargetPosX(s), ty = getTargetPosY(s);
  double shiftY = ty > getScreenCenterY(s) ? -awayDistY : awayDistY;
  Point goal{0, me.y};
  if (me.x < tx) {
    goal.x = me.x - awayDistX;
    if (goal.x < h.aiScreenLeft() + kRetreatMargin)
      goal = Point{tx + awayDistX, me.y + shiftY};
  } else {
    goal.x = me.x + awayDistX;
    if (goal.x > h.aiScreenRight() - kRetreatMargin)
      goal = Point{tx - awayDistX, me.y + shiftY};
  }
  walk(s, me, goal, code, mySpeed(s));
}

void sendToCopy(State& s, const Value& type, runtime::Args values) {
  auto datas = Table::make();
  for (const Value& v : values)
    datas->append(v);
  auto event = Table::make();
  event->set("datas", datas);
  s.invokeGlobal("dispatchEvent", {Value("ai"), type, Value(event)});
}

}  // namespace arpg::script::ai_obj::funcs

namespace arpg::script::ai_obj {

Point aiGetCanAttackPosition(runtime::State& s) {
  host::ObjHost& h = boundAi(s);
  const SkillObj* skill = funcs::getSkillObj(s);
  double bottom = h.aiMapRangeBottom(), top = h.aiMapRangeTop();
  auto clampY = [&](double y) { return std::max(bottom, std::min(top, y)); };
  if (!skill) {
    const AiProperties& p = myAiObj(s).propertys;
    s.log().write(aiLogLine("aiGetCanAttackPosition: object " + runtime::formatNumber(p.myID) +
                            " has no skill " + runtime::formatNumber(p.skillID) +
                            "; it attacks where it stands"));
    return Point{funcs::getMyPosX(s), clampY(funcs::getMyPosY(s))};
  }
  double rx = skill->rangeX, ry = skill->rangeY;
  double tx = funcs::getTargetPosX(s), ty = funcs::getTargetPosY(s);
  double y = clampY(ty + h.aiGetRandomFloat(-0.8 * ry, 0.8 * ry));
  double leftX =
      std::max(h.aiScreenLeft() + funcs::kScreenInset, tx - h.aiGetRandomFloat(0.7 * rx, 0.9 * rx));
  double rightX = std::min(h.aiScreenRight() - funcs::kScreenInset,
                           tx + h.aiGetRandomFloat(0.7 * rx, 0.9 * rx));
  double mx = funcs::getMyPosX(s);
  return Point{std::abs(leftX - mx) < std::abs(rightX - mx) ? leftX : rightX, y};
}

}  // namespace arpg::script::ai_obj
