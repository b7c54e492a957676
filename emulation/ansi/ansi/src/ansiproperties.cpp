// The ANSI property table: ids 100 to 115 in the order of the dialogs.
#include "ansi/ansiproperties.h"

#include "framework/propertytable.h"

namespace ql::ansi {
namespace {

using T = TAnsiProperties;

template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kDisplayMode = u"Display Mode";
constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kAdvanced = u"Options.Advanced";
constexpr const char16_t* kMapping = u"Character Mapping";

// Never loaded or saved; its writes are told to the event sink.
constexpr TPropertyDef Derived(TPropertyDef definition) {
  definition.storeFlags = kPropStoreNotLoaded | kPropStoreNotSaved;
  definition.notifyFlags = kPropNotifyAfterSet;
  return definition;
}

constexpr TPropertyDef Hidden(TPropertyDef definition) {
  definition.metadataFlags = kPropMetaHidden;
  return definition;
}

constexpr TPropertyDef Limited(TPropertyDef definition, const char16_t* min, const char16_t* max) {
  definition.min = min;
  definition.max = max;
  return definition;
}

constexpr TPropertyDef kDefinitions[] = {
    Derived(PropertyRow(u"SizeMode", T::kSizeModeId, M<&T::SizeMode>, kPropInteger, u"set", kDisplayMode,
                        u"Display Size", 0, u"24x80,24x132,Custom")),
    Hidden(PropertyRow(u"CustomMode", 101, M<&T::CustomMode>, kPropBoolean, u"bool", kDisplayMode, nullptr)),
    Limited(
        PropertyRow(u"CustomHeight", 102, M<&T::CustomHeight>, kPropInteger, u"int", kDisplayMode, u"Custom Height"),
        u"6", u"80"),
    Limited(PropertyRow(u"CustomWidth", 103, M<&T::CustomWidth>, kPropInteger, u"int", kDisplayMode, u"Custom Width"),
            u"20", u"200"),
    PropertyRow(u"AutoWrap", 104, M<&T::AutoWrap>, kPropBoolean, u"bool", kOptions, u"Autowrap"),
    PropertyRow(u"LF to CR/LF", 105, M<&T::LfToCrLf>, kPropBoolean, u"bool", kOptions, u"LF to CR/LF (Received)"),
    PropertyRow(u"Insert/Overstrike", 106, M<&T::InsertOverstrike>, kPropInteger, u"set", kOptions, u"Edit mode", 0,
                u"Insert,Overtype"),
    PropertyRow(u"Special character set", 107, M<&T::SpecialCharacterSet>, kPropInteger, u"set", kOptions,
                u"Special character set", 0, u"Single line,Double line"),
    PropertyRow(u"No gaps in underlines", 108, M<&T::NoGapsInUnderlines>, kPropBoolean, u"bool", kOptions,
                u"No gaps in underlines"),
    PropertyRow(u"Erase with current attr.", 109, M<&T::EraseWithCurrentAttr>, kPropBoolean, u"bool", kOptions,
                u"Erase with current attribute"),
    Hidden(PropertyRow(u"DefaultMode", 110, M<&T::DefaultMode>, kPropInteger, u"int", kOptions, nullptr)),
    PropertyRow(u"MapSingle", 111, M<&T::MapSingle>, kPropBoolean, u"bool", kAdvanced, nullptr),
    PropertyRow(u"SingleMapChar", 112, M<&T::SingleMapChar>, kPropInteger, u"int", kAdvanced, nullptr),
    PropertyRow(u"Set colors in Normal", 113, M<&T::SetColorsInNormal>, kPropBoolean, u"bool", kAdvanced, nullptr),
    PropertyRow(u"LanguageName", 114, M<&T::LanguageName>, kPropWideText, u"stringset", kMapping, nullptr),
    PropertyRow(u"Charmaps", 115, {}, kPropCharSetList, u"charmaps", kMapping, u"Character Sets"),
    {},
};
static_assert(!FirstMisfitDefinition(kDefinitions));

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
  static constexpr TPropertyGroupDef kGroups[] = {{u"Ansi", u"Ansi"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  TAnsiProperties::SetDefaults(-1);
}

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
  SingleMapChar = 155;
  SetColorsInNormal = true;
  LanguageName.clear();
}

}  // namespace ql::ansi
