// The Data General property table: ids 100 to 110 in the order of the
// dialogs.
#include "termdg/dgproperties.h"

#include "framework/propertytable.h"

namespace ql::termdg {
namespace {

using T = TDgProperties;
using namespace ql::property;

template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kMapping = u"Character Mapping";
// The order must match the set numbers. Counted from 0, the defaults 1 and 4 in SetDefaults are US
// ASCII and DG INTERNAT.
constexpr const char16_t* kSetNames =
    u"KEYBOARD,US ASCII,WP SET,LINEDRAW,DG INTERNAT,UK,FRENCH,GERMAN,SWED FIN,SPANISH,DAN NORW,SWISS,KATAK G0,"
    u"KATAK G1";

// Where a second list is given, labels and stored values pair up by position: DG216E is stored as
// 217, 7-BIT as 2 and 8-BIT as 3. The personality values must match kPersonalities, or
// ValidateSettings turns the choice into 470. The empty entry closes the table.
constexpr TPropertyDef kDefinitions[] = {
    NumberChoice(u"DGpers", 100, M<&T::DGpers>, kOptions, u"DG Personality",
                 u"DG210,DG211,DG216,DG216E,DG410,DG411,DG412,DG460,DG461,DG462,DG470",
                 u"210,211,216,217,410,411,412,460,461,462,470"),
    NumberChoice(u"AutoScroll", 101, M<&T::AutoScroll>, kOptions, u"Scroll mode", u"STOP,LOOP,WRAP,SCROLL"),
    Flag(u"Show81", 102, M<&T::Show81>, kOptions, u"Show col 81"),
    NumberChoice(u"DataBits", 103, M<&T::DataBits>, kOptions, u"Data bits", u"7-BIT,8-BIT", u"2,3"),
    NumberChoice(u"NullHandlingX", 104, M<&T::NullHandlingX>, kOptions, u"Null handling", u"None,Single,Double"),
    NumberChoice(u"G0Set", 105, M<&T::G0Set>, kOptions, u"G0 character set", kSetNames),
    NumberChoice(u"G1Set", 106, M<&T::G1Set>, kOptions, u"G1 character set", kSetNames),
    NumberChoice(u"TerminaMode", 107, M<&T::TerminaMode>, kOptions, u"Terminal mode", u"ANSI,DG"),
    Flag(u"WidthChangeClear", 108, M<&T::WidthChangeClear>, kOptions, u"Clear screen on width change"),
    TextChoice(u"LanguageName", 109, M<&T::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 110, kMapping, u"Character Sets"),
    {},
};
// A definition that does not fit its member stops the build here.
static_assert(!FirstMisfitDefinition(kDefinitions));

// The group names are the same constants the definitions use, which ties each property to its
// dialog group.
constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kOptions, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

TDgProperties::TDgProperties() : TPropertySet(this, nullptr) {
  SetName(u"DgProperties");
  SetHelpFile(u"termdg");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"TermDG", u"TermDG"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  // The call names its class because a constructor does not reach overrides in derived classes. It
  // gives the members their values before DGEm's constructor copies them.
  TDgProperties::SetDefaults(-1);
}

void TDgProperties::SetDefaults(int32_t) {
  DGpers = 470;
  AutoScroll = kRollScroll;
  Show81 = false;
  DataBits = kEightBits;
  NullHandlingX = kNullsNone;
  G0Set = 1;
  G1Set = 4;
  TerminaMode = kDgTerminal;
  WidthChangeClear = false;
  // With no name set, GroupAfterSet leaves the session's map set alone.
  LanguageName.clear();
}

}  // namespace ql::termdg
