// The QNX property table: ids 100 to 109 in the order of the dialogs.
#include "qnx/qnxproperties.h"

#include "framework/propertytable.h"

namespace ql::qnx {
namespace {

using T = TQnxProperties;

template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kDisplayMode = u"Display Mode";
constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kMapping = u"Character Mapping";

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
    PropertyRow(u"SizeMode", 100, M<&T::SizeMode>, kPropInteger, u"set", kDisplayMode, u"Display Size", 0,
                u"24x80,24x132,25x80,25x132,Custom"),
    Hidden(PropertyRow(u"CustomMode", 101, M<&T::CustomMode>, kPropBoolean, u"bool", kDisplayMode, nullptr)),
    Limited(
        PropertyRow(u"CustomHeight", 102, M<&T::CustomHeight>, kPropInteger, u"int", kDisplayMode, u"Custom Height"),
        u"6", u"80"),
    Limited(PropertyRow(u"CustomWidth", 103, M<&T::CustomWidth>, kPropInteger, u"int", kDisplayMode, u"Custom Width"),
            u"20", u"200"),
    PropertyRow(u"AutoWrap", 104, M<&T::AutoWrap>, kPropBoolean, u"bool", kOptions, u"Auto Wrap"),
    PropertyRow(u"AutoScroll", 105, M<&T::AutoScroll>, kPropBoolean, u"bool", kOptions, u"Auto Scroll"),
    PropertyRow(u"LineFeed", 106, M<&T::LineFeed>, kPropBoolean, u"bool", kOptions, u"CR to CR/LF (Received)"),
    Hidden(PropertyRow(u"DefaultMode", 107, M<&T::DefaultMode>, kPropInteger, u"int", kOptions, nullptr)),
    PropertyRow(u"LanguageName", 108, M<&T::LanguageName>, kPropWideText, u"stringset", kMapping, nullptr),
    PropertyRow(u"Charmaps", 109, {}, kPropCharSetList, u"charmaps", kMapping, u"Character Sets"),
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
  TQnxProperties::SetDefaults(-1);
}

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
