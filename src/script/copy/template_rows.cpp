/*
 * Turns the text of the template rows file into checked `TemplateRow` objects, filed by level, and
 * keeps one line of explanation for what it refuses. A record passes first through the schema,
 * which checks single columns, and then through `build`, which checks how the columns fit together
 * and the chosen variants. A fault in one row leaves the other rows usable, while a fault of the
 * whole file leaves no rows at all. `loadTemplateRows` shares the result of reading, and
 * `templateRow` answers for one level with either its row or the line that tells why there is
 * none.
 */
#include "script/copy/template_rows.hpp"

#include <algorithm>
#include <set>
#include <typeindex>
#include <utility>

#include "content/content_file.hpp"
#include "content/fault.hpp"
#include "content/loader.hpp"
#include "content/schema.hpp"
#include "content/shared_rows.hpp"
#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "runtime/record_reader.hpp"
#include "runtime/text_place.hpp"

namespace arpg::script::copy {

namespace {

using content::Fault;
using content::Field;
using content::NumberOrText;
using content::Schema;

// The schema and `namedLevel` both use these two bounds, so a level taken from a faulty record is
// one the schema would accept too.
constexpr int kFirstLevel = 81;
constexpr int kLastLevel = 200;
// One hour, 60 x 60 x 1000 ms. The message for `ambush_ms` in `build` spells the number out as
// text, so the two must change together.
constexpr double kMaxMs = 3600000;

// --- a row as the file spells it ---

struct ExtraColumn {
  int wave = 0;
  double w = 0;
  double x = 0;
  double y = 0;
  // An extra that names no place joins after the wave's own spawns.
  std::string place = "after";
};

// Columns that belong to a variant or an ambush form are optionals or lists, so that `build` can
// tell a column left out from one given. For a list, empty counts as left out.
struct RowColumns {
  int level = 0;
  std::string background;
  std::vector<int> monsterIds;
  double mapTopY = 0;
  std::vector<double> playerStart;
  // Either a whole number of ms or the text "none". The schema sets no range here, so `build`
  // checks the number itself.
  NumberOrText ambushMs;
  std::string ambushPos;
  std::optional<double> ambushD;
  std::vector<double> ambushX;
  std::vector<double> ambushY;
  double refillMs = 0;
  std::string variant;
  std::optional<int> scatterN;
  std::optional<double> scatterYMax;
  std::vector<int> bosses;
  std::optional<int> waveCount;
  std::vector<ExtraColumn> fixedExtra;
  std::optional<int> ambushGuard;
};

// Shorthand for a required column without a range; one with bounds is spelled out in the schema.
template <class Row, class M>
Field<Row> req(std::string_view name, M Row::*member) {
  return Field<Row>(name, member).required();
}

// The range of `wave` is the widest one, 1 to 7. Which waves an extra may join depends on the
// row's wave count, so `build` narrows it.
const Schema<ExtraColumn> kExtraSchema{
    "extra",
    {
        Field<ExtraColumn>("wave", &ExtraColumn::wave).required().range(1, 7),
        Field<ExtraColumn>("w", &ExtraColumn::w).range(0, 3),
        req<ExtraColumn>("x", &ExtraColumn::x),
        req<ExtraColumn>("y", &ExtraColumn::y),
        {"place", &ExtraColumn::place},
    }};

// Checks columns one by one. Rules that join several columns, and the lengths of the lists, are
// left to `build`.
const Schema<RowColumns> kRowSchema{
    "row",
    {
        Field<RowColumns>("level", &RowColumns::level).required().range(kFirstLevel, kLastLevel),
        req<RowColumns>("map_res_1", &RowColumns::background),
        req<RowColumns>("monster_id", &RowColumns::monsterIds),
        Field<RowColumns>("map_top_y", &RowColumns::mapTopY).required().range(1, 1e5),
        req<RowColumns>("player_start", &RowColumns::playerStart),
        req<RowColumns>("ambush_ms", &RowColumns::ambushMs),
        req<RowColumns>("ambush_pos", &RowColumns::ambushPos),
        {"ambush_d", &RowColumns::ambushD},
        {"ambush_x", &RowColumns::ambushX},
        {"ambush_y", &RowColumns::ambushY},
        Field<RowColumns>("refill_ms", &RowColumns::refillMs).required().range(1, kMaxMs),
        req<RowColumns>("variant", &RowColumns::variant),
        Field<RowColumns>("scatter_n", &RowColumns::scatterN).range(1, 100),
        Field<RowColumns>("scatter_y_max", &RowColumns::scatterYMax).range(10, 1e5),
        {"bosses", &RowColumns::bosses},
        Field<RowColumns>("wave_count", &RowColumns::waveCount).range(6, 7),
        {"fixed_extra", &RowColumns::fixedExtra, kExtraSchema},
        Field<RowColumns>("ambush_guard", &RowColumns::ambushGuard).range(0, 1000),
    }};

// --- the checks of one row ---

struct Refused {
  // Thrown by `refuse` and caught in `readTemplateRows`, so that a check deep inside `build` can
  // give up the row without handing a fault back through its callers. A call of `build` outside
  // that try block would let it escape.
  Fault fault;
};

// `where` is the path inside the row and starts with a dot, as in ".bosses[2]"; the file and the
// row number are added by `faultLine`.
[[noreturn]] void refuse(std::string where, std::string reason) {
  throw Refused{Fault{std::move(where), std::move(reason)}};
}

// The variants a row may name, joined by " + ".
std::set<std::string> variants(const std::string& text) {
  static const std::set<std::string> known = {"base",      "scatter",     "single_boss",
                                              "six_waves", "fixed_extra", "guarded_ambush"};
  std::set<std::string> out;
  std::size_t from = 0;
  // The test is <= so that an empty piece at the end is still looked at: "scatter +" ends with
  // from equal to the size, gives the name "" and is refused, as is an empty text.
  while (from <= text.size()) {
    std::size_t plus = text.find('+', from);
    std::size_t to = plus == std::string::npos ? text.size() : plus;
    std::string name = text.substr(from, to - from);
    // For a name of blanks alone, the first erase empties it; the second search then gives npos,
    // and npos + 1 wraps to 0, which is a valid place to erase from.
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    if (!known.count(name))
      refuse(".variant", "\"" + name +
                             "\" is no variant (base, scatter, single_boss, six_waves, "
                             "fixed_extra, guarded_ambush)");
    out.insert(name);
    if (plus == std::string::npos)
      break;
    from = plus + 1;
  }
  // The names are a set, so "base + base" counts as one name and passes, while "base + scatter" is
  // refused.
  if (out.count("base") && out.size() > 1)
    refuse(".variant", "base is the template without a variant");
  return out;
}

RandomRange range(const std::vector<double>& r, const std::string& where) {
  if (r.empty())
    refuse(where, "is missing: a random ambush point has its ranges");
  if (r.size() != 2)
    refuse(where, "holds " + std::to_string(r.size()) + " numbers; a range is { low, high }");
  // Equal ends pass, so { 50, 50 } is a range that fixes the point.
  if (r[0] > r[1])
    refuse(where,
           "runs from " + runtime::formatNumber(r[0]) + " down to " + runtime::formatNumber(r[1]));
  return RandomRange{r[0], r[1]};
}

// Stops at the first fault by throwing, so a row is either whole or not made. The order of the
// parts matters: the ambush comes before its guard, and the wave count before the extras that are
// checked against it.
TemplateRow build(const RowColumns& c) {
  TemplateRow row;
  row.level = c.level;
  row.background = c.background;
  // Also keeps the copy below inside the row's array of five.
  if (c.monsterIds.size() != 5)
    refuse(".monster_id",
           "holds " + std::to_string(c.monsterIds.size()) + " ids; the template has 5 slots");
  std::copy(c.monsterIds.begin(), c.monsterIds.end(), row.monsterIds.begin());
  row.mapTopY = c.mapTopY;
  if (c.playerStart.size() != 2)
    refuse(".player_start",
           "holds " + std::to_string(c.playerStart.size()) + " numbers; a start is { x, y }");
  row.playerX = c.playerStart[0];
  row.playerY = c.playerStart[1];
  row.refillMs = c.refillMs;
  std::set<std::string> v = variants(c.variant);

  // The ambush: a period and a place, or none of both.
  bool none = std::holds_alternative<std::string>(c.ambushMs);
  if (none && std::get<std::string>(c.ambushMs) != "none")
    refuse(".ambush_ms", "\"" + std::get<std::string>(c.ambushMs) +
                             "\" is no period (a number of ms, or \"none\")");
  // Refuses a half-given ambush and names the column that disagrees: "none" with the place
  // "player" is told at `.ambush_pos`, and 5000 with the place "none" at `.ambush_ms`.
  if (none != (c.ambushPos == "none"))
    refuse(none ? ".ambush_pos" : ".ambush_ms", "an ambush has both its period and its place");
  // Refuses a column that is given where nothing would use it, so that a stray value is told and
  // not silently ignored. `given` is true when the column is present without its owner.
  auto lacks = [](bool given, const char* column, const std::string& owner) {
    if (given)
      refuse(std::string(".") + column, "belongs to " + owner);
  };
  if (!none) {
    int ms = std::get<int>(c.ambushMs);
    if (ms < 1 || ms > kMaxMs)
      refuse(".ambush_ms", std::to_string(ms) + " is out of range 1..3600000");
    Ambush a;
    a.periodMs = ms;
    if (c.ambushPos == "player") {
      a.place.form = AmbushPlace::Form::Player;
    } else if (c.ambushPos == "player + d") {
      a.place.form = AmbushPlace::Form::PlayerPlus;
      if (!c.ambushD)
        refuse(".ambush_d", "is missing: the ambush stands d to the right of the player");
      a.place.dx = *c.ambushD;
    } else if (c.ambushPos == "random") {
      a.place.form = AmbushPlace::Form::Random;
      a.place.x = range(c.ambushX, ".ambush_x");
      a.place.y = range(c.ambushY, ".ambush_y");
    } else {
      refuse(".ambush_pos",
             "\"" + c.ambushPos + "\" is no ambush place (player, player + d, random, none)");
    }
    // A column of another ambush form is a fault: `ambush_d` beside the place "random" is refused,
    // although "random" has its own ranges.
    lacks(c.ambushD && a.place.form != AmbushPlace::Form::PlayerPlus, "ambush_d",
          "the ambush place player + d");
    lacks(!c.ambushX.empty() && a.place.form != AmbushPlace::Form::Random, "ambush_x",
          "the ambush place random");
    lacks(!c.ambushY.empty() && a.place.form != AmbushPlace::Form::Random, "ambush_y",
          "the ambush place random");
    row.ambush = a;
  } else {
    lacks(c.ambushD.has_value(), "ambush_d", "the ambush place player + d");
    lacks(!c.ambushX.empty(), "ambush_x", "the ambush place random");
    lacks(!c.ambushY.empty(), "ambush_y", "the ambush place random");
  }

  // Each variant with the further columns it carries, and those columns with their variant only.
  auto needs = [](bool given, const char* column, const char* variant) {
    if (!given)
      refuse(std::string(".") + column,
             std::string("is missing: the variant ") + variant + " carries it");
  };
  bool scatter = v.count("scatter") != 0;
  if (scatter) {
    needs(c.scatterN.has_value(), "scatter_n", "scatter");
    needs(c.scatterYMax.has_value(), "scatter_y_max", "scatter");
    row.scatterN = *c.scatterN;
    row.scatterYMax = *c.scatterYMax;
  }
  lacks(!scatter && c.scatterN, "scatter_n", "the variant scatter");
  lacks(!scatter && c.scatterYMax, "scatter_y_max", "the variant scatter");

  bool single = v.count("single_boss") != 0;
  bool six = v.count("six_waves") != 0;
  // The two ask for different lists, one boss against three, so no list could satisfy both.
  if (single && six)
    refuse(".variant", "single_boss and six_waves each name the level's bosses");
  if (single || six) {
    needs(!c.bosses.empty(), "bosses", single ? "single_boss" : "six_waves");
    std::size_t want = single ? 1 : 3;
    if (c.bosses.size() != want)
      refuse(".bosses", "holds " + std::to_string(c.bosses.size()) + " bosses; " +
                            (single ? "single_boss has 1" : "six_waves has 3"));
    std::set<int> seen;
    for (std::size_t i = 0; i < c.bosses.size(); ++i) {
      int b = c.bosses[i];
      std::string where = ".bosses[" + std::to_string(i + 1) + "]";
      // 31 lies among the low indices but is left out of the test, because it is a boss of the
      // template and the waves, escorts and refill do not use it.
      if (b >= 1 && b <= 36 && b != 31)
        refuse(where, std::to_string(b) +
                          " collides with the fixed indices 1-30 of the waves, 32-34 of the "
                          "escorts and 35-36 of the refill");
      // A run's counter starts at 100 and is raised before it is handed out, so its first index is
      // 101 and a boss at 100 would not collide; `bossPoint` refuses 100 below.
      if (b > 100)
        refuse(where, std::to_string(b) + " collides with the counter's indices from 101");
      // `lastWave` dereferences the answer of `bossPoint` without asking, so an index without a
      // place must be stopped here.
      if (!bossPoint(b))
        refuse(where, std::to_string(b) + " is no boss the template places (99, 31, 98)");
      if (!seen.insert(b).second)
        refuse(where, std::to_string(b) + " is named twice");
    }
    // With the checks above this leaves { 99 } for single_boss, and 99 followed by 31 and 98 in
    // either order for six_waves.
    if (c.bosses.front() != 99)
      refuse(".bosses[1]", "the first boss is 99, the one the win asks about first");
    row.bosses = c.bosses;
  }
  // With neither variant the row keeps its default bosses, 99 and 31.
  lacks(!single && !six && !c.bosses.empty(), "bosses", "the variants single_boss and six_waves");
  if (six) {
    needs(c.waveCount.has_value(), "wave_count", "six_waves");
    // The schema lets 7 through, but a row of seven waves is written by leaving the column out: 7
    // is refused here with six_waves, and by the check below without it.
    if (*c.waveCount != 6)
      refuse(".wave_count", std::to_string(*c.waveCount) + " is not 6: six_waves has 6 waves");
    row.waveCount = 6;
  }
  lacks(!six && c.waveCount, "wave_count", "the variant six_waves");

  bool extras = v.count("fixed_extra") != 0;
  if (extras) {
    needs(!c.fixedExtra.empty(), "fixed_extra", "fixed_extra");
    for (std::size_t i = 0; i < c.fixedExtra.size(); ++i) {
      const ExtraColumn& e = c.fixedExtra[i];
      std::string where = ".fixed_extra[" + std::to_string(i + 1) + "]";
      // Needs the final wave count. With 7 waves an extra may join wave 6; with 6 waves, 6 >= 6
      // refuses it. `newWaveEnemy` returns after the last wave's list, so an extra placed "after"
      // there would not be spawned.
      if (e.wave >= row.waveCount || e.wave == 2 || e.wave == 5)
        refuse(where + ".wave",
               std::to_string(e.wave) + " is no wave an extra joins (1, 3, 4, 6 before the last)");
      if (e.place != "after" && e.place != "before")
        refuse(where + ".place", "\"" + e.place + "\" is no place in the list (before, after)");
      row.extras.push_back(FixedExtra{e.wave, e.w, e.x, e.y, e.place == "before"});
    }
  }
  lacks(!extras && !c.fixedExtra.empty(), "fixed_extra", "the variant fixed_extra");

  bool guarded = v.count("guarded_ambush") != 0;
  if (guarded) {
    needs(c.ambushGuard.has_value(), "ambush_guard", "guarded_ambush");
    // The guard is stored inside the ambush, so a row with "none" has nowhere to put it.
    if (!row.ambush)
      refuse(".ambush_ms", "is missing: the guarded ambush has its period and its place");
    row.ambush->guard = *c.ambushGuard;
  }
  lacks(!guarded && c.ambushGuard, "ambush_guard", "the variant guarded_ambush");
  return row;
}

// The level a record names, read before the record is checked, so that a fault elsewhere in it
// can still be told under its level.
std::optional<int> namedLevel(const runtime::Table& record) {
  runtime::Value v = record.get("level");
  if (!v.isNumber())
    return std::nullopt;
  const double d = v.number();
  std::optional<int> level = runtime::toInteger<int>(d);
  // The comparison with `d` turns away fractions: 81.5 equals no integer and so names no level.
  if (!level || *level != d || *level < kFirstLevel || *level > kLastLevel)
    return std::nullopt;
  return level;
}

}  // namespace

// Files every record under one of three heads: `rows` for a level that was built, `refused` for a
// level whose first record has a fault, and `unplaced` for lines that cannot stand for a level.
TemplateRows readTemplateRows(std::string_view text, std::string_view file) {
  TemplateRows out;
  runtime::RecordRead read =
      runtime::readRecord(text, runtime::RecordReaderLimits{content::kContentMaxDepth});
  if (read.blank())
    out.fileFault = content::fileLine(file, "the file is empty");
  else if (!read.ok())
    out.fileFault = content::fileLine(
        file, "not a record list: " + read.error + " at " + runtime::textPlace(text, read.offset));
  if (!out.fileFault.empty()) {
    // The line is kept in both places: `fileFault` answers a question about any level, and
    // `unplaced` holds it among the other lines.
    out.unplaced.push_back(out.fileFault);
    return out;
  }
  const runtime::Table& list = *read.record;
  for (std::size_t i = 0; i < list.length(); ++i) {
    const runtime::TablePtr& record = list.array()[i].table();
    std::optional<int> level = record ? namedLevel(*record) : std::nullopt;
    Fault fault;
    RowColumns columns;
    if (!record) {
      fault.reason = "is not a record";
    } else if (kRowSchema.read(*record, columns, fault)) {
      try {
        // Asked before `build`, so a repeated level is told as such whatever else is wrong with
        // the row. A refused level counts as taken too: if the first row for 90 has a fault, a
        // sound second row does not replace it.
        if (out.rows.count(columns.level) || out.refused.count(columns.level)) {
          refuse(".level", "level " + std::to_string(columns.level) +
                               " has a row already; the first row keeps it");
        }
        // `build` runs before the map is touched, so a throw leaves no entry for the level.
        out.rows.emplace(columns.level, std::make_shared<const TemplateRow>(build(columns)));
        continue;
      } catch (const Refused& r) {
        fault = r.fault;
      }
      // A second row of a level is refused alone; the first keeps the level.
      if (out.rows.count(columns.level) || out.refused.count(columns.level)) {
        out.unplaced.push_back(content::faultLine(file, "row", i + 1, fault));
        continue;
      }
    }
    std::string line = content::faultLine(file, "row", i + 1, fault);
    // Reached when the record is no table, the schema fails or `build` refuses a first row. The
    // line goes under the level if one could be read and is still free; otherwise it must not
    // displace what the level already has.
    if (level && !out.rows.count(*level) && !out.refused.count(*level))
      out.refused.emplace(*level, std::move(line));
    else
      out.unplaced.push_back(std::move(line));
  }
  return out;
}

std::shared_ptr<const TemplateRows> loadTemplateRows(const runtime::AssetRoot& root) {
  // The loader deals in untyped pointers. The cast back holds because the lambda stores a `const
  // TemplateRows`, the type named by the type index; the three must stay the same.
  return std::static_pointer_cast<const TemplateRows>(
      content::sharedLoad(root, kTemplateRowsFile, std::type_index(typeid(TemplateRows)), [&] {
        std::string line;
        std::optional<std::string> text = content::readContentFile(root, kTemplateRowsFile, line);
        TemplateRows rows;
        if (!text) {
          // An unreadable file still gives an object, with its fault inside, so callers meet it
          // through `templateRow` like any other. The line is copied here before the next
          // statement moves it away.
          rows.fileFault = line;
          rows.unplaced.push_back(std::move(line));
        } else {
          rows = readTemplateRows(*text, kTemplateRowsFile);
        }
        return std::static_pointer_cast<const void>(
            std::make_shared<const TemplateRows>(std::move(rows)));
      }));
}

TemplateRowRead templateRow(const TemplateRows& rows, int level) {
  TemplateRowRead out;
  // Comes first because both maps are empty after a file fault, and the search below would then
  // report a missing row instead of the real cause.
  if (!rows.fileFault.empty()) {
    out.line = rows.fileFault;
    return out;
  }
  auto found = rows.rows.find(level);
  if (found != rows.rows.end()) {
    out.row = found->second;
    return out;
  }
  auto refused = rows.refused.find(level);
  out.line =
      refused != rows.refused.end()
          ? refused->second
          : content::fileLine(kTemplateRowsFile, "no row gives level " + std::to_string(level));
  return out;
}

}  // namespace arpg::script::copy
