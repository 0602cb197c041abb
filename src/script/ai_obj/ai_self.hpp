#pragma once

#include <cstdint>
#include <memory>

#include "host/obj_host.hpp"
#include "runtime/handle_table.hpp"
#include "runtime/state.hpp"
#include "script/ai_obj/ai_api.hpp"
#include "script/ai_obj/ai_record.hpp"

namespace arpg::script::ai_obj {

// The bound object as one piece of the library's work sees it: its AI host and its record, each
// found at its first use and kept for the rest of that work. A think asks the library a dozen
// questions about one object; finding the object and its record again for each was most of
// their cost. A run of a graph, which holds the record already, hands it in.
//
// Made from a state alone (as every caller outside the interpreter does), it finds what it is
// asked for when it is asked, in the order a call that looked each up itself would: the bound
// object first, then its record, raising the same ScriptError when either is missing.
//
// What it keeps stays sound across a call that re-enters the layer (a script function, or an
// operation of the host that acts, which may run callbacks of the layer inside it, clear this
// object, or retire and free it: host/obj_host.hpp):
// - the host is kept with its handle, and h() resolves the handle again once any object has been
//   retired since it last did (HandleTable::retirements: one load on the way that nearly every
//   use takes), so an object that the host retired and freed meanwhile answers "gone" (a
//   ScriptError, one line at the host's entry) instead of freed memory; and h() never answers
//   another object bound since;
// - the record is held by a share for the life of the Self: by whoever hands it in (every
//   callback of the interpreter holds one for its run), or by the Self when it finds it. A
//   record dropped during the work (the object cleared) stays whole until the work ends; what is
//   written to it then goes nowhere.
class Self {
 public:
  // Not explicit: every member of the library is called with the state by its callers outside.
  Self(runtime::State& state) : s(state) {}
  // `rec` is held by the caller for the life of the Self.
  Self(runtime::State& state, AiRecord& rec) : s(state), rec_(&rec) {}
  // `bound` is the object bound to `_exAIObj` now, as boundAi answers it.
  Self(runtime::State& state, host::ObjHost& bound, AiRecord& rec)
      : s(state),
        h_(&bound),
        host_(BoundSlot::of(state).handle()),
        seen_(handles_->retirements()),
        rec_(&rec) {}

  runtime::State& s;

  // Inline: nearly every step of a run asks for the host.
  host::ObjHost& h() const {
    if (h_ && seen_ == handles_->retirements()) [[likely]]
      return *h_;
    return findHost();
  }
  AiRecord& rec() const { return rec_ ? *rec_ : findRecord(); }

 private:
  // The bound object at the first use, else the object of the handle; a ScriptError once the
  // object found before is gone.
  [[gnu::noinline]] host::ObjHost& findHost() const;
  [[gnu::noinline]] AiRecord& findRecord() const;

  const runtime::HandleTable* handles_ = &runtime::hostHandles();
  mutable host::ObjHost* h_ = nullptr;
  mutable runtime::HostHandle host_;  // none until the host is found
  mutable std::uint64_t seen_ = 0;    // the retirements when h_ was found
  mutable AiRecord* rec_ = nullptr;
  mutable std::shared_ptr<AiRecord> held_;  // the record, when the Self found it
};

}  // namespace arpg::script::ai_obj
