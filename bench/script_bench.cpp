// The script engine's machine against Lua 5.4 embedded (a dependency of this
// benchmark only) on the same three loops: arithmetic with Integer, Long and
// Double values, Mod and comparisons; string work with concatenation and
// comparison; and the language's string built-ins (Mid$, InStr, UCase$)
// beside Lua's string library; and a plain counting loop. Each script is
// compiled once and run to its end in slices of the task's budget, counting
// the instructions it runs. Also the compile time of a 60 KB script, of
// 1, 4 and 16 MB of statements, and the refusal of a source past the limit.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <memory>
#include <optional>
#include <string>

#include "script/compiledimage.h"
#include "script/languagelibrary.h"
#include "script/scripttask.h"
#include "scriptcompiler/tccompile.h"
#include "scriptcompiler/tcfunc.h"
#include "scriptcompiler/tcparser.h"

namespace {

using ql::script::CompiledScriptImage;
using ql::script::TScriptTask;

constexpr char kArithmeticBasic[] =
    "Dim s As Integer\nDim t As Long\nDim d As Double\n"
    "For i& = 1 To 100000\n"
    "s = (s + i& Mod 7) Mod 1000\n"
    "d = d + i& * 0.5\n"
    "If s > 500 Then t = t + 1\n"
    "Next\n";
constexpr char kArithmeticLua[] =
    "local s, t, d = 0, 0, 0.0\n"
    "for i = 1, 100000 do\n"
    "  s = (s + i % 7) % 1000\n"
    "  d = d + i * 0.5\n"
    "  if s > 500 then t = t + 1 end\n"
    "end\n";
constexpr char kStringsBasic[] =
    "Dim n As Long\nDim s As String\n"
    "For i& = 1 To 20000\n"
    "s = \"item\" & i& & \"-\" & \"end\"\n"
    "If s < \"item5\" Then n = n + 1\n"
    "Next\n";
constexpr char kStringsLua[] =
    "local n = 0\n"
    "for i = 1, 20000 do\n"
    "  local s = \"item\" .. i .. \"-\" .. \"end\"\n"
    "  if s < \"item5\" then n = n + 1 end\n"
    "end\n";

constexpr char kBuiltinsBasic[] =
    "Dim n As Long\nDim s As String\n"
    "For i& = 1 To 20000\n"
    "s = UCase$(Mid$(\"the quick brown fox \" & i&, 5, 11))\n"
    "If InStr(s, \"BROWN\") > 0 Then n = n + 1\n"
    "Next\n";
constexpr char kBuiltinsLua[] =
    "local n = 0\n"
    "for i = 1, 20000 do\n"
    "  local s = string.upper(string.sub(\"the quick brown fox \" .. i, 5, 15))\n"
    "  if string.find(s, \"BROWN\", 1, true) then n = n + 1 end\n"
    "end\n";

// The plain loop of the kernel's script benchmark (script_session_bench),
// here on the machine alone.
constexpr char kCountingBasic[] = "Dim n As Long\nFor i& = 1 To 2000000\nn = n + i& Mod 7\nNext\n";
constexpr char kCountingLua[] =
    "local n = 0\n"
    "for i = 1, 2000000 do\n"
    "  n = n + i % 7\n"
    "end\n";

// The language's library as the task's built-ins.
class LibraryServices final : public ql::script::ScriptServices {
 public:
  void CallBuiltin(TScriptTask& task, int32_t id) override {
    if (!library_.Call(task, id)) task.FatalError({}, "unknown function");
  }
  void CallDll(TScriptTask& task) override { task.FatalError({}, "unknown instruction"); }
  void SetEventHandler(TScriptTask& task, uint8_t, uint32_t) override { task.FatalError({}, "unknown instruction"); }

 private:
  ql::script::LanguageLibrary library_;
};

class QuietReporter final : public ql::script::ScriptReporter {
 public:
  void ShowRunTimeError(const std::u16string&, const std::u16string&) override { ++errors; }
  int errors = 0;
};

std::optional<std::vector<uint8_t>> Compile(std::string_view source, std::string* errors) {
  ql::script::compiler::CompileResult result;
  const ql::script::compiler::DiskIncludeFiles files;
  ql::script::compiler::CompileScript(source, result, "", "", files);
  if (result.errorCount > 0) {
    *errors = result.errorText;
    return std::nullopt;
  }
  return result.image;
}

void RunBasic(benchmark::State& state, const char* source) {
  std::string errors;
  const std::optional<std::vector<uint8_t>> image = Compile(source, &errors);
  if (!image) {
    state.SkipWithError(errors.c_str());
    return;
  }
  for (auto _ : state) {
    std::optional<CompiledScriptImage> read = CompiledScriptImage::Read(*image);
    QuietReporter reporter;
    LibraryServices services;
    TScriptTask task(std::move(*read), reporter, &services);
    uint64_t slices = 0;
    uint64_t instructions = 0;
    while (task.State() == TScriptTask::kRunning) {
      instructions += task.Run();
      ++slices;
    }
    state.counters["instructions"] = static_cast<double>(instructions);
    state.counters["instructions_per_s"] =
        benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsIterationInvariantRate);
    if (task.State() != TScriptTask::kEnded || reporter.errors > 0) {
      state.SkipWithError("the script did not run to its end");
      return;
    }
    benchmark::DoNotOptimize(slices);
  }
}

