// The block-mode screen store driven by calls decoded from the input, on
// the test emulation against the real display model. The first byte chooses
// options (bits 0-1 the read format, bit 2 no attribute cells, bit 3 fields
// by the flag bits, bit 4 no wrapping in the page, bit 5 default fields 1,
// bit 6 right-wrap kind 1, bit 7 no auto skip), the second the layout (bits
// 0-1 the window's rows, 24, 12 or 6; bit 2 40 columns; bits 3-4 the pages
// of memory, 1, 2, 3 or 10; bit 5 down-wrap kind 4; bit 6 entry mode 4; bit
// 7 no keepFieldStartOnDelete). Then each operation is a byte choosing it
// from the table below and the bytes of its positions and counts. After
// each operation the cursor and the buffer address must lie in the window,
// every protected bit must follow its protecting bits, the field list must
// be in position order with no two equal starts, and the display must show
// what the memory holds in the window's band; each read-back's text must
// end with its framing, and the transmit buffer must empty on every flush
// that the display kernel takes.
#include <array>
#include <cstdint>
#include <cstdlib>

#include "blockstore/cellflags.h"
#include "framework/controlchars.h"
#include "framework/kernelerrors.h"
#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "fuzzbytes.h"
#include "fuzzfail.h"
#include "teststore.h"

