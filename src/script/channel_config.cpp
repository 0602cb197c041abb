#include "script/channel_config.hpp"

#include "content/schema.hpp"
#include "content/shared_rows.hpp"
#include "runtime/table.hpp"

namespace arpg::script {

namespace {

using content::Field;

// Every field is required: a row that leaves out its key or a switch is refused, not guessed.
// No reason of a refusal quotes a text, so a key never reaches the log.
const content::Schema<ChannelRow> kSchema{
    "channel",
    {
        Field<ChannelRow>("name", &ChannelRow::name).required(),
        Field<ChannelRow>("platform", &ChannelRow::platform).required().range(0, 6),
        Field<ChannelRow>("appId", &ChannelRow::appId).required(),
        Field<ChannelRow>("appKey", &ChannelRow::appKey).required(),
        Field<ChannelRow>("forum", &ChannelRow::forum).required().range(0, 1),
        Field<ChannelRow>("site", &ChannelRow::site).required().range(0, 1),
        Field<ChannelRow>("redeem", &ChannelRow::redeem).required().range(0, 1),
    }};

content::Fault noFault(const ChannelRow&) {
  return {};
}

runtime::Value digit(int n) {
  return runtime::Value(std::string(1, static_cast<char>('0' + n)));
}
runtime::Value onOff(int on) {
  return runtime::Value(on != 0 ? "1" : "0");
}

}  // namespace

const content::LoadedList<ChannelRow>& channelRows(runtime::State& state) {
  return content::namedListFor(state, kChannelFile, kSchema, noFault);
}

content::LoadedList<ChannelRow> readChannelRows(std::string_view text) {
  return content::readNamedList(text, kChannelFile, kSchema, noFault);
}

void channelConfigModule(runtime::State& state) {
  state.require("global");
  const ChannelSecrets& secrets = state.service<ChannelSecrets>();
  if (const auto& rows = channelRows(state).rows) {
    for (const ChannelRow& row : *rows) {
      auto key = secrets.appKeys.find(row.name);
      std::string_view appKey = key == secrets.appKeys.end() ? row.appKey : key->second;
      // Every row is its own list, even where two rows read the same: the host finds each by
      // name.
      auto list = runtime::Table::make();
      list->append(digit(row.platform));
      list->append(runtime::Value(row.appId));
      list->append(runtime::Value(appKey));
      list->append(onOff(row.forum));
      list->append(onOff(row.site));
      list->append(onOff(row.redeem));
      state.setGlobal(row.name, runtime::Value(list));
    }
  }
  state.setGlobal("listTag_Auditing", kListTagAuditing);
  state.setGlobal("listTag_Passed", kListTagPassed);
}

}  // namespace arpg::script
