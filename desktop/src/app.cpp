/*
 * Takes the program from its command line to its exit. RunDesktop settles what needs no window,
 * then hands a TApp to wxEntry, which calls OnInit, OnRun and OnExit in turn. OnInit attaches the
 * GUI backend, then fixes directories and language, layout and menus before it makes the main
 * frame, since each step uses what the earlier ones set. ReadKernelSettings fills the folders that
 * ShowMainFrame needs for the script list. Failures are told in message boxes once the backend is
 * attached, and on stderr before that.
 */
#include "desktop/app.h"

#include <wx/clipbrd.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>

#include "desktop/dialogs/basedialog.h"
#include "desktop/mainframe.h"
#include "desktop/quillonctrl.h"
#include "desktop/sessionfiles.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"
#include "framework/inicache.h"
#include "framework/paths.h"
#include "framework/propertydef.h"
#include "platform/loader.h"
#include "platformgui/attach.h"
#include "platformgui/endrequests.h"
#include "platformgui/firstshow.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

constexpr DWORD kLanguageUnits = 200;
constexpr DWORD kDirectoryUnits = 520;

// The program's directory with a trailing separator.
std::u16string ProgramDirectory() {
  char16_t program[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  const std::u16string path(program, length < MAX_PATH ? length : 0);
  // A failed or truncated lookup gives an empty path. Without a slash, find_last_of gives npos,
  // and npos + 1 wraps to 0, so the result is empty too; "/opt/q/quillon4" gives "/opt/q/".
  return path.substr(0, path.find_last_of(u'/') + 1);
}

// Reads one Preferences value into a buffer of the given number of UTF-16 units, then cuts it to
// the returned length so that no padding zeros stay in the string.
std::u16string ReadIni(const char16_t* key, const char16_t* fallback, DWORD units, const std::u16string& iniFile) {
  std::u16string value(units, u'\0');
  const DWORD length = IniReadString(u"Preferences", key, fallback, value.data(), units, iniFile.c_str());
  value.resize(length);
  return value;
}

void ShowError(const std::u16string& text, wxWindow* parent) {
  wxQuillonMessageBox(text, kAppName, wxOK | wxICON_ERROR, parent);
}

}  // namespace

// Null before an application object exists, or when it is not a TApp.
TApp* TApp::Instance() { return dynamic_cast<TApp*>(wxTheApp); }

bool TApp::OnInit() {
  attached_ = ql::gui::Attach();
  if (!attached_) {
    std::fputs("quillon4: the GUI backend could not start on this display\n", stderr);
    return false;
  }
  // In this mode wx sends update events only to windows with the wxWS_EX_PROCESS_UI_UPDATES style,
  // so a window that relies on them must set it.
  wxUpdateUIEvent::SetUpdateInterval(100);
  wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
  // A flag the program's entry did not refuse may still have been
  // reported: start-up goes on after the box.
  if (!commandLine_.Errors().empty()) ShowError(commandLine_.Errors(), nullptr);

  PrepareConfiguration();
  LoadLayout();
  // The menus' texts in the interface language, before any menu exists.
  TMenuConfig::TranslateDefaults();
  menuConfig_.AddBuiltInDefinitions();

  // Assigned after LoadLayout, so the command line's mode stands whatever the layout file held.
  layout_.ArrangeMode = commandLine_.ArrangeMode();
  mainFrame_ = new TMainFrame(LocateSessionFiles(), commandLine_.IniFile(), menuConfig_, menuCommands_, &layout_);
  try {
    ShowMainFrame();
    return true;
  } catch (const std::exception& error) {
    ShowError(FillIn(Translate("app_cpp_71", "An error occurred during startup:\n\n%s\n\nCannot proceed."), u"%s",
                     Utf8ToUtf16(error.what())),
              mainFrame_);
  } catch (...) {
    ShowError(Translate("app_cpp_77", "Sorry. An uncaught exception occurred during startup."), mainFrame_);
  }
  return false;
}

// The order matters: the scripts menu is built from the loaded list, and the end-request handlers
// compare the top window with the main frame, so it is set before they are installed.
void TApp::ShowMainFrame() {
  // The folders come from the kernel: without them (no kernel could be
  // loaded) the list stays empty rather than be made in the current
  // directory.
  if (!ScriptsPrivateDir.empty()) scripts_.Load();
  mainFrame_->BuildScriptsMenu();
  ql::gui::ShowTopLevel(*mainFrame_);
  SetTopWindow(mainFrame_);
  HandleEndRequests();
}

