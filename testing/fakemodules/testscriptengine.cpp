// A script engine for the tests, with the eight se* exports of a real one.
// Its scripts are lines of a tiny language, one command run per time slice;
// the slice that runs the last command ends the script:
//   slices N     N slices that do nothing
//   busy N       N slices that each use their whole budget: after each the
//                script has more to run at once (message 2003)
//   unruly       does nothing; the script does not take on the rules of host
//                text (message 2004), which it otherwise takes on and logs
//   fail         the script does not compile
//   chain FILE   kernel message 2090: FILE starts beside this script
//   type TEXT    the text typed into the session (KbdTextW); "\r" in it
//                types a carriage return
//   shutdown     SessionShutdown on the session
//   destroy      SessionDestroy on the session
// Its editor (seRunIDE) opens nothing: the call goes to the log.
// The kernel's exports are bound by name on the kernel handle the script was
// opened with, as a real engine's client binds them. What the engine was
// asked, what the kernel answered and when a script ended goes to a call
// log (FakeEngineCalls).
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "api/exports.h"
#include "api/kernelmessages.h"
#include "api/pluginexports.h"
#include "framework/kernelerrors.h"
#include "platform/loader.h"
#include "testing/fakescriptengine.h"
#include "text/utf16.h"

namespace ql::testing {

namespace {

struct Script {
  std::vector<std::string> commands;
  size_t next = 0;
  int32_t state = kScriptRunning;
  std::string origin;
  HMODULE kernel = nullptr;
  uint64_t session = 0;
  // Slices left of a "slices" or "busy" command under way.
  int64_t idleSlices = 0;
  // The slice that ran was one of a "busy" command's.
  bool busy = false;
  bool busyCommand = false;
  bool unruly = false;
  bool inSlice = false;
  // Cancelled during its own slice: freed once the slice has returned.
  bool cancelled = false;
};

int32_t g_initialisations = 0;
std::vector<std::unique_ptr<Script>> g_scripts;
std::string g_calls;

void Log(const std::string& line) { g_calls += line + "\n"; }

Script* Find(void* handle) {
  for (const auto& script : g_scripts)
    if (script.get() == handle) return script.get();
  return nullptr;
}

void Free(Script* script) {
  for (auto it = g_scripts.begin(); it != g_scripts.end(); ++it)
    if (it->get() == script) {
      g_scripts.erase(it);
      return;
    }
}

// The text of the script, or of its file; the state says whether it
// compiled.
void Compile(Script& script, const std::string& text, const std::string& file) {
  std::string source = text;
  if (source.empty()) {
    std::ifstream in(file, std::ios::binary);
    if (file.empty() || !in) {
      Log("could not open script file: " + file);
      script.state = kScriptCompileFailed;
      return;
    }
    std::ostringstream read;
    read << in.rdbuf();
    source = read.str();
  }
  std::istringstream lines(source);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line == "fail") script.state = kScriptCompileFailed;
    if (line == "unruly") script.unruly = true;
    script.commands.push_back(line);
  }
}

template <typename Export>
Export Bind(const Script& script, const char* name) {
  return reinterpret_cast<Export>(GetProcAddress(script.kernel, name));
}

void RunCommand(Script& script, void* handle, const std::string& command) {
  const size_t space = command.find(' ');
  const std::string verb = command.substr(0, space);
  const std::string argument = space == std::string::npos ? "" : command.substr(space + 1);
  if (verb == "slices" || verb == "busy") {
    script.idleSlices = std::stoll(argument) - 1;
    script.busyCommand = verb == "busy";
    script.busy = script.busyCommand;
  } else if (verb == "chain") {
    const auto customMessage = Bind<decltype(&::CustomMessage)>(script, "CustomMessage");
    const int64_t answer = customMessage(script.session, kKernelMsgChainScript, reinterpret_cast<uintptr_t>(handle),
                                         reinterpret_cast<uintptr_t>(argument.c_str()));
    Log(script.origin + ": chain " + argument + " answered " + std::to_string(answer));
  } else if (verb == "type") {
    const auto kbdText = Bind<decltype(&::KbdTextW)>(script, "KbdTextW");
    std::u16string text = ql::Latin1ToUtf16(argument);
    for (size_t at = text.find(u"\\r"); at != std::u16string::npos; at = text.find(u"\\r", at))
      text.replace(at, 2, u"\r");
    Log(script.origin + ": type answered " + std::to_string(kbdText(script.session, text.c_str(), text.size())));
  } else if (verb == "destroy") {
    const auto destroy = Bind<decltype(&::SessionDestroy)>(script, "SessionDestroy");
    Log(script.origin + ": destroy answered " + std::to_string(destroy(script.session)));
  } else if (verb == "shutdown") {
    const auto shutdown = Bind<decltype(&::SessionShutdown)>(script, "SessionShutdown");
    const auto getState = Bind<decltype(&::SessionGetState)>(script, "SessionGetState");
    const int32_t answer = shutdown(script.session);
    int32_t state = -1;
    getState(script.session, &state);
    Log(script.origin + ": shutdown answered " + std::to_string(answer) + " in state " + std::to_string(state));
  }
}

