#include "script/channel_config.hpp"

#include <array>

#include "runtime/table.hpp"

namespace arpg::script {

namespace {

using P = Platform;

// The two numeric store app ids are placeholders; a store build sets its own.
constexpr std::array<ChannelRow, 19> kRows = {{
    {"dev_super", P::None, "0", "0", true, true, true},
    {"dev_indoor", P::None, "0", "0", true, true, true},
    {"dev_outdoor", P::None, "0", "0", true, true, true},
    {"android_mav_banshu", P::None, "0", "0", true, true, true},
    {"android_tob_banshu", P::None, "0", "0", true, true, true},
    {"android_tob_shuangruan", P::None, "0", "0", true, true, true},
    {"android_uc", P::Uc, "100001", "a7c3e9f1b5d2084c6e1a3f5b7d9c2e48", false, false, false},
    {"android_qihoo", P::Qihoo, "200002", "5e8b1d4f7a2c6093b8e5d1f4a7c2b6e9", true, true, true},
    {"android_nox", P::NoxAndroid, "kv_mobile1", "kv_mobile1", false, false, true},
    {"android_nox_test", P::NoxAndroid, "kv_mobile1", "kv_mobile1", false, false, true},
    {"ios_nox_1_audit", P::NoxIos1, "kv_pad", "kv_pad", false, false, false},
    {"ios_nox_1_test", P::NoxIos1, "kv_pad", "kv_pad", false, false, false},
    {"ios_nox_1_passed", P::NoxIos1, "kv_pad", "kv_pad", false, false, true},
    {"ios_nox_2_audit", P::NoxIos2, "kv_pad", "kv_pad", false, false, false},
    {"ios_nox_2_test", P::NoxIos2, "kv_pad", "kv_pad", false, false, false},
    {"ios_nox_2_passed", P::NoxIos2, "kv_pad", "kv_pad", false, false, true},
    {"ios_nox_3_audit", P::NoxIos3, "kv_pad", "kv_pad", false, false, false},
    {"ios_nox_3_test", P::NoxIos3, "kv_pad", "kv_pad", false, false, false},
    {"ios_nox_3_passed", P::NoxIos3, "kv_pad", "kv_pad", false, false, true},
}};

runtime::Value digit(int n) {
  return runtime::Value(std::string(1, static_cast<char>('0' + n)));
}
runtime::Value onOff(bool on) {
  return runtime::Value(on ? "1" : "0");
}

}  // namespace

std::span<const ChannelRow> channelRows() {
  return kRows;
}

void channelConfigModule(runtime::State& state) {
  state.require("global");
  const ChannelSecrets& secrets = state.service<ChannelSecrets>();
  for (const ChannelRow& row : kRows) {
    auto key = secrets.appKeys.find(row.name);
    std::string_view appKey = key == secrets.appKeys.end() ? row.appKey : key->second;
    // Every row is its own list, even where two rows read the same: the host finds each by name.
    auto list = runtime::Table::make();
    list->append(digit(static_cast<int>(row.platform)));
    list->append(runtime::Value(row.appId));
    list->append(runtime::Value(appKey));
    list->append(onOff(row.forum));
    list->append(onOff(row.site));
    list->append(onOff(row.redeem));
    state.setGlobal(row.name, runtime::Value(list));
  }
  state.setGlobal("listTag_Auditing", kListTagAuditing);
  state.setGlobal("listTag_Passed", kListTagPassed);
}

}  // namespace arpg::script
