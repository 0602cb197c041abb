#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "runtime/function.hpp"
#include "runtime/state.hpp"
#include "runtime/table.hpp"
#include "runtime/value.hpp"

namespace arpg::script {

// A listener that the layer defines natively (a behaviour's bus root). The bus hands it the event
// and the user data straight, without an argument list or a call through the function value:
// a level's orders reach every listener of their type, many times a frame.
class BusReceiver {
 public:
  virtual ~BusReceiver() = default;
  // `event` is none when the order carried no record. Answers true when the listener did what
  // the order asks without binding its object, because nothing it did needed the bound object:
  // the bus then binds it with settle() before anything can see the bound object, unless a later
  // listener binds its own first (which is all a reader could tell apart).
  // `sealed`, when not none: nothing but the bus's native listeners sees the event and no one
  // changes it after the dispatch, so a listener may keep a share of it to copy from later; two
  // events sealed with the same mark have the same keys in the same order, none of them nil.
  // `dispatch` is the same for every listener of one sealed dispatch and never the same for two,
  // so that a listener may keep what it found in the event until the dispatch is over; 0 with
  // no seal.
  virtual bool receive(runtime::State& state, const runtime::TablePtr& event,
                       const runtime::Value& userData, const void* sealed,
                       std::uint64_t dispatch) const = 0;
  virtual void settle(runtime::State& state, const runtime::Value& userData) const = 0;
};

// The callable of a function value made from a BusReceiver: called the ordinary way (by a script,
// a test), it does what the bus's direct call does.
struct BusListenerCall {
  std::shared_ptr<const BusReceiver> receiver;
  runtime::ValueList operator()(runtime::State& state, runtime::Args args) const {
    const runtime::Value& userData = runtime::arg(args, 1);
    if (receiver->receive(state, runtime::arg(args, 0).table(), userData, nullptr, 0))
      receiver->settle(state, userData);
    return {};
  }
};

// The bus by which levels give orders to monsters' behaviours: listeners by group and event
// type, each list in the order of (last) registration, at most one entry per id.
class EventBus {
 public:
  // Registers `func` under `id`; an entry of the same id moves to the end. A `func` that is no
  // function is ignored. A group, type or id that is NaN equals nothing, so the entry could never
  // be found or removed: it is refused with one line in `log`.
  void add(runtime::HostLog& log, const runtime::Value& group, const runtime::Value& type,
           const runtime::Value& id, const runtime::Value& func, const runtime::Value& userData);
  // Removes the entry of `id`; answers whether there was one.
  bool remove(const runtime::Value& group, const runtime::Value& type, const runtime::Value& id);
  // Sets `eventGroup` and `eventType` on `event` and calls every listener before it returns. The
  // walk is over the list as it stood when the dispatch began; an entry removed meanwhile is
  // skipped.
  // `sealed`, when not none: the caller hands over an event that no one else holds and no one
  // changes after the dispatch (a level's order), with a mark that is the same for every event of
  // its keys; the listeners may then share it, as long as every one of them is native.
  void dispatch(runtime::State& state, const runtime::Value& group, const runtime::Value& type,
                const runtime::TablePtr& event, const void* sealed = nullptr);
  // Listeners registered for a group and type (for tests and diagnostics).
  std::size_t count(const runtime::Value& group, const runtime::Value& type) const;

 private:
  struct Entry {
    runtime::Value func;
    runtime::Value userData;
    runtime::Value id;
    bool live = true;
    // The receiver of `func` when it is a BusListenerCall; `func` keeps it alive.
    const BusReceiver* native = nullptr;
  };
  using List = std::vector<std::shared_ptr<Entry>>;
  struct TypeList {
    runtime::Value type;
    List entries;
  };
  struct Group {
    runtime::Value group;
    std::vector<TypeList> types;
  };
  List* find(const runtime::Value& group, const runtime::Value& type);
  const List* find(const runtime::Value& group, const runtime::Value& type) const;

  std::vector<Group> groups_;
  // One walk's copy per dispatch depth; a deque, so that a nested dispatch that adds one leaves
  // the outer walk's copy where it is. The copies hold plain pointers: an entry removed while a
  // walk is under way waits in `retired_` until the outermost walk is over.
  std::deque<std::vector<Entry*>> snapshots_;
  std::vector<std::shared_ptr<Entry>> retired_;
  std::size_t depth_ = 0;
  // Sealed dispatches so far.
  std::uint64_t sealedDispatches_ = 0;
  // Where the bus's keys stood in the last record dispatched.
  std::uint32_t groupAt_ = 0;
  std::uint32_t typeAt_ = 0;
};

}  // namespace arpg::script
