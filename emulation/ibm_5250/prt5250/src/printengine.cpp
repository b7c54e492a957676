// The bodies of the print engine's exports.
#include "prt5250/printengine.h"

#include <cstring>

#include "prt5250/instancelist.h"
#include "prt5250/scsprinter.h"

namespace ql::ibm5250 {

namespace {

// The session key is itself the pointer to the session's services.
const EmSessionServices* ServicesOf(void* session) { return static_cast<const EmSessionServices*>(session); }

SCSPrinter* Existing(void* session) { return InstanceList::Get().Find(session); }

}  // namespace

// The flags count only for a new engine; one already listed is returned unchanged. The constructor
// has to enter the engine in the list, since nothing here does, or the next call would make
// another.
SCSPrinter& EngineFor(void* session, uint32_t flags) {
  if (SCSPrinter* printer = Existing(session)) return *printer;
  // The list owns it: it goes with PrintEngineClose or with the plug-in.
  return *new SCSPrinter(ServicesOf(session), flags);
}

void EngineProcessPrint(void* session, uint32_t flags, const uint16_t* data, int32_t count) {
  // The flags are passed twice because EngineFor ignores them when the engine exists.
  EngineFor(session, flags).ProcessPrint(flags, data, count);
}

void EngineSetup(void* session, PrintTranslateCharFn translate, PrintSendHostStatusFn sendStatus,
                 PrintNotifyFn notify) {
  EngineFor(session, 0).Setup({translate, sendStatus, notify});
}

void EngineReset(void* session) {
  if (SCSPrinter* printer = Existing(session)) printer->ResetEngine();
}

void EngineLoad(void* session, const char16_t* configuration) { EngineFor(session, 0).LoadSettings(configuration); }

void EngineSave(void* session, const char16_t* configuration) { EngineFor(session, 0).SaveSettings(configuration); }

uint8_t EngineConfigDialog(void* session, HWND parent) {
  // An engine made just for the dialog carries this flag, so that EngineClose may delete it on a
  // nonzero flag as well.
  SCSPrinter& printer = EngineFor(session, kPrintCloseOnRequest);
  // While a job prints it is refused.
  if (printer.RefuseConfiguration()) return 0;
  return printer.ShowConfigDialog(parent) ? 1 : 0;
}

void EnginePoll(void* session) {
  if (SCSPrinter* printer = Existing(session)) printer->PollEngine();
}

void EnginePrinterChange(void* session) {
  if (SCSPrinter* printer = Existing(session)) printer->PrinterChanged();
}

// Zero deletes the engine in any case, nonzero only one that has kPrintCloseOnRequest set.
void EngineClose(void* session, uint8_t flag) {
  SCSPrinter* printer = Existing(session);
  if (printer && (flag == 0 || printer->CloseOnRequest())) delete printer;
}

int32_t EngineMessage(void* session, uint32_t id, WPARAM, void* record) {
  SCSPrinter* printer = Existing(session);
  if (!printer || id != kPrintEngineMsgKey || !record) return 0;
  uint16_t key = 0;
  // The record is an untyped pointer; copying two bytes out makes no demand on its alignment.
  std::memcpy(&key, record, sizeof key);
  return printer->TakeKey(key) ? 1 : 0;
}

}  // namespace ql::ibm5250
