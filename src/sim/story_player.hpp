#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "host/story_play.hpp"
#include "runtime/state.hpp"
#include "sim/trace.hpp"

namespace arpg::sim {

// A line as the stand-in player showed it, the speaker's placeholder already replaced.
struct ShownLine {
  std::string speaker;
  std::string portrait;
  double side = 0;
  std::string emotion;
  std::string text;
};

// The stand-in story player: it plays a story by running its module afresh and calling
// `copyStart`, then calls the step function that the story named with 1, 2, ... until a step
// exits the story. It moves on as soon as a step returns (no touches, no display time).
class StoryPlayer final : public host::StoryPlay {
 public:
  static constexpr int kMaxSteps = 1000;
  static constexpr std::string_view kHeroName = "Hero";

  StoryPlayer(runtime::State& state, Trace& trace) : state_(state), trace_(trace) {}

  // Plays story `id` to its end. False when there is no such story module, or it could not be
  // loaded, did not start or did not end (the host log says why).
  bool play(int id);

  // Lines shown by the last play, in order.
  const std::vector<ShownLine>& lines() const { return lines_; }
  bool boxOpen() const { return boxOpen_; }
  bool playing() const { return playing_; }

  void showStory(std::string_view stepFunc) override;
  void dialogTalkBegin(std::string_view speaker, std::string_view portrait, double side,
                       std::string_view emotion, std::string_view text) override;
  void dialogTalk(std::string_view speaker, std::string_view portrait, double side,
                  std::string_view emotion, std::string_view text) override;
  void dialogTalkEnd() override;
  void exitStory() override;

 private:
  void traceLine(std::string_view op, std::string_view speaker, std::string_view portrait,
                 double side, std::string_view emotion, std::string_view text);
  void show(std::string_view speaker, std::string_view portrait, double side,
            std::string_view emotion, std::string_view text);
  runtime::ValueList callLayer(std::string_view name, std::initializer_list<runtime::Value> args);

  runtime::State& state_;
  Trace& trace_;
  std::vector<ShownLine> lines_;
  std::string stepFunc_;
  int nextStep_ = 1;
  bool playing_ = false;
  bool boxOpen_ = false;
};

}  // namespace arpg::sim
