// The ADDS Viewpoint property table: ids 100 to 105.
#include "termvpa/addsproperties.h"

#include "framework/propertytable.h"

namespace ql::termvpa {
namespace {

using T = TADDSProperties;
using namespace ql::property;

template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kMapping = u"Character Mapping";

// Labels and values pair up by position: WRAP stores 2 and STOP 0, SCROLL stores 3 and LOOP 1, so
// both lists must be reordered together. The ids run from 100 to 105 without a gap, and the empty
// entry closes the table.
constexpr TPropertyDef kDefinitions[] = {
    NumberChoice(u"EOLWrap", 100, M<&T::EOLWrap>, nullptr, u"End of line wrap", u"WRAP,STOP", u"2,0"),
    NumberChoice(u"AutoScroll", 101, M<&T::AutoScroll>, nullptr, u"Autoscroll", u"SCROLL,LOOP", u"3,1"),
    Flag(u"EnableStatusLine", 102, M<&T::EnableStatusLine>, nullptr, u"Enable Status Line"),
    NumberChoice(u"Emulation Personality", 103, M<&T::Personality>, nullptr, u"Mode", u"Native Mode,Wyse", u"1,0"),
    TextChoice(u"LanguageName", 104, M<&T::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 105, kMapping, u"Character Sets"),
    {},
};
static_assert(!FirstMisfitDefinition(kDefinitions));

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

TADDSProperties::TADDSProperties() : TPropertySet(this, nullptr) {
  SetName(u"ADDSProperties");
  SetHelpFile(u"termvpa");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"ADDS2020", u"ADDS2020"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  // The class name binds the call statically; during construction an override in a derived class
  // could not run in any case.
  TADDSProperties::SetDefaults(-1);
}

// The argument is ignored: whatever is passed, these five members are reset together. Charmaps has
// no member here and is left alone.
void TADDSProperties::SetDefaults(int32_t) {
  EOLWrap = kWrap;
  AutoScroll = kScroll;
  EnableStatusLine = true;
  Personality = kNative;
  LanguageName.clear();
}

}  // namespace ql::termvpa
