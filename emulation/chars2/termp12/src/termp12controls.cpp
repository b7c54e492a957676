// The control functions that do more than call one screen operation:
// private modes, addressing, tabs, attributes, erasing, formats, the key
// definition, printing and the reports.
#include <algorithm>
#include <span>
#include <string>

#include "emulbase/tabstops.h"
#include "termp12/termp12ex.h"

namespace ql::termp12 {
namespace {

// The answers to ESC [ c and ESC [ < c by their parameter.
constexpr const char16_t* kIdentities[] = {
    u"\x1b[<10;12;6;6;30c",
    u"\x1b[<11;1;25;132;7c",
    u"\x1b[<12;0c",
    u"\x1b[<13;1;1c",
};

// The length goes along with the pointer, so the text needs no terminating null and may be a
// string built on the spot.
void SendRaw(EmulSession& session, std::string_view text) {
  session.SendBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size(), EmulSession::kSourceAnswer);
}

// What a rendition parameter does to the attribute bits: the bits it
// clears, then those it sets.
template <typename Bits>
struct RenditionChange {
  uint16_t value;
  Bits cleared;
  Bits set;
};

// Values apply in the order given, so 1;0;4 ends with underline alone. Within a row the clearing
// comes first, so a bit in both masks ends up set. A value with no row changes nothing, and an
// empty list returns the bits as they came. The cast is needed because ~ and | widen an 8-bit type
// to int.
template <typename Bits, size_t N>
Bits Rendered(Bits bits, const RenditionChange<Bits> (&changes)[N], std::span<const uint16_t> values) {
  for (const uint16_t value : values)
    for (const RenditionChange<Bits>& change : changes)
      if (change.value == value) bits = static_cast<Bits>((bits & ~change.cleared) | change.set);
  return bits;
}

// ANSI's renditions as cell flags.
constexpr RenditionChange<uint32_t> kAnsiRenditions[] = {
    {0, ~0u, 0},
    {1, 0, kCellBold},
    {4, 0, kCellUnderline},
    {5, 0, kCellBlink},
    {7, 0, kCellReverse},
    {22, kCellBold, 0},
    {24, kCellUnderline, 0},
    {25, kCellBlink, 0},
    {27, kCellReverse, 0},
};

// MCDP's renditions as the bits of an embedded attribute code: 0x01
// bright, 0x02 blink, 0x04 reverse, 0x10 underline.
constexpr RenditionChange<uint8_t> kMcdpRenditions[] = {
    {0, 0xFF, 0},
    {1, 0, 0x01},
    {4, 0, 0x10},
    {5, 0, 0x02},
    {7, 0, 0x04},
    {22, 0x01, 0},
    {24, 0x10, 0},
    {25, 0x02, 0},
    {27, 0x04, 0},
};

}  // namespace

// Handles both the setting (h) and the resetting (l) form; a sequence with another final character
// is ignored.
void TermP12Ex::OnPrivateMode(const ControlParameters& parameters) {
  const char16_t final = parameters.Final();
  if (final != u'h' && final != u'l') return;
  const bool set = final == u'h';
  using Action = void (*)(TermP12Ex& t, bool set);
  struct PrivateMode {
    uint16_t mode;
    Action action;
  };
  static constexpr PrivateMode kModes[] = {
      {4, [](TermP12Ex& t, bool on) { t.ShowCursor(on); }},
      {5, [](TermP12Ex& t, bool on) { t.SetEraseKeepsAttributes(on); }},
      {6, [](TermP12Ex& t, bool on) { t.SetOriginMode(on); }},
      {8,
       [](TermP12Ex& t, bool on) {
         // Acts only on a real change, so a repeated request doesn't show or hide the status line
         // a second time.
         if (on != t.StatusLineShown()) t.ShowStatusLine(on);
       }},
      {12,
       [](TermP12Ex& t, bool on) {
         // The mode must be stored before ApplySettings runs, so that the call finds the new
         // value.
         t.MCDMode = on ? kMcdp : kAnsi;
         t.ApplySettings();
       }},
      {14, [](TermP12Ex& t, bool on) { t.SetColumnMode(on ? kWide : kNarrow); }},
  };
  // Modes take effect in the order sent. One without a row is skipped and the others in the same
  // sequence still apply.
  for (const uint16_t mode : parameters.Numbers())
    for (const PrivateMode& row : kModes)
      if (row.mode == mode) row.action(*this, set);
}

