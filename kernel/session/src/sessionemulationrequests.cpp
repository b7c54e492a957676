// Requests the session passes to its emulation and file-transfer modules:
// the emulation's cursor, its reset and paste undo, and file transfers.
#include "api/emulationmessages.h"
#include "api/eventflags.h"
#include "api/filetransfermessages.h"
#include "framework/kernelerrors.h"
#include "runtime/tracegroups.h"
#include "session/session.h"

namespace ql {

// ---- the emulation's cursor ------------------------------------------------------

int32_t TSession::DispSetCursorPos(int32_t row, int32_t column) {
  log_.Print(1, ql::kTraceApi, u"DispSetCursorPos(Row=%d, Col=%d)", row, column);
  const int32_t emulationRow = row + 1;
  const int32_t emulationColumn = column + 1;
  DisplaySetCursorRequest record{{&emulationRow, &emulationColumn}, {}};
  const int32_t result = AskEmulation(kEmMsgSetCursor, 0, &record) == TE_OK ? TE_OK : TE_NOT_SUPPORTED;
  log_.Print(1, ql::kTraceApi, u"DispSetCursorPos returned %d", result);
  return result;
}

int32_t TSession::EmSetCursorPos(int32_t row, int32_t column) {
  log_.Print(1, ql::kTraceApi, u"EmSetCursorPos(EmRow=%d,EmCol=%d)", row, column);
  log_.Indent(1);
  EmSetCursorRequest record{&row, &column};
  const int32_t result = AskEmulation(kEmMsgSetCursor, 0, &record) == TE_OK ? TE_OK : TE_NOT_SUPPORTED;
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"EmSetCursorPos returned %d", result);
  return result;
}

// The emulation's own cursor; else the display's, when the emulation says
// it is usable. Refused, both are 0.
int32_t TSession::EmGetCursorPos(int32_t& row, int32_t& column) {
  log_.Print(1, ql::kTraceApi, u"EmGetCursorPos()");
  log_.Indent(1);
  CoordinateRecord record{sizeof(CoordinateRecord), 0, 0, 0, 0, 0};
  int32_t result = TE_NOT_SUPPORTED;
  row = 0;
  column = 0;
  if (AskEmulation(kEmMsgGetCursor, 0, &record) == TE_OK) {
    row = record.row1;
    column = record.col1;
    result = TE_OK;
  } else {
    int32_t displayRow = 0;
    int32_t displayColumn = 0;
    display_->GetCursorPos(displayRow, displayColumn);
    record.row1 = displayRow + 1;
    record.col1 = displayColumn + 1;
    if (AskEmulation(kEmMsgDisplayToEmulation, 0, &record) == TE_OK) {
      row = displayRow + 1;
      column = displayColumn + 1;
      result = TE_OK;
    }
  }
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"EmGetCursorPos returned %d : (Row=%d,Col=%d)", result, row, column);
  return result;
}

// ---- reset and paste undo -----------------------------------------------------------

// Output waiting for the host and notifications waiting for the emulation
// belong to the emulation's state before the reset: both are dropped.
int32_t TSession::EmReset(uint64_t data) {
  EmulLink& link = Emulation();
  if (link.EventFlag(kEventFlagResetAllowed) && link.EmulReset) link.EmulReset(link.Handle, data, 0, 0);
  modules_->ClearEmNotify();
  ClearHostOutput();
  return TE_OK;
}

int32_t TSession::EmPasteUndo() {
  log_.Print(1, ql::kTraceApi, u"EmPasteUndo()");
  log_.Indent(1);
  const int32_t result = AskEmulation(kEmMsgPasteUndo, 0, nullptr) == TE_OK ? TE_OK : TE_NOT_SUPPORTED;
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"EmPastUndo returned %d", result);
  return result;
}

std::optional<int32_t> TSession::AskEmulation(uint32_t message, WPARAM wParam, void* record) {
  EmulLink& link = Emulation();
  if (!link.EmMessage) return std::nullopt;
  return link.EmMessage(link.Handle, message, wParam, reinterpret_cast<LPARAM>(record));
}

// ---- file transfer --------------------------------------------------------------------

int32_t TSession::FtSend(const char16_t* localFile, const char16_t* remoteFile) {
  FXferLink& link = FileTransfer();
  return link.FtCmdSend ? link.FtCmdSend(link.Handle, localFile, remoteFile) : TE_NOMODULE;
}

int32_t TSession::FtReceive(const char16_t* localFile, const char16_t* remoteFile) {
  FXferLink& link = FileTransfer();
  return link.FtCmdGet ? link.FtCmdGet(link.Handle, remoteFile, localFile) : TE_NOMODULE;
}

int32_t TSession::FtCancel() {
  FXferLink& link = FileTransfer();
  return link.FtMessage ? link.FtMessage(link.Handle, kFtMsgCancel, 0, 0) : TE_NOMODULE;
}

}  // namespace ql
