// The control functions the dispatch table reaches: renditions and modes,
// cursor and tab controls, erasing, the answers to the host byte for
// byte, the configuration texts of ESC P and the status-line controls.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "prime250/prime250ex.h"

namespace ql::prime250 {
namespace {

constexpr char16_t kEsc = u'\x1b';
constexpr char16_t kDle = u'\x10';

// A parameter's text (ESC P and ESC :), empty when the sequence has none.
std::u16string_view TextAt(const ControlParameters& parameters, size_t i) {
  // A missing index, a record of another kind and a null text all give an empty view, so callers
  // test one condition. The view owns nothing and must be used while the record's text lives.
  if (i >= parameters.records.size() || parameters.records[i].kind != kSeqText || !parameters.records[i].text)
    return {};
  return parameters.records[i].text;
}

struct NamedSize {
  int32_t rows;
  int32_t columns;
};
// CSI 1-4 N and the size code of ESC P's first text.
constexpr NamedSize kSelectableSizes[] = {{24, 80}, {48, 80}, {27, 132}, {24, 160}};

// The kernel's cursor shapes Configure chooses, by its code 0-3: shape,
// blinking.
constexpr std::pair<int32_t, bool> kCursorShapes[] = {{3, false}, {3, true}, {1, false}, {1, true}};

}  // namespace

// ---- renditions and modes ----------------------------------------------------------

bool Prime250Ex::Marked(const ControlParameters& parameters, int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= parameters.records.size()) return false;
  const int32_t start = parameters.records[static_cast<size_t>(i)].start;
  // Only the character before the parameter is read, so a start equal to the sequence's length, an
  // empty parameter at its end, still passes. A start of 0 has nothing before it and counts as
  // unmarked.
  return start > 0 && static_cast<size_t>(start) <= parameters.sequence.size() &&
         parameters.sequence[static_cast<size_t>(start) - 1] == u'>';
}

// Every SGR starts from no attributes and the current set, so a line or
// block drawing selection lasts until the next one.
void Prime250Ex::SelectRendition(const ControlParameters& parameters) {
  struct Effect {
    uint16_t value;
    bool marked;
    // ORed into the rendition; 0 for the entries that only choose a character set, just as a set
    // of -1 leaves the loaded set alone.
    uint32_t flag;
    int32_t set;
  };
  // The mark is part of the key: 2 dims while >2 hides, and 4 underlines while >4 loads the block
  // drawing set.
  static constexpr Effect kEffects[] = {
      {1, true, kCellStrikeOut, -1}, {2, true, kCellHidden, -1},     {3, true, 0, kLineDrawingSet},
      {4, true, 0, kBlockDrawingSet}, {2, false, kCellDim, -1},      {4, false, kCellUnderline, -1},
      {5, false, kCellBlink, -1},     {7, false, kCellReverse, -1},
  };
  uint32_t rendition = 0;
  LoadSet(CurrentSet());
  for (int32_t i = 0; i < parameters.count; ++i) {
    const int32_t value = parameters.Number(i);
    // Zero is tested before the mark and drops what earlier parameters of the same sequence built
    // up: 7;0;4 ends with underline alone.
    if (value == 0) {
      rendition = 0;
      LoadSet(CurrentSet());
      continue;
    }
    const bool marked = Marked(parameters, i);
    for (const Effect& effect : kEffects) {
      if (effect.value != value || effect.marked != marked) continue;
      rendition |= effect.flag;
      if (effect.set >= 0) LoadSet(effect.set);
    }
  }
  // Attributes are gathered locally and set once, so a sequence without parameters ends here with
  // 0 and clears them.
  SetRendition(rendition);
}

