// The small stores that clients and modules share with a session: its named
// variables, the comms module's hosts table and the emulation's graphics
// items.
#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "framework/textutil.h"
#include "runtime/tracegroups.h"
#include "session/session.h"
#include "text/utf16.h"

namespace ql {

int32_t TSession::VariableRequest(SessionVars::Operation operation, SessionVarRecord* record) {
  if (!record || record->Size != sizeof(SessionVarRecord)) return TE_INVALID_PARAM;
  return (variables_.get()->*operation)(*record);
}

int32_t TSession::AddGraphicsItem(TGraphicsItem* item) {
  if (!item) return TE_INVALID_PARAM;
  graphicsItems_.Add(*item);
  if (item->Kind() == TGraphicsItem::kKindVectorLines) OnVectorLinesChanged();
  return TE_OK;
}

int32_t TSession::UpdateGraphicsItem(const TGraphicsItem* item) {
  if (!item) return TE_INVALID_PARAM;
  // Of a kept item only vector lines change after it was added.
  if (!graphicsItems_.Update(*item))
    log_.Print(2, ql::kTraceEmulation, u"UpdateGraphicsItem: no graphics item %d", item->id);
  else if (item->Kind() == TGraphicsItem::kKindVectorLines)
    OnVectorLinesChanged();
  return TE_OK;
}

int32_t TSession::RemoveGraphicsItem(int32_t id) {
  const bool lines = graphicsItems_.HoldsKind(id, TGraphicsItem::kKindVectorLines);
  graphicsItems_.Remove(id);
  if (lines) OnVectorLinesChanged();
  return TE_OK;
}

}  // namespace ql
