// The installation's global settings as the kernel knows them: language,
// default modules and configuration, directories, help and script
// preferences and the line-drawing overrides, kept in the main INI file.
// Each session holds its own copy (TGlobalPropertiesCfg), which loads and
// saves it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/propertyset.h"

namespace ql {

class TGlobalProperties : public TPropertySet {
 public:
  // Storage groups (INI sections), by index.
  enum : int32_t {
    kGroupPreferences = 0,
    kGroupSession = 1,
    kGroupDisplay = 2,
    kGroupCursor = 3,
    kGroupDisplayCrossHair = 4,
    kGroupDisplayGrid = 5,
    kGroupClipboard = 6,
    kGroupUserDetails = 7,
    kGroupNotSaved = 8,
  };

  TGlobalProperties(void* owner, TPropertyEventSink* eventSink);

  // Every value back to its default, whatever the group.
  void SetDefaults(int32_t group) override;

  // The text of a line-drawing override by its name ("Horizontal" …,
  // without regard to case); empty for any other name.
  std::u16string LineDrawOverride(std::u16string_view name) const;

  // Placeholders that only place the dialog pages; they hold no setting.
  std::u16string Dummy1, Dummy2, Dummy3, Dummy4, Dummy5, Dummy6, Dummy7, Dummy8, Dummy9, Dummy10, Dummy11, Dummy12,
      Dummy13, Dummy14, Dummy16;

  std::u16string DfltLanguage;
  std::u16string InterfaceLanguage;
  std::u16string LanguageFilesDir;
  int32_t CodePage;
  std::u16string DfltEmulation;
  std::u16string DfltCommunications;
  std::u16string DfltFileTransfer;
  std::u16string DfltConfig;
  // Filled from the configuration directories while a session runs; never
  // loaded or saved.
  std::u16string ProgramDir;
  std::u16string GlobalConfigDir;
  std::u16string UserConfigDir;
  std::u16string UserLocalConfigDir;
  std::u16string IniFile;
  bool CreateBak;
  bool VerifyExit;
  std::u16string HelpFile;
  std::u16string HelpTopicsFile;
  bool HelpDiagnostics;
  std::u16string SshKeysDir;
  std::u16string ScriptsIncludeDirs;
  std::u16string ScriptsPublicDir;
  std::u16string ScriptsPrivateDir;
  bool UsePublicScripts;
  std::u16string ScriptEditor;
  int32_t SaveOnRun;
  bool SwitchSessionShortcut;

  // Line-drawing overrides: character codes written as "0x" and four
  // hexadecimal digits.
  std::u16string Horizontal;
  std::u16string Vertical;
  std::u16string LeftTee;
  std::u16string RightTee;
  std::u16string TopLeft;
  std::u16string TopRight;
  std::u16string TopTee;
  std::u16string BottomLeft;
  std::u16string BottomRight;
  std::u16string BottomTee;
};

}  // namespace ql
