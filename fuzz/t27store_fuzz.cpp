// The T27 store driven by calls decoded from the input, on its test
// emulation against the real display model with its field lists. The
// first byte chooses options (bit 0 no wrapping in the page, bit 1 no auto
// skip, bit 2 right-wrap kind 1, bit 3 colourAttributeCells, bit 4
// displayFrozen, bit 5 fields by the cells, bit 6 down-wrap kind 3, bit 7
// writes at the cursor), the second the layout (bits 0-1 the window's rows,
// 24, 12, 6 or 24; bit 2 40 columns; bits 3-4 the pages, 1, 2, 3 or 5).
// Then each operation is a byte choosing it from the table below and the
// bytes of its positions and counts: moves, field navigation, the memory's
// cells and fields, the window's writing (host text and queued keys),
// field definitions, fills, erasures, edits, scrolls, read-backs, prints
// and field requests, on the page shown as the module does. After each
// operation the field list must be in position order, the display must
// show the page's cells and hold the page's fields, and every position the
// window keeps must lie in the memory (the cursor and buffer address in the
// page, either column at most one past the last, the band inside it); in
// the text of successive delimited read-backs an SI comes only after an
// SO, and the shift state they leave is the memory's; a print never leaves
// the printing flag on.
#include <array>
#include <cstdint>
#include <cstdlib>

#include "blockstore/cellflags.h"
#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "fuzzbytes.h"
#include "fuzzfail.h"
#include "t27teststore.h"

