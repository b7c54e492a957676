// The texts host programs wait for: watch strings in the host data, which
// end in one event when found or timed out, and watch-screen strings on the
// screen, which raise an event at every check that finds them. The events
// are raised on the spot, under the manager's lock; a handler may add or
// cancel watches, so the list is looked through again from its start after
// each event, and every string is reported once.
#include "api/emulationmessages.h"
#include "api/events.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "framework/tracetext.h"
#include "platform/ticks.h"
#include "runtime/tracegroups.h"
#include "session/session.h"
#include "session/sessionmessages.h"

namespace ql {

namespace {

// Raises NEV_WATCHSTRING for a watch string taken out of the list.
void ReportEndedWatch(TDebugLog& log, TEventCaller& events, const EndedWatch& watch, bool found) {
  log.Print(2, ql::kTraceEvents,
            found ? u"Watchstring found : handle=%ld, str=\"%s\"" : u"Watchstring timeout : handle=%ld, str=\"%s\"",
            watch.handle, watch.text);
  WatchStringEventInfo info{static_cast<int32_t>(watch.handle), found ? 1 : 0, watch.text.c_str()};
  events.Fire(NEV_WATCHSTRING, 0, reinterpret_cast<LPARAM>(&info));
}

TSession& SessionOf(void* owner) { return *static_cast<TSession*>(owner); }

LRESULT WatchScreenAutoCheck(void* owner, WPARAM argument, void* /*data*/) {
  SessionOf(owner).SetWatchScreenAutoCheck(argument != 0);
  return TE_OK;
}

LRESULT CheckWatchScreenNow(void* owner, WPARAM /*argument*/, void* /*data*/) {
  SessionOf(owner).CheckWatchScreenStrings(true);
  return TE_OK;
}

LRESULT HasWatchStrings(void* owner, WPARAM /*argument*/, void* /*data*/) {
  return SessionOf(owner).HasWatchStrings() ? TE_OK : TE_NODATA;
}

}  // namespace

const TMessageHandlerEntry kSessionWatchHandlers[] = {
    {kKernelMsgWatchScreenAutoCheck, WatchScreenAutoCheck},
    {kKernelMsgCheckWatchScreen, CheckWatchScreenNow},
    {kKernelMsgHasWatchStrings, HasWatchStrings},
    {0, nullptr},
};

// ---- watch strings in the host data ------------------------------------------

int32_t TSession::AddWatchString(const char* text, int32_t timeout, int32_t* handle) {
  log_.Print(2, ql::kTraceApi, u"AddWatchString(\"%s\", %d, ...)", text ? text : "(null)", timeout);
  log_.Indent(1);
  uint32_t added = 0;
  const int32_t result = text ? watchStrings_->Add(text, timeout, GetTickCount(), added) : TE_INVALID_PARAM;
  if (result == TE_OK && handle) *handle = static_cast<int32_t>(added);
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"AddWatchString() : handle=%ld : returned=%d", added, result);
  return result;
}

int32_t TSession::CancelWatchString(int32_t handle) {
  log_.Print(1, ql::kTraceApi, u"CancelWatchString(%ld)", handle);
  const int32_t result = watchStrings_->Cancel(static_cast<uint32_t>(handle)) ? TE_OK : TE_INVALID_HANDLE;
  log_.Print(1, ql::kTraceApi, u"CancelWatchString() returned=%d", result);
  return result;
}

int32_t TSession::ClearAllWatchStrings() {
  log_.Print(1, ql::kTraceApi, u"ClearAllWatchStrings()");
  watchStrings_->Clear();
  return TE_OK;
}

void TSession::MatchWatchStrings(const uint8_t* data, size_t length) {
  if (!watchStrings_->Match(data, length)) return;
  while (const std::optional<EndedWatch> found = watchStrings_->TakeFirstFound())
    ReportEndedWatch(log_, *events_, *found, true);
}

void TSession::CheckWatchStrings() {
  if (!watchStrings_->MarkTimedOut()) return;
  while (const std::optional<EndedWatch> timedOut = watchStrings_->TakeFirstTimedOut())
    ReportEndedWatch(log_, *events_, *timedOut, false);
}

