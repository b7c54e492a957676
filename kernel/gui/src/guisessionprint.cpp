// The GUI session's printing: screen prints and the emulation's print
// jobs reach its print manager, which asks the session for events, errors,
// the macro recorder, the emulation and the printer conversion tables.
#include "api/emulationmessages.h"
#include "api/events.h"
#include "api/moduleexports.h"
#include "framework/kernelerrors.h"
#include "gui/guisession.h"
#include "macros/macrorecorder.h"
#include "runtime/tracegroups.h"

namespace ql {

namespace {

// The macro action of a closed print job.
constexpr int32_t kPrintJobClosed = 2;

}  // namespace

int32_t TGuiSession::OpenPrinter(int32_t kind, bool interactive) {
  TraceLog()->Print(3, kTracePrinter, u"TGuiSession::OpenPrinter(%d, %s)", kind, interactive ? u"true" : u"false");
  if (guiProperties_->SuppressPrinting || printMngr_->JobOpen()) return TE_FAIL;
  printMngr_->SetMapSelector(kind);
  return printMngr_->Open(interactive);
}

int32_t TGuiSession::PrintData(const char16_t* text, uint32_t count) {
  TraceLog()->Print(3, kTracePrinter, u"TGuiSession::PrintData");
  if (text) TraceLog()->DumpWide(3, kTracePrinter, text, count);
  if (guiProperties_->SuppressPrinting || count == 0 || !text) return TE_FAIL;
  if (!printMngr_->JobOpen() && printMngr_->ClosedWhenIdle()) printMngr_->Reopen();
  if (!printMngr_->JobOpen()) return TE_FAIL;
  return printMngr_->QueueData(text, count);
}

int32_t TGuiSession::ClosePrinter(int32_t reason) { return printMngr_->Close(reason); }

void TGuiSession::PollPrinter() {
  const bool queued = !printMngr_->QueueEmpty();
  printMngr_->Poll();
  if (!printMngr_->JobOpen())
    QueueEmNotify(kEmNotifyPrintJobClosed);
  else if (queued && printMngr_->QueueEmpty())
    QueueEmNotify(kEmNotifyPrintQueueEmpty);
}

void TGuiSession::NotifyPrintEvent(int32_t event, uint64_t wParam) { Events().AsyncNotify(event, wParam, 0); }

void TGuiSession::NotifyPrintData(const char16_t* text, size_t count) {
  Events().AsyncNotifyData(NEV_PRINTDATA, count, text, count * sizeof(char16_t));
}

void TGuiSession::PostPrintError(int32_t level, int32_t code, const char16_t* text, int32_t number) {
  PostError(level, code, text, number);
}

void TGuiSession::RecordPrintJobClosed() {
  if (RecordsMacro()) RecordMacro(MacroAction::Print(kPrintJobClosed));
}

void TGuiSession::PrinterSettingsChanged() { AskEmulation(kEmMsgSettingsChanged, 0, nullptr); }

const TWideCharMap& TGuiSession::PrinterConversion(int32_t selector) const {
  return selector == 0 ? *printerMap_ : *secondPrinterMap_;
}

}  // namespace ql
