// The ANSI property table: ids 100 to 115 in the order of the dialogs.
#include "ansi/ansiproperties.h"

#include "framework/propertytable.h"

namespace ql::ansi {
namespace {

using T = TAnsiProperties;
using namespace ql::property;

// Binds an accessor to a member at compile time, so a row below names just the member it reads and
// writes.
template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kDisplayMode = u"Display Mode";
constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kAdvanced = u"Options.Advanced";
constexpr const char16_t* kMapping = u"Character Mapping";

// Never loaded or saved; its writes are told to the event sink.
constexpr TPropertyDef Derived(TPropertyDef definition) {
  // A derived value would contradict its sources if it were stored beside them: SizeMode follows
  // from CustomMode and DefaultMode.
  definition.storeFlags = kPropStoreNotLoaded | kPropStoreNotSaved;
  definition.notifyFlags = kPropNotifyAfterSet;
  return definition;
}

// The first string of a row is its key in the settings file, as in "LF to CR/LF=1", so renaming
// one orphans stored values. The order of a choice list gives the numbers: Insert is 0 because it
// stands first.
constexpr TPropertyDef kDefinitions[] = {
    Derived(NumberChoice(u"SizeMode", T::kSizeModeId, M<&T::SizeMode>, kDisplayMode, u"Display Size",
                         u"24x80,24x132,Custom")),
    Hidden(Flag(u"CustomMode", 101, M<&T::CustomMode>, kDisplayMode, nullptr)),
    Number(u"CustomHeight", 102, M<&T::CustomHeight>, kDisplayMode, u"Custom Height", u"6", u"80"),
    Number(u"CustomWidth", 103, M<&T::CustomWidth>, kDisplayMode, u"Custom Width", u"20", u"200"),
    Flag(u"AutoWrap", 104, M<&T::AutoWrap>, kOptions, u"Autowrap"),
    Flag(u"LF to CR/LF", 105, M<&T::LfToCrLf>, kOptions, u"LF to CR/LF (Received)"),
    NumberChoice(u"Insert/Overstrike", 106, M<&T::InsertOverstrike>, kOptions, u"Edit mode", u"Insert,Overtype"),
    NumberChoice(u"Special character set", 107, M<&T::SpecialCharacterSet>, kOptions, u"Special character set",
                 u"Single line,Double line"),
    Flag(u"No gaps in underlines", 108, M<&T::NoGapsInUnderlines>, kOptions, u"No gaps in underlines"),
    Flag(u"Erase with current attr.", 109, M<&T::EraseWithCurrentAttr>, kOptions, u"Erase with current attribute"),
    Hidden(Number(u"DefaultMode", 110, M<&T::DefaultMode>, kOptions, nullptr)),
    Flag(u"MapSingle", 111, M<&T::MapSingle>, kAdvanced, nullptr),
    Number(u"SingleMapChar", 112, M<&T::SingleMapChar>, kAdvanced, nullptr),
    Flag(u"Set colors in Normal", 113, M<&T::SetColorsInNormal>, kAdvanced, nullptr),
    TextChoice(u"LanguageName", 114, M<&T::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 115, kMapping, u"Character Sets"),
    {},
};
// Turns a row the check rejects into a build error.
static_assert(!FirstMisfitDefinition(kDefinitions));

// Rows and groups share the string constants above, which keeps their names equal.
constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kDisplayMode, 0, 0, nullptr, nullptr},
    {kOptions, 0, 0, nullptr, nullptr},
    {kAdvanced, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

TAnsiProperties::TAnsiProperties() : TPropertySet(this, nullptr) {
  SetName(u"AnsiProperties");
  SetHelpFile(u"ansi");
  InstallDefinitions(kDefinitions);
  // Static, so the array outlives the constructor. The name also appears as the section [Ansi] of
  // the settings file.
  static constexpr TPropertyGroupDef kGroups[] = {{u"Ansi", u"Ansi"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  // Qualified, because no override of a derived class can run during construction. The argument is
  // ignored.
  TAnsiProperties::SetDefaults(-1);
}

// SizeMode, CustomMode and DefaultMode describe one size and must agree here: 24x80, not custom,
// 80 columns.
void TAnsiProperties::SetDefaults(int32_t) {
  SizeMode = kSize24x80;
  CustomMode = false;
  CustomHeight = 24;
  CustomWidth = 80;
  AutoWrap = true;
  LfToCrLf = false;
  InsertOverstrike = kOvertype;
  SpecialCharacterSet = kSingleLine;
  NoGapsInUnderlines = true;
  EraseWithCurrentAttr = true;
  DefaultMode = 80;
  MapSingle = false;
  // 155 is 0x9B, the one-byte CSI. It has no effect until MapSingle is turned on.
  SingleMapChar = 155;
  SetColorsInNormal = true;
  LanguageName.clear();
}

}  // namespace ql::ansi
