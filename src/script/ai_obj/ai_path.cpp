#include "script/ai_obj/ai_path.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/table.hpp"
#include "script/ai_obj/ai_api.hpp"
#include "script/ai_obj/ai_queue.hpp"
#include "script/ai_obj/ai_record.hpp"

namespace arpg::script::ai_obj {

using runtime::State;
using runtime::Value;

namespace {

constexpr double kYWeight = 16.0 / 9.0;

bool samePoint(const Point& a, const Point& b) {
  return a.x == b.x && a.y == b.y;
}

bool isTurn(double code) {
  return code == facing::kLeft || code == facing::kRight;
}

// A moving leg: its duration is its weighted length over the speed.
void setMoving(MoveSegment& leg, double speed) {
  leg.act = kActRun;
  if (speed > 0) {
    leg.timeLength = weightedLength(leg.to.x - leg.from.x, leg.to.y - leg.from.y) / speed;
  } else {
    leg.timeLength = 0;
    leg.stalled = true;
  }
}

// Nearly every path has neither a break test nor a follow: what it replaces is none as well, and
// is left alone.
void keep(Value& to, const Value& from) {
  if (!(to.isNil() && from.isNil()))
    to = from;
}
void keep(std::vector<Value>& to, const std::vector<Value>& from) {
  if (!(to.empty() && from.empty()))
    to = from;
}

Point pointOf(const Value& v) {
  const runtime::TablePtr& t = v.table();
  if (!t)
    return {};
  return Point{t->get("x").number(), t->get("y").number()};
}

// Appends a leg to the point that nextPosFunc gives, when checkNextMoveFunc asks for one.
void follow(State& state, MoveData& md, std::size_t k) {
  const MoveSegment& leg = md.moveList[k - 1];
  if (k != md.moveList.size() || !(leg.time > leg.timeLength) ||
      !(md.followTime < md.followEndTime)) {
    return;
  }
  if (!aiApplyFunction(state, md.checkNextMoveFunc, md.checkNextMoveFuncArgs).first().truthy()) {
    return;
  }
  Point p = pointOf(aiApplyFunction(state, md.nextPosFunc, md.nextPosFuncArgs).first());
  const MoveSegment& last = md.moveList[k - 1];
  MoveSegment next;
  next.from = last.to;
  next.to = p;
  next.dir = last.dir;
  setMoving(next, md.speed);
  md.moveList.push_back(next);
}

// The object is reached through `me` at every call of the host: a call that moves or turns it
// may re-enter the layer.
void turn(const Self& me, double dir) {
  me.h().aiChangeDir(dir);
}

// Places the object on its current leg and turns it as the leg's facing code asks.
double place(const Self& me, AiRecord& rec, MoveSegment& leg) {
  double v = leg.timeLength > 0 ? std::min(1.0, leg.time / leg.timeLength) : 1.0;
  if (leg.stalled)
    return v;
  MoveData& md = rec.moveData;
  Point p{leg.from.x + (leg.to.x - leg.from.x) * v, leg.from.y + (leg.to.y - leg.from.y) * v};
  aiSetObjPos(me.h(), p.x, p.y);
  if (leg.dir == facing::kTarget) {
    double target = rec.propertys.targetID;
    if (target > 0) {
      turn(me, me.h().aiGetObjPosX(target) > p.x ? facing::kRight : facing::kLeft);
    } else {
      leg.dir = facing::kTravel;  // for good
    }
  }
  if (leg.dir == facing::kTravel)
    turn(me, p.x > md.position.x ? facing::kRight : facing::kLeft);
  md.position = p;
  return v;
}

}  // namespace

double weightedLength(double dx, double dy) {
  return std::sqrt(dx * dx + kYWeight * dy * dy);
}

void aiMakeMoveToData(const Self& me, std::span<const double> posArr, double speed,
                      const PathOptions& options) {
  host::ObjHost& h = me.h();
  AiRecord& rec = me.rec();
  std::size_t points = posArr.size() / 4;
  auto point = [&](std::size_t i) { return Point{posArr[i * 4], posArr[i * 4 + 1]}; };
  bool following =
      options.checkNextMoveFunc.truthy() && options.nextPosFunc.truthy() && options.followTime > 0;
  double startAct = points <= 1 || samePoint(point(0), point(1)) ? kActIdle : kActRun;

  MoveData& md = rec.moveData;
  md.moveList.clear();  // keeps its storage: a steady stream of paths allocates nothing
  md.position = Point{h.aiGetObjPosX(0), h.aiGetObjPosY(0)};
  md.speed = speed;
  md.followTime = 0;
  md.followEndTime = following ? options.followTime : 0;
  keep(md.breakFunc, options.breakFunc);
  keep(md.checkNextMoveFunc, options.checkNextMoveFunc);
  keep(md.checkNextMoveFuncArgs, options.checkNextMoveFuncArgs);
  keep(md.nextPosFunc, options.nextPosFunc);
  keep(md.nextPosFuncArgs, options.nextPosFuncArgs);
  md.index = 1;
  for (std::size_t i = 1; i < points; ++i) {
    MoveSegment leg;
    leg.from = point(i - 1);
    leg.to = point(i);
    leg.dir = posArr[i * 4 + 2];
    if (samePoint(leg.from, leg.to)) {
      leg.act = kActIdle;
      leg.timeLength = posArr[i * 4 + 3];
    } else {
      setMoving(leg, speed);
    }
    md.moveList.push_back(leg);
  }
  h.aiWander(0, startAct);
}

int aiWanderUpdate(const Self& me, double dt) {
  State& state = me.s;
  if (me.h().aiCanWander() == 0)
    return 1;
  // Held by `me` for the update, which a follow or break function, or a call of the host, may
  // drop.
  AiRecord& rec = me.rec();
  MoveData& md = rec.moveData;
  std::size_t n = md.moveList.size();
  if (n == 0 || md.index < 1 || md.index > n)
    return 1;
  double v = 0;
  if (md.index == 1 && md.moveList[0].time == 0) {
    if (isTurn(md.moveList[0].dir))
      turn(me, md.moveList[0].dir);
    me.h().aiPlayAction(md.moveList[0].act);
  }
  md.followTime += dt;
  double stepTime = dt;
  for (std::size_t k = md.index;; ++k) {
    md.moveList[k - 1].time += stepTime;
    follow(state, md, k);
    MoveSegment& leg = md.moveList[k - 1];  // after follow: the list may have grown
    if (!(leg.time > leg.timeLength) || k == md.moveList.size()) {
      v = place(me, rec, leg);
      break;
    }
    md.index = k + 1;
    stepTime = leg.time - leg.timeLength;
    const MoveSegment& next = md.moveList[k];
    if (isTurn(next.dir))
      turn(me, next.dir);
    me.h().aiPlayAction(next.act);
  }
  if (v >= 1 && md.index == n)
    return 1;
  if (md.breakFunc.isFunction() && state.invoke(md.breakFunc, {}).first().truthy())
    return 1;
  return 0;
}

}  // namespace arpg::script::ai_obj
