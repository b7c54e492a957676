// The Freedom terminal on arbitrary host bytes, writing into the real
// display model. The first byte chooses settings (bit 0 a printer that
// refuses, bit 1 the Background fill, bit 2 Truncate, bit 3 a poll after
// each piece, bit 4 insert mode, bit 5 a key press after each piece, chosen
// by the piece's first byte) and the second the size of the pieces the
// rest is fed in, so that sequences, user-line entry and printer data
// arrive split across calls and every one of the four tables is reached;
// where the host puts the terminal in local mode, the user's ESC C brings
// it back. Sends and prints run their steps on the calls that follow, as
// the kernel's polls run them, and must end.
// After every piece the width must be one of the two and agree with the
// display's, the cursor must lie on a row of the line map (the status row
// only after a double-height pair at the bottom) and the map must keep its
// rows in order with the status row last until a lock takes it, the 25th
// row's entry position must not have stored outside the line, the
// answerback must keep its NUL, and the printing modes must hold the
// printer and the table they need; a transfer must stay on the page and a
// page print must hold the printer while it runs.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "emulbase/emulmodule.h"
#include "freedom/freedommodule.h"
#include "freedom/freedomsequences.h"
#include "freedom/freeex.h"
#include "fuzzfail.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::freedom::Free;
using ql::freedom::FreeEx;
using ql::freedom::ModeFlags;

void Check(const FreeEx& terminal, ql::testing::EmulationHarness& harness) {
  if (terminal.Width != Free::kNarrow && terminal.Width != Free::kWide) Fail("a width other than 80 or 132");
  if (harness.Columns() != terminal.Width || harness.Rows() != Free::kDisplayRows)
    Fail("the display has another size");
  const int32_t rows = terminal.RowCount();
  if (rows < 2 || rows > Free::kDisplayRows) Fail("a line map of another size");
  for (int32_t row = 1; row < rows; ++row)
    if (terminal.DisplayRow(row) <= terminal.DisplayRow(row - 1) || terminal.DisplayRow(row) >= Free::kDisplayRows)
      Fail("the line map out of order");
  if (terminal.CursorRow() < 0 || terminal.CursorRow() >= rows || terminal.CursorColumn() < 0 ||
      terminal.CursorColumn() >= terminal.Width)
    Fail("the cursor off the line map");
  if (terminal.Answerback()[Free::kAnswerbackSize - 1] != 0) Fail("the answerback without its NUL");
  if (terminal.UserStatusLine()[Free::kWide] != 0) Fail("the user line stored beyond its last column");
  const uint32_t printMode = terminal.Modes().PrintMode();
  if ((printMode == ModeFlags::kCopyPrint || printMode == ModeFlags::kTransparentPrint) && !terminal.PrinterOpen())
    Fail("printing without the printer");
  if (harness.Kernel().printerRefuses && terminal.PrinterOpen()) Fail("a refused printer open");
  const int32_t table = harness.Session().CurrentSequenceTable();
  if (printMode == ModeFlags::kTransparentPrint && table != ql::freedom::kPrinterTable)
    Fail("transparent printing outside the printer table");
  if (terminal.Modes().DisplayMode() == ModeFlags::kUserLineEntry && table != ql::freedom::kUserLineTable)
    Fail("user-line entry outside its table");
  const ql::freedom::CellPosition at = terminal.TransferAt();
  if (at.row < 0 || at.row >= Free::kHostRows || at.column < 0 || at.column >= terminal.Width)
    Fail("a transfer off the page");
  if (terminal.Modes().TransferState() != 0 && terminal.TransferCount() < 0) Fail("a transfer past its area");
  if ((printMode == ModeFlags::kPagePrint || printMode == ModeFlags::kPrint) &&
      (terminal.Modes().TransferState() == 0 || !terminal.PrinterOpen()))
    Fail("a page print without its transfer or its printer");
  if (terminal.ProgrammedKey() < 0 || terminal.ProgrammedKey() > ql::freedom::kProgrammableKeyCount)
    Fail("a programmed key outside the programmable keys");
}

// Every emulation key and one past them.
constexpr int32_t kKeyChoices = ql::freedom::kEmulationKeyCount + 2;
// Steps a transfer of the widest page takes at most, with room.
constexpr int32_t kTransferSteps = 1000;

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The module's tables are compiled once; each input has a session of
  // its own.
  static EmulModule module(ql::freedom::Descriptor());
  ql::testing::EmulationHarness harness(module);
  auto& terminal = static_cast<FreeEx&>(harness.Emulation());
  harness.Kernel().printerRefuses = (data[0] & 0x01) != 0;
  terminal.Background = (data[0] & 0x02) != 0;
  terminal.Truncate = (data[0] & 0x04) != 0;
  terminal.InsertMode = (data[0] & 0x10) != 0;
  const bool poll = (data[0] & 0x08) != 0;
  const bool keys = (data[0] & 0x20) != 0;
  const size_t piece = data[1] % 64 + 1;
  for (size_t at = 2; at < size; at += piece) {
    auto length = static_cast<uint32_t>(std::min(piece, size - at));
    const uint8_t* bytes = data + at;
    // ESC c pauses host input; the user's ESC C, queued as local input,
    // brings the terminal back and the rest of the piece is read.
    int32_t resumes = 0;
    int32_t steps = 0;
    for (int32_t taken; (taken = harness.Session().DisplayString(bytes, length, 0)) != static_cast<int32_t>(length);) {
      if (taken < 0 || static_cast<uint32_t>(taken) > length) Fail("a piece taken beyond its end");
      bytes += taken;
      length -= static_cast<uint32_t>(taken);
      // A transfer holds host input; the next call runs its next step.
      if (terminal.Modes().TransferState() != 0) {
        if (++steps > kTransferSteps) Fail("a transfer that does not end");
        Check(terminal, harness);
        continue;
      }
      if (++resumes > static_cast<int32_t>(length) + 1) Fail("host input stays paused after ESC C");
      if (harness.Session().HostInputEnabled()) Fail("a piece not taken whole while host input is on");
      harness.Session().SendChar(0x1B, 1);
      harness.Session().SendChar(u'C', 1);
    }
    if (poll) terminal.PeriodicNotify(4, 0, 0);
    // Not Local ESC: the host's pending sequence or text load would take
    // the user's keys, and the loop's ESC C with them.
    if (keys && data[at] % kKeyChoices != ql::freedom::kLocalEscKey) harness.PressKey(data[at] % kKeyChoices);
    Check(terminal, harness);
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
