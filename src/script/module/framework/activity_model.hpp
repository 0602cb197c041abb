// Load path script/module/activityModle.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/state.hpp"
#include "runtime/table.hpp"
#include "runtime/value.hpp"

namespace arpg::script::module {

// The activity model: the one global record `activityModle` that stores what the host has sent
// about the activities until a window closes. The host, the hub and every page read its fields by
// name, so the record itself is the store; the functions below are the C++ side of the record's
// own functions (`activityModle.setAllActsData(text)` and its siblings, called without an
// object), and act on the record that the global names at the call.
//
// Fields, with the value the module sets and what onClose leaves:
//   defaultActivityId   page id the hub selects             none; onClose keeps it
//   allActs             open activity ids, in list order,   empty list
//                       each the text between two ":"
//   allActsData         activity records by `id`            empty
//   allAcTime           activity times by `id`              empty
//   allItemInfo         owned item stacks by `itemid`       empty
//   sDayInfo            seven-day days by `day`             empty
//   sDayDiscount        seven-day discount flag (1 bought)  0
//   sCopyTouchTime      server time of the last dungeon     0
//                       ranking request (the overlay's)
//   discountShopConfig  mTitleId, mStratTime, mEndTime,     an empty record
//                       m_Title, m_Main (setDiscountConfig)
//   activityMain, buyCoinView, sevenView, firstRView, discountShopView
//                       the one hub and the four windows    none
//
// Emptying gives a field a new empty record rather than clearing the one it held, so a window
// that still holds a record it was shown keeps reading what it was shown.
//
// Every host text is read as data through the record-list reader: a separator inside a quoted
// text or inside braces never cuts a record, so a player's name cannot forge one. A piece that is
// no record literal is logged and skipped; the rest of the list is still read.

inline constexpr std::string_view kActivityModel = "activityModle";

// The module script/module/activityModle: keeps the record the global already names (or makes
// one), sets every field above to its first value and gives the record its functions.
void activityModleModule(runtime::State& state);

// The record `activityModle`, or none before the module ran (one log line naming `op` then).
runtime::TablePtr activityModel(runtime::State& state, std::string_view op);

// `allActs` becomes the pieces of `openIds` split at ":", empty pieces included ("1::2:" is four
// entries, "" one); an absent list (nil) gives none. A number stands for its decimal text. The
// text is logged.
void setOpenAllActs(runtime::State& state, const runtime::Value& openIds);
// `allActsData` is emptied and refilled from the ";"-joined records, each under its `id`; then a
// record 15 whose `value` is 0 or less takes 15 off the open list (deleteActivity).
void setAllActsData(runtime::State& state, std::string_view records);
void setActivityPageId(runtime::State& state, const runtime::Value& pageId);
// `allItemInfo` is emptied and refilled; a second stack of one `itemid` adds its `count` to the
// first, whose `pos` and `type` stay.
void setItemInfo(runtime::State& state, std::string_view items);
void setAcTime(runtime::State& state, std::string_view times);
// Stores one record under its own `id` (the activity id of the call is not used); an empty text
// stores nothing.
void updateActivityData(runtime::State& state, std::string_view record);
// `sDayInfo` is emptied and refilled: each day under its `day`, its `hilarity` text replaced by
// the list of the task-progress records it joins by ":".
void updata7dayInfo(runtime::State& state, std::string_view days);
void udpatediscountReward(runtime::State& state, const runtime::Value& flag);
// Reads the discount shop of `titleId` from the UI bridge into `discountShopConfig`; a title id
// without a shop leaves the five fields at 0 and empty, and the pages are then not read.
void setDiscountConfig(runtime::State& state, double titleId);
// The same for a title id as the host gives it: one that is no number is one log line.
void setDiscountConfig(runtime::State& state, const runtime::Value& titleId);
// Takes the first entry of `allActs` whose number is `activityId` off the list (none if there is
// none), then has an open hub rebuild its list (`updateActivityList`) either way.
void deleteActivity(runtime::State& state, double activityId);
// Appends the id to `allActs`, then has an open hub rebuild its list.
void insertActivity(runtime::State& state, const runtime::Value& activityId);
// Empties the model and forgets the five windows; `defaultActivityId` stays. No node is removed:
// the host removes the window after the close operation that follows.
void onClose(runtime::State& state);

// The stored record of activity `id` (`allActsData`), or none.
runtime::TablePtr activityRecord(runtime::State& state, double id);
// A field of a record as a number: a number as it is, a text that is a decimal number read as
// one (a field the host sends either way); none otherwise.
std::optional<double> numberField(const runtime::TablePtr& record, std::string_view field);
// A value as a number in the same way.
std::optional<double> numberOf(const runtime::Value& value);

}  // namespace arpg::script::module
