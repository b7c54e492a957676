/*
 * Describes the cross-hair's four settings in constant tables, tying each setting's name and id to
 * a member of the class. The constructor hands the tables to the property framework and then fills
 * the members with their defaults.
 */
#include "guioverlays/crosshairproperties.h"

#include "framework/propertytable.h"

namespace ql {
namespace {

using T = TCrossHairProperties;
template <auto Member>
constexpr TPropertyMemberAccessor kMember = ql::PropertyMember<Member>;

constexpr const char16_t* kRuler = u"Display.Ruler";

using ql::property::Setting;
using ql::property::WithMetadata;

// The empty last entry ends the table and is not counted as a definition. LineStyle is hidden and
// has no description, while LineWidth carries the bounds 1 and 3 as text.
constexpr TPropertyDef kDefinitions[] = {
    ql::property::Choice(u"Mode", 100, kMember<&T::Mode>, kRuler, u"Style", u"Off,Vertical line,Horizontal line,Cross"),
    Setting(u"Colour", 101, kPropColour, u"rgb", kMember<&T::Colour>, kRuler, u"Colour"),
    WithMetadata(ql::property::Number(u"LineStyle", 102, kMember<&T::LineStyle>, kRuler, nullptr), kPropMetaHidden),
    ql::property::Number(u"LineWidth", 103, kMember<&T::LineWidth>, kRuler, u"Line width", u"1", u"3"),
    {},
};
static_assert(!ql::FirstMisfitDefinition(kDefinitions));

constexpr TPropertyGroupDef kGroups[] = {
    {u"DisplayCrossHair", u"DisplayCrossHair"},
};

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {u"Display", 0, 0, nullptr, nullptr},
    {kRuler, 0, 0, nullptr, nullptr},
};

}  // namespace

TCrossHairProperties::TCrossHairProperties(void* owner, TPropertyEventSink* eventSink)
    : TPropertySet(owner, eventSink) {
  SetName(u"CrossHair");
  SetHelpFile(u"kernel");
  InstallDefinitions(kDefinitions);
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  SetDefaults(-1);
}

// The group is ignored, so a call for one group resets all four members too.
void TCrossHairProperties::SetDefaults(int32_t /*group*/) {
  Mode = 0;
  Colour = 0;
  LineStyle = 0;
  LineWidth = 1;
}

}  // namespace ql
