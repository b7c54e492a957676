// The BULL7800 terminal on arbitrary host bytes and store calls, writing
// into the real display model. The first byte chooses settings (bit 0 the
// 72-line scroll, bit 1 roll mode, bit 2 the insert flag, bit 3 form mode,
// bit 4 no auto skip, bit 5 Display8Bit, bit 6 Strip8thBit off), the
// second the page height (1 to 72). Then each step is a byte choosing an
// operation from the table below and the bytes of its arguments: host text
// (the terminal reset among it), and the store's operations the terminal's
// commands will call: fields defined from flag words, changed and removed
// one by one or in a region, the entry check at the cursor, the page
// validated, graphics characters, the cursor moved, a row read back, the
// page height and the mode changed; the terminal's own commands from a
// list (the three tables, the message line, graphics mode), every key and
// typed text in every mode, and the end of a transmission wait. After each
// step the cursor must lie in the window (or on the pending position past
// its last column), the display must show what the memory holds, the
// status row must be the display's 80-cell row after the page and the
// field list must be in position order with no two equal starts.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "api/moduleexports.h"
#include "blockstore/cellflags.h"
#include "bull7800/bull7800keys.h"
#include "bull7800/bull7800module.h"
#include "bull7800/vipex.h"
#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "fuzzbytes.h"
#include "fuzzfail.h"
#include "teststore.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::block::BlockField;
using ql::block::BlockWindow;
using ql::bull::TVIPProperties;
using ql::bull::VIPEx;

struct Context {
  VIPEx& terminal;
  ql::testing::EmulationHarness& harness;
  FuzzBytes& in;

  BlockWindow& Window() const { return *terminal.store.CurrentWindow(); }
  int32_t Row() { return static_cast<int32_t>(in.Below(80)) - 4; }
  int32_t Column() { return static_cast<int32_t>(in.Below(90)) - 4; }
  uint16_t FlagWord() { return static_cast<uint16_t>(in.Upto(0x3FFF)); }
  CellAttr Attribute() {
    const uint32_t flags = in.Byte() & 0x9B;
    return CellAttr{flags, 0, 15};
  }
};

using Operation = void (*)(Context& c);

void HostText(Context& c) {
  const std::string text = c.in.Take(c.in.Below(40) + 1);
  c.harness.Feed(text);
}

void Reset(Context& c) { c.harness.Feed("\x1b" "c"); }

void DefineField(Context& c) {
  const int32_t row = c.Row();
  const int32_t column = c.Column();
  const uint16_t flagWord = c.FlagWord();
  c.Window().DefineFieldFromFlags(1, row, column, c.Attribute(), false, flagWord);
}

void ModifyField(Context& c) {
  const int32_t row = c.Row();
  const int32_t column = c.Column();
  const int32_t mode = c.in.Byte() & 0x1F;
  const uint16_t flagWord = c.FlagWord();
  c.Window().ModifyField(1, row, column, mode, flagWord, c.Attribute());
}

void RemoveField(Context& c) {
  const int32_t row = c.Row();
  const int32_t column = c.Column();
  c.Window().RemoveFieldAt(row, column);
}

void RemoveFields(Context& c) {
  const int32_t row = c.Row();
  const int32_t column = c.Column();
  const int32_t endRow = c.Row();
  const int32_t endColumn = c.Column();
  c.Window().RemoveFieldsIn(row, column, endRow, endColumn);
}

void CheckEntry(Context& c) { c.Window().CheckEntryAtCursor(static_cast<char16_t>(c.in.Byte())); }

void Validate(Context& c) {
  int32_t row = 0, column = 0;
  c.Window().ValidateAllFields(row, column);
}

void Graphics(Context& c) {
  const auto character = static_cast<char16_t>(0x2500 + c.in.Below(0x40));
  const CellAttr attribute = c.Attribute();
  c.Window().WriteGraphicsChar(character, attribute, c.in.Byte() & 0x10);
}

void MoveCursor(Context& c) {
  const int32_t row = c.Row();
  const int32_t column = c.Column();
  c.terminal.store.MoveCursor(row, column, c.in.Byte() & 1);
}

void ReadRow(Context& c) {
  const int32_t row = c.Row();
  c.terminal.store.Transmit().Start(2);
  c.terminal.store.Memory()->ReadRowGraphics(row, static_cast<int32_t>(c.in.Below(100)));
  c.terminal.store.Transmit().Flush(true);
}

void PageHeight(Context& c) {
  TVIPProperties& wanted = c.terminal.Configuration();
  wanted.CustomPageHeight = static_cast<int32_t>(c.in.Below(80));
  wanted.SeventyTwoLineScroll = c.in.Byte() & 1;
  wanted.DefaultLines = 1;
  c.terminal.GroupAfterSet();
}

void Mode(Context& c) { c.terminal.ChangeMode(static_cast<int32_t>(c.in.Below(4))); }

void Fill(Context& c) {
  const int32_t row = c.Row();
  const int32_t column = c.Column();
  const int32_t endRow = c.Row();
  const int32_t endColumn = c.Column();
  c.Window().Fill(row, column, endRow, endColumn, u'.', kBlankAttr, c.in.Byte() & 3);
}

