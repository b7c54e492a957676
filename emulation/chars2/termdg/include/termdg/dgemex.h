// The Data General's control functions: one member per entry of the
// dispatch table (dgsequences.h), those that read parameters taking the
// sequence's parameter record, each acting through the terminal's screen
// operations.
#pragma once

#include <cstdint>

#include "emulbase/controlparameters.h"
#include "termdg/dgem.h"

namespace ql::termdg {

class DGEmEx : public DGEm {
 public:
  explicit DGEmEx(EmulSession& session) : DGEm(session) {}

  void OnCarriageReturn();
  void OnNewLine();
  void OnStopPrinting() { SetPrinting(false); }
};

}  // namespace ql::termdg