void TApp::LoadLayout() {
  const std::u16string& userDirectory = configDirs_.Directory(TConfigDirs::kUserConfigDir);
  const std::u16string userFile = MakeFullPath(userDirectory, u"layout.ini");
  const std::u16string globalFile = MakeFullPath(configDirs_.Directory(TConfigDirs::kGlobalConfigDir), u"layout.ini");
  const std::filesystem::path user(Utf16ToUtf8(userFile));
  const std::filesystem::path global(Utf16ToUtf8(globalFile));
  std::error_code error;
  // Only a user without a layout file gets a copy of the global one; an existing file is left
  // alone. Each step runs only if the one before it succeeded.
  if (!std::filesystem::exists(user, error) && std::filesystem::exists(global, error)) {
    std::filesystem::create_directories(user.parent_path(), error);
    if (!error) std::filesystem::copy_file(global, user, std::filesystem::copy_options::overwrite_existing, error);
    // The copy is the user's alone, as the file the desktop writes.
    if (!error)
      std::filesystem::permissions(user, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                   error);
    // A failed copy is only logged: the load below is still tried with the user's path.
    if (error) wxLogWarning("Cannot copy %s to %s: %s", global.string(), user.string(), error.message());
  }
  if (!layout_.Load(userFile))
    ShowError(Translate("app_cpp_85", "Layout.ini file is corrupted - ignoring.\n\nUsing default layout properties."),
              nullptr);
}

// SIGTERM and SIGHUP close the program as closing its window does, once
// the dialogs open over it have ended, and without its questions: nobody
// is there to answer them. A lost display shuts the sessions down without
// it. Either way they save what they keep.
void TApp::HandleEndRequests() {
  ql::gui::HandleEndRequests(
      [this] {
        // A signal that comes while the close runs (it waits for sessions
        // to end) is the same request.
        if (closeRequested_) return;
        closeRequested_ = true;
        // While another window is on top, it gets an ordinary close, which it may refuse. The flag
        // is cleared afterwards, so a later signal can ask again.
        if (GetTopWindow() == mainFrame_)
          mainFrame_->CloseOnRequest();
        else if (wxWindow* top = GetTopWindow())
          top->Close(false);
        closeRequested_ = false;
      },
      [this] {
        if (GetTopWindow() == mainFrame_) mainFrame_->ShutdownSessionsWithoutDisplay();
      });
}

// The program directory, product folder and any ini path from the command line are set before
// Load, and the ini path is read back after it. The two language settings come from that file,
// with "enu" and the lang folder below %ProgramFiles% as defaults.
void TApp::PrepareConfiguration() {
  configDirs_.SetDirectory(TConfigDirs::kProgramsDir, ProgramDirectory());
  configDirs_.SetProductFolder(u"Quillon4");
  if (!commandLine_.IniFile().empty()) configDirs_.SetIniPath(commandLine_.IniFile());
  configDirs_.Load();
  const std::u16string& iniPath = configDirs_.IniPath();
  const std::u16string language = ReadIni(u"InterfaceLanguage", u"enu", kLanguageUnits, iniPath);
  const std::u16string directory = ReadIni(u"LanguageFilesDir", u"%ProgramFiles%\\lang", kDirectoryUnits, iniPath);
  LanguageTable().SetDirectory(configDirs_.Expand(directory));
  LanguageTable().SetLanguage(language);
}

std::vector<std::u16string> TApp::LocateSessionFiles() {
  std::error_code error;
  // If the current directory cannot be read, this is empty, and LocateSessionFile then searches
  // only the configuration directory.
  const std::u16string currentDirectory = Utf8ToUtf16(std::filesystem::current_path(error).string());
  const std::u16string& configDirectory = configDirs_.Directory(TConfigDirs::kUserConfigDir);
  std::vector<std::u16string> located;
  std::u16string missing;
  // Files found keep their command-line order. Missing names are gathered for a single box and do
  // not stop the others from opening.
  for (const std::u16string& name : commandLine_.FileNames()) {
    if (std::optional<std::u16string> file = LocateSessionFile(name, currentDirectory, configDirectory)) {
      located.push_back(*file);
    } else {
      missing += u"\n" + name;
    }
  }
  if (!missing.empty()) {
    ShowError(FillIn(Translate("app_cpp_session_missing",
                               "These session files are neither in the current directory nor in %s:"),
                     u"%s", configDirectory) +
                  missing,
              nullptr);
  }
  return located;
}

