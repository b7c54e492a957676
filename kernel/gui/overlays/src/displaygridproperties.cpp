/*
 * Holds the grid's settings table and the text conversion of its four cell lists. Eleven settings
 * are bound straight to members; the lists have no member accessor and are reached by id through
 * ReadCustomValue and WriteCustomValue, which both find their list with CustomArray. The
 * constructor installs the tables and then sets the defaults. Choosing and drawing lines is left
 * to DisplayGrid.
 */
#include "guioverlays/displaygridproperties.h"

#include "framework/kernelerrors.h"
#include "framework/propertytable.h"

namespace ql {
namespace {

using T = TDisplayGridProperties;
template <auto Member>
constexpr TPropertyMemberAccessor kMember = ql::PropertyMember<Member>;

constexpr const char16_t* kGrid = u"Display.Grid";

using ql::property::Flag;
using ql::property::Number;
using ql::property::Setting;
using ql::property::WithMetadata;

constexpr TPropertyDef Colour(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                              const char16_t* description) {
  return Setting(name, id, kPropColour, u"rgb", member, kGrid, description);
}

constexpr TPropertyDef Hidden(TPropertyDef definition) { return WithMetadata(definition, kPropMetaHidden); }

// A list of cells, kept in its text form.
constexpr TPropertyDef Cells(const char16_t* name, int32_t id) {
  // The accessor stays empty because the value is no plain member. The id must be one that
  // CustomArray knows, or reading and writing return TE_FAIL.
  return Hidden(Setting(name, id, kPropCustom, u"TGridSpacingArray", {}, kGrid, nullptr));
}

// Line widths have bounds, but spacings have none, so a negative spacing can arrive here;
// DisplayGrid turns it into 0. The empty entry ends the table.
constexpr TPropertyDef kDefinitions[] = {
    Flag(u"GrActive", 200, kMember<&T::GrActive>, kGrid, u"Active"),
    Colour(u"MajorColour", 201, kMember<&T::MajorColour>, u"Colour (major lines)"),
    Colour(u"MinorColour", 202, kMember<&T::MinorColour>, u"Colour (minor lines)"),
    Hidden(Number(u"MajorLineStyle", 203, kMember<&T::MajorLineStyle>, kGrid, nullptr)),
    Hidden(Number(u"MinorLineStyle", 204, kMember<&T::MinorLineStyle>, kGrid, nullptr)),
    Number(u"MajorLineWidth", 205, kMember<&T::MajorLineWidth>, kGrid, u"Line width (major)", u"1", u"3"),
    Number(u"MinorLineWidth", 206, kMember<&T::MinorLineWidth>, kGrid, u"Line width (minor)", u"1", u"3"),
    Number(u"MajorVSpacing", 207, kMember<&T::MajorVSpacing>, kGrid, u"Vertical line spacing (major)"),
    Number(u"MinorVSpacing", 208, kMember<&T::MinorVSpacing>, kGrid, u"Vertical line spacing (minor)"),
    Number(u"MajorHSpacing", 209, kMember<&T::MajorHSpacing>, kGrid, u"Horizontal line spacing (major)"),
    Number(u"MinorHSpacing", 210, kMember<&T::MinorHSpacing>, kGrid, u"Horizontal line spacing (minor)"),
    Cells(u"MajorCustomVSpacing", T::kIdMajorCustomVSpacing),
    Cells(u"MinorCustomVSpacing", T::kIdMinorCustomVSpacing),
    Cells(u"MajorCustomHSpacing", T::kIdMajorCustomHSpacing),
    Cells(u"MinorCustomHSpacing", T::kIdMinorCustomHSpacing),
    {},
};
static_assert(!ql::FirstMisfitDefinition(kDefinitions));

constexpr TPropertyGroupDef kGroups[] = {
    {u"DisplayGrid", u"DisplayGrid"},
};

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {u"Display", 0, 0, nullptr, nullptr},
    {kGrid, 0, 0, nullptr, nullptr},
};

}  // namespace

TDisplayGridProperties::TDisplayGridProperties(void* owner, TPropertyEventSink* eventSink)
    : TPropertySet(owner, eventSink) {
  SetName(u"DisplayGrid");
  SetHelpFile(u"kernel");
  InstallDefinitions(kDefinitions);
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  // The plain members have no initialisers, so this call gives them their first values. Inside a
  // constructor it runs this class's version, not an override further down.
  SetDefaults(-1);
}

// The group is ignored. All spacings become 0 here, unlike the start spacings that DisplayGrid
// applies after construction, so once the lines are rebuilt after a reset the cell lists decide
// them. This function itself rebuilds nothing.
void TDisplayGridProperties::SetDefaults(int32_t /*group*/) {
  GrActive = false;
  MajorColour = 0xFFFFFF;
  MinorColour = 0x808080;
  MajorLineStyle = 0;
  MinorLineStyle = 0;
  MajorLineWidth = 1;
  MinorLineWidth = 1;
  MajorVSpacing = 0;
  MinorVSpacing = 0;
  MajorHSpacing = 0;
  MinorHSpacing = 0;
}

TGridSpacingArray* TDisplayGridProperties::CustomArray(int32_t id) {
  // Casting const away is allowed because this object is not const here; it keeps the switch in
  // one place.
  return const_cast<TGridSpacingArray*>(static_cast<const TDisplayGridProperties*>(this)->CustomArray(id));
}

const TGridSpacingArray* TDisplayGridProperties::CustomArray(int32_t id) const {
  switch (id) {
    case kIdMajorCustomVSpacing:
      return &MajorCustomVSpacing;
    case kIdMinorCustomVSpacing:
      return &MinorCustomVSpacing;
    case kIdMajorCustomHSpacing:
      return &MajorCustomHSpacing;
    case kIdMinorCustomHSpacing:
      return &MinorCustomHSpacing;
    default:
      return nullptr;
  }
}

// The text is appended to whatever out already holds; for an unknown id out stays as it was.
int32_t TDisplayGridProperties::WriteCustomValue(int32_t id, std::u16string& out) const {
  const TGridSpacingArray* cells = CustomArray(id);
  if (!cells) return TE_FAIL;
  cells->WriteText(out);
  return TE_OK;
}

int32_t TDisplayGridProperties::ReadCustomValue(int32_t id, ql::TextReader& in) {
  TGridSpacingArray* cells = CustomArray(id);
  if (!cells) return TE_FAIL;
  // The old cells are dropped first, so an empty text empties the list. Text that stops early
  // still counts as success: "5 x 10" leaves the single index 4 and returns TE_OK.
  cells->ReadText(in);
  return TE_OK;
}

}  // namespace ql
