#include "script/utils/wordtext.hpp"

#include "runtime/table.hpp"

namespace arpg::script::utils {

namespace {

// The practice difficulties stand after this text in the module.
constexpr std::string_view kBeforePracticeNames = "endless_Possess";

constexpr std::array<WordText, 45> kTexts = {{
    {"dailyGet_Multiple", "%s倍"},
    {"dailyGet_Day", "第%d天"},
    {"endless_List_Label", "需突破记录%d层，已突破%d层"},
    {"endless_tower_max_floor", "历史最高层数:%d层"},
    {"endless_Un_Possess", "领取"},
    {"endless_Possess", "已领取"},
    {"firscharge_recharge", "立即充值"},
    {"getstar_title_str",
     "%d<img src='ui_res/activitynew/UI_common_star_full.png' scale=0.7 visible=true />可领取"},
    {"getstar_first_change_str", "第%d天首充可领取"},
    {"getstar_open_time", "%02d.%02d.%02d"},
    {"accumulateCharge_str", "充值%d元可领取"},
    {"recharge_back_money", "单笔充值%d元"},
    {"strong_ace_page_prize", "活动奖励"},
    {"strong_ace_page_rule", "活动规则"},
    {"goldMetallurgy_count", "当前拥有：%d"},
    {"metallurgy_view_select", "已经选择的图纸 %d/%d"},
    {"metallurgy_view_prompt", "置换数量不足"},
    {"monthCard_last_day_count", "剩下天数%d天"},
    {"monthCard_recharge", "立即购买"},
    {"weekCard_jump", "前往"},
    {"week_buy_price", "￥%d"},
    {"week_card_buy_price_1",
     "<img src='ui_res/activitynew/uiIconDiamon.png' scale=0.7 visible=true />%d"},
    {"week_card_buy_price_2",
     "<img src='ui_res/activitynew/uiIconGold.png' scale=0.7 visible=true />%d"},
    {"buy_coin_ten", "招财%d次"},
    {"buy_coin_no_diamond", "钻石不足"},
    {"buy_coin_last_count", "次数不足"},
    {"buy_coin_record",
     "[%02d:%02d:%02d]招财进宝，获得<div fontcolor=#ffff00>%d</div>金币，真是运气爆棚"},
    {"copy_difficult_lock", "lv.%d解锁"},
    {"copy_buy_fight_num", "当前有未使用的次数，请用光再买！"},
    {"copy_no_buy_fight_num", "当前副本挑战次数已用完！"},
    {"copy_fight_prompt", "挑战次数不足"},
    {"copy_buy_fight_tips",
     "消耗<img src='ui_res/activitynew/uiIconDiamon.png' scale=0.7 visible=true />%d购买挑战次数"},
    {"copy_max_score", "最高积分：%d"},
    {"copy_max_star", "累积星数：%d"},
    {"copy_difficult_UnLock_prompt", "活动副本难度尚未解锁"},
    {"seven_list_name", "第%d天"},
    {"seven_discount_price",
     "原价 <img src='ui_res/activitynew/uiIconDiamon.png' scale=0.7 visible=true /> x%d  折扣价 "
     "<img src='ui_res/activitynew/uiIconDiamon.png' scale=0.7 visible=true /> <div "
     "fontcolor=#00ff00>x%d</div>"},
    {"seven_discount_prompt",
     "当前折扣<div fontcolor=#00ff00>%d折</div>，一日更比一日低，活动期间每人限购1次"},
    {"seven_activity_time", "活动结束时间 <div fontcolor=#00ff00>%s</div>"},
    {"discount_show_time_label",
     "<div fontcolor=#ffff00>活动时间：</div><div fontcolor=#00ff00>%s</div>"},
    {"discount_shop_original_price", "原价:%d"},
    {"discount_shop_present_price", "现价:%d"},
    {"discount_shop_buy", "购买"},
    {"discount_shop_prompt", "购买所需货币不足"},
    {"yichongzhi", "已充值: %d元"},
}};

constexpr std::array<std::string_view, 6> kPracticeNames = {"极易", "简单", "一般",
                                                            "困难", "噩梦", "地狱"};

}  // namespace

const std::array<WordText, 45>& wordTexts() {
  return kTexts;
}

std::string_view wordText(std::string_view name) {
  for (const WordText& w : kTexts) {
    if (w.name == name)
      return w.text;
  }
  return {};
}

void wordtextModule(runtime::State& state) {
  state.setGlobal("Label_Name_HeiTi", runtime::Value(kLabelNameHeiTi));
  for (const WordText& w : kTexts) {
    state.setGlobal(w.name, runtime::Value(w.text));
    if (w.name == kBeforePracticeNames) {
      auto names = runtime::Table::make();
      for (std::string_view n : kPracticeNames)
        names->append(runtime::Value(n));
      state.setGlobal("practice_place_diffculty", runtime::Value(names));
    }
  }
}

}  // namespace arpg::script::utils
