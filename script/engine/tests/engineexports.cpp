/*
 * Loads the engine and kernel modules once per process and hands tests the engine's exports as
 * typed function pointers. The first call to Engine() does all the work: it binds the exports,
 * initialises with tracing sent to a temporary directory, then initialises again and keeps both
 * answers. The functions that return those answers or the trace call Engine() first, so tests may
 * use them in any order. The member helpers open, query and run scripts through the bound
 * pointers.
 */
#include "engineexports.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "platform/loader.h"
#include "text/utf16.h"

namespace ql::basic::test {

namespace {

// Both are filled by Load(), so they are null until Engine() has run.
void* g_first = nullptr;
void* g_second = nullptr;

// The directory of the engine's trace settings and files, for the whole
// process: the engine reads its settings once, at its first initialisation.
const std::filesystem::path& TraceDirectory() {
  static const std::filesystem::path directory = [] {
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "quillon-basic-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no trace directory");
    std::atexit([] { std::filesystem::remove_all(TraceDirectory()); });
    return std::filesystem::path(pattern);
  }();
  return directory;
}

// Initialises with the trace written to files of the trace directory.
void* InitialiseTracing(seScriptEngineInitialiseFn initialise) {
  const std::filesystem::path settings = TraceDirectory() / "Corvane/monitor/monitor.ini";
  std::filesystem::create_directories(settings.parent_path());
  // The temporary stream closes at the end of this statement, so the settings are on disk before
  // the engine is initialised.
  std::ofstream(settings) << "[DebugLog]\nDbgToFile=1\nDbgToMonitor=0\nDbgVerbose=1\nDbgFileName="
                          << (TraceDirectory() / "scripts").string() << "\n";
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied because the setenv below may invalidate the pointer that getenv returned.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv("XDG_CONFIG_HOME", TraceDirectory().c_str(), 1);
  int32_t record = 0;
  void* answer = initialise(&record);
  // A variable that was unset is removed again instead of being left as an empty string.
  if (saved)
    setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  return answer;
}

// The slot's own type decides the cast, so a slot declared with the wrong signature compiles and
// only goes wrong when called.
template <typename Export>
void Bind(HMODULE module, const char* name, Export& slot) {
  slot = reinterpret_cast<Export>(GetProcAddress(module, name));
  if (!slot) throw std::runtime_error(std::string("qln4basic.so lacks ") + name);
}

HMODULE LoadFromBin(const std::string& name) {
  const char* bin = std::getenv("QL_BIN_DIR");
  if (!bin) throw std::runtime_error("QL_BIN_DIR is not set");
  HMODULE module = LoadLibraryW(Utf8ToUtf16(std::string(bin) + "/" + name).c_str());
  if (!module) throw std::runtime_error(name + " does not load");
  return module;
}

// Any exception thrown here leaves the static in Engine() uninitialised, so the next call tries
// the whole load again.
EngineExports Load() {
  HMODULE module = LoadFromBin("qln4basic.so");
  EngineExports exports;
  exports.module = module;
  exports.kernel = LoadFromBin("qln4core.so");
  Bind(module, "seScriptEngineInitialise", exports.initialise);
  Bind(module, "seScriptEngineFinalise", exports.finalise);
  Bind(module, "seOpenScript", exports.open);
  Bind(module, "seRunScript", exports.run);
  Bind(module, "seCancelScript", exports.cancel);
  Bind(module, "seRunIDE", exports.runIde);
  Bind(module, "seShowIDEWindow", exports.showIde);
  Bind(module, "seScriptSendMessage", exports.send);
  // The tracing call must come first: the settings are read once, so a plain initialisation before
  // it would leave the trace out of this directory.
  g_first = InitialiseTracing(exports.initialise);
  int32_t record = 0;
  g_second = exports.initialise(&record);
  return exports;
}

}  // namespace

const EngineExports& Engine() {
  static const EngineExports exports = Load();
  return exports;
}

void* FirstInitialisation() {
  Engine();
  return g_first;
}

void* SecondInitialisation() {
  Engine();
  return g_second;
}

std::string EngineTrace() {
  Engine();
  std::string text;
  for (const auto& entry : std::filesystem::directory_iterator(TraceDirectory())) {
    // Matches only at the start of the name, so "scripts" plus any suffix is read and the settings
    // folder is skipped. Directory order is unspecified, so text from several files need not be
    // chronological.
    if (entry.path().filename().string().rfind("scripts", 0) != 0) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    text.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return text;
}

void* EngineExports::OpenText(const std::string& text, const std::string& caption) const {
  return open(text.c_str(), kernel, nullptr, 0, caption.c_str(), "", "", "");
}

int32_t EngineExports::StateOf(void* script) const {
  // Preset so that a send which writes no state is reported as kScriptNoAnswer.
  int32_t state = kScriptNoAnswer;
  send(script, kScriptMsgState, 0, &state);
  return state;
}

// Returns the number of run calls, including the one that stopped. With a bound of 5, a script
// that stops on its third slice gives 3; one still running gives 5, as does one that stops on the
// fifth. A bound of 0 or less never calls run.
int32_t EngineExports::RunToEnd(void* script, int32_t bound) const {
  int32_t slices = 0;
  while (slices < bound) {
    ++slices;
    if (run(script) != kScriptRunning) break;
  }
  return slices;
}

}  // namespace ql::basic::test
