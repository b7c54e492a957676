// The binding of a script engine: a library with the eight se* exports,
// looked up in that order. As with the other module bindings, a missing name
// leaves its entry null and the others bound; each operation then gives its
// answer for an unbound entry. The session manager owns the two engines
// of the process (ScriptEngines) and lends them to its sessions.
#pragma once

#include <cstdint>

#include "api/pluginexports.h"
#include "framework/moduleinterface.h"

namespace ql {

#define QL_SCRIPT_ENGINE_EXPORTS(X)                                                                             \
  X(seScriptEngineInitialise) X(seScriptEngineFinalise) X(seOpenScript) X(seRunScript) X(seCancelScript)    \
      X(seRunIDE) X(seShowIDEWindow) X(seScriptSendMessage)

class TScriptDll : public TModuleInterface {
 public:
  // Index 0 is the engine of the system's own BASIC dialect, 1 the engine
  // of ".bas" scripts; running scripts find their engine by it.
  TScriptDll(int32_t index, const char16_t* fileName);
  ~TScriptDll() override = default;

  int32_t Index() const { return index_; }
  // The engine's library name as configurations write it ("qln4basic.dll").
  const char16_t* FileName() const { return fileName_; }

  // seScriptEngineInitialise with a 32-bit 0; nothing when unbound.
  void Initialise();
  void Finalise();
  // The script's handle; 0 (no script) when unbound.
  uint64_t OpenScript(const char* text, HMODULE kernel, HWND window, uint64_t session, const char* origin,
                      const char* file, const char* includePath, const char* arguments);
  // One time slice: the script's state; finished when unbound.
  int32_t RunScript(uint64_t script);
  // 0 when unbound.
  int32_t CancelScript(uint64_t script);
  // The engine's answer; TE_FAIL when unbound.
  int32_t SendMessage(uint64_t script, uint32_t message, uint64_t integer, void* pointer);
  // The state message 2002 stores; kScriptNoAnswer when the engine does not
  // store one.
  int32_t GetScriptState(uint64_t script);

#define QL_SCRIPT_ENGINE_ENTRY(name) name##Fn name = nullptr;
  QL_SCRIPT_ENGINE_EXPORTS(QL_SCRIPT_ENGINE_ENTRY)
#undef QL_SCRIPT_ENGINE_ENTRY

 protected:
  void ResolveExports() override;
  void ClearExports() override;

 private:
  const int32_t index_;
  const char16_t* const fileName_;
};

// The two engines by index: the own BASIC engine, then the engine of
// ".bas" scripts. Nothing is loaded when they are made.
class ScriptEngines {
 public:
  static constexpr int32_t kBasic = 0;
  static constexpr int32_t kVba = 1;

  TScriptDll& operator[](int32_t index) { return index == kVba ? vba_ : basic_; }

 private:
  TScriptDll basic_{kBasic, u"qln4basic.dll"};
  TScriptDll vba_{kVba, u"qln4vba.dll"};
};

}  // namespace ql
