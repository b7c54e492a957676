// The GUI session's configuration: its settings and the window's loaded,
// saved and defaulted with the session's, the GUI's global settings with
// the session's copy of the global ones, and the steps of a change of
// emulation.
#include <utility>

#include "api/emulationmessages.h"
#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "gui/guisession.h"
#include "gui/guisessionhllapi.h"
#include "platform/guiwindows.h"
#include "runtime/tracegroups.h"

namespace ql {

namespace {

// Caps Lock states of the setting capslock.
constexpr int32_t kCapsLockOn = 1;
constexpr int32_t kCapsLockOff = 2;
// The file kind of the session's keyboard file.
constexpr int32_t kKeyboardFileKind = 6;

}  // namespace

// A file the base refuses (one that cannot be read as settings) leaves the
// GUI's settings as they were too.
int32_t TGuiSession::LoadConfig(std::u16string file) {
  const int32_t result = TSession::LoadConfig(std::move(file));
  if (result != TE_OK) return result;
  const std::u16string& name = ConfigFile();
  guiProperties_->LoadNotify(name, -1);
  window_->Settings().LoadNotify(name, -1);
  pasteText_->LoadNotify(name, -1);
  printMngr_->LoadNotify(name, -1);
  window_->LoadMouseMap(name);
  LoadColours(name);
  keyboard_->LoadGlobalKeyStrings(name);
  window_->OnSettingsLoaded();
  AskEmulation(kEmMsgSettingsChanged, 0, nullptr);
  CheckCapsLock();
  UpdateHotspots();
  hllapi_.reset();
  if (WantsHllapiServer(*this)) {
    TraceLog()->Print(1, kTraceHllapi, u"Creating HLLAPI object");
    hllapi_ = MakeHllapiServer(*this);
  }
  return result;
}

void TGuiSession::CheckCapsLock() {
  const bool on = (GetKeyState(VK_CAPITAL) & 1) != 0;
  if ((guiProperties_->capslock == kCapsLockOn && !on) || (guiProperties_->capslock == kCapsLockOff && on))
    TraceLog()->Print(1, ql::kTraceKeyboard, u"Caps Lock state cannot be set");
}

int32_t TGuiSession::SaveConfig(std::u16string file) {
  const int32_t result = TSession::SaveConfig(std::move(file));
  const std::u16string& name = ConfigFile();
  guiProperties_->SaveNotify(name, -1);
  window_->BeforeSettingsSaved();
  window_->Settings().SaveNotify(name, -1);
  pasteText_->SaveNotify(name, -1);
  printMngr_->SaveNotify(name, -1);
  keyboard_->SaveKeyStrings(name);
  window_->SaveMouseMap(name);
  attrMap_->SaveSchemeSelection(name);
  if (!Hosted()) IniCacheFlush(name.c_str());
  return result;
}

void TGuiSession::SetDefaults() {
  TSession::SetDefaults();
  guiProperties_->SetDefaults(-1);
  window_->Settings().SetDefaults(-1);
  pasteText_->SetDefaults(-1);
  printMngr_->SetDefaults(-1);
  keyboard_->ClearKeyStrings();
}

int32_t TGuiSession::LoadGlobalConfig(const std::u16string& iniFile) {
  const int32_t result = TSession::LoadGlobalConfig(iniFile);
  if (result != TE_OK) return result;
  return guiGlobalProperties_->LoadNotify(iniFile, -1);
}

int32_t TGuiSession::SaveGlobalConfig(const std::u16string& iniFile) {
  const int32_t result = TSession::SaveGlobalConfig(iniFile);
  // Without a file of its own, nothing is written: never the installation's.
  if (result != TE_OK || iniFile.empty()) return result;
  return guiGlobalProperties_->SaveNotify(iniFile, -1);
}

void TGuiSession::OnConfigReload(int32_t phase, const std::u16string& module) {
  TSession::OnConfigReload(phase, module);
  if (phase == kReloadBeforeBind) {
    // The display starts anew for the new emulation: 25 rows by 80 columns.
    if (State() == kSessionRunning && window_) window_->ResetDisplay();
    normalColourLock_ = false;
    if (!hotspots_.IsEmpty()) hotspots_.Clear();
  } else if (phase == kReloadBound) {
    keyboard_->LoadKeyStrings(GetFileName(kKeyboardFileKind));
    LoadColours(ConfigFile());
    UpdateHotspots();
  }
}

}  // namespace ql