int32_t RunSlice(Script& script, void* handle) {
  script.busy = false;
  if (script.idleSlices > 0) {
    --script.idleSlices;
    script.busy = script.busyCommand;
  } else if (script.next < script.commands.size()) {
    RunCommand(script, handle, script.commands[script.next++]);
  }
  if (script.idleSlices == 0 && script.next >= script.commands.size() && script.state != kScriptFinished) {
    script.state = kScriptFinished;
    Log(script.origin + ": ended");
  }
  return script.state;
}

template <typename Record, typename Char>
void FillInfo(Record* record, const Script& script, void* handle) {
  if (!record || record->Size != static_cast<int32_t>(sizeof(Record))) return;
  record->state = script.state;
  record->handle = reinterpret_cast<uintptr_t>(handle);
  const size_t length = std::min<size_t>(script.origin.size(), std::size(record->name) - 1);
  for (size_t i = 0; i < length; ++i) record->name[i] = static_cast<Char>(static_cast<unsigned char>(script.origin[i]));
  record->name[length] = 0;
}

}  // namespace

}  // namespace ql::testing

using namespace ql::testing;

QL_EXPORT const char* FakeEngineCalls() {
  static std::string taken;
  taken = std::move(g_calls);
  g_calls.clear();
  return taken.c_str();
}

QL_EXPORT int32_t FakeEngineInitialisations() { return g_initialisations; }

QL_EXPORT int32_t FakeEngineOpenScripts() { return static_cast<int32_t>(g_scripts.size()); }

QL_EXPORT void* seScriptEngineInitialise(int32_t* /*record*/) {
  ++g_initialisations;
  Log("initialise");
  return reinterpret_cast<void*>(static_cast<uintptr_t>(g_initialisations));
}

QL_EXPORT int32_t seScriptEngineFinalise() {
  Log("finalise");
  return 0;
}

QL_EXPORT void* seOpenScript(const char* text, HMODULE kernel, HWND window, uint64_t session, const char* origin,
                             const char* file, const char* includePath, const char* arguments) {
  if (g_initialisations == 0) return nullptr;
  const auto orEmpty = [](const char* t) { return std::string(t ? t : ""); };
  auto script = std::make_unique<Script>();
  script->origin = orEmpty(origin);
  script->kernel = kernel;
  script->session = session;
  Log("open origin=" + orEmpty(origin) + " file=" + orEmpty(file) + " include=" + orEmpty(includePath) +
      " args=" + orEmpty(arguments) + " text=" + orEmpty(text) + " window=" + std::to_string(window != nullptr));
  Compile(*script, orEmpty(text), orEmpty(file));
  g_scripts.push_back(std::move(script));
  return g_scripts.back().get();
}

QL_EXPORT int32_t seRunScript(void* handle) {
  if (g_initialisations == 0) return kScriptFinished;
  Script* script = Find(handle);
  if (!script) return kScriptNoAnswer;
  if (script->inSlice) return kScriptRunning;
  script->inSlice = true;
  const int32_t state = RunSlice(*script, handle);
  script->inSlice = false;
  if (script->cancelled) Free(script);
  return state;
}

QL_EXPORT int32_t seCancelScript(void* handle) {
  Script* script = Find(handle);
  if (!script) return 0;
  Log(script->origin + ": cancelled");
  if (script->inSlice)
    script->cancelled = true;
  else
    Free(script);
  return 0;
}

// The editor: "ide" with the handle it had given before (0 for none),
// whether a kernel handle and a window came, the session and the two wide
// texts in the order given; the answer is a new editor handle.
QL_EXPORT void* seRunIDE(void* previous, void* /*unused*/, void* kernel, void* window, void* session, void* text1,
                         void* text2, void*, void*) {
  static uintptr_t editors = 0;
  const auto text = [](void* wide) { return wide ? ql::Utf16ToUtf8(static_cast<const char16_t*>(wide)) : "(null)"; };
  Log("ide previous=" + std::to_string(reinterpret_cast<uintptr_t>(previous)) +
      " kernel=" + std::to_string(kernel != nullptr) + " window=" + std::to_string(window != nullptr) +
      " session=" + std::to_string(reinterpret_cast<uintptr_t>(session)) + " texts=" + text(text1) + "," +
      text(text2));
  return reinterpret_cast<void*>(++editors);
}

QL_EXPORT int32_t seShowIDEWindow(void*, int32_t) { return TE_INVALID_HANDLE; }

QL_EXPORT int32_t seScriptSendMessage(void* handle, uint32_t message, uint64_t /*integer*/, void* pointer) {
  Script* script = Find(handle);
  if (g_initialisations == 0 || !script) return TE_INVALID_HANDLE;
  switch (message) {
    case kScriptMsgInfoNarrow:
      FillInfo<ScriptInfoM, char>(static_cast<ScriptInfoM*>(pointer), *script, handle);
      break;
    case kScriptMsgInfoWide:
      FillInfo<ScriptInfoW, char16_t>(static_cast<ScriptInfoW*>(pointer), *script, handle);
      break;
    case kScriptMsgState:
      if (pointer) *static_cast<int32_t*>(pointer) = script->state;
      break;
    case kScriptMsgHostRules:
      if (script->unruly) break;
      Log(script->origin + ": host rules");
      if (pointer) *static_cast<int32_t*>(pointer) = 1;
      break;
    case kScriptMsgHasWork:
      if (pointer) *static_cast<int32_t*>(pointer) = script->busy && script->state == kScriptRunning ? 1 : 0;
      break;
    default:
      break;
  }
  return 0;
}
