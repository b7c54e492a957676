#include "session/globalproperties.h"

#include "framework/propertytable.h"
#include "text/utf16.h"

namespace ql {

namespace {

using T = TGlobalProperties;
template <auto Member>
constexpr TPropertyMemberAccessor kMember = ql::PropertyMember<Member>;

constexpr uint32_t kRunTimeOnly = kPropStoreNotLoaded | kPropStoreNotSaved;

constexpr const char16_t* kGlobal = u"Global Preferences";
constexpr const char16_t* kDirectories = u"Global Preferences.DirectoriesAndFiles";
constexpr const char16_t* kFiles = u"Global Preferences.File Preferences";
constexpr const char16_t* kScripts = u"Global Preferences.Scripts";
constexpr const char16_t* kLineDraw = u"Linedraw Overrides";

// A setting of the preferences' section.
constexpr TPropertyDef Setting(const char16_t* name, int32_t id, int32_t kind, const char16_t* typeName,
                               TPropertyMemberAccessor member, const char16_t* dialogGroup,
                               const char16_t* description, uint32_t metadataFlags = 0) {
  return property::WithMetadata(
      property::InGroup(property::Setting(name, id, kind, typeName, member, dialogGroup, description),
                        T::kGroupPreferences),
      metadataFlags);
}

constexpr TPropertyDef Text(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                            const char16_t* dialogGroup, const char16_t* description, uint32_t metadataFlags = 0) {
  return Setting(name, id, kPropWideText, u"string", member, dialogGroup, description, metadataFlags);
}

constexpr TPropertyDef Directory(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                                 const char16_t* dialogGroup, const char16_t* description,
                                 uint32_t metadataFlags = 0) {
  return Setting(name, id, kPropWideText, u"directory", member, dialogGroup, description, metadataFlags);
}

constexpr TPropertyDef Flag(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                            const char16_t* dialogGroup, const char16_t* description, uint32_t metadataFlags = 0) {
  return Setting(name, id, kPropBoolean, u"bool", member, dialogGroup, description, metadataFlags);
}

// Kept in the main INI file but only ever read from it.
constexpr TPropertyDef NotSaved(TPropertyDef definition) {
  definition.storeFlags = kPropStoreNotSaved;
  return definition;
}

// A placeholder that places a dialog page.
constexpr TPropertyDef Placeholder(const char16_t* name, int32_t id, TPropertyMemberAccessor member, int32_t group,
                                   const char16_t* dialogGroup) {
  TPropertyDef definition = Text(name, id, member, dialogGroup, nullptr, kPropMetaHidden | kPropMetaNotListed);
  definition.group = group;
  definition.storeFlags = kRunTimeOnly;
  return definition;
}

// A directory of the configuration, filled while the session runs.
constexpr TPropertyDef RunTimeDirectory(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                                        const char16_t* typeName = u"directory") {
  TPropertyDef definition =
      Setting(name, id, kPropWideText, typeName, member, kDirectories, nullptr, kPropMetaHidden | kPropMetaReadOnly);
  definition.group = T::kGroupNotSaved;
  definition.storeFlags = kRunTimeOnly;
  return definition;
}

constexpr TPropertyDef FilePath(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                                const char16_t* description, const char16_t* filter) {
  TPropertyDef definition = Setting(name, id, kPropWideText, u"filepath", member, kFiles, description, kPropMetaHidden);
  definition.values = filter;
  return definition;
}

constexpr TPropertyDef LineDraw(const char16_t* name, int32_t id, TPropertyMemberAccessor member) {
  return Text(name, id, member, kLineDraw, nullptr, kPropMetaHidden);
}

constexpr TPropertyDef kDefinitions[] = {
    Placeholder(u"Dummy1", 300, kMember<&T::Dummy1>, T::kGroupPreferences, kGlobal),
    Placeholder(u"Dummy2", 301, kMember<&T::Dummy2>, T::kGroupSession, u"Session Preferences"),
    Placeholder(u"Dummy3", 302, kMember<&T::Dummy3>, T::kGroupDisplay, u"Display"),
    Placeholder(u"Dummy6", 303, kMember<&T::Dummy6>, T::kGroupDisplay, u"Display.Options"),
    Placeholder(u"Dummy4", 304, kMember<&T::Dummy4>, T::kGroupCursor, u"Display.Cursor"),
    Placeholder(u"Dummy5", 305, kMember<&T::Dummy5>, T::kGroupDisplayCrossHair, u"Display.Ruler"),
    Placeholder(u"Dummy7", 306, kMember<&T::Dummy7>, T::kGroupDisplay, u"Display.Boxes"),
    Placeholder(u"Dummy8", 307, kMember<&T::Dummy8>, T::kGroupDisplay, u"Display.Scroll"),
    Placeholder(u"Dummy9", 308, kMember<&T::Dummy9>, T::kGroupDisplayGrid, u"Display.Grid"),
    Placeholder(u"Dummy10", 309, kMember<&T::Dummy10>, T::kGroupDisplay, u"Display.History"),
    Placeholder(u"Dummy11", 310, kMember<&T::Dummy11>, T::kGroupDisplay, u"Fonts"),
    Placeholder(u"Dummy12", 311, kMember<&T::Dummy12>, T::kGroupDisplay, u"Mouse"),
    Placeholder(u"Dummy13", 312, kMember<&T::Dummy13>, T::kGroupSession, u"Printer"),
    Placeholder(u"Dummy14", 313, kMember<&T::Dummy14>, T::kGroupClipboard, u"Clipboard"),
    Placeholder(u"Dummy16", 315, kMember<&T::Dummy16>, T::kGroupUserDetails, u"User Details"),

    NotSaved(Text(u"DfltLanguage", 316, kMember<&T::DfltLanguage>, kGlobal, nullptr, kPropMetaHidden)),
    [] {
      TPropertyDef definition = Setting(u"InterfaceLanguage", 317, kPropWideText, u"stringset",
                                        kMember<&T::InterfaceLanguage>, kGlobal, u"Interface Language");
      definition.strings = u"English(US),French,Japanese";
      definition.values = u"enu,fra,jpn";
      return definition;
    }(),
    Directory(u"LanguageFilesDir", 318, kMember<&T::LanguageFilesDir>, kGlobal, u"Language files directory",
              kPropMetaHidden),
    Setting(u"CodePage", 319, kPropInteger, u"int", kMember<&T::CodePage>, kGlobal, u"Code page", kPropMetaHidden),
    NotSaved(Text(u"DfltEmulation", 320, kMember<&T::DfltEmulation>, kGlobal, nullptr, kPropMetaHidden)),
    NotSaved(Text(u"DfltCommunications", 321, kMember<&T::DfltCommunications>, kGlobal, nullptr, kPropMetaHidden)),
    NotSaved(Text(u"DfltFileTransfer", 322, kMember<&T::DfltFileTransfer>, kGlobal, nullptr, kPropMetaHidden)),
    NotSaved(Text(u"DfltConfig", 323, kMember<&T::DfltConfig>, kGlobal, nullptr, kPropMetaHidden)),
    RunTimeDirectory(u"ProgramDir", 325, kMember<&T::ProgramDir>),
    RunTimeDirectory(u"GlobalConfigDir", 326, kMember<&T::GlobalConfigDir>),
    RunTimeDirectory(u"UserConfigDir", 327, kMember<&T::UserConfigDir>),
    RunTimeDirectory(u"UserLocalConfigDir", 328, kMember<&T::UserLocalConfigDir>),
    RunTimeDirectory(u"IniFile", 329, kMember<&T::IniFile>, u"filepath"),
    Flag(u"CreateBak", 330, kMember<&T::CreateBak>, kFiles, u"Backup configuration files"),
    Flag(u"VerifyExit", 331, kMember<&T::VerifyExit>, kFiles, u"Query save on exit"),
    FilePath(u"HelpFile", 332, kMember<&T::HelpFile>, u"Help file", u"Compiled HTML help files (*.chm)|*.chm"),
    FilePath(u"HelpTopicsFile", 333, kMember<&T::HelpTopicsFile>, u"Help topics file", nullptr),
    Flag(u"HelpDiagnostics", 334, kMember<&T::HelpDiagnostics>, kFiles, u"Show help diagnostics?", kPropMetaHidden),
    Directory(u"SshKeysDir", 335, kMember<&T::SshKeysDir>, kFiles, u"Directory for SSH authentication keys"),
    Directory(u"ScriptsIncludeDirs", 336, kMember<&T::ScriptsIncludeDirs>, kScripts, u"Script include directories"),
    Directory(u"ScriptsPublicDir", 337, kMember<&T::ScriptsPublicDir>, kScripts, u"Location of public script files"),
    Directory(u"ScriptsPrivateDir", 338, kMember<&T::ScriptsPrivateDir>, kScripts,
              u"Location of private script files"),
    Flag(u"UsePublicScripts", 339, kMember<&T::UsePublicScripts>, kScripts, u"Use public scripts"),
    Text(u"ScriptEditor", 340, kMember<&T::ScriptEditor>, kScripts, u"Quillon Basic script editor"),
    [] {
      TPropertyDef definition = Setting(u"SaveOnRun", 341, kPropEnumeration, u"set", kMember<&T::SaveOnRun>,
                                        u"Global Preferences.Scripts.VBA Scripting IDE", u"Save on run");
      definition.notifyFlags = kPropNotifyAfterSet;
      definition.strings = u"No,Query,Always";
      definition.values = u"0,1,2";
      return definition;
    }(),
    Flag(u"SwitchSessionShortcut", 342, kMember<&T::SwitchSessionShortcut>, u"Global Preferences.Keyboard shortcuts",
         u"Use control-tab to switch session"),

    LineDraw(u"Horizontal", 343, kMember<&T::Horizontal>),
    LineDraw(u"Vertical", 344, kMember<&T::Vertical>),
    LineDraw(u"LeftTee", 345, kMember<&T::LeftTee>),
    LineDraw(u"RightTee", 346, kMember<&T::RightTee>),
    LineDraw(u"TopLeft", 347, kMember<&T::TopLeft>),
    LineDraw(u"TopRight", 348, kMember<&T::TopRight>),
    LineDraw(u"TopTee", 349, kMember<&T::TopTee>),
    LineDraw(u"BottomLeft", 350, kMember<&T::BottomLeft>),
    LineDraw(u"BottomRight", 351, kMember<&T::BottomRight>),
    LineDraw(u"BottomTee", 352, kMember<&T::BottomTee>),
    {},
};
static_assert(!ql::FirstMisfitDefinition(kDefinitions));

constexpr TPropertyGroupDef kGroups[] = {
    {u"Preferences", u"Preferences"},
    {u"Session", u"Session"},
    {u"Display", u"Display"},
    {u"Cursor", u"Cursor"},
    {u"DisplayCrossHair", u"DisplayCrossHair"},
    {u"DisplayGrid", u"DisplayGrid"},
    {u"Clipboard", u"Clipboard"},
    {u"UserDetails", u"UserDetails"},
    {u"NotSaved", u"NotSaved"},
};

// "Global Preferences" comes twice: the dialogs show the pages in this order.
constexpr TPropertyDialogGroup kDialogGroups[] = {
    {u"Global Preferences", 0, 0, nullptr, nullptr},
    {u"Session Preferences", 0, 0, nullptr, nullptr},
    {u"Display", 0, 0, nullptr, nullptr},
    {u"Display.Options", 0, 0, nullptr, nullptr},
    {u"Display.Cursor", 0, 0, nullptr, nullptr},
    {u"Display.Ruler", 0, 0, nullptr, nullptr},
    {u"Display.Boxes", 0, 1, nullptr, nullptr},
    {u"Display.Scroll", 0, 0, nullptr, nullptr},
    {u"Display.Grid", 0, 0, nullptr, nullptr},
    {u"Display.History", 0, 0, nullptr, nullptr},
    {u"Fonts", 0, 0, nullptr, nullptr},
    {u"Mouse", 0, 0, nullptr, nullptr},
    {u"Printer", 0, 0, nullptr, nullptr},
    {u"Clipboard", 0, 0, nullptr, nullptr},
    {u"User Details", 0, 0, nullptr, nullptr},
    {u"Global Preferences", 0, 0, nullptr, nullptr},
    {u"Global Preferences.DirectoriesAndFiles", 0, 1, nullptr, nullptr},
    {u"Global Preferences.File Preferences", 0, 0, nullptr, nullptr},
    {u"Global Preferences.Scripts", 0, 0, nullptr, nullptr},
    {u"Global Preferences.Scripts.VBA Scripting IDE", 0, 0, nullptr, nullptr},
    {u"Global Preferences.Keyboard shortcuts", 0, 0, nullptr, nullptr},
    {u"Linedraw Overrides", 0, 1, nullptr, nullptr},
};

}  // namespace

TGlobalProperties::TGlobalProperties(void* owner, TPropertyEventSink* eventSink) : TPropertySet(owner, eventSink) {
  SetName(u"GlobalProperties");
  SetHelpFile(u"kernel");
  InstallDefinitions(kDefinitions);
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  SetDefaults(-1);
}

void TGlobalProperties::SetDefaults(int32_t /*group*/) {
  for (std::u16string* placeholder : {&Dummy1, &Dummy2, &Dummy3, &Dummy4, &Dummy5, &Dummy6, &Dummy7, &Dummy8,
                                      &Dummy9, &Dummy10, &Dummy11, &Dummy12, &Dummy13, &Dummy14, &Dummy16})
    placeholder->clear();
  DfltLanguage = u"English, Latin 1";
  InterfaceLanguage = u"enu";
  LanguageFilesDir = u"%ProgramFiles%\\lang";
  CodePage = 0;
  DfltEmulation.clear();
  DfltCommunications.clear();
  DfltFileTransfer.clear();
  DfltConfig = u"default.qlc";
  ProgramDir.clear();
  GlobalConfigDir.clear();
  UserConfigDir.clear();
  UserLocalConfigDir.clear();
  IniFile.clear();
  CreateBak = false;
  VerifyExit = false;
  HelpFile.clear();
  HelpTopicsFile.clear();
  HelpDiagnostics = false;
  SshKeysDir.clear();
  ScriptsIncludeDirs.clear();
  ScriptsPublicDir.clear();
  ScriptsPrivateDir.clear();
  UsePublicScripts = true;
  ScriptEditor = u"notepad";
  SaveOnRun = 1;
  SwitchSessionShortcut = true;
  Horizontal = u"0xffda";
  Vertical = u"0xffdc";
  LeftTee = u"0xffc2";
  RightTee = u"0xffc6";
  TopLeft = u"0xff62";
  TopRight = u"0xffa1";
  TopTee = u"0xffd3";
  BottomLeft = u"0xffa4";
  BottomRight = u"0xff63";
  BottomTee = u"0xffcc";
}

std::u16string TGlobalProperties::LineDrawOverride(std::u16string_view name) const {
  const TPropertyDef* definition = FindProperty(name);
  if (!definition || ql::View(definition->dialogGroup) != kLineDraw) return {};
  return **std::get_if<std::u16string*>(&definition->value);
}

}  // namespace ql
