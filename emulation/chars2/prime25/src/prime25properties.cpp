// The Prime25 property table: ids 100 to 109 in the order of the dialogs.
#include "prime25/prime25properties.h"

#include "framework/propertytable.h"

namespace ql::prime25 {
namespace {

using T = TEmuPrime25Properties;
using namespace ql::property;

// M<&T::ScreenMode> and its like are compile-time constants, which is what lets the table below be
// constexpr and be checked by the static_assert after it.
template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

// Rows and dialog groups use these same constants, so a row's page and its group cannot drift
// apart in spelling.
constexpr const char16_t* kDisplayMode = u"Display Mode";
constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kMapping = u"Character Mapping";

// Labels and values of a choice pair up by position: "132 column" stores 132 and "Custom" stores
// 0. A label added to one list needs its value at the same place in the other. The empty row
// closes the table.
constexpr TPropertyDef kDefinitions[] = {
    NumberChoice(u"ScreenMode", 100, M<&T::ScreenMode>, kDisplayMode, u"Screen mode", u"80 column,132 column,Custom",
                 u"80,132,0"),
    Hidden(Flag(u"CustomMode", 101, M<&T::CustomMode>, kDisplayMode, u"Custom display size")),
    Number(u"CustomHeight", 102, M<&T::CustomHeight>, kDisplayMode, u"Custom Height", u"6", u"80"),
    Number(u"CustomWidth", 103, M<&T::CustomWidth>, kDisplayMode, u"Custom Width", u"20", u"200"),
    Flag(u"StatusEnabled", 104, M<&T::StatusEnabled>, kOptions, u"Status line"),
    Flag(u"CR\\LF", 105, M<&T::TranslateCr>, kOptions, u"Translate CR"),
    Flag(u"AutoWrap", 106, M<&T::AutoWrap>, kOptions, u"Auto line wrap"),
    NumberChoice(u"AutoScroll", 107, M<&T::AutoScroll>, kOptions, u"Scroll mode", u"STOP,LOOP,WRAP,SCROLL",
                 u"0,1,2,3"),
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

// The definitions go in before the defaults are set. The call to SetDefaults is qualified because
// virtual dispatch in a constructor would stop at this class anyway.
TEmuPrime25Properties::TEmuPrime25Properties() : TPropertySet(this, nullptr) {
  SetName(u"Prime25Properties");
  SetHelpFile(u"prime25");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"Prime25", u"Prime25"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  TEmuPrime25Properties::SetDefaults(-1);
}

// The id is ignored, so a call with any value resets all the members listed here. The custom size
// of 24 by 80 lies within the table's limits of 6 to 80 and 20 to 200.
void TEmuPrime25Properties::SetDefaults(int32_t) {
  ScreenMode = kNarrow;
  CustomMode = false;
  CustomHeight = 24;
  CustomWidth = 80;
  StatusEnabled = true;
  TranslateCr = false;
  AutoWrap = true;
  AutoScroll = kScroll;
  LanguageName.clear();
}

}  // namespace ql::prime25
