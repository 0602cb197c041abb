#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.hpp"
#include "script/ai_obj/ai_record.hpp"

// A behaviour graph compiled for the interpreter: nodes in an array linked by position, every
// parameter already sorted into a word, a truth value or a postfix program, every property
// resolved to a field of the record or a key of its own properties.
namespace arpg::script::ai_obj {

enum class NodeKind : std::uint8_t { Root, Condition, Action };

enum class Command : std::uint8_t {
  // roots
  toThink,
  initThink,
  fixEvent,
  cEvent,
  busEvent,
  // conditions
  checkTarget,
  valueOfNumber,
  random100,
  getIsInScreen,
  checkTargetDist,
  checkPlayerDist,
  getIsLeader,
  isCanSkillPerform,
  // actions
  setProperty,
  useBusEventParameter,
  setTarget,
  setActionTarget,
  setTargetWithPlayer,
  lookAtTarget,
  setMyDir,
  setSkill,
  attack,
  moveToAttack,
  aroundTarget,
  goBackInScreen,
  goBackBornPos,
  randomWalk,
  moveTo,
  stand,
  talk,
  talkRandomType,
  clearAction,
};

// The queries an expression may read.
enum class Query : std::uint8_t {
  getRandom,
  getMyHpPer,
  getHurtMeID,
  getMyPosX,
  getMyPosY,
  getPlayerPosX,
  getPlayerPosY,
  getScreenCenterX,
  getScreenRight,
};

enum class ExprOp : std::uint8_t { Number, Property, Query, Add, Sub, Mul, Div, Neg };

struct ExprStep {
  ExprOp op = ExprOp::Number;
  std::uint16_t operand = 0;  // the property's slot, or the query
  double number = 0;
};

// Deepest stack an expression may need; a deeper one is refused at load.
inline constexpr std::size_t kExprStackDepth = 16;

// A property a graph names: a typed field of the record, or a key of its own properties.
struct PropertySlot {
  std::string name;
  double AiProperties::*field = nullptr;
  runtime::Value key;  // the name as a key of `propertys.own`
  // Where the key stood in the last record read: records of one graph get their rows in one
  // order. A graph is compiled per script state, which is used from one thread.
  mutable std::uint32_t at = 0;
};

enum class Compare : std::uint8_t { Equal, NotEqual, LessEqual, Less, Greater, GreaterEqual };

inline bool compareNumbers(Compare op, double a, double b) {
  switch (op) {
    case Compare::Equal:
      return a == b;
    case Compare::NotEqual:
      return a != b;
    case Compare::LessEqual:
      return a <= b;
    case Compare::Less:
      return a < b;
    case Compare::Greater:
      return a > b;
    case Compare::GreaterEqual:
      return a >= b;
  }
  return false;
}

struct Param {
  enum class Kind : std::uint8_t { Expr, Word, Flag } kind = Kind::Word;
  std::uint32_t codeBegin = 0;  // Expr: its steps in the graph's code
  std::uint32_t codeLength = 0;
  runtime::Value word;               // Word: as a value, made once; Flag: the truth value
  std::uint16_t property = 0;        // a word that names a property: its slot
  Compare compare = Compare::Equal;  // a word that is an operator
};

inline constexpr std::size_t kMaxParams = 4;

struct Node {
  int id = 0;
  Command command = Command::toThink;
  NodeKind kind = NodeKind::Root;
  bool startsMove = false;
  std::int32_t next = -1;  // link1, as a position in the node array
  std::int32_t alt = -1;   // link2
  std::uint8_t paramCount = 0;
  std::array<Param, kMaxParams> params{};
  // Actions: the queued form of the node, a function of its worked-out parameters.
  runtime::Value queued;
  // Actions whose parameters are all words: those parameters as the call's arguments, made once.
  bool constantArgs = false;
  std::array<runtime::Value, kMaxParams> words{};
  // Where the two keys this node reads stood in the last records read: the event type and the
  // field for useBusEventParameter, the event's type and its kept fields for a busEvent root.
  mutable std::array<std::uint32_t, 2> at{};
};

struct CompiledGraph {
  int id = 0;
  std::string file;
  std::vector<Node> nodes;
  std::vector<ExprStep> code;
  std::vector<PropertySlot> properties;
  // Own property rows (rows 9 onward) as slot and value, in list order.
  std::vector<std::pair<std::uint16_t, double>> initialValues;
  std::vector<Talk> talks;
  std::array<std::vector<std::string>, 3> autoTalks;
  // Roots by kind, in node order (positions in `nodes`).
  std::int32_t think = -1;
  std::vector<std::int32_t> initThinks, fixEvents, timers, busEvents;
  // Names of the callbacks, made once.
  std::string thinkName, initName, wanderName, eventName, clearName;
  // What every init gives its record, made once: the positions (from 1) of the talks of each
  // type, in the order of the types, and the name of each timer's callback, as `timers`.
  std::vector<std::pair<std::string, std::vector<std::size_t>>> talkTypes;
  std::vector<std::string> timerNames;
};

// The steps of a parameter's program.
inline std::span<const ExprStep> programOf(const CompiledGraph& g, const Param& p) {
  return std::span<const ExprStep>(g.code).subspan(p.codeBegin, p.codeLength);
}

}  // namespace arpg::script::ai_obj
