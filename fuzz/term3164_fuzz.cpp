// The IBM 3164 on arbitrary host bytes, writing into the real display
// model. The first byte chooses the settings (bits 0-1 the size, taken
// modulo 3, the custom one 100 x 40; bit 2 Block mode; bit 3 LineWrap off;
// bit 4 Scroll OFF; bit 5 EnablePrgColor off; bit 6 tabs by column; bit 7
// every other piece in the operator's context, as locally executed keys
// run) and the second the size of the pieces the rest is fed in (its low
// six bits), so that sequences and the bytes after ESC 3, ESC 4 and ESC x 9
// arrive split across calls; its bit 6 places the operator's cursor
// (message 8403) after each piece at the row and column of the piece's
// first two bytes, and its bit 7 starts in the sequence table the first
// byte names, modulo 5. A piece whose first byte has bit 7 set is followed
// by a press of the emulation key its last byte names (modulo 118), so that
// the keyboard's local functions, local execution, the reads and the
// reports mix with host data. After every piece the kernel's cursor must
// lie on the display, every page of every partition inside page memory
// with its cursor and viewport on it, and every page's field table in page
// order; host input paused by a key or a transmission must resume within
// bounded polls, and at the end every transmission must drain.
#include <algorithm>
#include <cstdint>

#include "api/emulationmessages.h"
#include "emulbase/emulmodule.h"
#include "framework/propertydef.h"
#include "fuzzfail.h"
#include "term3164/term3164ex.h"
#include "term3164/term3164module.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::term3164::Partition;
using ql::term3164::PageRecord;
using ql::term3164::Term3164;
using ql::term3164::Term3164Ex;
using Properties = ql::term3164::TTerm3164Properties;

void Set(ql::testing::EmulationHarness& harness, const char16_t* name, int32_t value) {
  harness.Session().PropertySets().SetValue(name, kPropInteger, &value);
}

void SetFlag(ql::testing::EmulationHarness& harness, const char16_t* name, bool value) {
  harness.Session().PropertySets().SetValue(name, kPropBoolean, &value);
}

void Choose(ql::testing::EmulationHarness& harness, uint8_t settings) {
  if (settings % 4 % 3 == Properties::kSizeCustom) {
    Set(harness, u"custom_cols", 100);
    Set(harness, u"custom_lines", 40);
  }
  Set(harness, u"SizeMode", settings % 4 % 3);
  if (settings & 0x04) Set(harness, u"OperatingMode", Properties::kBlockMode);
  if (settings & 0x08) Set(harness, u"LineWrap", 0);
  if (settings & 0x10) Set(harness, u"Scroll", Properties::kScrollOff);
  if (settings & 0x20) SetFlag(harness, u"EnablePrgColor", false);
  if (settings & 0x40) Set(harness, u"TabKey", Properties::kTabByColumn);
}

bool FieldsInOrder(const ql::term3164::FieldTable& fields, const Partition& partition) {
  if (fields.count < 1 || fields.count > ql::term3164::FieldTable::kCapacity) return false;
  if (fields.entries[0].row != 0 || fields.entries[0].column != 0) return false;
  int32_t previous = 0;
  for (int32_t i = 1; i < fields.count; ++i) {
    const auto& entry = fields.entries[static_cast<size_t>(i)];
    if (entry.row < 0 || entry.row >= partition.pageRows || entry.column < 0 || entry.column >= partition.pageColumns)
      return false;
    const int32_t start = entry.row * partition.pageColumns + entry.column;
    if (start <= previous) return false;
    previous = start;
  }
  return true;
}

