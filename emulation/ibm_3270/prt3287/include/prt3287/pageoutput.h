// Where the printer's pages go: a print job opens on the first character,
// each form feed hands over the recorded line links, and the job closes at
// its end. The printer device implements it; tests record what arrives.
#pragma once

#include "prt3287/linelink.h"

namespace ql::ibm3270 {

class PageOutput {
 public:
  virtual ~PageOutput() = default;
  virtual void StartPrintJob() = 0;
  // Draws the links and takes off the ones it printed; links it leaves
  // (marked overflow) go on the next page.
  virtual void PrintPages(LineLinks& links) = 0;
  virtual void EndPrintJob() = 0;
};

}  // namespace ql::ibm3270