// The terminal's commands, whole, to meet them more often than random bytes
// would: each table's, the message line's and graphics mode's.
constexpr const char* kCommands[] = {
    "\x02", "\x03", "\x05", "\n", "\r", "\t", "\b", "\x1b" "A", "\x1b" "B", "\x1b" "C", "\x1b" "D",
    "\x1b" "G", "\x1b" "F", "\x1b" "H", "\x1b" "J", "\x1b" "K", "\x1b" "M", "\x1b" "O", "\x1b" "Y",
    "\x1b" "Z", "\x1b" "e", "\x1b" "i", "\x1b" "k", "\x1b" "l", "\x1b" "m", "\x1b" "n", "\x1b" "p",
    "\x1b" "q", "\x1b" "r", "\x1b" "t", "\x1b" "v", "\x1b" "w", "\x1b" "`", "\x1b" "sI", "\x1b" "sE",
    "\x1b" "sR", "\x1b" "sU", "\x1b" "sX", "\x1b" "{B", "\x1b" "{O", "\x1b" "f!!", "\x1b" "f\x7f\x7f",
    "\x1b[A", "\x1b[B", "\x1b[H", "\x1b[I", "\x1b[J", "\x1b[L", "\x1b[M", "\x1b[N", "\x1b[P",
    "\x1b[Q", "\x1b[R", "\x1b[W", "\x1b[X", "\x1b[Z", "\x1b[g", "\x1b[h", "\x1b[j", "\x1b[i",
    "\x1b[l", "\x1b[y", "\x1b[{", "\x1b[0s", "\x1b[1s", "\x1b[2s", "\x1b[3s", "\x1b[012;079H",
    "\x1b[;H", "\x1b[072080f", "\x1b[099100f", "0", "1", "2", "3", "Kqa[",
};

void Command(Context& c) { c.harness.Feed(kCommands[c.in.Below(std::size(kCommands))]); }

// Any id from 0 to 95: the terminal's keys and the gaps between them.
void Key(Context& c) { c.harness.PressKey(static_cast<int32_t>(c.in.Below(96))); }

void TypeText(Context& c) {
  const std::string text = c.in.Take(c.in.Below(8) + 1);
  c.harness.Type(std::u16string(text.begin(), text.end()));
  c.harness.Feed("");
}

void OutputSent(Context& c) { c.harness.Session().Notify(kEmNotifyOutputSent, 0, 0); }

constexpr Operation kOperations[] = {HostText,   Reset,      DefineField, ModifyField, RemoveField,
                                     RemoveFields, CheckEntry, Validate,  Graphics,    MoveCursor,
                                     ReadRow,    PageHeight, Mode,        Fill,        HostText,
                                     Command,    Command,    Key,         TypeText,    OutputSent};

void Check(const VIPEx& terminal, const ql::testing::EmulationHarness& harness) {
  const BlockWindow* window = terminal.store.CurrentWindow();
  if (!window) Fail("no current window");
  const ql::block::CellPosition cursor = window->Cursor();
  if (cursor.row < 0 || cursor.row >= window->Height() || cursor.column < 0 || cursor.column > window->Width())
    Fail("the cursor outside the window");
  if (terminal.store.TextRows() != terminal.Active().CustomPageHeight + 1) Fail("the display is not the page and status row");
  if (terminal.StatusLine().Row() != terminal.Active().CustomPageHeight || harness.Columns() != 80 ||
      terminal.StatusLine().Text().size() != 80)
    Fail("the status row is not the 80 cells after the page");
  if (terminal.store.Memory()->Rows() != terminal.MemoryRows(terminal.Active())) Fail("the memory's rows");
  const BlockField* previous = nullptr;
  for (const BlockField* field = terminal.store.Memory()->Fields().Head(); field; field = field->NextInList()) {
    if (previous && !field->Follows(*previous)) Fail("the field list out of order");
    previous = field;
  }
  if (!ql::block::test::Disagreement(harness, terminal.store).empty()) Fail("the display differs from the memory");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static EmulModule module(ql::bull::Descriptor());
  ql::testing::EmulationHarness harness(module);
  auto& terminal = static_cast<VIPEx&>(harness.Emulation());
  FuzzBytes in(data, size);
  const uint8_t settings = in.Byte();
  TVIPProperties& wanted = terminal.Configuration();
  wanted.SeventyTwoLineScroll = settings & 0x01;
  wanted.RollMode = settings & 0x02;
  wanted.InsertMode = settings & 0x04;
  wanted.ImmediateTab = (settings & 0x10) ? 0 : 1;
  wanted.Display8Bit = settings & 0x20;
  wanted.Strip8thBit = !(settings & 0x40);
  wanted.CustomPageHeight = in.Below(72) + 1;
  terminal.GroupAfterSet();
  if (settings & 0x08) terminal.ChangeMode(TVIPProperties::kFormMode);
  Check(terminal, harness);
  Context context{terminal, harness, in};
  while (!in.Empty()) {
    kOperations[in.Below(std::size(kOperations))](context);
    Check(terminal, harness);
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
