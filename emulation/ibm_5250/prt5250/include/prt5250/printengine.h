// The bodies of the print engine's ten exports: each finds the calling
// session's engine by its key; the creating ones make it when there is
// none.
#pragma once

#include <cstdint>

#include "api/printengine.h"

namespace ql::ibm5250 {

class SCSPrinter;

// The session's engine, made with the flags when there is none.
SCSPrinter& EngineFor(void* session, uint32_t flags);

void EngineProcessPrint(void* session, uint32_t flags, const uint16_t* data, int32_t count);
void EngineSetup(void* session, PrintTranslateCharFn translate, PrintSendHostStatusFn sendStatus,
                 PrintNotifyFn notify);
void EngineReset(void* session);
void EngineLoad(void* session, const char16_t* configuration);
void EngineSave(void* session, const char16_t* configuration);
uint8_t EngineConfigDialog(void* session, HWND parent);
void EnginePoll(void* session);
void EnginePrinterChange(void* session);
void EngineClose(void* session, uint8_t flag);
int32_t EngineMessage(void* session, uint32_t id, WPARAM argument, void* record);

}  // namespace ql::ibm5250
