// The ADDS Viewpoint property table: ids 100 to 105.
#include "termvpa/addsproperties.h"

#include "framework/propertytable.h"

namespace ql::termvpa {
namespace {

using T = TADDSProperties;

template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kMapping = u"Character Mapping";

constexpr TPropertyDef kDefinitions[] = {
    PropertyRow(u"EOLWrap", 100, M<&T::EOLWrap>, kPropInteger, u"set", nullptr, u"End of line wrap", 0, u"WRAP,STOP",
                u"2,0"),
    PropertyRow(u"AutoScroll", 101, M<&T::AutoScroll>, kPropInteger, u"set", nullptr, u"Autoscroll", 0,
                u"SCROLL,LOOP", u"3,1"),
    PropertyRow(u"EnableStatusLine", 102, M<&T::EnableStatusLine>, kPropBoolean, u"bool", nullptr,
                u"Enable Status Line"),
    PropertyRow(u"Emulation Personality", 103, M<&T::Personality>, kPropInteger, u"set", nullptr, u"Mode", 0,
                u"Native Mode,Wyse", u"1,0"),
    PropertyRow(u"LanguageName", 104, M<&T::LanguageName>, kPropWideText, u"stringset", kMapping, nullptr),
    PropertyRow(u"Charmaps", 105, {}, kPropCharSetList, u"charmaps", kMapping, u"Character Sets"),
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
  TADDSProperties::SetDefaults(-1);
}

void TADDSProperties::SetDefaults(int32_t) {
  EOLWrap = kWrap;
  AutoScroll = kScroll;
  EnableStatusLine = true;
  Personality = kNative;
  LanguageName.clear();
}

}  // namespace ql::termvpa
