// The IBM 3151 on arbitrary host bytes, writing into the real display
// model. The first byte chooses the settings (bits 0-2 the size mode,
// taken modulo 5, the custom one 40 x 100; bit 3 the IBM 3101 personality;
// bits 4-5 the operating mode, taken modulo 3; bit 6 LineWrap on; bit 7
// Scroll Loop) and the second the size of the pieces the rest is fed in
// (its low six bits), so that sequences arrive split across calls; its
// bit 6 places the cursor (message 8403) after each piece at the row and
// column of the piece's first two bytes, and its bit 7 starts in the
// sequence set the first byte names, modulo 6. With bit 6 the third byte
// of a piece also presses a key after it: its value modulo 130 names the
// emulation key, 0 typing the byte itself as a character. After every piece the
// display has the terminal's size and holds the cursor, the partitions lie
// one below the other inside the screen and inside CellBuffer, the
// position lies in the addressed partition, and the field table is sorted
// with each partition's entries contiguous from its default entry, every
// other entry on a field-attribute cell of its partition. Replies, reads,
// setup-group writes and prints run through the output buffer: a piece the
// session does not take whole (a long read or print holds host input) is
// fed on after polls until it is; once no transfer runs the buffer is
// empty. Printing goes to the kernel's printer, the auxiliary port names
// no device.
#include <algorithm>
#include <cstdint>
#include <string>

#include "api/emulationmessages.h"
#include "emulbase/emulmodule.h"
#include "framework/propertydef.h"
#include "fuzzfail.h"
#include "term3151/term3151ex.h"
#include "term3151/term3151keys.h"
#include "term3151/term3151module.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::term3151::FieldEntry;
using ql::term3151::PartitionRecord;
using ql::term3151::Term3151;
using ql::term3151::Term3151Ex;
using Properties = ql::term3151::TTerm3151Properties;

void Set(ql::testing::EmulationHarness& harness, const char16_t* name, int32_t value) {
  harness.Session().PropertySets().SetValue(name, kPropInteger, &value);
}

void SetFlag(ql::testing::EmulationHarness& harness, const char16_t* name, bool value) {
  harness.Session().PropertySets().SetValue(name, kPropBoolean, &value);
}

void SetText(ql::testing::EmulationHarness& harness, const char16_t* name, const char16_t* value) {
  harness.Session().PropertySets().SetValue(name, kPropWideText, value);
}

// A read or print of the largest screen leaves in fewer polls than this.
constexpr int32_t kPollsPerPiece = 200;

void Choose(ql::testing::EmulationHarness& harness, uint8_t settings) {
  const int32_t size = settings % 8 % Properties::kSizeModes;
  if (size == Properties::kSizeCustom) {
    Set(harness, u"CustomHeight", 40);
    Set(harness, u"CustomWidth", 100);
  }
  Set(harness, u"SizeMode", size);
  if (settings & 0x08) Set(harness, u"personality", Properties::kPersonality3101);
  Set(harness, u"OperatingMode", (settings >> 4) % 4 % 3);
  if (settings & 0x40) SetFlag(harness, u"LineWrap", true);
  if (settings & 0x80) Set(harness, u"Scroll", Properties::kScrollLoop);
  Set(harness, u"PassOutDevice", Properties::kPassOutPrinter);
  SetText(harness, u"AuxPort", u"");
}

