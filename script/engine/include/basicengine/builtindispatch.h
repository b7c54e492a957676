// The run-time library a script task's machine calls by built-in number,
// one look-up in a table made from script/builtinlist.h: the error
// built-ins, program control, message boxes, Shell and the bit operations
// (QL_DISPATCH_BUILTINS) are its own; each other group goes to the object
// that serves it: the session built-ins that reach the kernel through the
// task's client, the waits, the dialogs, the DDE client and the language's
// own library (text, numbers, files, dates). A number no row has ends the
// script with the fatal "unknown function".
#pragma once

#include <cstdint>
#include <string>

#include "basicengine/ddeclient.h"
#include "basicengine/eventhandlers.h"
#include "basicengine/kernelfunctions.h"
#include "basicengine/librarycalls.h"
#include "basicengine/scriptdialogs.h"
#include "basicengine/scriptsettings.h"
#include "basicengine/scriptwaits.h"
#include "basicengine/sessionbuiltins.h"
#include "platform/win32types.h"
#include "script/builtintable.h"
#include "script/languagelibrary.h"
#include "script/scripttask.h"

namespace ql::basic {

class BuiltinDispatch final : public script::ScriptServices {
 public:
  // handle: the task's script handle, which Chain hands the kernel;
  // window: the session's terminal window, owner of the boxes (0 for none);
  // arguments: the text GetArgs answers.
  // clock: the millisecond tick of the waits (the system's when empty).
  BuiltinDispatch(TKernelFunctions& kernel, void* handle, HWND window, std::string arguments = {},
                  ScriptWaits::TickClock clock = {})
      : kernel_(kernel),
        handle_(handle),
        window_(window),
        session_(kernel, window),
        waits_(kernel, std::move(clock)),
        handlers_(kernel, [this](int32_t kind) { waits_.DeliverHandlerValue(kind); }),
        dialogs_(window),
        library_(std::move(arguments)) {}

  // One slice of the machine: nothing runs while it waits or sleeps; the
  // result of a wait that ended is pushed first. True when the slice ran
  // its whole budget and the machine still runs: it has more to do now.
  bool RunSlice(script::TScriptTask& task);
  const ScriptWaits& Waits() const { return waits_; }
  const EventHandlers& Handlers() const { return handlers_; }
  ScriptDialogs& Dialogs() { return dialogs_; }

  void CallBuiltin(script::TScriptTask& task, int32_t id) override;
  // When the task takes over its image: the user's settings are read from
  // the session's global settings file, once (scriptsettings.h).
  void TakeOver(const script::TScriptTask& task);
  // The script was started by the host: from now on it runs under the rules
  // of macro text from the host, unless the user's settings trust host
  // scripts. No programs (Shell raises 3013), no declared library calls,
  // no environment variables, files and capture files only in the user's
  // documents folder, no DDE server, key macros and the session's
  // configuration as SessionBuiltins::KeepHostRules has them (the DDE
  // client has no transport here and starts no conversation anyway).
  void KeepHostRules();
  // A routine declared with Declare ... Lib.
  void CallDll(script::TScriptTask& task) override;
  // A second handler for a kind raises error 3005.
  void SetEventHandler(script::TScriptTask& task, uint8_t eventKind, uint32_t address) override;

 private:
  // The handlers of the table; id is the number the routine was called by.

  // The groups the dispatch hands on.
  void ToLibrary(script::TScriptTask& task, int32_t id);
  void ToChannels(script::TScriptTask& task, int32_t id);
  void ToSession(script::TScriptTask& task, int32_t id);
  void ToWaits(script::TScriptTask& task, int32_t id);
  void ToDialogs(script::TScriptTask& task, int32_t id);
  void ToDde(script::TScriptTask& task, int32_t id);

  // QL_DISPATCH_BUILTINS.
  void SetErrorNumber(script::TScriptTask& task, int32_t id);
  void ErrorStatement(script::TScriptTask& task, int32_t id);
  void Assert(script::TScriptTask& task, int32_t id);
  void Erl(script::TScriptTask& task, int32_t id);
  void Err(script::TScriptTask& task, int32_t id);
  void ErrorText(script::TScriptTask& task, int32_t id);
  void Stop(script::TScriptTask& task, int32_t id);
  void Chain(script::TScriptTask& task, int32_t id);
  void EndScript(script::TScriptTask& task, int32_t id);
  void Shell(script::TScriptTask& task, int32_t id);
  void SelectDefaultSession(script::TScriptTask& task, int32_t id);
  void BitOperation(script::TScriptTask& task, int32_t id);
  void FieldAttribute(script::TScriptTask& task, int32_t id);
  void MessageBox(script::TScriptTask& task, int32_t id);
  void UnknownFunction(script::TScriptTask& task, int32_t id);
  // The box over the session window; without a window system to show it
  // in, its text goes to the trace and the answer is 0.
  int ShowBox(const std::u16string& text, const std::u16string& caption, UINT style);

  TKernelFunctions& kernel_;
  void* handle_;
  HWND window_;
  SessionBuiltins session_;
  ScriptWaits waits_;
  EventHandlers handlers_;
  ScriptDialogs dialogs_;
  DdeClient dde_;
  LibraryCalls libraries_;
  ScriptSettings settings_;
  bool hostRules_ = false;
  script::LanguageLibrary library_;
};

// The IBM 3270 field attribute byte of a kernel field-flags word.
int32_t FieldAttrToTerm3270(uint32_t flags);

}  // namespace ql::basic