// In status mode the return first ends that mode. In ANSI nothing else happens then: no move to
// column 0 and no echo to the printer. In the other modes the return goes on as usual.
void TermP12Ex::OnCarriageReturn() {
  if (StatusMode()) {
    EndStatusMode();
    if (Ansi()) return;
  }
  MoveCursor(Row(), 0);
  EchoToPrinter(u'\r');
}

// A last printable of 0 means there is no character to repeat yet.
void TermP12Ex::OnRepeat(const ControlParameters& parameters) {
  if (LastPrintable() == 0) return;
  for (int32_t i = Count(parameters); i > 0; --i) PutChar(LastPrintable());
}

// Column 0 comes first and the row change second. CursorDown carries the current column along, and
// 0 stays 0 when MoveCursor halves or doubles it for a row of another width.
void TermP12Ex::OnNextLines(const ControlParameters& parameters) {
  MoveCursor(Row(), 0);
  // Only the scrolling region scrolls. Above or below it the cursor halts at the last row of its
  // band, where End::kRegion would have wrapped it.
  CursorDown(Count(parameters), InRegion(Row()) ? End::kScroll : End::kStop);
}

void TermP12Ex::OnPreviousLines(const ControlParameters& parameters) {
  MoveCursor(Row(), 0);
  // Unlike the move down, this one wraps inside its band when the cursor is outside the region,
  // and scrolls when it is inside. A parameter of 0 counts as 1.
  CursorUp(std::max(1, parameters.Number(0)), End::kRegion);
}

void TermP12Ex::OnDrawBox(const ControlParameters& parameters) {
  const auto& records = parameters.records;
  // The index below subtracts 5 from an unsigned size, which would wrap to a huge number with
  // fewer records.
  if (records.size() < 5) return;
  // Counts from the start of the last five records: with seven of them at(1) reads index 3. The
  // values carry an offset of 32, so a space means 0 and '!' means 1. The first of the five isn't
  // used.
  const auto at = [&](size_t i) { return static_cast<int32_t>(records[records.size() - 5 + i].value) - 32; };
  DrawBox(at(1), at(2), at(3), at(4));
}

// Turns a row counted from 1 into one counted from 0, modulo 256: 5 gives 4, 257 gives 0, and 0 or
// 256 also give 0. In origin mode the result counts from the region's top but isn't held inside
// the region; MoveCursor later clamps it to the screen only.
int32_t TermP12Ex::AddressedRow(const ControlParameters& parameters) const {
  const int32_t row = std::max(1, parameters.Number(0) % 256) - 1;
  return OriginMode() ? RegionTop() + row : row;
}

void TermP12Ex::OnCursorPosition(const ControlParameters& parameters) {
  // A missing column means the first one. Otherwise it follows the same rule as the row, so 80
  // gives 79.
  const int32_t column = parameters.count >= 2 ? std::max(1, parameters.Number(1) % 256) - 1 : 0;
  MoveCursor(AddressedRow(parameters), column);
}

void TermP12Ex::OnTabControl(const ControlParameters& parameters) {
  TabStops& tabs = Session().Tabs();
  const int32_t kind = parameters.Number(0);
  if (kind == 0) tabs.Set(Column());
  if (kind == 2) tabs.Clear(Column());
  if (kind == 4 || kind == 5) tabs.ClearAll();
}

// Adds stops to those already set and clears none.
void TermP12Ex::OnTabList(const ControlParameters& parameters) {
  for (int32_t i = parameters.count - 1; i >= 0; --i) {
    const int32_t stop = parameters.Number(i);
    // Stops count from 1. A value of 0 sets the first column, and one past the screen sets the
    // last: with 80 columns, 200 sets column 79.
    Session().Tabs().Set(stop <= 0 ? 0 : std::min(Columns(), stop) - 1);
  }
}

