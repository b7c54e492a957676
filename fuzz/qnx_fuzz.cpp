// The QNX console on arbitrary host bytes, writing into the real display
// model. The first byte chooses settings (bits 0-2 the SizeMode, 5 to 7
// being a small custom screen; bit 3 a printer that refuses; bit 4 a press
// of a programmable key after each piece) and the second the size of the
// pieces the rest is fed in, so that sequences, print-controller data and
// key-programming texts arrive split across calls. After every piece the
// terminal's geometry must be sound and agree with the display's, the
// kernel's cursor must be where the terminal's is, the printing modes must
// hold the printer and the table they need, and no programmed key may hold
// more than the base's key text of 39 host characters.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "framework/propertydef.h"
#include "fuzzfail.h"
#include "qnx/qnxex.h"
#include "qnx/qnxmodule.h"
#include "qnx/qnxsequences.h"
#include "qnx/qnxtables.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

using ql::qnx::QNX;
using ql::qnx::TQnxProperties;

// A programmed key holds at most 39 of the host's characters as the base
// stores key text: "%x" and up to eight hex digits become up to four "\x"
// escapes, so that nine characters ("%x" and seven digits) can become
// fifteen. The longest a key can hold is four such groups and three
// characters more ("%x" and a digit, kept as "\x" and the digit).
constexpr size_t kLongestProgrammedKey = ql::qnx::QNXEx::kProgrammedKeyLength / 9 * 15 + 3;
static_assert(ql::qnx::QNXEx::kProgrammedKeyLength % 9 == 3);

void Choose(ql::testing::EmulationHarness& harness, uint8_t settings) {
  auto& terminal = static_cast<ql::qnx::QNXEx&>(harness.Emulation());
  terminal.CustomHeight = 7;
  terminal.CustomWidth = 21;
  harness.Kernel().printerRefuses = (settings & 0x08) != 0;
  const int32_t mode = std::min(settings & 0x07, TQnxProperties::kSizeCustom);
  harness.Session().PropertySets().SetValue(u"SizeMode", kPropInteger, &mode);
}

void Check(const QNX& terminal, ql::testing::EmulationHarness& harness) {
  if (terminal.Rows() < TQnxProperties::kMinCustomHeight || terminal.Rows() > TQnxProperties::kMaxCustomHeight)
    Fail("rows outside the limits");
  if (terminal.Columns() < TQnxProperties::kMinCustomWidth || terminal.Columns() > TQnxProperties::kMaxCustomWidth)
    Fail("columns outside the limits");
  if (harness.Rows() != terminal.Rows() || harness.Columns() != terminal.Columns())
    Fail("the display has another size");
  if (terminal.Row() < 0 || terminal.Row() >= terminal.Rows() || terminal.Column() < 0 ||
      terminal.Column() >= terminal.Columns())
    Fail("the cursor off the screen");
  if (harness.Cursor() != std::make_pair(terminal.Row(), terminal.Column())) Fail("the kernel's cursor elsewhere");
  if (terminal.PendingWrapRow() < QNX::kNoPendingWrap || terminal.PendingWrapRow() >= terminal.Rows())
    Fail("a wrap pending off the screen");
  if ((terminal.PrintControllerOn() || terminal.PrinterEchoOn()) && !terminal.PrinterOpen())
    Fail("printing without the printer");
  if (harness.Kernel().printerRefuses && terminal.PrinterOpen()) Fail("a refused printer open");
  const int32_t table = terminal.PrintControllerOn() ? ql::qnx::kPrintControllerTable : ql::qnx::kNormalTable;
  if (harness.Session().CurrentSequenceTable() != table) Fail("the wrong sequence table");
  for (int32_t key = ql::qnx::kKeyF1; key < ql::qnx::kKeyAltF1; ++key)
    if (harness.KeyString(key, false).size() > kLongestProgrammedKey) Fail("a programmed key longer than its limit");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The module's tables are compiled once; each input has a session of
  // its own.
  static EmulModule module(ql::qnx::Descriptor());
  ql::testing::EmulationHarness harness(module);
  Choose(harness, data[0]);
  const bool pressKeys = (data[0] & 0x10) != 0;
  const auto& terminal = static_cast<const QNX&>(harness.Emulation());
  const size_t piece = data[1] % 64 + 1;
  for (size_t at = 2; at < size; at += piece) {
    const auto length = static_cast<uint32_t>(std::min(piece, size - at));
    if (harness.Session().DisplayString(data + at, length, 0) != static_cast<int32_t>(length))
      Fail("a piece not taken whole");
    Check(terminal, harness);
    if (pressKeys) harness.PressKey(ql::qnx::kKeyF1 + data[at] % 36);
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
