// The small stores that clients and modules share with a session: its named
// variables, the comms module's hosts table and the emulation's graphics
// items.
#include <iterator>

#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "framework/textutil.h"
#include "runtime/tracegroups.h"
#include "session/session.h"
#include "text/utf16.h"

namespace {

// Messages 74 to 80, in the order of their ids.
constexpr SessionVars::Operation kVariableMessages[] = {
    &SessionVars::CreateVar,    &SessionVars::DestroyVar, &SessionVars::QueryVar,     &SessionVars::GetIntVar,
    &SessionVars::GetStringVar, &SessionVars::SetIntVar,  &SessionVars::SetStringVar,
};
static_assert(std::size(kVariableMessages) == kKernelMsgSetStringVar - kKernelMsgCreateVar + 1);

}  // namespace

int32_t TSession::VariableRequest(SessionVars::Operation operation, SessionVarRecord* record) {
  if (!record || record->Size != sizeof(SessionVarRecord)) return TE_INVALID_PARAM;
  return (variables_.get()->*operation)(*record);
}

int64_t TSession::VariableMessage(uint32_t id, SessionVarRecord* record) {
  return VariableRequest(kVariableMessages[id - kKernelMsgCreateVar], record);
}

int64_t TSession::LookUpHost(HostLookupRecord* record) {
  if (!record || !record->host) return TE_INVALID_PARAM;
  if (record->size != sizeof(HostLookupRecord)) return TE_PARAM_SIZE_ERROR;
  const std::optional<std::u16string> address = hostsTable_.Lookup(ql::View(record->host));
  record->found = address ? 1 : 0;
  if (address) CopyTextW(record->answer, address->c_str(), std::size(record->answer));
  return TE_OK;
}

int32_t TSession::AddGraphicsItem(TGraphicsItem* item) {
  if (!item) return TE_INVALID_PARAM;
  graphicsItems_.Add(*item);
  return TE_OK;
}

int32_t TSession::UpdateGraphicsItem(const TGraphicsItem* item) {
  if (!item) return TE_INVALID_PARAM;
  // Nothing of a kept item changes after it was added.
  if (!graphicsItems_.Find(item->id))
    log_.Print(2, ql::kTraceEmulation, u"UpdateGraphicsItem: no graphics item %d", item->id);
  return TE_OK;
}

int32_t TSession::RemoveGraphicsItem(int32_t id) {
  graphicsItems_.Remove(id);
  return TE_OK;
}
