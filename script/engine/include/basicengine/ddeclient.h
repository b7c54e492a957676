// The DDE client of a script task. Linux has no DDE: the client keeps its
// conversation table and its codes, but no conversation ever starts.
// DDEInitiate answers 0 (no conversation, the scripts' own failure branch);
// every operation on an id then answers 3012, recorded in the id's slot
// when the id lies in the table; requests give the empty text. One trace
// line per task says DDE is not available.
#pragma once

#include <cstdint>
#include <vector>

#include "script/builtintable.h"
#include "script/scripttask.h"

namespace ql::basic {

class DdeClient {
 public:
  static constexpr size_t kInitialSlots = 10;

  DdeClient() : lastErrors_(kInitialSlots, 0) {}

  // The DDE built-ins (QL_DDE_BUILTINS); false for other ids.
  bool Call(script::TScriptTask& task, int32_t id);

  // What the operations answer: no conversation is ever open.
  int32_t Initiate();
  // Terminate, Execute, Poke, Request, Advise and Unadvise on an id: 3012,
  // recorded for an id within the table.
  int32_t Operate(int32_t conversation);
  // The id's last recorded code; 3012 for an id outside the table.
  int32_t LastError(int32_t conversation) const;

 private:
  // The handlers of the built-ins; id is the number called.
  void Initiate(script::TScriptTask& task, int32_t id);
  void Terminate(script::TScriptTask& task, int32_t id);
  void TerminateAll(script::TScriptTask& task, int32_t id);
  void Request(script::TScriptTask& task, int32_t id);
  void Poke(script::TScriptTask& task, int32_t id);
  void Advise(script::TScriptTask& task, int32_t id);
  void ExecuteOrUnadvise(script::TScriptTask& task, int32_t id);
  void Error(script::TScriptTask& task, int32_t id);

  void TraceUnavailable();

  // The last code of each conversation slot; a script's id is its
  // position + 1.
  std::vector<int32_t> lastErrors_;
  bool traced_ = false;
};

}  // namespace ql::basic
