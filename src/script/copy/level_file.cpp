/*
 * Turns the text of a level file into a checked `EditorLevel`, or into one line that says why it
 * was refused. The schemas read the text into plain rows and check single fields; `Builder` then
 * applies the rules that span several fields or the whole level and fills the typed record. The
 * first broken rule throws `Refused`, which `readLevelFile` turns into that line. `Builder`
 * gathers object indices, check ids and callback names as it goes, so its order of work matters.
 * `loadLevelFile` reaches the same reading through the shared content load.
 */
#include "script/copy/level_file.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "content/loader.hpp"
#include "content/schema.hpp"
#include "content/shared_rows.hpp"
#include "runtime/format.hpp"

namespace arpg::script::copy {

namespace {

using content::Fault;
using content::Field;
using content::NumberOrText;
using content::Schema;

// --- the rows of a level file, as its schemas read them ---

struct SpawnRow {
  // Fields are optional where the builder must tell one left out from one given as 0. Of `type`
  // and `slot`, a row gives exactly one.
  std::optional<int> type;
  std::optional<int> slot;
  // A number is a fixed index; text names the counter that supplies it, `_num123` or
  // `getMonsterIdx`.
  NumberOrText index;
  std::string at = "map";
  std::optional<double> object;
  std::optional<double> x;
  std::optional<double> y;
  std::vector<double> randX;
  std::vector<double> randY;
  std::optional<double> minX, maxX, minY, maxY;
  double show = 0;
  int face = 0;
  std::optional<int> dir;
  int armour = 0;
  // Given together with `delay`, and only in a wave's own list outside the roster form: the pair
  // turns the row into a `Delayed` step.
  std::optional<int> n;
  std::optional<int> delay;
};

// Either `at` stands alone, for a single count, or `every`, `first` and `last` describe a cycle;
// the builder refuses a mix.
struct TierRow {
  std::optional<int> every, first, at, last, wave;
  std::optional<std::string> tip;
  std::optional<double> tipMs;
  std::vector<SpawnRow> spawns;
  std::vector<int> armour;
  std::vector<int> orders;
};

// One row type serves all three kinds of check, so most fields are optional here. `Builder::check`
// decides by `kind` which must be present and which must not.
struct CheckRow {
  std::string kind;
  int id = 0;
  std::string func;
  std::optional<double> period;
  std::optional<double> object;
  std::optional<double> percent;
  std::optional<std::string> counter;
  std::optional<int> reset, limit, ifAlive;
  std::vector<TierRow> tiers;
  // From here on, the deed of a once or health check. A timer leaves these out and carries its
  // deeds in `tiers`.
  std::optional<std::string> tip;
  std::optional<double> tipMs;
  std::vector<SpawnRow> spawns;
  std::vector<int> armour;
  std::vector<int> orders;
};

struct WaveRow {
  double start = 0;
  double left = 0;
  double right = 0;
  // The file's key for this is `ends`, which is also the name that refusals use.
  std::string end;
  std::optional<int> kills;
  std::optional<int> boss;
  std::optional<std::string> tip;
  std::optional<double> tipMs;
  std::vector<SpawnRow> spawns;
  std::vector<int> armour;
  std::vector<CheckRow> checks;
  // Only for the roster form. When left out, the id and the callback's name are made from the
  // wave's number.
  std::optional<int> rosterCheck;
  std::optional<std::string> rosterFunc;
};

struct LevelRow {
  std::string form;
  std::string background;
  std::vector<int> monsters;
  std::vector<int> monsterNum;
  double mapRight = 0;
  double mapTop = 0;
  double playerX = 0;
  double playerY = 0;
  std::optional<double> copyTime;
  std::optional<double> waveTime;
  std::vector<WaveRow> waves;
  std::string win;
  std::vector<int> winBosses;
  std::optional<int> winWave;
  std::string winWaveTest = "equal";
  std::optional<int> winKills;
  std::vector<CheckRow> checks;
  std::vector<SpawnRow> filler;
  std::optional<int> doSummonSlot;
  int monsterBeKilled = 0;
};

// One hour in milliseconds, the longest period, delay or display time a level file may give.
constexpr double kMaxMs = 3600000;

// Shorthand for a required field with no range. A field that also needs a range is written out in
// full, since `range` is chained onto the `Field` itself.
template <class Row, class M>
Field<Row> req(std::string_view name, M Row::*member) {
  return Field<Row>(name, member).required();
}

// Checks only what a field can show by itself. Which fields go together depends partly on the list
// a row stands in, so that is left to `Builder::spawn` and its callers.
const Schema<SpawnRow> kSpawnSchema{"spawn",
                                    {
                                        {"type", &SpawnRow::type},
                                        {"slot", &SpawnRow::slot},
                                        req<SpawnRow>("index", &SpawnRow::index),
                                        {"at", &SpawnRow::at},
                                        {"object", &SpawnRow::object},
                                        {"x", &SpawnRow::x},
                                        {"y", &SpawnRow::y},
                                        {"randX", &SpawnRow::randX},
                                        {"randY", &SpawnRow::randY},
                                        {"minX", &SpawnRow::minX},
                                        {"maxX", &SpawnRow::maxX},
                                        {"minY", &SpawnRow::minY},
                                        {"maxY", &SpawnRow::maxY},
                                        Field<SpawnRow>("show", &SpawnRow::show).range(0, kMaxMs),
                                        Field<SpawnRow>("face", &SpawnRow::face).range(0, 1),
                                        Field<SpawnRow>("dir", &SpawnRow::dir).range(-1, 1),
                                        Field<SpawnRow>("armour", &SpawnRow::armour).range(0, 1),
                                        Field<SpawnRow>("n", &SpawnRow::n).range(1, 1000),
                                        Field<SpawnRow>("delay", &SpawnRow::delay).range(0, kMaxMs),
                                    }};

// The ranges start at 1 because a check's counter is advanced before it is compared, so a tier set
// for count 0 could not match on the way up.
const Schema<TierRow> kTierSchema{"tier",
                                  {
                                      Field<TierRow>("every", &TierRow::every).range(1, 1e6),
                                      Field<TierRow>("first", &TierRow::first).range(1, 1e6),
                                      Field<TierRow>("at", &TierRow::at).range(1, 1e6),
                                      Field<TierRow>("last", &TierRow::last).range(1, 1e6),
                                      Field<TierRow>("wave", &TierRow::wave).range(1, 1000),
                                      {"tip", &TierRow::tip},
                                      Field<TierRow>("tipMs", &TierRow::tipMs).range(0, kMaxMs),
                                      {"spawns", &TierRow::spawns, kSpawnSchema},
                                      {"armour", &TierRow::armour},
                                      {"orders", &TierRow::orders},
                                  }};

const Schema<CheckRow> kCheckSchema{
    "check",
    {
        req<CheckRow>("kind", &CheckRow::kind),
        Field<CheckRow>("id", &CheckRow::id).required().range(0, 1e6),
        req<CheckRow>("func", &CheckRow::func),
        Field<CheckRow>("period", &CheckRow::period).range(0, kMaxMs),
        {"object", &CheckRow::object},
        Field<CheckRow>("percent", &CheckRow::percent).range(0, 100),
        {"counter", &CheckRow::counter},
        Field<CheckRow>("reset", &CheckRow::reset).range(1, 1e6),
        Field<CheckRow>("limit", &CheckRow::limit).range(1, 1e6),
        {"ifAlive", &CheckRow::ifAlive},
        {"tiers", &CheckRow::tiers, kTierSchema},
        {"tip", &CheckRow::tip},
        Field<CheckRow>("tipMs", &CheckRow::tipMs).range(0, kMaxMs),
        {"spawns", &CheckRow::spawns, kSpawnSchema},
        {"armour", &CheckRow::armour},
        {"orders", &CheckRow::orders},
    }};

const Schema<WaveRow> kWaveSchema{
    "wave",
    {
        req<WaveRow>("start", &WaveRow::start),
        req<WaveRow>("left", &WaveRow::left),
        req<WaveRow>("right", &WaveRow::right),
        req<WaveRow>("ends", &WaveRow::end),
        Field<WaveRow>("kills", &WaveRow::kills).range(0, 1e6),
        {"boss", &WaveRow::boss},
        {"tip", &WaveRow::tip},
        Field<WaveRow>("tipMs", &WaveRow::tipMs).range(0, kMaxMs),
        {"spawns", &WaveRow::spawns, kSpawnSchema},
        {"armour", &WaveRow::armour},
        {"checks", &WaveRow::checks, kCheckSchema},
        Field<WaveRow>("rosterCheck", &WaveRow::rosterCheck).range(0, 1e6),
        {"rosterFunc", &WaveRow::rosterFunc},
    }};

// `waves` is not required here: a file without it gives an empty list, which `build` refuses with
// its message on the number of waves.
const Schema<LevelRow> kLevelSchema{
    "level",
    {
        req<LevelRow>("form", &LevelRow::form),
        req<LevelRow>("background", &LevelRow::background),
        req<LevelRow>("monsters", &LevelRow::monsters),
        req<LevelRow>("monsterNum", &LevelRow::monsterNum),
        Field<LevelRow>("mapRight", &LevelRow::mapRight).required().range(1, 1e5),
        Field<LevelRow>("mapTop", &LevelRow::mapTop).required().range(1, 1e5),
        req<LevelRow>("playerX", &LevelRow::playerX),
        req<LevelRow>("playerY", &LevelRow::playerY),
        Field<LevelRow>("copyTime", &LevelRow::copyTime).range(0, kMaxMs),
        Field<LevelRow>("waveTime", &LevelRow::waveTime).range(0, kMaxMs),
        {"waves", &LevelRow::waves, kWaveSchema},
        req<LevelRow>("win", &LevelRow::win),
        {"winBosses", &LevelRow::winBosses},
        Field<LevelRow>("winWave", &LevelRow::winWave).range(1, 1000),
        {"winWaveTest", &LevelRow::winWaveTest},
        Field<LevelRow>("winKills", &LevelRow::winKills).range(0, 1e6),
        {"checks", &LevelRow::checks, kCheckSchema},
        {"filler", &LevelRow::filler, kSpawnSchema},
        {"doSummonSlot", &LevelRow::doSummonSlot},
        Field<LevelRow>("monsterBeKilled", &LevelRow::monsterBeKilled).range(0, 1),
    }};

// Level records nest deeper than the data tables: waves, their checks, tiers, spawns, ranges.
constexpr std::size_t kLevelMaxDepth = 12;
constexpr std::size_t kMaxWaves = 10;

// --- the checks a level must pass, and the typed record they give ---

struct Refused {
  Fault fault;
};

// Throwing lets a rule broken deep inside a tier of a wave's check end the whole build without a
// result being passed up. Since it does not return, callers may use an optional straight after the
// test that refuses its absence. `where` is a path from the level down, such as `.waves[2].boss`.
[[noreturn]] void refuse(std::string where, std::string reason) {
  throw Refused{Fault{std::move(where), std::move(reason)}};
}

// Positions in messages count from 1: the entry at `i` = 0 of `waves` is written `.waves[1]`.
std::string at(std::string_view list, std::size_t i) {
  return "." + std::string(list) + "[" + std::to_string(i + 1) + "]";
}

// Meant for one `build` per object: the sets it fills are not cleared, so a second call would find
// the level's own ids and names already taken. It keeps a reference to the row, which has to
// outlive it.
class Builder {
 public:
  explicit Builder(const LevelRow& row) : row_(row) {}