namespace ql::fuzz {

namespace {

using ql::t27::BlockField;
using ql::t27::BlockMemory;
using ql::t27::BlockStoreOptions;
using ql::t27::BlockWindow;
using ql::t27::CellPosition;
using ql::t27::FieldFlagRecord;
using ql::t27::test::T27Session;

// Corners in memory coordinates, as PageRegion draws them: rows count from the top of the memory,
// not of the window or the page.
struct Region {
  int32_t row;
  int32_t column;
  int32_t endRow;
  int32_t endColumn;
};

// What an operation gets: the session it acts on and the input it draws from. Both are references,
// so the const methods still consume input, and two calls of the same method give different
// values. Each draw moves the input on, so the order of draws is part of what an input means.
struct Context {
  T27Session& session;
  FuzzBytes& in;
  BlockWindow& Window() const { return session.Window(); }
  BlockMemory& Memory() const { return session.Memory(); }
  // A window row or column, now and then one beyond either edge.
  int32_t Row() const { return static_cast<int32_t>(in.Below(Window().Height() + 2)) - 1; }
  // One value more than Row allows for, because a column may rest one past the last. With 80
  // columns the draw is 0 to 82 and the result -1 to 81: 80 is that resting place and 81 lies
  // beyond it.
  int32_t Column() const { return static_cast<int32_t>(in.Below(Window().Width() + 3)) - 1; }
  // Like Row, but measured by the page instead of the window, for the calls that take a page row:
  // with 24 rows to a page, -1 to 24.
  int32_t PageRow() const { return static_cast<int32_t>(in.Below(Window().RowsPerPage() + 2)) - 1; }
  // The bound is included: Count(3) gives 0 to 3, so a count of zero is among the cases tried.
  int32_t Count(int32_t most) const { return static_cast<int32_t>(in.Below(static_cast<size_t>(most) + 1)); }
  int32_t Kind() const { return static_cast<int32_t>(in.Below(8)); }
  bool Flag() const { return in.Byte() & 1; }
  // A window position that may lie outside the window on either axis. The row is drawn first, in a
  // statement of its own.
  CellPosition At() const {
    const int32_t row = Row();
    return {row, Column()};
  }
  uint32_t FieldFlags() const {
    const uint8_t high = in.Byte();
    const uint8_t low = in.Byte();
    // Bits 0-15 from two bytes, and now and then never merged or silent.
    uint32_t flags = static_cast<uint32_t>(high) << 8 | low;
    // The top bit serves as a switch here: it is taken out as flag 0x8000 and kFieldNeverMerged is
    // put in. Bytes 0x81 and 0x02 make 0x8102, which becomes 0x0102 with kFieldNeverMerged.
    if (high & 0x80) flags = (flags & ~0x8000u) | ql::t27::kFieldNeverMerged;
    // Masked on both paths, so flags drawn here never carry kFieldSilent, whatever the two bytes
    // were.
    return flags & ~ql::t27::kFieldSilent;
  }
  // The T27's attributes: flags, colours 0 and 15.
  CellAttr Attribute() const { return {static_cast<uint32_t>(in.Byte() & 0x9B), 0, 15}; }
  // A memory position on the page shown.
  CellPosition OnPage() const {
    // Unlike At, this stays inside the page, as the memory's own methods are called with it
    // directly. With PageTop at 24 and 24 rows to a page the row is 24 to 47.
    const int32_t row = Window().PageTop() + static_cast<int32_t>(in.Below(Window().RowsPerPage()));
    return {row, static_cast<int32_t>(in.Below(Memory().Columns()))};
  }
  // A region of memory positions on the page shown.
  Region PageRegion() const {
    // The region spans at most four rows and is cut at the page's last row, which PageBottom
    // includes: from row 22 with a count of 3 and PageBottom 23, the end is 23 and not 25. The end
    // column is drawn on its own, so it may lie left of the first column even when both are in one
    // row.
    const CellPosition first = OnPage();
    const int32_t endRow = std::min(first.row + Count(3), Window().PageBottom());
    return {first.row, first.column, endRow, static_cast<int32_t>(in.Below(Memory().Columns()))};
  }
};

using Operation = void (*)(const Context& c);

// The shift state the read-backs so far left, as their text tells it.
bool gShiftedOut = false;

// A read-back's text into the emptied transmit buffer: 7-bit codes, SI
// only while shifted out, and the state it ends in the memory's.
template <typename Read>
void CheckReadBack(const Context& c, Read read) {
  // The buffer is emptied first so that only the text of this read is judged, not what earlier
  // operations left there.
  auto& transmit = c.session.Store().Transmit();
  transmit.Clear();
  read();
  // In block mode only the byte range is checked. The shift state is then neither followed nor
  // compared, and gShiftedOut keeps its value for the next delimited read-back.
  const bool delimited = !c.Window().BlockMode();
  for (const char16_t character : transmit.Text()) {
    if (character > 0xFF) Fail("a read-back character beyond a byte");
    if (delimited) {
      if (character & 0x80) Fail("an 8-bit character in a delimited read-back");
      // 0x0E is SO and 0x0F is SI. A second SO in a row is accepted; an SI needs an SO still open,
      // which may have come in an earlier read-back. The text SO, a leaves the flag set, so the
      // next text may begin with SI.
      if (character == 0x0E) gShiftedOut = true;
      if (character == 0x0F) {
        if (!gShiftedOut) Fail("SI without SO before it");
        gShiftedOut = false;
      }
    }
  }
  // Compared even when the read gave no text: the memory's state must then still be the one the
  // earlier texts led to.
  if (delimited && gShiftedOut != c.Memory().ShiftedOut()) Fail("a shift state the text does not tell");
}

// All three are below 0x80, so a delimiter that turns up in a read-back passes the 7-bit check.
// They are drawn independently and may repeat.
constexpr char16_t kDelimiters[] = {u'{', u'}', u'~'};

// An operation is known only by its index, and the index is drawn below the table's size. Adding,
// removing or moving an entry therefore changes what existing inputs do. The lambdas capture
// nothing, which is what lets them convert to plain function pointers; everything they need comes
// through the Context.
constexpr Operation kOperations[] = {
    // The cursor.
    [](const Context& c) {
      const CellPosition at = c.At();
      c.Window().MoveCursor(at.row, at.column, c.Flag());
    },
    [](const Context& c) {
      // Drawn into locals because C++ leaves the order in which a call's arguments are evaluated
      // open. With two draws inside the call, one input could mean different positions under
      // different compilers.
      const int32_t row = c.PageRow();
      const int32_t column = c.Column();
      c.Window().MoveCursorInMemory(row, column, c.Flag());
    },
    [](const Context& c) {
      // Up to 50 rows is more than twice the tallest window of 24, so a single move can pass the
      // edge more than once.
      const int32_t count = c.Count(50);
      c.Window().CursorUp(count, c.Kind());
    },
    [](const Context& c) {
      const int32_t count = c.Count(50);
      c.Window().CursorDown(count, c.Kind());
    },
    [](const Context& c) {
      // Up to 170 columns is more than two full rows of 80, so one move can cross several row
      // ends.
      const int32_t count = c.Count(170);
      const int32_t kind = c.Kind();
      c.Window().CursorLeft(count, kind, c.Kind());
    },
    [](const Context& c) {
      const int32_t count = c.Count(170);
      const int32_t kind = c.Kind();
      c.Window().CursorRight(count, kind, c.Kind());
    },
    [](const Context& c) { c.Window().Home(); },
    [](const Context& c) { c.Window().HomeField(); },
    [](const Context& c) { c.Window().HomeDown(); },
    [](const Context& c) {
      const int32_t count = c.Count(3);
      const int32_t kind = c.Kind();
      c.Window().Tab(count, kind, c.Kind());
    },
    [](const Context& c) {
      const int32_t count = c.Count(3);
      const int32_t kind = c.Kind();
      c.Window().BackTab(count, kind, c.Kind());
    },
    [](const Context& c) {
      const int32_t column = c.Column();
      if (c.Flag())
        c.session.Harness().Session().Tabs().Set(column);
      else
        c.session.Harness().Session().Tabs().Clear(column);
    },
    // The buffer address.
    [](const Context& c) {
      const int32_t row = c.PageRow();
      c.Window().SetBufferAddress(row, c.Column());
    },
    [](const Context& c) {
      // Scaled to reach well outside the page, since this call is the clamping one. With a window
      // of 24 rows and 80 columns the row runs from -3 to 72 and the column from -2 to 162.
      const int32_t row = c.Row() * 3;
      c.Window().SetBufferAddressClamped(row, c.Column() * 2);
    },
    [](const Context& c) { c.Window().CarriageReturn(); },
    [](const Context& c) {
      const int32_t count = c.Count(50);
      c.Window().BufferUp(count, c.Kind());
    },
    [](const Context& c) {
      const int32_t count = c.Count(50);
      c.Window().AdvanceBufferRow(count, c.Kind());
    },
    [](const Context& c) {
      const int32_t count = c.Count(170);
      c.Window().AdvanceBufferColumn(count, c.Kind());
    },
    [](const Context& c) {
      const int32_t count = c.Count(170);
      const int32_t kind = c.Kind();
      c.Window().BufferLeft(count, kind, c.Kind());
    },
    [](const Context& c) {
      const int32_t count = c.Count(170);
      const int32_t kind = c.Kind();
      c.Window().BufferRight(count, kind, c.Kind());
    },
    // Field navigation.
    [](const Context& c) { c.Window().NextField(); },
    [](const Context& c) { c.Window().PreviousField(); },
    [](const Context& c) { c.Window().SkipToNextField(); },
    [](const Context& c) { c.Window().TabToField(c.Flag() ? 1 : -1); },
    [](const Context& c) { c.Window().SkipProtectedAtCursor(static_cast<int32_t>(c.in.Below(5)) - 2); },
    [](const Context& c) { c.Window().CursorToFieldStart(c.Flag() ? ql::t27::kNoPosition : c.At()); },
    [](const Context& c) { c.Window().CursorToFieldEnd(c.Flag() ? ql::t27::kNoPosition : c.At()); },
    [](const Context& c) {
      CellPosition at = c.At();
      c.Window().LeaveFieldStart(at, c.Flag());
    },
    [](const Context& c) { c.Window().ShowCursorAtField(c.Window().FieldAtCursor()); },
    [](const Context& c) { c.Window().Refresh(); },
    // The page, the window's state and the page table.
    [](const Context& c) {
      // Seven values against at most five pages, so pages that the layout does not have are asked
      // for too.
      const int32_t page = static_cast<int32_t>(c.in.Below(7));
      c.Window().SelectPage(page, c.Count(30));
    },
    [](const Context& c) {
      // At least 1 and at most a page's rows, so that the window still fits inside its page, as
      // Check demands of the band.
      const int32_t rows = 1 + static_cast<int32_t>(c.in.Below(c.Window().RowsPerPage()));
      // Only the window's height is meant to change: the columns are the memory's own, and the
      // page count is worked out from its size. 72 memory rows at 24 to a page give 3 pages.
      c.Window().Reshape(rows, c.Memory().Columns(), c.Memory().Rows() / c.Window().RowsPerPage());
      // What the new size shows is the caller's to paint.
      c.Window().Refresh();
    },
    [](const Context& c) { c.Window().SetBlockMode(c.Flag()); },
    [](const Context& c) { c.Window().SetWriteAtCursor(c.Flag()); },
    [](const Context& c) {
      // A toggle on the emulation's set of pages: the same operation on the same page a second
      // time puts things back.
      auto& pages = c.session.Emulation().formsPages;
      const int32_t page = c.Window().Page();
      if (pages.count(page))
        pages.erase(page);
      else
        pages.insert(page);
    },
    // Reading.
    [](const Context& c) {
      // The letters a to d are the ones the cell-writing operation below puts into the memory, so
      // the search has something to find. The closing zero ends the set.
      const char16_t set[] = {static_cast<char16_t>(u'a' + c.in.Below(4)), u'#', u'\0'};
      c.Window().FindAnyChar(set, static_cast<int32_t>(c.in.Below(3)));
    },
    [](const Context& c) {
      CellPosition at = c.At();
      c.Window().ReadCharBackward(at);
      c.Window().GetCharAt(at);
    },
    [](const Context& c) {
      const CellPosition at = c.OnPage();
      std::array<char16_t, 200> characters{};
      std::array<CellAttr, 200> attributes{};
      std::array<int32_t, 200> flags{};
      // Count gives at most 199, which stays within the 200 elements of each array. Raising the
      // bound means enlarging all three arrays.
      const int32_t count = c.Count(199);
      const int32_t read =
          c.Memory().ReadCells(at.row, at.column, count, characters.data(), attributes.data(), flags.data());
      if (read > count) Fail("more cells read than asked for");
      c.Memory().CopyCharsUnprotected(at.row, at.column, count, characters.data());
    },
    // The memory's cells.
    [](const Context& c) {
      const CellPosition at = c.OnPage();
      const CellAttr attribute = c.Attribute();
      const int32_t count = c.Count(12);
      // The run starts on the page but is not cut at the row's end: from column 75 with a count of
      // 12 in 80 columns the last column asked for is 86. The memory has to cope with such columns
      // itself.
      for (int32_t i = 0; i < count; ++i) {
        c.Memory().PutChar(at.row, at.column + i, static_cast<char16_t>(u'a' + (i & 3)));
        c.Memory().SetAttribute(at.row, at.column + i, attribute);
      }
      // The cells were changed in the memory directly, past the window, so the display must be
      // repainted before Check compares the two. The other operations that write cells this way do
      // the same.
      c.Window().RepaintAll();
    },
    [](const Context& c) {
      const Region r = c.PageRegion();
      const CellAttr attribute = c.Attribute();
      c.Memory().FillRows(r.row, r.column, r.endRow, r.endColumn, u'.', attribute, c.Flag());
      c.Window().RepaintAll();
    },
    [](const Context& c) {
      const Region r = c.PageRegion();
      const CellAttr attribute = c.Attribute();
      c.Memory().FillUnprotected(r.row, r.column, r.endRow, r.endColumn, u'_', attribute, c.Flag());
      c.Window().RepaintAll();
    },
    [](const Context& c) {
      const Region r = c.PageRegion();
      c.Memory().ResetAttributes(r.row, r.column, r.endRow, r.endColumn);
      c.Window().RepaintAll();
    },
    [](const Context& c) {
      const Region r = c.PageRegion();
      CellAttr attribute = c.Attribute();
      // Covers every combination of the low six mode bits, 0 to 63.
      const int32_t mode = static_cast<int32_t>(c.in.Below(64));
      const int32_t passed = c.Memory().ApplyAttributes(attribute, r.row, r.column, r.endRow, r.endColumn, mode);
      if (passed < 0) Fail("a walk passed fewer than no cells");
      c.Window().RepaintAll();
    },
    [](const Context& c) {
      const CellPosition a = c.OnPage();
      const CellPosition b = c.OnPage();
      // Only the rows are used; the columns were drawn all the same and take their share of the
      // input. Both rows may be equal, which makes it a swap of a row with itself.
      c.Memory().SwapRows(a.row, b.row);
      c.Window().RepaintAll();
    },
    [](const Context& c) {
      c.Memory().ProtectPageLead(c.Flag(), c.Window().Page());
    },
    // Fields of the page shown.
    [](const Context& c) {
      const CellPosition at = c.OnPage();
      const uint32_t flags = c.FieldFlags();
      ql::t27::test::PlaceField(c.Memory(), c.Window().Page(), at.row, at.column, flags, c.Attribute());
      c.Window().RepaintAll();
    },
    [](const Context& c) {
      const CellPosition at = c.OnPage();
      // No field may be found there, and then nothing is removed. The pointer is not used again
      // after Remove.
      if (BlockField* field = c.Memory().Fields().FindAt(c.Window().Page(), at.row, at.column, c.Flag()))
        c.Memory().Fields().Remove(field);
    },
    [](const Context& c) {
      const Region r = c.PageRegion();
      c.Memory().Fields().RemoveWithin(c.Window().Page(), r.row, r.column, r.endRow, r.endColumn);
    },
    [](const Context& c) {
      const CellPosition at = c.OnPage();
      const int32_t selector = static_cast<int32_t>(c.in.Below(32));
      const FieldFlagRecord record{c.FieldFlags(), 0};
      const CellAttr colour = c.Attribute();
      // A null result means there is no field to report on, so ReportModified runs only for the
      // field that ApplyFlagsAt returned, with the colour flags that field holds by then.
      if (BlockField* field = c.Memory().Fields().ApplyFlagsAt(c.Window().Page(), at.row, at.column, selector, record,
                                                               colour.flags))
        c.Memory().Fields().ReportModified(*field, field->colour.flags);
    },
    // Writing: host text, queued keys, attribute cells, characters in place.
    [](const Context& c) {
      std::string text = c.in.Take(c.in.Below(6));
      // Bit 5 is forced on, so no byte stays in 0x00-0x1F or 0x80-0x9F and the text cannot start
      // an escape sequence. ESC, 0x1B, becomes 0x3B, a semicolon; A, 0x41, becomes a; 0x9B becomes
      // 0xBB.
      for (char& byte : text) byte = static_cast<char>(0x20 | (byte & 0x5F) | (byte & 0x80));
      c.session.Harness().Feed(text);
    },
    [](const Context& c) {
      c.session.Harness().Session().QueueInputChar(static_cast<char16_t>(u'a' + c.in.Below(26)));
      // Feeding no host text gives the session a run in which to take up the queued character, so
      // that its effect falls within this operation and before Check.
      c.session.Harness().Feed("");
    },
    [](const Context& c) {
      const CellPosition at = c.At();
      c.Window().PutAttributeAt(c.Attribute(), at.row, at.column);
    },
    [](const Context& c) { c.Window().PutAttributeAtCursor(c.Attribute(), u'*', c.Window().FieldAtCursor()); },
    [](const Context& c) {
      const CellPosition at = c.At();
      c.Window().WriteCharAt(u'w', at.row, at.column);
    },
    [](const Context& c) { c.Window().WriteCharAtCursor(u'v'); },
    [](const Context& c) { c.Window().SetCurrentAttribute(c.Attribute()); },
    // Field definitions of the window.
    [](const Context& c) {
      const CellPosition at = c.At();
      // One byte supplies five arguments: the low three bits a number from 0 to 7, bits 3 to 6 a
      // switch each; bit 7 is not used. 0x2B gives 3, with the switches of 8 and 32 on and those
      // of 16 and 64 off.
      const uint8_t bits = c.in.Byte();
      c.Window().DefineField(at.row, at.column, c.Attribute(), bits & 7, bits & 8, bits & 16, false, bits & 32,
                             false, bits & 64);
    },
    [](const Context& c) {
      const CellPosition at = c.At();
      const FieldFlagRecord record{c.FieldFlags(), 0};
      c.Window().DefineFieldFromFlags(at.row, at.column, c.Attribute(), false, record);
    },
    [](const Context& c) {
      // Two draws are fine here: a braced list is evaluated from left to right, so the flags
      // always come before the introducer's switch.
      const FieldFlagRecord record{c.FieldFlags(), c.Flag() ? ql::t27::kIntroducerCellColour : 0};
      c.Window().DefineFieldAtBufferAddress(false, record, u' ');
    },
    [](const Context& c) {
      const FieldFlagRecord record{c.FieldFlags(), 0};
      c.Window().DefineFieldWithAttribute(false, record, c.Attribute(), u'=');
    },
    [](const Context& c) {
      const CellPosition at = c.At();
      c.Window().RemoveFieldAt(at.row, at.column);
    },
    [](const Context& c) { c.Window().RelayoutFields(); },
    // Fills, erasures and edits.
    [](const Context& c) {
      // The corners are independent, so the last may come before the first and either may lie
      // outside the window. Fill has to handle both.
      const CellPosition first = c.At();
      const CellPosition last = c.At();
      c.Window().Fill(first.row, first.column, last.row, last.column, u'f', c.Attribute(),
                      static_cast<int32_t>(c.in.Below(4)));
    },
    [](const Context& c) { c.Window().EraseWholeField(u' ', c.Attribute()); },
    [](const Context& c) {
      const int32_t selector = static_cast<int32_t>(c.in.Below(4));
      c.Window().EraseField(selector, u' ', c.Attribute(), static_cast<int32_t>(c.in.Below(4)));
    },
    [](const Context& c) {
      const int32_t selector = static_cast<int32_t>(c.in.Below(16));
      c.Window().EraseDisplay(selector, u' ', c.Attribute(), static_cast<int32_t>(c.in.Below(4)));
    },
    [](const Context& c) {
      const int32_t selector = static_cast<int32_t>(c.in.Below(8));
      c.Window().EraseLine(selector, u' ', c.Attribute(), static_cast<int32_t>(c.in.Below(4)));
    },
    [](const Context& c) { c.Window().ClearMemory(u' '); },
    [](const Context& c) { c.Window().InsertLine(c.Row()); },
    [](const Context& c) { c.Window().DeleteLine(c.Row()); },
    [](const Context& c) {
      const CellPosition at = c.At();
      // The kind is 1 or 2, never 0.
      const int32_t kind = 1 + static_cast<int32_t>(c.in.Below(2));
      c.Window().InsertChar(at.row, at.column, u'i', kind, c.Flag());
    },
    [](const Context& c) { c.Window().InsertCharAtCursor(u' ', 1 + static_cast<int32_t>(c.in.Below(2)), false); },
    [](const Context& c) {
      const CellPosition at = c.At();
      c.Window().DeleteChar(at.row, at.column, 1 + static_cast<int32_t>(c.in.Below(2)));
    },
    [](const Context& c) { c.Window().SwapRowUp(c.PageRow()); },
    [](const Context& c) { c.Window().SwapRowDown(c.PageRow()); },
    // Scrolling inside the page.
    [](const Context& c) {
      // Up to 30 lines, more than the tallest window has, so scrolling everything out of sight is
      // covered.
      const int32_t count = c.Count(30);
      c.Window().ScrollUp(count, c.Flag());
    },
    [](const Context& c) { c.Window().ScrollDown(c.Count(30)); },
    [](const Context& c) { c.Window().ScrollMemoryUp(c.Count(5), u'~', c.Attribute()); },
    // Read-back, printing and the field requests.
    [](const Context& c) {
      const char16_t first = kDelimiters[c.in.Below(3)];
      const char16_t second = kDelimiters[c.in.Below(3)];
      c.Memory().SetDelimiters(first, second, kDelimiters[c.in.Below(3)]);
    },
    [](const Context& c) {
      const CellPosition at = c.OnPage();
      // Codes 0xA0 to 0xFF, put straight into the memory. They give the read-backs characters with
      // the high bit set, which a delimited read-back may pass on only as 7-bit codes.
      c.Memory().PutCharDirect(static_cast<char16_t>(0xA0 + c.in.Below(0x60)), at.row, at.column);
      c.Window().RepaintAll();
    },
    [](const Context& c) {
      const int32_t kind = static_cast<int32_t>(c.in.Below(3));
      CheckReadBack(c, [&] { c.Window().ReadBack(kind); });
    },
    [](const Context& c) {
      const CellPosition first = c.At();
      const CellPosition last = c.At();
      const int32_t kind = static_cast<int32_t>(c.in.Below(3));
      CheckReadBack(c, [&] { c.Window().ReadBackRegion(first.row, first.column, last.row, last.column, kind); });
    },
    [](const Context& c) {
      // The printer's answer is drawn afresh for each print, so the check on the printing flag
      // below covers refused prints as well as accepted ones.
      c.session.Harness().Kernel().printerRefuses = c.Flag();
      // The mask takes bits 2 and 3 out of the drawn kind: 0xFF is passed as 0xF3.
      c.Window().Print(c.in.Byte() & 0xF3);
      if (c.session.Store().Options().printing) Fail("a print left the printing flag on");
    },
    [](const Context& c) {
      std::array<char16_t, 200> characters{};
      const CellPosition at = c.At();
      const int32_t count = c.Count(199);
      // One request record serves both directions. A read must not report more cells than it was
      // asked for; a write takes its characters from the array, which is filled first and is
      // longer than any count. The last two pointers are null in both, so only characters are
      // exchanged.
      if (c.Flag()) {
        if (c.Window().ReadFieldCells({at.row, at.column, count, characters.data(), nullptr, nullptr}) > count)
          Fail("a field read of more cells than asked for");
      } else {
        characters.fill(u'q');
        c.Window().WriteFieldCells({at.row, at.column, count, characters.data(), nullptr, nullptr});
      }
    },
};

// Bits 0, 1, 5 and 7 work in reverse: set, they switch their option off. A byte of 0 thus gives
// wrapping, auto skip, fields from the list and writing at the buffer address, with both wrap
// kinds 2. 0x41 takes the wrapping away and makes the down-wrap kind 3. Options not named here
// keep their defaults.
BlockStoreOptions Options(uint8_t settings) {
  BlockStoreOptions options;
  options.tabWrapsInPage = !(settings & 0x01);
  options.autoSkip = !(settings & 0x02);
  options.rightWrapKind = (settings & 0x04) ? 1 : 2;
  options.colourAttributeCells = (settings & 0x08) != 0;
  options.displayFrozen = (settings & 0x10) != 0;
  options.fieldsFromList = !(settings & 0x20);
  options.downWrapKind = (settings & 0x40) ? 3 : 2;
  options.hostUsesBufferAddress = !(settings & 0x80);
  return options;
}

void Check(T27Session& session) {
  const BlockWindow& window = session.Window();
  const BlockMemory& memory = session.Memory();
  // The cursor's row counts from the window's top, so MemoryTop is added before it is compared
  // with the page's bounds, which are memory rows. Row 5 of a window whose top is at 24 is memory
  // row 29.
  const int32_t memoryRow = window.MemoryTop() + window.CursorRow();
  if (window.CursorRow() < 0 || window.CursorRow() >= window.Height() || memoryRow < window.PageTop() ||
      memoryRow > window.PageBottom() || window.CursorColumn() < 0 || window.CursorColumn() > memory.Columns())
    Fail("the cursor outside the page");
  // The buffer address counts its rows from the top of the page, not of the window. Its column may
  // equal the column count, the place just past the last cell.
  if (window.BufferRow() < 0 || window.BufferRow() >= window.RowsPerPage() || window.BufferColumn() < 0 ||
      window.BufferColumn() > memory.Columns())
    Fail("the buffer address outside the page");
  // PageBottom is the last row inside the page, hence the 1 taken off: 12 rows from memory row 12
  // end at 23, which fits a page ending at 23, while a top of 13 would not.
  if (window.MemoryTop() < window.PageTop() || window.MemoryTop() + window.Height() - 1 > window.PageBottom() ||
      window.PageBottom() >= memory.Rows())
    Fail("the band outside its page");
  // The saved row is relative to the page's top and is held against the end of the memory, not of
  // the page. kNoPosition means nothing is saved and is let through.
  const CellPosition saved = window.SavedPosition();
  if (saved != ql::t27::kNoPosition && (saved.row < 0 || window.PageTop() + saved.row >= memory.Rows()))
    Fail("a saved position outside the memory");
  const BlockField* previous = nullptr;
  for (const BlockField* field = memory.Fields().Head(); field; field = field->NextInList()) {
    // Each field is compared only with the one before it. Two fields with the same start are
    // allowed, so the order is not strict.
    if (previous && !field->Follows(*previous) && !field->SameStart(*previous)) Fail("fields out of position order");
    if (!memory.Inside(field->startRow, field->startColumn) || !memory.Inside(field->endRow, field->endColumn))
      Fail("a field outside the memory");
    previous = field;
  }
  // An empty string means the display and the page agree. Naming the result inside the condition
  // keeps the string alive while Fail reads its characters.
  if (const std::string differs = ql::t27::test::Disagreement(session); !differs.empty()) Fail(differs.c_str());
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The module is built once and shared by all inputs of the process. The session is built anew
  // for each, so the memory, the window and the fields start afresh.
  static EmulModule module(ql::t27::test::Descriptor());
  T27Session session(module);
  // This flag is global and would outlive the session: an input that ended shifted out would
  // otherwise make the next one fail on its first delimited read-back.
  gShiftedOut = false;
  // 24 stands twice so that every value of the two layout bits has an entry.
  const int32_t windowRows[] = {24, 12, 6, 24};
  const int32_t pages[] = {1, 2, 3, 5};
  // A layout byte of 0x0D gives 12 window rows (low bits 01), 40 columns (bit 2 set) and 2 pages
  // (bits 3 and 4 are 01).
  session.Layout(Options(data[0]), windowRows[data[1] & 3], (data[1] & 0x04) ? 40 : 80, pages[(data[1] >> 3) & 3]);
  FuzzBytes in(data + 2, size - 2);
  const Context context{session, in};
  while (!in.Empty()) {
    // Choosing the operation uses up input, which is what brings the loop to its end. Checking
    // after each operation, not once at the end, ties a failure to the operation that caused it.
    kOperations[in.Below(std::size(kOperations))](context);
    Check(session);
  }
  return 0;
}

}  // namespace ql::fuzz

// The fuzzing engine, libFuzzer, looks for this exact name, so it needs C linkage and must stay
// outside the namespace.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
