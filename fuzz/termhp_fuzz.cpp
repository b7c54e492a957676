// The HP 700/92 module on arbitrary host bytes, writing into the real
// display model. The first byte chooses the sequence set the session
// starts in (its value modulo 6, any of the six) and the straps: bit 3
// Spow, bit 4 InhEOLWrap, bit 5 132 columns, bit 6 TrapRecogError (the
// message line over the label rows), bit 7 EightBitMode off. The second
// byte gives the size of the pieces the rest is fed in (its low six bits),
// so that sequences arrive split across calls; its bit 6 presses the key a
// piece's first byte names after the piece (Return among them, which
// clears a message) and then polls, which replays a key typed ahead, and its bit 7 switches Caps Lock with the piece's
// second byte. After every piece the display must have the terminal's
// size, the memory the terminal's width and the status line that width;
// the window and the cursor must lie inside display memory, the margins in
// order, and in HP mode, with the display on, the text rows must show
// what display memory holds under the window. In format mode (ESC W, the
// field marks ESC [ and ESC ], ESC d and ESC & p reached by the bytes,
// ENTER, Select and Tab among the keys) every cell of the lines in use is
// protected exactly when no field start opens it. In the VT100 and VT52
// modes (ESC & k 1 \, sets 2 and 3 with origin mode, regions and column
// changes) the VT cursor and region lie inside the text rows. No request may wait without
// a handshake in force, and the keyboard shows as held exactly while one
// is. A piece that switches remote mode off leaves the rest of its bytes
// with the host; the session's reset then turns it on again, as the
// operator would.
#include <algorithm>
#include <cstdint>

#include "api/moduleexports.h"
#include "emulbase/emulmodule.h"
#include "framework/propertydef.h"
#include "fuzzfail.h"
#include "termhp/hpemex.h"
#include "termhp/termhpmodule.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::termhp::HPEmEx;

void Set(ql::testing::EmulationHarness& harness, const char16_t* name, int32_t value) {
  harness.Session().PropertySets().SetValue(name, kPropInteger, &value);
}

void SetFlag(ql::testing::EmulationHarness& harness, const char16_t* name, bool value) {
  harness.Session().PropertySets().SetValue(name, kPropBoolean, &value);
}

void Choose(ql::testing::EmulationHarness& harness, uint8_t settings) {
  SetFlag(harness, u"Spow", (settings & 0x08) != 0);
  SetFlag(harness, u"InhEOLWrap", (settings & 0x10) != 0);
  if (settings & 0x20) Set(harness, u"DisplayWidth", 132);
  Set(harness, u"TrapRecogError", (settings & 0x40) ? 1 : 0);
  if (settings & 0x80) SetFlag(harness, u"EightBitMode", false);
  harness.Session().SelectSequenceTable(settings % 6);
}

// The text rows against display memory: each line up to the last one in
// use, blanks below it.
void ExpectTheWindow(const HPEmEx& terminal, ql::testing::EmulationHarness& harness) {
  const int32_t lines = terminal.MemoryLines();
  for (int32_t row = 0; row < HPEmEx::kTextRows; ++row) {
    const int32_t line = terminal.TopLine() + row;
    for (int32_t column = 0; column < terminal.MemoryColumns(); ++column) {
      const bool used = line < lines && line <= terminal.LastLine();
      const char16_t shown = used ? terminal.DisplayChar(line, column) : u' ';
      if (harness.Char(row, column) != shown) Fail("a text row that does not show display memory");
      if (used && shown != u' ' && harness.Attr(row, column).flags != terminal.Memory().Attr(line, column).flags)
        Fail("a cell shown with another enhancement");
    }
  }
}

// Each line in use protected from its start, open from a field start to the
// next field end.
void ExpectTheFields(const HPEmEx& terminal) {
  const auto& memory = terminal.Memory();
  for (int32_t line = 0; line <= terminal.LastLine(); ++line) {
    bool open = false;
    for (int32_t column = 0; column < memory.Columns(); ++column) {
      const uint32_t flags = memory.Flags(line, column);
      if (flags & ql::termhp::kFlagFieldStart)
        open = true;
      else if (flags & ql::termhp::kFlagFieldEnd)
        open = false;
      if (memory.Protected(line, column) == open) Fail("protection that does not follow the field marks");
    }
  }
}

