#include <algorithm>

#include "api/exports.h"
#include "api/records.h"
#include "errors/errortable.h"
#include "framework/kernelerrors.h"
#include "framework/textutil.h"
#include "runtime/tracegroups.h"
#include "session/session.h"

namespace ql {

void TSession::PostError(int32_t level, int32_t code, const char16_t* text, int32_t integer) {
  if (state_ != ql::kSessionNew) {
    ReportError(level, code, text, integer);
    return;
  }
  queuedErrors_.push_back({level, code, text ? std::u16string(text) : std::u16string(), integer});
}

void TSession::ReportError(int32_t level, int32_t code, const char16_t* text, int32_t integer) {
  const char16_t* parameter = text ? text : u"";
  log_.Print(1, ql::kTraceErrors, u"Error/warning: Level=%d, ErrorId=%d, StrParam=\"%s\", IntParam=%d", level, code,
             parameter, integer);
  if (!properties_ || level > properties_->MessageEventFilter) return;
  const std::u16string codeText = ql::LookupErrorText(code);
  MessageEventInfo info{code, codeText.c_str(), parameter, integer, level};
  events_->Fire(NEV_MESSAGE, 0, reinterpret_cast<LPARAM>(&info));
}

int32_t TSession::GetLastErrorInfo(size_t index, int32_t* code, char16_t* buffer, uint64_t size) const {
  if (index >= errorList_->Count()) return TE_INDEX_OUT_OF_RANGE;
  if (code) *code = errorList_->CodeAt(index);
  if (buffer) CopyTextW(buffer, errorList_->TextAt(index).c_str(), static_cast<size_t>(size));
  return TE_OK;
}

}  // namespace ql