void Prime250Ex::ApplyModes(const ControlParameters& parameters, bool set) {
  // Which parameters a mode answers to: any, only unmarked, only marked.
  enum class Marker { kAny, kUnmarked, kMarked };
  struct Mode {
    uint16_t value;
    Marker marker;
    // The entries are lambdas without captures, which convert to plain function pointers; having
    // no "this", they get the terminal as an argument.
    void (*apply)(Prime250Ex& terminal, bool set);
  };
  // Mode 9 works in reverse: setting it turns Autowrap off. An unmarked 12 or a marked 4 matches
  // no entry and is ignored, as is a number not listed.
  static constexpr Mode kModes[] = {
      {1, Marker::kAny, [](Prime250Ex& t, bool on) { t.SetKeyGroup(kReturnNewLineGroup, on); }},
      {4, Marker::kUnmarked, [](Prime250Ex& t, bool on) { t.SetInsertMode(on); }},
      {7, Marker::kAny, [](Prime250Ex& t, bool on) { t.SetFillCharacter(on ? u' ' : u'\0'); }},
      {9, Marker::kAny, [](Prime250Ex& t, bool on) { t.Autowrap = !on; }},
      {12, Marker::kMarked, [](Prime250Ex& t, bool on) { t.SetModifyMarking(on); }},
      {13, Marker::kAny, [](Prime250Ex& t, bool on) { t.SetKeyGroup(kCursorKeysGroup, on); }},
      {16, Marker::kAny, [](Prime250Ex& t, bool on) { t.SetAcknowledgeMode(on); }},
      {18, Marker::kAny, [](Prime250Ex& t, bool on) { t.SetFunctionKeyReturn(on); }},
      {20, Marker::kAny, [](Prime250Ex& t, bool on) { t.LFXlate = on; }},
  };
  for (int32_t i = 0; i < parameters.count; ++i) {
    const bool marked = Marked(parameters, i);
    for (const Mode& mode : kModes) {
      if (mode.value != parameters.Number(i)) continue;
      if ((mode.marker == Marker::kUnmarked && marked) || (mode.marker == Marker::kMarked && !marked)) continue;
      mode.apply(*this, set);
    }
  }
}

// ---- attributes over areas ------------------------------------------------------------

void Prime250Ex::PaintAttribute(int32_t first, int32_t last) {
  // Positions count cells row by row from 0, both ends included: at 80 columns cell 100 is row 1,
  // column 20. The end is held to the last cell; a start beyond it paints nothing.
  last = std::min(last, Rows() * Columns() - 1);
  if (first > last) return;
  // The first flag keeps the characters already in the cells, so the u'\0' handed to the fill does
  // not replace them. It must be lowered again afterwards, or later writes would keep old
  // characters too.
  Screen().KeepOnWrite(true, false, false);
  Screen().FillRegion({first / Columns(), first % Columns()}, {last / Columns(), last % Columns()},
                      CurrentAttribute(), kWholeAttributeMask, u'\0');
  Screen().KeepOnWrite(false, false, false);
}

void Prime250Ex::PaintRowAttribute(int32_t first, int32_t last) {
  // Nothing is clamped here; the callers pass columns between 0 and Columns() - 1.
  Screen().KeepOnWrite(true, false, false);
  Screen().FillRect({CursorRow(), first}, {CursorRow(), last}, CurrentAttribute(), kWholeAttributeMask, u'\0');
  Screen().KeepOnWrite(false, false, false);
}

void Prime250Ex::RenditionChars(const ControlParameters& parameters) {
  PaintAttribute(Position(), Position() + parameters.Number(0));
}

void Prime250Ex::RenditionScreen(const ControlParameters& parameters) {
  const int32_t last = Rows() * Columns() - 1;
  // The cursor's own cell belongs to both mode 0 and mode 1, since the ends are inclusive. Other
  // values paint nothing.
  const int32_t mode = parameters.Number(0);
  if (mode == 0) PaintAttribute(Position(), last);
  if (mode == 1) PaintAttribute(0, Position());
  if (mode == 2) PaintAttribute(0, last);
}

void Prime250Ex::RenditionLine(const ControlParameters& parameters) {
  const int32_t mode = parameters.Number(0);
  if (mode == 0) PaintRowAttribute(CursorColumn(), Columns() - 1);
  if (mode == 1) PaintRowAttribute(0, CursorColumn());
  if (mode == 2) PaintRowAttribute(0, Columns() - 1);
}

