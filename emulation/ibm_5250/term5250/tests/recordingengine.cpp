// The print engine with a record of its calls: each export counts what it
// was given and hands the call to the real engine.
#include "api/printengine.h"
#include "prt5250/printengine.h"
#include "recordingengine.h"

using namespace ql::ibm5250;

namespace {

RecordedEngineCalls calls{};

}  // namespace

QL_EXPORT RecordedEngineCalls* RecordedCalls() { return &calls; }

QL_EXPORT void ProcessPrint(void* session, uint32_t flags, const uint16_t* data, int32_t count) {
  ++calls.processPrint;
  calls.lastFlags = flags;
  calls.lastCount = count;
  calls.firstWord = data && count > 0 ? data[0] : 0;
  EngineProcessPrint(session, flags, data, count);
}
QL_EXPORT void PrintEngineSetup(void* session, PrintTranslateCharFn translate, PrintSendHostStatusFn sendStatus,
                                PrintNotifyFn notify) {
  ++calls.setup;
  EngineSetup(session, translate, sendStatus, notify);
}
QL_EXPORT void PrintEngineQLReset(void* session) {
  ++calls.reset;
  EngineReset(session);
}
QL_EXPORT void PrintEngineQLLoad(void* session, const char16_t* configuration, const char*) {
  ++calls.load;
  EngineLoad(session, configuration);
}
QL_EXPORT void PrintEngineQLSave(void* session, const char16_t* configuration, const char*) {
  ++calls.save;
  EngineSave(session, configuration);
}
QL_EXPORT uint8_t PrintEngineConfigDialog(void* session, HWND parent) { return EngineConfigDialog(session, parent); }
QL_EXPORT void PrintEnginePoll(void* session) {
  ++calls.poll;
  EnginePoll(session);
}
QL_EXPORT void PrinterChange(void* session) {
  ++calls.printerChange;
  EnginePrinterChange(session);
}
QL_EXPORT void PrintEngineClose(void* session, uint8_t flag) {
  ++calls.close;
  calls.lastCloseFlag = flag;
  EngineClose(session, flag);
}
QL_EXPORT int32_t PrintEngineMessage(void* session, uint32_t id, WPARAM argument, void* record) {
  ++calls.message;
  return EngineMessage(session, id, argument, record);
}
