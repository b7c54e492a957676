// The Console386 property table: ids 100 to 112 in the order of the dialogs.
#include "console386/console386properties.h"

#include "framework/propertytable.h"

namespace ql::console386 {
namespace {

using T = TEmuConsole386Properties;
using namespace ql::property;

// The member is a template argument, so each accessor is a compile-time constant and the table
// below can be constexpr.
template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kNoGroup = u"";
constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kMapping = u"Character Mapping";
constexpr const char16_t* kCustomSize = u"Custom display size";

// Never loaded or saved.
constexpr TPropertyDef Derived(TPropertyDef definition) {
  // Assigns rather than adds, so store flags set by an inner helper are replaced. Watched writes a
  // different field, which is why the two can be nested, as for SizeMode.
  definition.storeFlags = kPropStoreNotLoaded | kPropStoreNotSaved;
  return definition;
}

// A write of it is told to the event sink.
constexpr TPropertyDef Watched(TPropertyDef definition) {
  definition.notifyFlags = kPropNotifyAfterSet;
  return definition;
}

// Each row ties an id to a member through M, except Charmaps, which names none. The empty row
// comes last. A new property needs its row here and its default in SetDefaults.
constexpr TPropertyDef kDefinitions[] = {
    NumberChoice(u"ANSIMode", 100, M<&T::ANSIMode>, kNoGroup, u"ANSI Mode",
                 u"Interactive Unix,Bell Tech. Unix,AT&T Unix"),
    Watched(Derived(NumberChoice(u"SizeMode", T::kSizeModeId, M<&T::SizeMode>, kNoGroup, u"Display Size",
                                 u"80x24,132x24,Custom"))),
    Hidden(Flag(u"CustomMode", 102, M<&T::CustomMode>, kNoGroup, nullptr)),
    Hidden(Derived(Flag(u"EnableNullsNot", 103, M<&T::EnableNullsNot>, kOptions, nullptr))),
    Flag(u"AutoWrap", 104, M<&T::AutoWrap>, kOptions, nullptr),
    Flag(u"AutoScroll", 105, M<&T::AutoScroll>, kOptions, nullptr),
    Flag(u"EnableNulls", 106, M<&T::EnableNulls>, kOptions, u"Filter out NULs"),
    Hidden(Flag(u"ClearScreenOnCursorHome", 107, M<&T::ClearScreenOnCursorHome>, kNoGroup, nullptr)),
    Hidden(Number(u"DefaultMode", 108, M<&T::DefaultMode>, kNoGroup, nullptr)),
    TextChoice(u"LanguageName", 109, M<&T::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 110, kMapping, u"Character Sets"),
    Number(u"CustomHeight", 111, M<&T::CustomHeight>, kCustomSize, u"Height", u"6", u"80"),
    Number(u"CustomWidth", 112, M<&T::CustomWidth>, kCustomSize, u"Width", u"20", u"200"),
    {},
};
static_assert(!FirstMisfitDefinition(kDefinitions));

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kOptions, 0, 0, nullptr, nullptr},
    {kNoGroup, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

// The defaults are set last, once the tables are installed. The call names its class outright: an
// override in a derived class could not run from this constructor anyway.
TEmuConsole386Properties::TEmuConsole386Properties() : TPropertySet(this, nullptr) {
  SetName(u"EmuConsole386Properties");
  SetHelpFile(u"console386");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"Console386", u"Console386"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  TEmuConsole386Properties::SetDefaults(-1);
}

// The argument is ignored: whatever is passed, a call resets all twelve members that the table
// binds. Charmaps, id 110, has no member and is not touched here.
void TEmuConsole386Properties::SetDefaults(int32_t) {
  ANSIMode = 0;
  SizeMode = kSize80x24;
  CustomMode = false;
  EnableNullsNot = false;
  AutoWrap = true;
  AutoScroll = true;
  EnableNulls = false;
  ClearScreenOnCursorHome = false;
  DefaultMode = 80;
  LanguageName.clear();
  // The custom size starts at 24 rows by 80 columns, the same size as the 80x24 choice that
  // SizeMode starts with.
  CustomHeight = 24;
  CustomWidth = 80;
}

}  // namespace ql::console386