  std::shared_ptr<EditorLevel> build() {
    auto level = std::make_shared<EditorLevel>();
    const std::set<std::string_view> forms = {"editor", "roster", "tutorial"};
    if (!forms.count(row_.form))
      refuse(".form", "\"" + row_.form + "\" is not a level form (editor, roster, tutorial)");
    if (row_.monsters.empty())
      refuse(".monsters", "the level names no monster type");
    if (row_.monsterNum.size() != 3)
      refuse(".monsterNum",
             "holds " + std::to_string(row_.monsterNum.size()) + " counts; a level gives 3");
    if (row_.waves.empty() || row_.waves.size() > kMaxWaves)
      refuse(".waves", "holds " + std::to_string(row_.waves.size()) + " waves; a level has 1 to " +
                           std::to_string(kMaxWaves));
    // Unknown forms were refused above, so the last branch is reached by "editor" alone. A new
    // form needs an entry in both places.
    level->form = row_.form == "roster"     ? EditorLevel::Form::Roster
                  : row_.form == "tutorial" ? EditorLevel::Form::Tutorial
                                            : EditorLevel::Form::Editor;
    level->background = row_.background;
    level->monsterIds = row_.monsters;
    // The target array holds three values, so the size test above is what keeps this copy within
    // it.
    std::copy(row_.monsterNum.begin(), row_.monsterNum.end(), level->monsterNum.begin());
    level->mapRight = row_.mapRight;
    level->mapTop = row_.mapTop;
    level->playerX = row_.playerX;
    level->playerY = row_.playerY;
    level->copyTime = row_.copyTime;
    level->waveTime = row_.waveTime;
    // Armour is asked for row by row with `armour = 1`, so the switch for the whole level stays on
    // and the row decides.
    level->armourBosses = true;
    level->definesMonsterBeKilled = row_.monsterBeKilled == 1;

    // The level's own checks are built before the waves. When an id or a name occurs in both, the
    // refusal therefore points at the one in the wave.
    for (std::size_t i = 0; i < row_.checks.size(); ++i)
      level->checks.push_back(check(row_.checks[i], at("checks", i)));
    for (std::size_t i = 0; i < row_.waves.size(); ++i)
      level->waves.push_back(wave(row_.waves[i], i + 1, at("waves", i)));
    for (std::size_t i = 0; i < row_.filler.size(); ++i) {
      const std::string where = at("filler", i);
      if (row_.filler[i].n || row_.filler[i].delay)
        refuse(where + ".delay", "a filler spawns at once");
      level->filler.push_back(spawn(row_.filler[i], where));
    }
    if (row_.doSummonSlot) {
      Placed p;
      p.type = slotType(*row_.doSummonSlot, ".doSummonSlot");
      // A summon can happen more than once, so its index comes from the counter and not from the
      // file.
      p.indexFrom = Placed::IndexFrom::Num123;
      usesNum123_ = true;
      level->summon = p;
    }
    level->win = win();
    // Ends and wins are checked once every spawn is known: a boss may come from a later wave's
    // list, a delayed spawn or a trigger.
    for (std::size_t i = 0; i < row_.waves.size(); ++i) {
      const WaveRow& w = row_.waves[i];
      // `wave` has already refused a "boss" end without a boss, so the optional holds a value
      // here.
      if (w.end == "boss" && !spawned_.count(*w.boss))
        refuse(at("waves", i) + ".boss",
               "object " + std::to_string(*w.boss) + " is spawned nowhere in the level");
    }
    for (std::size_t i = 0; i < level->win.bosses.size(); ++i) {
      if (!spawned_.count(level->win.bosses[i]))
        refuse(at("winBosses", i), "object " + std::to_string(level->win.bosses[i]) +
                                       " is spawned nowhere in the level");
    }
    // Read last, because a spawn in any list, or the summon above, may have set it.
    level->definesNum123 = usesNum123_;
    return level;
  }

