// Scripts of the real engine in a session of the kernel driven as a host
// program drives it: qln4core.so with telnet.dll, termvt.dll and
// qln4basic.so from the bin directory, and a loopback host on 127.0.0.1.
// A loop script runs to its end, in machine instructions a second (the
// count is that of the same image run to its end on a bare task); a loop of
// built-ins runs to its end through the engine's dispatch, in milliseconds
// a run; and a host flood is shown in the same session's display, in MB/s
// of host bytes, with a script looping beside it and without.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "loopbackterminal.h"
#include "scriptinstructions.h"

namespace ql::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The loop of script_bench's BM_CountingLoop, in the session.
std::string CountingLoop(int64_t turns) {
  return "Dim n As Long\nFor i& = 1 To " + std::to_string(turns) + "\nn = n + i& Mod 7\nNext\n";
}
constexpr char kEndlessLoop[] = "Dim n As Long\nDo While 1\nn = n + 1 Mod 7\nLoop\n";

// The session's scripts, through the kernel's exports.
class SessionScripts {
 public:
  explicit SessionScripts(const LoopbackTerminal& terminal)
      : session_(terminal.Session()),
        run_(terminal.Bind<decltype(&::RunScriptM)>("RunScriptM")),
        count_(terminal.Bind<decltype(&::GetActiveScriptCount)>("GetActiveScriptCount")),
        cancel_(terminal.Bind<decltype(&::CancelScript)>("CancelScript")) {}

  bool Bound() const { return run_ && count_ && cancel_; }
  std::optional<uint64_t> Start(const std::string& text) {
    uint64_t handle = 0;
    if (run_(session_, text.c_str(), "bench", "", &handle) != TE_OK || handle == 0) return std::nullopt;
    return handle;
  }
  uint64_t Running() const {
    uint64_t count = 0;
    return count_(session_, &count) == TE_OK ? count : 0;
  }
  void Cancel(uint64_t handle) const { cancel_(session_, handle); }

 private:
  uint64_t session_;
  decltype(&::RunScriptM) run_;
  decltype(&::GetActiveScriptCount) count_;
  decltype(&::CancelScript) cancel_;
};

void BM_ScriptLoopInSession(benchmark::State& state) {
  const std::string source = CountingLoop(state.range(0));
  const std::optional<uint64_t> instructions = InstructionsOf(source);
  if (!instructions) return state.SkipWithError("the loop does not run on a bare task");
  LoopbackTerminal terminal;
  std::string error;
  if (!terminal.Open(false, error)) return state.SkipWithError(error.c_str());
  SessionScripts scripts(terminal);
  if (!scripts.Bound()) return state.SkipWithError("the kernel has no script exports");
  TimeScriptRuns(
      state, *instructions, [&] { return scripts.Start(source).has_value(); },
      [&] { return DispatchUntil([&] { return scripts.Running() == 0; }, std::chrono::seconds(600)); });
}
BENCHMARK(BM_ScriptLoopInSession)->Arg(2000000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Built-ins of the language's library (text) and of the dispatch's own
// (bitAnd, Err), each call one look-up of the engine's dispatch.
std::string BuiltinLoop(int64_t turns) {
  return "Dim n As Long\nFor i& = 1 To " + std::to_string(turns) +
         "\ns$ = UCase$(Mid$(\"the quick brown fox\", 5, 9))\n"
         "If InStr(s$, \"BROWN\") > 0 Then n = bitAnd(n + Len(s$) + Err, 65535)\nNext\n";
}

void BM_BuiltinLoopInSession(benchmark::State& state) {
  const std::string source = BuiltinLoop(state.range(0));
  LoopbackTerminal terminal;
  std::string error;
  if (!terminal.Open(false, error)) return state.SkipWithError(error.c_str());
  SessionScripts scripts(terminal);
  if (!scripts.Bound()) return state.SkipWithError("the kernel has no script exports");
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    if (!scripts.Start(source)) return state.SkipWithError("the script did not start");
    if (!DispatchUntil([&] { return scripts.Running() == 0; }, std::chrono::seconds(600)))
      return state.SkipWithError("the script did not end");
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
}
BENCHMARK(BM_BuiltinLoopInSession)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// 80-column lines ending CR LF, then the end marker on the last row.
std::string Flood(size_t bytes) {
  std::string text;
  for (size_t line = 0; text.size() < bytes; ++line) {
    for (int i = 0; i < 78; ++i) text += static_cast<char>('!' + (i * 7 + line) % 94);
    text += "\r\n";
  }
  return text;
}

// Argument: 1 with a script looping in the same session, 0 without.
void BM_HostFloodBesideScript(benchmark::State& state) {
  LoopbackTerminal terminal;
  std::string error;
  if (!terminal.Open(false, error)) return state.SkipWithError(error.c_str());
  SessionScripts scripts(terminal);
  if (!scripts.Bound()) return state.SkipWithError("the kernel has no script exports");
  std::optional<uint64_t> script;
  if (state.range(0) != 0) {
    script = scripts.Start(kEndlessLoop);
    if (!script) return state.SkipWithError("the script did not start");
  }
  const std::string text = Flood(4 << 20);
  int round = 0;
  for (auto _ : state) {
    const std::string marker = "END" + std::to_string(++round);
    const Clock::time_point start = Clock::now();
    terminal.host.Send(text + marker);
    if (!DispatchUntil([&] { return terminal.RowHas(23, ql::Latin1ToUtf16(marker)); }, std::chrono::seconds(120)))
      return state.SkipWithError("the end marker did not arrive");
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  if (script) {
    if (scripts.Running() != 1) state.SkipWithError("the script stopped during the flood");
    scripts.Cancel(*script);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_HostFloodBesideScript)->Arg(0)->Arg(1)->ArgNames({"script"})->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace ql::bench
