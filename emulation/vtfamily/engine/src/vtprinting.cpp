// Printing through the kernel's printer: the cursor line, the screen or the
// scrolling region as a job sent a row at a time, auto print and the printer
// controller. Printing the host starts is refused when the kernel refuses to
// open the printer.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "kernelbinding/kernelinterface.h"
#include "vtengine/vt.h"
#include "vtengine/vtsequences.h"

namespace ql {

namespace {

constexpr int32_t kOpenForJob = 0;

}  // namespace

bool VT::OpenPrinter(int32_t mode) {
  if (printerOpenCount_ == 0 && kernel_.ExpPrnOpen &&
      kernel_.Call(kernel_.ExpPrnOpen, 0, mode, uint64_t{0}, uint64_t{0}) != 0)
    return false;
  ++printerOpenCount_;
  return true;
}

void VT::ClosePrinter() {
  if (printerOpenCount_ > 0) --printerOpenCount_;
  if (printerOpenCount_ == 0) kernel_.Call(kernel_.ExpPrnClose, 0, uint64_t{0}, uint64_t{0}, uint64_t{0});
}

void VT::ResetPrinter() {
  const bool wasOpen = printerOpenCount_ > 0;
  printerController_ = false;
  RefreshTextPath();
  autoPrint_ = false;
  printerOpenCount_ = 0;
  printJob_.Cancel();
  if (wasOpen) kernel_.Call(kernel_.ExpPrnClose, 0, uint64_t{0}, uint64_t{0}, uint64_t{0});
}

void VT::PrintCursorLine() {
  if (!OpenPrinter(kOpenForJob)) return;
  const auto width = static_cast<size_t>(columns_);
  std::fill_n(printLine_.begin(), width, u' ');
  screen_.ReadRowText(row_, columns_, printLine_.data(), uint64_t{width});
  printLine_[width] = u'\r';
  printLine_[width + 1] = u'\n';
  kernel_.Call(kernel_.ExpPrnWriteBlock, 0, uint64_t{0}, printLine_.data(), static_cast<uint32_t>(width + 2));
  ClosePrinter();
}

// The rows are read at once; the job then sends one row each time the base
// calls its hook, so a long print never holds up the host data.
void VT::PrintScreen() {
  if (printJob_.Running()) return;
  const int32_t first = PrintExtent == kPrintRegion ? top_ : 0;
  const int32_t last = PrintExtent == kPrintRegion ? bottom_ : rows_ - 1;
  if (!printJob_.Prepare(last - first + 1, columns_)) return;
  for (int32_t row = first; row <= last; ++row)
    screen_.ReadRowText(row, columns_, printJob_.Row(row - first), static_cast<uint64_t>(columns_));
  if (!OpenPrinter(kOpenForJob)) {
    printJob_.Cancel();
    return;
  }
  printJob_.Start();
  PumpPrintJob();
}

void VT::PumpPrintJob() {
  if (!printJob_.Running()) return;
  const std::u16string_view line = printJob_.Line();
  kernel_.Call(kernel_.ExpPrnWriteBlock, 0, uint64_t{0}, line.data(), static_cast<uint32_t>(line.size()));
  if (printJob_.Advance()) {
    Session().SetDeferredHook(&VT::PrintJobHook);
    return;
  }
  if (PrintFF) kernel_.Call(kernel_.ExpPrnWriteBlock, 0, uint64_t{0}, &kFf, uint32_t{1});
  ClosePrinter();
}

void VT::PrintJobHook(EmulSession& session) {
  if (auto* vt = dynamic_cast<VT*>(session.Emulation())) vt->PumpPrintJob();
}

void VT::StartPrinterController(int32_t openMode) {
  if (printerController_ || !OpenPrinter(openMode)) return;
  Session().SelectSequenceTable(StripPrinting ? ql::vt::kPrinterStripTable : ql::vt::kPrinterTable);
  printerController_ = true;
  RefreshTextPath();
  Session().SetSequenceMode(kSequenceModeShowSequence);
}

void VT::EndPrinterController() {
  if (!printerController_) return;
  printerController_ = false;
  RefreshTextPath();
  ClosePrinter();
  Session().SetSequenceMode(kSequenceModeControlsAct);
  Session().SelectSequenceTable(InVt52Mode() ? ql::vt::kVt52Table : ql::vt::kAnsiTable);
}

// Auto print holds the printer open while it is on, so its lines make one
// job.
void VT::SetAutoPrint(bool on) {
  if (on == autoPrint_) return;
  if (on) {
    if (!OpenPrinter(kOpenForJob)) return;
  } else {
    ClosePrinter();
  }
  autoPrint_ = on;
}

void VT::LineFeedIndex() {
  if (autoPrint_) PrintCursorLine();
  Index();
}

}  // namespace ql