namespace ql::fuzz {

namespace {

using ql::block::BlockField;
using ql::block::BlockMemory;
using ql::block::BlockStoreOptions;
using ql::block::BlockWindow;
using ql::block::FieldDefinition;
using ql::block::test::StoreSession;

// A window place whose two coordinates have already been read, so a caller can pass both on
// without drawing them inside one argument list.
struct Position {
  int32_t row;
  int32_t column;
};
// A region in memory rows and window columns, both ends included: the whole memory is 0, 0, Rows()
// - 1, Columns() - 1. The end column is drawn apart from the start column and may lie left of it.
struct Area {
  int32_t row;
  int32_t column;
  int32_t endRow;
  int32_t endColumn;
};
struct Move {
  int32_t count;
  int32_t kind;
  int32_t downKind;
};

// What the operations read their arguments from, one byte after another
// (each argument read into a name of its own first: the order of a call's
// arguments is the compiler's).
struct Context {
  StoreSession& session;
  // A reference, so the const methods below can still consume input; calling one twice gives two
  // different draws, never the same value again.
  FuzzBytes& in;
  // Looked up on each call, not kept in the context, since operations here may change the window
  // or resize the memory behind it.
  BlockWindow& Window() const { return *session.Store().CurrentWindow(); }
  BlockMemory& Memory() const { return *session.Store().Memory(); }
  // A window row or column, now and then one beyond either edge.
  int32_t Row() const { return static_cast<int32_t>(in.Below(Window().Height() + 2)) - 1; }
  // Gives -1 to Width() + 1, so 80 columns give -1 to 81. Column 80 is the place past the last
  // column that Check still allows the cursor, and 81 lies beyond even that.
  int32_t Column() const { return static_cast<int32_t>(in.Below(Window().Width() + 3)) - 1; }
  // Gives -1 to Rows(), one outside the memory at either end: 72 rows give -1 to 72.
  int32_t MemoryRow() const { return static_cast<int32_t>(in.Below(Memory().Rows() + 2)) - 1; }
  // The bound is included, hence the + 1: Count(3) gives 0 to 3, and a count of zero is a case the
  // store has to take too.
  int32_t Count(int32_t most) const { return static_cast<int32_t>(in.Below(static_cast<size_t>(most) + 1)); }
  int32_t Kind() const { return static_cast<int32_t>(in.Below(8)); }
  bool Flag() const { return in.Byte() & 1; }
  // The row is always drawn before the column. Saved inputs depend on that order, so swapping the
  // two changes what they replay.
  Position At() const {
    const int32_t row = Row();
    return {row, Column()};
  }
  Move MoveBy(int32_t most) const {
    const int32_t count = Count(most);
    const int32_t kind = Kind();
    return {count, kind, Kind()};
  }
  // High byte first: the bytes 12 and 34 (hex) give 0x1234. The first read needs its own statement
  // because the operands of | may be evaluated in either order.
  uint16_t Word() const {
    const uint8_t high = in.Byte();
    return static_cast<uint16_t>(high << 8 | in.Byte());
  }
  // One byte serves two members: 0xA3 gives 0xA3 for the first and 0x0A for the second, so the
  // upper four bits show up in both. The third is fixed at 15.
  CellAttr Attribute() const {
    const uint8_t bits = in.Byte();
    return {bits, static_cast<uint8_t>(bits >> 4), 15};
  }
  // Takes two bytes, the flags and then the attribute. Flags of 0x35 give type 5, protected and a
  // tab stop, neither modified nor implicit; bit 7 is ignored. Members in a braced list are
  // initialised in order, so the attribute's read has a fixed place.
  FieldDefinition Definition() const {
    const uint8_t bits = in.Byte();
    return {.attribute = Attribute(),
            .type = bits & 7,
            .modified = (bits & 0x08) != 0,
            .isProtected = (bits & 0x10) != 0,
            .tabStop = (bits & 0x20) != 0,
            .implicit = (bits & 0x40) != 0};
  }
  // A region in memory rows and columns, from a window position.
  Area Region() const {
    // Row() can be -1, so with the window's top at memory row 24 the region may start at row 23,
    // just above the window. With the top at 0 it starts before the memory.
    const int32_t row = Window().MemoryTop() + Row();
    const int32_t column = Column();
    // The end row is never above the start, but it can run past the last memory row, so the memory
    // has to clip it.
    const int32_t endRow = row + Count(3);
    return {row, column, endRow, Column()};
  }
};

using Operation = void (*)(const Context& c);

// Memory operations show nothing themselves; what the window shows is
// repainted after them as the store's own callers do.
void RepaintedAfter(const Context& c) { c.Window().RepaintAll(); }

// The text a read-back gathered in the emptied transmit buffer.
template <typename Read>
std::u16string_view ReadBack(const Context& c, Read read) {
  // Emptied first so that the checks see this read's text alone and not what an earlier operation
  // left behind.
  c.session.Store().Transmit().Clear();
  read();
  // The result is a view, not a copy; look at it before anything else writes to the transmit
  // buffer.
  return c.session.Store().Transmit().Text();
}

void EndsWith(std::u16string_view text, std::u16string_view end, const char* what) {
  // The length test has to come first: the sizes are unsigned, and a text shorter than the ending
  // would make the subtraction wrap round.
  if (text.size() < end.size() || text.substr(text.size() - end.size()) != end) Fail(what);
}

// What the kernel can be told to answer to a send. The flush operation treats TE_BUFFERFULL alone
// as a refusal; after the other three, a missing connection included, the buffer must be empty.
constexpr int32_t kSendAnswers[] = {TE_OK, TE_QUEUED, TE_BUFFERFULL, TE_COMMS_NOTCONNECTED};

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. An entry's place in the table is its number in the input, so moving one changes what
// saved inputs do.
constexpr Operation kOperations[] = {
    // The cursor and the buffer address.
    [](const Context& c) {
      const Position at = c.At();
      c.Window().MoveCursor(at.row, at.column, c.Flag());
    },
    [](const Context& c) {
      // Names a memory row, not a window row, so the target may lie outside the band the window
      // shows at present.
      const int32_t row = c.MemoryRow();
      const int32_t column = c.Column();
      c.Window().MoveCursorInMemory(row, column, c.Flag());
    },
    [](const Context& c) {
      const Position at = c.At();
      c.Window().SetBufferAddress(at.row, at.column);
    },
    [](const Context& c) { c.Window().CarriageReturn(); },
    [](const Context& c) { c.Window().Home(c.Kind()); },
    [](const Context& c) { c.Window().HomeDown(); },
    [](const Context& c) {
      // Up to 50 rows is more than twice the tallest window of 24, so one call can pass the
      // window's edge more than once.
      const int32_t count = c.Count(50);
      c.session.Store().CursorUp(count, c.Kind());
    },
    [](const Context& c) {
      const int32_t count = c.Count(50);
      c.session.Store().CursorDown(count, c.Kind());
    },
    [](const Context& c) {
      // 170 cells are more than two rows of 80 columns, so a single move can meet the row end
      // repeatedly and the window's last row as well.
      const Move move = c.MoveBy(170);
      c.session.Store().CursorLeft(move.count, move.kind, move.downKind);
    },
    [](const Context& c) {
      const Move move = c.MoveBy(170);
      c.session.Store().CursorRight(move.count, move.kind, move.downKind);
    },
    [](const Context& c) {
      const Move move = c.MoveBy(3);
      c.session.Store().Tab(move.count, move.kind, move.downKind);
    },
    [](const Context& c) {
      const Move move = c.MoveBy(3);
      c.session.Store().BackTab(move.count, move.kind, move.downKind);
    },
    [](const Context& c) { c.Window().AdvanceBufferColumn(c.Count(170)); },
    [](const Context& c) { c.Window().AdvanceBufferRow(c.Count(50)); },
    [](const Context& c) {
      // The column may be -1 or past the right edge, so setting and clearing tab stops is tried
      // outside the row too.
      const int32_t column = c.Column();
      if (c.Flag())
        c.session.Harness().Session().Tabs().Set(column);
      else
        c.session.Harness().Session().Tabs().Clear(column);
    },
    // Scrolling and paging.
    [](const Context& c) {
      const int32_t count = c.Count(30);
      c.Window().ScrollUp(count, c.Count(2));
    },
    [](const Context& c) { c.Window().ScrollDown(c.Count(30)); },
    [](const Context& c) { c.Window().PageForward(); },
    [](const Context& c) { c.Window().PageBack(); },
    [](const Context& c) {
      const int32_t count = c.Count(30);
      // No other operation passes a tilde as its fill, which helps to trace such cells in a
      // failing display back to this scroll. Most of the fills below have a character of their own
      // for the same use.
      c.Window().ScrollMemoryUp(count, u'~', c.Attribute());
    },
    [](const Context& c) {
      const int32_t row = c.MemoryRow();
      c.Window().ScrollTo(row, c.Count(3));
    },
    [](const Context& c) { c.Memory().SetRowsInUse(c.MemoryRow() + 1); },
    // Fields.
    [](const Context& c) {
      const Position at = c.At();
      c.Window().DefineField(c.Window().PageKey(), at.row, at.column, c.Definition());
    },
    [](const Context& c) { c.Window().DefineFieldAtBufferAddress(c.Definition()); },
    [](const Context& c) {
      const int32_t row = c.Row();
      const int32_t column = c.Column();
      const CellAttr attribute = c.Attribute();
      // The word is drawn before the flag although it comes after it in the call; the flag is then
      // the one read left in the argument list.
      const uint16_t word = c.Word();
      c.Window().DefineFieldFromFlags(c.Window().PageKey(), row, column, attribute, c.Flag(), word);
    },
    [](const Context& c) { c.Window().DefineRowField(c.Window().PageKey(), c.MemoryRow()); },
    [](const Context& c) { c.Window().DefineDefaultFields(c.Window().PageKey()); },
    [](const Context& c) { c.Window().RelayoutFields(); },
    [](const Context& c) {
      const Position at = c.At();
      const int32_t endRow = at.row + c.Count(3);
      c.Window().RelayoutFieldsIn(at.row, at.column, endRow, c.Column());
    },
    [](const Context& c) { c.Window().TabToField(static_cast<int32_t>(c.in.Below(5)) - 2); },
    [](const Context& c) { c.Window().NextField(); },
    [](const Context& c) { c.Window().PreviousField(); },
    [](const Context& c) { c.Window().SkipToNextField(); },
    [](const Context& c) {
      // There may be no field at the cursor; the operation then does nothing and Check still runs.
      if (BlockField* field = c.Window().FieldAtCursor()) c.Window().ValidateField(*field);
    },
    [](const Context& c) { c.Window().ResetModified(); },
    [](const Context& c) { c.Window().SetBlockMode(c.Flag()); },
    [](const Context& c) { c.Window().SetPageKey(c.Count(2)); },
    // Attributes.
    [](const Context& c) {
      const CellAttr attribute = c.Attribute();
      const int32_t row = c.Row();
      const int32_t column = c.Column();
      c.Window().ApplyAttributes(attribute, row, column, c.Count(63), true);
    },
    [](const Context& c) {
      const CellAttr attribute = c.Attribute();
      const int32_t row = c.Row();
      c.Window().PutAttributeAt(attribute, row, c.Column());
    },
    // The memory's own operations.
    [](const Context& c) {
      const Area a = c.Region();
      c.Memory().InsertChar(a.row, a.column, a.endRow, a.endColumn, u'i', c.Flag());
      RepaintedAfter(c);
    },
    [](const Context& c) {
      const Area a = c.Region();
      c.Memory().DeleteChar(a.row, a.column, a.endRow, a.endColumn, u'd');
      RepaintedAfter(c);
    },
    [](const Context& c) {
      const Area a = c.Region();
      // The same range, 0 to 2, as the operation that sets the window's page key, so the fill may
      // or may not match the key in use.
      const int32_t page = c.Count(2);
      c.Memory().FillRegion(page, a.row, a.column, a.endRow, a.endColumn, u'r', c.Attribute());
      RepaintedAfter(c);
    },
    [](const Context& c) {
      const Area a = c.Region();
      const CellAttr attribute = c.Attribute();
      c.Memory().FillRows(a.row, a.column, a.endRow, a.endColumn, u'w', attribute, c.Flag());
      RepaintedAfter(c);
    },
    [](const Context& c) {
      const Area a = c.Region();
      const CellAttr attribute = c.Attribute();
      c.Memory().FillUnprotected(a.row, a.column, a.endRow, a.endColumn, u'u', attribute, c.Flag());
      RepaintedAfter(c);
    },
    [](const Context& c) {
      const Area a = c.Region();
      // No repaint follows here. Check compares the display with the memory straight afterwards,
      // so clearing these bits must not change what the window ought to show.
      c.Memory().ClearFieldBits(a.row, a.column, a.endRow, a.endColumn);
    },
    [](const Context& c) {
      const Area a = c.Region();
      c.Memory().ResetAttributes(a.row, a.column, a.endRow, a.endColumn);
      RepaintedAfter(c);
    },
    [](const Context& c) {
      // Delimiters, tab stops, highlights, graphics and message starts;
      // the protected bit follows.
      const int32_t row = c.Window().MemoryTop() + c.Row();
      const int32_t column = c.Column();
      // The mask keeps bits 4 to 11 and bit 13, so 0xFFFF becomes 0x2FF0. WithProtection then
      // works out the protected bit; a raw word could break the rule between it and its protecting
      // bits by the test's own doing.
      const uint16_t bits = static_cast<uint16_t>(c.Word() & 0x2FF0);
      c.Memory().SetFlags(row, column, 0xFFFF, ql::block::WithProtection(bits));
    },
    [](const Context& c) {
      const int32_t row = c.Window().MemoryTop() + c.Row();
      const int32_t column = c.Column();
      c.Memory().PutChar(row, column, static_cast<char16_t>(u'A' + c.in.Below(26)));
      RepaintedAfter(c);
    },
    [](const Context& c) {
      const int32_t count = c.Count(30);
      c.Memory().ScrollRowsUp(count, u's', c.Attribute());
      RepaintedAfter(c);
    },
    [](const Context& c) {
      const int32_t row = c.MemoryRow();
      // The last row can lie up to 30 below the first and beyond the memory's end, and the first
      // can be -1 or Rows().
      const int32_t last = row + c.Count(30);
      c.Memory().InsertRow(row, last, u'n', c.Attribute());
      RepaintedAfter(c);
    },
    [](const Context& c) {
      const int32_t row = c.MemoryRow();
      const int32_t last = row + c.Count(30);
      c.Memory().DeleteRow(row, last, u'x', c.Attribute());
      RepaintedAfter(c);
    },
    [](const Context& c) { c.Memory().ClearFields(); },
    // Showing and hiding.
    [](const Context& c) { c.Window().Hide(); },
    [](const Context& c) { c.Window().Show(true); },
    // Characters: host text through the parser, a keyboard character queued
    // before it, and the window's own calls.
    [](const Context& c) {
      const int32_t length = c.Count(8);
      c.session.Harness().Feed(c.in.Take(static_cast<size_t>(length)));
    },
    [](const Context& c) {
      c.session.Harness().Session().QueueInputChar(static_cast<char16_t>(u'a' + c.in.Below(26)));
      // Feeding an empty text runs the parser with no host bytes, so the queued character is
      // handled now and not mixed with a later feed.
      c.session.Harness().Feed("");
    },
    [](const Context& c) {
      // A bound of 0 fixes the count at zero; just the two kinds are wanted, and MoveBy draws them
      // in a settled order.
      const Move move = c.MoveBy(0);
      c.session.Store().WriteChar(static_cast<char16_t>(u'A' + c.in.Below(26)), move.kind, move.downKind);
    },
    [](const Context& c) { c.Window().OverwriteChar(u'o'); },
    [](const Context& c) {
      const Position at = c.At();
      const int32_t kind = c.Count(3);
      c.Window().InsertChar(at.row, at.column, u'+', kind, c.Flag());
    },
    [](const Context& c) {
      const Position at = c.At();
      c.session.Store().DeleteChar(at.row, at.column, c.Count(3));
    },
    [](const Context& c) { c.Window().InsertLine(c.Row()); },
    [](const Context& c) { c.Window().DeleteLine(c.Row()); },
    [](const Context& c) {
      const Position at = c.At();
      c.Window().LeaveFieldStart(at.row, at.column);
    },
    [](const Context& c) { c.Window().SetCurrentAttribute(c.Attribute()); },
    [](const Context& c) { c.Window().PutAttributeAtCursor(c.Attribute()); },
    [](const Context& c) { c.Window().SetWriteAtCursor(c.Flag()); },
    [](const Context& c) { c.Window().SetRowErase(c.Flag()); },
    // Fills and erasures.
    [](const Context& c) {
      const Position at = c.At();
      const int32_t endRow = at.row + c.Count(3);
      const int32_t endColumn = c.Column();
      // The attribute gets its own statement because the call below still draws a count; with both
      // in the argument list their order would be open.
      const CellAttr attribute = c.Attribute();
      c.Window().Fill(at.row, at.column, endRow, endColumn, u'f', attribute, c.Count(3));
    },
    [](const Context& c) {
      const Position at = c.At();
      const int32_t endRow = at.row + c.Count(3);
      const int32_t endColumn = c.Column();
      const CellAttr attribute = c.Attribute();
      c.Window().Erase(at.row, at.column, endRow, endColumn, u'e', attribute, c.Flag());
    },
    [](const Context& c) {
      const int32_t mode = c.Count(15);
      const CellAttr attribute = c.Attribute();
      c.Window().EraseField(mode, u'_', attribute, c.Count(3));
    },
    [](const Context& c) {
      const int32_t mode = c.Count(15);
      const CellAttr attribute = c.Attribute();
      c.Window().EraseLine(mode, u'_', attribute, c.Count(3));
    },
    [](const Context& c) {
      const int32_t mode = c.Count(15);
      const CellAttr attribute = c.Attribute();
      c.Window().EraseDisplay(mode, u'_', attribute, c.Count(3));
    },
    [](const Context& c) {
      const int32_t kind = c.Count(2);
      c.Window().ClearScreen(kind, u'c', c.Attribute());
    },
    [](const Context& c) { c.Window().ClearMemory(u' '); },
    [](const Context& c) {
      // A whole number of window heights, one to four: a 24-row window gives 24, 48, 72 or 96
      // memory rows. A layout of ten pages therefore always shrinks here, and the window and its
      // fields must survive that.
      const int32_t rows = c.Window().Height() * (1 + c.Count(3));
      c.session.Store().ResizeMemory(rows, c.Memory().Columns(), c.Flag());
      RepaintedAfter(c);
    },
    // Read-back and the transmit buffer.
    [](const Context& c) {
      const Area a = c.Region();
      const std::u16string_view text =
          ReadBack(c, [&] { c.Memory().ReadUnformatted(a.row, a.column, a.endRow, a.endColumn); });
      // The closing CR is asked for when the region starts inside the memory, since then it holds
      // at least one row. A start at -1 or past the last row may rightly give no text.
      if (a.row >= 0 && a.row <= a.endRow && a.row < c.Memory().Rows())
        EndsWith(text, u"\r", "unformatted rows without their CR");
    },
    [](const Context& c) {
      const Area a = c.Region();
      const int32_t kind = c.Count(3);
      const std::u16string_view text =
          ReadBack(c, [&] { c.Memory().ReadWithAddresses(a.row, a.column, a.endRow, a.endColumn, kind); });
      // The start is required even for a region outside the memory, unlike the CR below. The
      // length is tested first so that the indexes up to 4 are valid; characters 2 and 3 may be
      // anything.
      if (text.size() < 5 || text[0] != ql::kEsc || text[1] != ql::kVt || text[4] != ql::kSi)
        Fail("rows with addresses without their start");
      if (a.row >= 0 && a.row <= a.endRow && a.row < c.Memory().Rows())
        EndsWith(text, u"\r", "rows with addresses without CR");
    },
    [](const Context& c) {
      const Area a = c.Region();
      const bool keep = c.Flag();
      const std::u16string_view text =
          ReadBack(c, [&] { c.Memory().ReadText(a.row, a.column, a.endRow, a.endColumn, keep); });
      // Without keep, a text must not end in CR LF; with keep set nothing is asked of the ending.
      if (!keep && text.size() >= 2 && text.substr(text.size() - 2) == u"\r\n") Fail("text ending in a blank row");
    },
    [](const Context& c) {
      if (const BlockField* field = c.Window().FieldAtCursor()) {
        const std::u16string_view text = ReadBack(c, [&] { c.Memory().ReadFieldData(*field); });
        // At least three characters, the first of them DC1. A field with no data still has to give
        // that much.
        if (text.size() < 3 || text[0] != ql::kDc1) Fail("field data without its address");
      }
    },
    [](const Context& c) {
      const int32_t page = c.Count(2);
      const int32_t kind = c.Count(5);
      // Reads the whole memory, last row and column included. The text is not judged; the call is
      // made to see that it copes with every field layout and leaves the display in step.
      ReadBack(c, [&] { c.Memory().ReadFields(page, 0, 0, c.Memory().Rows() - 1, c.Memory().Columns() - 1, kind); });
    },
    [](const Context& c) {
      const int32_t kind = c.Count(2);
      const std::u16string_view text = ReadBack(c, [&] { c.Window().ReadBack(kind); });
      const BlockStoreOptions& options = c.session.Store().Options();
      // Format 1 must begin with ESC and have at least five characters. Format 0 must end in CR,
      // but only outside block mode; format 2 is left unjudged here.
      if (options.readFormat == 1 && (text.size() < 5 || text[0] != ql::kEsc))
        Fail("a read-back without its address");
      if (options.readFormat == 0 && !c.Window().BlockMode()) EndsWith(text, u"\r", "the window's rows without CR");
    },
    [](const Context& c) {
      const Position at = c.At();
      const int32_t endRow = at.row + c.Count(3);
      const int32_t endColumn = c.Column();
      // The last count is drawn inside the lambda, after the buffer is cleared and after the other
      // four values, so the order of reads stays fixed.
      ReadBack(c, [&] { c.Window().ReadBackRegion(at.row, at.column, endRow, endColumn, c.Count(3)); });
    },
    [](const Context& c) {
      ql::block::BlockTransmitBuffer& buffer = c.session.Store().Transmit();
      // Without the added text the flush works on whatever earlier operations left, which may be
      // nothing at all.
      if (c.Flag()) buffer.AppendText(u"block");
      c.session.Harness().Kernel().sendResult = kSendAnswers[c.in.Below(std::size(kSendAnswers))];
      // Measured after the append, so it counts everything this flush has to send.
      const size_t before = buffer.Length();
      const int32_t result = buffer.Flush(true);
      if (result == TE_BUFFERFULL) {
        // A refusal must keep the text for another try: if the length was 5 it must still be 5,
        // and the buffer must not count as sent. With nothing to send there is nothing to lose, so
        // that case is passed over.
        if (before > 0 && (buffer.Length() != before || buffer.Sent())) Fail("a refused flush lost its text");
      } else if (buffer.HasData() || !buffer.Sent()) {
        Fail("a flush the kernel took left text in the buffer");
      }
    },
};

// Most switches are inverted, so two zero bytes leave the booleans true and the read format 0.
// Settings of 0x25 give read format 1, no skipping of attribute cells and one default field, with
// the rest as for zero. Of the layout byte just the top three bits are used here; TestOneInput
// reads the lower five.
BlockStoreOptions Options(uint8_t settings, uint8_t layout) {
  BlockStoreOptions options;
  // Two bits choose among four entries, so format 2 stands twice and no value falls outside the
  // table.
  const int32_t formats[] = {0, 1, 2, 2};
  options.readFormat = formats[settings & 3];
  options.skipAttributeCell = !(settings & 0x04);
  options.fieldsFromList = !(settings & 0x08);
  options.tabWrapsInPage = !(settings & 0x10);
  options.defaultFields = (settings & 0x20) ? 1 : 2;
  options.rightWrapKind = (settings & 0x40) ? 1 : 2;
  options.autoSkip = !(settings & 0x80);
  options.downWrapKind = (layout & 0x20) ? 4 : 2;
  options.entryMode = (layout & 0x40) ? 4 : 2;
  options.keepFieldStartOnDelete = !(layout & 0x80);
  return options;
}

void Check(StoreSession& session) {
  const BlockWindow* window = session.Store().CurrentWindow();
  if (!window) Fail("no current window");
  const auto cursor = window->Cursor();
  // The cursor's column may equal Width(), the pending place after a row's last cell. The buffer
  // address below has no such place and must stay under Width().
  if (cursor.row < 0 || cursor.row >= window->Height() || cursor.column < 0 || cursor.column > window->Width())
    Fail("the cursor outside the window");
  const auto buffer = window->BufferAddress();
  if (buffer.row < 0 || buffer.row >= window->Height() || buffer.column < 0 || buffer.column >= window->Width())
    Fail("the buffer address outside the window");
  const BlockField* previous = nullptr;
  for (const BlockField* field = session.Store().Memory()->Fields().Head(); field; field = field->NextInList()) {
    // Comparing neighbours is enough: if each field strictly follows the one before it, the whole
    // list is ordered and no two starts are equal.
    if (previous && !field->Follows(*previous)) Fail("fields out of position order, or two with one start");
    previous = field;
  }
  // The text is worked out a second time only on failure. The temporary string lives until the end
  // of that statement, so the pointer from c_str() is valid throughout the call to Fail.
  if (!ql::block::test::Disagreement(session).empty()) Fail(ql::block::test::Disagreement(session).c_str());
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // Built on the first input and shared by all later ones, while the session below is new each
  // time. Nothing an input does may be kept in the module, or a failure would depend on the inputs
  // run before it.
  static EmulModule module(ql::block::test::Descriptor());
  StoreSession session(module);
  const int32_t windowRows[] = {24, 12, 6, 24};
  const int32_t pages[] = {1, 2, 3, 10};
  const int32_t rows = windowRows[data[1] & 3];
  // Memory is a whole number of windows. A layout byte of 0x15 gives 12 rows, 40 columns and 3
  // pages, so 36 memory rows.
  session.Layout(Options(data[0], data[1]), rows, (data[1] & 0x04) ? 40 : 80, rows * pages[(data[1] >> 3) & 3]);
  FuzzBytes in(data + 2, size - 2);
  const Context context{session, in};
  // Choosing an operation uses up input, so the loop ends even when the operation itself draws
  // nothing.
  while (!in.Empty()) {
    kOperations[in.Below(std::size(kOperations))](context);
    // Checked after each operation and not once at the end, so the last operation run is the one
    // that broke a rule.
    Check(session);
  }
  return 0;
}

}  // namespace ql::fuzz

// The entry point libFuzzer looks up by its unmangled name, hence the C linkage. The data belongs
// to the fuzzer and must not be changed, and 0 is the ordinary return value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
