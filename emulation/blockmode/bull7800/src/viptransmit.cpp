// What the terminal sends the host: the transmit key in each mode, transmit
// on Return, the page with its set-up, and the status, cursor and
// identification replies; and the host's block, which holds them until ETX.
#include <cstdio>
#include <string>

#include "blockstore/memory.h"
#include "blockstore/transmitbuffer.h"
#include "bull7800/vipex.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "framework/kernelerrors.h"

namespace ql::bull {
namespace {

// The read-backs: the page image with its set-up, the page's fields, and
// text mode's region without and with its trailing blank rows.
constexpr int32_t kReadPageImage = 0;
constexpr int32_t kReadFields = 1;
constexpr int32_t kReadText = 4;
constexpr int32_t kReadTextWithBlankRows = 5;
// A transmission without STX before it.
constexpr int32_t kNoStx = 2;
// Text mode ends a transmission of this many characters or fewer with the
// terminator.
constexpr size_t kShortTransmission = 80;
constexpr char16_t kSpace = u' ';

// A status character: 0x40 and its bits, or a space without any.
char16_t StatusCharacter(uint32_t bits) { return bits & 0x1F ? static_cast<char16_t>(0x40 | bits) : kSpace; }

}  // namespace

// Opens each transmission: the keyboard is locked and the buffer started before anything is
// appended. EndTransmission() must follow on every path, as the early return in Transmit() shows.
void VIPEx::BeginTransmission() {
  transmissionPending_ = true;
  keyboardLocked_ = true;
  RefreshStatus(VipStatusLine::kMessage, kWaiting);
  store.Transmit().Start(kNoStx);
}

void VIPEx::Append(std::u16string_view text) { store.Transmit().AppendChars(text.data(), text.size()); }

// An empty buffer is not flushed, only the wait is ended. That happens, for example, when text
// mode transmits with the cursor at row 0, column 0.
void VIPEx::EndTransmission() {
  if (store.Transmit().HasData())
    FlushTransmission();
  else
    EndTransmissionWait();
}

// Feeds the line end to the session's own input, apart from the one appended for the host.
void VIPEx::QueueLineEnd() {
  Session().QueueInputChar(kCr);
  if (Active().AutoLF) Session().QueueInputChar(kLf);
}

void VIPEx::Transmit() {
  BeginTransmission();
  const int32_t row = CursorMemoryRow();
  const int32_t column = CursorMemoryColumn();
  const std::u16string_view lineEnd = Active().AutoLF ? u"\r\n" : u"\r";
  if (!StatusLine().MessageLineMode()) {
    if (InCharacterMode()) {
      store.Memory()->ReadRowGraphics(row, column);
      Append(lineEnd);
    } else if (InTextMode()) {
      if (row != 0 || column != 0) {
        // The region ends at the cell before the cursor. From column 0 that is the last cell of
        // the row above: with 80 columns, a cursor at (3, 0) reads up to (2, 79), and one at (3,
        // 5) up to (3, 4).
        const bool atRowStart = column == 0;
        store.ReadBackRegion(WindowSlot(), textStartRow_, textStartColumn_, atRowStart ? row - 1 : row,
                             atRowStart ? store.MemoryColumns() - 1 : column - 1, kReadText);
        const char16_t terminator = Terminator();
        // Length() is taken after the read-back, so it counts what was really collected: 80
        // characters still get the terminator, 81 do not.
        if (!store.CursorPastEnd() && store.Transmit().Length() <= kShortTransmission) Append({&terminator, 1});
      }
      textStartPending_ = true;
    } else {
      int32_t failedRow = 0;
      int32_t failedColumn = 0;
      block::BlockWindow* window = Window();
      // Fields are checked before anything is read. On a failure the cursor goes to the failing
      // place and the buffer is still empty, so EndTransmission() only ends the wait.
      const int32_t failure = window ? window->ValidateAllFields(failedRow, failedColumn) : 0;
      if (failure != 0) {
        CursorAddress(failedRow, failedColumn);
        EnterError(failure);
        EndTransmission();
        return;
      }
      store.ReadBack(WindowSlot(), kReadFields);
      const char16_t terminator = Terminator();
      Append({&terminator, 1});
      HomeCursor(6);
    }
  } else if (StatusLine().MessageColumn() > 0) {
    // Sends the characters before the message column; text standing at or after it stays behind.
    Append(StatusLine().MessageLineText().substr(0, static_cast<size_t>(StatusLine().MessageColumn())));
    if (InCharacterMode()) Append(lineEnd);
  }
  EndTransmission();
  if (InCharacterMode()) QueueLineEnd();
}

void VIPEx::TransmitOnReturn() {
  BeginTransmission();
  block::BlockStoreOptions& options = store.Options();
  const bool trim = options.trimTrailingBlanks;
  const bool separators = options.rowSeparators;
  // Both options belong to the store and are shared with other read-backs, so they are switched
  // off for this one only and put back before the line end is appended.
  options.trimTrailingBlanks = false;
  options.rowSeparators = false;
  const int32_t row = CursorMemoryRow();
  const int32_t column = CursorMemoryColumn();
  if (row != 0 || column != 0) {
    const bool atRowStart = column == 0;
    store.ReadBackRegion(WindowSlot(), textStartRow_, textStartColumn_, atRowStart ? row - 1 : row,
                         atRowStart ? store.MemoryColumns() - 1 : column - 1, kReadTextWithBlankRows);
  }
  options.trimTrailingBlanks = trim;
  options.rowSeparators = separators;
  // Appended even when the cursor is at the start of the page, so Return alone still sends a line
  // end.
  Append(Active().AutoLF ? u"\r\n" : u"\r");
  EndTransmission();
  QueueLineEnd();
  textStartPending_ = true;
}

void VIPEx::OnTransmitPage() {
  if (InCharacterMode()) {
    EnterError(kInvalidCommand);
    return;
  }
  BeginTransmission();
  Append(u"\x1b`\x1b[N\x1bX");
  const char16_t pad = store.Options().padChar;
  Append({&pad, 1});
  store.ReadBack(WindowSlot(), kReadPageImage);
  if (InFormMode()) Append(u"\x1b[h");
  Append(u"\x1b[H");
  EndTransmission();
}

void VIPEx::OnHostBlockClose() {
  hostBlockOpen_ = false;
  FlushTransmission();
}

// ---- replies -----------------------------------------------------------------------

void VIPEx::StatusReply(bool prefix) {
  // The reply is the optional prefix, the identifier, five status characters and the terminator.
  std::u16string text = prefix ? u"\x1b[y" : u"";
  // Cut and then padded with spaces, so the status characters stand at a fixed offset whatever the
  // length of the setting.
  std::u16string id = Active().EnquiryID.substr(0, TVIPProperties::kEnquiryIdLength);
  id.resize(TVIPProperties::kEnquiryIdLength, kSpace);
  text += id;
  const int32_t message = Message();
  text += StatusCharacter((TransmissionPending() ? 0x10 : 0) | (message == kDataOverflow ? 0x01 : 0));
  text += StatusCharacter((message == kAttributeOverflow ? 0x10 : 0) | (message == kInvalidCommand ? 0x08 : 0) |
                          (message >= kAlphaField && message <= kNumericField ? 0x01 : 0));
  // Form mode keeps 0x01; the other modes replace it. Character mode with Echoplex gives 0, which
  // without RollMode becomes a space, and with it 0x50.
  uint32_t modeBits = 0x01;
  if (InCharacterMode()) modeBits = Active().Echoplex ? 0 : 0x04;
  if (InTextMode()) modeBits = Active().TransmitOnReturn ? 0x02 : 0x06;
  text += StatusCharacter((Active().RollMode ? 0x10 : 0) | modeBits);
  text += StatusCharacter((Active().ImmediateTab ? 0x10 : 0) | (KeyboardLocked() ? 0x08 : 0));
  text += StatusCharacter((GraphicsMode() ? 0x10 : 0) | (InsertFlag() ? 0x08 : 0) |
                          (Active().SeventyTwoLineScroll ? 0x04 : 0) | (Active().SpaceSuppress ? 0x02 : 0) |
                          (Active().CRLFDelimiter ? 0 : 0x01));
  text += Terminator();
  Session().SetAfterDispatchHook(nullptr);
  Reply(text);
  // Comes last because the status characters above report the message that this clears.
  ClearError();
}

// The reply is put off in two steps: the hook before the next dispatch removes itself and sets the
// one after it, so the status reported includes what that dispatch did.
void VIPEx::OnStatusWithPrefix() { Session().SetBeforeDispatchHook(&StatusReplyBeforeNext); }

void VIPEx::StatusReplyBeforeNext(EmulSession& session, uint16_t) {
  session.SetBeforeDispatchHook(nullptr);
  session.SetAfterDispatchHook(&StatusReplyAfterNext);
}

void VIPEx::StatusReplyAfterNext(EmulSession& session) {
  if (auto* terminal = dynamic_cast<VIPEx*>(session.Emulation())) terminal->StatusReply(true);
}

// Column first, then row, each zero-based plus 32 to make it printable: column 5, row 2 gives "%"
// and a double quote.
void VIPEx::OnCursorReport() {
  if (RefusedOnMessageLine()) return;
  std::u16string text = u"\x1b" u"f";
  text += static_cast<char16_t>(CursorMemoryColumn() + 32);
  text += static_cast<char16_t>(CursorMemoryRow() + 32);
  if (!InCharacterMode()) text += Terminator();
  Reply(text);
}

// Here the row comes first and both count from 1: row 0, column 4 is sent as "001005" between the
// introducer and "f".
void VIPEx::OnCursorReportDecimal() {
  if (RefusedOnMessageLine()) return;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d%03d", CursorMemoryRow() + 1, CursorMemoryColumn() + 1);
  std::u16string text = u"\x1b[";
  for (const char* c = digits; *c; ++c) text += static_cast<char16_t>(*c);
  text += u'f';
  if (!InCharacterMode()) text += Terminator();
  Reply(text);
}

void VIPEx::OnIdentification() {
  std::u16string text = u"\x1b[{0000C3";
  text += Terminator();
  Reply(text);
}

}  // namespace ql::bull
