#include "script/event_bus.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "runtime/format.hpp"

namespace arpg::script {

using runtime::Value;

EventBus::List* EventBus::find(const Value& group, const Value& type) {
  for (Group& g : groups_) {
    if (!(g.group == group))
      continue;
    for (TypeList& t : g.types) {
      if (t.type == type)
        return &t.entries;
    }
  }
  return nullptr;
}

const EventBus::List* EventBus::find(const Value& group, const Value& type) const {
  return const_cast<EventBus*>(this)->find(group, type);
}

void EventBus::add(runtime::HostLog& log, const Value& group, const Value& type, const Value& id,
                   const Value& func, const Value& userData) {
  if (!func.isFunction())
    return;
  auto isNaN = [](const Value& v) { return v.isNumber() && std::isnan(v.number()); };
  if (isNaN(group) || isNaN(type) || isNaN(id)) {
    log.write("addEventListener(" + runtime::toText(group) + ", " + runtime::toText(type) +
              "): listener " + runtime::toText(id) +
              " refused: a NaN group, type or id could never be removed");
    return;
  }
  remove(group, type, id);
  List* list = find(group, type);
  if (!list) {
    auto g = std::find_if(groups_.begin(), groups_.end(),
                          [&](const Group& x) { return x.group == group; });
    if (g == groups_.end()) {
      groups_.push_back(Group{group, {}});
      g = groups_.end() - 1;
    }
    g->types.push_back(TypeList{type, {}});
    list = &g->types.back().entries;
  }
  const BusListenerCall* call = func.function()->call.target<BusListenerCall>();
  list->push_back(std::make_shared<Entry>(
      Entry{func, userData, id, true, call ? call->receiver.get() : nullptr}));
}

bool EventBus::remove(const Value& group, const Value& type, const Value& id) {
  for (Group& g : groups_) {
    if (!(g.group == group))
      continue;
    for (auto t = g.types.begin(); t != g.types.end(); ++t) {
      if (!(t->type == type))
        continue;
      auto it = std::find_if(t->entries.begin(), t->entries.end(),
                             [&](const std::shared_ptr<Entry>& e) { return e->id == id; });
      if (it == t->entries.end())
        return false;
      (*it)->live = false;
      if (depth_ > 0)
        retired_.push_back(std::move(*it));
      t->entries.erase(it);
      if (t->entries.empty())
        g.types.erase(t);
      return true;
    }
  }
  return false;
}

void EventBus::dispatch(runtime::State& state, const Value& group, const Value& type,
                        const runtime::TablePtr& event, const void* sealed) {
  if (event) {
    static const Value kGroupKey("eventGroup");
    static const Value kTypeKey("eventType");
    if (event->hook()) {
      event->set(kGroupKey, group);
      event->set(kTypeKey, type);
    } else {
      // Orders come in records of one shape: the keys are looked for where they were last.
      event->setOwnAt(kGroupKey, group, groupAt_);
      event->setOwnAt(kTypeKey, type, typeAt_);
    }
  }
  const List* list = find(group, type);
  if (!list)
    return;
  // The walk's copy of the list reuses the buffer of its depth: the levels dispatch orders every
  // frame, and a listener may dispatch in turn.
  if (depth_ == snapshots_.size())
    snapshots_.emplace_back();
  std::vector<Entry*>& snapshot = snapshots_[depth_];
  snapshot.clear();
  for (const auto& entry : *list) {
    snapshot.push_back(entry.get());
    if (!entry->native)
      sealed = nullptr;
  }
  if (!event)
    sealed = nullptr;
  const std::uint64_t dispatch = sealed ? ++sealedDispatches_ : 0;
  struct Depth {
    std::size_t& depth;
    std::vector<Entry*>& held;
    std::vector<std::shared_ptr<Entry>>& retired;
    ~Depth() {
      held.clear();
      if (--depth == 0)
        retired.clear();
    }
  } depth{++depth_, snapshot, retired_};
  // The event and each listener's user data, passed without a copy of the event per listener,
  // made at the first script listener: native ones take the event as it is.
  Value args[2];
  // The last native listener that left its object to be bound, and the binding it is owed.
  const Entry* owed = nullptr;
  auto settle = [&] {
    if (owed)
      owed->native->settle(state, owed->userData);
    owed = nullptr;
  };
  for (Entry* entry : snapshot) {
    if (!entry->live)
      continue;
    // One listener that fails must not keep the order from the listeners behind it.
    try {
      if (entry->native) {
        // A listener that binds its own object makes an earlier binding owed moot.
        const bool skipped =
            entry->native->receive(state, event, entry->userData, sealed, dispatch);
        owed = skipped ? entry : nullptr;
        continue;
      }
      // A script listener may read the bound object.
      settle();
      if (args[0].isNil() && event)
        args[0] = Value(event);
      args[1] = entry->userData;
      state.invoke(entry->func, runtime::Args(args, entry->userData.isNil() ? 1 : 2));
    } catch (const std::exception& e) {
      owed = nullptr;
      state.log().write("dispatchEvent(" + runtime::toText(group) + ", " + runtime::toText(type) +
                        "): listener " + runtime::toText(entry->id) + " failed: " + e.what());
    } catch (...) {
      owed = nullptr;
      state.log().write("dispatchEvent(" + runtime::toText(group) + ", " + runtime::toText(type) +
                        "): listener " + runtime::toText(entry->id) + " failed");
    }
  }
  settle();
}

std::size_t EventBus::count(const Value& group, const Value& type) const {
  const List* list = find(group, type);
  return list ? list->size() : 0;
}

}  // namespace arpg::script