void Check(const Term3164& terminal, ql::testing::EmulationHarness& harness) {
  if (harness.Rows() != terminal.ScreenRows() + 3 || harness.Columns() != terminal.ScreenColumns() + 1)
    Fail("the display has another size");
  const auto [row, column] = harness.Cursor();
  if (row < 0 || row >= harness.Rows() || column < 0 || column >= harness.Columns()) Fail("the cursor off the display");
  if (terminal.PartitionCount() < 1 || terminal.PartitionCount() > Term3164::kPartitions)
    Fail("a partition count out of range");
  int32_t cells = 0;
  for (int32_t p = 0; p < terminal.PartitionCount(); ++p) {
    const Partition& partition = terminal.PartitionAt(p);
    if (partition.pageRows < 1 || partition.pageRows > Partition::kMaxSize || partition.pageColumns < 1 ||
        partition.pageColumns > Partition::kMaxSize)
      Fail("a page size out of range");
    if (partition.pageCount < 1 || partition.pageCount > Partition::kMaxPages) Fail("a page count out of range");
    if (partition.origin.row + partition.windowRows > terminal.ScreenRows() + 1 ||
        partition.origin.column + partition.windowColumns > terminal.ScreenColumns() + 1)
      Fail("a window off the display");
    for (int32_t g = 0; g < partition.pageCount; ++g) {
      const PageRecord& page = partition.pages[static_cast<size_t>(g)];
      if (page.firstCell != cells) Fail("a page not after the one before");
      cells += partition.PageCells();
      if (cells > Term3164::kPageMemoryCells) Fail("a page beyond page memory");
      if (page.cursor.row < 0 || page.cursor.row >= partition.pageRows || page.cursor.column < 0 ||
          page.cursor.column >= partition.pageColumns)
        Fail("a cursor off its page");
      if (page.viewport.row < 0 || page.viewport.column < 0 ||
          page.viewport.row + std::min(partition.windowRows, partition.pageRows) > partition.pageRows ||
          page.viewport.column + std::min(partition.windowColumns, partition.pageColumns) > partition.pageColumns)
        Fail("a viewport off its page");
      if (!FieldsInOrder(page.fields, partition)) Fail("a field table out of order");
    }
  }
}

// Host bytes as the kernel hands them: what the session leaves while its
// host input is paused (Hold, a key's local execution, a transmission
// draining) is offered again at the next polls; Hold is released when it
// holds the rest.
void Offer(ql::testing::EmulationHarness& harness, const Term3164Ex& terminal, const uint8_t* data, uint32_t length) {
  uint32_t taken = 0;
  for (int32_t poll = 0; taken < length && poll < 8000; ++poll) {
    const int32_t took = harness.Session().DisplayString(data + taken, length - taken, 0);
    if (took < 0 || static_cast<uint32_t>(took) > length - taken) Fail("more taken than offered");
    taken += static_cast<uint32_t>(took);
    if (taken < length && terminal.HoldOn()) harness.PressKey(ql::term3164::kKeyHold);
  }
  if (taken < length) Fail("host input that never resumes");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The module's tables are compiled once; each input has a session of
  // its own.
  static EmulModule module(ql::term3164::Descriptor());
  ql::testing::EmulationHarness harness(module);
  Choose(harness, data[0]);
  auto& terminal = static_cast<Term3164Ex&>(harness.Emulation());
  const size_t piece = data[1] % 64 + 1;
  const bool placeCursor = (data[1] & 0x40) != 0;
  const bool operatorPieces = (data[0] & 0x80) != 0;
  if (data[1] & 0x80) terminal.SetRequestedTable(data[0] % 5);
  bool operatorPiece = false;
  for (size_t at = 2; at < size; at += piece) {
    const auto length = static_cast<uint32_t>(std::min(piece, size - at));
    if (operatorPieces) {
      operatorPiece = !operatorPiece;
      terminal.SelectContext(operatorPiece);
    }
    Offer(harness, terminal, data + at, length);
    if (operatorPiece) terminal.SelectHostContext();
    Check(terminal, harness);
    if ((data[at] & 0x80) != 0) {
      harness.PressKey(data[at + length - 1] % 118);
      Check(terminal, harness);
    }
    if (placeCursor && length >= 2) {
      int32_t row = data[at] % 100;
      int32_t column = data[at + 1] % 220;
      EmSetCursorRequest request{&row, &column};
      harness.Message(kEmMsgSetCursor, 0, &request);
      Check(terminal, harness);
    }
  }
  // A page with its codes leaves 80 characters a poll.
  for (int32_t poll = 0; poll < 4000 && terminal.TransferRunning(); ++poll) harness.Session().DisplayString(nullptr, 0, 0);
  if (terminal.TransferRunning()) Fail("a transmission that never drains");
  Check(terminal, harness);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
