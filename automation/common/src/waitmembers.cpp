#include "automationcommon/waitmembers.h"

#include "api/kernelmessages.h"
#include "api/records.h"
#include "automationcommon/waitengine.h"
#include "memberconventions.h"
#include "platform/ticks.h"

namespace ql::automation {

bool NoteWaitEvent(KernelClient& client, int32_t eventId, uint64_t wParam, uint64_t lParam) {
  WaitState& waits = client.waits;
  if (eventId == NEV_WATCHSTRING) {
    waits.seen[NEV_WATCHSTRING] = true;
    if (const auto* watch = reinterpret_cast<const WatchStringEventInfo*>(lParam)) {
      waits.watchHandle = watch->watchHandle;
      waits.watchFound = watch->found;
    }
    return true;
  }
  if (eventId == NEV_MACRO) {
    if (wParam == 0) waits.seen[NEV_MACRO] = true;
    return true;
  }
  if (eventId == NEV_WATCHSCREENSTRING && waits.screenWaitPending) {
    const auto* watch = reinterpret_cast<const WatchScreenEventInfo*>(lParam);
    if (!watch) return true;
    waits.screenWaitPending = false;
    waits.screenHandle = watch->watchHandle;
    waits.screenRow = watch->row;
    waits.screenColumn = watch->column;
    waits.screenId = watch->id;
    client.busy = false;
    return false;
  }
  return true;
}

}  // namespace ql::automation

namespace ql::automation::members {

HRESULT IsBusy(KernelClient& client, LONG* busy) {
  if (!busy) return E_POINTER;
  *busy = client.busy ? 1 : 0;
  return S_OK;
}

HRESULT WaitFor(KernelClient& client, INT period, INT* result) {
  SimplePause pause;
  return RunWait(client, static_cast<uint32_t>(period), pause, result);
}

HRESULT WaitForCursorPos(KernelClient& client, INT row, INT col, INT timeout, INT* result) {
  CursorPosWait cursor(client, row, col);
  return RunWait(client, static_cast<uint32_t>(timeout), cursor, result);
}

HRESULT WaitForWatchString(KernelClient& client, LONG* handle, INT* result) {
  if (!handle) return E_POINTER;
  if (client.busy) {
    if (result) *result = TE_FAIL;
    return S_OK;
  }
  if (client.session == 0) return NoSession(client, result);
  WaitState& waits = client.waits;
  if (!waits.seen[NEV_WATCHSTRING]) {
    if (!client.entries.CustomMessage) return S_FALSE;
    const HRESULT asked = Guarded([&] {
      return Report(client, result, client.entries.CustomMessage(client.session, kKernelMsgHasWatchStrings, 0, 0));
    });
    if (asked != S_OK) return asked;
  }
  if (client.lastResult != 0) return Report(client, result, client.lastResult);
  try {
    PumpWhile(client, [&] { return !waits.seen[NEV_WATCHSTRING]; });
  } catch (...) {
    waits.seen[NEV_WATCHSTRING] = false;
    return S_FALSE;
  }
  int32_t code = 0;
  if (!waits.seen[NEV_WATCHSTRING]) {
    code = TE_FAIL;
  } else if (waits.watchFound == 0) {
    *handle = 0;
    code = TE_TIMEOUT;
  } else {
    *handle = waits.watchHandle;
  }
  waits.seen[NEV_WATCHSTRING] = false;
  return Report(client, result, code);
}

HRESULT WaitForWatchScreenString(KernelClient& client, LONG* handle, INT timeout, INT* result) {
  if (!handle) return E_POINTER;
  if (client.busy) {
    if (result) *result = TE_FAIL;
    return S_OK;
  }
  if (client.session == 0) return NoSession(client, result);
  WaitState& waits = client.waits;
  const bool registered = EventRegistered(client, NEV_WATCHSCREENSTRING);
  const bool switchedOn = client.registrations.eventSwitches[NEV_WATCHSCREENSTRING];
  EnableEvent(client, NEV_WATCHSCREENSTRING, true);
  waits.screenWaitPending = true;
  const uint32_t start = GetTickCount();
  const uint32_t deadline = start + static_cast<uint32_t>(timeout);
  client.busy = true;
  HRESULT answer = S_OK;
  try {
    MessagePump pump;
    while (client.busy) {
      if (TickDeadlinePassed(start, deadline)) {
        client.lastResult = TE_TIMEOUT;
        break;
      }
      pump.PumpSliceUntil(start, deadline);
    }
  } catch (...) {
    answer = S_FALSE;
  }
  client.busy = false;
  if (answer == S_OK && client.lastResult == 0) {
    if (waits.screenWaitPending)
      client.lastResult = TE_APPCLOSING;
    else
      *handle = waits.screenHandle;
  }
  waits.screenWaitPending = false;
  if (!registered) {
    EnableEvent(client, NEV_WATCHSCREENSTRING, false);
    // The host's own switch stays what it asked for.
    client.registrations.eventSwitches[NEV_WATCHSCREENSTRING] = switchedOn;
  }
  if (answer != S_OK) return answer;
  return Report(client, result, client.lastResult);
}

HRESULT KbdMacro(KernelClient& client, BSTR data, INT* result) {
  if (client.session == 0) return NoSession(client, result);
  if (!client.entries.KbdMacroW) return S_FALSE;
  WaitState& waits = client.waits;
  const bool synchronous = waits.kbdMacroMode == 1;
  waits.seen[NEV_MACRO] = false;
  if (synchronous) EnableEvent(client, NEV_MACRO, true);
  const HRESULT started = Guarded([&] {
    return Report(client, result, client.entries.KbdMacroW(client.session, TextOf(data), uint64_t{SysStringLen(data)}));
  });
  if (started != S_OK || client.lastResult != 0 || !synchronous) return started;
  if (client.busy) {
    if (result) *result = TE_FAIL;
    return S_OK;
  }
  try {
    PumpWhile(client, [&] { return !waits.seen[NEV_MACRO]; });
  } catch (...) {
    return S_FALSE;
  }
  client.lastResult = waits.seen[NEV_MACRO] ? 0 : TE_FAIL;
  return S_OK;
}

HRESULT GetKbdMacroMode(KernelClient& client, INT* mode) {
  if (!mode) return E_POINTER;
  *mode = client.waits.kbdMacroMode;
  return S_OK;
}

HRESULT PutKbdMacroMode(KernelClient& client, INT mode) {
  client.waits.kbdMacroMode = mode;
  return S_OK;
}

}  // namespace ql::automation::members
