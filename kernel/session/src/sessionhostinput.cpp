// The session's side of its host input: what the host-input pump asks of
// it (the capture, the watch strings, the quiet timers, the macro recorder)
// and the commands a host embeds in its data.
#include <string_view>

#include "api/emulationmessages.h"
#include "framework/kernelerrors.h"
#include "macros/keystringoptions.h"
#include "platform/ticks.h"
#include "runtime/tracegroups.h"
#include "session/session.h"
#include "text/utf16.h"

namespace ql {

int32_t TSession::InsertCommsInput(const uint8_t* data, uint32_t length, int32_t status, int32_t tag) {
  return hostInput_->InsertCommsInput(data, length, status, tag);
}

uint64_t TSession::FilterHandle() const { return handle_; }

bool TSession::HostInputPaused() const { return pauseFlags_ != 0; }

void TSession::CaptureReceived(const uint8_t* data, size_t length, int32_t status) {
  Capture(CaptureKind::kReceived, data, length, status);
}

// The watch-screen strings are looked for once the host has been quiet for
// the delay.
void TSession::HostScreenUpdated() {
  hostScreenUpdated_ = true;
  hostScreenDeadline_ = GetTickCount() + static_cast<DWORD>(properties_->HostScreenUpdateDelay);
}

void TSession::HostInputArriving(const uint8_t* data, size_t length) {
  RestartHostQuietTimers();
  if (!watchStrings_->Empty()) MatchWatchStrings(data, length);
}

void TSession::HostBlockDelivering(bool starting) { display_->HostBlock(starting); }

// The block is copied into the action only while a recording runs.
void TSession::RecordHostData(const uint8_t* data, size_t length) {
  if (RecordingMacro())
    RecordMacroAction(MacroAction::HostData(std::string_view(reinterpret_cast<const char*>(data), length)));
}

// The stored texts are the user's own macros. Text the host sends inside
// its data is code from the host: it runs only when AllowHostMacroText is
// set, a macro then under the restrictions of host macros.
void TSession::RunHostCommand(HostCommandKind kind, const std::string& text) {
  if (kind != HostCommandKind::kStoredMacro && !properties_->AllowHostMacroText) {
    log_.Print(1, ql::kTraceComms, u"Host command refused: macro and script text from the host is not allowed");
    PostError(3, TE_NO_PERMISSION, kind == HostCommandKind::kMacroText ? u"macro text from the host"
                                                                         : u"script text from the host",
              0);
    return;
  }
  EmulLink& link = Emulation();
  if (link.EmMessage) link.EmMessage(link.Handle, kEmMsgHostCommand, 0, reinterpret_cast<LPARAM>(text.c_str()));
  // The key-macro runner reports a macro it refuses; the host data goes on.
  switch (kind) {
    case HostCommandKind::kStoredMacro:
      ProcessKeyText(ql::Latin1ToUtf16(text), kMacroTagConfigured, KEYSTRING_FULL_MACRO);
      break;
    case HostCommandKind::kMacroText:
      ProcessKeyText(ql::Latin1ToUtf16(text), kMacroTagHostEmbedded, KEYSTRING_FULL_MACRO);
      break;
    case HostCommandKind::kBasicScript:
      RunScript(text.c_str(), "script embedded in macro", "", "", nullptr, kScriptKindHost);
      break;
    case HostCommandKind::kVbaScript:
      // The file name's extension chooses the engine of ".bas" scripts.
      RunScript(text.c_str(), "vba script embedded in macro", "###.bas", "", nullptr, kScriptKindHost);
      break;
  }
}

}  // namespace ql
