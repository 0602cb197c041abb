#pragma once

#include "host/obj_host.hpp"
#include "runtime/state.hpp"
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
class Self {
 public:
  // Not explicit: every member of the library is called with the state by its callers outside.
  Self(runtime::State& state) : s(state) {}
  Self(runtime::State& state, AiRecord& rec) : s(state), rec_(&rec) {}
  Self(runtime::State& state, host::ObjHost& h, AiRecord& rec) : s(state), h_(&h), rec_(&rec) {}

  runtime::State& s;

  host::ObjHost& h() const { return h_ ? *h_ : findHost(); }
  AiRecord& rec() const { return rec_ ? *rec_ : findRecord(); }

 private:
  [[gnu::noinline]] host::ObjHost& findHost() const;
  [[gnu::noinline]] AiRecord& findRecord() const;

  mutable host::ObjHost* h_ = nullptr;
  mutable AiRecord* rec_ = nullptr;
};

}  // namespace arpg::script::ai_obj
