#include "printing/spoolerjobwatch.h"

#include <utility>

namespace ql::printing {

void SpoolerJobWatch::Follow(std::u16string printer, int jobId) {
  printer_ = std::move(printer);
  jobId_ = jobId > 0 ? jobId : 0;
  lastState_ = ql::print::SpoolerJobState::Pending;
}

bool SpoolerJobWatch::Poll() {
  if (jobId_ <= 0) return false;
  using State = ql::print::SpoolerJobState;
  lastState_ = ql::print::CurrentPrintBackEnd().GetJobState(printer_, jobId_);
  // Pending, held and stopped jobs wait for the printer: still followed.
  if (lastState_ == State::Pending || lastState_ == State::Held || lastState_ == State::Stopped) return true;
  jobId_ = 0;
  return false;
}

}  // namespace ql::printing
