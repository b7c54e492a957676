// Connecting and disconnecting: the operations, the connection state the
// comms module reports, and the configured connect and disconnect macros
// that run around them.
#include "api/emulationmessages.h"
#include "api/events.h"
#include "framework/kernelerrors.h"
#include "macros/keystringoptions.h"
#include "runtime/tracegroups.h"
#include "session/session.h"

namespace ql {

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

// ---- what the modules do for the connection -----------------------------------

// The emulation module must allow the connection, and NEV_BEFORE_CONNECT's
// clients may still stop it by clearing the byte they are given.
int32_t TSession::StartConnecting() {
  EmulLink& emulation = Emulation();
  uint8_t allowed = 0;
  if (emulation.EmOkToConnect) emulation.EmOkToConnect(emulation.Handle, &allowed, 0, 0);
  if (!allowed) return TE_EMREFUSECONNECT;
  uint8_t proceed = 1;
  events_->Fire(NEV_BEFORE_CONNECT, 0, reinterpret_cast<LPARAM>(&proceed));
  if (!proceed) return TE_CANCEL;
  CommsLink& comms = Comms();
  return comms.CmConnect ? comms.CmConnect(comms.Handle, 0, 0, 0) : TE_NOMODULE;
}

int32_t TSession::DisconnectComms() {
  CommsLink& comms = Comms();
  return comms.CmDisconnect ? comms.CmDisconnect(comms.Handle) : TE_NOMODULE;
}

void TSession::TellEmulationConnectionState(int32_t state, bool flag) {
  EmulLink& emulation = Emulation();
  if (emulation.EmMessage)
    emulation.EmMessage(emulation.Handle, kEmMsgConnectionState, static_cast<WPARAM>(state), flag ? 1 : 0);
}

int32_t TSession::CommGetConnectState(int32_t* state) {
  if (!modules_->CommsSlot().IsLoaded()) return TE_FAIL;
  CommsLink& comms = Comms();
  return comms.CmGetConnectState ? comms.CmGetConnectState(comms.Handle, state) : TE_NOMODULE;
}

int32_t TSession::CommBreak() {
  log_.Print(1, ql::kTraceApi, u"CommBreak()");
  log_.Indent(1);
  CommsLink& comms = Comms();
  int32_t result = TE_FAIL;
  if (modules_->CommsSlot().IsLoaded())
    result = comms.CmSendBreak ? comms.CmSendBreak(comms.Handle, 0, 0, 0) : TE_NOMODULE;
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"CommBreak() returned %d", result);
  return result;
}

int32_t TSession::CommUnlockFlow() {
  log_.Print(1, ql::kTraceApi, u"CommUnlockFlow()");
  log_.Indent(1);
  CommsLink& comms = Comms();
  int32_t result = TE_FAIL;
  if (modules_->CommsSlot().IsLoaded())
    result = comms.CmUnlockFlow ? comms.CmUnlockFlow(comms.Handle, 0, 0, 0) : TE_NOMODULE;
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"CommUnlockFlow() returned %d", result);
  return result;
}

int32_t TSession::CommSelectHost() {
  log_.Print(1, ql::kTraceApi, u"CommSelectHost()");
  log_.Print(1, ql::kTraceApi, u"CommSelectHost() returned %d", TE_FAIL);
  return TE_FAIL;
}

}  // namespace ql
