// Load path script/module/mav_Activity_sevenDayListView.
#include "script/module/windows/seven_day_row.hpp"

#include <optional>
#include <string>

#include "engine/control_button.hpp"
#include "engine/label.hpp"
#include "runtime/format.hpp"
#include "runtime/index_cast.hpp"
#include "script/module/framework/activity_lookups.hpp"
#include "script/module/framework/activity_model.hpp"
#include "script/module/framework/held_widget.hpp"
#include "script/module/framework/icon_strip.hpp"
#include "script/module/framework/page.hpp"
#include "script/platform/engine_access.hpp"
#include "script/utils/text_format.hpp"

namespace arpg::script::module {

using runtime::Args;
using runtime::State;
using runtime::Value;
using runtime::ValueList;

namespace {

// Fills one list cell from a task's table row and its progress entry, and passes presses on its
// button to a script function. Building does all the drawing in one go, and the cell has no update
// of its own. The function arrives separately through a setter, and presses do nothing until it is
// set. It is called with the index that was given when the cell was built.
constexpr const char* kClass = "sevenDayListView";
// The layout and its tags.
struct SevenDayCellLayout {
  static constexpr const char* file = "ui_ccbi/mav_Activity_new_getstarCell.ccbi";
  static constexpr int reward = 2;
  static constexpr int button = 3;
  static constexpr int title = 100;
  static constexpr int count = 104;
  static constexpr int claimed = 105;
  static constexpr int words = 106;
};
constexpr IconStrip kIcons{0.7, 0.8, 5};

// Tasks of these tab types are done or not: their count reads 1/1 only when the progress meets
// the target exactly.
bool isOnceTab(double exhibition) {
  return exhibition == 6 || exhibition == 9;
}

// Answers an empty string for a null record, a missing field or a value that is not text, so the
// result can go straight into a label.
std::string textField(const runtime::TablePtr& record, std::string_view field) {
  Value v = record ? record->get(field) : Value();
  return v.isText() ? std::string(v.text()) : std::string();
}

// Accepts null, so the results of tag lookups can be passed without a check.
void setShown(engine::Node* node, bool shown) {
  if (node)
    node->setVisible(shown);
}

class SevenDayRowView : public Page {
 public:
  SevenDayRowView(State&, const Value& self) : Page(self, kClass) {}

  void build(State& s, Args a) {
    const runtime::TablePtr& row = runtime::arg(a, 0).table();
    index_ = numberOf(runtime::arg(a, 1)).value_or(0);
    engine::NodePtr root = loadLayout(s, SevenDayCellLayout::file);
    if (!root)
      return;
    if (!row) {
      s.log().write(std::string(kClass) + ": built without a task row");
      return;
    }
    const double day = numberField(row, "day").value_or(0);
    const double type = numberField(row, "type").value_or(0);
    const double num = numberField(row, "num").value_or(0);
    const double exhibition = numberField(row, "exhibition").value_or(0);

    // The cast gives null both when the tag is absent and when it belongs to another kind of
    // widget, so each use below is guarded.
    auto* button =
        dynamic_cast<engine::ControlButton*>(root->childByTag(SevenDayCellLayout::button));
    engine::Node* words = root->childByTag(SevenDayCellLayout::words);
    engine::Node* claimed = root->childByTag(SevenDayCellLayout::claimed);
    auto* count = dynamic_cast<engine::Label*>(root->childByTag(SevenDayCellLayout::count));
    // Hidden before the progress lookup, so both stay hidden for a task that has no entry.
    setShown(claimed, false);
    setShown(count, false);
    if (auto* title = dynamic_cast<engine::Label*>(root->childByTag(SevenDayCellLayout::title)))
      title->setText(textField(row, "title"));

    // A task without progress shows its title and rewards only.
    if (runtime::TablePtr entry = getSevenInfo(s, day, type, num)) {
      const double prog = numberField(entry, "prog").value_or(0);
      // Only a finish above 1 counts as claimed. With 0, 1 or no value the button stays, and
      // progress alone enables it: 5 of 5 does, 3 of 5 does not.
      if (numberField(entry, "finish").value_or(0) > 1) {
        if (button) {
          button->setEnabled(false);
          button->setVisible(false);
        }
        setShown(words, false);
        setShown(claimed, true);
      } else {
        if (button)
          button->setEnabled(prog >= num);
        setShown(claimed, false);
        setShown(words, true);
      }
      if (count) {
        std::string text;
        if (isOnceTab(exhibition)) {
          // With a target of 3, progress 3 reads 1/1, while 2 and 4 both read 0/1.
          text = prog == num ? "1/1" : "0/1";
        } else {
          // The list has a name so that its values are still alive when formatText reads them
          // through the pointer and size.
          std::initializer_list<Value> v{Value(prog), Value(num)};
          text = utils::formatText("%d/%d", Args(v.begin(), v.size()));
        }
        count->setText(std::move(text));
        count->setVisible(true);
      }
    }
    // Must stay ahead of the setTag below: in row 2 the button would take tag 2, the reward area's
    // own tag, and this lookup could find the button instead.
    if (engine::Node* area = root->childByTag(SevenDayCellLayout::reward))
      addIconStrip(s, textField(row, "award"), *area, kIcons);

    if (button) {
      // Found by its tag once, before it takes the row's index, and held from then on.
      claim_ = button;
      routeButton(s, *button);
      // An index that does not fit an int leaves the button with no tag. Presses still work,
      // because the handler compares the held button and passes index_ itself.
      button->setTag(
          runtime::toInteger<int>(s.log(), kClass, index_).value_or(engine::Node::kNoTag));
    }
  }

  // Replaces the earlier function. Storing a value that is not a function turns presses off, since
  // the handler checks before it calls.
  ValueList setCallFunc(State&, Args a) {
    callback_ = runtime::arg(a, 0);
    return {};
  }

  // The sender is compared with the held button, not by tag, because the tag now carries the row's
  // index.
  void onButton(State& s, engine::Node& sender) override {
    if (&sender == claim_.get() && callback_.isFunction())
      s.invoke(callback_, {Value(index_)});
  }

 private:
  // Kept as the number the script gave, so the callback gets it back without the conversion to int
  // that the tag needs.
  double index_ = 0;
  Value callback_;
  HeldWidget<engine::ControlButton> claim_;
};

}  // namespace

// Adds the setter to the class by its script name, which the list must use to receive presses.
void sevenDayListViewModule(State& state) {
  state.require("script/module/ccbNode");
  defineWindowClass<SevenDayRowView>(state, kClass,
                                     {{"setCallFunc", &SevenDayRowView::setCallFunc}});
}

}  // namespace arpg::script::module