void RunLua(benchmark::State& state, const char* source) {
  std::unique_ptr<lua_State, decltype(&lua_close)> lua(luaL_newstate(), lua_close);
  luaL_openlibs(lua.get());
  if (luaL_loadstring(lua.get(), source) != LUA_OK) {
    state.SkipWithError(lua_tostring(lua.get(), -1));
    return;
  }
  const int chunk = luaL_ref(lua.get(), LUA_REGISTRYINDEX);
  for (auto _ : state) {
    lua_rawgeti(lua.get(), LUA_REGISTRYINDEX, chunk);
    if (lua_pcall(lua.get(), 0, 0, 0) != LUA_OK) {
      state.SkipWithError(lua_tostring(lua.get(), -1));
      return;
    }
  }
}

void BM_ArithmeticLoopBasic(benchmark::State& state) { RunBasic(state, kArithmeticBasic); }
void BM_ArithmeticLoopLua(benchmark::State& state) { RunLua(state, kArithmeticLua); }
void BM_StringLoopBasic(benchmark::State& state) { RunBasic(state, kStringsBasic); }
void BM_StringLoopLua(benchmark::State& state) { RunLua(state, kStringsLua); }
void BM_StringBuiltinsBasic(benchmark::State& state) { RunBasic(state, kBuiltinsBasic); }
void BM_StringBuiltinsLua(benchmark::State& state) { RunLua(state, kBuiltinsLua); }

// A script of about 60 KB: assignments and tests, each line commented.
std::string LargeScript() {
  std::string text;
  for (int line = 0; text.size() < 60 * 1024; ++line)
    text += "a% = " + std::to_string(line % 100) + " + b% ' the line's comment fills it up to its length\n" +
            (line % 10 == 0 ? "If a% > 50 Then b% = 1 Else b% = 2\n" : "");
  return text;
}

void BM_CountingLoopBasic(benchmark::State& state) { RunBasic(state, kCountingBasic); }
void BM_CountingLoopLua(benchmark::State& state) { RunLua(state, kCountingLua); }

// Statements of assignments and tests up to the size in MB, parsed and
// generated by the compilation itself (the driver refuses a source that
// large before reading it): the time grows with the source, not with its
// square. The code of so many statements exceeds an image, which the
// generator reports; the parse is the whole source all the same.
std::string Statements(size_t bytes) {
  std::string text;
  for (int line = 0; text.size() < bytes; ++line)
    text += "a% = " + std::to_string(line % 100) + " + b%\n" + (line % 10 == 0 ? "If a% > 50 Then b% = 1\n" : "");
  return text;
}

void BM_CompileStatements(benchmark::State& state) {
  const std::string text = Statements(static_cast<size_t>(state.range(0)) << 20);
  static const ql::script::compiler::BuiltinNames builtins;
  const ql::script::compiler::DiskIncludeFiles files;
  for (auto _ : state) {
    ql::script::compiler::ScriptCompilation compilation(text, "", {}, builtins, files);
    if (compilation.Parse() != ql::script::compiler::kParseDone) return state.SkipWithError("the parse failed");
    benchmark::DoNotOptimize(compilation.Generate());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// A source above the limit is refused unread.
void BM_CompileRefused(benchmark::State& state) {
  const std::string text = Statements(ql::script::compiler::kSourceLimit + 1);
  for (auto _ : state) {
    std::string errors;
    if (Compile(text, &errors)) return state.SkipWithError("the source was not refused");
  }
}

void BM_Compile60KB(benchmark::State& state) {
  const std::string text = LargeScript();
  for (auto _ : state) {
    std::string errors;
    if (!Compile(text, &errors)) {
      state.SkipWithError(errors.c_str());
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_ArithmeticLoopBasic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArithmeticLoopLua)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringLoopBasic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringLoopLua)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringBuiltinsBasic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringBuiltinsLua)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountingLoopBasic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountingLoopLua)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compile60KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileStatements)->Arg(1)->Arg(4)->Arg(16)->ArgNames({"MB"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileRefused)->Unit(benchmark::kMillisecond);

}  // namespace
