#include "runtime/state.hpp"

#include <atomic>

#include "runtime/script_error.hpp"

namespace arpg::runtime {

namespace {
// Marks a module whose body is running, so that a module loaded again from inside its own load
// is not run twice.
const Value& loadingMark() {
  static const Value mark(std::string("\x01loading"));
  return mark;
}
}  // namespace

State::State(const ModuleRegistry& registry) : registry_(registry) {}

std::size_t State::nextServiceId() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

bool State::load(std::string_view path) noexcept {
  bool marked = false;
  bool ran = guard("error loading module ", path, [&] {
    if (auto it = loaded_.find(path); it != loaded_.end() && !it->second.isNil())
      return true;
    const ModuleFn* body = registry_.find(path);
    auto family = registry_.findFamily(path);
    if (family && *family->has && !(*family->has)(*this, family->rest))
      family.reset();
    if (!body && !family) {
      log_.write("module not found: " + std::string(path));
      return false;
    }
    loaded_.insert_or_assign(std::string(path), loadingMark());
    marked = true;
    if (body)
      (*body)(*this);
    else
      (*family->body)(*this, family->rest);
    // A module that cleared its own entry stays cleared, so its next load runs it again. The
    // body may have loaded others since, so the entry is looked up again.
    if (auto it = loaded_.find(path); it != loaded_.end() && it->second == loadingMark())
      it->second = Value(true);
    return true;
  });
  if (!ran && marked)
    unload(path);
  return ran;
}

bool State::hasModule(std::string_view path) noexcept {
  return guard("error finding module ", path, [&] {
    if (registry_.find(path))
      return true;
    auto family = registry_.findFamily(path);
    return family && (!*family->has || (*family->has)(*this, family->rest));
  });
}

void State::unload(std::string_view path) {
  if (auto it = loaded_.find(path); it != loaded_.end())
    loaded_.erase(it);
}

bool State::isLoaded(std::string_view path) const {
  auto it = loaded_.find(path);
  return it != loaded_.end() && !it->second.isNil();
}

Value State::global(std::string_view name) const {
  const Value* v = globals_.find(name);
  return v ? *v : Value();
}

void State::setGlobal(std::string_view name, Value value) {
  // A name defined again is told again when it goes missing once more.
  if (!toldNoFunction_.empty() && value.isFunction()) [[unlikely]] {
    if (auto it = toldNoFunction_.find(name); it != toldNoFunction_.end())
      toldNoFunction_.erase(it);
  }
  setSlot(globals_.at(name), std::move(value));
}

void State::keepReplaced(Value& slot) {
  replaced_.push_back(std::move(slot));
}

void State::define(std::string_view name, NativeFn fn) {
  setGlobal(name, Value(makeFunction(std::string(name), std::move(fn))));
}

const Value& State::globalRef(std::string_view name) {
  return globals_.at(name);
}

void State::reportNoFunction(std::string_view name) {
  if (toldNoFunction_.contains(name))
    return;
  if (toldNoFunction_.size() < kToldOnceMax)
    toldNoFunction_.emplace(name);
  log_.write("call of " + std::string(name) + ": no function of that name");
}

ValueList State::call(std::string_view name, Args args) noexcept {
  const Value* v = globals_.find(name);
  return callValue(v ? *v : kNilValue, name, args);
}

void State::fault(std::string_view lead, std::string_view what, std::string_view reason) noexcept {
  try {
    std::string line;
    line.reserve(lead.size() + what.size() + reason.size() + 2);
    line.append(lead).append(what);
    if (!reason.empty())
      line.append(": ").append(reason);
    log_.write(std::move(line));
  } catch (...) {
    // Out of memory for the line itself: the fault is still contained, only unreported.
  }
}

void State::faultOnce(std::string_view lead, std::string_view what,
                      std::string_view reason) noexcept {
  try {
    std::string line;
    line.append(lead).append(what).append(": ").append(reason);
    if (toldOnce_.contains(line))
      return;
    if (toldOnce_.size() < kToldOnceMax)
      toldOnce_.insert(line);
  } catch (...) {
    // No memory to remember the line by: it is written as any fault's line.
  }
  fault(lead, what, reason);
}

ValueList State::invoke(const Value& fn, Args args) {
  if (!fn.isFunction())
    throw ScriptError("attempt to call a " + std::string(fn.kindName()) + " value");
  FunctionPtr held = fn.function();
  return held->call(*this, args);
}

ValueList State::invokeGlobal(std::string_view name, Args args) {
  const Value* v = globals_.find(name);
  if (!v || !v->isFunction())
    throw ScriptError("attempt to call global '" + std::string(name) + "' (not a function)");
  FunctionPtr held = v->function();
  return held->call(*this, args);
}

}  // namespace arpg::runtime
