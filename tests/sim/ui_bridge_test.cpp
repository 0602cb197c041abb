#include "sim/ui_bridge.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "host/ui_host.hpp"
#include "sim/session.hpp"

namespace arpg::sim {
namespace {

TEST(UiBridge, RequestsAreRecordedAndReadOutsAnswerWhatTheTestSet) {
  Session session(SessionOptions{1, true});
  session.ui().readouts.vip = 3;
  session.trace().clear();
  host::UiHost* ui = session.state().global("uiApi").handle().as<host::UiHost>();
  ASSERT_TRUE(ui);
  ui->ReqActivityReward(1, 1, 3);
  ui->showRwardTips("0:1:100;");
  EXPECT_EQ(ui->GetVip(), 3);
  EXPECT_EQ(session.ui().requests(), (std::vector<std::string>{"ReqActivityReward(1, 1, 3)",
                                                               "showRwardTips(\"0:1:100;\")"}));
  EXPECT_EQ(session.trace().lines(),
            (std::vector<std::string>{"ReqActivityReward(1, 1, 3)", "showRwardTips(\"0:1:100;\")",
                                      "GetVip() = 3"}));
}

TEST(UiBridge, AnEffectIsAttachedToTheGivenNodeAndStartedOnRequest) {
  Session session(SessionOptions{1, true});
  session.trace().clear();
  host::UiHost* ui = session.state().global("uiApi").handle().as<host::UiHost>();
  ASSERT_TRUE(ui);
  engine::NodePtr cell = engine::Node::create();
  cell->setTag(3);
  std::shared_ptr<engine::Node> fx = ui->AddEffectNode(*cell, "effect/ui_yinzhuang01");
  ASSERT_TRUE(fx);
  EXPECT_EQ(fx->parent(), cell.get());
  EXPECT_EQ(fx->name(), "effect/ui_yinzhuang01");
  fx->setTag(1000);
  ui->PlayEffectNode(*fx, 0);
  EXPECT_EQ(session.trace().lines(),
            (std::vector<std::string>{"AddEffectNode(3, \"effect/ui_yinzhuang01\")",
                                      "PlayEffectNode(1000, 0)"}));
}

}  // namespace
}  // namespace arpg::sim
