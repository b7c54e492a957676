// The configured start-up and shutdown macros: typed into the key-macro
// queue when the session starts running and when its shutdown begins.
#include "api/exports.h"
#include "macros/keystringoptions.h"
#include "session/session.h"

namespace ql {

void TSession::RunStartMacro() {
  const std::u16string macro = properties_->StartMacro;
  if (!macro.empty()) ProcessKeyText(macro, kMacroTagConfigured, KEYSTRING_FULL_MACRO);
}

// The shutdown waits while the macro, or a script it started, runs. A macro
// that leaves the connection up lets the session run on, unless the session
// was destroyed: that one goes on to disconnect and close.
TSession::ShutdownMacroStep TSession::RunShutdownMacro() {
  const std::u16string macro = properties_->ShutdownMacro;
  if ((state_ == ql::kSessionStarting || state_ == ql::kSessionRunning) && !macro.empty()) {
    state_ = ql::kSessionShutdownMacro;
    KbdMacro(macro, kMacroTagShutdown);
  }
  if (state_ != ql::kSessionShutdownMacro) return ShutdownMacroStep::kGoOn;
  if (InDisconnectSequence()) return ShutdownMacroStep::kWait;
  if (commsState_ != 0 && !markedForDeletion_) {
    state_ = ql::kSessionRunning;
    return ShutdownMacroStep::kRunOn;
  }
  state_ = commsState_ != 0 ? ql::kSessionRunning : ql::kSessionClosing;
  return ShutdownMacroStep::kGoOn;
}

// Nobody asks for the shutdown of a destroyed session again: its poll
// takes it on once its shutdown macro has ended.
void TSession::FinishDestroyedShutdownMacro() {
  if (markedForDeletion_ && state_ == ql::kSessionShutdownMacro && !InDisconnectSequence()) SessionShutdown();
}

}  // namespace ql