// ESC 2 r k a m: the cursor to row r, column k ("!" being 1, a space
// counting as "!"), then m - 32 cells from there take attribute code a.
void Prime250Ex::RenditionArea(const ControlParameters& parameters) {
  // A space gives 32 - 33 = -1, which MoveCursor holds to 0, the same place as "!". Position() has
  // to be read after the move to get the clamped cell.
  MoveCursor(parameters.Character(0) - 33, parameters.Character(1) - 33);
  const int32_t first = Position();
  // The last cell is inclusive, hence 33 and not 32: "%" (37) reaches 4 cells past the first, 5 in
  // all.
  const int32_t last = std::clamp(first + parameters.Character(3) - 33, 0, Rows() * Columns() - 1);
  if (first > last) return;
  Screen().KeepOnWrite(true, false, false);
  Screen().FillRegion({first / Columns(), first % Columns()}, {last / Columns(), last % Columns()},
                      Attr(AttributeFromCode(parameters.Character(2) - 32)), kWholeAttributeMask, u'\0');
  Screen().KeepOnWrite(false, false, false);
}

// ---- the cursor ------------------------------------------------------------------------

void Prime250Ex::LineFeed() {
  // On the bottom row this scrolls the screen, where NextLine and CursorNextLine stop.
  CursorDown(1, kScroll);
  if (LFXlate) MoveToColumn(0);
}

void Prime250Ex::ClearScreenHome() {
  // No keep flag is raised around this erase, unlike in EraseDisplay, so the cells get the normal
  // attribute as well as the fill character.
  EraseInDisplay(FillCharacter(), kNormal, 2);
  MoveCursor(0, 0);
  if (AcknowledgeMode()) Send(u"\x1b]2\x1b\\");
}

void Prime250Ex::AddressCursor(const ControlParameters& parameters) {
  // "8" (56) as the row code gives 23, the bottom of a 24-row screen; codes beyond the screen are
  // clamped by MoveCursor.
  MoveCursor(parameters.Character(0) - 33, parameters.Character(1) - 33);
}

void Prime250Ex::BackTab(const ControlParameters& parameters) {
  // Without the check, a session with no tab stops would still move: TabBackward falls back to
  // column 0 when its search finds none.
  if (Session().Tabs().Any()) TabBackward(parameters.Number(0), Autowrap, kStop);
}

void Prime250Ex::HorizontalTab() {
  if (Session().Tabs().Any()) TabForward(1, Autowrap, kScroll);
}

void Prime250Ex::ColumnAbsolute(const ControlParameters& parameters) {
  const int32_t column = std::max(parameters.Number(0) - 1, 0);
  // A column past the right edge is ignored, not clamped: 81 on an 80-column screen leaves the
  // cursor where it is. 0 and 1 both mean the first column.
  if (column < Columns()) MoveCursor(CursorRow(), column);
}

void Prime250Ex::RowAbsolute(const ControlParameters& parameters) {
  const int32_t row = std::max(parameters.Number(0) - 1, 0);
  if (row < Rows()) MoveCursor(row, CursorColumn());
}

void Prime250Ex::NextLine() {
  const int32_t row = CursorRow();
  CursorDown(1, kStop);
  // On the bottom row CursorDown leaves the row unchanged, and then the column is kept too.
  // CursorNextLine differs: it returns to column 0 first, whatever the row.
  if (CursorRow() != row) MoveToColumn(0);
}

void Prime250Ex::CursorNextLine(const ControlParameters& parameters) {
  MoveToColumn(0);
  CursorDown(parameters.Number(0), kStop);
}

void Prime250Ex::CursorPrecedingLine(const ControlParameters& parameters) {
  MoveToColumn(0);
  CursorUp(parameters.Number(0), kStop);
}

void Prime250Ex::TabControl(const ControlParameters& parameters) {
  const int32_t value = parameters.Number(0);
  if (value == 0) Session().Tabs().Set(CursorColumn());
  if (value == 2) Session().Tabs().Clear(CursorColumn());
  if (value == 5) Session().Tabs().ClearAll();
}

// ---- editing -----------------------------------------------------------------------------

void Prime250Ex::InsertCharacters(const ControlParameters& parameters) {
  BeginMarkedWrite();
  InsertChars(parameters.Number(0), FillCharacter(), FillAttribute(), EditExtent);
  EndMarkedWrite();
}

