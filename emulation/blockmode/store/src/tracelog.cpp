/*
 * Passes trace text to the session's log while open, and still reports kStoreOk when the session
 * has no log.
 */
#include "blockstore/tracelog.h"

#include "blockstore/results.h"
#include "emulbase/emulsession.h"
#include "framework/debuglog.h"
#include "framework/tracegroups.h"

namespace ql::block {

int32_t BlockTraceLog::Write(std::u16string_view text) {
  if (!open_) return kStoreFailed;
  if (TDebugLog* log = session_.TraceLog()) log->PrintText(2, kTraceEmulation, text);
  return kStoreOk;
}

}  // namespace ql::block