int TApp::OnRun() {
  int code = 0;
  try {
    code = wxApp::OnRun();
    // Reached only when the event loop returns normally; an exception skips the save.
    layout_.Save();
  } catch (const std::exception& error) {
    ShowError(FillIn(Translate("app_cpp_94", "An unhandled exception occurred:\n\n%s\n\n"), u"%s",
                     Utf8ToUtf16(error.what())),
              nullptr);
  } catch (...) {
    ShowError(Translate("app_cpp_99", "An uncaught, unknown exception occurred."), nullptr);
  }
  return code;
}

int TApp::OnExit() {
  // ---- clipboard ----
  // What was copied stays on the clipboard after the program, where a
  // clipboard manager takes it over.
  wxTheClipboard->Flush();
  // Detaching comes after the clipboard flush, which still needs the backend.
  if (attached_) ql::gui::Detach();
  attached_ = false;
  return wxApp::OnExit();
}

// Does its work on the first call and returns at once while settingsRead_ stays set.
void TApp::ReadKernelSettings(wxQuillonCtrl& control) {
  if (settingsRead_) return;
  settingsRead_ = true;
  if (!control.Kernel.PropGetValueW) return;
  const auto text = [&](const char16_t* name, std::u16string& member) { control.GetPropertyText(name, member); };
  // A member changes only when the kernel answers 0, so a property it does not know leaves the
  // earlier value in place. The flag reader below works alike, taking a byte where anything but 0
  // means true.
  const auto number = [&](const char16_t* name, int32_t& member) {
    int32_t value = 0;
    if (control.Kernel.PropGetValueW(control.Session, name, kPropInteger, &value, nullptr) == 0) member = value;
  };
  const auto flag = [&](const char16_t* name, bool& member) {
    uint8_t value = 0;
    if (control.Kernel.PropGetValueW(control.Session, name, kPropBoolean, &value, nullptr) == 0) member = value != 0;
  };
  text(u"ProgramDir", ProgramDir);
  text(u"GlobalConfigDir", GlobalConfigDir);
  text(u"UserConfigDir", UserConfigDir);
  text(u"UserLocalConfigDir", UserLocalConfigDir);
  text(u"IniFile", IniFile);
  text(u"ScriptsPublicDir", ScriptsPublicDir);
  text(u"ScriptsPrivateDir", ScriptsPrivateDir);
  number(u"ScriptEngine", ScriptEngine);
  text(u"ScriptEditor", ScriptEditor);
  flag(u"UsePublicScripts", UsePublicScripts);
  flag(u"SwitchSessionShortcut", SwitchSessionShortcut);
  text(u"LanguageFilesDir", LanguageFilesDir);
  text(u"InterfaceLanguage", InterfaceLanguage);
  // An empty answer keeps the language that PrepareConfiguration chose from the ini file.
  if (!InterfaceLanguage.empty()) LanguageTable().SetLanguage(InterfaceLanguage);
  scripts_.SetPublicFolder(ScriptsPublicDir);
  scripts_.SetPrivateFolder(ScriptsPrivateDir);
  scripts_.SetUsePublicScripts(UsePublicScripts);
}

// Returns 0 after printing the help, 2 for a refused command line, 1 without a display, and
// otherwise what wxEntry returns.
int RunDesktop(int argc, char** argv) {
  std::vector<std::u16string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(Utf8ToUtf16(argv[i]));
  TCommandLine commandLine;
  const bool accepted = commandLine.Parse(arguments);
  // Tested before the refusal, so a request for help is answered even beside a bad argument.
  if (commandLine.HelpAsked()) {
    std::fputs(CommandLineUsage(), stdout);
    return 0;
  }
  if (!accepted) {
    std::fprintf(stderr, "quillon4: %s\n%s", Utf16ToUtf8(commandLine.Errors()).c_str(), CommandLineUsage());
    return 2;
  }
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as unset; one non-empty variable of the two is enough.
  if ((!x11 || !*x11) && (!wayland || !*wayland)) {
    std::fputs("quillon4 needs a desktop session (no DISPLAY or WAYLAND_DISPLAY is set); "
               "to try it out without one, run it under xvfb-run\n",
               stderr);
    return 1;
  }
  wxDisableAsserts();
  wxLog::SetLogLevel(wxLOG_Info);
  // Set before wxEntry, which then uses this object, already holding the parsed command line,
  // instead of creating one. wx owns and deletes it.
  wxApp::SetInstance(new TApp(std::move(commandLine)));
  return wxEntry(argc, argv);
}

}  // namespace ql::desktop