// n cells from the cursor, the same columns of the rows below where they
// run past the row's end, take the fill character; attributes stay.
void Prime250Ex::EraseCharacters(const ControlParameters& parameters) {
  // The last column is counted as if the row went on: from column 70 with 20 cells it is 89, which
  // at 80 columns adds one row and is held to column 79, so columns 70-79 are erased in two rows.
  const int32_t reach = CursorColumn() + std::max(parameters.Number(0), 1) - 1;
  const ScreenPosition last{std::min(CursorRow() + reach / Columns(), Rows() - 1), std::min(reach, Columns() - 1)};
  // The second flag keeps the attributes, so the kNormal passed to the fill has no effect on the
  // cells.
  Screen().KeepOnWrite(false, true, false);
  Screen().FillRect({CursorRow(), CursorColumn()}, last, kNormal, kWholeAttributeMask, FillCharacter());
  Screen().KeepOnWrite(false, false, false);
}

void Prime250Ex::EraseDisplay(const ControlParameters& parameters) {
  Screen().KeepOnWrite(false, true, false);
  EraseInDisplay(FillCharacter(), kNormal, parameters.Number(0));
  Screen().KeepOnWrite(false, false, false);
}

void Prime250Ex::EraseLine(const ControlParameters& parameters) {
  Screen().KeepOnWrite(false, true, false);
  EraseInLine(FillCharacter(), kNormal, parameters.Number(0));
  Screen().KeepOnWrite(false, false, false);
}

// ---- answers ---------------------------------------------------------------------------------

void Prime250Ex::Send(std::u16string_view text) {
  Session().SendChars(text.data(), text.size(), EmulSession::kSourceAnswer);
}

void Prime250Ex::DeviceStatusReport(const ControlParameters& parameters) {
  const int32_t value = parameters.Number(0);
  if (value == 5) Send(u"\x1b[0n");
  if (value != 6) return;
  std::u16string report = u"\x1b[";
  // Rows and columns count from 0 here but from 1 in the report.
  report += Session().FormatNumber(static_cast<uint32_t>(CursorRow() + 1), 10, 2);
  report += u';';
  report += Session().FormatNumber(static_cast<uint32_t>(CursorColumn() + 1), 10, 2);
  report += u'R';
  Send(report);
}

void Prime250Ex::DeviceAttributes(const ControlParameters& parameters) {
  Send(parameters.Number(0) == 0 ? u"\x1b[3c" : u"\x1b[10c");
}

// ESC P, six fields separated by "~", ESC \.
void Prime250Ex::StatusReport() {
  CursorDetails() = {};
  Screen().ReadCursorDetails(CursorDetails());
  // The Autowrap bit stands for wrapping being off. Autowrap off with insert on gives 0x12, sent
  // as 32 + 18 = "2". Configure reads these four modes one bit higher, so the masks are not
  // interchangeable.
  const int32_t modes = (Autowrap ? 0 : 0x10) | (LFXlate ? 0x08 : 0) | (ModifyMarking() ? 0x04 : 0) |
                        (InsertMode() ? 0x02 : 0);
  // The whole array is sent, so its size must equal the number of elements: a larger size would
  // add u'\0' characters after the closing ESC \.
  const std::array<char16_t, 20> report = {
      kEsc,
      u'P',
      Rows() == 24 ? u'!' : u'9',
      u' ',
      u'~',
      u'L',
      FunctionKeyReturn() ? u'.' : u'&',
      u'~',
      u'.',
      u'.',
      u'8',
      u'~',
      CursorDetails().shape == 3 ? u'2' : u'3',
      u'~',
      static_cast<char16_t>(32 + modes),
      AcknowledgeMode() ? u'F' : u'&',
      u'~',
      static_cast<char16_t>(32 + (FillCharacter() == u' ' ? 0x14 : 0x10) + OptionBit()),
      kEsc,
      u'\\',
  };
  Send({report.data(), report.size()});
}

