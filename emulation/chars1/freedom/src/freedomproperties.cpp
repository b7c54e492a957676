// The Freedom property table: ids 100 to 111 in the order of the dialogs.
#include "freedom/freedomproperties.h"

#include "framework/propertytable.h"

namespace ql::freedom {
namespace {

using T = TFreedomProperties;

template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kMapping = u"Character Mapping";

constexpr TPropertyDef kDefinitions[] = {
    PropertyRow(u"Width", 100, M<&T::Width>, kPropInteger, u"set", nullptr, u"Display width", 0, u"80,132",
                u"80,132"),
    PropertyRow(u"AutoScroll", 101, M<&T::AutoScroll>, kPropInteger, u"set", kOptions, u"Auto Scroll", 0,
                u"STOP,LOOP,WRAP,SCROLL"),
    PropertyRow(u"Background", 102, M<&T::Background>, kPropBoolean, u"bool", kOptions, u"Background"),
    PropertyRow(u"BlockMode", 103, M<&T::BlockMode>, kPropBoolean, u"bool", kOptions, u"Block mode"),
    PropertyRow(u"Duplex", 104, M<&T::Duplex>, kPropInteger, u"set", kOptions, u"Duplex mode", 0, u"FULL,HALF",
                u"0,1"),
    PropertyRow(u"InsertMode", 105, M<&T::InsertMode>, kPropBoolean, u"bool", kOptions, u"Insert mode"),
    PropertyRow(u"InsertChar", 106, M<&T::InsertChar>, kPropInteger, u"int", kOptions, u"Insert character"),
    PropertyRow(u"LocalEdit", 107, M<&T::LocalEdit>, kPropBoolean, u"bool", kOptions, u"Local edit"),
    PropertyRow(u"PageMode", 108, M<&T::PageMode>, kPropBoolean, u"bool", kOptions, u"Page mode"),
    PropertyRow(u"Truncate", 109, M<&T::Truncate>, kPropBoolean, u"bool", kOptions, u"Truncate"),
    PropertyRow(u"LanguageName", 110, M<&T::LanguageName>, kPropWideText, u"stringset", kMapping, nullptr),
    PropertyRow(u"Charmaps", 111, {}, kPropCharSetList, u"charmaps", kMapping, u"Character Sets"),
    {},
};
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
  TFreedomProperties::SetDefaults(-1);
}

void TFreedomProperties::SetDefaults(int32_t) {
  Width = 80;
  AutoScroll = kScroll;
  Background = false;
  BlockMode = false;
  Duplex = kFull;
  InsertMode = false;
  InsertChar = 32;
  LocalEdit = false;
  PageMode = false;
  Truncate = false;
  LanguageName.clear();
}

FreedomSettings FreedomSettings::Of(const TFreedomProperties& p) {
  return {p.Width,    p.AutoScroll, p.Background, p.BlockMode, p.Duplex,      p.InsertMode,
          p.InsertChar, p.LocalEdit, p.PageMode,   p.Truncate,  p.LanguageName};
}

void FreedomSettings::ApplyTo(TFreedomProperties& p) const {
  p.Width = Width;
  p.AutoScroll = AutoScroll;
  p.Background = Background;
  p.BlockMode = BlockMode;
  p.Duplex = Duplex;
  p.InsertMode = InsertMode;
  p.InsertChar = InsertChar;
  p.LocalEdit = LocalEdit;
  p.PageMode = PageMode;
  p.Truncate = Truncate;
  p.LanguageName = LanguageName;
}

}  // namespace ql::freedom
