// The library's actions.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/format.hpp"
#include "runtime/global_slot.hpp"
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

// The floor of a pause in stand, which would otherwise reach 0 at an activity value of 1 and go
// negative above it.
constexpr double kShortestPause = 0.01;
// Compared with a draw from 0 to 10000, so a phrase comes about half the time.
constexpr double kPhraseChance = 5000;
// How near the screen edge a retreat may end before `away` sends the object past its target
// instead.
constexpr double kRetreatMargin = 30;
// Attack positions are held this far inside the left and right screen edges.
constexpr double kScreenInset = 50;
// With kWalkRows this makes 45 cells, of which randomWalk can choose 44: all but the object's own.
constexpr int kWalkColumns = 9;
constexpr int kWalkRows = 5;
constexpr char kNoSkillBubble[] = "没选技能";

// Read from the record at each call, so a changed speed or scale counts from the next path on; a
// path already made got its speed as a number.
double mySpeed(const Self& me) {
  const AiProperties& p = me.rec().propertys;
  return p.speed * p.speedScale;
}

// A path of two points, both with facing code `code`.
void walk(const Self& me, Point from, Point to, double code, double speed) {
  // Four numbers to a point: x, y, facing code, pause. Both pauses are 0, so this path only moves;
  // a pause after it has to be queued.
  const std::array<double, 8> posArr{from.x, from.y, code, 0, to.x, to.y, code, 0};
  aiMakeMoveToData(me, posArr, speed);
}

Point myPos(const Self& me) {
  return Point{getMyPosX(me), getMyPosY(me)};
}

// The members of the library that the library queues.
enum class Member : std::uint8_t { lookAtTarget, stand, attack, setMyDir };
// Must match the number of Member values, whose order must also be that of kNames in member(): the
// enum value is the index into both arrays.
constexpr std::size_t kMembers = 4;

// The global slot of the library, found at its first use, and where each queued member stood in
// it when last read: every approach and circling queues some of them. Both are read by name each
// time, as a script may replace the library or any member of it.
struct LibrarySlot {
  const Value* slot = nullptr;
  std::array<std::uint32_t, kMembers> at{};
};

// A library member as a queued action's function.
Value member(State& s, Member m) {
  static const std::array<Value, kMembers> kNames{Value("lookAtTarget"), Value("stand"),
                                                  Value("attack"), Value("setMyDir")};
  LibrarySlot& library = s.service<LibrarySlot>();
  if (!library.slot)
    library.slot = &s.globalRef("aiFuncs");
  // If a script has put something other than a table in `aiFuncs`, the answer is nil and the
  // queued action carries no function; nothing is raised here.
  const runtime::TablePtr& lib = library.slot->table();
  if (!lib)
    return Value();
  auto i = static_cast<std::size_t>(m);
  // A table with a hook is read through `get`, not by the remembered position.
  if (lib->hook()) [[unlikely]]
    return lib->get(kNames[i]);
  const Value* found = lib->findOwnAt(kNames[i], library.at[i]);
  return found ? *found : Value();
}

// The global a circling queues after its pause, read by name each time (a script may replace
// it) through its slot.
struct ClearTargetAround {
  static constexpr std::string_view kName = "aiClearTargetAround";
};

// Queues the calls as one group, moved straight into the record's queue: a list of them would
// be copied call by call. (The calls are made before the record is looked up, so that nothing
// is queued when there is none.)
template <class... Actions>
void queue(const Self& me, Actions... actions) {
  // The group is appended first and then filled in the order of the arguments. The actions were
  // built by the caller before this line, so no append to nextActions comes between and the
  // reference stays valid.
  ActionGroup& group = me.rec().nextActions.emplace_back();
  (group.emplace_back(std::move(actions)), ...);
}

