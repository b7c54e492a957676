/*
 * Keeps the frames of nested procedure calls in a fixed array, with top_ the index of the newest
 * frame and negative when there is none. Each frame holds its own error-handler setting, which
 * FramesToHandler searches for from the newest frame down.
 */
#include "script/callhistory.h"

namespace ql::script {

void CallHistory::Push(uint32_t returnAddress, uint32_t cellTop, uint32_t stackLength, uint32_t cellBase,
                       uint32_t stackBase) {
  if (top_ + 1 >= kDepth) {
    faults_.FatalError("trerror_cpp_183", "Too many nested calls");
    return;
  }
  frames_[++top_] = CallFrame{returnAddress, cellTop, stackLength, cellBase, stackBase, kNoHandler};
}

void CallHistory::Pop() {
  if (top_ < 0) {
    faults_.FatalError("trerror_cpp_195", "Call History Pop Error");
    return;
  }
  --top_;
}

void CallHistory::SetErrorHandler(uint32_t setting) {
  if (top_ >= 0) frames_[top_].handler = setting;
}

// Frames at limit and above are passed over: with top_ 5, limit 4 and a handler in frame 2, the
// answer is 3.
int32_t CallHistory::FramesToHandler(int32_t limit, int32_t lowest) const {
  for (int32_t i = top_; i >= lowest && i >= 0; --i) {
    if (limit != -1 && i >= limit) continue;
    if (frames_[i].handler != kNoHandler) return top_ - i;
  }
  return -1;
}

const CallFrame& CallHistory::TopFrame() const {
  static const CallFrame kNone;
  return top_ >= 0 ? frames_[top_] : kNone;
}

}  // namespace ql::script
