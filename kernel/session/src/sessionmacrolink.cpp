// What the session's key-macro runner asks of its session: typing, the
// connection, the display, the user, properties, scripts and programs.
#include "framework/kernelerrors.h"
#include "framework/launch.h"
#include "framework/propertydef.h"
#include "runtime/tracegroups.h"
#include "session/session.h"
#include "text/utf16.h"

namespace ql {

static_assert(kMacroTraceGroup == ql::kTraceKeyboard, "the runner traces in the keyboard group");

namespace {

// Launching parameters for the platform's ShellExecute calls.
SHELLEXECUTEINFOW NewShellRequest() {
  SHELLEXECUTEINFOW request{};
  request.cbSize = sizeof request;
  return request;
}

}  // namespace

// ---- the user, the display and the settings ---------------------------------

int32_t TSession::QueryUser(QueryUserRecord* record) {
  if (!record || record->Size != sizeof(QueryUserRecord)) {
    log_.Print(1, ql::kTraceErrors, u"QueryUser error: size incorrect");
    return TE_WRONGSIZE;
  }
  const std::u16string text = record->text ? std::u16string(record->text) : std::u16string();
  log_.Print(1, ql::kTraceEvents, u"QueryUser event: msg=\"%s\", Flags=0x%X", text, record->flags);
  record->response = 0;
  events_->Fire(NEV_QUERYUSER, 0, reinterpret_cast<LPARAM>(record));
  log_.Print(1, ql::kTraceEvents, u"QueryUser: response from event = %d", record->response);
  return TE_OK;
}

int32_t TSession::ClearDisplay(uint32_t flags) { return display_->Clear(flags); }

// A plain forward search of the whole screen and history; the display
// selects what it finds. The search's own result, with the not-found case
// in the record, as the display export gives it.
int32_t TSession::FindText(std::u16string_view text) {
  DispFindRecord record{};
  record.Size = sizeof(DispFindRecord);
  record.text = text.data();
  record.length = static_cast<int64_t>(text.size());
  return display_->Find(record);
}

void TSession::SelectDisplay(int32_t flags) { display_->Select(flags); }

int32_t TSession::SetPropertyText(std::u16string_view name, std::u16string_view value) {
  const std::u16string text(value);
  return static_cast<int32_t>(PropSetValue(std::u16string(name), kPropWideText, text.c_str()));
}

std::optional<std::u16string> TSession::UserVariableText(std::u16string_view name) {
  if (std::optional<std::u16string> variable = variables_->Text(name)) return variable;
  std::u16string value;
  if (userDetails_->GetValue(name, kPropWideText, &value) != TE_OK) return std::nullopt;
  return value;
}

void TSession::ReloadConfiguration() { ConfigReload(); }

// ---- what the plain session has no window for --------------------------------
// The GUI session answers these from its terminal window.

void TSession::CancelSelection() {}

MacroCell TSession::LastMouseCell() { return {}; }

void TSession::CursorToMouse(int32_t /*button*/) {}

void TSession::ScrollDisplay(int32_t /*kind*/) {}

int32_t TSession::ClipboardCopy() { return TE_NOTIMPLEMENTED; }

int32_t TSession::ClipboardCut() { return TE_NOTIMPLEMENTED; }

int32_t TSession::ClipboardPaste() { return TE_NOTIMPLEMENTED; }

std::u16string TSession::HotspotURL() { return {}; }

// ---- programs and documents --------------------------------------------------

void TSession::OpenDocument(std::u16string_view target) {
  const std::u16string file(target);
  log_.Print(2, ql::kTraceKeyboard, u"Macro : open %ls", file);
  RunProgram(file.c_str());
}

int32_t TSession::StartProgram(std::u16string_view program, std::u16string_view parameters) {
  const std::u16string file(program);
  const std::u16string arguments(parameters);
  SHELLEXECUTEINFOW request = NewShellRequest();
  const int32_t result = RunProgramWithArgs(&request, file.c_str(), arguments.c_str());
  log_.Print(2, ql::kTraceKeyboard, u"Macro : start %ls returned %d", file, result);
  return result;
}

int32_t TSession::RunCommandLine(std::u16string_view commandLine) {
  const std::u16string line(commandLine);
  SHELLEXECUTEINFOW request = NewShellRequest();
  const int32_t result = ql::RunCommandLine(&request, line.c_str());
  log_.Print(2, ql::kTraceKeyboard, u"Macro : command %ls returned %d", line, result);
  return result;
}

}  // namespace ql
