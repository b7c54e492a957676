// The PT250 property table: ids 100 to 109 in the order of the dialogs.
#include "prime250/prime250properties.h"

#include "framework/propertytable.h"

namespace ql::prime250 {
namespace {

using T = TEmuPrime250Properties;
using namespace ql::property;

template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kDisplayMode = u"Display Mode";
constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kMapping = u"Character Mapping";

constexpr TPropertyDef kDefinitions[] = {
    // The size in force is ScreenHeight x ScreenWidth; the mode only names
    // it, so it is neither loaded nor saved.
    WithStorage(NumberChoice(u"ScreenMode", 100, M<&T::ScreenMode>, kDisplayMode, u"Screen mode",
                             u"24x80,48x80,27x132,24x160,25x80,Custom"),
                kPropStoreNotLoaded | kPropStoreNotSaved),
    Hidden(Flag(u"CustomMode", 101, M<&T::CustomMode>, kDisplayMode, u"Custom display size")),
    Number(u"ScreenWidth", 102, M<&T::ScreenWidth>, kDisplayMode, u"Display width", u"60", u"160"),
    Number(u"ScreenHeight", 103, M<&T::ScreenHeight>, kDisplayMode, u"Display height", u"20", u"60"),
    Flag(u"Autowrap", 104, M<&T::Autowrap>, kOptions, u"Auto wrap"),
    Flag(u"LFXlate", 105, M<&T::LFXlate>, kOptions, u"LF to CR/LF (on rcv)"),
    NumberChoice(u"EditExtent", 106, M<&T::EditExtent>, kOptions, u"Edit extent", u"Line,Screen"),
    Flag(u"Strip8thBit", 107, M<&T::Strip8thBit>, kOptions, u"Strip 8th bit"),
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

TEmuPrime250Properties::TEmuPrime250Properties() : TPropertySet(this, nullptr) {
  SetName(u"Prime250Properties");
  SetHelpFile(u"prime250");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"Prime250", u"Prime250"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  TEmuPrime250Properties::SetDefaults(-1);
}

void TEmuPrime250Properties::SetDefaults(int32_t) {
  ScreenMode = kMode24x80;
  CustomMode = false;
  ScreenWidth = 80;
  ScreenHeight = 24;
  Autowrap = true;
  LFXlate = false;
  EditExtent = kExtentScreen;
  Strip8thBit = true;
  LanguageName.clear();
}

}  // namespace ql::prime250
