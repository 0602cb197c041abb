/*
 * Plays a story without a screen: it loads the story's module, calls into the layer and keeps the
 * lines that the story shows. Control goes back and forth: play calls copyStart, the layer calls
 * showStory with the name of a step function, and play then calls that function with rising
 * numbers. The two sides meet in playing_, stepFunc_ and nextStep_, which the callbacks set and
 * the loop reads after each call returns. Both directions are traced, calls into the layer with
 * their answers.
 */
#include "sim/story_player.hpp"

#include <array>

namespace arpg::sim {

using runtime::Value;
using runtime::ValueList;

namespace {

// The names the stand-in shows for the speaker placeholders: the hero, then the partners.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kNames = {{
    {"SelfName", StoryPlayer::kHeroName},
    {"Parter1", "Partner 1"},
    {"Parter2", "Partner 2"},
    {"Parter3", "Partner 3"},
}};

// A speaker that is no placeholder is shown as it stands: Parter1 becomes Partner 1, while an
// unlisted name passes through.
std::string_view shownName(std::string_view speaker) {
  for (const auto& [placeholder, name] : kNames) {
    if (speaker == placeholder)
      return name;
  }
  return speaker;
}

}  // namespace

ValueList StoryPlayer::callLayer(std::string_view name, std::initializer_list<Value> args) {
  runtime::Args a(args.begin(), args.size());
  std::size_t line = trace_.call(name, a, true);
  ValueList answers = state_.call(name, a);
  trace_.answer(line, answers);
  return answers;
}

bool StoryPlayer::play(int id) {
  std::string path = "story/" + std::to_string(id) + "_story";
  if (!state_.hasModule(path)) {
    state_.log().write("no story " + std::to_string(id));
    return false;
  }
  // Reset before the load, so that playing_ afterwards tells of this start alone. An unknown id
  // has already returned above and leaves the last play's lines in place.
  lines_.clear();
  stepFunc_.clear();
  playing_ = false;
  boxOpen_ = false;
  // The story module keeps its entry; run it afresh so that its step function is its own.
  state_.unload(path);
  std::size_t line = trace_.call("load", {Value(path)}, true);
  bool ok = state_.load(path);
  trace_.answer(line, Value(ok));
  if (!ok)
    return false;
  callLayer("copyStart", {});
  if (!playing_) {
    state_.log().write("story " + std::to_string(id) + " did not start");
    return false;
  }
  while (playing_ && nextStep_ <= kMaxSteps) {
    if (!state_.hasFunction(stepFunc_)) {
      state_.log().write("story " + std::to_string(id) + ": no step function " + stepFunc_);
      break;
    }
    // Counted up before the call: a step that calls showStory sets the counter back to 1, and the
    // next round must begin there. Steps 1 to 1000 may run; the counter at 1001 ends the loop.
    int step = nextStep_++;
    // Held by value: a step may start the story over under another name.
    std::string func = stepFunc_;
    callLayer(func, {Value(step)});
  }
  // Still playing here means that no step exited the story: the loop stopped at a missing
  // function, already logged, or past the step limit, logged below.
  if (playing_) {
    playing_ = false;
    boxOpen_ = false;
    if (nextStep_ > kMaxSteps) {
      state_.log().write("story " + std::to_string(id) + " did not end within " +
                         std::to_string(kMaxSteps) + " steps");
    }
    return false;
  }
  return true;
}

// Only notes what to run; the first step is called from play's loop once the calling script has
// returned.
void StoryPlayer::showStory(std::string_view stepFunc) {
  trace_.call("showStory", {Value(stepFunc)}, false);
  stepFunc_ = std::string(stepFunc);
  nextStep_ = 1;
  playing_ = true;
}

void StoryPlayer::traceLine(std::string_view op, std::string_view speaker,
                            std::string_view portrait, double side, std::string_view emotion,
                            std::string_view text) {
  if (!trace_.enabled())
    return;
  std::array<Value, 5> args{Value(speaker), Value(portrait), Value(side), Value(emotion),
                            Value(text)};
  trace_.call(op, runtime::Args(args.data(), args.size()), false);
}

void StoryPlayer::show(std::string_view speaker, std::string_view portrait, double side,
                       std::string_view emotion, std::string_view text) {
  boxOpen_ = true;
  lines_.push_back(ShownLine{std::string(shownName(speaker)), std::string(portrait), side,
                             std::string(emotion), std::string(text)});
}

void StoryPlayer::dialogTalkBegin(std::string_view speaker, std::string_view portrait, double side,
                                  std::string_view emotion, std::string_view text) {
  traceLine("dialogTalkBegin", speaker, portrait, side, emotion, text);
  show(speaker, portrait, side, emotion, text);
}

// With no box open the line opens one.
void StoryPlayer::dialogTalk(std::string_view speaker, std::string_view portrait, double side,
                             std::string_view emotion, std::string_view text) {
  traceLine("dialogTalk", speaker, portrait, side, emotion, text);
  show(speaker, portrait, side, emotion, text);
}

// Closing a box that is not open does nothing.
void StoryPlayer::dialogTalkEnd() {
  trace_.call("dialogTalkEnd", runtime::Args{}, false);
  boxOpen_ = false;
}

void StoryPlayer::exitStory() {
  trace_.call("exitStory", runtime::Args{}, false);
  playing_ = false;
  boxOpen_ = false;
}

}  // namespace arpg::sim