// ---- watch-screen strings -------------------------------------------------------

int32_t TSession::AddWatchScreenString(const char16_t* text, int32_t firstRow, int32_t firstColumn, int32_t lastRow,
                                       int32_t lastColumn, uint32_t flags, int32_t id, int32_t* handle) {
  log_.Print(1, ql::kTraceApi, u"AddWatchScreenString(Str=%ls, Row=%d, Col=%d, Row2=%d, Col2=%d, Flags=0x%X, Id=%d)",
             text, firstRow, firstColumn, lastRow, lastColumn, flags, id);
  log_.Indent(1);
  uint32_t added = 0;
  const int32_t result =
      text ? watchScreenStrings_->Add(text, firstRow, firstColumn, lastRow, lastColumn, flags, id, added)
           : TE_INVALID_PARAM;
  if (result == TE_OK && handle) *handle = static_cast<int32_t>(added);
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"  AddWatchScreenString() : returned %d, HWatch=%d", result, added);
  return result;
}

int32_t TSession::CancelWatchScreenString(int32_t handle) {
  log_.Print(1, ql::kTraceApi, u"CancelWatchScreenString(HWatch=%d)", handle);
  log_.Indent(1);
  const int32_t result = watchScreenStrings_->Cancel(static_cast<uint32_t>(handle)) ? TE_OK : TE_INVALID_HANDLE;
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"CancelWatchScreenString() : returned %d", result);
  return result;
}

int32_t TSession::ClearAllWatchScreenStrings() {
  log_.Print(2, ql::kTraceApi, u"ClearAllWatchScreenStrings()");
  watchScreenStrings_->Clear();
  return TE_OK;
}

int32_t TSession::EmGetKeyboardState(int32_t& state) {
  int32_t told = 0;
  const std::optional<int32_t> answer = AskEmulation(kEmMsgKeyboardState, 0, &told);
  if (!answer || *answer != TE_OK) return TE_FAIL;
  state = told;
  return TE_OK;
}

// The host's screen update counts once its delay has passed; the keyboard
// becoming ready (state 0) asks for a check, any other change of state calls
// off one the update asked for.
void TSession::CheckWatchScreenStrings(bool manual) {
  bool wanted = false;
  if (manual) {
    log_.Print(2, ql::kTraceApi, u"CheckWatchScreenStrings(ManualCheck=%d) : Enabled=%d", manual,
               properties_->WatchScreenStringEnabled);
    events_->AsyncNotify(NEV_HOSTSCREENUPDATE, 0, 0);
    hostScreenUpdated_ = false;
    wanted = true;
  } else if (hostScreenUpdated_ && static_cast<int32_t>(GetTickCount() - hostScreenDeadline_) > 0) {
    events_->AsyncNotify(NEV_HOSTSCREENUPDATE, 0, 0);
    hostScreenUpdated_ = false;
    wanted = true;
  }
  if (!properties_->WatchScreenStringEnabled) return;
  int32_t state = 0;
  if (EmGetKeyboardState(state) != TE_OK) state = 0;
  if (state != lastKeyboardState_) {
    lastKeyboardState_ = state;
    wanted = state == 0;
  }
  if (!wanted && !manual) return;
  if (manual) log_.Print(2, ql::kTraceApi, u"CheckWatchScreenStrings() : performing check");

  const std::optional<ScreenMatch> match = watchScreenStrings_->Find(display_->Image());
  if (!match) return;
  // A handler may cancel the watch: the event carries copies.
  const WatchScreenString watch = *match->watch;
  char16_t escaped[kEscapeTraceUnits];
  log_.Print(2, ql::kTraceApi, u"CheckWatchScreenStrings() : found : Handle=%d, Row=%d, Col=%d, Id=%d, Str=%ls",
             watch.handle, match->row, match->column, watch.id,
             EscapeTraceText(escaped, watch.text.c_str(), static_cast<DWORD>(watch.text.size())));
  WatchScreenEventInfo info{static_cast<int32_t>(watch.handle), match->row, match->column, watch.id,
                            watch.text.c_str()};
  events_->Fire(NEV_WATCHSCREENSTRING, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace ql
