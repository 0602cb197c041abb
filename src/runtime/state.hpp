#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/function.hpp"
#include "runtime/host_log.hpp"
#include "runtime/module_registry.hpp"
#include "runtime/name_hash.hpp"
#include "runtime/name_table.hpp"
#include "runtime/script_error.hpp"
#include "runtime/value.hpp"
#include "runtime/value_list.hpp"

namespace arpg::runtime {

// The script state: one global namespace, the table of loaded modules and the host log, shared
// by every module for as long as the game runs.
class State {
 public:
  // The state keeps a reference to the registry, so the registry must outlive it: a temporary
  // would be gone before the first load.
  explicit State(const ModuleRegistry& registry);
  State(const ModuleRegistry&&) = delete;
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  // --- the host-facing surface: never throws ---

  // Loads the module at `path` unless it is in the table of loaded modules. An unknown path,
  // or a module that fails, writes one line to the host log and answers false; a module that
  // failed is not marked loaded, so its next load runs it again.
  bool load(std::string_view path) noexcept;
  // Whether a load of `path` has a module to run in this state: one registered under the path,
  // or a member of its family (a family of files asks the state's asset root). Never throws: a
  // fault in the asking is one host-log line and the answer false.
  bool hasModule(std::string_view path) noexcept;
  // Calls the global function `name`. When the call fails, one line goes to the host log and
  // the answer is empty. When the name holds no function the answer is empty too, and its line
  // is written at the first such call only: a host calls its callbacks every frame, and a name
  // that a start-up which stopped early never defined would fill the log. The name is told
  // again once it has been defined and is missing once more.
  ValueList call(std::string_view name, Args args) noexcept;
  ValueList call(std::string_view name, std::initializer_list<Value> args) noexcept {
    return call(name, Args(args.begin(), args.size()));
  }
  // As call, for a name that the host resolved once: `slot` is what globalRef answered for
  // `name`, which is kept for the diagnostics. The host's per-frame callbacks go this way.
  // (The name comes last: only a failing call reads it.) Inline, so that the host's frame calls
  // the function itself, not a step on the way to it.
  ValueList callSlot(const Value& slot, Args args, std::string_view name) noexcept {
    return callValue(slot, name, args);
  }

  // The one protected step of every entry of the host into the layer (a call, a load, an
  // engine callback): whatever `body` throws, of any type, ends here as one host log line
  // "<lead><what>: <reason>" (no reason for a throw of no standard type); a NeverDefinedError
  // writes its line once for the life of the state. Answers what `body` answers, or a
  // value-initialised answer (false, nothing) when it threw.
  // Always inline: a call of the host is mostly this step, and out of line its body's captures
  // go through memory.
  template <class F>
  [[gnu::always_inline]] auto guard(std::string_view lead, std::string_view what, F&& body) noexcept
      -> std::invoke_result_t<F&> {
    try {
      return body();
    } catch (const NeverDefinedError& e) {
      faultOnce(lead, what, e.what());
    } catch (const std::exception& e) {
      fault(lead, what, e.what());
    } catch (...) {
      fault(lead, what, {});
    }
    return std::invoke_result_t<F&>{};
  }
  Value global(std::string_view name) const;

  // --- for modules ---

  void setGlobal(std::string_view name, Value value);
  // Defines a global function under `name`.
  void define(std::string_view name, NativeFn fn);
  // A slot that stays valid for the life of the state, so hot paths resolve a name only once.
  const Value& globalRef(std::string_view name);
  // As setGlobal, for the global whose slot globalRef answered. Inline: the AI frame sets the
  // bound object's slot before nearly every callback.
  void setSlot(const Value& slot, Value value) {
    // Every slot is a value of globals_, which the state owns and may change.
    Value& v = const_cast<Value&>(slot);
    if (calling_ > 0 && v.isFunction()) [[unlikely]]
      keepReplaced(v);
    v = std::move(value);
  }
  void setSlot(const Value& slot, HostHandle handle) {
    Value& v = const_cast<Value&>(slot);
    if (v.isHandle()) {
      v = handle;
      return;
    }
    setSlot(slot, Value(handle));
  }
  bool hasFunction(std::string_view name) const { return global(name).isFunction(); }