void TermP12Ex::OnClearTab(const ControlParameters& parameters) {
  const int32_t kind = parameters.Number(0);
  if (kind == 0) Session().Tabs().Clear(Column());
  if (kind == 2 || kind == 3) Session().Tabs().ClearAll();
}

// Write protection ends in every mode, but only the current mode's own attribute is reset.
void TermP12Ex::OnAttributeOff() {
  SetWriteProtected(false);
  if (Ansi()) SetAnsiFlags(0);
  if (Mcdp()) SetEmbeddedAttribute(0);
}

// Only the form with at most one parameter counts. In ANSI, bit 0x20 also decides write
// protection, so a value without it turns protection off. In MCDP only the low four bits are used,
// and protection is left alone.
void TermP12Ex::OnHostAttribute(const ControlParameters& parameters) {
  if (parameters.count > 1) return;
  const int32_t value = parameters.Number(0);
  if (Ansi()) {
    SetAnsiFlags(HostAttributeFlags(value));
    SetWriteProtected((value & 0x20) != 0);
  } else if (Mcdp()) {
    SetEmbeddedAttribute(HostAttributeCode(value & 15));
  }
}

// In ANSI the new renditions build on the current flags; otherwise each sequence starts from 0 and
// replaces the attribute. Sending 1 and then 4 as two sequences leaves bold and underline in ANSI,
// but only 0x10, underline, in MCDP.
void TermP12Ex::OnRendition(const ControlParameters& parameters) {
  if (Ansi()) {
    SetAnsiFlags(Rendered(AnsiAttribute().flags, kAnsiRenditions, parameters.Numbers()));
    return;
  }
  SetEmbeddedAttribute(Rendered(uint8_t{0}, kMcdpRenditions, parameters.Numbers()));
}

// n cells from the cursor's on, never past the first cell of the row
// after the cursor's band.
void TermP12Ex::OnEraseCells(const ControlParameters& parameters) {
  // Below the last band there is no further row, so the index would lie past the screen; the
  // minimum brings it back to the last cell.
  const int32_t limit = std::min(LastCell(), Index(Band(Row()).second + 1, 0));
  EraseArea(Count(parameters) - 1, CursorIndex(), limit, false);
}

void TermP12Ex::OnEraseLine(const ControlParameters& parameters) {
  const int32_t start = Index(Row(), 0);
  const int32_t end = Index(Row(), Columns() - 1);
  const int32_t kind = parameters.Number(0);
  // LastCell() as the count is at least the distance between any two cells, so only the start and
  // end given bound the erasing. The cursor's cell belongs to both kind 0 and kind 1.
  if (kind == 0) EraseArea(LastCell(), CursorIndex(), end, false);
  if (kind == 1) EraseArea(LastCell(), start, CursorIndex(), false);
  if (kind == 2) EraseArea(LastCell(), start, end, false);
}

// Goes by the whole screen and takes no account of the scrolling region. Kinds other than 0, 1 and
// 2 erase nothing.
void TermP12Ex::OnEraseDisplay(const ControlParameters& parameters) {
  const int32_t kind = parameters.Number(0);
  if (kind == 0) EraseArea(LastCell(), CursorIndex(), LastCell(), false);
  if (kind == 1) EraseArea(LastCell(), 0, CursorIndex(), false);
  if (kind == 2) EraseArea(LastCell(), 0, LastCell(), false);
}

// The first parameter isn't read. The second to fifth give the rows, the columns, and the region's
// first and last row counted from 1.
void TermP12Ex::OnDefineFormat(const ControlParameters& parameters) {
  const int32_t p2 = parameters.Number(1);
  const int32_t p3 = parameters.Number(2);
  const int32_t p4 = parameters.Number(3);
  const int32_t p5 = parameters.Number(4);
  // Only two heights exist: anything up to 24 gives 24, anything above gives kMaxRows. The width
  // likewise is narrow up to 131 and wide from 132.
  const int32_t rows = p2 == 0 ? 24 : p2 > 24 ? kMaxRows : 24;
  const int32_t columns = p3 == 0 ? kNarrow : p3 > 131 ? kWide : kNarrow;
  const int32_t top = p4 > 0 ? std::min(rows, p4) - 1 : 0;
  // The last row is included. With 24 rows, 5 and 20 give top 4 and height 16, and 5 and 0 run to
  // the bottom with height 20. A last row before the first, such as 5 and 3, leaves a region of
  // one row.
  const int32_t height = p5 == 0 ? rows - top : p5 <= top ? 1 : std::min(rows, p5) - top;
  DefineScreenFormat(rows, columns, top, height);
}

