// What a script costs the machine: the instructions it runs to its end on a
// bare task (no kernel, no built-ins beyond the machine's own), so that a
// benchmark that runs the same script in a session can report instructions
// a second; and the timing of such runs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ql::bench {

// Nothing when the script does not compile or does not end.
std::optional<uint64_t> InstructionsOf(const std::string& source);

// The benchmark's iterations, each a run of a script of that many
// instructions: start() starts it, ended() waits until it has ended; the
// iteration's time is the run's, and the counter instructions_per_s is the
// instructions of every run over their time. Either answering false ends
// the benchmark with an error.
void TimeScriptRuns(benchmark::State& state, uint64_t instructions, const std::function<bool()>& start,
                    const std::function<bool()>& ended);

}  // namespace ql::bench
