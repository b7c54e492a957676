// The session's copy of the global settings: loading it, saving it, the
// session defaults it names and the module catalogues it lists.
#include <initializer_list>

#include "framework/configdirs.h"
#include "framework/paths.h"
#include "session/globalsettingsfile.h"
#include "session/session.h"

namespace ql {

std::u16string TSession::GlobalSettingsWriteFile() const { return ql::LocateGlobalSettings(*configDirs_).write; }

int32_t TSession::LoadGlobalConfig(const std::u16string& iniFile) {
  // The user's own file, when it is the one read, lists what the
  // installation lists (a file written before it did is completed now).
  ql::CompleteGlobalSettings(iniFile, configDirs_->IniPath());
  // Missing files, sections and keys leave the settings as they were; the
  // path settings are completed and expanded all the same.
  globalConfig_->LoadNotify(iniFile, -1);
  if (globalConfig_->ScriptEditor.empty()) globalConfig_->ScriptEditor = u"notepad.exe";
  display_->InitLineDrawChars();
  SetDefaults();
  // A module installed since the last load is listed now.
  for (ModuleCatalogue* catalogue : {commsList_.get(), emulList_.get(), fileXferList_.get()}) {
    catalogue->SetDirectory(configDirs_->Directory(TConfigDirs::kProgramsDir));
    catalogue->Load(iniFile);
  }
  return 0;
}

int32_t TSession::SaveGlobalConfig(const std::u16string& iniFile) {
  // Without a file of its own, nothing is written: never the installation's.
  if (iniFile.empty()) return 0;
  // A file of the user's begins as the installation's: it is the one read
  // from then on, so that it must list what the installation lists.
  ql::CompleteGlobalSettings(iniFile, configDirs_->IniPath());
  return globalConfig_->SaveNotify(iniFile, -1);
}

void TSession::SetDefaults() {
  properties_->SetDefaults(-1);
  SetSessionFile(InUserConfigDir(globalConfig_->DfltConfig));
  properties_->Emulation = globalConfig_->DfltEmulation;
  properties_->Communications = globalConfig_->DfltCommunications;
  properties_->FileTransfer = globalConfig_->DfltFileTransfer;
  RestartHostQuietTimers();
}

}  // namespace ql