void Check(const HPEmEx& terminal, ql::testing::EmulationHarness& harness) {
  if (harness.Rows() != HPEmEx::kScreenRows || harness.Columns() != terminal.ScreenColumns())
    Fail("the display has another size");
  if (terminal.ScreenColumns() != 80 && terminal.ScreenColumns() != 132) Fail("a width the terminal does not have");
  if (terminal.VtMode() == HPEmEx::kHpMode) {
    if (terminal.MemoryColumns() != terminal.ScreenColumns()) Fail("memory and screen of other widths");
    if (terminal.StatusLineText().size() != static_cast<size_t>(terminal.ScreenColumns()))
      Fail("a status line of another width");
  } else {
    const auto& vt = terminal.Vt();
    const int32_t row = vt.row + vt.originOffset;
    if (row < 0 || row >= HPEmEx::kTextRows || vt.row >= vt.screenRows || vt.column < 0 || vt.column >= vt.columns)
      Fail("the VT cursor outside the text rows");
    if (vt.scrollTop > vt.scrollBottom || vt.scrollBottom + vt.originOffset >= HPEmEx::kTextRows)
      Fail("a VT region outside the text rows");
  }
  if (terminal.LeftMargin() > terminal.RightMargin() || terminal.RightMargin() >= terminal.MemoryColumns())
    Fail("margins out of order or off the memory");
  const int32_t lines = terminal.MemoryLines();
  if (terminal.TopLine() < 0 || terminal.CursorRow() < 0 || terminal.CursorRow() >= HPEmEx::kTextRows ||
      terminal.CursorLine() >= lines)
    Fail("the cursor's line outside display memory");
  if (terminal.LastLine() < 0 || terminal.LastLine() >= lines) Fail("the last line outside display memory");
  if (terminal.CursorColumn() < 0 || terminal.CursorColumn() >= terminal.MemoryColumns())
    Fail("the cursor's column outside display memory");
  if (terminal.VtMode() == HPEmEx::kHpMode && terminal.DisplayEnabled()) ExpectTheWindow(terminal, harness);
  if (terminal.Format != 0) ExpectTheFields(terminal);
  const auto& requests = terminal.PendingRequests();
  const bool waiting = std::any_of(requests.begin(), requests.end(), [](const auto& r) { return r.pending; });
  if (waiting && terminal.HandshakeState() == ql::termhp::kNoHandshake) Fail("a request waits without a handshake");
  if (terminal.WaitingForHost() != (terminal.HandshakeState() != ql::termhp::kNoHandshake))
    Fail("the keyboard held otherwise than the handshake says");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The module's tables are compiled once; each input has a session of
  // its own.
  static EmulModule module(ql::termhp::Descriptor());
  ql::testing::EmulationHarness harness(module);
  Choose(harness, data[0]);
  auto& terminal = static_cast<HPEmEx&>(harness.Emulation());
  const size_t piece = data[1] % 64 + 1;
  const bool pressKeys = (data[1] & 0x40) != 0;
  const bool capsLock = (data[1] & 0x80) != 0;
  uint32_t shiftState = 0;
  for (size_t at = 2; at < size; at += piece) {
    const auto length = static_cast<uint32_t>(std::min(piece, size - at));
    if (harness.Session().DisplayString(data + at, length, 0) != static_cast<int32_t>(length)) {
      if (harness.Session().HostInputEnabled()) Fail("a piece not taken whole");
      // A page goes a line a poll, at most every line of memory.
      for (int poll = 0; poll <= terminal.MemoryLines() && terminal.TransferRunning(); ++poll)
        harness.Session().DisplayString(data, 0, 0);
      if (terminal.TransferRunning()) Fail("a transmission that never ends");
      if (terminal.Remote == 0) harness.Session().Reset(0, 0, 0);
      if (!harness.Session().HostInputEnabled()) Fail("host input off after the reports and a reset");
    }
    Check(terminal, harness);
    if (pressKeys) {
      harness.PressKey(data[at] % 120);
      Check(terminal, harness);
      harness.Session().Notify(kEmNotifyPeriodic, 0, 0);
      Check(terminal, harness);
    }
    if (capsLock && length > 1) {
      const uint32_t next = (data[at + 1] & 1) ? HPEmEx::kShiftCapsLock : 0;
      terminal.ShiftStateChanged(shiftState, next, shiftState ^ next);
      shiftState = next;
    }
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
