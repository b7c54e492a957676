// The control functions of the host's line controls, attribute cells,
// delimiters, addresses, pages, tabs, erasures and forms.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "emulbase/tabstops.h"
#include "termu27/t27emex.h"

namespace ql::t27 {
namespace {

// The attribute flags a control character's cell carries.
struct AttributeCode {
  char16_t code;
  uint32_t flags;
};
// ETB and RS carry no flags but still belong here: being found is what makes them attribute
// characters.
constexpr AttributeCode kAttributeCodes[] = {
    {u'\x0E', 16}, {u'\x0F', 2}, {u'\x17', 0}, {u'\x18', 1}, {u'\x19', 128}, {u'\x1A', 4}, {u'\x1E', 0},
};
// Null means that the character is not an attribute character. Callers must test the pointer and
// not the flags, since 0 is a valid value.
const AttributeCode* AttributeOf(char16_t code) {
  const auto* found = std::find_if(std::begin(kAttributeCodes), std::end(kAttributeCodes),
                                   [code](const AttributeCode& a) { return a.code == code; });
  return found == std::end(kAttributeCodes) ? nullptr : found;
}

// The tab stop kind of HT: the next stop, from the next row's start.
constexpr int32_t kTabKind = 5;
// TabToField's directions: on, and back over protected cells.
constexpr int32_t kForward = 1;
constexpr int32_t kBackOverProtected = -2;
// VT's scroll on a page of 32 rows.
constexpr int32_t kVtPageRows = 32;
constexpr int32_t kVtScrollRows = 8;
// ESC " counts from 32, ESC ^ from 1; ESC $ names pages from 32.
constexpr int32_t kAddressBase = 32;
constexpr int32_t kPageBase = 31;
constexpr char16_t kShiftedSearch = 0x80;
// ESC 3 and ESC 4.
constexpr uint32_t kEsc3Flags = 2;
constexpr uint32_t kEsc4Flags = 16;
// ESC : prints to the buffer row or the cursor row, protected cells as
// spaces in a form.
constexpr int32_t kPrintFromHost = 96;
constexpr int32_t kPrintFromKeyboard = 80;

}  // namespace

// True only for the host's input, in block mode, with the write position on an unprotected cell.
// Line feed and carriage return are then dropped so that they do not move the position out of the
// field.
bool T27EmEx::IgnoredInBlockMode() const {
  const BlockWindow* window = CurrentWindow();
  if (!window || Session().InputKind() != EmulSession::kInputFromHost || !window->BlockMode()) return false;
  return !window->Memory().IsProtected(window->PageTop() + window->BufferRow(), window->BufferColumn());
}

// Queued input counts as typed, except while replayActive is set.
bool T27EmEx::FromKeyboard() const { return Session().InputKind() == EmulSession::kInputFromQueue && !replayActive; }

// A typed control carries the position on to a field and saves it there. The host's own position
// is left alone, because the host addresses cells itself.
void T27EmEx::SkipForKeyboard() {
  if (!FromKeyboard()) return;
  screen.TabToField(kForward);
  SaveBufferAddress();
}

// The character after BS comes with it. An attribute character turns the pair into an attribute
// cell, so BS CAN writes a cell with flag 1. Otherwise BS steps left, and back over protected
// cells.
void T27EmEx::OnBackspace(const ControlParameters& parameters) {
  const char16_t next = parameters.Final();
  if (const AttributeCode* attribute = parameters.sequence.size() > 1 ? AttributeOf(next) : nullptr) {
    PutAttributeCell(attribute->flags);
    screen.BufferRight(1, columnWrapMode, rowWrapMode);
    SkipForKeyboard();
    return;
  }
  const CellPosition before = screen.BufferPosition();
  screen.BufferLeft(1, columnWrapMode, rowWrapMode);
  screen.TabToField(kBackOverProtected);
  SaveBufferAddress();
  if (BackspaceDestructive && screen.BufferPosition() == before) screen.WriteCharAt(u' ', before);
  // The character that followed was ordinary input. It is queued again so that it is handled after
  // the step left.
  if (parameters.sequence.size() > 1) Session().QueueInputChar(next);
}

// The keyboard's window tabs its cursor; the host's write position goes to
// the next stop of its own row, or to the next row's start past the last.
void T27EmEx::OnHorizontalTab() {
  BlockWindow* window = CurrentWindow();
  if (!window) return;
  if (HostPageInForms()) {
    screen.NextField();
    return;
  }
  if (window->WriteAtCursor()) {
    screen.Tab(1, kTabKind, 0);
    return;
  }
  const int32_t column = window->BufferColumn();
  // The search wraps round the row, so a result at or before the column means that no stop is
  // left. With stops at 8 and 16, column 10 goes to 16, but column 20 gets 8 and moves to the next
  // row.
  const int32_t next = Session().Tabs().NextCircular(1, column, window->Memory().Columns());
  if (next > column) {
    window->SetBufferAddressClamped(window->BufferRow(), next);
  } else {
    window->CarriageReturn();
    window->AdvanceBufferRow(1, rowWrapMode);
  }
}

// Outside forms a line feed also blanks a line with the default attribute, after the move, and
// takes the cursor to the host's page. In a form the data must stay, so only typed input skips on.
void T27EmEx::OnLineFeed() {
  if (!CurrentWindow() || IgnoredInBlockMode()) return;
  if (ExpandDataLF == 1) screen.CarriageReturn();
  screen.AdvanceBufferRow(1, rowWrapMode);
  if (!HostPageInForms()) {
    screen.EraseLine(2, u' ', DefaultAttribute(), 0);
    screen.TabToField(kForward);
    SaveBufferAddress();
    HostCursorToHostPage();
  } else {
    SkipForKeyboard();
  }
}

// With VT_PageAdvance on, pages of any height but 32 rows ignore VT. With it off, VT toggles a tab
// stop.
void T27EmEx::OnVerticalTab() {
  if (VT_PageAdvance) {
    if (PageHeightInForce() == kVtPageRows) screen.ScrollUp(kVtScrollRows);
    return;
  }
  OnToggleTab();
}

void T27EmEx::OnFormFeed() {
  if (FF_ExitForms)
    ClearScreen(0, 0, 0);
  else
    ClearPage(false);
  // Tab stops are cleared after either kind of clear, but only if they are variable and the
  // setting asks for it.
  if (VariableTabs && FF_ClearTabs) Session().Tabs().ClearAll();
}

void T27EmEx::OnClearPageKeepingForms() { ClearPage(false); }

void T27EmEx::OnCarriageReturn() {
  if (IgnoredInBlockMode()) return;
  // The marker is written before the return, while the write position is still where the line
  // ended.
  if (CR_Displayable) screen.WriteCharAt(kCarriageReturnMarker, screen.BufferPosition());
  screen.CarriageReturn();
  if (ExpandDataCR == 1) screen.AdvanceBufferRow(1, rowWrapMode);
  SkipForKeyboard();
}

void T27EmEx::OnShiftOutIn(const ControlParameters& parameters) {
  NotePassedHostCharacter();
  const bool shiftOut = parameters.Final() == u'\x0E';
  if (SO_SI_ExtCharset) {
    alternateCharacterSet = shiftOut;
    return;
  }
  // The dispatch entry takes only SO and SI, and both are in the table, so the pointer is not
  // null. SO gives flag 16 and SI flag 2.
  PutAttributeCell(AttributeOf(parameters.Final())->flags);
  screen.BufferRight(1, columnWrapMode, rowWrapMode);
}

void T27EmEx::OnDeviceControl1() {
  if (DC1_Function == 1) EraseToLineEnd();
}

// Unless the setting makes it a step right, DC2 toggles forms mode, so its effect depends on the
// page's present state.
void T27EmEx::OnDeviceControl2() {
  if (DC2_Function == 1)
    screen.BufferRight(1, columnWrapMode, rowWrapMode);
  else if (HostPageInForms())
    ResetFormsMode();
  else
    SetFormsMode();
}

void T27EmEx::OnDeviceControl4() { HomeWritePosition(); }

// The position moves on by one cell, as for a written character. SUB, for example, leaves a cell
// with flag 4.
void T27EmEx::OnAttributeControl(const ControlParameters& parameters) {
  NotePassedHostCharacter();
  if (const AttributeCode* attribute = AttributeOf(parameters.Final())) PutAttributeCell(attribute->flags);
  screen.BufferRight(1, columnWrapMode, rowWrapMode);
}

void T27EmEx::OnFieldDelimiter(const ControlParameters& parameters) { DefineDelimitedField(parameters.Final()); }

void T27EmEx::OnSwapRow(const ControlParameters& parameters) {
  if (HostPageInForms()) return;
  if (parameters.Final() == u'>')
    screen.SwapRowUp(screen.BufferRow());
  else
    screen.SwapRowDown(screen.BufferRow());
}

// The host sends the column first, while the call takes the row first. The characters "*" (42) and
// "%" (37) give column 10, row 5.
void T27EmEx::OnBufferAddress(const ControlParameters& parameters) {
  screen.SetBufferAddressClamped(parameters.Character(1) - kAddressBase, parameters.Character(0) - kAddressBase);
  SaveBufferAddress();
}

// Values 1 and 1 mean the page's first cell. SendCursorPosition counts the same way when
// SpecifyASCII is off.
void T27EmEx::OnBufferAddressFromOne(const ControlParameters& parameters) {
  screen.SetBufferAddressClamped(parameters.Character(1) - 1, parameters.Character(0) - 1);
  SaveBufferAddress();
}

void T27EmEx::OnClearTabs() {
  if (VariableTabs) Session().Tabs().ClearAll();
}

// The first page is named by a space: 32 less 31 is page 1.
void T27EmEx::OnSelectHostPage(const ControlParameters& parameters) {
  SelectHostPage(parameters.Character(0) - kPageBase);
}

void T27EmEx::OnCursorToHostPage() {
  if (!handler33Mark) HostCursorToHostPage();
}

// It acts on the column of the write position, and does nothing while the tab stops are fixed.
void T27EmEx::OnToggleTab() {
  if (!VariableTabs) return;
  TabStops& tabs = Session().Tabs();
  const int32_t column = screen.BufferColumn();
  if (tabs.IsSet(column))
    tabs.Clear(column);
  else
    tabs.Set(column);
}

// ESC 3 gives the same flag as SI and ESC 4 the same as SO, but these write the cell whatever
// SO_SI_ExtCharset says.
void T27EmEx::OnEscAttribute(const ControlParameters& parameters) {
  PutAttributeCell(parameters.Final() == u'3' ? kEsc3Flags : kEsc4Flags);
  screen.BufferRight(1, columnWrapMode, rowWrapMode);
}

// The unlock must come first: the keys were kept because the keyboard was locked, and the replay
// feeds them through the session's key input again.
void T27EmEx::OnUnlockKeyboard() {
  SetKeyboardUnlocked(true);
  if (TypeAhead) ReplayTypeAhead();
}

// ESC E turns the mode on and ESC F off. BuildTransmission reads it when there is no line transmit
// to do.
void T27EmEx::OnSearchMode(const ControlParameters& parameters) { searchMode_ = parameters.Final() == u'E'; }

void T27EmEx::OnSearchCharacter(const ControlParameters& parameters) {
  searchCharacter_ = static_cast<char16_t>(parameters.Character(0));
}

// The shift sets the high bit of a 7-bit character, so "A" (0x41) becomes 0xC1.
void T27EmEx::OnShiftedSearchCharacter(const ControlParameters& parameters) {
  searchCharacter_ = static_cast<char16_t>(parameters.Character(0) + kShiftedSearch);
}

void T27EmEx::OnPrintPage() {
  const BlockWindow* window = CurrentWindow();
  if (!window) return;
  int32_t kind = kPrintFromHost;
  if (window->BufferAddress() == CellPosition{0, 0}) kind |= kPrintToMemoryEnd;
  if (FromKeyboard()) {
    // The typed form replaces the whole value, including a bit set from the host's write position.
    // The cursor then decides whether the print runs to the memory's end.
    kind = kPrintFromKeyboard;
    if (window->CursorMemoryRow() == 0 && window->CursorColumn() == 0) kind |= kPrintToMemoryEnd;
  }
  if (HostPageInForms()) kind |= kPrintUnprotectedOnly;
  screen.Print(kind);
}

void T27EmEx::OnBufferRight() {
  screen.BufferRight(1, columnWrapMode, rowWrapMode);
  SkipForKeyboard();
}

void T27EmEx::OnErase(const ControlParameters& parameters) {
  if (parameters.Final() == u'K')
    EraseToLineEnd();
  else
    EraseToPageEnd();
}

void T27EmEx::OnInsertDeleteLine(const ControlParameters& parameters) {
  if (HostPageInForms()) return;
  const BlockWindow* window = CurrentWindow();
  if (!window) return;
  // The store wants a row of the memory, not of the window. With the page's top at 32, the
  // memory's top at 0 and window row 5, the result is 37.
  const int32_t row = window->PageTop() + window->BufferRow() - window->MemoryTop();
  if (parameters.Final() == u'L')
    screen.InsertLine(row);
  else
    screen.DeleteLine(row);
}

void T27EmEx::OnScroll(const ControlParameters& parameters) {
  if (HostPageInForms()) return;
  if (parameters.Final() == u'S')
    screen.ScrollUp(1);
  else
    screen.ScrollDown(1);
}

void T27EmEx::OnFormsMode(const ControlParameters& parameters) {
  if (parameters.Final() == u'W')
    SetFormsMode();
  else
    ResetFormsMode();
}

// The host changes the setting itself, so its choice replaces the configured value and is not
// undone by a later apply.
void T27EmEx::OnLowercaseLockout(const ControlParameters& parameters) { LowercaseLockout = parameters.Final() == u'Y'; }

// In a form only unprotected cells are filled and attributes stay, so the form's layout survives.
// Outside forms no flag limits the fill.
void T27EmEx::OnFillPage(const ControlParameters& parameters) {
  const int32_t flags = HostPageInForms() ? kFillUnprotected | kFillKeepingAttributes : 0;
  screen.EraseDisplay(kEraseWholePage, static_cast<char16_t>(parameters.Character(0)), DefaultAttribute(), flags);
}

}  // namespace ql::t27
