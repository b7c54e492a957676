// Heap allocations of a benchmark program that links allocationcounter.cpp,
// which counts every one in its replacement of the global operator new, and
// the measure of a call that must not allocate once warm.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

namespace ql::bench {

// Allocations so far.
uint64_t Allocations();

// Runs the call once per iteration: bytes per second for `bytes` a call, and
// the allocations per call, which fail the benchmark with `fault` when any
// was made. The caller warms the call up first.
template <typename Call>
void MeasureSteadyState(benchmark::State& state, size_t bytes, Call call, const char* fault) {
  const uint64_t before = Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(call());
  const uint64_t allocations = Allocations() - before;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
  state.counters["allocations_per_call"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  if (allocations != 0) state.SkipWithError(fault);
}

}  // namespace ql::bench