// One parameter or none sets the region from that row to the bottom. Two in order set both ends,
// so 5;20 gives top 4 and height 16. Two in reverse order, such as 20;5, bring back the full
// screen.
void TermP12Ex::OnScrollRegion(const ControlParameters& parameters) {
  const int32_t p1 = parameters.Number(0);
  const int32_t p2 = parameters.Number(1);
  if (parameters.count <= 1) {
    const int32_t top = std::min(Rows(), std::max(1, p1)) - 1;
    SetRegion(top, Rows() - top);
  } else if (p2 >= p1) {
    const int32_t top = std::min(Rows(), std::max(1, p1)) - 1;
    // Both ends are cut to the screen and the height never falls below 1: on 24 rows, 30;40 gives
    // top 23 and height 1.
    SetRegion(top, p2 >= top + 1 ? std::min(Rows(), std::max(1, p2)) - top : 1);
  } else {
    SetRegion(0, Rows());
  }
}

// Numbers 1 to 18 become keys 28 to 45, and 21 to 38 become 46 to 63, so the two runs join without
// a gap. Other numbers, 19 and 20 among them, start no definition.
void TermP12Ex::OnDefineKey(const ControlParameters& parameters) {
  const int32_t number = parameters.Number(0);
  int32_t key = 0;
  if (number >= 1 && number <= 18) key = number + 27;
  if (number >= 21 && number <= 38) key = number + 25;
  if (key == 0) return;
  // The sequence's last character is already the first byte of the definition, so it is handed
  // over here. The bytes after it arrive through the next-character hook.
  StartKeyDefinition(key, static_cast<uint8_t>(LastCharacter(parameters) & 0xFF));
}

void TermP12Ex::SetModes(const ControlParameters& parameters, bool set) {
  for (const uint16_t mode : parameters.Numbers()) {
    if (mode == 2) SetKeyboardFlag(kKeyboardLocked, set);
    if (mode == 4) SetInsertMode(set);
    // This mode works the other way round: setting it lifts the enforcement of protection,
    // resetting it brings it back.
    if (mode == 6) SetProtectionEnforced(!set);
  }
}

void TermP12Ex::OnPrint(const ControlParameters& parameters) {
  const int32_t kind = parameters.Number(0);
  // Here the keyboard stays usable while the printer controller is on; the private form of the
  // same kind locks it.
  if (kind == 5) EnterTransparentPrint(kPrinterTable, false);
  if (kind == 0) PrintRows(RegionTop(), RegionLast());
}

// Kind 1 takes its rows counted from 1. They needn't be in range or in order, since PrintRows
// clamps them to the screen and swaps them if reversed. A kind without a row does nothing.
void TermP12Ex::OnPrivatePrint(const ControlParameters& parameters) {
  using Action = void (*)(TermP12Ex& t, const ControlParameters& parameters);
  struct PrivatePrint {
    int32_t kind;
    Action action;
  };
  static constexpr PrivatePrint kPrints[] = {
      {0, [](TermP12Ex& t, const ControlParameters&) { t.PrintRows(t.RegionTop(), t.RegionLast()); }},
      {1, [](TermP12Ex& t, const ControlParameters& p) { t.PrintRows(p.Number(1) - 1, p.Number(2) - 1); }},
      {2, [](TermP12Ex& t, const ControlParameters&) { t.PrinterEcho(false); }},
      {3, [](TermP12Ex& t, const ControlParameters&) { t.PrinterEcho(true); }},
      {5, [](TermP12Ex& t, const ControlParameters&) { t.EnterTransparentPrint(kPrinterTable, true); }},
  };
  const int32_t kind = parameters.Number(0);
  for (const PrivatePrint& row : kPrints)
    if (row.kind == kind) return row.action(*this, parameters);
}