// ESC P s0 ~ s1 ~ s2 ~ s3 ~ s4 ~ s5 ESC \: an empty text leaves its
// settings alone; s2 is not read.
void Prime250Ex::Configure(const ControlParameters& parameters) {
  if (const std::u16string_view size = TextAt(parameters, 0); !size.empty()) {
    // The shift comes before the mask, which keeps the index within the four sizes: "(" is 40, 40
    // >> 3 is 5, and 5 & 3 picks entry 1, 48 by 80.
    const NamedSize& chosen = kSelectableSizes[size[0] >> 3 & 3];
    SetScreenSize(chosen.rows, chosen.columns, true);
    UpdateScreenMode(false, chosen.rows, chosen.columns);
  }
  // Bit 0x08 tells "." from "&", the two characters StatusReport sends for this setting.
  if (const std::u16string_view keys = TextAt(parameters, 1); keys.size() >= 2) SetFunctionKeyReturn(keys[1] & 0x08);
  if (const std::u16string_view cursor = TextAt(parameters, 3); !cursor.empty()) {
    const auto [shape, blinking] = kCursorShapes[(cursor[0] - 32) >> 4 & 3];
    // Read first so that only shape and blinking change and the other details go back as they
    // were.
    Screen().ReadCursorDetails(CursorDetails());
    CursorDetails().shape = shape;
    CursorDetails().blink = blinking ? 1 : 0;
    Screen().SetCursorDetails(CursorDetails());
  }
  // One character sets all four modes, so a clear bit switches its mode over as well: "0" is 0x10,
  // which turns LFXlate and Autowrap on and the other two off.
  if (const std::u16string_view modes = TextAt(parameters, 4); !modes.empty()) {
    const int32_t value = modes[0] - 32;
    Autowrap = (value & 0x20) == 0;
    LFXlate = (value & 0x10) != 0;
    SetInsertMode((value & 0x04) != 0);
    SetModifyMarking((value & 0x08) != 0);
    // The second character is optional; "F" has bit 0x20 after subtracting 32 and "&" has not,
    // matching StatusReport.
    if (modes.size() >= 2) SetAcknowledgeMode(((modes[1] - 32) & 0x20) != 0);
  }
  if (const std::u16string_view fill = TextAt(parameters, 5); !fill.empty()) {
    const int32_t value = fill[0] - 32;
    SetFillCharacter((value & 0x04) ? u' ' : u'\0');
    SetOptionBit(value & 0x01);
  }
}

void Prime250Ex::ReadCharacter() {
  Session().SendChar(Session().ReadChar(CursorRow(), CursorColumn()), EmulSession::kSourceAnswer);
}

void Prime250Ex::HardReset() {
  Session().SendChar(kDle, EmulSession::kSourceAnswer);
  // Asked before ResetState, so the answer follows the mode in force when the reset arrived.
  if (AcknowledgeMode()) Send(u"\x1b]0\x1b\\");
  ResetState();
}

// ---- keyboard and status line ----------------------------------------------------------------

void Prime250Ex::DisableEscapeKey() {
  // Both groups define the Escape key, one with an empty text and the other with ESC, so they are
  // switched as a pair.
  SetKeyGroup(kEscapeSilentGroup, true);
  SetKeyGroup(kEscapeKeyGroup, false);
}

void Prime250Ex::EnableEscapeKey() {
  SetKeyGroup(kEscapeSilentGroup, false);
  SetKeyGroup(kEscapeKeyGroup, true);
}

// The status row shows blanks in the status attribute for the host's
// text; the module's status text stays as it was.
void Prime250Ex::EnterStatusLine() {
  // Saved before the move, so that RestoreCursor can bring back the place in the text.
  SaveCursor();
  SetRendition(Rendition());
  MoveToStatusRow(0);
  EraseInLine(u' ', StatusAttribute(), 2);
}

void Prime250Ex::StatusMessage(const ControlParameters& parameters) {
  // Longer texts are cut to the field's length; a sequence without a text empties the field.
  SetStatusField(kMessageField, TextAt(parameters, 0).substr(0, kMessageLength));
  DrawStatusLine(StatusAttribute());
}

void Prime250Ex::SelectScreenSize(const ControlParameters& parameters) {
  const int32_t value = parameters.Number(0);
  // The value indexes the table directly, so anything outside 1-4 is dropped here, whereas
  // Configure masks its code.
  if (value < 1 || value > static_cast<int32_t>(std::size(kSelectableSizes))) return;
  const NamedSize& chosen = kSelectableSizes[value - 1];
  SetScreenSize(chosen.rows, chosen.columns, true);
  UpdateScreenMode(false, chosen.rows, chosen.columns);
}

}  // namespace ql::prime250