 private:
  // Slots count from 1: with monsters { 11, 12 }, slot 2 gives 12. The test for less than 1 comes
  // first, so a negative slot never reaches the cast to an unsigned size.
  int slotType(int slot, const std::string& where) const {
    if (slot < 1 || static_cast<std::size_t>(slot) > row_.monsters.size())
      refuse(where, std::to_string(slot) + " is out of range 1.." +
                        std::to_string(row_.monsters.size()) + " (the slots of monsters)");
    return row_.monsters[static_cast<std::size_t>(slot) - 1];
  }

  // Equal ends pass, so { 5, 5 } is a range that holds one value; { 9, 5 } is refused.
  static RandomRange range(const std::vector<double>& r, const std::string& where) {
    if (r.size() != 2)
      refuse(where, "holds " + std::to_string(r.size()) + " numbers; a range is { low, high }");
    if (r[0] > r[1])
      refuse(where, "runs from " + runtime::formatNumber(r[0]) + " down to " +
                        runtime::formatNumber(r[1]));
    return RandomRange{r[0], r[1]};
  }

  // Builds the part of a spawn that all lists share. It does not look at `n` and `delay`: each
  // caller has to refuse or handle them itself, as a new caller must. It also records a fixed
  // index in `spawned_` and the use of `_num123`, which `build` reads at the end.
  Placed spawn(const SpawnRow& s, const std::string& where) {
    Placed p;
    // The two are equal both when neither is given and when both are, so one test refuses either
    // case.
    if (s.type.has_value() == s.slot.has_value())
      refuse(where + ".type", "a spawn names its monster by type or by slot, one of the two");
    if (s.type) {
      if (std::find(row_.monsters.begin(), row_.monsters.end(), *s.type) == row_.monsters.end())
        refuse(where + ".type", std::to_string(*s.type) + " is not one of the level's monsters");
      p.type = *s.type;
    } else {
      p.type = slotType(*s.slot, where + ".slot");
    }
    if (const int* fixed = std::get_if<int>(&s.index)) {
      if (*fixed < 1)
        refuse(where + ".index", std::to_string(*fixed) + " is out of range: indices start at 1");
      p.index = *fixed;
      // Only fixed indices are recorded. A boss named by a wave end or by the win must therefore
      // have a spawn with its index written as a number; one that a counter would reach at run
      // time does not count.
      spawned_.insert(*fixed);
    } else {
      const std::string& from = std::get<std::string>(s.index);
      if (from == "_num123") {
        p.indexFrom = Placed::IndexFrom::Num123;
        usesNum123_ = true;
      } else if (from == "getMonsterIdx") {
        p.indexFrom = Placed::IndexFrom::MonsterIdx;
      } else {
        refuse(
            where + ".index",
            "\"" + from + "\" is no source of indices (a number, \"_num123\", \"getMonsterIdx\")");
      }
    }
    if (s.at == "map") {
      p.at = Placed::At::Map;
    } else if (s.at == "player") {
      p.at = Placed::At::Player;
    } else if (s.at == "playerY") {
      p.at = Placed::At::PlayerY;
    } else if (s.at == "object") {
      p.at = Placed::At::Object;
      // Checked here because the schema cannot make `object` required for one value of `at` only.
      if (!s.object)
        refuse(where + ".object", "is missing: a spawn at an object names the object");
      p.object = *s.object;
    } else {
      refuse(where + ".at",
             "\"" + s.at + "\" is no place to count from (map, player, playerY, object)");
    }
    if (s.x && !s.randX.empty())
      refuse(where + ".randX", "a spawn has a fixed x or a random one, not both");
    if (s.y && !s.randY.empty())
      refuse(where + ".randY", "a spawn has a fixed y or a random one, not both");
    // A coordinate counted from the map has to be given, fixed or random. One counted from the
    // player or an object is an offset and may be left out. With "playerY", x stands on the map
    // and y is the offset, so only x is demanded.
    bool mapX = p.at == Placed::At::Map || p.at == Placed::At::PlayerY;
    if (mapX && !s.x && s.randX.empty())
      refuse(where + ".x", "is missing");
    if (p.at == Placed::At::Map && !s.y && s.randY.empty())
      refuse(where + ".y", "is missing");
    // A coordinate left out becomes 0. That means no offset at the player or an object, and it is
    // the base to which a random draw is added: `randX` { 200, 400 } on the map gives an x from
    // 200 to 400.
    p.x = s.x.value_or(0);
    p.y = s.y.value_or(0);
    if (!s.randX.empty())
      p.randomX = range(s.randX, where + ".randX");
    if (!s.randY.empty())
      p.randomY = range(s.randY, where + ".randY");
    p.minX = s.minX;
    p.maxX = s.maxX;
    p.minY = s.minY;
    p.maxY = s.maxY;
    p.showMs = s.show;
    p.facePlayer = s.face == 1;
    // The schema's range of -1 to 1 lets 0 through, so it is refused here. A `dir` left out sets
    // no fixed facing.
    if (s.dir) {
      if (*s.dir == 0)
        refuse(where + ".dir", "0 is no facing (1 or -1)");
      p.dir = *s.dir;
    }
    p.boss = s.armour == 1;
    return p;
  }

