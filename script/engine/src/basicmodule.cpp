// The eight script-engine exports of qln4basic.so over the process-wide
// ScriptEngine, which the first initialisation creates and the module's
// unloading ends.
#include <new>
#include <stdexcept>

#include "api/pluginexports.h"
#include "basicengine/enginelog.h"
#include "basicengine/scriptengine.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace {

int32_t g_initialisations = 0;
ql::basic::ScriptEngine* g_engine = nullptr;

}  // namespace

QL_EXPORT void* seScriptEngineInitialise(int32_t* /*record*/) {
  if (g_initialisations++ > 0) return reinterpret_cast<void*>(static_cast<uintptr_t>(g_initialisations));
  ql::basic::PrepareEngineLog();
  // Lives until the module is unloaded, with any task still open.
  static ql::basic::ScriptEngine engine;
  g_engine = &engine;
  return g_engine;
}

QL_EXPORT int32_t seScriptEngineFinalise() { return 0; }

QL_EXPORT void* seOpenScript(const char* text, HMODULE kernel, HWND window, uint64_t session, const char* caption,
                             const char* file, const char* includePath, const char* arguments) {
  if (!g_engine) return nullptr;
  try {
    return g_engine->Add(
        std::make_unique<ql::basic::TScriptTask>(text, kernel, window, session, caption, file, includePath, arguments));
  } catch (const std::bad_alloc&) {
    return nullptr;
  } catch (const std::logic_error& missingExport) {
    ql::basic::WriteAlways(ql::Latin1ToUtf16(missingExport.what()));
    return nullptr;
  }
}

QL_EXPORT int32_t seRunScript(void* handle) {
  if (!g_engine) return kScriptFinished;
  ql::basic::TScriptTask* task = g_engine->Find(handle);
  if (!task) return kScriptNoAnswer;
  return g_engine->RunSlice(*task);
}

QL_EXPORT int32_t seCancelScript(void* handle) {
  if (g_engine) g_engine->Cancel(handle);
  return 0;
}

QL_EXPORT void* seRunIDE(void*, void*, void*, void*, void*, void*, void*, void*, void*) { return nullptr; }

QL_EXPORT int32_t seShowIDEWindow(void*, int32_t) { return TE_INVALID_HANDLE; }

QL_EXPORT int32_t seScriptSendMessage(void* handle, uint32_t message, uint64_t /*integer*/, void* record) {
  if (!g_engine) return TE_INVALID_HANDLE;
  ql::basic::TScriptTask* task = g_engine->Find(handle);
  if (!task) return TE_INVALID_HANDLE;
  g_engine->Answer(*task, message, record);
  return 0;
}
