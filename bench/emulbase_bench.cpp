// The emulation base's host-data parser with the tiny emulation writing into
// the fake kernel: bytes per second for plain text, for text dense with
// SGR sequences and for text dense with cursor addressing, and the heap
// allocations per call once the session is warm (which must be none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "testing/fakekernel.h"
#include "tinyemulation.h"

namespace ql::bench {

namespace {

std::atomic<uint64_t> g_allocations{0};

// Out of line, so that the compiler does not pair an inlined new expression
// with free() and warn about it.
[[gnu::noinline]] void Release(void* memory) noexcept { std::free(memory); }

}  // namespace

}  // namespace ql::bench

// Every allocation of the program is counted.
void* operator new(size_t size) {
  ql::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  ql::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory) noexcept { ql::bench::Release(memory); }
void operator delete[](void* memory) noexcept { ql::bench::Release(memory); }
void operator delete(void* memory, size_t) noexcept { ql::bench::Release(memory); }
void operator delete[](void* memory, size_t) noexcept { ql::bench::Release(memory); }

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

  const uint64_t before = g_allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(session->DisplayString(bytes, length, 0));
  const uint64_t allocations = g_allocations.load() - before;

  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * length);
  state.counters["allocations_per_call"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  if (allocations != 0) state.SkipWithError("the parser allocated in steady state");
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
