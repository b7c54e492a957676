#include "session/globalpropertiescfg.h"

#include <string>

namespace ql {

namespace {

// A path setting and what an empty one stands for.
struct PathSetting {
  std::u16string TGlobalProperties::*member;
  const char16_t* whenEmpty;
};

// The expansion puts the separator between a macro and the rest.
constexpr PathSetting kPathSettings[] = {
    {&TGlobalProperties::ScriptsPublicDir, u"%GlobalConfigDir%scripts"},
    {&TGlobalProperties::ScriptsPrivateDir, u"%UserConfigDir%scripts"},
    {&TGlobalProperties::HelpFile, u"%ProgramFiles%Quillon4.chm"},
    {&TGlobalProperties::HelpTopicsFile, u"%ProgramFiles%Quillon4.htp"},
    {&TGlobalProperties::SshKeysDir, u"%UserConfigDir%sshkeys"},
    {&TGlobalProperties::LanguageFilesDir, u"%ProgramFiles%lang"},
};

}  // namespace

TGlobalPropertiesCfg::TGlobalPropertiesCfg(void* session, const TConfigDirs& dirs)
    : TGlobalProperties(session, nullptr), dirs_(dirs) {
  SetEventSink(this);
}

void TGlobalPropertiesCfg::TakeDirectories() {
  ProgramDir = dirs_.Directory(TConfigDirs::kProgramsDir);
  GlobalConfigDir = dirs_.Directory(TConfigDirs::kGlobalConfigDir);
  UserConfigDir = dirs_.Directory(TConfigDirs::kUserConfigDir);
  UserLocalConfigDir = dirs_.Directory(TConfigDirs::kUserLocalConfigDir);
  IniFile = dirs_.IniPath();
}

void TGlobalPropertiesCfg::GroupBeforeGet() {
  if (!InStoreOperation()) return;
  for (const PathSetting& setting : kPathSettings) this->*setting.member = dirs_.Collapse(this->*setting.member);
}

void TGlobalPropertiesCfg::GroupAfterGet() {
  if (!InStoreOperation()) return;
  for (const PathSetting& setting : kPathSettings) this->*setting.member = dirs_.Expand(this->*setting.member);
}

void TGlobalPropertiesCfg::GroupAfterSet() {
  if (!InStoreOperation()) return;
  for (const PathSetting& setting : kPathSettings) {
    std::u16string& path = this->*setting.member;
    path = dirs_.Expand(path.empty() ? std::u16string(setting.whenEmpty) : path);
  }
}

}  // namespace ql
