// Connecting and disconnecting: the operations, the connection state the
// comms module reports, and the configured connect and disconnect macros
// that run around them.
#include "api/events.h"
#include "framework/kernelerrors.h"
#include "macros/keystringoptions.h"
#include "runtime/tracegroups.h"
#include "session/session.h"

namespace {

// The display flag that clears the screen through the emulation module.
constexpr uint32_t kClearScreen = 1;

}  // namespace

int32_t TSession::CommConnect() {
  log_.Print(1, ql::kTraceApi, u"CommConnect()");
  log_.Indent(1);
  const bool mayConnect = state_ == ql::kSessionRunning || state_ == ql::kSessionAwaitingDisconnect ||
                          state_ == ql::kSessionShutdownMacro || state_ == ql::kSessionAwaitingScripts;
  const int32_t result = mayConnect ? StartConnecting() : TE_SESSION_NOT_RUNNING;
  RecordMacroAction(MacroAction::Connection(0));
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"CommConnect() returned %d", result);
  return result;
}

// The first call runs the configured disconnect macro instead; the macro's
// own Disconnect, or any call while a disconnect or shutdown macro runs,
// disconnects.
int32_t TSession::CommDisconnect() {
  log_.Print(1, ql::kTraceApi, u"CommDisconnect()");
  log_.Indent(1);
  const std::u16string macro = properties_->DisconnectMacro;
  int32_t result = TE_DISCONNECT_REFUSED;
  if (!macro.empty() && !InDisconnectSequence()) {
    KbdMacro(macro, kMacroTagDisconnect);
    result = TE_COMMS_BUSY;
  } else if (properties_->AllowDisconnect || !macro.empty()) {
    result = DisconnectComms();
  }
  RecordMacroAction(MacroAction::Connection(1));
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"CommDisconnect() returned %d", result);
  return result;
}

bool TSession::InDisconnectSequence() const {
  return disconnectMacroRunning_ || shutdownMacroRunning_ || RunsDisconnectScripts();
}

void TSession::SetConnectionState(int32_t state, bool flag) {
  commsState_ = state;
  display_->OnConnectionState(state, flag);
  TellEmulationConnectionState(state, flag);
  macroRunner_->OnEvent(NEV_CONNECT, static_cast<uint64_t>(state), flag);
  events_->AsyncNotify(NEV_CONNECT, static_cast<WPARAM>(state), flag);
  if (state == 1) {
    if (properties_->ResetOnConnect) {
      EmReset(0);
      display_->Clear(kClearScreen);
    }
    if (!properties_->Startup.empty()) ProcessKeyText(properties_->Startup, kMacroTagConfigured, KEYSTRING_FULL_MACRO);
  } else if (state == 0 && properties_->ResetOnDisconnect) {
    EmReset(0);
    display_->Clear(kClearScreen);
  }
}

void TSession::SetDisconnectMacroRunning(bool running) { disconnectMacroRunning_ = running; }

void TSession::SetShutdownMacroRunning(bool running) { shutdownMacroRunning_ = running; }
