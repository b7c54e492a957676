// The built-ins that drive the task's session: connection, configuration
// and its settings, the screen and the cursor, fields, keys and the
// clipboard, capture, the status bar, title and window requests, the
// kernel's named variables and file transfer. Each asks the kernel through
// the task's client; row and column numbers of scripts count from 1, the
// kernel's display calls from 0. Kernel result codes are returned, never
// raised; arrays too small for what is asked raise error 9.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "basicengine/kernelfunctions.h"
#include "script/pathconfinement.h"
#include "platform/win32types.h"
#include "script/scripttask.h"

namespace ql::basic {

class SessionBuiltins {
 public:
  // window: the session's terminal window (0 without one).
  SessionBuiltins(TKernelFunctions& kernel, HWND window) : kernel_(kernel), window_(window) {}

  // False for an id that is not one of these built-ins.
  bool Call(script::TScriptTask& task, int32_t id);
  // The rules of a script the host started: no other configuration file or
  // module, no file transfer, no DDE server, no stored logon details,
  // capture files only inside the folder (the user's documents), and key
  // macros under the rules of macro text from the host. A refused call
  // changes nothing in the session and answers as a refusal of the kernel
  // would (TE_NO_PERMISSION, or error 3003 for a capture file).
  void KeepHostRules(const std::string& folder);

 private:
  bool Connection(script::TScriptTask& task, int32_t id);
  bool Configuration(script::TScriptTask& task, int32_t id);
  void ConfigurationString(script::TScriptTask& task, int32_t id);
  bool Display(script::TScriptTask& task, int32_t id);
  bool Fields(script::TScriptTask& task, int32_t id);
  bool Keyboard(script::TScriptTask& task, int32_t id);
  bool Window(script::TScriptTask& task, int32_t id);
  bool Variables(script::TScriptTask& task, int32_t id);
  bool Transfer(script::TScriptTask& task, int32_t id);

  void ReadText(script::TScriptTask& task);
  void ReadAttributes(script::TScriptTask& task);
  void SelectRegion(script::TScriptTask& task, int32_t mode);
  void GetField(script::TScriptTask& task, bool at);
  void ReadFieldText(script::TScriptTask& task);
  void ReadFieldAttributes(script::TScriptTask& task);
  void WriteFieldAttributes(script::TScriptTask& task);
  void GetStringVar(script::TScriptTask& task);
  void PhysicalKey(int32_t virtualKey);
  void AppActivate(const std::string& title);
  // GetStatusMsg and GetTitle: the text, or the last one read when the
  // kernel refuses.
  void PushKeptText(script::TScriptTask& task, bool status, bool variant);
  void PushText(script::TScriptTask& task, const std::string& text, bool variant);
  int32_t StartTransfer(bool send, std::string first, std::string second);
  // Under the rules of host scripts: true (and the refusal traced) when the
  // built-in may not reach the kernel.
  bool RefusedForHostScript(std::string_view what) const;
  void StartCapture(script::TScriptTask& task, const std::string& file, int32_t flags);

  TKernelFunctions& kernel_;
  HWND window_;
  std::optional<script::PathConfinement> hostRules_;
  std::string keptText_;
  // What the last transfer call handed the kernel, kept until the next.
  std::vector<std::string> transferTexts_;
  // The arguments of the last Export or Import: the pending transfer
  // request, which no transfer here carries out.
  std::vector<std::string> pendingTransfer_;
};

}  // namespace ql::basic
