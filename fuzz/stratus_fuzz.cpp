// The Stratus terminals on arbitrary host bytes, writing into the real
// display model. The first byte chooses the build (bit 7 the TeleVideo
// 955, otherwise bit 0 the STRAT102 or the STRAT103), whether the kernel
// has a terminal window for the graphics window (bit 3) and the parser
// mode the data starts in (bits 4-6: every table is walked); the second the settings (bits 0-1 the height, 24, 25,
// 42 or 43 rows, bit 2 132 columns, bit 3 the upper information line off,
// bit 4 AutoPage, bit 5 Autowrap off, bit 6 AutoScroll off, bit 7 the NUL
// background); the third the size of the pieces the rest is fed in (its
// low six bits), so that sequences arrive split across calls; a piece
// that local mode left untaken follows once conversation mode is back. After every
// piece the display must have the screen's rows plus the user and status
// lines (and the information line) by its columns, the cursor must lie on
// the screen inside the scrolling region and where the kernel shows it,
// the regions on the screen, the page and its window in the page memory,
// and every page's attribute markers in order, one a position, on its
// screen; the function-key loader's text and the local input queue stay
// within their 256 characters, and the user line's write index within the
// screen's columns; a graphics window holds at most its 65536 lines, and
// host text goes to it only while it exists. A transmission under way has host input
// off; once the input is fed, the base's polls end every transmission, and
// conversation mode then takes host input again. Last every key of the
// build is pressed in every communication mode, each followed by a poll,
// with the same checks.
#include <algorithm>
#include <cstdint>