void TermP12Ex::OnIdentify(const ControlParameters& parameters) {
  const int32_t kind = parameters.Number(0);
  // The parameter is used directly as the index, so the order of the table is part of the
  // protocol. Numbers outside it get no answer.
  if (kind >= 0 && kind < static_cast<int32_t>(std::size(kIdentities)))
    Session().SendString(kIdentities[kind], EmulSession::kSourceAnswer);
}

void TermP12Ex::OnDeviceStatus(const ControlParameters& parameters) {
  const int32_t kind = parameters.Number(0);
  if (kind == 5) SendRaw(Session(), "\x1b[0n");
  if (kind != 6) return;
  EmulSession& session = Session();
  // The position is counted from 1: a cursor in row 4, column 9 answers ESC [ 5 ; 10 R.
  session.SendChar(0x1B, EmulSession::kSourceAnswer);
  session.SendChar(u'[', EmulSession::kSourceAnswer);
  session.SendString(session.FormatNumber(static_cast<uint32_t>(Row() + 1), 10, 1), EmulSession::kSourceAnswer);
  session.SendChar(u';', EmulSession::kSourceAnswer);
  session.SendString(session.FormatNumber(static_cast<uint32_t>(Column() + 1), 10, 1), EmulSession::kSourceAnswer);
  session.SendChar(u'R', EmulSession::kSourceAnswer);
}

void TermP12Ex::OnStatusReport(const ControlParameters& parameters) {
  // Each report's text by its parameter.
  using Report = std::string (*)(const TermP12Ex& t);
  // The index is the parameter, 0 to 3, so a report can't be moved without changing what the host
  // gets. The texts are made when asked for, so size and keyboard state are current. Any keyboard
  // flag at all turns the last report's final figure to 1.
  static constexpr Report kReports[] = {
      [](const TermP12Ex&) -> std::string { return "\x1b[<10;1;0n"; },
      [](const TermP12Ex& t) {
        return "\x1b[<11;1;" + std::to_string(t.Rows()) + ";" + std::to_string(t.Columns()) + ";2n";
      },
      [](const TermP12Ex&) -> std::string { return "\x1b[<12;2;0n"; },
      [](const TermP12Ex& t) -> std::string { return t.KeyboardFlags() != 0 ? "\x1b[<13;2;1n" : "\x1b[<13;2;0n"; },
  };
  const int32_t kind = parameters.Number(0);
  if (kind >= 0 && kind < static_cast<int32_t>(std::size(kReports)))
    SendRaw(Session(), kReports[static_cast<size_t>(kind)](*this));
}

void TermP12Ex::OnColumnCode(const ControlParameters& parameters) {
  // Drops the eighth bit. The high half of the code then counts tens and the low half units: 0x35
  // gives column 35. A low half above 9 simply adds on, so 0x1F gives 25, and MoveCursor clamps a
  // column past the screen.
  const int32_t c = LastCharacter(parameters) & 0x7F;
  MoveCursor(Row(), 10 * (c >> 4) + (c & 0x0F));
}

void TermP12Ex::OnMcdpAnswer() {
  Session().SendChar(0x1E, EmulSession::kSourceAnswer);
  Session().SendChar(u'0', EmulSession::kSourceAnswer);
}

void TermP12Ex::OnMf40ClearAll() {
  ClearScreenArea();
  SetWriteAttribute(CellAttr{0, 0, 15});
}

// From the cursor to the cell before the next protected one.
void TermP12Ex::OnMf40EraseField() {
  if (IsProtected(CursorIndex())) {
    Session().Beep();
    return;
  }
  // Works by cell index, so a field may run over row ends. The last-cell test stands first so that
  // no cell past the screen is looked up.
  int32_t end = CursorIndex();
  while (end < LastCell() && !IsProtected(end + 1)) ++end;
  EraseArea(LastCell(), CursorIndex(), end, true);
}

}  // namespace ql::termp12