  // Timers, once checks, roster checks and delayed spawns share one set of ids across the whole
  // level. A delayed spawn with `n` = 3 in one wave thus rules out a timer with id 3 in another,
  // even if the two would never be registered at the same time.
  void timerId(int id, const std::string& where) {
    if (!timerIds_.insert(id).second)
      refuse(where, "timer check " + std::to_string(id) + " is registered twice in the level");
  }

  // Callback names are unique across all kinds of check. Names made by the builder pass through
  // here too, so a file cannot give a check the name of a generated callback that is in use.
  void name(const std::string& func, const std::string& where) {
    if (func.empty())
      refuse(where, "is empty");
    if (!funcs_.insert(func).second)
      refuse(where, "\"" + func + "\" names two callbacks of the level");
  }

  // Shared by tiers, once checks and health checks; `where` is the path of the owner, to which the
  // field's name is added in a refusal.
  Deed deed(const std::optional<std::string>& tip, const std::optional<double>& tipMs,
            const std::vector<SpawnRow>& spawns, const std::vector<int>& armour,
            const std::vector<int>& orders, const std::string& where) {
    Deed d;
    // The path names the half that is absent: a text without a time is refused at `.tipMs`, a time
    // without a text at `.tip`.
    if (tip.has_value() != tipMs.has_value())
      refuse(where + (tip ? ".tipMs" : ".tip"), "is missing: a tip has its text and its time");
    if (tip)
      d.tip = Tip{*tipMs, *tip};
    for (std::size_t i = 0; i < spawns.size(); ++i) {
      if (spawns[i].n || spawns[i].delay)
        refuse(where + at("spawns", i) + ".delay", "only a wave's list has delayed spawns");
      d.spawns.push_back(spawn(spawns[i], where + at("spawns", i)));
    }
    d.armour = armour;
    d.orders = orders;
    return d;
  }