  // As load, for a module that loads another.
  bool require(std::string_view path) { return load(path); }
  // Clears `path` from the table of loaded modules, so that its next load runs it again.
  void unload(std::string_view path);
  bool isLoaded(std::string_view path) const;

  // Calls a function value; a value that is no function raises a ScriptError.
  ValueList invoke(const Value& fn, Args args);
  ValueList invoke(const Value& fn, std::initializer_list<Value> args) {
    return invoke(fn, Args(args.begin(), args.size()));
  }
  // Calls a global by name from inside the layer; raises a ScriptError when it is no function.
  ValueList invokeGlobal(std::string_view name, Args args);
  ValueList invokeGlobal(std::string_view name, std::initializer_list<Value> args) {
    return invokeGlobal(name, Args(args.begin(), args.size()));
  }

  HostLog& log() { return log_; }
  const HostLog& log() const { return log_; }
  const ModuleRegistry& registry() const { return registry_; }

  // Objects that the embedding puts at the layer's disposal (the host's class accessors, the
  // engine stand-in), one per type.
  template <class T>
  T& service() {
    // A number per type, so that the hot paths that reach a service on every callback index
    // a vector instead of hashing. The AI library reaches its services several times in each
    // call of a behaviour: the lookup is a few loads inline, the first use of a service a call.
    static const std::size_t id = nextServiceId();
    if (id < services_.size()) [[likely]] {
      if (void* made = services_[id].get()) [[likely]]
        return *static_cast<T*>(made);
    }
    return makeService<T>(id);
  }

 private:
  using NameMap = std::unordered_map<std::string, Value, NameHash, NameEqual>;

  void fault(std::string_view lead, std::string_view what, std::string_view reason) noexcept;
  [[gnu::cold]] void faultOnce(std::string_view lead, std::string_view what,
                               std::string_view reason) noexcept;
  // The body of call and callSlot, inline in both.
  [[gnu::always_inline]] ValueList callValue(const Value& fn, std::string_view name,
                                             Args args) noexcept {
    return guard("error in ", name, [&]() -> ValueList {
      if (!fn.isFunction()) [[unlikely]] {
        reportNoFunction(name);
        return {};
      }
      // The call may define the name again; the function it replaces is kept until the call
      // ends.
      const Function& f = *fn.function();
      CallDepth depth(*this);
      return f.call(*this, args);
    });
  }
  // Out of the way of the call: it is the rare case, and its line costs more than a call.
  [[gnu::cold]] void reportNoFunction(std::string_view name);
  // Keeps the function that `slot` holds until the outermost call of the host ends.
  [[gnu::noinline]] void keepReplaced(Value& slot);
  static std::size_t nextServiceId();
  template <class T>
  [[gnu::noinline]] T& makeService(std::size_t id) {
    if (id >= services_.size())
      services_.resize(id + 1);
    auto& slot = services_[id];
    slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  // Counts the host's calls under way; the outermost to end lets the replaced functions go.
  struct CallDepth {
    explicit CallDepth(State& s) : state(s) { ++state.calling_; }
    ~CallDepth() {
      if (--state.calling_ == 0 && !state.replaced_.empty()) [[unlikely]]
        state.replaced_.clear();
    }
    CallDepth(const CallDepth&) = delete;
    CallDepth& operator=(const CallDepth&) = delete;
    State& state;
  };

  const ModuleRegistry& registry_;
  NameTable globals_;
  NameMap loaded_;
  HostLog log_;
  std::vector<std::shared_ptr<void>> services_;  // by the number of their type
  // Global functions replaced while a call of the host was under way: the replaced one may be
  // the very function still running, so it is kept until that call ends. A call then needs to
  // hold no reference of its own.
  std::vector<Value> replaced_;
  int calling_ = 0;
  // Names called while they held no function, and lines of faults of what was never defined,
  // each told once (see call and guard). Bounded, so that a host calling ever new names cannot
  // grow them without end: past the bound, lines are written every time again.
  using NameSet = std::unordered_set<std::string, NameHash, NameEqual>;
  static constexpr std::size_t kToldOnceMax = 4096;
  NameSet toldNoFunction_;
  NameSet toldOnce_;
};

}  // namespace arpg::runtime
