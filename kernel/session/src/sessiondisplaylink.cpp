// What the session's display asks of its session: kernel events, the
// modules, the macro recorder, settings, the error list and the trace log.
#include "framework/configdirs.h"
#include "session/session.h"

namespace ql {

bool TSession::HasEventHandlers(int32_t eventId) { return events_->HasHandlers(eventId); }

// The event caller outlives the display (it is built before it and
// destroyed after it).
const std::atomic<uint32_t>* TSession::EventHandlerCount(int32_t eventId) { return events_->HandlerCount(eventId); }

void TSession::FireEvent(int32_t eventId, uint64_t wParam, uint64_t lParam) {
  events_->Fire(eventId, wParam, static_cast<LPARAM>(lParam));
}

void TSession::QueueEvent(int32_t eventId, uint64_t wParam, uint64_t lParam) {
  events_->AsyncNotify(eventId, wParam, static_cast<LPARAM>(lParam));
}

void TSession::QueueEventData(int32_t eventId, uint64_t wParam, const void* data, uint32_t length) {
  events_->AsyncNotifyData(eventId, wParam, data, length);
}

void TSession::QueueImageChanged(const ImageChangeInfo& change, int32_t cols) {
  events_->AsyncNotifyImageChanged(change, cols);
}

bool TSession::EmulationEventFlag(int32_t flag) { return Emulation().EventFlag(static_cast<uint32_t>(flag)); }

void TSession::EmulationClearScreen() {
  EmulLink& link = Emulation();
  if (link.EmClearScreen) link.EmClearScreen(link.Handle, 0, 0, 0);
}

void TSession::SendCommsMessage(uint32_t message, WPARAM wParam, LPARAM lParam) {
  CommsLink& link = Comms();
  if (link.CmMessage) link.CmMessage(link.Handle, message, wParam, lParam);
}

void TSession::RecordKeyboardState(int32_t state) { RecordMacroAction(MacroAction::KeyboardState(state)); }

bool TSession::ClearScreenBuffer() { return properties_ && properties_->ClearScreenBuffer; }

// The display is made after the session's copy of the global settings.
std::u16string TSession::LineDrawOverride(std::u16string_view name) { return globalConfig_->LineDrawOverride(name); }

std::u16string TSession::UserLocalConfigDir() { return configDirs_->Directory(TConfigDirs::kUserLocalConfigDir); }

void TSession::AddError(int32_t code, const std::u16string& text) { errorList_->Add(code, text.c_str()); }

}  // namespace ql
