// The desktop program's application: the start-up (the GUI backend, the
// command line, the configuration directories, the interface language, the
// main frame), the main loop, and the kernel's global settings as the first
// session reads them.
#pragma once

#include <wx/app.h>

#include <string>
#include <utility>

#include "desktop/commandline.h"
#include "desktop/globalcfg.h"
#include "desktop/menucommands.h"
#include "desktop/menuconfig.h"
#include "desktop/scriptlist.h"
#include "framework/configdirs.h"

namespace ql::desktop {

class TMainFrame;
class wxQuillonCtrl;

class TApp : public wxApp {
 public:
  // The command line as the program's entry parsed it, without errors.
  explicit TApp(TCommandLine commandLine) : commandLine_(std::move(commandLine)) {}

  // The running application, or null (tests run panels without it).
  static TApp* Instance();

  bool OnInit() override;
  int OnRun() override;
  int OnExit() override;

  // Reads the kernel's global settings through the control, once until
  // the settings-read flag is cleared; the script list takes its folders
  // and its public switch from them.
  void ReadKernelSettings(wxQuillonCtrl& control);
  void ClearSettingsRead() { settingsRead_ = false; }

  const TCommandLine& CommandLine() const { return commandLine_; }
  const TConfigDirs& ConfigDirs() const { return configDirs_; }
  TMainFrame* MainFrame() const { return mainFrame_; }
  TMenuConfig& MenuConfig() { return menuConfig_; }
  TMenuCommandList& MenuCommands() { return menuCommands_; }
  // The program's one script list.
  TScriptList& Scripts() { return scripts_; }
  // The external script editor's command line (ScriptEditor).
  std::u16string GetScriptEditor() const { return ScriptEditor; }
  // The user configuration directory as the kernel reports it: where the
  // desktop's open, save and copy-to-file dialogs start.
  std::u16string GetUserConfigDir() const { return UserConfigDir; }
  // The window layout read from "layout.ini" at start-up and saved when
  // the main loop ends.
  TGlobalCfg& Layout() { return layout_; }

  std::u16string ProgramDir, GlobalConfigDir, UserConfigDir, UserLocalConfigDir, IniFile, ScriptsPublicDir,
      ScriptsPrivateDir, ScriptEditor, LanguageFilesDir, InterfaceLanguage;
  int32_t ScriptEngine = 0;
  bool UsePublicScripts = false;
  bool SwitchSessionShortcut = true;

 private:
  // Configuration directories, then the interface language.
  void PrepareConfiguration();
  void HandleEndRequests();
  // The command line's session files where they lie; an error box names
  // those that neither the current directory nor the user configuration
  // directory holds, which are left out.
  std::vector<std::u16string> LocateSessionFiles();
  // The user's "layout.ini", copied first from the global configuration
  // directory when the user has none; a corrupted file is reported and
  // the defaults apply.
  void LoadLayout();

 protected:
  // The last start-up step, under its exception guard: the script list,
  // then the frame shown.
  virtual void ShowMainFrame();

 private:

  TMainFrame* mainFrame_ = nullptr;
  TMenuConfig menuConfig_;
  TMenuCommandList menuCommands_;
  TScriptList scripts_;
  TCommandLine commandLine_;
  TConfigDirs configDirs_;
  TGlobalCfg layout_;
  bool settingsRead_ = false;
  bool attached_ = false;
  bool closeRequested_ = false;
};

// The program's entry: -h or --help prints the usage on standard output
// and ends with status 0; a rejected flag prints its error and the usage on
// standard error and ends with status 2; without a display one line of
// advice and status 1; else wx runs the application. None of these three
// opens a window.
int RunDesktop(int argc, char** argv);

}  // namespace ql::desktop
