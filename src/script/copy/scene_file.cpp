/*
 * Turns the text of a scene file into a checked CityScene in two stages. The schemas read the
 * record into plain rows and check each field by itself: its type, its presence and, for some, its
 * range. Then build checks what ties fields and rows together and copies the values over. The
 * first fault ends the work and becomes the result's one line, so a caller gets a whole scene or a
 * reason, not a part of one.
 */
#include "script/copy/scene_file.hpp"

#include <algorithm>
#include <set>
#include <typeindex>
#include <utility>

#include "content/loader.hpp"
#include "content/schema.hpp"
#include "content/shared_rows.hpp"
#include "runtime/format.hpp"

namespace arpg::script::copy {

namespace {

using content::Fault;
using content::Field;
using content::Schema;

// --- the rows of a scene file, as its schemas read them ---

struct BandRow {
  double start = 0;
  double left = 0;
  double right = 0;
};

// Both ways to name the NPC are optional, so that build can tell a field left out from one given
// as 0. `show` stays 0 when the file gives none.
struct FigureRow {
  std::optional<int> type;
  std::optional<int> slot;
  int index = 0;
  double x = 0;
  double y = 0;
  double show = 0;
};

struct TransitRow {
  double idx = 0;
  std::string mapRes;
  double x = 0;
  double y = 0;
};

struct SceneRow {
  std::string form;
  std::string background;
  std::vector<int> npcs;
  double mapRight = 0;
  double mapTop = 0;
  std::vector<BandRow> bands;
  std::vector<FigureRow> spawns;
  std::vector<TransitRow> transits;
};

constexpr double kMaxMs = 3600000;
constexpr std::size_t kMaxBands = 10;

// Callers name Row, while M is deduced from the member pointer, so one helper serves numbers,
// strings and lists.
template <class Row, class M>
Field<Row> req(std::string_view name, M Row::*member) {
  return Field<Row>(name, member).required();
}

const Schema<BandRow> kBandSchema{"band",
                                  {
                                      req<BandRow>("start", &BandRow::start),
                                      req<BandRow>("left", &BandRow::left),
                                      req<BandRow>("right", &BandRow::right),
                                  }};

const Schema<FigureRow> kFigureSchema{
    "spawn",
    {
        {"type", &FigureRow::type},
        {"slot", &FigureRow::slot},
        req<FigureRow>("index", &FigureRow::index),
        req<FigureRow>("x", &FigureRow::x),
        req<FigureRow>("y", &FigureRow::y),
        Field<FigureRow>("show", &FigureRow::show).range(0, kMaxMs),
    }};

const Schema<TransitRow> kTransitSchema{"transit",
                                        {
                                            req<TransitRow>("idx", &TransitRow::idx),
                                            req<TransitRow>("mapRes", &TransitRow::mapRes),
                                            req<TransitRow>("x", &TransitRow::x),
                                            req<TransitRow>("y", &TransitRow::y),
                                        }};

// Built from the three row schemas, which must stay above it because objects at namespace scope
// are initialised in order of definition. The map's far edges start at 1, as runSceneModule
// declares the map from 1 up to them. `spawns` and `transits` may be left out and then give empty
// lists.
const Schema<SceneRow> kSceneSchema{
    "scene",
    {
        req<SceneRow>("form", &SceneRow::form),
        req<SceneRow>("background", &SceneRow::background),
        req<SceneRow>("npcs", &SceneRow::npcs),
        Field<SceneRow>("mapRight", &SceneRow::mapRight).required().range(1, 1e5),
        Field<SceneRow>("mapTop", &SceneRow::mapTop).required().range(1, 1e5),
        Field<SceneRow>("bands", &SceneRow::bands, kBandSchema).required(),
        {"spawns", &SceneRow::spawns, kFigureSchema},
        {"transits", &SceneRow::transits, kTransitSchema},
    }};

// Counts from 1 in the message: index 0 of "spawns" gives ".spawns[1]".
std::string at(std::string_view list, std::size_t i) {
  return "." + std::string(list) + "[" + std::to_string(i + 1) + "]";
}

// The scene the row gives, or the first fault that refuses it.
std::shared_ptr<CityScene> build(const SceneRow& row, Fault& fault) {
  // Yields a null pointer, so a check can fill `fault` and leave build in one return statement.
  auto refuse = [&fault](std::string where, std::string reason) {
    fault = Fault{std::move(where), std::move(reason)};
    return nullptr;
  };
  if (row.form != "city")
    return refuse(".form", "\"" + row.form + "\" is no scene form (city)");
  if (row.npcs.empty())
    return refuse(".npcs", "the scene names no NPC type");
  if (row.bands.size() > kMaxBands) {
    return refuse(".bands", "holds " + std::to_string(row.bands.size()) +
                                " bands; a scene has 1 to " + std::to_string(kMaxBands));
  }
  if (row.bands.empty())
    return refuse(".bands", "holds no band; a scene has 1 to " + std::to_string(kMaxBands));
  auto scene = std::make_shared<CityScene>();
  scene->background = row.background;
  scene->npcTypes = row.npcs;
  scene->mapRight = row.mapRight;
  scene->mapTop = row.mapTop;
  for (const BandRow& b : row.bands)
    scene->bands.push_back(CityScene::Band{b.start, b.left, b.right});
  // Shared by all spawns, so an index may not repeat even between one named by type and one named
  // by slot.
  std::set<int> indices;
  for (std::size_t i = 0; i < row.spawns.size(); ++i) {
    const FigureRow& s = row.spawns[i];
    const std::string where = at("spawns", i);
    CityScene::Figure figure;
    // Equal answers mean that both are given or both are missing; either way the fault is put on
    // `.type`.
    if (s.type.has_value() == s.slot.has_value())
      return refuse(where + ".type", "a spawn names its NPC by type or by slot, one of the two");
    if (s.slot) {
      // The test against 1 must stay: 0 would pass the size test and then wrap round when 1 is
      // subtracted below. With three NPCs, slots 1 to 3 pass, and 0 and 4 are refused.
      if (*s.slot < 1 || static_cast<std::size_t>(*s.slot) > row.npcs.size()) {
        return refuse(where + ".slot", std::to_string(*s.slot) + " is out of range 1.." +
                                           std::to_string(row.npcs.size()) +
                                           " (the slots of npcs)");
      }
      // The slot is kept beside the type because runSceneModule looks a nonzero slot up in
      // `npc_id` at set-up. For npcs 10, 20, 30, slot 2 gives type 20 here.
      figure.slot = *s.slot;
      figure.type = row.npcs[static_cast<std::size_t>(*s.slot) - 1];
    } else {
      if (std::find(row.npcs.begin(), row.npcs.end(), *s.type) == row.npcs.end())
        return refuse(where + ".type", std::to_string(*s.type) + " is not one of the scene's NPCs");
      figure.type = *s.type;
    }
    if (s.index < 1)
      return refuse(where + ".index",
                    std::to_string(s.index) + " is out of range: indices start at 1");
    if (!indices.insert(s.index).second)
      return refuse(where + ".index",
                    "object " + std::to_string(s.index) + " is placed twice in the scene");
    figure.index = s.index;
    figure.x = s.x;
    figure.y = s.y;
    figure.showMs = s.show;
    scene->figures.push_back(figure);
  }
  // Keys are doubles compared by value, so 1 and 1.5 count as two transits.
  std::set<double> transits;
  for (std::size_t i = 0; i < row.transits.size(); ++i) {
    const TransitRow& t = row.transits[i];
    if (!transits.insert(t.idx).second) {
      return refuse(at("transits", i) + ".idx",
                    "transit " + runtime::formatNumber(t.idx) + " is placed twice in the scene");
    }
    scene->transits.push_back(CityScene::Transit{t.idx, t.mapRes, t.x, t.y});
  }
  return scene;
}

}  // namespace

SceneFileRead readSceneFile(std::string_view text, std::string_view file) {
  SceneFileRead out;
  content::LoadedRecord<SceneRow> read = content::readRecordFile(text, file, kSceneSchema);
  // Only the first of the schema's lines is passed on, with a general one in reserve so that a
  // refusal has its reason.
  if (!read.row) {
    out.line = read.lines.empty() ? content::fileLine(file, "cannot be read") : read.lines[0];
    return out;
  }
  Fault fault;
  out.scene = build(*read.row, fault);
  // A second spawn with index 5 reads "scene.spawns[2].index: object 5 is placed twice in the
  // scene" after what fileLine adds for the file.
  if (!out.scene)
    out.line = content::fileLine(file, "scene" + fault.where + ": " + fault.reason);
  return out;
}

SceneFileRead loadSceneFile(const runtime::AssetRoot& root, std::string_view file) {
  // The result travels as a pointer to void, so the cast here, the type_index and the object made
  // in the lambda must all name SceneFileRead. A failed read is returned as a value too, its line
  // filled in.
  auto loaded = std::static_pointer_cast<const SceneFileRead>(
      content::sharedLoad(root, file, std::type_index(typeid(SceneFileRead)), [&] {
        std::string line;
        std::optional<std::string> text = content::readContentFile(root, file, line);
        SceneFileRead read;
        if (!text)
          read.line = std::move(line);
        else
          read = readSceneFile(*text, file);
        return std::static_pointer_cast<const void>(
            std::make_shared<const SceneFileRead>(std::move(read)));
      }));
  return *loaded;
}

}  // namespace arpg::script::copy
