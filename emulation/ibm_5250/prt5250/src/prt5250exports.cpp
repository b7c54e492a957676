// The ten exports of prt5250.so, by the names the 5250 display module
// binds.
#include "api/printengine.h"
#include "prt5250/printengine.h"

using namespace ql::ibm5250;

QL_EXPORT void ProcessPrint(void* session, uint32_t flags, const uint16_t* data, int32_t count) {
  EngineProcessPrint(session, flags, data, count);
}
QL_EXPORT void PrintEngineSetup(void* session, PrintTranslateCharFn translate, PrintSendHostStatusFn sendStatus,
                                PrintNotifyFn notify) {
  EngineSetup(session, translate, sendStatus, notify);
}
QL_EXPORT void PrintEngineQLReset(void* session) { EngineReset(session); }
QL_EXPORT void PrintEngineQLLoad(void* session, const char16_t* configuration, const char*) {
  EngineLoad(session, configuration);
}
QL_EXPORT void PrintEngineQLSave(void* session, const char16_t* configuration, const char*) {
  EngineSave(session, configuration);
}
QL_EXPORT uint8_t PrintEngineConfigDialog(void* session, HWND parent) { return EngineConfigDialog(session, parent); }
QL_EXPORT void PrintEnginePoll(void* session) { EnginePoll(session); }
QL_EXPORT void PrinterChange(void* session) { EnginePrinterChange(session); }
QL_EXPORT void PrintEngineClose(void* session, uint8_t flag) { EngineClose(session, flag); }
QL_EXPORT int32_t PrintEngineMessage(void* session, uint32_t id, WPARAM argument, void* record) {
  return EngineMessage(session, id, argument, record);
}
