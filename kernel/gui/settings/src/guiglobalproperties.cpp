#include "guisession/guiglobalproperties.h"

#include "framework/propertytable.h"

namespace ql {

namespace {

using T = TGuiGlobalProperties;
template <auto Member>
constexpr TPropertyMemberAccessor kMember = ql::PropertyMember<Member>;

constexpr const char16_t* kFilePreferences = u"Global Preferences.File Preferences";

using ql::property::Flag;
using ql::property::InGroup;
using ql::property::Setting;
using ql::property::Text;
using ql::property::WithMetadata;

// A hidden file preference.
constexpr TPropertyDef Preference(TPropertyDef definition) {
  return WithMetadata(InGroup(definition, T::kGroupPreferences), kPropMetaHidden);
}

constexpr TPropertyDef kDefinitions[] = {
    Preference([] {
      TPropertyDef definition = Setting(u"ColourPath", 100, kPropWideText, u"filepath", kMember<&T::ColourPath>,
                                        kFilePreferences, u"Colour set file");
      definition.values = u"Colour set files (*.clr)|*.clr";
      return definition;
    }()),
    Preference(Flag(u"DirectScreen", 101, kMember<&T::DirectScreen>, kFilePreferences, nullptr)),
    Preference([] {
      TPropertyDef definition =
          Flag(u"UseOldKeymap", 102, kMember<&T::UseOldKeymap>, kFilePreferences, u"Disable graphical keymap");
      definition.storeFlags = kPropStoreNotSaved;
      return definition;
    }()),
    Preference(Text(u"Keyboard", 103, kMember<&T::Keyboard>, kFilePreferences, u"PC keyboard DLL")),
    WithMetadata(
        InGroup(Text(u"windows", 104, kMember<&T::windows>, u"Global Preferences.BaseMap", nullptr), T::kGroupBaseMap),
        kPropMetaHidden),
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
