// The property table of the 5250 print engine and its defaults.
#include "prt5250/prt5250properties.h"

#include <iterator>

#include "framework/propertytable.h"
#include "printing/measurementsystem.h"

namespace ql::ibm5250 {

namespace {

using V = Prt5250PropertyValues;
using namespace ql::property;

template <auto Member>
TValuePtr ResolveValue(TPropertySet& set) {
  return &(static_cast<TPrt5250Properties&>(set).Values().*Member);
}
template <auto Member>
constexpr TPropertyMemberAccessor M{&ResolveValue<Member>,
                                    kValueTypeIndex<typename MemberPointerTraits<decltype(Member)>::MemberType>};

constexpr const char16_t* kOptions = u"Options";

constexpr TPropertyDef Int(const char16_t* name, int32_t id, TPropertyMemberAccessor member, const char16_t* text) {
  return Number(name, id, member, kOptions, text);
}
constexpr TPropertyDef Bool(const char16_t* name, int32_t id, TPropertyMemberAccessor member, const char16_t* text,
                            uint32_t metadata = 0) {
  return WithMetadata(Flag(name, id, member, kOptions, text), metadata);
}

constexpr TPropertyDef kDefinitions[] = {
    Int(u"Point Size", 100, M<&V::PointSize>, u"Point Size"),
    Int(u"Characters Per Line", 101, M<&V::CharactersPerLine>, u"Characters Per Line"),
    Int(u"Lines Per Page", 102, M<&V::LinesPerPage>, u"Lines Per Page"),
    Int(u"Left Margin", 103, M<&V::LeftMargin>, u"Left Margin"),
    Int(u"Right Margin", 104, M<&V::RightMargin>, u"Right Margin"),
    Int(u"Top Margin", 105, M<&V::TopMargin>, u"Top Margin"),
    Int(u"Bottom Margin", 106, M<&V::BottomMargin>, u"Bottom Margin"),
    Int(u"LandscapeFontSize", 107, M<&V::LandscapeFontSize>, u"Landscape Point Size"),
    Int(u"LandscapeCPL", 108, M<&V::LandscapeCPL>, u"Landscape Characters Per Line"),
    Int(u"LandscapeLPP", 109, M<&V::LandscapeLPP>, u"Landscape Lines Per Page"),
    Int(u"LandscapeLeftMargin", 110, M<&V::LandscapeLeftMargin>, u"Landscape Left Margin"),
    Int(u"LandscapeRightMargin", 111, M<&V::LandscapeRightMargin>, u"Landscape Right Margin"),
    Int(u"LandscapeTopMargin", 112, M<&V::LandscapeTopMargin>, u"Landscape Top Margin"),
    Int(u"LandscapeBottomMargin", 113, M<&V::LandscapeBottomMargin>, u"Landscape Bottom Margin"),
    Int(u"PlatenWidth", 114, M<&V::PlatenWidth>, u"Platen Width"),
    Int(u"PlatenWidth_lsswap", 115, M<&V::PlatenWidthLandscape>, u"Platen Width (landscape)"),
    Bool(u"SuppressTruncationMarker", 116, M<&V::SuppressTruncationMarker>, u"Suppress Truncation Marker"),
    Bool(u"InhibitSeparatorPage", 117, M<&V::InhibitSeparatorPage>, u"Inhibit Separator Page"),
    Bool(u"All Caps", 118, M<&V::AllCaps>, u"All Caps"),
    Bool(u"Space Chars", 119, M<&V::SpaceChars>, u"Space Chars"),
    Bool(u"Space Lines", 120, M<&V::SpaceLines>, u"Space Lines"),
    Bool(u"Continue Lines", 121, M<&V::ContinueLines>, u"Continue Lines"),
    Bool(u"Continue Pages", 122, M<&V::ContinuePages>, u"Continue Pages"),
    NumberChoice(u"Host Formatting", 123, M<&V::HostFormatting>, kOptions, u"Host Formatting",
                 u"Ignore format,Apply format,Apply and save format", u"0,1,2"),
    Int(u"Time Out", 124, M<&V::TimeOut>, u"Time Out"),
    Hidden(Text(u"PrinterLogFile", 125, M<&V::PrinterLogFile>, kOptions, u"Printer log file")),
    Bool(u"SCS Mode", 126, M<&V::ScsMode>, u"SCS Mode", kPropMetaHidden),
    Bool(u"AutofeedAlways", 127, M<&V::AutofeedAlways>, u"Autofeed always", kPropMetaHidden),
    {},
};
static_assert(std::size(kDefinitions) == 29);
static_assert(!FirstMisfitDefinition(kDefinitions));

constexpr TPropertyGroupDef kGroups[] = {{TPrt5250Properties::kModuleName, TPrt5250Properties::kModuleName}};

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kOptions, 0, 1, nullptr, nullptr},
};

}  // namespace

TPrt5250Properties::TPrt5250Properties(void* owner, TPropertyEventSink* eventSink) : TPropertySet(owner, eventSink) {
  SetName(u"Prt5250Properties");
  SetHelpFile(kModuleName);
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  InstallDefinitions(kDefinitions);
  SetDefaults(-1);
}

std::span<const TPropertyDef> TPrt5250Properties::PropertyTable() { return kDefinitions; }

void TPrt5250Properties::SetDefaults(int32_t) { values_ = Prt5250PropertyValues{}; }

std::optional<int32_t> MeasurementSystem() {
  int32_t value = 0;
  if (!printing::GetMeasurementSystem(value)) return std::nullopt;
  return value;
}

}  // namespace ql::ibm5250
