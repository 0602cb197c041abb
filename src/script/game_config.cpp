#include "script/game_config.hpp"

#include <array>

#include "runtime/table.hpp"

namespace arpg::script {

namespace {

using Kind = GameSetting::Kind;

constexpr GameSetting num(std::string_view name, double v) {
  return {name, Kind::Number, v};
}
constexpr GameSetting text(std::string_view name, std::string_view v) {
  return {name, Kind::Text, 0, v};
}
constexpr GameSetting flag(std::string_view name, bool v) {
  return {name, Kind::Flag, v ? 1.0 : 0};
}

// Times in seconds. The server's host is a placeholder that names no real machine; a build for
// players sets its own.
constexpr std::array kSettings = {
    // samples of each kind the host reads
    num("game_param1", 1),
    num("game_param2", 1.234),
    text("game_param3", "test string"),
    flag("game_param4", true),
    // version, server, updates
    text("app_version", "1010000"),
    text("http_url", "http://game-server.example:8181"),
    flag("resHotFix", false),
    // desktop simulator and scene
    num("sim_width", 1138),
    num("sim_height", 640),
    num("showRange", 0),
    num("stage_scale", 1.0),
    // window pop animation: grow past the size and settle on opening, grow and shrink on closing
    num("popValue1", 1.3),
    num("popTime1", 0.3),
    num("popValue2", 1.0),
    num("popTime2", 0.1),
    num("popValue3", 1.3),
    num("popTime3", 0.1),
    num("popValue4", 0.3),
    num("popTime4", 0.175),
    num("popMoveTime1", 0.2),
    num("popMoveTime2", 0.2),
    // reward fly-in
    num("rewardiconScaleValue", 0.8),
    num("rewardViewHeight", 400.0),
    num("rewardTime1", 1.0),
    num("rewardTime2", 1.0),
    num("rewardDelay", 1.5),
    // card flip effect
    num("card3D_ScaleOne", 0.8),
    num("card3D_ScaleTen", 0.45),
    num("card3D_zoomToScale", 1.25),
    num("card3D_spaceX", 180),
    num("card3D_spaceY", 240),
    num("card3D_angleTime", 0.75),
    num("card3D_spaceTime", 0.2),
    num("card3D_minSpaceTime", 0.025),
    num("card3D_zoomInTime", 0.65),
    num("card3D_xCount", 5),
    num("card3D_yCount", 2),
    num("card3D_tenCardDontShowInTimes", 5),
    // hero creation and selection screens
    num("loginRole_count", 3),
    text("createRole_background", "UI_CreateRoleBg.png"),
    text("createRole_json_1", "createRole_01.json"),
    text("createRole_json_2", "createRole_02.json"),
    text("createRole_json_3", "createRole_03.json"),
    text("createRole_json_4", "createRole_04.json"),
    text("selectRole_background", "UI_SelectRoleBg.png"),
    text("selectRole_json_1", "selectRole_01.json"),
    text("selectRole_json_2", "selectRole_02.json"),
    text("selectRole_json_3", "selectRole_03.json"),
    text("selectRole_json_4", "selectRole_04.json"),
    // guide, joystick, skill buttons
    flag("guideSwitch", true),
    num("guideSkipTime", -1),  // -1: the guide never offers a skip
    num("guideDialogCD", 1),
    num("js_fixed", 1),
    num("js_originPosX", 150),
    num("js_originPosY", 145),
    num("js_trigger_radiusRate", 3.0),
    num("skillIconScale", 0.9),
    num("skillIconAlpha", 200),
    // switches
    flag("touchPartnerHead", true),
    flag("CS_DEBUG_FPS", false),
    flag("game_GM", true),
    flag("banShuVersion", false),
    num("dazzle_sprite_open", 1),
    flag("game_activity_show", false),
    flag("checkShieldingName", false),
    flag("game_pc_recharge", true),
    flag("resourceScrect", true),
    // ids, counts, prices
    num("game_copy_num", 20),
    num("map_id_test", 9005),
    num("map_id_pk", 9004),
    num("map_id_world_boss", 9005),
    num("firstChargeGiftID", 0),
    num("sevenday", 42107),
    num("phy", 50),
};

static_assert(kSettings.size() + 1 == 75, "game_config defines 75 settings");

constexpr std::array<std::string_view, 3> kOneKeyGm = {"addhonor 1000000", "getgold 10000000",
                                                       "getcoin 10000000"};

runtime::Value valueOf(const GameSetting& s) {
  switch (s.kind) {
    case Kind::Number:
      return runtime::Value(s.number);
    case Kind::Text:
      return runtime::Value(s.text);
    case Kind::Flag:
      return runtime::Value(s.number != 0);
  }
  return {};
}

}  // namespace

std::span<const GameSetting> gameSettings() {
  return kSettings;
}

void gameConfigModule(runtime::State& state) {
  state.require("global");
  for (const GameSetting& s : kSettings)
    state.setGlobal(s.name, valueOf(s));
  auto gm = runtime::Table::make();
  for (std::string_view command : kOneKeyGm)
    gm->append(runtime::Value(command));
  state.setGlobal("onekey_gm", runtime::Value(gm));
}

}  // namespace arpg::script
