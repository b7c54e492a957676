// The ADM 11 property table: ids 100 to 108 in the order of the dialogs.
#include "termadm/admproperties.h"

#include "framework/propertytable.h"

namespace ql::termadm {
namespace {

using T = TEmuTermAdmProperties;
using namespace ql::property;

// Shortens the accessor for a member pointer, so that a table row can name its field as
// M<&T::Width>.
template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kMapping = u"Character Mapping";

// Labels and stored values pair up by position, so "Reverse" in StatusAttr stands for 16 and
// "Blank" for 128; reordering one list means reordering the other. The empty entry closes the
// table.
constexpr TPropertyDef kDefinitions[] = {
    NumberChoice(u"ADMMode", 100, M<&T::ADMMode>, nullptr, u"ADM Mode",
                 u"TERMADM /R,TERMADM /H,TERMADM /P,TERMADM /W,TERMADM (LSI)"),
    NumberChoice(u"Width", 101, M<&T::Width>, nullptr, u"Display Width", u"80,132", u"80,132"),
    Flag(u"EnableCR", 102, M<&T::EnableCR>, kOptions, u"Enable CR send"),
    Flag(u"DisableLCase", 103, M<&T::DisableLCase>, kOptions, u"Disable Lowercase"),
    Flag(u"KbdLocked", 104, M<&T::KbdLocked>, kOptions, u"Keyboard Lock"),
    Flag(u"AutoScroll", 105, M<&T::AutoScroll>, kOptions, u"Auto scroll"),
    NumberChoice(u"StatusAttr", 106, M<&T::StatusAttr>, kOptions, u"Status Line attribute",
                 u"Normal,Reverse,Blank,Blink", u"0,16,128,1"),
    TextChoice(u"LanguageName", 107, M<&T::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 108, kMapping, u"Character Sets"),
    {},
};
static_assert(!FirstMisfitDefinition(kDefinitions));

// The group names are the same constants the definitions pass. ADMMode and Width pass nullptr and
// so name no group.
constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kOptions, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

TEmuTermAdmProperties::TEmuTermAdmProperties() : TPropertySet(this, nullptr) {
  SetName(u"TermAdmProperties");
  SetHelpFile(u"termadm");
  InstallDefinitions(kDefinitions);
  // Static storage keeps the array alive after the constructor returns.
  static constexpr TPropertyGroupDef kGroups[] = {{u"TermAdm", u"TermAdm"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  // Runs last, and the qualified name fixes the call to this class's version.
  TEmuTermAdmProperties::SetDefaults(-1);
}

// The argument is ignored: a call resets all eight fields, whatever it asks for.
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
