// No load path of its own: the answer table of script/module/activityMain.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

#include "script/module/framework/window_refresh.hpp"

namespace arpg::script::module {

// The answer table of the hub (activityMain): every page and overlay of the hub in one row, with
// the activity ids it serves, how the hub builds it, and which of its refreshes a server answer
// calls. The hub reads nothing else to build a page or to route an answer (`updateActivity`,
// `updateActiviybyId`).
//
// Adding a page to the hub:
//   1. its layout under assets/ui_ccbi/;
//   2. one typed class in a module of its own: a controller made with makePageClass, whose
//      header exports its refresh as a WindowRefresh (refreshWindow does the work), the module
//      registered under its load path in page_modules.cpp;
//   3. one row below: the load path, the class, a slot, the page ids it shows, what it is built
//      with, the answer ids it serves, its refresh and what the refresh is handed.
// A page that no answer refreshes leaves `answers` empty and `refresh` none; an overlay is a row
// of kind Overlay, named as the hub's child it stands as.

// A short set of activity ids, written as a braced list in a row.
class ActivityIds {
 public:
  constexpr ActivityIds() = default;
  constexpr ActivityIds(std::initializer_list<int> ids) {
    for (int id : ids)
      ids_[count_++] = id;
  }
  constexpr bool holds(int id) const {
    for (std::size_t i = 0; i < count_; ++i) {
      if (ids_[i] == id)
        return true;
    }
    return false;
  }
  constexpr bool empty() const { return count_ == 0; }

 private:
  std::array<int, 4> ids_{};
  std::size_t count_ = 0;
};

// What a page is built with, or what a refresh is handed after the window.
struct Handing {
  enum class Kind {
    Nothing,
    // The activity id: at a build the page id as a number, at an answer the id as the host gave it.
    ActivityId,
    // Fields of the activity's record, in this order: at a build the stored record, at an answer
    // the answer's own record or, when it carries none, the stored one. Without a record the page
    // is not built, or not refreshed.
    RecordFields,
  };
  Kind kind = Kind::Nothing;
  std::array<std::string_view, 3> fields{};
  std::size_t fieldCount = 0;

  static constexpr Handing nothing() { return {}; }
  static constexpr Handing activityId() { return {Kind::ActivityId, {}, 0}; }
  static constexpr Handing record(std::initializer_list<std::string_view> names) {
    Handing h{Kind::RecordFields, {}, 0};
    for (std::string_view n : names)
      h.fields[h.fieldCount++] = n;
    return h;
  }
  std::span<const std::string_view> recordFields() const {
    return std::span(fields.data(), fieldCount);
  }
};

struct HubWindow {
  enum class Kind {
    // Built by the hub into its page area and kept in its slot while it stands there.
    Page,
    // A child of the hub under `name`, put there by a page, above the page area.
    Overlay,
  };
  // What an overlay does when an answer it serves arrives.
  enum class OnAnswer {
    None,
    // Its refresh runs instead of the page's beneath it, while the overlay stands.
    RefreshesInstead,
    // It is taken off the hub once the page's refresh has run.
    ClosesAfter,
  };

  Kind kind = Kind::Page;
  // The load path the hub loads with itself; empty for an overlay that its page loads.
  std::string_view module;
  // A page's class (a global made by its module); an overlay's node name among the hub's children.
  std::string_view name;
  // A page's slot, by the name the hub's readers know it under.
  std::string_view slot;
  // The page ids a page is built for; or, with `byCatalogueType`, every activity whose catalogue
  // type is 1, 2 or 3, which is tested before any id, at a build and at an answer.
  ActivityIds shows;
  bool byCatalogueType = false;
  Handing builtWith;
  // The answer ids that reach the row (with `byCatalogueType`, those of its types).
  ActivityIds answers;
  WindowRefresh refresh = nullptr;
  Handing refreshWith;
  OnAnswer onAnswer = OnAnswer::None;
};

// The rows, pages in the order the hub loads their modules, then the overlays.
std::span<const HubWindow> hubWindows();

// Whether a catalogue type is one of the types the accumulate page shows.
constexpr bool isAccumulateType(int type) {
  return type == 1 || type == 2 || type == 3;
}

}  // namespace arpg::script::module
