// Running scripts: the session opens a script in the engine its file name
// chooses, keeps it in its script list while the engine accepts it, and
// lets clients list, cancel and check scripts or take one over before it
// is opened (NEV_SCRIPTRUN).
#include <algorithm>
#include <string>
#include <type_traits>

#include "api/events.h"
#include "api/exports.h"
#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "framework/paths.h"
#include "platform/messages.h"
#include "runtime/kernelmodule.h"
#include "runtime/tracegroups.h"
#include "session/session.h"
#include "text/utf16.h"

namespace ql {

namespace {

// The engines of a session the manager gave none: nothing is loaded.
ScriptEngines& NoScriptEngines() {
  static ScriptEngines none;
  return none;
}

const char* OrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

void TSession::SetScriptEngines(ScriptEngines* engines) { scriptEngines_ = engines; }

ScriptEngines& TSession::Engines() { return scriptEngines_ ? *scriptEngines_ : NoScriptEngines(); }

std::string TSession::ResolveScriptPath(std::string_view name) const {
  bool found = false;
  std::string path = ResolveScriptFile(name, found);
  if (found) return path;
  return ResolveScriptFile(AddDefaultExtensionA(name, ".cvl"), found);
}

TScriptDll& TSession::GetScriptEngine(const char* file) {
  const std::string_view name = OrEmpty(file);
  const size_t dot = name.rfind('.');
  const bool bas = dot != std::string_view::npos && ql::EqualsNoCaseA(name.substr(dot), ".bas");
  return Engines()[bas ? ScriptEngines::kVba : ScriptEngines::kBasic];
}

int32_t TSession::RunScript(const char* text, const char* origin, const char* file, const char* arguments,
                            uint64_t* handle, int32_t kind) {
  log_.Print(2, ql::kTraceApi, u"RunScript()");
  log_.Indent(1);
  const int32_t result = StartScript(text, origin, file, arguments, handle, kind);
  log_.Indent(-1);
  log_.Print(2, ql::kTraceApi, u"RunScript() : returned %d", result);
  return result;
}

int32_t TSession::StartScript(const char* text, const char* origin, const char* file, const char* arguments,
                              uint64_t* handle, int32_t kind) {
  if (events_->HasHandlers(NEV_SCRIPTRUN)) {
    const std::u16string wide = ql::Latin1ToUtf16(OrEmpty(text));
    ScriptRunRecord record{sizeof(ScriptRunRecord), kind, wide.c_str(), wide.size(), 1, 0};
    events_->Fire(NEV_SCRIPTRUN, 0, reinterpret_cast<LPARAM>(&record));
    // A client took the script over.
    if (record.run == 0) return TE_OK;
  }
  const bool hasText = text && *text;
  std::string path = ResolveScriptPath(OrEmpty(file));
  const std::string includePath = BuildScriptIncludePath(path);
  TScriptDll& engine = GetScriptEngine(file);
  if (hasText) path.clear();
  uint64_t script = engine.OpenScript(text, ql::KernelLibrary(), ScriptWindow(), handle_, OrEmpty(origin),
                                      path.c_str(), includePath.c_str(), OrEmpty(arguments));
  if (script != 0) {
    if (engine.GetScriptState(script) == kScriptRunning && (kind != kScriptKindHost || KeepsHostRules(engine, script))) {
      scripts_.Add(engine.Index(), script, OrEmpty(origin), path, includePath, kind);
    } else {
      engine.CancelScript(script);
      script = 0;
    }
  }
  if (handle) *handle = script;
  if (script != 0 && !hasText) scripts_.Poll();
  return script != 0 ? TE_OK : TE_FAIL;
}

int32_t TSession::VerifyScript(const char* text, const char* origin, const char* file) {
  const std::string path = ResolveScriptPath(OrEmpty(file));
  const std::string includePath = BuildScriptIncludePath(path);
  TScriptDll& engine = GetScriptEngine(file);
  const uint64_t script = engine.OpenScript(text, ql::KernelLibrary(), ScriptWindow(), handle_, OrEmpty(origin),
                                            path.c_str(), includePath.c_str(), "");
  if (script == 0) return TE_FAIL;
  const int32_t state = engine.GetScriptState(script);
  engine.CancelScript(script);
  return state == kScriptCompileFailed ? TE_FAIL : TE_OK;
}

int32_t TSession::CancelScript(uint64_t handle) {
  log_.Print(2, ql::kTraceApi, u"CancelScript()");
  const int32_t result = scripts_.Cancel(handle);
  log_.Print(2, ql::kTraceApi, u"CancelScript() : returned %d", result);
  return result;
}

void TSession::ChainScript(uint64_t running, const char* file) {
  const std::optional<ScriptRecord> chaining = scripts_.Find(running);
  if (!chaining) return;
  const std::string path = ResolveScriptPath(OrEmpty(file));
  TScriptDll& engine = GetScriptEngine(file);
  const uint64_t script = engine.OpenScript("", ql::KernelLibrary(), ScriptWindow(), handle_, chaining->origin.c_str(),
                                            path.c_str(), chaining->includePath.c_str(), "");
  if (script == 0) return;
  // A script the host started chains only to one under the same rules.
  const int32_t kind = chaining->kind == kScriptKindHost ? kScriptKindHost : kScriptKindPlain;
  if (engine.GetScriptState(script) == kScriptRunning && (kind != kScriptKindHost || KeepsHostRules(engine, script)))
    scripts_.Add(engine.Index(), script, chaining->origin, path, chaining->includePath, kind);
  else
    engine.CancelScript(script);
}

bool TSession::KeepsHostRules(TScriptDll& engine, uint64_t script) {
  int32_t kept = 0;
  engine.SendMessage(script, kScriptMsgHostRules, 0, &kept);
  if (kept == 1) return true;
  log_.Print(1, ql::kTraceApi, u"Host script refused: its engine does not keep the rules of text from the host");
  PostError(3, TE_NO_PERMISSION, u"script text from the host", 0);
  return false;
}

int32_t TSession::GetActiveScriptsW(ScriptInfoW* records, uint64_t capacity, uint64_t* total) {
  return ListScripts(records, capacity, total);
}

int32_t TSession::GetActiveScriptsM(ScriptInfoM* records, uint64_t capacity, uint64_t* total) {
  return ListScripts(records, capacity, total);
}

template <typename Record>
int32_t TSession::ListScripts(Record* records, uint64_t capacity, uint64_t* total) {
  if (!records) capacity = 0;
  const size_t count = scripts_.Count();
  if (total) *total = count;
  const auto filled = static_cast<size_t>(std::min<uint64_t>(capacity, count));
  if constexpr (std::is_same_v<Record, ScriptInfoW>)
    scripts_.GetActiveScriptsW(records, filled);
  else
    scripts_.GetActiveScriptsM(records, filled);
  return capacity < count ? TE_BUFFTOOSMALL : TE_OK;
}

// The key-macro function Script.
int32_t TSession::RunScriptFile(std::string_view fileName, std::string_view arguments, int32_t kind) {
  const std::string file(fileName);
  const std::string args(arguments);
  return RunScript(nullptr, "script launched from a macro", file.c_str(), args.c_str(), nullptr, kind);
}

// Nobody asks for the shutdown of a destroyed session again: its poll takes
// it on once the engine call it waited for has returned.
void TSession::FinishDestroyedScriptWait() {
  if (markedForDeletion_ && state_ == ql::kSessionAwaitingScripts && !scripts_.InEngine()) SessionShutdown();
}

bool TSession::RunsDisconnectScripts() const { return scripts_.DisconnectScriptsRun(); }

void TSession::ScriptCountChanged(size_t count) { events_->AsyncNotify(NEV_SCRIPT, count, 0); }

void TSession::PostScriptStart(uint64_t handle) {
  PostMessageW(ScriptWindow(), kTermWinMsgRunScript, 0, static_cast<LPARAM>(handle));
}

}  // namespace ql
