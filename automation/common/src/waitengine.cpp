#include "automationcommon/waitengine.h"

#include <algorithm>

#include "automationcommon/displaymembers.h"
#include "framework/kernelerrors.h"
#include "platform/messages.h"
#include "platform/ticks.h"

namespace ql::automation {

bool TickDeadlinePassed(uint32_t start, uint32_t deadline) {
  const uint32_t now = GetTickCount();
  if (deadline < start) return now < start && now >= deadline;
  return now >= deadline;
}

bool CursorPosWait::IsMet(int32_t& lastResult) {
  INT row = -1;
  INT col = -1;
  INT code = 0;
  members::DispGetCursorPos(client_, &row, &col, &code);
  lastResult = code;
  return code != 0 || (row == row_ && col == col_);
}

void CursorPosWait::OnTimeout(int32_t& lastResult) { lastResult = TE_TIMEOUT; }

MessagePump::~MessagePump() {
  if (quitTaken_) PostQuitMessage(quitCode_);
}

void MessagePump::PumpFor(uint32_t milliseconds) {
  int code = 0;
  // The host's loop ends on it once the wait is over.
  if (!PumpMessages(std::max<uint32_t>(milliseconds, 1), &code)) {
    quitTaken_ = true;
    quitCode_ = code;
  }
}

void MessagePump::PumpSlice() { PumpFor(kSliceMs); }

void MessagePump::PumpSliceUntil(uint32_t start, uint32_t deadline) {
  // Never longer than the whole period, whatever the tick did meanwhile.
  PumpFor(std::min({kSliceMs, deadline - GetTickCount(), deadline - start}));
}

HRESULT RunWait(KernelClient& client, uint32_t period, WaitCondition& condition, INT* result) {
  if (!result) return E_POINTER;
  if (client.busy) {
    *result = TE_FAIL;
    return S_OK;
  }
  client.lastResult = 0;
  const uint32_t start = GetTickCount();
  const uint32_t deadline = start + period;
  client.busy = true;
  try {
    MessagePump pump;
    while (client.busy) {
      if (TickDeadlinePassed(start, deadline)) {
        condition.OnTimeout(client.lastResult);
        break;
      }
      if (condition.IsMet(client.lastResult)) break;
      pump.PumpSliceUntil(start, deadline);
    }
  } catch (...) {
    client.busy = false;
    return S_FALSE;
  }
  client.busy = false;
  *result = client.lastResult;
  return S_OK;
}

}  // namespace ql::automation
