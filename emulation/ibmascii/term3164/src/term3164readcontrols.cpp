// The host's and the keys' reads: SEND, SEND MESSAGE, SEND LINE, the read
// of the field at the cursor and of all fields, each ended by the
// turnaround character, and the MDT lock that may hold their afterwards.
#include "term3164/term3164ex.h"

namespace ql::term3164 {

void Term3164Ex::SendPage() {
  if (!operatorContext_) SelectHostContext();
  if (TransmitPageFields()) EndTransmission(kDeferHome);
}

void Term3164Ex::SendMessage() {
  if (!operatorContext_) SelectHostContext();
  TransmitMessageRows();
  EndTransmission(static_cast<uint8_t>(kDeferMark | kDeferNewLine));
}

void Term3164Ex::SendLine() {
  if (!operatorContext_) SelectHostContext();
  TransmitLineRows();
  EndTransmission(kDeferNewLine);
}

void Term3164Ex::ReadField() {
  if (RefusedForOperator()) return;
  SelectHostContext();
  if (UnformattedPage()) {
    if (TransmitPageFields()) EndTransmission(kDeferNone);
    return;
  }
  Sync();
  const FieldTable& fields = Page().fields;
  const int32_t field = FieldAt(fields, PageCell(context_.at.row, context_.at.column));
  const Field& entry = fields.entries[static_cast<size_t>(field)];
  if ((entry.flags & kFieldMustEnter) != 0 && (entry.flags & kFieldModified) == 0) {
    const PagePosition at = FieldFirstCharacter(fields, field);
    MoveCursor(at.row, at.column, true);
    return;
  }
  TransmitField(field);
  EndTransmission(kDeferNewLine);
}

void Term3164Ex::ReadAll() {
  if (RefusedForOperator()) return;
  SelectHostContext();
  readAll_ = true;
  const bool sent = TransmitPageFields();
  readAll_ = false;
  if (sent) EndTransmission(kDeferNone);
}

void Term3164Ex::OnCompleteMdtLock() {
  if (!RefusedForOperator()) CompleteMdtLock();
}

void Term3164Ex::OnCancelMdtLock() { CancelMdtLock(); }

}  // namespace ql::term3164