  // Handles one check of the level or of a wave. Each kind first demands its own fields and
  // refuses those of the others, then copies what is left, so the optionals read after a `needs`
  // hold values.
  LevelCheck check(const CheckRow& c, const std::string& where) {
    LevelCheck out;
    out.id = c.id;
    out.func = c.func;
    name(c.func, where + ".func");
    auto needs = [&](bool has, const char* field, const char* what) {
      if (!has)
        refuse(where + "." + field, std::string("is missing: ") + what);
    };
    auto lacks = [&](bool has, const char* field, const char* what) {
      if (has)
        refuse(where + "." + field, std::string("belongs to ") + what);
    };
    // True when any part of a deed is given on the check itself, even half a tip; a timer with one
    // is refused, since its tiers do the acting.
    bool hasDeed = c.tip || c.tipMs || !c.spawns.empty() || !c.armour.empty() || !c.orders.empty();
    if (c.kind == "timer") {
      out.kind = LevelCheck::Kind::Timer;
      needs(c.period.has_value(), "period", "a timer has a period");
      needs(!c.tiers.empty(), "tiers", "a timer acts through its tiers");
      lacks(hasDeed, "spawns", "a tier of a timer, not the timer");
      lacks(c.object.has_value() || c.percent.has_value(), "object", "a health check");
      timerId(c.id, where + ".id");
      out.period = *c.period;
      // Without a name of its own, the counter takes the callback's name, which no other callback
      // of the level has. Timers that should count together have to give the same `counter`.
      out.counter = c.counter.value_or(c.func);
      out.reset = c.reset;
      out.limit = c.limit;
      out.ifAlive = c.ifAlive;
      for (std::size_t i = 0; i < c.tiers.size(); ++i) {
        const TierRow& t = c.tiers[i];
        const std::string tw = where + at("tiers", i);
        Tier tier;
        if (t.at && (t.every || t.first || t.last))
          refuse(tw + ".at", "a tier acts at one count or on a cycle (every, first, last)");
        // With `at` = 5, first and last are both 5 and `every` keeps its default of 1, so only the
        // count 5 matches.
        if (t.at) {
          tier.first = *t.at;
          tier.last = *t.at;
        } else {
          tier.every = t.every.value_or(1);
          // The first action falls at the end of a full cycle unless the file says otherwise:
          // `every` = 3 alone acts at 3, 6, 9, while `every` = 3 with `first` = 1 acts at 1, 4, 7.
          // With neither, the tier acts at every count.
          tier.first = t.first.value_or(tier.every);
          tier.last = t.last;
        }
        if (t.wave && static_cast<std::size_t>(*t.wave) > row_.waves.size())
          refuse(tw + ".wave", std::to_string(*t.wave) + " is out of range 1.." +
                                   std::to_string(row_.waves.size()));
        tier.wave = t.wave;
        tier.deed = deed(t.tip, t.tipMs, t.spawns, t.armour, t.orders, tw);
        out.tiers.push_back(std::move(tier));
      }
    } else if (c.kind == "once") {
      out.kind = LevelCheck::Kind::Once;
      needs(c.period.has_value(), "period", "a timed check has a period");
      lacks(!c.tiers.empty(), "tiers", "a repeating timer");
      lacks(c.counter || c.reset || c.limit, "counter", "a repeating timer");
      lacks(c.object.has_value() || c.percent.has_value(), "object", "a health check");
      timerId(c.id, where + ".id");
      out.period = *c.period;
      out.ifAlive = c.ifAlive;
      out.deed = deed(c.tip, c.tipMs, c.spawns, c.armour, c.orders, where);
    } else if (c.kind == "health") {
      out.kind = LevelCheck::Kind::Health;
      needs(c.object.has_value(), "object", "a health check watches an object");
      needs(c.percent.has_value(), "percent", "a health check has its threshold");
      lacks(c.period.has_value(), "period", "a timer");
      lacks(!c.tiers.empty(), "tiers", "a repeating timer");
      lacks(c.counter || c.reset || c.limit || c.ifAlive, "counter", "a repeating timer");
      // Health checks have a set of their own, so a health check and a timer may carry the same
      // id.
      if (!healthIds_.insert(c.id).second)
        refuse(where + ".id",
               "health check " + std::to_string(c.id) + " is registered twice in the level");
      out.object = *c.object;
      out.percent = *c.percent;
      out.deed = deed(c.tip, c.tipMs, c.spawns, c.armour, c.orders, where);
    } else {
      refuse(where + ".kind", "\"" + c.kind + "\" is no kind of check (timer, once, health)");
    }
    return out;
  }

