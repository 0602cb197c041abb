#pragma once

#include <memory>
#include <vector>

#include "runtime/table.hpp"
#include "runtime/value.hpp"
#include "script/platform/engine_access.hpp"

namespace arpg::script::module {

// The typed state of the windows of one class, kept beside their records rather than in them:
// nothing outside the window reads these fields by name, so they stay C++ values. A state lives
// as long as its window's record; it is handed out only while the window's node is there, so a
// refresh that reaches a window that is gone finds nothing to draw on. Keep one per class as a
// service of the state (`state.service<WindowStates<PageState>>()`).
template <class T>
class WindowStates {
 public:
  // A fresh state for a window being built; the states of windows that are gone are dropped here.
  T& make(const runtime::TablePtr& window) {
    std::erase_if(entries_, [&](const Entry& e) {
      runtime::TablePtr held = e.window.lock();
      return !held || held == window;
    });
    entries_.push_back(Entry{window, std::make_unique<T>()});
    return *entries_.back().state;
  }

  // The state of `window` while its node is there, else none.
  T* find(const runtime::Value& window) {
    const runtime::TablePtr& t = window.table();
    if (!t || !platform::nodeOf(window))
      return nullptr;
    for (Entry& e : entries_) {
      if (e.window.lock() == t)
        return e.state.get();
    }
    return nullptr;
  }

 private:
  struct Entry {
    std::weak_ptr<runtime::Table> window;
    std::unique_ptr<T> state;
  };
  std::vector<Entry> entries_;
};

}  // namespace arpg::script::module
