// The emulation base's host-data parser with the tiny emulation writing into
// the fake kernel: bytes per second for plain text, for text dense with
// SGR sequences and for text dense with cursor addressing, and the heap
// allocations per call once the session is warm (which must be none).
#include <benchmark/benchmark.h>

#include <string>

#include "allocationcounter.h"
#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "testing/fakekernel.h"
#include "tiny/tinyemulation.h"

namespace ql::bench {

namespace {

constexpr size_t kInputBytes = 64 * 1024;

std::string Repeated(const std::string& unit) {
  std::string input;
  while (input.size() + unit.size() <= kInputBytes) input += unit;
  return input;
}

std::string PlainText() {
  return Repeated("The quick brown fox jumps over the lazy dog, 0123456789 times over again.\r\n");
}

std::string SgrDense() { return Repeated("\x1b[1;31mA\x1b[0mb\x1b[7;32;44mC\x1b[m "); }

std::string CursorDense() { return Repeated("\x1b[12;40HX\x1b[3;7fY\x1b[24;80HZ\x1b[H"); }

void ParseInto(benchmark::State& state, const std::string& input) {
  ql::testing::FakeKernel kernel;
  EmulModule module(ql::tiny::Descriptor());
  EmulSession* session = nullptr;
  if (module.OpenSession(kernel.Session(), ql::testing::FakeKernel::Module(), &session) != 0) {
    state.SkipWithError("the tiny emulation did not open on the fake kernel");
    return;
  }
  static_cast<ql::tiny::TinyEmulation*>(session->Emulation())->SetRecording(false);
  const auto* bytes = reinterpret_cast<const uint8_t*>(input.data());
  const auto length = static_cast<uint32_t>(input.size());
  session->DisplayString(bytes, length, 0);  // warm up
  ql::bench::MeasureSteadyState(
      state, length, [&] { return session->DisplayString(bytes, length, 0); }, "the parser allocated in steady state");
  module.CloseSession(session);
}

void BM_PlainText(benchmark::State& state) { ParseInto(state, PlainText()); }
void BM_SgrDense(benchmark::State& state) { ParseInto(state, SgrDense()); }
void BM_CursorAddressingDense(benchmark::State& state) { ParseInto(state, CursorDense()); }

BENCHMARK(BM_PlainText);
BENCHMARK(BM_SgrDense);
BENCHMARK(BM_CursorAddressingDense);

}  // namespace

}  // namespace ql::bench
