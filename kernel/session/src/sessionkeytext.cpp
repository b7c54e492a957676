// Text the session types and the macro recording. Every text, typed or a
// macro, goes into the key-macro runner's one queue, behind whatever runs.
#include "api/events.h"
#include "api/exports.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "macros/keystringoptions.h"
#include "runtime/tracegroups.h"
#include "session/session.h"

namespace ql {

int32_t TSession::KbdText(std::u16string_view text, uint32_t tag) {
  return TracedKeyText(u"KbdText", text, tag, KEYSTRING_PLAIN_TEXT);
}

int32_t TSession::KbdMacro(std::u16string_view text, uint32_t tag) {
  return TracedKeyText(u"KbdMacro", text, tag, KEYSTRING_FULL_MACRO);
}

// Typed text may be a password: the trace gives its length only.
int32_t TSession::TracedKeyText(const char16_t* name, std::u16string_view text, uint32_t tag, uint32_t options) {
  log_.Print(1, ql::kTraceApi, u"%ls(Len=%d, Tag=%d)", name, static_cast<int32_t>(text.size()), tag);
  log_.Indent(1);
  const int32_t result = ProcessKeyText(text, tag, options);
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"%ls() : returned %d", name, result);
  return result;
}

// A filter that replaces the text also decides its tag. The runner holds a
// bounded amount of text: one that does not fit is refused before the
// filters see it, as a full host-output queue refuses a block.
int32_t TSession::ProcessKeyText(std::u16string_view text, uint32_t tag, uint32_t options) {
  if (text.empty()) return TE_OK;
  if (macroRunner_->QueuedUnits() + text.size() > kKeyTextQueueUnits) return TE_BUFFERFULL;
  const DataPacket<char16_t>::Ptr packet = keyTextFilters_.Run<char16_t>(
      handle_, DataPacket<char16_t>::Make(text.data(), text.size(), static_cast<int32_t>(tag)));
  if (!packet) return TE_OK;
  const std::u16string_view filtered(packet->Data(), packet->Length());
  if (events_->HasHandlers(NEV_KEYSTRING)) {
    DataEventInfo info{filtered.data(), filtered.size(), packet->Tag(), 0};
    events_->Fire(NEV_KEYSTRING, 0, reinterpret_cast<LPARAM>(&info));
  }
  const int32_t result = macroRunner_->Load(filtered, static_cast<uint32_t>(packet->Tag()), options);
  if (result != TE_OK) return result;
  macroRunner_->Run();
  return TE_OK;
}

int32_t TSession::StartMacroRecording() { return macroRecorder_ ? macroRecorder_->Start() : TE_NOTINITIALISED; }

int32_t TSession::StopMacroRecording() { return macroRecorder_ ? macroRecorder_->Stop() : TE_NOTINITIALISED; }

int32_t TSession::SaveMacroRecording(const std::string& file) {
  return macroRecorder_ ? macroRecorder_->SaveToFile(file) : TE_NOTINITIALISED;
}

void TSession::RecordMacroAction(const MacroAction& action) {
  if (RecordingMacro()) macroRecorder_->Record(action);
}

}  // namespace ql
