// The VT engine on arbitrary host bytes, writing into the real display
// model. The first byte chooses the build (low three bits: the standard
// engine, one that wraps at once and scrolls in its region, an 8-bit
// console, the Siemens 97801 with its own sets and functions, the ICL VT220
// Plus with its own graphics set, the Wang 2110 with REP, the attribute fill
// and its private modes, the Linux console with its own sequences, the
// Stratus V105) and the second
// the size of the pieces the rest is fed in. After every piece the engine's
// geometry must be sound and agree with the display's, and the kernel's
// cursor must be where the engine's is.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "fuzzfail.h"
#include "testing/displaykernel.h"
#include "vtengine/vtcharsets.h"
#include "vtengine/vtmodule.h"
#include "vtengine/vtstandard.h"
#include "vticlvt220/iclvt220profile.h"
#include "vtlinux/linuxprofile.h"
#include "vtstrat105/strat105profile.h"
#include "vtterm97801/term97801profile.h"
#include "vtwang2110/wang2110profile.h"

namespace ql::fuzz {

namespace {

const ql::vt::VtProfile kStandard = ql::vt::StandardProfile();

const ql::vt::VtProfile kWrapAtOnce = [] {
  ql::vt::VtProfile profile = ql::vt::StandardProfile();
  profile.switches.wrapAtOnce = true;
  profile.switches.autowrapAfterReset = true;
  profile.switches.indexWrapsWithoutAutoscroll = true;
  profile.switches.eraseDisplayInRegion = true;
  profile.switches.ansiMode53SwitchesColumns = true;
  profile.switches.sgrStartsFromDefault = true;
  return profile;
}();

const ql::vt::VtProfile kEightBitConsole = [] {
  ql::vt::VtProfile profile = ql::vt::StandardProfile();
  profile.switches.keepEighthBit = true;
  profile.switches.scrollUpOnShrink = true;
  profile.reset.operatingMode = 51;
  profile.defaultLowerSet = ql::vt::kAscii8Bit;
  return profile;
}();

// Each build's module, its tables compiled once.
EmulModule& Build(uint8_t choice) {
  static EmulModule standard(ql::vt::VtModuleDescriptor<kStandard>());
  static EmulModule wrapAtOnce(ql::vt::VtModuleDescriptor<kWrapAtOnce>());
  static EmulModule console(ql::vt::VtModuleDescriptor<kEightBitConsole>());
  static EmulModule term97801(ql::vt::term97801::Descriptor());
  static EmulModule iclvt220(ql::vt::iclvt220::Descriptor());
  static EmulModule wang2110(ql::vt::wang2110::Descriptor());
  static EmulModule linuxConsole(ql::vt::linux_console::Descriptor());
  static EmulModule strat105(ql::vt::strat105::Descriptor());
  switch (choice & 7) {
    case 1:
      return wrapAtOnce;
    case 2:
      return console;
    case 3:
      return term97801;
    case 4:
      return iclvt220;
    case 5:
      return wang2110;
    case 6:
      return linuxConsole;
    case 7:
      return strat105;
    default:
      return standard;
  }
}

void Check(const VTEx& engine, const ql::testing::DisplayKernel& kernel) {
  const ScreenImage& image = kernel.Display().Image();
  if (engine.Rows() < VT::kMinLines || engine.Rows() > VT::kMaxLines) Fail("rows outside the limits");
  if (engine.Columns() < VT::kMinColumns || engine.Columns() > VT::kMaxColumns) Fail("columns outside the limits");
  // A status line is one more row of the display's.
  const bool statusLine = engine.Profile().features.statusLine && engine.StatusType != TVTProperties::kStatusNone;
  if (image.Rows() != engine.Rows() + (statusLine ? 1 : 0) || image.Cols() != engine.Columns())
    Fail("the display has another size");
  if (engine.RegionTop() < 0 || engine.RegionTop() >= engine.RegionBottom() || engine.RegionBottom() >= engine.Rows())
    Fail("a scrolling region outside the screen");
  if (engine.Row() < 0 || engine.Row() >= engine.Rows() || engine.Column() < 0 || engine.Column() >= engine.Columns())
    Fail("the cursor off the screen");
  int32_t row = -1;
  int32_t column = -1;
  kernel.Display().GetCursorPos(row, column);
  const int32_t engineRow = engine.OnStatusLine() ? engine.Rows() : engine.Row();
  const int32_t engineColumn = engine.OnStatusLine() ? engine.StatusColumn() : engine.Column();
  if (row != engineRow || column != engineColumn) Fail("the kernel's cursor elsewhere");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  ql::testing::DisplayKernel kernel;
  EmulModule& module = Build(data[0]);
  EmulSession* session = nullptr;
  if (module.OpenSession(kernel.Session(), ql::testing::DisplayKernel::Module(), &session) != 0 || !session)
    Fail("the VT engine did not open");
  const auto& engine = *static_cast<const VTEx*>(session->Emulation());
  const size_t piece = data[1] % 64 + 1;
  for (size_t at = 2; at < size; at += piece) {
    const auto length = static_cast<uint32_t>(std::min(piece, size - at));
    if (session->DisplayString(data + at, length, 0) != static_cast<int32_t>(length)) Fail("a piece not taken whole");
    Check(engine, kernel);
  }
  module.CloseSession(session);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