  // `number` counts from 1 and serves for the roster's default names. The end is settled first,
  // then the tip and the checks; the spawns become steps, or the deed of the roster check in that
  // form.
  WaveRecord wave(const WaveRow& w, std::size_t number, const std::string& where) {
    WaveRecord out;
    out.startX = w.start;
    out.leftX = w.left;
    out.rightX = w.right;
    if (w.end == "kills") {
      if (!w.kills)
        refuse(where + ".kills", "is missing: the wave ends at a kill count");
      out.end = WaveEnd{WaveEnd::Kind::Kills, *w.kills};
    } else if (w.end == "boss") {
      if (!w.boss)
        refuse(where + ".boss", "is missing: the wave ends when its boss is dead");
      out.end = WaveEnd{WaveEnd::Kind::BossDead, *w.boss};
    } else if (w.end == "alive") {
      out.end = WaveEnd{WaveEnd::Kind::NoneAlive, 0};
    } else if (w.end == "never") {
      out.end = WaveEnd{WaveEnd::Kind::Never, 0};
    } else {
      refuse(where + ".ends", "\"" + w.end + "\" is no wave end (kills, boss, alive, never)");
    }
    // A value for another kind of end is refused rather than ignored, so a file that changes
    // `ends` has to drop the old threshold or boss as well.
    if (w.end != "kills" && w.kills)
      refuse(where + ".kills", "belongs to a wave that ends at a kill count");
    if (w.end != "boss" && w.boss)
      refuse(where + ".boss", "belongs to a wave that ends when its boss is dead");
    if (w.tip.has_value() != w.tipMs.has_value())
      refuse(where + (w.tip ? ".tipMs" : ".tip"), "is missing: a tip has its text and its time");
    if (w.tip)
      out.tip = Tip{*w.tipMs, *w.tip};
    bool roster = row_.form == "roster";
    if (!roster && (w.rosterCheck || w.rosterFunc))
      refuse(where + ".rosterCheck", "belongs to a level of the roster form");
    for (std::size_t i = 0; i < w.checks.size(); ++i)
      out.checks.push_back(check(w.checks[i], where + at("checks", i)));
    if (roster) {
      // The form's rule: the wave's start only registers its roster check, which places the
      // rows one second later, gives the armour and removes itself.
      LevelCheck r;
      r.kind = LevelCheck::Kind::Once;
      // Wave 2 without fields of its own gives id 2 and the callback `addMonster02`. The id goes
      // through `timerId` like the others, so a check of the level may not use it.
      r.id = w.rosterCheck.value_or(static_cast<int>(number));
      r.func = w.rosterFunc.value_or("addMonster0" + std::to_string(number));
      r.period = 1000;
      name(r.func, where + ".rosterFunc");
      timerId(r.id, where + ".rosterCheck");
      for (std::size_t i = 0; i < w.spawns.size(); ++i) {
        if (w.spawns[i].n || w.spawns[i].delay)
          refuse(where + at("spawns", i) + ".delay", "a roster places its rows at once");
        r.deed.spawns.push_back(spawn(w.spawns[i], where + at("spawns", i)));
      }
      // The armour goes with the deed and not with the wave: at the wave's start, the monsters it
      // is meant for have not been placed yet.
      r.deed.armour = w.armour;
      // Put in front, so that the roster check is registered before the wave's other checks,
      // though it was built after them. The wave keeps no steps in this form.
      out.checks.insert(out.checks.begin(), std::move(r));
      return out;
    }
    out.armour = w.armour;
    for (std::size_t i = 0; i < w.spawns.size(); ++i) {
      const SpawnRow& s = w.spawns[i];
      const std::string sw = where + at("spawns", i);
      // Both or neither: the path in the refusal names the one that is absent.
      if (s.n.has_value() != s.delay.has_value())
        refuse(sw + (s.n ? ".delay" : ".n"), "is missing: a delayed spawn has its n and its delay");
      Placed p = spawn(s, sw);
      // Without `n` the monster is placed directly. Both kinds go into the same list, which keeps
      // the order of the file.
      if (!s.n) {
        out.steps.push_back(p);
        continue;
      }
      timerId(*s.n, sw + ".n");
      // The delayed spawn's callback is named after its `n`: 4 gives `_copyAddMonster4`, which no
      // other callback of the level may then use.
      name("_copyAddMonster" + std::to_string(*s.n), sw + ".n");
      out.steps.push_back(Delayed{*s.n, *s.delay, p});
    }
    return out;
  }

