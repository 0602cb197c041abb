// Cost of opening the discount shop window: the shop read from the bridge, the window with its
// title, entries and date line, and its first page with every offer and its bought count.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/director.hpp"
#include "engine/scroll_view.hpp"
#include "runtime/table.hpp"
#include "script/modules.hpp"
#include "script/platform/engine_access.hpp"
#include "sim/session.hpp"

namespace {

using arpg::runtime::State;
using arpg::runtime::Value;

constexpr int kPages = 4;
constexpr int kOffers = 6;

// A shop as a server sends one: four pages of six offers, each offer with two or three rewards.
std::string shopPages() {
  const char* awards[] = {"0:20000004:1;0:1:10000;", "0:2:100;0:10000002:5;0:1:5000;",
                          "1:3:1;0:20000005:2;"};
  std::string out = "{";
  for (int p = 1; p <= kPages; ++p) {
    const std::string key = std::to_string(p * 3);
    out += (p > 1 ? "," : "");
    out += "{str_main={id=" + std::to_string(p) + ",sort_id=" + key + ",title=\"特惠" + key +
           "\"},startTime=1435708800,endTime=1436486399,str_data={";
    for (int o = 1; o <= kOffers; ++o) {
      const int id = p * 100 + o;
      out += (o > 1 ? "," : "");
      out += "{id=" + std::to_string(id) + ",arguments=" + std::to_string((kOffers - o) * 10) +
             ",award=\"" + awards[o % 3] +
             "\",title1=\"超值礼包\",title2=\"每日限购\",times=3,original_price=" +
             std::to_string(o * 100) + ",present_price=" + std::to_string(o * 60) +
             ",price_type=" + std::to_string(1 + o % 3) + ",sale=" + std::to_string(o % 2) +
             ",text=\"6折\"}";
    }
    out += "}}";
  }
  return out + "}";
}

constexpr const char* kTitle =
    "{id=3,mStartTime=1435708800,mEndTime=1436486399,strTitle={title=\"限时折扣\","
    "middle_adorn_path=\"UI_discount_title_1.png\",left_adorn_path=\"UI_adorn_left.png\","
    "right_adorn_path=\"UI_adorn_right.png\",lower_left_adorn_path=\"0.0\","
    "lower_right_adorn_path=\"UI_adorn_corner.png\"}}";

// openDiscountActivityView to the built window and its first page, then the window's close.
void BM_OpenDiscountShop(benchmark::State& bench) {
  arpg::sim::Session session{arpg::script::allModules(), [] {
                               arpg::sim::SessionOptions o;
                               o.logSink = [](std::string_view) {};
                               return o;
                             }()};
  State& state = session.state();
  arpg::engine::Director& director = arpg::script::platform::engineOf(state);
  state.load("script/utils/activityUtils");
  director.ensureScene();
  session.ui().readouts.discountShopTitle = kTitle;
  session.ui().readouts.discountShopMain = shopPages();
  session.ui().readouts.discountBought = 1;
  const Value titleId(3);
  for (auto _ : bench) {
    Value window = state.call("openDiscountActivityView", {titleId}).first();
    arpg::engine::Node* node = arpg::script::platform::nodeOf(window);
    if (!node) {
      bench.SkipWithError("no window");
      break;
    }
    director.scene()->addChild(node->shared_from_this());
    auto* area = dynamic_cast<arpg::engine::ScrollView*>(
        node->children().at(0)->childByTag(1)->childByTag(104));
    if (!area || area->container()->children().size() != kOffers) {
      bench.SkipWithError("the window shows no first page of six offers");
      break;
    }
    state.invoke(state.global("activityModle").table()->get("onClose"), {});
    node->removeFromParent();
    director.drainRetained();
  }
}
BENCHMARK(BM_OpenDiscountShop)->Unit(benchmark::kMicrosecond);

}  // namespace
