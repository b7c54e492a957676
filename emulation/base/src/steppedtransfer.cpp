#include "emulbase/steppedtransfer.h"

#include "api/eventflags.h"

namespace ql {

void SteppedTransfer::Next() {
  if (!running_) return;
  if (destination_ == Destination::kHost)
    session_.SetDeferredDataHook(hostStep_);
  else
    session_.SetDeferredHook(printerStep_);
}

void SteppedTransfer::End(bool resumeHostInput) {
  if (!running_) return;
  running_ = false;
  if (destination_ == Destination::kHost)
    session_.SetDeferredDataHook(nullptr);
  else
    session_.SetDeferredHook(nullptr);
  if (resumeHostInput) session_.EventEnable(kEventFlagHostInput, 1);
}

void SteppedTransfer::ResumeHostInput() const {
  if (!running_) session_.EventEnable(kEventFlagHostInput, 1);
}

}  // namespace ql
