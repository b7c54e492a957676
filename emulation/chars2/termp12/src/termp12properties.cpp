// The P12 property table: ids 100 to 109 in the order of the dialogs.
#include "termp12/termp12properties.h"

#include "framework/propertytable.h"

namespace ql::termp12 {
namespace {

using T = TEmuTermP12Properties;
using namespace ql::property;

// Lets each row below name its member by pointer, fixed at compile time.
template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

// Definitions and dialog groups both use these names, so a change here keeps the two tables
// matching.
constexpr const char16_t* kDisplay = u"Display Mode";
constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kMapping = u"Character Mapping";

constexpr TPropertyDef kDefinitions[] = {
    NumberChoice(u"width", 100, M<&T::width>, kDisplay, u"Screen width", u"80,132", u"80,132"),
    NumberChoice(u"MCDMode", 101, M<&T::MCDMode>, kOptions, u"Terminal mode", u"MCDP,ANSI,MF40"),
    Flag(u"Enable FKeys", 102, M<&T::EnableFKeys>, kOptions, u"Enable function keys"),
    Flag(u"Enable Prog. FKeys", 103, M<&T::EnableProgFKeys>, kOptions, u"Enable programmable function keys"),
    Flag(u"Clear All FKeys", 104, M<&T::ClearAllFKeys>, kOptions, u"Clear all function Keys"),
    // The space is its code, 32: a blank of 20 would fill erased cells
    // with DC4.
    NumberChoice(u"Blank character", 105, M<&T::BlankCharacter>, kOptions, nullptr, u"NUL,Space", u"0,32"),
    Flag(u"P8pr_NAKMode", 106, M<&T::P8prNAKMode>, kOptions, nullptr),
    Flag(u"SoftResetClearScreen", 107, M<&T::SoftResetClearScreen>, kOptions, u"Soft-reset Clear Screen"),
    TextChoice(u"LanguageName", 108, M<&T::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 109, kMapping, u"Character Sets"),
    {},
};
// Stops the build when a row doesn't pass the table's check, so an edit to the definitions can't
// go wrong unnoticed until run time.
static_assert(!FirstMisfitDefinition(kDefinitions));

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kDisplay, 0, 0, nullptr, nullptr},
    {kOptions, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

// The tables installed here are static, so they outlive every instance. The defaults come last,
// giving each new object its start values.
TEmuTermP12Properties::TEmuTermP12Properties() : TPropertySet(this, nullptr) {
  SetName(u"TermP12Properties");
  SetHelpFile(u"termp12");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"TermP12", u"TermP12"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  // Naming the class fixes which version runs; in a constructor an override in a derived class
  // wouldn't be reached anyway.
  TEmuTermP12Properties::SetDefaults(-1);
}

// The argument isn't read: whatever is passed, all the members below are reset together.
void TEmuTermP12Properties::SetDefaults(int32_t) {
  width = kNarrow;
  MCDMode = kMcdp;
  EnableFKeys = true;
  EnableProgFKeys = true;
  ClearAllFKeys = false;
  BlankCharacter = kBlankNul;
  P8prNAKMode = true;
  SoftResetClearScreen = true;
  LanguageName.clear();
}

}  // namespace ql::termp12
