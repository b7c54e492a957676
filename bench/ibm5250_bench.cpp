// The 5250 display beside the VT engine in the same run: one full-screen
// Write To Display record (about 40 fields, each a Set Buffer Address, a
// Start Of Field, input and output-only fields in turn, and its text; at
// 24 x 80 after Clear Unit, at 27 x 132 after Clear Unit Alternate) from
// EmReceivePacket into the real display model, and the VT engine repainting
// the same characters (each field placed with cursor addressing, its
// attribute set with SGR, then its text). Time per screen; the 5250
// display aims at no more than 1.5 times the VT engine's, and neither may
// allocate once warm.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

#include "allocationcounter.h"
#include "benchvtprofile.h"
#include "emulbase/emexports.h"
#include "term5250/term5250em.h"
#include "term5250/term5250module.h"
#include "testing/displaykernel.h"
#include "testing/emulationharness.h"
#include "testing/tn5250host.h"

namespace ql::bench {

namespace {

constexpr int kFields = 40;
constexpr std::array<const char*, 2> kSgr{"\x1b[0;32m", "\x1b[0;4m"};

char FieldCharacter(int field, int i) { return static_cast<char>('A' + (field * 7 + i) % 26); }

std::string FieldText(int field, int cells) {
  std::string text;
  for (int i = 0; i < cells; ++i) text += FieldCharacter(field, i);
  return text;
}

// Fields of the same size fill the screen; each has its start, its text
// and its end mark (the next field's start).
int FieldCells(int rows, int columns) { return rows * columns / kFields; }

std::string WriteToDisplay(int rows, int columns) {
  namespace tn = ql::testing::tn5250;
  tn::Record record;
  if (columns == 132) {
    record.Command(0x20).Raw(std::string(1, '\0'));
  } else {
    record.Command(tn::kClearUnit);
  }
  record.WriteToDisplay(0x00, 0x08);
  const int cells = FieldCells(rows, columns);
  for (int field = 0; field < kFields; ++field) {
    const int position = field * cells;
    record.Sba(position / columns + 1, position % columns + 1);
    if (field % 2 == 0) {
      record.OutputField(0x20, cells - 2);
    } else {
      record.InputField(0x4000, 0x24, cells - 2);
    }
    record.Text(FieldText(field, cells - 2));
  }
  return record.Bytes();
}

std::string VtRepaint(int rows, int columns) {
  std::string input = "\x1b[H\x1b[2J";
  char address[32];
  const int cells = FieldCells(rows, columns);
  for (int field = 0; field < kFields; ++field) {
    const int cell = field * cells + 1;
    std::snprintf(address, sizeof address, "\x1b[%d;%dH", cell / columns + 1, cell % columns + 1);
    input += address;
    input += kSgr[field % kSgr.size()];
    input += FieldText(field, cells - 2);
  }
  return input;
}

void Display5250(benchmark::State& state, int rows, int columns) {
  ql::testing::DisplayKernel kernel;
  EmInitialise();
  void* session = nullptr;
  if (EmOpenSession(kernel.Session(), ql::testing::DisplayKernel::Module(), &session) != 0) {
    state.SkipWithError("term5250 did not open on the display kernel");
    EmFinalise();
    return;
  }
  auto& display = static_cast<ql::ibm5250::Term5250Em&>(*static_cast<EmulSession*>(session)->Emulation());
  display.Settings5250().MaxPacketSize = 8;
  display.ApplySettings();
  const std::string record = WriteToDisplay(rows, columns);
  const auto* bytes = reinterpret_cast<const uint8_t*>(record.data());
  const auto length = static_cast<uint32_t>(record.size());
  auto screen = [&] {
    // The kernel's record of messages is the test kernel's, not the module's.
    kernel.ClearMessages();
    return EmReceivePacket(session, bytes, length, 2);
  };
  screen();  // warm up
  if (display.Rows() != rows || display.Columns() != columns) {
    state.SkipWithError("the record did not reach the screen");
  } else {
    ql::bench::MeasureSteadyState(state, length, screen, "the 5250 display allocated in steady state");
  }
  EmCloseSession(session);
  EmFinalise();
}

void VtEngine(benchmark::State& state) {
  const std::string input = VtRepaint(24, 80);
  ql::testing::EmulationHarness terminal(ql::vt::VtModuleDescriptor<kBenchVtProfile>());
  EmulSession& session = terminal.Session();
  const auto* bytes = reinterpret_cast<const uint8_t*>(input.data());
  const auto length = static_cast<uint32_t>(input.size());
  session.DisplayString(bytes, length, 0);  // warm up
  ql::bench::MeasureSteadyState(
      state, length, [&] { return session.DisplayString(bytes, length, 0); }, "the VT engine allocated in steady state");
}

void BM_FullScreen24x80_Term5250(benchmark::State& state) { Display5250(state, 24, 80); }
void BM_FullScreen24x80_VtEngine(benchmark::State& state) { VtEngine(state); }
void BM_FullScreen27x132_Term5250(benchmark::State& state) { Display5250(state, 27, 132); }

BENCHMARK(BM_FullScreen24x80_Term5250);
BENCHMARK(BM_FullScreen24x80_VtEngine);
BENCHMARK(BM_FullScreen27x132_Term5250);

}  // namespace

}  // namespace ql::bench

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::ibm5250::Term5250Descriptor(); }
