// The table of the emulation base's own session settings.
#include "emulbase/emulsessionproperties.h"

#include "framework/propertytable.h"

namespace ql {

namespace {

using T = TEmulSessionProperties;
using namespace ql::property;

template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

// In the order they are written.
constexpr TPropertyDef kDefinitions[] = {
    Number(u"XOFFChar", 100, M<&T::XOFFChar>, nullptr, nullptr),
    Number(u"XONChar", 101, M<&T::XONChar>, nullptr, nullptr),
    Text(u"ColumnTabs", 102, M<&T::ColumnTabs>, nullptr, nullptr),
    InGroup(Number(u"EmErrorMode", 103, M<&T::EmErrorMode>, nullptr, nullptr), T::kModuleGroup),
    {},
};
// A definition that does not fit its member stops the build instead of failing at run time.
static_assert(!FirstMisfitDefinition(kDefinitions));

}  // namespace

TEmulSessionProperties::TEmulSessionProperties(const char16_t* moduleWord) : TPropertySet(this, nullptr) {
  SetName(u"EmulSessionProperties");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"Session", u"Session"}, {u"Module", u""}};
  InstallGroups(kGroups);
  // EmErrorMode is defined in this group, so its group name varies with the module the set is made
  // for.
  SetGroupName(kModuleGroup, moduleWord);
  // The qualified call runs this class's version, giving the members their values before any file
  // is loaded.
  TEmulSessionProperties::SetDefaults(-1);
}

void TEmulSessionProperties::SetDefaults(int32_t) {
  XOFFChar = 19;
  XONChar = 0;
  ColumnTabs = kKeepColumnTabs;
  // Only a starting value: LoadSessionProperties puts the current sequence mode here before it
  // reads the file.
  EmErrorMode = 0;
}

}  // namespace ql