void Check(const Term3151& terminal, ql::testing::EmulationHarness& harness) {
  if (harness.Rows() != terminal.ScreenRows() + 1 || harness.Columns() != terminal.ScreenColumns())
    Fail("the display has another size");
  const auto [row, column] = harness.Cursor();
  if (row < 0 || row >= harness.Rows() || column < 0 || column >= harness.Columns()) Fail("the cursor off the display");
  const int32_t count = terminal.PartitionCount();
  if (count < 1 || count > Term3151::kPartitions) Fail("a partition count out of range");
  int32_t top = 0;
  int32_t cells = 0;
  for (int32_t p = 0; p < count; ++p) {
    const PartitionRecord& partition = terminal.Partition(p);
    if (partition.Cells != cells || partition.Top != top || partition.Left != 0 ||
        partition.Columns != terminal.ScreenColumns() || partition.Rows < 1)
      Fail("a partition not below the one before");
    top += partition.Rows;
    cells += partition.Rows * partition.Columns;
    if (cells > Term3151::kCellBufferCells) Fail("a partition beyond CellBuffer");
    if (partition.CursorRow < partition.Top || partition.CursorRow >= top || partition.CursorColumn < 0 ||
        partition.CursorColumn >= partition.Columns)
      Fail("a stored cursor off its partition");
  }
  if (top != terminal.ScreenRows()) Fail("partitions that do not fill the screen");
  const PartitionRecord& addressed = terminal.Partition(terminal.AddressedPartition());
  const auto position = terminal.Position();
  if (position.row < addressed.Top || position.row >= addressed.Top + addressed.Rows || position.column < 0 ||
      position.column >= addressed.Columns)
    Fail("the position off the addressed partition");
  if (terminal.FieldCount() < count || terminal.FieldCount() > Term3151::kMaxFields) Fail("a field count out of range");
  int32_t previous = -1;
  int32_t partition = -1;
  for (int32_t i = 0; i < terminal.FieldCount(); ++i) {
    const FieldEntry& entry = terminal.Field(i);
    const int32_t at = entry.Row * terminal.ScreenColumns() + entry.Column;
    if (at <= previous) Fail("a field table out of order");
    previous = at;
    if (partition + 1 < count && entry.Row == terminal.Partition(partition + 1).Top && entry.Column == 0) ++partition;
    if (partition < 0 || entry.Row >= terminal.Partition(partition).Top + terminal.Partition(partition).Rows)
      Fail("a field outside its partition's run");
    const PartitionRecord& owner = terminal.Partition(partition);
    const bool isDefault = entry.Row == owner.Top && entry.Column == 0;
    const int32_t cell = owner.Cells + (entry.Row - owner.Top) * owner.Columns + entry.Column;
    if (!isDefault && (terminal.BufferFlag(cell) & ql::term3151::kFlagKindMask) != ql::term3151::kFlagFieldAttribute)
      Fail("an entry without its attribute cell");
  }
  if (partition != count - 1) Fail("a partition without its default entry");
  if (terminal.OutputCount() < 0 || terminal.PrintPosition() < 0 ||
      terminal.PrintPosition() + terminal.OutputCount() > Term3151::kOutputBufferChars)
    Fail("the output buffer overrun");
  if (!terminal.TransferRunning() && terminal.OutputCount() != 0) Fail("output left behind without a transfer");
}

// The piece fed as the kernel feeds host data: what the session holds back
// comes after the polls that let the transfer under way go on.
void Deliver(ql::testing::EmulationHarness& harness, const uint8_t* data, uint32_t length) {
  uint32_t taken = 0;
  for (int32_t polls = 0; taken < length; ++polls) {
    if (polls > kPollsPerPiece) Fail("host input held for good");
    const int32_t got = harness.Session().DisplayString(data + taken, length - taken, 0);
    if (got < 0 || static_cast<uint32_t>(got) > length - taken) Fail("more taken than given");
    taken += static_cast<uint32_t>(got);
    if (got > 0) polls = 0;
  }
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The module's tables are compiled once; each input has a session of
  // its own.
  static EmulModule module(ql::term3151::Descriptor());
  ql::testing::EmulationHarness harness(module);
  Choose(harness, data[0]);
  auto& terminal = static_cast<Term3151Ex&>(harness.Emulation());
  const size_t piece = data[1] % 64 + 1;
  const bool placeCursor = (data[1] & 0x40) != 0;
  if (data[1] & 0x80) terminal.SetWantedSet(data[0] % ql::term3151::kSetCount);
  for (size_t at = 2; at < size; at += piece) {
    const auto length = static_cast<uint32_t>(std::min(piece, size - at));
    Deliver(harness, data + at, length);
    Check(terminal, harness);
    if (placeCursor && length >= 2) {
      int32_t row = data[at] % 100;
      int32_t column = data[at + 1] % 220;
      EmSetCursorRequest request{&row, &column};
      harness.Message(kEmMsgSetCursor, 0, &request);
      Check(terminal, harness);
    }
    if (placeCursor && length >= 3) {
      const uint8_t byte = data[at + 2];
      if (byte % 130 == 0)
        harness.Type(std::u16string(1, static_cast<char16_t>(byte)));
      else
        harness.PressKey(byte % 130);
      // What the key queued runs at the next poll; a held screen is let go,
      // as the host's data wait for it.
      harness.Feed("");
      if (terminal.Hold()) harness.PressKey(ql::term3151::kKeyHold);
      Check(terminal, harness);
    }
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
