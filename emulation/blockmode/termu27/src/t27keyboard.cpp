// The T27 keyboard: the key filter with the lock and the type-ahead, the
// entry of typed characters with a form's field checks, the mark keys and
// the keys the host programs.
#include <algorithm>
#include <array>
#include <string_view>

#include "emulbase/emulsession.h"
#include "termu27/t27emex.h"
#include "termu27/t27keys.h"

namespace ql::t27 {
namespace {

// A key without a character whose class means nothing to the terminal.
constexpr int32_t kQuietKeyClass = 16;
// The wrap kinds of a typed character: round the row, and stop at the
// page's end (or round it with CursorWrap).
constexpr int32_t kTypedWrap = kWrapRound;
// The insert kinds of InsertCharAtCursor: the rest of the row, of the page.
constexpr int32_t kInsertLine = 1;
constexpr char16_t kRs = u'\x1e';

// The host's key codes: a code from 1 to 22 or 32 to 127 types the
// character it maps to, any other is the emulation key it maps to (0:
// none). Every code not listed maps to itself.
struct CodeRange {
  uint8_t first;
  uint8_t last;
  uint8_t key;
};
// Both ends of a range are included. Code 155 becomes emulation key 64 and code 27 key 54, while
// 14 and 15 lie among the typed codes but map to 0, so PlayKeyString skips them.
constexpr CodeRange kCodeRanges[] = {
    {14, 15, 0},    {23, 26, 0},    {27, 27, 54},   {28, 28, 0},    {29, 30, 36},   {31, 31, 35},
    {128, 128, 54}, {129, 129, 55}, {130, 130, 0},  {131, 131, 72}, {132, 132, 53}, {133, 133, 71},
    {134, 134, 56}, {135, 135, 57}, {136, 136, 49}, {137, 137, 48}, {138, 138, 72}, {139, 139, 71},
    {140, 154, 0},  {155, 155, 64}, {156, 156, 62}, {157, 157, 65}, {158, 158, 66}, {159, 160, 77},
    {161, 164, 0},  {165, 166, 47}, {167, 170, 0},  {171, 172, 45}, {173, 174, 60}, {175, 178, 0},
    {179, 180, 54}, {181, 194, 0},  {195, 196, 44}, {197, 198, 43}, {199, 204, 0},  {205, 206, 56},
    {207, 208, 60}, {209, 212, 0},  {213, 214, 33}, {215, 220, 0},  {221, 222, 44}, {223, 238, 0},
    {239, 240, 43}, {241, 244, 0},  {245, 245, 41}, {246, 246, 39}, {247, 247, 40}, {248, 248, 42},
    {249, 250, 0},  {251, 252, 81}, {253, 254, 82}, {255, 255, 0},
};
// Built at compile time: each code first maps to itself, then the ranges overwrite their part.
// Code 65 keeps 65 and codes 140 to 154 become 0.
constexpr std::array<uint8_t, 256> kHostKeyCodes = [] {
  std::array<uint8_t, 256> codes{};
  for (size_t c = 0; c < codes.size(); ++c) codes[c] = static_cast<uint8_t>(c);
  // The inner counter is an int because the last range ends at 255: a uint8_t would wrap to 0
  // there and the loop would never end.
  for (const CodeRange& range : kCodeRanges)
    for (int c = range.first; c <= range.last; ++c) codes[static_cast<size_t>(c)] = range.key;
  return codes;
}();
// The most codes played from one key string, which is 512 hex digits.
constexpr size_t kMostCodes = 256;

bool TypedCode(int c) { return (c >= 1 && c <= 22) || (c >= 32 && c <= 127); }

// Latin-1 as well as ASCII: 0xE9 becomes 0xC9. The division sign 0xF7 is left out because 0x20
// less is the multiplication sign, not a capital; 0xFF has no capital in Latin-1 and stays.
char16_t Upper(char16_t c) {
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<char16_t>(c - 0x20);
  return c;
}

// ASCII letters only, so a field that takes letters refuses an accented one.
bool Letter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool Digit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool OneOf(char16_t c, std::u16string_view set) { return set.find(c) != std::u16string_view::npos; }

// The mark keys: the character after Set Mark, the attribute cell's flags
// or the delimiter of a field.
struct Mark {
  char16_t key;
  uint32_t flags;
  char16_t delimiter;
};
// An entry with a delimiter defines a field, any other puts an attribute cell with its flags. '7'
// has neither and so puts a cell with no flags set.
constexpr Mark kMarks[] = {
    {u'.', 16, 0},     {u'/', 2, 0},      {u'7', 0, 0},      {u'8', 1, 0},      {u'9', 128, 0},
    {u':', 4, 0},      {u'<', 0, u'\x1c'}, {u'=', 0, u'\x1d'}, {u'>', 0, u'\x1e'}, {u'?', 0, u'\x1f'},
};

}  // namespace

// True means the key is done with here, false leaves it to the caller. The program reset is tested
// before the lock and the receive error, so it works whatever state the terminal is in.
bool T27EmEx::FilterKey(PcKeyEvent& event, int32_t key) {
  if (key == kKeyProgramReset) {
    ResetTerminal(kResetEmulation);
    Session().Beep();
    return true;
  }
  const bool hasCharacter = event.character != kNoCharacter;
  // A key with neither a character nor an emulation code only ends a running search. With a
  // receive error pending it goes on instead, because any key may clear the error.
  if (!hasCharacter && key <= 0 && !receiveError) {
    if ((event.pcKey & 0xFF) != kQuietKeyClass) searchFound_ = false;
    return false;
  }
  // The states before the key are kept so that the status line is drawn only when one of them has
  // changed.
  const bool wasLost = keystrokeLost;
  const bool wasOverflow = bufferOverflow;
  const bool wasDenied = resizeDenied != 0;
  resizeDenied = 0;
  // The first key after a receive error only clears it and is not typed. Until then FilterLineChar
  // hands no control characters to LineControl.
  if (receiveError) {
    receiveError = false;
    RedrawStatusLines();
    return true;
  }
  bufferOverflow = false;
  // On an idle line no poll would come to free the keyboard, so the key itself unlocks it.
  if (lineIdle) SetKeyboardUnlocked(true);
  bool stored = false;
  // Keys replayed from the type-ahead pass even while the keyboard is locked; otherwise they would
  // be stored again or lost.
  if (keyboardUnlocked || typeAhead.Replaying()) {
    keystrokeLost = false;
  } else if (TypeAhead && typeAhead.Store(event, key, key == kKeyTransmit)) {
    stored = true;
  } else {
    Session().Beep();
    keystrokeLost = true;
    // Only the first lost keystroke draws the line; the ones after it just beep.
    if (!wasLost) DrawTerminalStatusLine();
    return true;
  }
  if (keystrokeLost != wasLost || bufferOverflow != wasOverflow || wasDenied) DrawTerminalStatusLine();
  // The keys act on the display window at its cursor; the host's next
  // character takes its window back at the buffer address.
  if (screen.CurrentWindowIndex() != kDisplayWindow) screen.SelectWindow(kDisplayWindow);
  screen.SetKeyboardWindow(kDisplayWindow);
  hostOnDisplayPage = true;
  if (stored) return true;

  const char16_t character = hasCharacter ? static_cast<char16_t>(event.character & 0xFF) : 0;
  // This mode and the mark mode below last for one key. The bit is cleared before EmulationKey
  // runs, so the key's own function does not find the mode still on.
  if (keyMode_ & kNextKeySearches) {
    keyMode_ &= ~kNextKeySearches;
    if (hasCharacter) searchCharacter_ = character;
    searchFound_ = false;
    if (key > 0) EmulationKey(key);
    return true;
  }
  if (keyMode_ & kNextKeyMarks) {
    if (hasCharacter) TakeMark(character);
    keyMode_ &= ~kNextKeyMarks;
    if (key > 0) EmulationKey(key);
    return true;
  }
  if (hasCharacter && key <= 0 && TypeCharacter(character)) return true;
  return key > 0 && EmulationKey(key);
}

// Page numbers start at 1; page 0 or one past the table counts as not in forms mode.
bool T27EmEx::DisplayPageInForms() const {
  const T27PageState* state = displayPage > 0 && static_cast<size_t>(displayPage) < pages.size()
                                  ? &pages[static_cast<size_t>(displayPage)]
                                  : nullptr;
  return state && state->forms;
}

BlockField* T27EmEx::FormsFieldAtCursor() const { return DisplayPageInForms() ? screen.FieldAtCursor() : nullptr; }

bool T27EmEx::TypeCharacter(char16_t typed) {
  char16_t c = static_cast<char16_t>(typed & 0xFF);
  if (LowercaseLockout) c = Upper(c);
  if (BlockField* field = FormsFieldAtCursor()) {
    if (screen.BlockMode()) {
      // The checks run in block mode only, after the lockout has raised the letter. A kFieldN
      // field takes '7' or '-' but not 'x'; a kFieldA field takes 'x' or '.' but not '7'.
      const bool refused = (field->Is(kFieldN) && !Digit(c) && !OneOf(c, u"+-., ")) ||
                           (!field->Is(kFieldA) && field->Is(kFieldProtected)) ||
                           (field->Is(kFieldA) && !Letter(c) && !OneOf(c, u"., \x1e"));
      if (refused) {
        RefuseCharacter();
        return true;
      }
    }
    // Marked after the checks, so a refused character leaves the field unmodified.
    field->modified = true;
    if (field->Is(kFieldRightJustified) && screen.BlockMode())
      EnterRightJustified(*field, c);
    else
      EnterCharacter(c);
  } else if (screen.BlockMode() && screen.IsProtected()) {
    Session().Beep();
  } else {
    EnterCharacter(c);
  }
  DrawCursorStatus();
  return true;
}

void T27EmEx::RefuseCharacter() {
  Session().Beep();
  DrawCursorStatus();
}

void T27EmEx::EnterCharacter(char16_t c) {
  // The second wrap kind governs the page's end: with CursorWrap it equals kTypedWrap and goes
  // round, without it the value is one higher and stops. In insert mode, InsertMode 2 shifts the
  // rest of the page, any other value the rest of the row.
  if (Overtype())
    screen.WriteChar(c, kTypedWrap, kTypedWrap + (CursorWrap ? 0 : 1));
  else
    screen.InsertCharAtCursor(c, InsertMode == 2 ? 2 : kInsertLine, true);
  SaveCursor();
  // After a successful search each typed character jumps to the next match. In plain overtype
  // without AutoFieldAdvance only the cursor is saved and the buffer address stays.
  if (searchFound_) {
    SearchNext();
  } else if (!Overtype() || AutoFieldAdvance) {
    screen.SkipProtectedAtCursor(1);
    SavePositions();
  }
}

namespace {

// The data cells of a field in page coordinates, one after the other.
std::vector<CellPosition> DataCells(const BlockScreenBuffer& screen, const BlockField& field) {
  std::vector<CellPosition> cells;
  CellPosition at = screen.FieldStartPosition(&field);
  const CellPosition last = screen.FieldEndPosition(&field);
  const int32_t columns = screen.MemoryColumns();
  if (at == kNoPosition || last == kNoPosition || columns <= 0) return cells;
  // The last cell is included. With 80 columns a field from row 3 column 78 to row 4 column 1
  // gives (3,78), (3,79), (4,0) and (4,1).
  while (at.row < last.row || (at.row == last.row && at.column <= last.column)) {
    cells.push_back(at);
    if (++at.column >= columns) at = {at.row + 1, 0};
  }
  return cells;
}

}  // namespace

// The text moves one cell left and the new character takes the last cell: " 12" and '3' give
// "123", then '4' gives "234", the leftmost character being lost. A field of one cell or none only
// beeps.
void T27EmEx::EnterRightJustified(const BlockField& field, char16_t c) {
  const std::vector<CellPosition> cells = DataCells(screen, field);
  const BlockWindow* window = CurrentWindow();
  if (cells.size() <= 1 || !window) {
    Session().Beep();
    return;
  }
  const int32_t top = window->PageTop();
  // The field's cells are in page coordinates, while the character calls take memory rows, so the
  // page's top row is added.
  auto memory = [top](CellPosition at) { return CellPosition{at.row + top, at.column}; };
  for (size_t i = 0; i + 1 < cells.size(); ++i) screen.PutCharAt(memory(cells[i]), screen.GetChar(memory(cells[i + 1])));
  screen.PutCharAt(memory(cells.back()), c);
}

void T27EmEx::DeleteRightJustified(const BlockField& field) {
  const std::vector<CellPosition> cells = DataCells(screen, field);
  const BlockWindow* window = CurrentWindow();
  if (cells.empty() || !window) return;
  const int32_t top = window->PageTop();
  auto memory = [top](CellPosition at) { return CellPosition{at.row + top, at.column}; };
  // Copied from the right end down, so each cell is read before it is overwritten: "123" becomes "
  // 12". The test for no cells above also keeps size() - 1 from wrapping.
  for (size_t i = cells.size() - 1; i > 0; --i) screen.PutCharAt(memory(cells[i]), screen.GetChar(memory(cells[i - 1])));
  screen.PutCharAt(memory(cells.front()), u' ');
}

void T27EmEx::TakeMark(char16_t c) {
  const auto* mark = std::find_if(std::begin(kMarks), std::end(kMarks), [c](const Mark& m) { return m.key == c; });
  if (mark == std::end(kMarks)) return;
  if (mark->delimiter != 0) {
    // Saved first, so the buffer address already stands at the cursor when the field is defined.
    SavePositions();
    DefineDelimitedField(mark->delimiter);
    return;
  }
  PutAttributeCell(mark->flags);
  screen.CursorRight(1, columnWrapMode, rowWrapMode);
  SavePositions();
}

void T27EmEx::SaveCursor() {
  if (const BlockWindow* window = CurrentWindow()) savedCursor_ = window->Cursor();
}

// Unlike SaveCursor this also brings the host's buffer address to the cursor, given in page
// coordinates.
void T27EmEx::SavePositions() {
  BlockWindow* window = CurrentWindow();
  if (!window) return;
  savedCursor_ = window->Cursor();
  const CellPosition page = screen.CursorPagePosition();
  window->SetBufferAddressClamped(page.row, page.column);
  SaveBufferAddress();
}

void T27EmEx::HomePage() {
  screen.ProtectPageLead(true, displayPage);
  screen.HomeField();
  if (screen.BlockMode()) screen.SkipProtectedAtCursor(1);
  SaveCursor();
}

void T27EmEx::SearchNext() {
  if (!searchMode_) return;
  CellPosition found = screen.FindChar(searchCharacter_, kFindFromCursor);
  // The second search starts at the page's top, so matches go round. With none at all searchFound_
  // drops and typing no longer jumps.
  if (found == kNoPosition) found = screen.FindChar(searchCharacter_, kFindFromPageStart);
  searchFound_ = found != kNoPosition;
  if (searchFound_)
    screen.MoveCursorInMemory(found, true);
  else
    screen.HomeField();
  SavePositions();
}

void T27EmEx::PlayKeyString(int32_t key) {
  const std::optional<std::u16string_view> text = Session().GetKeyString(key, true);
  if (!text) return;
  // The codes first: the string is the base's, and a key played may change
  // the key strings (a reset).
  std::vector<uint8_t> codes;
  // Two hex digits make a code: "419B" gives 65, which types 'A', and 155, which is key 64. A lone
  // last digit is ignored, and the first pair that is not hex ends the string but keeps the codes
  // before it.
  for (size_t i = 0; i + 1 < text->size() && codes.size() < kMostCodes; i += 2) {
    const int high = HexDigit((*text)[i]);
    const int low = HexDigit((*text)[i + 1]);
    if (high < 0 || low < 0) break;
    codes.push_back(static_cast<uint8_t>(high << 4 | low));
  }
  // A count rather than a flag, so that a string played from within another leaves it set until
  // the outer one ends.
  ++playing_;
  for (const uint8_t code : codes) {
    const uint8_t mapped = kHostKeyCodes[code];
    if (mapped == 0) continue;
    PcKeyEvent event{0, kNoCharacter, 0, kKeyTypedChar, 0};
    // Played codes go through FilterKey like real keys, so the lock, the type-ahead, the one-key
    // modes and the field checks apply to them too.
    if (TypedCode(code)) {
      event.character = mapped;
      FilterKey(event, 0);
    } else {
      event.type = kKeyVirtual;
      FilterKey(event, mapped);
    }
  }
  --playing_;
}

}  // namespace ql::t27
