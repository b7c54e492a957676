// The call history of a script task: a fixed stack of 50 frames, one per
// running procedure call or event handler, through which the error trap
// finds the nearest procedure with an On Error handler.
#pragma once

#include <array>
#include <cstdint>

#include "script/opcodes.h"
#include "script/scriptfaults.h"

namespace ql::script {

struct CallFrame {
  uint32_t returnAddress = 0;
  uint32_t cellTop = 0;
  uint32_t stackLength = 0;
  uint32_t cellBase = 0;
  uint32_t stackBase = 0;
  // kNoHandler, kResumeNext, or a handler's code address.
  uint32_t handler = kNoHandler;
};

class CallHistory {
 public:
  static constexpr int32_t kDepth = 50;

  explicit CallHistory(ScriptFaults& faults) : faults_(faults) {}

  // A new top frame without a handler; a 51st is the fatal "Too many
  // nested calls" and is not kept.
  void Push(uint32_t returnAddress, uint32_t cellTop, uint32_t stackLength, uint32_t cellBase, uint32_t stackBase);
  // Popping an empty history is the fatal "Call History Pop Error".
  void Pop();
  // The top frame's handler setting; nothing on an empty history.
  void SetErrorHandler(uint32_t setting);
  // How many frames lie above the nearest one with a handler, not counting
  // on frames at or above limit (unless it is -1), nor on frames below
  // lowest; -1 when none has one.
  int32_t FramesToHandler(int32_t limit, int32_t lowest = 0) const;

  int32_t Top() const { return top_; }
  bool Empty() const { return top_ < 0; }
  // The top frame; on an empty history a frame without a handler.
  const CallFrame& TopFrame() const;

 private:
  ScriptFaults& faults_;
  std::array<CallFrame, kDepth> frames_{};
  int32_t top_ = -1;
};

}  // namespace ql::script
