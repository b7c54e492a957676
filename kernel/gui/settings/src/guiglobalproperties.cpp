#include "guisession/guiglobalproperties.h"

namespace ql {

namespace {

using T = TGuiGlobalProperties;
template <auto Member>
constexpr TPropertyMemberAccessor kMember = ql::PropertyMember<Member>;

constexpr const char16_t* kFilePreferences = u"Global Preferences.File Preferences";

constexpr TPropertyDef Setting(const char16_t* name, int32_t id, int32_t kind, const char16_t* typeName,
                               TPropertyMemberAccessor member, const char16_t* description) {
  return {.name = name,
          .kind = kind,
          .id = id,
          .group = T::kGroupPreferences,
          .member = member,
          .metadataFlags = kPropMetaHidden,
          .typeName = typeName,
          .dialogGroup = kFilePreferences,
          .description = description};
}

constexpr TPropertyDef kDefinitions[] = {
    [] {
      TPropertyDef definition =
          Setting(u"ColourPath", 100, kPropWideText, u"filepath", kMember<&T::ColourPath>, u"Colour set file");
      definition.values = u"Colour set files (*.clr)|*.clr";
      return definition;
    }(),
    Setting(u"DirectScreen", 101, kPropBoolean, u"bool", kMember<&T::DirectScreen>, nullptr),
    [] {
      TPropertyDef definition = Setting(u"UseOldKeymap", 102, kPropBoolean, u"bool", kMember<&T::UseOldKeymap>,
                                        u"Disable graphical keymap");
      definition.storeFlags = kPropStoreNotSaved;
      return definition;
    }(),
    Setting(u"Keyboard", 103, kPropWideText, u"string", kMember<&T::Keyboard>, u"PC keyboard DLL"),
    [] {
      TPropertyDef definition = Setting(u"windows", 104, kPropWideText, u"string", kMember<&T::windows>, nullptr);
      definition.group = T::kGroupBaseMap;
      definition.dialogGroup = u"Global Preferences.BaseMap";
      return definition;
    }(),
    {},
};
static_assert(!ql::FirstMisfitDefinition(kDefinitions));

constexpr TPropertyGroupDef kGroups[] = {
    {u"Preferences", u"Preferences"},
    {u"BaseMap", u"BaseMap"},
};

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {u"Global Preferences", 0, 0, nullptr, nullptr},
    {u"Global Preferences.File Preferences", 0, 0, nullptr, nullptr},
    {u"Global Preferences.BaseMap", 0, 1, nullptr, nullptr},
};

}  // namespace

TGuiGlobalProperties::TGuiGlobalProperties(void* owner, TPropertyEventSink* eventSink)
    : TPropertySet(owner, eventSink) {
  SetName(u"GuiGlobalProperties");
  SetHelpFile(u"kernel");
  InstallDefinitions(kDefinitions);
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  SetDefaults(-1);
}

void TGuiGlobalProperties::SetDefaults(int32_t /*group*/) {
  ColourPath.clear();
  DirectScreen = false;
  UseOldKeymap = false;
  Keyboard.clear();
  windows = u"Courier";
}

}  // namespace ql