// With the automatic-phrase chance, one phrase of the list.
void maybeSay(const Self& me, const std::vector<std::string>& phrases) {
  if (phrases.empty())
    return;
  host::ObjHost& h = me.h();
  // Written as a negated comparison so that a NaN from the host also means no phrase.
  if (!(h.aiGetRandomInt(0, 10000) < kPhraseChance))
    return;
  // The draw counts from 1, hence the -1 at the lookup. A draw outside the list, or one that is no
  // integer, says nothing rather than reading past the end.
  double pick = h.aiGetRandomInt(1, double(phrases.size()));
  std::optional<std::size_t> n = runtime::toInteger<std::size_t>(pick);
  if (n && pick >= 1 && pick <= double(phrases.size())) {
    talk(me, phrases[*n - 1]);
  }
}

// Where `f` lies between `a` and `b`, as a ratio: 200 between 100 and 500 gives 0.25. A range of
// no width answers 0 instead of dividing by zero.
double uninterpolate(double a, double b, double f) {
  if (f == a || b == a)
    return 0;
  return (f - a) / (b - a);
}

// The cell of a position along a side of `cells` cells; a position or range of the host's that
// is NaN is reported and reads as the first cell.
int cellOf(State& s, double ratio, int cells) {
  // The clamp takes in positions on or beyond the edges: ratio 1 over 9 cells gives 9 and becomes
  // 8, ratio -0.2 gives -2 and becomes 0. NaN passes through the clamp and is caught by the
  // conversion below.
  double c = std::clamp(std::floor(ratio * cells), 0.0, double(cells - 1));
  return runtime::toInteger<int>(s.log(), "randomWalk", c).value_or(0);
}

}  // namespace

// Keeps the record and the host on the same target: the host's choice is stored, then set as its
// current one. setActionTarget changes only the host's side and setTargetWithPlayer only the
// record's.
void setTarget(const Self& me, std::string_view type) {
  host::ObjHost& h = me.h();
  AiRecord& rec = me.rec();
  rec.propertys.targetID = h.aiGetTarget(type);
  h.aiSetTarget(rec.propertys.targetID);
}

void setActionTarget(const Self& me, double idx) {
  me.h().aiSetTarget(idx);
}

void setTargetWithPlayer(const Self& me) {
  me.rec().propertys.targetID = me.h().aiGetPlayerIdx();
}

void lookAtTarget(const Self& me) {
  // Equal positions turn the object left. That includes having no target, since the target's
  // position is then the object's own.
  setMyDir(me, getTargetPosX(me) > getMyPosX(me) ? facing::kRight : facing::kLeft);
}

void setMyDir(const Self& me, double dir) {
  me.h().aiChangeDir(dir);
}

