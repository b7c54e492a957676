// The Freedom property table: ids 100 to 111 in the order of the dialogs.
#include "freedom/freedomproperties.h"

#include "framework/propertytable.h"

namespace ql::freedom {
namespace {

using T = TFreedomProperties;
using namespace ql::property;

// Binds a table row to its field at compile time through the member pointer, so the table can be
// constexpr and a renamed field fails to compile.
template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kMapping = u"Character Mapping";

// Width passes a null group, so it is tied to neither of the two dialog groups below; Charmaps is
// the one row that names no member of T.
constexpr TPropertyDef kDefinitions[] = {
    NumberChoice(u"Width", 100, M<&T::Width>, nullptr, u"Display width", u"80,132", u"80,132"),
    NumberChoice(u"AutoScroll", 101, M<&T::AutoScroll>, kOptions, u"Auto Scroll", u"STOP,LOOP,WRAP,SCROLL"),
    Flag(u"Background", 102, M<&T::Background>, kOptions, u"Background"),
    Flag(u"BlockMode", 103, M<&T::BlockMode>, kOptions, u"Block mode"),
    NumberChoice(u"Duplex", 104, M<&T::Duplex>, kOptions, u"Duplex mode", u"FULL,HALF", u"0,1"),
    Flag(u"InsertMode", 105, M<&T::InsertMode>, kOptions, u"Insert mode"),
    Number(u"InsertChar", 106, M<&T::InsertChar>, kOptions, u"Insert character"),
    Flag(u"LocalEdit", 107, M<&T::LocalEdit>, kOptions, u"Local edit"),
    Flag(u"PageMode", 108, M<&T::PageMode>, kOptions, u"Page mode"),
    Flag(u"Truncate", 109, M<&T::Truncate>, kOptions, u"Truncate"),
    TextChoice(u"LanguageName", 110, M<&T::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 111, kMapping, u"Character Sets"),
    {},
};
// A definition that the check rejects stops the build rather than surfacing at run time.
static_assert(!FirstMisfitDefinition(kDefinitions));

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kOptions, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

TFreedomProperties::TFreedomProperties() : TPropertySet(this, nullptr) {
  SetName(u"FreedomProperties");
  SetHelpFile(u"freedom");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"Freedom", u"Freedom"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  // The qualified name binds the call to this class's version without virtual dispatch. It runs in
  // the body because the fields don't exist yet while the base is constructed.
  TFreedomProperties::SetDefaults(-1);
}

// The argument is ignored: whatever is passed, all eleven member-bound properties are reset.
void TFreedomProperties::SetDefaults(int32_t) {
  Width = 80;
  AutoScroll = kScroll;
  Background = false;
  BlockMode = false;
  Duplex = kFull;
  InsertMode = false;
  // Code 32 is a space, the fill for cells opened by inserts, deletes and scrolls.
  InsertChar = 32;
  LocalEdit = false;
  PageMode = false;
  Truncate = false;
  LanguageName.clear();
}

}  // namespace ql::freedom
