/*
 * Defines the global functions by which a host opens activity windows and passes on fresh server
 * data. An opening function gives its arguments to the model or the loader and answers the loaded
 * view. An updating one redraws only a window that the model still holds, so with none open at
 * most the stored data changes. Where a text is judged here first, that pass is silent and decides
 * only whether to redraw, while the model's own read does the logging. The notice layer stands
 * apart: it is built from its text alone and touches no model field.
 */
#include "script/utils/activity_utils.hpp"

#include <string>
#include <vector>

#include "engine/director.hpp"
#include "engine/rich_text.hpp"
#include "runtime/format.hpp"
#include "runtime/table.hpp"
#include "script/module/framework/activity_main.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/activity_windows.hpp"
#include "script/module/framework/window_refresh.hpp"
#include "script/module/windows/buy_coin_window.hpp"
#include "script/module/windows/discount_activity.hpp"
#include "script/module/windows/first_recharge_window.hpp"
#include "script/module/windows/seven_day_window.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/host_record.hpp"
#include "script/utils/split.hpp"

namespace arpg::script::utils {

using runtime::arg;
using runtime::Args;
using runtime::State;
using runtime::TablePtr;
using runtime::Value;
using runtime::ValueList;

namespace {

constexpr double kNoticeWidth = 650;
constexpr double kNoticeLine = 25;
constexpr double kNoticeFontSize = 20;
constexpr double kNoticeWrap = 400;

// A text argument as the model's functions read it: a number stands for its decimal text,
// anything else but a text for an empty one.
std::string textArg(const Value& v) {
  if (v.isText())
    return std::string(v.text());
  if (v.isNumber())
    return runtime::formatNumber(v.number());
  // Nil and tables end here as an empty text, which the readers take for no record at all, not for
  // a refused one.
  return {};
}

// Runs a window's refresh on the window that the model field `field` holds, if it holds one.
void refresh(State& s, std::string_view field, module::WindowRefresh fn,
             std::initializer_list<Value> args = {}) {
  Value window = module::heldWindow(s, field);
  // The window is looked up at each call and never kept, so an update may come before the window
  // opens or after it closes; it then does nothing.
  if (!window.isNil())
    fn(s, window, Args(args.begin(), args.size()));
}

void define(State& state, std::string_view name, runtime::NativeFn fn) {
  state.define(name, std::move(fn));
}

void defineEntryPoints(State& state) {
  define(state, "showActivityView", [](State& s, Args a) {
    // All three values must be stored before loadView, which gets only the state and so has no
    // other way to learn them. A missing page id becomes 1; any other value is stored as it came.
    module::setOpenAllActs(s, arg(a, 0));
    module::setAllActsData(s, textArg(arg(a, 1)));
    module::setActivityPageId(s, arg(a, 2).isNil() ? Value(1) : arg(a, 2));
    return ValueList(module::loadView(s));
  });
  define(state, "updateActivity", [](State& s, Args a) {
    const Value& id = arg(a, 0);
    const Value& record = arg(a, 1);
    const Value& list = arg(a, 2);
    // Judged beforehand without a line: the model's own read writes the lines of the texts.
    const std::string one = textArg(record);
    utils::AnswerRead held = utils::judgeRecord(one);
    // Kept apart because `held` may take in the list's verdict below. With a refused record and a
    // list that reads, `held` is both refused and read and would allow a refresh; this flag still
    // stops it.
    const bool refused = held.refused;
    // A list goes to the model as the whole set, and the single record is then not stored from
    // here. Only without a list is the record itself handed to the model.
    if (!list.isNil()) {
      held += utils::judgeRecordList(textArg(list), ';');
      module::setAllActsData(s, textArg(list));
      // Nothing else reads the one record then, and its refusal still owes its line.
      if (refused)
        utils::strTotabel(s.log(), one);
    } else {
      module::updateActivityData(s, one);
    }
    // A refused record refreshes nothing: only an absent or empty one stands for the stored
    // record. Not handing it on to the hub also keeps its fault to one line.
    if (refused || !held.refreshes())
      return ValueList();
    // By now the data is stored, so leaving here for want of an open hub loses only the redraw.
    Value hub = module::heldWindow(s, "activityMain");
    if (hub.isNil())
      return ValueList();
    // Activity 15 is removed instead of redrawn once its value runs out: a stored `value` of 0
    // deletes it, 1 goes on to the normal update, and so does a record that yields no number. The
    // value is read from the model, not from `record`, so this must follow the store above. An
    // `id` that is no number never equals 15.
    if (module::numberOf(id) == 15) {
      std::optional<double> value = module::numberField(module::activityRecord(s, 15), "value");
      if (value && *value <= 0) {
        module::deleteActivity(s, 15);
        return ValueList();
      }
    }
    module::updateActiviybyId(s, hub, id, record);
    return ValueList();
  });
  define(state, "closeActivtiyViewById", [](State& s, Args a) {
    // An id that yields no number is ignored, so no activity is deleted for it.
    if (std::optional<double> id = module::numberOf(arg(a, 0)))
      module::deleteActivity(s, *id);
    return ValueList();
  });
  define(state, "showBuyCoinView",
         [](State& s, Args a) { return ValueList(module::loadBuyCoinView(s, arg(a, 0))); });
  define(state, "updateBuyCoinView", [](State& s, Args a) {
    refresh(s, "buyCoinView", module::refreshBuyCoin, {arg(a, 0), arg(a, 1)});
    return ValueList();
  });
  define(state, "showSevenDayView", [](State& s, Args a) {
    // Both stores come before loadSevenView, which is handed nothing but the state.
    module::updata7dayInfo(s, textArg(arg(a, 0)));
    module::udpatediscountReward(s, arg(a, 1));
    return ValueList(module::loadSevenView(s));
  });
  define(state, "updateSevenDayView", [](State& s, Args a) {
    // The verdict needs its own pass, as the call below hands none back. One good piece among
    // refused ones still refreshes, refused pieces alone do not, and an empty text refreshes from
    // what is stored. The text goes to the model in every case.
    const utils::AnswerRead held = utils::judgeRecordList(textArg(arg(a, 0)), ';');
    module::updata7dayInfo(s, textArg(arg(a, 0)));
    if (held.refreshes())
      refresh(s, "sevenView", module::refreshSevenDay);
    return ValueList();
  });
  define(state, "updateDiscountView", [](State& s, Args a) {
    // The reward is stored first and unconditionally, so it is kept even if the window is closed
    // or shows no discount part.
    module::udpatediscountReward(s, arg(a, 0));
    Value seven = module::heldWindow(s, "sevenView");
    engine::Node* node = platform::nodeOf(seven);
    if (!node || !node->childByName("activityDiscountView"))
      return ValueList();
    // The old part is taken out before the refresh, so that the new one does not join it under the
    // same name. The check above limits this to windows that already show the part.
    node->removeChildByName("activityDiscountView");
    module::refreshSevenDayDiscount(s, seven, Args());
    return ValueList();
  });
  define(state, "showFirstRechargeView",
         [](State& s, Args a) { return ValueList(module::loadFirstView(s, arg(a, 0))); });
  define(state, "updateFirstRechargeView", [](State& s, Args a) {
    refresh(s, "firstRView", module::refreshFirstRecharge, {arg(a, 0)});
    return ValueList();
  });
  define(state, "getNotice", [](State& s, Args a) {
    std::string text = arg(a, 0).isText()     ? std::string(arg(a, 0).text())
                       : arg(a, 0).isNumber() ? runtime::formatNumber(arg(a, 0).number())
                                              : std::string();
    return ValueList(platform::nodeValue(s, makeNoticeLayer(s, text)));
  });
  define(state, "openDiscountActivityView", [](State& s, Args a) {
    // Stored first, because the loader takes no config argument.
    module::setDiscountConfig(s, arg(a, 0));
    return ValueList(module::loadDiscountActivity(s));
  });
  define(state, "updateDiscountActivityView", [](State& s, Args) {
    // The host's arguments are ignored: the refresh gets only the state and the held window.
    refresh(s, "discountShopView", module::refreshDiscountActivity);
    return ValueList();
  });
}

}  // namespace

engine::NodePtr makeNoticeLayer(State& state, std::string_view text) {
  engine::Director& d = platform::engineOf(state);
  // A script can choose the font through this global; if it holds anything but a text, the fixed
  // font path is used.
  Value f = state.global("Label_Name_HeiTi");
  std::string font =
      f.isText() ? std::string(f.text()) : std::string("fonts/FZZhengHei-DB-GBK.ttf");
  std::vector<std::string_view> pieces = splitString(text, "&");
  double n = static_cast<double>(pieces.size());
  auto layer = engine::Layer::create();
  layer->setContentSize({kNoticeWidth, kNoticeLine * n});
  double i = 0;
  for (std::string_view piece : pieces) {
    // Raised before use, so the first piece counts as 1. Positions grow upwards: for "a&b&c" the
    // layer is 75 high, with "a" at 50, "b" at 25 and "c" at 0.
    ++i;
    auto label = engine::RichLabel::create(d.measuringSurface(), font, kNoticeFontSize, kNoticeWrap,
                                           d.diagnostics());
    label->setText(std::string(piece));
    label->setPosition(0, kNoticeLine * (n - i));
    layer->addChild(label);
  }
  return layer;
}

void activityUtilsModule(State& state) {
  // Asked for before the functions are defined, so that none of them can be called ahead of the
  // model's load.
  state.require("script/module/activityModle");
  defineEntryPoints(state);
}

}  // namespace arpg::script::utils
