// The spooler job of a printer's last document, followed until the
// spooler prints it, finishes it or forgets it; a newer job replaces it.
#pragma once

#include <string>

#include "print/printdevice.h"

namespace ql::printing {

class SpoolerJobWatch {
 public:
  void Follow(std::u16string printer, int jobId);
  // Asks the spooler once; lets the job go once it is processing, ended
  // or gone. True while the job is still followed.
  bool Poll();
  bool Following() const { return jobId_ > 0; }
  int JobId() const { return jobId_; }
  // The state the last poll read.
  ql::print::SpoolerJobState LastState() const { return lastState_; }

 private:
  std::u16string printer_;
  int jobId_ = 0;
  ql::print::SpoolerJobState lastState_ = ql::print::SpoolerJobState::Gone;
};

}  // namespace ql::printing
