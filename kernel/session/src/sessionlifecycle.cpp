#include "api/exports.h"
#include "framework/configdirs.h"
#include "framework/kernelerrors.h"
#include "framework/paths.h"
#include "framework/tracetext.h"
#include "platform/ticks.h"
#include "runtime/tracegroups.h"
#include "session/session.h"
#include "text/utf16.h"

namespace ql {

int32_t TSession::SessionStart(const char16_t* configFile) {
  char16_t escaped[kEscapeTraceUnits];
  log_.Print(1, ql::kTraceApi, u"SessionStart(CurrFile=%ls)",
             EscapeTraceText(escaped, ConfigFile().c_str(), kEscapeToNul));
  log_.Indent(1);
  int32_t result = TE_SESSION_ALREADY_RUNNING;
  // Taken off the queue before they are reported: a handler of the reports
  // may post more, or start or destroy the session in turn.
  while (state_ == ql::kSessionNew && !queuedErrors_.empty()) {
    const std::vector<QueuedError> queued = std::move(queuedErrors_);
    queuedErrors_.clear();
    for (const QueuedError& error : queued) ReportError(error.level, error.code, error.text.c_str(), error.integer);
  }
  if (state_ == ql::kSessionNew) {
    errorList_->Clear();
    state_ = ql::kSessionStarting;
    // A missing configuration gives the defaults and the session runs; one
    // that cannot be read as settings reports itself and the session stays
    // new, to be started on another.
    result = LoadConfig(ResolveConfigFile(configFile));
    if (result == TE_OK) {
      OnSessionStarted();
      SetRunning();
    } else {
      state_ = ql::kSessionNew;
    }
  }
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"SessionStart() returned %d", result);
  return result;
}

std::u16string TSession::ResolveConfigFile(const char16_t* configFile) const {
  std::u16string name = configFile && *configFile ? std::u16string(configFile) : ConfigFile();
  // A session that has run with no file yet takes the one its settings name.
  if (name.empty()) name = properties_->SessionFile;
  return AddDefaultExtension(MakeFullPath(configDirs_->Directory(TConfigDirs::kUserConfigDir), name), u".qlc");
}

void TSession::SetRunning() {
  state_ = ql::kSessionRunning;
  RunStartMacro();
  // Connecting is left to the poll, so that the host has registered for the
  // connection's events by then.
  if (properties_->AutoConnect && !Comms().IsConnected()) autoConnectDue_ = true;
}

int32_t TSession::SessionShutdown() {
  log_.Print(2, ql::kTraceApi, u"SessionShutdown()");
  log_.Indent(1);
  // A script that called for the shutdown from inside its slice has
  // returned by the call after it.
  if (state_ == ql::kSessionAwaitingScripts)
    state_ = ql::kSessionClosing;
  else if (scripts_.Count() != 0)
    scripts_.Cancel(0);
  const ShutdownMacroStep macroStep = RunShutdownMacro();
  if (macroStep == ShutdownMacroStep::kGoOn) {
    // A connected session asks its comms module to disconnect and waits
    // for the report; without a connection it goes straight to its final
    // steps.
    if (state_ == ql::kSessionStarting || state_ == ql::kSessionRunning) {
      if (commsState_ != 0) DisconnectComms();
      state_ = commsState_ != 0 ? ql::kSessionAwaitingDisconnect : ql::kSessionClosing;
    }
    if (state_ == ql::kSessionAwaitingDisconnect) AwaitDisconnect();
    if (state_ == ql::kSessionAwaitingDisconnect && commsState_ == 0) state_ = ql::kSessionClosing;
    if (state_ == ql::kSessionClosing && !RunsOwnLoop()) {
      if (scripts_.InEngine())
        state_ = ql::kSessionAwaitingScripts;
      else
        FinishShutdown();
    }
  }
  const int32_t result = state_ == ql::kSessionClosed || macroStep == ShutdownMacroStep::kRunOn ? TE_OK : TE_BUSY;
  log_.Indent(-1);
  log_.Print(2, ql::kTraceApi, u"SessionShutdown() returned %d", result);
  return result;
}

// A session waiting for its comms module to report the disconnect is not
// polled: this step reads what the host still sends and drops it, so that
// a module that disconnects only once its input has been read (telnet)
// gets there however much the host sends, and polls the module, which
// finishes a disconnect it put off. A module that has not reported within
// kDisconnectWaitMs is waited for no longer: the final steps close it,
// which drops the connection.
void TSession::AwaitDisconnect() {
  const DWORD now = GetTickCount();
  if (!disconnectWaitStart_) disconnectWaitStart_ = now;
  hostInput_->DiscardCommsInput();
  PollCommsModule();
  if (commsState_ == 0) {
    disconnectWaitStart_.reset();
  } else if (now - *disconnectWaitStart_ >= kDisconnectWaitMs) {
    log_.Print(1, ql::kTraceComms, u"No disconnect reported within %d ms: the connection is dropped",
               static_cast<int32_t>(kDisconnectWaitMs));
    disconnectWaitStart_.reset();
    state_ = ql::kSessionClosing;
  }
}

void TSession::CloseUnstarted() {
  if (state_ == ql::kSessionNew) state_ = ql::kSessionClosing;
}

void TSession::FinishShutdown() {
  events_->Close();
  OnFinalShutdown();
  SaveGlobalConfig(GlobalSettingsWriteFile());
  display_->SaveHistoryFile();
  CloseModules();
  state_ = ql::kSessionClosed;
}

}  // namespace ql