  // Checks how the win's fields fit together, but not whether the bosses exist; `build` does that
  // afterwards from the recorded spawns.
  WinRule win() const {
    WinRule rule;
    if (row_.winWaveTest == "equal") {
      rule.waveTest = WinRule::WaveTest::Equal;
    } else if (row_.winWaveTest == "atLeast") {
      rule.waveTest = WinRule::WaveTest::AtLeast;
    } else {
      refuse(".winWaveTest",
             "\"" + row_.winWaveTest + "\" is no test of the wave (equal, atLeast)");
    }
    // The schema has already ruled out values below 1, so only the upper end is left to test, and
    // the cast cannot meet a negative number.
    if (row_.winWave && static_cast<std::size_t>(*row_.winWave) > row_.waves.size())
      refuse(".winWave", std::to_string(*row_.winWave) + " is out of range 1.." +
                             std::to_string(row_.waves.size()));
    if (row_.win == "lastWave") {
      rule.kind = WinRule::Kind::OnlyLastWave;
      if (!row_.winBosses.empty() || row_.winWave || row_.winKills)
        refuse(".winBosses", "belongs to a win on bosses or kills");
    } else if (row_.win == "bosses") {
      rule.kind = WinRule::Kind::BossesDead;
      if (row_.winBosses.empty())
        refuse(".winBosses", "is missing: the win names its bosses");
      if (row_.winKills)
        refuse(".winKills", "belongs to a win on the kill count");
      rule.bosses = row_.winBosses;
      // A win on bosses or on kills asks for the last wave unless the file names another: with 3
      // waves and no `winWave`, it is 3.
      rule.wave = row_.winWave.value_or(static_cast<int>(row_.waves.size()));
    } else if (row_.win == "kills") {
      rule.kind = WinRule::Kind::KillCountIs;
      if (!row_.winKills)
        refuse(".winKills", "is missing: the win names its kill count");
      if (!row_.winBosses.empty())
        refuse(".winBosses", "belongs to a win on bosses");
      rule.kills = *row_.winKills;
      rule.wave = row_.winWave.value_or(static_cast<int>(row_.waves.size()));
    } else {
      refuse(".win", "\"" + row_.win + "\" is no win rule (lastWave, bosses, kills)");
    }
    return rule;
  }

