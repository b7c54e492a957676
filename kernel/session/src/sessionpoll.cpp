#include "api/events.h"
#include "api/exports.h"
#include "platform/net/waketarget.h"
#include "platform/ticks.h"
#include "runtime/tracegroups.h"
#include "session/session.h"

namespace ql {

namespace {

// Polls a session takes part in after the emulation took host data.
constexpr int32_t kPassesAfterInput = 3;
// While the session has other work, or had it this long ago, the time
// between the slices of a script that has work of its own: the host's data
// goes first, also when its next block has not quite come yet.
constexpr DWORD kScriptSlicesBesideWorkMs = 10;

}  // namespace

bool TSession::Poll() {
  if (pollDepth_ < 1)
    log_.Print(4, ql::kTracePoll, u"TSession::Poll entered - Nesting %d", pollDepth_);
  else
    log_.Print(4, ql::kTracePoll, u"TSession::Poll entered - *********** Nesting %d", pollDepth_);
  ++pollDepth_;
  PollCommsModule();
  if (inPoll_ || state_ == ql::kSessionClosing || state_ == ql::kSessionClosed) {
    --pollDepth_;
    return false;
  }
  inPoll_ = true;
  moreWork_ = false;
  tookHostInput_ = false;
  if (extraPasses_ > 0) --extraPasses_;

  if (autoConnectDue_) {
    autoConnectDue_ = false;
    CommConnect();
  }
  PollModules();
  PollHostInput();
  if (!hostOutput_.empty() && ProcessCommsOutput()) moreWork_ = true;
  keyPresses_->ProcessKeyPresses();
  // Typed text goes on in the next pass, not at the next tick.
  if (macroRunner_->Running()) {
    macroRunner_->Run();
    if (macroRunner_->Ready()) moreWork_ = true;
  }
  FinishDestroyedShutdownMacro();
  FinishDestroyedScriptWait();
  // After the host input: data that came in this poll count before a
  // time-out that passed in it.
  CheckWatchStrings();
  if (watchScreenAutoCheck_) CheckWatchScreenStrings(false);
  if (events_->HasHandlers(NEV_HOSTQUIET)) CheckHostQuiet();
  if (scripts_.Count() != 0) PollScripts();

  --pollDepth_;
  log_.Print(4, ql::kTracePoll, u"TSession::Poll out Nesting %d", pollDepth_);
  inPoll_ = false;
  return WantsAnotherPass();
}

// A script that used its whole slice runs its next in the same round,
// between the other sessions' passes, instead of at the next tick; while
// host data or the modules keep the session busy too, at most every few
// milliseconds, the passes going on meanwhile.
void TSession::PollScripts() {
  const DWORD now = GetTickCount();
  if (moreWork_ || tookHostInput_) lastOtherWork_ = now;
  if (scriptsHaveWork_ && now - lastOtherWork_ < kScriptSlicesBesideWorkMs &&
      now - lastScriptSlices_ < kScriptSlicesBesideWorkMs) {
    if (!moreWork_ && !tookHostInput_) ql::net::Wake();
    return;
  }
  lastScriptSlices_ = now;
  scriptsHaveWork_ = scripts_.Poll();
  if (scriptsHaveWork_) moreWork_ = true;
}

// Host data taken asks for the passes after it, at once while more of the
// data waits or the data keeps coming (it came in one of those passes):
// the host thread stays in the pass while a stream lasts. Data that came
// alone after a quiet spell, a typed character's echo, is on the screen for
// the host program as soon as this pass ends; its passes follow queued.
void TSession::PollHostInput() {
  if (hostInput_->PollHostInput()) {
    tookHostInput_ = true;
    if (extraPasses_ > 0 || hostInput_->InputWaiting() || !QueuesPassesAfterLoneData()) moreWork_ = true;
    extraPasses_ = kPassesAfterInput;
  }
}

}  // namespace ql
