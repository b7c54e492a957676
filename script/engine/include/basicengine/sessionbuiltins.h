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
#include "script/builtintable.h"
#include "script/pathconfinement.h"
#include "platform/win32types.h"
#include "script/scripttask.h"

namespace ql::basic {

class SessionBuiltins {
 public:
  // window: the session's terminal window (0 without one).
  SessionBuiltins(TKernelFunctions& kernel, HWND window) : kernel_(kernel), window_(window) {}

  // False for an id that is not one of these built-ins (QL_SESSION_BUILTINS).
  bool Call(script::TScriptTask& task, int32_t id);
  // The rules of a script the host started: no other configuration file or
  // module, no file transfer, no DDE server, no stored logon details,
  // capture files only inside the folder (the user's documents), and key
  // macros under the rules of macro text from the host. A refused call
  // changes nothing in the session and answers as a refusal of the kernel
  // would (TE_NO_PERMISSION, or error 3003 for a capture file).
  void KeepHostRules(const std::string& folder);

 private:
  // The handlers of QL_SESSION_BUILTINS; id is the number called.
  // Connection.
  void Connect(script::TScriptTask& task, int32_t id);
  void Disconnect(script::TScriptTask& task, int32_t id);
  void Break(script::TScriptTask& task, int32_t id);
  void UnlockFlow(script::TScriptTask& task, int32_t id);
  void IsConnected(script::TScriptTask& task, int32_t id);
  void SelectHost(script::TScriptTask& task, int32_t id);
  void SelectModem(script::TScriptTask& task, int32_t id);
  void Hangup(script::TScriptTask& task, int32_t id);
  void Dial(script::TScriptTask& task, int32_t id);
  void ExpressLogon(script::TScriptTask& task, int32_t id);
  void GetSessionCount(script::TScriptTask& task, int32_t id);
  // Configuration.
  void CfgNew(script::TScriptTask& task, int32_t id);
  void CfgOpen(script::TScriptTask& task, int32_t id);
  void CfgSave(script::TScriptTask& task, int32_t id);
  void CfgSaveAs(script::TScriptTask& task, int32_t id);
  void Reload(script::TScriptTask& task, int32_t id);
  void SettingsFileName(script::TScriptTask& task, int32_t id);
  void SwitchModule(script::TScriptTask& task, int32_t id);
  void ProgramPath(script::TScriptTask& task, int32_t id);
  void ConfigurationString(script::TScriptTask& task, int32_t id);
  // The screen and the cursor.
  void DispClearAll(script::TScriptTask& task, int32_t id);
  void DispSelectAll(script::TScriptTask& task, int32_t id);
  void DispSelectClear(script::TScriptTask& task, int32_t id);
  void DispClearSelect(script::TScriptTask& task, int32_t id);
  void SelectRegion(script::TScriptTask& task, int32_t id);
  void ReadText(script::TScriptTask& task, int32_t id);
  void ReadAttributes(script::TScriptTask& task, int32_t id);
  void ImageSize(script::TScriptTask& task, int32_t id);
  void CursorPosition(script::TScriptTask& task, int32_t id);
  void GetCursorStyle(script::TScriptTask& task, int32_t id);
  void SetCursorStyle(script::TScriptTask& task, int32_t id);
  void MoveCursor(script::TScriptTask& task, int32_t id);
  // Fields.
  void GetField(script::TScriptTask& task, int32_t id);
  void ReadFieldText(script::TScriptTask& task, int32_t id);
  void ReadFieldAttributes(script::TScriptTask& task, int32_t id);
  void WriteFieldAttributes(script::TScriptTask& task, int32_t id);
  void WriteFieldText(script::TScriptTask& task, int32_t id);
  // Keys and the clipboard.
  void SendKeys(script::TScriptTask& task, int32_t id);
  void EmKeys(script::TScriptTask& task, int32_t id);
  void VirtualKey(script::TScriptTask& task, int32_t id);
  void PhysicalKey(script::TScriptTask& task, int32_t id);
  void KeyboardLocked(script::TScriptTask& task, int32_t id);
  void EmReset(script::TScriptTask& task, int32_t id);
  void ClipboardCopy(script::TScriptTask& task, int32_t id);
  void ClipboardCut(script::TScriptTask& task, int32_t id);
  // Capture, status bar, title, window requests and the DDE server.
  void Bell(script::TScriptTask& task, int32_t id);
  void ExitProgram(script::TScriptTask& task, int32_t id);
  void StartCapture(script::TScriptTask& task, int32_t id);
  void StopCapture(script::TScriptTask& task, int32_t id);
  void SetStatusMsg(script::TScriptTask& task, int32_t id);
  void SetTitle(script::TScriptTask& task, int32_t id);
  void StatusText(script::TScriptTask& task, int32_t id);
  void TitleText(script::TScriptTask& task, int32_t id);
  void SetWindowStyle(script::TScriptTask& task, int32_t id);
  void ShowModuleLabels(script::TScriptTask& task, int32_t id);
  void ShowStatus(script::TScriptTask& task, int32_t id);
  void ShowButtons(script::TScriptTask& task, int32_t id);
  void ShowMenu(script::TScriptTask& task, int32_t id);
  void SetMenuMode(script::TScriptTask& task, int32_t id);
  void BtnHideSet(script::TScriptTask& task, int32_t id);
  void BtnShowSet(script::TScriptTask& task, int32_t id);
  void CreateStatusLabel(script::TScriptTask& task, int32_t id);
  void DestroyStatusLabel(script::TScriptTask& task, int32_t id);
  void SetStatusLabelText(script::TScriptTask& task, int32_t id);
  void SetStatusLabelWidth(script::TScriptTask& task, int32_t id);
  void PlaySoundFile(script::TScriptTask& task, int32_t id);
  void SystemAvailable(script::TScriptTask& task, int32_t id);
  void AppActivate(script::TScriptTask& task, int32_t id);
  void SetDDEServerName(script::TScriptTask& task, int32_t id);
  void StartDDEServer(script::TScriptTask& task, int32_t id);
  void StopDDEServer(script::TScriptTask& task, int32_t id);
  void DdeItem(script::TScriptTask& task, int32_t id);
  void SetDDEItem(script::TScriptTask& task, int32_t id);
  // The kernel's named variables.
  void CreateVar(script::TScriptTask& task, int32_t id);
  void DestroyVar(script::TScriptTask& task, int32_t id);
  void GetIntVar(script::TScriptTask& task, int32_t id);
  void SetIntVar(script::TScriptTask& task, int32_t id);
  void GetStringVar(script::TScriptTask& task, int32_t id);
  void SetStringVar(script::TScriptTask& task, int32_t id);
  // File transfer.
  void FileGet(script::TScriptTask& task, int32_t id);
  void FileReceive(script::TScriptTask& task, int32_t id);
  void FileSend(script::TScriptTask& task, int32_t id);
  void TransferRequest(script::TScriptTask& task, int32_t id);

  // GetStatusMsg and GetTitle: the text, or the last one read when the
  // kernel refuses.
  void PushKeptText(script::TScriptTask& task, bool status, bool variant);
  void PushText(script::TScriptTask& task, const std::string& text, bool variant);
  int32_t StartTransfer(bool send, std::string first, std::string second);
  // Under the rules of host scripts: true (and the refusal traced) when the
  // built-in may not reach the kernel.
  bool RefusedForHostScript(std::string_view what) const;
  void CaptureTo(script::TScriptTask& task, const std::string& file, int32_t flags);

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
