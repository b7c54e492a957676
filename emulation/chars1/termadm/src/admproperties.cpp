// The ADM 11 property table: ids 100 to 108 in the order of the dialogs.
#include "termadm/admproperties.h"

#include "framework/propertytable.h"

namespace ql::termadm {
namespace {

using T = TEmuTermAdmProperties;

template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kMapping = u"Character Mapping";

constexpr TPropertyDef kDefinitions[] = {
    PropertyRow(u"ADMMode", 100, M<&T::ADMMode>, kPropInteger, u"set", nullptr, u"ADM Mode", 0,
                u"TERMADM /R,TERMADM /H,TERMADM /P,TERMADM /W,TERMADM (LSI)"),
    PropertyRow(u"Width", 101, M<&T::Width>, kPropInteger, u"set", nullptr, u"Display Width", 0, u"80,132",
                u"80,132"),
    PropertyRow(u"EnableCR", 102, M<&T::EnableCR>, kPropBoolean, u"bool", kOptions, u"Enable CR send"),
    PropertyRow(u"DisableLCase", 103, M<&T::DisableLCase>, kPropBoolean, u"bool", kOptions, u"Disable Lowercase"),
    PropertyRow(u"KbdLocked", 104, M<&T::KbdLocked>, kPropBoolean, u"bool", kOptions, u"Keyboard Lock"),
    PropertyRow(u"AutoScroll", 105, M<&T::AutoScroll>, kPropBoolean, u"bool", kOptions, u"Auto scroll"),
    PropertyRow(u"StatusAttr", 106, M<&T::StatusAttr>, kPropInteger, u"set", kOptions, u"Status Line attribute", 0,
                u"Normal,Reverse,Blank,Blink", u"0,16,128,1"),
    PropertyRow(u"LanguageName", 107, M<&T::LanguageName>, kPropWideText, u"stringset", kMapping, nullptr),
    PropertyRow(u"Charmaps", 108, {}, kPropCharSetList, u"charmaps", kMapping, u"Character Sets"),
    {},
};
static_assert(!FirstMisfitDefinition(kDefinitions));

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kOptions, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

TEmuTermAdmProperties::TEmuTermAdmProperties() : TPropertySet(this, nullptr) {
  SetName(u"TermAdmProperties");
  SetHelpFile(u"termadm");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"TermAdm", u"TermAdm"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  TEmuTermAdmProperties::SetDefaults(-1);
}

void TEmuTermAdmProperties::SetDefaults(int32_t) {
  ADMMode = kModeR;
  Width = kNarrow;
  EnableCR = false;
  DisableLCase = true;
  KbdLocked = false;
  AutoScroll = true;
  StatusAttr = 0;
  LanguageName.clear();
}

}  // namespace ql::termadm
