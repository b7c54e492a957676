// The 3270 display beside the VT engine in the same run: one full-screen
// Erase/Write record (fields of 48 cells, each a Set Buffer Address, a Start
// Field and 47 characters of text: 40 fields at 24 x 80, 207 at the 62 x
// 160 model, whose addresses past 4095 take the 14-bit form) from
// EmReceivePacket into the real display model, and the VT engine repainting
// the same characters (each field placed with cursor addressing, its
// attribute set with SGR, then its text). Time per screen; the 3270 display
// aims at no more than 1.2 times the VT engine's, and neither may allocate
// once warm.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

#include "allocationcounter.h"
#include "benchvtprofile.h"
#include "emulbase/emexports.h"
#include "term3270/em3270.h"
#include "term3270/term3270module.h"
#include "testing/displaykernel.h"
#include "testing/emulationharness.h"
#include "testing/tn3270host.h"

namespace ql::bench {

namespace {

constexpr int kFieldCells = 48;
// The field attributes in turn: unprotected, protected, intensified.
constexpr std::array<uint8_t, 3> kFieldAttributes{0x40, 0x60, 0xC8};
constexpr std::array<const char*, 3> kSgr{"\x1b[0m", "\x1b[0;34m", "\x1b[1;31m"};
// The 3270 display's models of the two screens.
constexpr int32_t kModel2 = 4;
constexpr int32_t kModelDynamic = 8;

char FieldCharacter(int field, int i) { return static_cast<char>('A' + (field * 7 + i) % 26); }

std::string FieldText(int field) {
  std::string text;
  for (int i = 0; i < kFieldCells - 1; ++i) text += FieldCharacter(field, i);
  return text;
}

std::string EraseWrite(int rows, int columns) {
  ql::testing::tn3270::Record record;
  record.Command(0xF5).Wcc(0xC3);
  for (int field = 0; field * kFieldCells < rows * columns; ++field) {
    record.Sba(field * kFieldCells).Sf(kFieldAttributes[field % kFieldAttributes.size()]).Text(FieldText(field));
  }
  return record.Bytes();
}

std::string VtRepaint(int rows, int columns) {
  std::string input = "\x1b[H\x1b[2J";
  char address[32];
  for (int field = 0; field * kFieldCells < rows * columns; ++field) {
    const int cell = field * kFieldCells + 1;
    std::snprintf(address, sizeof address, "\x1b[%d;%dH", cell / columns + 1, cell % columns + 1);
    input += address;
    input += kSgr[field % kSgr.size()];
    input += FieldText(field);
  }
  return input;
}

void Display3270(benchmark::State& state, int32_t model) {
  ql::testing::DisplayKernel kernel;
  EmInitialise();
  void* session = nullptr;
  if (EmOpenSession(kernel.Session(), ql::testing::DisplayKernel::Module(), &session) != 0) {
    state.SkipWithError("term3270 did not open on the display kernel");
    EmFinalise();
    return;
  }
  auto& display = static_cast<ql::ibm3270::Em3270&>(*static_cast<EmulSession*>(session)->Emulation());
  display.Settings3270().Personality = model;
  display.ApplyProperties();
  const auto& models = ql::ibm3270::DisplayModels();
  const std::string record = EraseWrite(models[model].rows, models[model].columns);
  const auto* bytes = reinterpret_cast<const uint8_t*>(record.data());
  const auto length = static_cast<uint32_t>(record.size());
  const uint8_t start3270[] = {0x40, 0x04};
  EmReceivePacket(session, start3270, sizeof start3270, 3);
  auto screen = [&] {
    // The kernel's record of messages is the test kernel's, not the module's.
    kernel.ClearMessages();
    return EmReceivePacket(session, bytes, length, 2);
  };
  screen();  // warm up
  ql::bench::MeasureSteadyState(state, length, screen, "the 3270 display allocated in steady state");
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

void BM_FullScreen24x80_Term3270(benchmark::State& state) { Display3270(state, kModel2); }
void BM_FullScreen24x80_VtEngine(benchmark::State& state) { VtEngine(state); }
void BM_FullScreen62x160_Term3270(benchmark::State& state) { Display3270(state, kModelDynamic); }

BENCHMARK(BM_FullScreen24x80_Term3270);
BENCHMARK(BM_FullScreen24x80_VtEngine);
BENCHMARK(BM_FullScreen62x160_Term3270);

}  // namespace

}  // namespace ql::bench

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::ibm3270::Term3270Descriptor(); }
