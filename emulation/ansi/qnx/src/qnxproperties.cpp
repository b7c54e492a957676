// The QNX property table: ids 100 to 109 in the order of the dialogs.
#include "qnx/qnxproperties.h"

#include "framework/propertytable.h"

namespace ql::qnx {
namespace {

using T = TQnxProperties;
using namespace ql::property;

// Shortens the table rows: M<&T::AutoWrap> is the accessor PropertyMember makes for that member.
template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kDisplayMode = u"Display Mode";
constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kMapping = u"Character Mapping";

// The SizeMode labels stand in the order of its values: Custom, at position 4 counted from 0, is
// the 4 a saved file holds, so moving a label would change what stored files mean. Charmaps is the
// one property here without a member.
constexpr TPropertyDef kDefinitions[] = {
    NumberChoice(u"SizeMode", 100, M<&T::SizeMode>, kDisplayMode, u"Display Size", u"24x80,24x132,25x80,25x132,Custom"),
    Hidden(Flag(u"CustomMode", 101, M<&T::CustomMode>, kDisplayMode, nullptr)),
    Number(u"CustomHeight", 102, M<&T::CustomHeight>, kDisplayMode, u"Custom Height", u"6", u"80"),
    Number(u"CustomWidth", 103, M<&T::CustomWidth>, kDisplayMode, u"Custom Width", u"20", u"200"),
    Flag(u"AutoWrap", 104, M<&T::AutoWrap>, kOptions, u"Auto Wrap"),
    Flag(u"AutoScroll", 105, M<&T::AutoScroll>, kOptions, u"Auto Scroll"),
    Flag(u"LineFeed", 106, M<&T::LineFeed>, kOptions, u"CR to CR/LF (Received)"),
    Hidden(Number(u"DefaultMode", 107, M<&T::DefaultMode>, kOptions, nullptr)),
    TextChoice(u"LanguageName", 108, M<&T::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 109, kMapping, u"Character Sets"),
    {},
};
static_assert(!FirstMisfitDefinition(kDefinitions));

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kDisplayMode, 0, 0, nullptr, nullptr},
    {kOptions, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

TQnxProperties::TQnxProperties() : TPropertySet(this, nullptr) {
  SetName(u"QnxProperties");
  SetHelpFile(u"qnx");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"Qnx", u"Qnx"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  // The qualified name binds the call to this class, and the -1 has no effect, since SetDefaults
  // ignores its parameter.
  TQnxProperties::SetDefaults(-1);
}

// Sets the nine members the table names, whatever the argument. CustomHeight and CustomWidth hold
// the same 24 by 80 as SizeMode, so a first switch to Custom keeps that size.
void TQnxProperties::SetDefaults(int32_t) {
  SizeMode = kSize24x80;
  CustomMode = false;
  CustomHeight = 24;
  CustomWidth = 80;
  AutoWrap = true;
  AutoScroll = true;
  LineFeed = false;
  DefaultMode = 80;
  LanguageName.clear();
}

}  // namespace ql::qnx
