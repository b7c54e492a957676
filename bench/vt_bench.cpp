// The VT engine from EmDisplayStr into the real display model (with a view
// that does nothing) at 24 x 80, beside libvterm with its screen layer fed
// the same bytes in the same run: MB/s for 80-column text lines ending CR
// LF, for text dense with SGR sequences and for full-screen repaints dense
// with cursor addressing, and for those control sequences alone. The engine
// must not allocate in steady state.
#include <benchmark/benchmark.h>
#include <vterm.h>

#include <cstdio>
#include <string>

#include "allocationcounter.h"
#include "benchvtprofile.h"
#include "emulbase/emexports.h"
#include "testing/displaykernel.h"

namespace ql::bench {

namespace {

constexpr size_t kInputBytes = 60000;

// 80 printable characters and CR LF per line.
std::string TextLines() {
  std::string input;
  while (input.size() < kInputBytes) {
    for (int i = 0; i < 80; ++i) input += static_cast<char>(' ' + 1 + (i * 7 + input.size()) % 94);
    input += "\r\n";
  }
  return input;
}

// Eleven coloured words a line, each between an SGR that sets bold or not
// and a colour and one that resets.
std::string SgrDenseText() {
  std::string input;
  char word[32];
  while (input.size() < kInputBytes) {
    for (int w = 0; w < 11; ++w) {
      std::snprintf(word, sizeof word, "\x1b[%d;3%dmword5\x1b[0m ", w % 2, 1 + w % 7);
      input += word;
    }
    input += "\r\n";
  }
  return input;
}

// Whole-screen repaints: every row in eight fields, each placed with CUP.
// Empty fields leave the cursor addressing alone, to tell the parser's share
// from the display's.
std::string CursorDenseRepaints(const char* field) {
  std::string input;
  char placed[32];
  while (input.size() < kInputBytes)
    for (int row = 1; row <= 24; ++row)
      for (int column = 1; column <= 71; column += 10) {
        std::snprintf(placed, sizeof placed, "\x1b[%d;%dH%s", row, column, field);
        input += placed;
      }
  return input;
}

// The SGR pairs of the coloured words alone.
std::string SgrOnly() {
  std::string input;
  char sequences[32];
  while (input.size() < kInputBytes)
    for (int w = 0; w < 11; ++w) {
      std::snprintf(sequences, sizeof sequences, "\x1b[%d;3%dm\x1b[0m", w % 2, 1 + w % 7);
      input += sequences;
    }
  return input;
}

void Quillon(benchmark::State& state, const std::string& input) {
  ql::testing::DisplayKernel kernel;
  EmInitialise();
  void* session = nullptr;
  if (EmOpenSession(kernel.Session(), ql::testing::DisplayKernel::Module(), &session) != 0) {
    state.SkipWithError("the VT engine did not open on the display kernel");
    EmFinalise();
    return;
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(input.data());
  const auto length = static_cast<uint32_t>(input.size());
  EmDisplayStr(session, bytes, length, 0);  // warm up
  ql::bench::MeasureSteadyState(
      state, length, [&] { return EmDisplayStr(session, bytes, length, 0); }, "the engine allocated in steady state");
  EmCloseSession(session);
  EmFinalise();
}

void Libvterm(benchmark::State& state, const std::string& input) {
  VTerm* vt = vterm_new(24, 80);
  vterm_set_utf8(vt, 0);
  vterm_screen_reset(vterm_obtain_screen(vt), 1);
  vterm_input_write(vt, input.data(), input.size());  // warm up
  for (auto _ : state) benchmark::DoNotOptimize(vterm_input_write(vt, input.data(), input.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
  vterm_free(vt);
}

void BM_TextLines_Quillon(benchmark::State& state) { Quillon(state, TextLines()); }
void BM_TextLines_Libvterm(benchmark::State& state) { Libvterm(state, TextLines()); }
void BM_SgrDense_Quillon(benchmark::State& state) { Quillon(state, SgrDenseText()); }
void BM_SgrDense_Libvterm(benchmark::State& state) { Libvterm(state, SgrDenseText()); }
void BM_CursorRepaint_Quillon(benchmark::State& state) { Quillon(state, CursorDenseRepaints("field-08")); }
void BM_CursorRepaint_Libvterm(benchmark::State& state) { Libvterm(state, CursorDenseRepaints("field-08")); }
void BM_CupOnly_Quillon(benchmark::State& state) { Quillon(state, CursorDenseRepaints("")); }
void BM_CupOnly_Libvterm(benchmark::State& state) { Libvterm(state, CursorDenseRepaints("")); }
void BM_SgrOnly_Quillon(benchmark::State& state) { Quillon(state, SgrOnly()); }
void BM_SgrOnly_Libvterm(benchmark::State& state) { Libvterm(state, SgrOnly()); }

BENCHMARK(BM_TextLines_Quillon);
BENCHMARK(BM_TextLines_Libvterm);
BENCHMARK(BM_SgrDense_Quillon);
BENCHMARK(BM_SgrDense_Libvterm);
BENCHMARK(BM_CursorRepaint_Quillon);
BENCHMARK(BM_CursorRepaint_Libvterm);
BENCHMARK(BM_CupOnly_Quillon);
BENCHMARK(BM_CupOnly_Libvterm);
BENCHMARK(BM_SgrOnly_Quillon);
BENCHMARK(BM_SgrOnly_Libvterm);

}  // namespace

}  // namespace ql::bench

const ql::EmModuleDescriptor& ql::ThisEmulationModule() { return ql::vt::VtModuleDescriptor<ql::bench::kBenchVtProfile>(); }
