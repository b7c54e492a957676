#include "emulbase/apmservice.h"

namespace ql {

void ApmService::Stop(bool clear) {
  stopRequested_ = true;
  if (!clear) return;
  readPending_ = false;
  writePending_ = false;
  lastReportedDevice_.clear();
  lineErrorReported_ = false;
}

}  // namespace ql
