#include "session/scriptdll.h"

#include "framework/kernelerrors.h"

namespace ql {

namespace {

void* ScriptPointer(uint64_t script) { return reinterpret_cast<void*>(static_cast<uintptr_t>(script)); }

}  // namespace

TScriptDll::TScriptDll(int32_t index, const char16_t* fileName)
    : TModuleInterface(nullptr, nullptr), index_(index), fileName_(fileName) {}

#define QL_RESOLVE_SCRIPT_EXPORT(name) name = reinterpret_cast<name##Fn>(GetExport(#name));
#define QL_CLEAR_SCRIPT_EXPORT(name) name = nullptr;

void TScriptDll::ResolveExports() { QL_SCRIPT_ENGINE_EXPORTS(QL_RESOLVE_SCRIPT_EXPORT) }

void TScriptDll::ClearExports() { QL_SCRIPT_ENGINE_EXPORTS(QL_CLEAR_SCRIPT_EXPORT) }

void TScriptDll::Initialise() {
  int32_t record = 0;
  if (seScriptEngineInitialise) seScriptEngineInitialise(&record);
}

void TScriptDll::Finalise() {
  if (seScriptEngineFinalise) seScriptEngineFinalise();
}

uint64_t TScriptDll::OpenScript(const char* text, HMODULE kernel, HWND window, uint64_t session, const char* origin,
                                const char* file, const char* includePath, const char* arguments) {
  if (!seOpenScript) return 0;
  return reinterpret_cast<uintptr_t>(seOpenScript(text, kernel, window, session, origin, file, includePath, arguments));
}

int32_t TScriptDll::RunScript(uint64_t script) {
  return seRunScript ? seRunScript(ScriptPointer(script)) : kScriptFinished;
}

int32_t TScriptDll::CancelScript(uint64_t script) {
  return seCancelScript ? seCancelScript(ScriptPointer(script)) : TE_OK;
}

int32_t TScriptDll::SendMessage(uint64_t script, uint32_t message, uint64_t integer, void* pointer) {
  return seScriptSendMessage ? seScriptSendMessage(ScriptPointer(script), message, integer, pointer) : TE_FAIL;
}

int32_t TScriptDll::GetScriptState(uint64_t script) {
  int32_t state = kScriptNoAnswer;
  SendMessage(script, kScriptMsgState, 0, &state);
  return state;
}

}  // namespace ql
