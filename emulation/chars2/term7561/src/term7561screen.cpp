// The operations on the whole form: new line, clearing, scrolling, the
// start-of-message marker, the message line and the transmission of the
// screen.
#include <algorithm>

#include "api/displaymessages.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "term7561/term7561.h"

namespace ql::term7561 {
namespace {

// The SOM marker's writes keep the visual flags of the cell.
constexpr CellAttr kSomMask{0xAB, 0, 15};
constexpr uint32_t kErrorStyle = 513;
constexpr const char16_t* kAllocationTitle = u"EMULATION MEMORY ALLOCATION";
constexpr const char16_t* kNoMemoryText =
    u"Not enough memory available to run emulation. Please exit one or more other applications and restart "
    u"emulation; or choose another emulation.";

FieldInfoRecord Region(int32_t row, int32_t column, int32_t row2, int32_t column2) {
  FieldInfoRecord record{};
  record.size = sizeof(FieldInfoRecord);
  record.row = row;
  record.col = column;
  record.row2 = row2;
  record.col2 = column2;
  return record;
}

}  // namespace

void Term7561::ShowAllocationError() {
  SendWaitingDisplayFields();
  session_.QueryUser(kNoMemoryText, kAllocationTitle, kErrorStyle);
}

void Term7561::NewLine() {
  SettleTail();
  const int32_t at = Position(cursor_);
  const int32_t rowEnd = Index(cursor_.row, kColumns - 1);
  screen_.FillRegion(cursor_, At(rowEnd), current_->templ.attribute);
  const int32_t som = Position(som_);
  if (som >= at && som <= rowEnd) RedrawSom();
  if (newLineColumns_[static_cast<size_t>(cursor_.row)] >= cursor_.column)
    newLineColumns_[static_cast<size_t>(cursor_.row)] = -1;
  // The fields that start on the rest of the row go.
  FormField* field = Covering(at);
  if (Start(*field) < at) field = field->next;
  FormField* before = field->previous;
  bool deleted = false;
  while (field != fields_.Base() && Start(*field) <= rowEnd) {
    FormField* next = field->next;
    RemoveField(field);
    deleted = true;
    field = next;
  }
  if (deleted) {
    current_ = before;
    Reattribute(at, before);
  }
  MoveCursor((cursor_.row + 1) % kRows, 0);
  SetCurrentToCursorField();
}

void Term7561::ClearScreenAndFields() {
  // Every cell is stored again below or waits in the base field's tail.
  // The clear of the display's fields covers those still to be sent.
  writtenRuns_.clear();
  waitingDisplayFields_.clear();
  fields_.Clear();
  current_ = fields_.Base();
  FieldInfoRecord region = Region(0, 0, kRows - 1, kColumns - 1);
  session_.KernelMessage(kDispMsgClearFieldRegion, 0, reinterpret_cast<LPARAM>(&region));
  pendingScroll_ = 0;
  MoveCursor(0, 0);
  som_ = {0, 0};
  screen_.ClearRows(0, kRows - 1, Attr(kAttrUnprotected));
  // Every cell takes the base field's template, which the display shows
  // already; the cells after the SOM's wait for it.
  shadow_.front() = fields_.Base()->templ;
  BeginTail(fields_.Base(), 1, true);
  DrawSomMarker();
}

void Term7561::ScrollUp(int32_t rows) {
  SettleTail();
  SendWaitingDisplayFields();
  rows = std::clamp(rows, 1, kRows);
  const int32_t distance = rows * kColumns;
  // A field that starts in the rows that leave goes with them, unless it
  // reaches below them: it then starts at the top-left cell.
  FormField* moved = nullptr;
  for (FormField* field = fields_.First(); field != fields_.Base();) {
    FormField* next = field->next;
    if (Start(*field) >= distance) {
      field->row -= rows;
    } else if (End(*field) >= distance) {
      field->row = field->column = 0;
      moved = field;
    } else {
      RemoveField(field, true);
    }
    field = next;
  }
  const FormField* last = fields_.Last();
  const ShadowCell fill = last == fields_.Base() ? fields_.Base()->templ : last->templ;
  screen_.ScrollUp(0, kRows - 1, rows, fill.attribute);
  FieldInfoRecord region = Region(0, 0, kRows - 1, kColumns - 1);
  region.length = -distance;
  session_.KernelMessage(kDispMsgMoveFieldRegion, 0, reinterpret_cast<LPARAM>(&region));
  // The display dropped the field that left the screen's top; it starts
  // at the top-left cell now.
  if (moved) InsertDisplayField(*moved);
  std::copy(shadow_.begin() + distance, shadow_.end(), shadow_.begin());
  std::fill(shadow_.end() - distance, shadow_.end(), fill);
  som_.row = std::max(som_.row - rows, 0);
  RedrawSom();
  std::copy(newLineColumns_.begin() + rows, newLineColumns_.end(), newLineColumns_.begin());
  std::fill(newLineColumns_.end() - rows, newLineColumns_.end(), -1);
}

void Term7561::AddPendingScroll() { pendingScroll_ = std::min(pendingScroll_ + 1, kRows); }

void Term7561::RunPendingScroll() {
  if (pendingScroll_ == 0) return;
  const int32_t rows = pendingScroll_;
  pendingScroll_ = 0;
  ScrollUp(rows);
}

void Term7561::MoveSom(ScreenPosition to) {
  // The marker must not be filled over by cells that wait.
  SettleTail();
  screen_.KeepOnWrite(true, false, true);
  screen_.WriteChar(som_.row, som_.column, kFill, Attr(kAttrUnprotected), kSomMask);
  som_ = to;
  screen_.WriteChar(som_.row, som_.column, kFill, somMarker_, kSomMask);
  screen_.KeepOnWrite(false, false, false);
}

void Term7561::RedrawSom() {
  screen_.KeepOnWrite(true, false, true);
  screen_.FillRegion({0, 0}, {kRows - 1, kColumns - 1}, Attr(kAttrUnprotected), kSomMask);
  screen_.KeepOnWrite(false, false, false);
  DrawSomMarker();
}

void Term7561::DrawSomMarker() {
  CellAttr marked = Shadow(som_.row, som_.column).attribute;
  marked.flags |= somMarker_.flags;
  screen_.KeepOnWrite(true, false, true);
  screen_.WriteChar(som_.row, som_.column, kFill, marked);
  screen_.KeepOnWrite(false, false, false);
}

void Term7561::ClearMessageLine() {
  SettleTail();
  const int32_t lineStart = Index(kMessageRow, 0);
  while (fields_.Last() != fields_.Base() && Start(*fields_.Last()) >= lineStart) RemoveField(fields_.Last(), true);
  SendWaitingDisplayFields();
  FieldInfoRecord region = Region(kMessageRow, 0, kMessageRow, kColumns - 1);
  session_.KernelMessage(kDispMsgClearFieldRegion, 0, reinterpret_cast<LPARAM>(&region));
  const ShadowCell templ{.flags = kShadowProtected, .attribute = Attr(kAttrProtected)};
  FormField* field = fields_.Make(kMessageRow, 0, kKindProtected, 0, templ);
  if (!field) {
    ShowAllocationError();
    return;
  }
  InsertDisplayField(*field);
  fields_.LinkAfter(fields_.Last(), field);
  ShadowCell delimiter = field->templ;
  delimiter.flags = kShadowProtected | kShadowProtectedDelimiter;
  shadow_[static_cast<size_t>(lineStart)] = delimiter;
  CellAttr attribute = delimiter.attribute;
  if (Position(som_) == lineStart) attribute.flags |= somMarker_.flags;
  screen_.WriteChar(kMessageRow, 0, endDelimiter_, attribute);
  // The line's earlier text goes with it.
  screen_.KeepOnWrite(false, true, true);
  screen_.FillRegion({kMessageRow, 1}, {kMessageRow, kColumns - 1}, Attr(kAttrProtected));
  screen_.KeepOnWrite(false, false, false);
  Reattribute(lineStart + 1, field);
}

void Term7561::WriteMessage(std::u16string_view text, int32_t column) {
  const auto count = static_cast<int32_t>(std::min<size_t>(text.size(), static_cast<size_t>(kColumns - column)));
  screen_.KeepOnWrite(false, true, true);
  screen_.WriteRun(kMessageRow, column, text.data(), count, Attr(kAttrUnprotected));
  screen_.KeepOnWrite(false, false, false);
}

void Term7561::Transmit() {
  SettleTail();
  // What answers the host's read of the screen may read the fields too.
  SendWaitingDisplayFields();
  std::u16string& text = transmission_;
  text = SendStart();
  const size_t framing = text.size();
  const int32_t from = Position(som_);
  const int32_t to = Position(cursor_);
  const int32_t somNewLine = newLineColumns_[static_cast<size_t>(som_.row)];
  const bool startsEnabled = somNewLine < 0 || som_.column <= somNewLine;
  bool enabled = startsEnabled;
  bool taking = (ShadowAt(from).flags & kShadowProtected) == 0;
  // From the SOM up to the cursor, the whole screen once when they meet.
  int32_t at = from;
  do {
    const ScreenPosition cell = At(at);
    if (cell.column == 0 && at != from) enabled = startsEnabled;
    const ShadowCell& shadow = ShadowAt(at);
    if (newLineColumns_[static_cast<size_t>(cell.row)] == cell.column) {
      text += kLf;
      enabled = false;
    } else if ((shadow.flags & (kShadowInputDelimiter | kShadowTypedDelimiter)) != 0) {
      if (enabled) text += (shadow.flags & kShadowInputDelimiter) != 0 ? kDc3 : kDc4;
      taking = true;
    } else if ((shadow.flags & (kShadowProtectedDelimiter | kShadowAreaDelimiter)) != 0) {
      taking = false;
    } else if (taking && enabled) {
      const char16_t c = (shadow.flags & kShadowControl) != 0 ? shadow.kept : session_.ReadChar(cell.row, cell.column);
      text += c == kDel ? kSub : c;
    }
    at = (at + 1) % kCells;
  } while (at != to);
  if (text.size() == framing) text += kSyn;
  text += SendEnd();
  session_.SendChars(text.data(), text.size(), EmulSession::kSourceAnswer);
  AwaitHost();
}

void Term7561::SendSingleCharacter(char16_t character) {
  for (const std::u16string_view text :
       {std::u16string_view(SingleCharStart()), std::u16string_view(&character, 1), std::u16string_view(SingleCharEnd())})
    session_.SendChars(text.data(), text.size(), EmulSession::kSourceAnswer);
  AwaitHost();
}

void Term7561::Print(int32_t from, int32_t to, bool replayed) {
  SettleTail();
  // A refused job prints nothing; the last level closes only the job it
  // opened. The open's flag is 1 for a print the type-ahead replay
  // started, 0 for one the operator's key started.
  if (++printNesting_ == 1) printer_.Open(PrinterJob::kLines, replayed ? 1 : 0);
  for (int32_t at = from; at != to; at = (at + 1) % kCells) {
    const ScreenPosition cell = At(at);
    const char16_t c = session_.ReadChar(cell.row, cell.column);
    printer_.Write(&c, 1);
    if (cell.column == kColumns - 1) printer_.Write(u"\r\n", 2);
  }
  if (--printNesting_ == 0) printer_.Close();
}

void Term7561::AwaitHost() {
  if (!EnableKeyboardLock) return;
  LockKeyboard(true);
  Publish(TerminalState::kReceive);
}

}  // namespace ql::term7561