  const LevelRow& row_;
  // Fixed indices from every list of the level, whichever wave or check spawns them.
  std::set<int> spawned_;
  std::set<int> timerIds_;
  std::set<int> healthIds_;
  std::set<std::string> funcs_;
  bool usesNum123_ = false;
};

}  // namespace

// Gives either a level or a line, never both. It reports one fault at a time: the first line of
// the schema's reading, or the first rule that `Builder` finds broken.
LevelFileRead readLevelFile(std::string_view text, std::string_view file) {
  LevelFileRead out;
  content::LoadedRecord<LevelRow> read =
      content::readRecordFile(text, file, kLevelSchema, kLevelMaxDepth);
  if (!read.row) {
    // A reading that failed without a line of its own still gets a general one, so the caller has
    // something to report.
    out.line = read.lines.empty() ? content::fileLine(file, "cannot be read") : read.lines[0];
    return out;
  }
  try {
    out.level = Builder(*read.row).build();
  } catch (const Refused& r) {
    // The path is joined to the word "level", giving for example `level.waves[2].boss: object 7 is
    // spawned nowhere in the level`.
    out.line = content::fileLine(file, "level" + r.fault.where + ": " + r.fault.reason);
  }
  return out;
}

LevelFileRead loadLevelFile(const runtime::AssetRoot& root, std::string_view file) {
  // The shared load deals in untyped pointers. The cast back is valid because the loader below
  // makes a `LevelFileRead`, the same type whose index is passed with the request; the two have to
  // change together.
  auto loaded = std::static_pointer_cast<const LevelFileRead>(
      content::sharedLoad(root, file, std::type_index(typeid(LevelFileRead)), [&] {
        std::string line;
        std::optional<std::string> text = content::readContentFile(root, file, line);
        LevelFileRead read;
        // A file that cannot be read is a result too: its line is carried in the record, and
        // nothing is thrown.
        if (!text)
          read.line = std::move(line);
        else
          read = readLevelFile(*text, file);
        return std::static_pointer_cast<const void>(
            std::make_shared<const LevelFileRead>(std::move(read)));
      }));
  // Returns a copy of the record, whose `level` is a shared pointer: callers share one level
  // object and must not change it.
  return *loaded;
}

}  // namespace arpg::script::copy