// Leaves the choice in the record's skillID, where closeToTarget, attack and
// aiGetCanAttackPosition find it.
void setSkill(const Self& me, std::string_view skillType, double, double) {
  host::ObjHost& h = me.h();
  AiRecord& rec = me.rec();
  // The time is read once, so the counting pass and the choosing pass agree on which skills are
  // ready. With cd 3000 started at 10000, a skill is ready from 13000 on.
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
  // Reset before choosing, so that no ready skill, an unknown type or an unusable draw all leave
  // -1, which closeToTarget takes as no skill chosen.
  rec.propertys.skillID = -1;
  if (count == 0)
    return;
  // A single ready skill is taken whatever `skillType` says, even when the type is unknown.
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
  // A skill without a rate counts as 0, so among positive rates "minPow" prefers it and "maxPow"
  // passes it over.
  auto rate = [](const SkillObj* k) { return k->rate.value_or(0); };
  const SkillObj* chosen = nullptr;
  if (skillType == "random") {
    double pick = h.aiGetRandomInt(1, double(count));
    std::optional<std::size_t> n = runtime::toInteger<std::size_t>(pick);
    if (n && pick >= 1 && pick <= double(count)) {
      std::size_t nth = *n;
      for (const SkillObj& skill : rec.skills) {
        // Only ready skills count down, because `ready` is tested first. With A ready, B cooling
        // and C ready, a draw of 2 drops to 1 at A, skips B and reaches 0 at C.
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

void attack(const Self& me) {
  // Held by shared ownership, so the record outlives the host calls below even if one of them
  // leads to its removal from the store.
  std::shared_ptr<AiRecord> rec = myAiObjShared(me.s, me.h());
  maybeSay(me, rec->autoTalks[1]);
  // The phrase and the attack are calls of the host: the object is reached again after each.
  for (SkillObj& skill : rec->skills) {
    if (skill.idx == rec->propertys.skillID) {
      // The cooldown starts before the attack is tried and whatever it answers, so an attempt
      // without an enemy uses up the skill too.
      skill.cdStartTime = me.h().aiGetTimer();
      break;
    }
  }
  aiAttackObj(me.h(), 0, rec->propertys.skillID);
  // Stamped after the attempt and regardless of its answer, like the cooldown above.
  rec->atkBeginTime = me.h().aiGetTimer();
}

void talk(const Self& me, std::string_view txt) {
  me.h().aiStoryTalk(0, 0, txt);
}

void talkRandomType(const Self& me, std::string_view type) {
  AiRecord& rec = me.rec();
  // Two steps of 1-based positions: the type gives a list of positions, and each points into
  // rec.talks. With positions {4, 7}, a draw of 2 gives 7, which is talks[6].
  auto it = rec.talkTypes.find(type);
  if (it == rec.talkTypes.end() || it->second.empty())
    return;
  const std::vector<std::size_t>& lines = it->second;
  double pick = me.h().aiGetRandomInt(1, double(lines.size()));
  // Also turns away NaN, which must not reach the cast below.
  if (!(pick >= 1 && pick <= double(lines.size())))
    return;
  std::size_t pos = lines[std::size_t(pick) - 1];
  if (pos >= 1 && pos <= rec.talks.size())
    talk(me, rec.talks[pos - 1].text);
}

void clearAction(const Self& me) {
  AiRecord& rec = me.rec();
  rec.nextActions.clear();
  rec.isClearAllAction = true;
  // aroundTarget leaves the release of its slot to a queued action. Emptying the queue drops that
  // action, so the release is called directly here; without it the slot would stay taken.
  aiClearTargetAround(me.s, me.h().aiGetObjIdx(), rec);
}

void stand(const Self& me, double tm) {
  // The more active the object, the shorter the pause: 2000 at activity 0.25 becomes 1500. The
  // constant stands first in std::max so that a NaN product also yields the shortest pause.
  double pause = std::max(kShortestPause, tm * (1 - me.rec().propertys.activityValue));
  Point p = myPos(me);
  // Standing is a path too: the same point twice, at speed 0, with the pause on the second point
  // and the facing kept.
  const std::array<double, 8> posArr{p.x, p.y, facing::kKeep, 0, p.x, p.y, facing::kKeep, pause};
  aiMakeMoveToData(me, posArr, 0);
}

// The point is passed on as given; unlike aroundTarget, nothing here brings it inside the walkable
// band.
void moveTo(const Self& me, double x, double y) {
  walk(me, myPos(me), Point{x, y}, facing::kTravel, mySpeed(me));
}

// True means that an attack makes sense, now or after the walk made here, and moveToAttack queues
// one on that answer. False means no skill, no target or a dead one, and no path is made.
bool closeToTarget(const Self& me, double, double standTime, bool isLookTarget, Value noDir) {
  // A missing `noDir` counts as true: the facing is kept and no turn is made. `isLookTarget`
  // matters only when `noDir` is given as false.
  bool keep = noDir.isNil() || noDir.truthy();
  AiRecord& rec = me.rec();
  if (rec.propertys.skillID < 0) {
    talk(me, kNoSkillBubble);
    return false;
  }
  double code = keep ? facing::kKeep : isLookTarget ? facing::kTarget : facing::kTravel;
  double target = rec.propertys.targetID;
  // The sign is tested first, so the host is not asked about a negative index.
  if (target < 0 || me.h().aiIsObjDead(target))
    return false;
  // Already in reach: no walk and no pause, so the attack that moveToAttack adds is not held up by
  // either.
  if (getIsCanAttack(me)) {
    if (!keep)
      lookAtTarget(me);
    return true;
  }
  Point from = myPos(me);
  walk(me, from, aiGetCanAttackPosition(me), code, mySpeed(me));
  // The turn is queued, not made now, so it compares the positions as they are when it runs; the
  // target may have moved by then.
  if (!keep)
    queue(me, aiNextAction(member(me.s, Member::lookAtTarget)));
  // At an activity of 1 or more the pause would shrink to the shortest one, so it is left out.
  if (standTime > 0 && rec.propertys.activityValue < 1) {
    queue(me, aiNextAction(member(me.s, Member::stand), {standTime}));
  }
  return true;
}

void moveToAttack(const Self& me, double followTime, double standTime, bool isLookTarget,
                  Value noDir) {
  if (closeToTarget(me, followTime, standTime, isLookTarget, std::move(noDir))) {
    // Added last, behind the turn and the pause that closeToTarget may have queued.
    queue(me, aiNextAction(member(me.s, Member::attack)));
  }
}

// Takes a free place around the target, walks there, pauses, then gives the place back. The places
// belong to the target's record and are shared by those who circle it.
void aroundTarget(const Self& me, double dist, double standTime) {
  host::ObjHost& h = me.h();
  AiRecord& rec = me.rec();
  std::shared_ptr<AiRecord> target = targetAiObj(me.s, rec);
  if (!target) {
    // No target, or one without slots to offer (a player without a behaviour).
    stand(me, standTime);
    return;
  }
  AroundData& around = target->aroundData;
  // Each array holds half of the slots, so neither side of AroundData may list more than
  // kSlotCount / 2.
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
  // The side with more free slots wins, and a tie goes right. `count` is thus the larger number,
  // and 0 means that both sides are full.
  bool useLeft = nLeft > nRight;
  std::size_t count = useLeft ? nLeft : nRight;
  if (count == 0) {
    stand(me, standTime);
    return;
  }
  double pick = h.aiGetRandomInt(1, double(count));
  // An unusable draw falls back to the first free slot, so `at` stays within the filled part of
  // the array.
  std::size_t at = pick >= 1 && pick <= double(count) ? std::size_t(pick) - 1 : 0;
  AroundSlot& slot = around.slots[useLeft ? freeLeft[at] : freeRight[at]];
  // Taken before the walk starts, so another object that thinks in the meantime sees it as
  // occupied.
  slot.idx = rec.propertys.myID;
  // `dist` scales only the horizontal offset; slot.y is added as it is. The random parts keep
  // objects from stopping on exactly the same spots.
  double ox = slot.x * dist + h.aiGetRandomInt(-30, 30);
  double oy = slot.y + h.aiGetRandomInt(-15, 15);
  double tx = getTargetPosX(me), ty = getTargetPosY(me);
  // A place at or beyond a screen edge is mirrored to the other side of the target: on a screen
  // from 0 to 800, target 760 and offset 100 give 860, so the goal becomes 660.
  if (tx + ox <= h.aiScreenLeft() || tx + ox >= h.aiScreenRight())
    ox = -ox;
  Point goal{tx + ox, ty + oy};
  if (goal.y <= h.aiMapRangeBottom()) {
    // Moved 1 to 5 units inside the band instead of onto its very edge.
    goal.y = h.aiMapRangeBottom() + h.aiGetRandomInt(1, 5);
  } else if (goal.y >= h.aiMapRangeTop()) {
    goal.y = h.aiMapRangeTop() - h.aiGetRandomInt(1, 5);
  }
  walk(me, myPos(me), goal, facing::kTarget, mySpeed(me));
  // One group in this order, so the slot stays taken during the pause and is released after it.
  queue(me, aiNextAction(member(me.s, Member::stand), {standTime}),
        aiNextAction(runtime::globalSlot<ClearTargetAround>(me.s)));
}

void goBackInScreen(const Self& me, double speedScale, double inDist, bool isRandomY) {
  host::ObjHost& h = me.h();
  Point from = myPos(me);
  double centre = getScreenCenterX(me);
  if (from.x == centre)
    return;
  // Aims `inDist` inside the edge on the object's own side: with the screen from 400 to 1200, an
  // object at 300 and `inDist` 100 walk to 500. An object exactly at the centre has already
  // returned.
  double goalX = from.x < centre ? h.aiScreenLeft() + inDist : h.aiScreenRight() - inDist;
  double goalY = isRandomY ? h.aiGetRandomFloat(h.aiMapRangeBottom(), h.aiMapRangeTop()) : from.y;
  walk(me, from, Point{goalX, goalY}, facing::kTravel, mySpeed(me) * speedScale);
}

void goBackBornPos(const Self& me, double standTime, bool isBornDir) {
  AiRecord& rec = me.rec();
  const AiProperties& p = rec.propertys;
  Point from = myPos(me);
  double speed = mySpeed(me);
  if (standTime > 0 && p.activityValue < 1) {
    double bornDir = p.bornDir;
    // The pause occupies the path made now, so the walk home has to wait in the queue, as a call
    // of the global aiMakeMoveToData.
    stand(me, standTime);
    // The same eight numbers that walk() builds, but as a script table, since a queued call passes
    // script values. Points and speed are fixed now, not when the call runs.
    auto posArr =
        Table::list({from.x, from.y, facing::kTravel, 0, p.bornX, p.bornY, facing::kTravel, 0});
    queue(me, aiNextAction(me.s.global("aiMakeMoveToData"), {Value(posArr), speed}),
          aiNextAction(member(me.s, Member::setMyDir), {bornDir}));
    return;
  }
  walk(me, from, Point{p.bornX, p.bornY}, facing::kTravel, speed);
  if (isBornDir)
    queue(me, aiNextAction(member(me.s, Member::setMyDir), {p.bornDir}));
}

void randomWalk(const Self& me, double standTime, bool noDir) {
  // Shared ownership keeps the record alive through the phrase, which calls the host.
  std::shared_ptr<AiRecord> rec = myAiObjShared(me.s, me.h());
  maybeSay(me, rec->autoTalks[0]);
  // Found after the phrase, a call of the host.
  host::ObjHost& h = me.h();
  double code = noDir ? facing::kKeep : facing::kTravel;
  double left = h.aiScreenLeft(), right = h.aiScreenRight();
  double bottom = h.aiMapRangeBottom(), top = h.aiMapRangeTop();
  // The visible screen is cut into 9 columns and the walkable band into 5 rows: a screen 900 wide
  // gives columns of 100.
  double cellW = (right - left) / kWalkColumns, cellH = (top - bottom) / kWalkRows;
  Point from = myPos(me);
  int myCol = cellOf(me.s, uninterpolate(left, right, from.x), kWalkColumns);
  int myRow = cellOf(me.s, uninterpolate(bottom, top, from.y), kWalkRows);
  constexpr int kOthers = kWalkColumns * kWalkRows - 1;
  double pick = h.aiGetRandomInt(1, kOthers);
  std::optional<int> drawn = runtime::toInteger<int>(pick);
  // An unusable draw counts as 1, so there is a goal in any case.
  int n = drawn && pick >= 1 && pick <= kOthers ? *drawn : 1;
  // The n-th cell, row by row, skipping the object's own.
  int cell = n - 1;
  // In column 2 of row 1 the object's cell is 11. A draw of 11 gives cell 10 and stays; a draw of
  // 12 gives 11 and moves on to 12; the highest draw, 44, reaches the last cell, 44.
  if (cell >= myRow * kWalkColumns + myCol)
    ++cell;
  int col = cell % kWalkColumns, row = cell / kWalkColumns;
  // The random fraction is added before scaling, which places the goal inside the cell: column 3
  // plus 0.5 at width 100 lies 350 from the left edge.
  double gx = left + (col + h.aiGetRandom()) * cellW;
  double gy = bottom + (row + h.aiGetRandom()) * cellH;
  walk(me, from, Point{gx, gy}, code, mySpeed(me));
  queue(me, aiNextAction(member(me.s, Member::stand), {standTime}));
}

void away(const Self& me, double awayDistX, double awayDistY, std::string_view dirType) {
  host::ObjHost& h = me.h();
  // A `dirType` other than these two keeps the current facing.
  double code = dirType == "normal"         ? facing::kTravel
                : dirType == "lookAtTarget" ? facing::kTarget
                                            : facing::kKeep;
  Point at = myPos(me);
  double tx = getTargetPosX(me), ty = getTargetPosY(me);
  // Used only when the object passes its target: the shift leads away from the target's half of
  // the screen, down if the target is above the centre.
  double shiftY = ty > getScreenCenterY(me) ? -awayDistY : awayDistY;
  Point goal{0, at.y};
  if (at.x < tx) {
    goal.x = at.x - awayDistX;
    // Too little room behind, so the object crosses to the far side. With the left edge at 0,
    // object 100, target 200 and distance 150, the goal would be -50, below 30, and becomes 350.
    if (goal.x < h.aiScreenLeft() + kRetreatMargin)
      goal = Point{tx + awayDistX, at.y + shiftY};
  } else {
    // The mirror image of the case above; an object level with its target also retreats to the
    // right.
    goal.x = at.x + awayDistX;
    if (goal.x > h.aiScreenRight() - kRetreatMargin)
      goal = Point{tx - awayDistX, at.y + shiftY};
  }
  walk(me, at, goal, code, mySpeed(me));
}

void sendToCopy(State& s, const Value& type, runtime::Args values) {
  // The values travel as one list in the event's `datas` field, in the order given.
  auto datas = Table::make();
  for (const Value& v : values)
    datas->append(v);
  auto event = Table::make();
  event->set("datas", datas);
  s.invokeGlobal("dispatchEvent", {Value("ai"), type, Value(event)});
}

}  // namespace arpg::script::ai_obj::funcs

namespace arpg::script::ai_obj {

Point aiGetCanAttackPosition(const Self& me) {
  host::ObjHost& h = me.h();
  const SkillObj* skill = funcs::getSkillObj(me);
  double bottom = h.aiMapRangeBottom(), top = h.aiMapRangeTop();
  // The upper limit is applied first, so the bottom wins if the band is inverted.
  auto clampY = [&](double y) { return std::max(bottom, std::min(top, y)); };
  if (!skill) {
    const AiProperties& p = me.rec().propertys;
    me.s.log().write(aiLogLine("aiGetCanAttackPosition: object " + runtime::formatNumber(p.myID) +
                               " has no skill " + runtime::formatNumber(p.skillID) +
                               "; it attacks where it stands"));
    // A point is still needed for the path, so the object's own is used, with y brought into the
    // band.
    return Point{funcs::getMyPosX(me), clampY(funcs::getMyPosY(me))};
  }
  double rx = skill->rangeX, ry = skill->rangeY;
  double tx = funcs::getTargetPosX(me), ty = funcs::getTargetPosY(me);
  // At most 80 percent of the vertical range away from the target, which leaves some reach in hand
  // if the target moves a little.
  double y = clampY(ty + h.aiGetRandomFloat(-0.8 * ry, 0.8 * ry));
  // One candidate on each side, at 70 to 90 percent of the horizontal range: range 100 and target
  // 500 give 410 to 430 and 570 to 590, before the screen inset is applied.
  double leftX =
      std::max(h.aiScreenLeft() + funcs::kScreenInset, tx - h.aiGetRandomFloat(0.7 * rx, 0.9 * rx));
  double rightX = std::min(h.aiScreenRight() - funcs::kScreenInset,
                           tx + h.aiGetRandomFloat(0.7 * rx, 0.9 * rx));
  double mx = funcs::getMyPosX(me);
  // The nearer side is taken, which saves walking around the target; at equal distance it is the
  // right one.
  return Point{std::abs(leftX - mx) < std::abs(rightX - mx) ? leftX : rightX, y};
}

}  // namespace arpg::script::ai_obj
