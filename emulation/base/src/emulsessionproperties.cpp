// The table of the emulation base's own session settings.
#include "emulbase/emulsessionproperties.h"

#include "framework/propertytable.h"

namespace ql {

namespace {

using T = TEmulSessionProperties;

template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr TPropertyDef InModuleSection(TPropertyDef definition) {
  definition.group = T::kModuleGroup;
  return definition;
}

// In the order they are written.
constexpr TPropertyDef kDefinitions[] = {
    PropertyRow(u"XOFFChar", 100, M<&T::XOFFChar>, kPropInteger, u"int", nullptr, nullptr),
    PropertyRow(u"XONChar", 101, M<&T::XONChar>, kPropInteger, u"int", nullptr, nullptr),
    PropertyRow(u"ColumnTabs", 102, M<&T::ColumnTabs>, kPropWideText, u"string", nullptr, nullptr),
    InModuleSection(PropertyRow(u"EmErrorMode", 103, M<&T::EmErrorMode>, kPropInteger, u"int", nullptr, nullptr)),
    {},
};
static_assert(!FirstMisfitDefinition(kDefinitions));

}  // namespace

TEmulSessionProperties::TEmulSessionProperties(const char16_t* moduleWord) : TPropertySet(this, nullptr) {
  SetName(u"EmulSessionProperties");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"Session", u"Session"}, {u"Module", u""}};
  InstallGroups(kGroups);
  SetGroupName(kModuleGroup, moduleWord);
  TEmulSessionProperties::SetDefaults(-1);
}

void TEmulSessionProperties::SetDefaults(int32_t) {
  XOFFChar = 19;
  XONChar = 0;
  ColumnTabs = kKeepColumnTabs;
  EmErrorMode = 0;
}

}  // namespace ql