#include "emulbase/emulmodule.h"
#include "framework/propertydef.h"
#include "fuzzfail.h"
#include "strat102/strat102profile.h"
#include "strat103/strat103profile.h"
#include "tele955/tele955profile.h"
#include "stratus/stratussequences.h"
#include "stratus/tvistratusex.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {
namespace {

using ql::stratus::StratusPage;
using ql::stratus::TviStratusEx;

// Each build's tables are compiled once; each input has a session of its
// own.
EmulModule& Build(uint8_t choice) {
  static EmulModule strat102(ql::stratus::strat102::Descriptor());
  static EmulModule strat103(ql::stratus::strat103::Descriptor());
  static EmulModule tele955(ql::stratus::tele955::Descriptor());
  if (choice & 0x80) return tele955;
  return choice & 1 ? strat103 : strat102;
}

void Set(ql::testing::EmulationHarness& harness, const char16_t* name, int32_t value) {
  harness.Session().PropertySets().SetValue(name, kPropInteger, &value);
}

void SetFlag(ql::testing::EmulationHarness& harness, const char16_t* name, bool value) {
  harness.Session().PropertySets().SetValue(name, kPropBoolean, &value);
}

void Choose(ql::testing::EmulationHarness& harness, uint8_t settings) {
  constexpr int32_t kHeights[] = {24, 25, 42, 43};
  Set(harness, u"ScreenHeight", kHeights[settings & 3]);
  if (settings & 0x04) Set(harness, u"ScreenWidth", 132);
  if (settings & 0x08) SetFlag(harness, u"UpperInfoLine", false);
  if (settings & 0x10) SetFlag(harness, u"AutoPage", true);
  if (settings & 0x20) SetFlag(harness, u"Autowrap", false);
  if (settings & 0x40) SetFlag(harness, u"AutoScroll", false);
  if (settings & 0x80) Set(harness, u"BackGround", 0);
}

void Check(const TviStratusEx& terminal, ql::testing::EmulationHarness& harness) {
  const int32_t rows = terminal.ScreenRows();
  const int32_t columns = terminal.ScreenColumns();
  if (harness.Rows() != rows + 2 + terminal.InfoLineOffset() || harness.Columns() != columns)
    Fail("the display has another size");
  if (rows != 24 && rows != 25 && rows != 42 && rows != 43) Fail("a height the terminal does not have");
  if (columns != 80 && columns != 132) Fail("a width the terminal does not have");
  const StratusPage& page = terminal.Page();
  if (page.cursorRow < 0 || page.cursorRow >= rows || page.cursorColumn < 0 || page.cursorColumn >= columns)
    Fail("the cursor off the screen");
  if (harness.Cursor() != std::make_pair(page.cursorRow + terminal.InfoLineOffset(), page.cursorColumn))
    Fail("the kernel's cursor elsewhere");
  if (page.scrollTop < 0 || page.scrollTop > page.scrollBottom || page.scrollBottom >= rows)
    Fail("a scrolling region off the screen");
  if (page.effectiveTop < page.scrollTop || page.effectiveTop > page.effectiveBottom ||
      page.effectiveBottom > page.scrollBottom)
    Fail("a text region outside the scrolling region");
  if (page.cursorRow < page.scrollTop || page.cursorRow > page.scrollBottom)
    Fail("the cursor outside the scrolling region");
  const auto& memory = terminal.Memory();
  if (terminal.CurrentPage() < 0 || terminal.CurrentPage() >= memory.Pages()) Fail("a page the layout lacks");
  const int32_t origin = memory.Origin(terminal.CurrentPage());
  if (origin < 0 || (origin > 0 && origin + rows >= memory.PageLines())) Fail("a window past the page's memory");
  if (terminal.MultiPage() != (rows < 42)) Fail("pages on a tall screen");
  for (int32_t other = 0; other < ql::stratus::kPageCount; ++other) {
    int32_t previous = -1;
    for (const ql::stratus::AttributeMarker& marker : terminal.PageRecord(other).markers.Entries()) {
      if (marker.position <= previous) Fail("markers out of order");
      if (marker.position >= rows * columns) Fail("a marker past its page");
      if ((marker.code & (ql::stratus::kMarkerVisible | ql::stratus::kMarkerHidden)) == 0) Fail("a marker of no kind");
      previous = marker.position;
    }
  }
  if (terminal.Loader().Length() > ql::stratus::FunctionKeyLoader::kTextCapacity) Fail("a key text past 256");
  if (terminal.LocalInputWaiting() > ql::stratus::LocalInputQueue::kCapacity) Fail("local input past 256");
  if (terminal.Profile().behaviour.directUserLine &&
      (terminal.UserLineWriteIndex() < 0 || terminal.UserLineWriteIndex() > columns))
    Fail("the user line's write index off the line");
  if (terminal.Graphics() && terminal.Graphics()->Lines().size() > ql::stratus::GraphicsWindow::kMaxLines)
    Fail("a graphics window past its lines");
  if (terminal.GraphicsText() && !terminal.Graphics()) Fail("host text for a graphics window that is not there");
}

// Every key of the build pressed in each communication mode, the queued
// local input and the echoes taken by a poll after each, the transmissions
// they start run to their end.
void PressEveryKey(TviStratusEx& terminal, ql::testing::EmulationHarness& harness) {
  using Mode = void (TviStratusEx::*)();
  constexpr Mode kModes[] = {&TviStratusEx::SetFullDuplex, &TviStratusEx::SetHalfDuplex, &TviStratusEx::LocalModeOn,
                             &TviStratusEx::BlockModeOn, &TviStratusEx::EnterLocalEscape};
  for (const Mode mode : kModes) {
    terminal.ConversationModeOn();
    (terminal.*mode)();
    for (const EmKeyListEntry* key = terminal.Profile().keys.names; key->id >= 0; ++key) {
      harness.PressKey(key->id);
      harness.Session().DisplayString(nullptr, 0, 0);
      Check(terminal, harness);
    }
    for (int poll = 0; poll < 64 && terminal.Transmitting(); ++poll) harness.Session().DisplayString(nullptr, 0, 0);
    if (terminal.Transmitting()) Fail("a transmission a key started does not end");
  }
}

// A transmission in progress keeps host input off.
void CheckHostInput(const TviStratusEx& terminal, ql::testing::EmulationHarness& harness) {
  if (terminal.Transmitting() && (!terminal.HostInputBlocked() || harness.Session().HostInputEnabled()))
    Fail("host input on during a transmission");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  ql::testing::EmulationHarness harness(Build(data[0]));
  if (data[0] & 0x08) harness.Kernel().windowHandle = reinterpret_cast<HWND>(1);
  Choose(harness, data[1]);
  auto& terminal = static_cast<TviStratusEx&>(harness.Emulation());
  terminal.SelectParserMode((data[0] >> 4) % ql::stratus::kParserModeCount);
  const size_t piece = data[2] % 64 + 1;
  Check(terminal, harness);
  for (size_t at = 3; at < size;) {
    const auto length = static_cast<uint32_t>(std::min(piece, size - at));
    const int32_t taken = harness.Session().DisplayString(data + at, length, 0);
    Check(terminal, harness);
    CheckHostInput(terminal, harness);
    if (taken < 0 || taken > static_cast<int32_t>(length)) Fail("more taken than given");
    at += static_cast<size_t>(taken);
    if (taken == static_cast<int32_t>(length)) continue;
    // Local mode takes no host data: the operator's local command goes
    // back to conversation mode, and the rest of the piece follows.
    if (!terminal.HostInputBlocked()) Fail("a piece not taken whole");
    terminal.ConversationModeOn();
    Check(terminal, harness);
  }
  // Transmissions advance a chunk a poll and end; host input then comes
  // back with conversation mode.
  constexpr int kPollLimit = 64;
  for (int poll = 0; poll < kPollLimit && terminal.Transmitting(); ++poll) {
    harness.Session().DisplayString(nullptr, 0, 0);
    CheckHostInput(terminal, harness);
  }
  if (terminal.Transmitting()) Fail("a transmission that does not end");
  terminal.ConversationModeOn();
  if (terminal.HostInputBlocked() || !harness.Session().HostInputEnabled()) Fail("host input off after the transmissions");
  PressEveryKey(terminal, harness);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
