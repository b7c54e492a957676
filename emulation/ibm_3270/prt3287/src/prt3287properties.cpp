// The property table of the 3287 printer, its dialog groups and defaults.
#include "prt3287/prt3287properties.h"

#include <iterator>

#include "framework/propertytable.h"

namespace ql::ibm3270 {

namespace {

using V = Prt3287PropertyValues;
using namespace ql::property;

// Turns a member of the value structure into an address inside one particular property set. The
// downcast is unchecked, so these accessors may only be used with a TPrt3287Properties.
template <auto Member>
TValuePtr ResolveValue(TPropertySet& set) {
  return &(static_cast<TPrt3287Properties&>(set).Values().*Member);
}
// Pairs the resolver with the type index of the same member, taken from the member pointer.
// M<&V::PointSize> therefore resolves to the address of PointSize and carries the index of its
// declared type; changing that type in the structure changes the index as well.
template <auto Member>
constexpr TPropertyMemberAccessor M{&ResolveValue<Member>,
                                    kValueTypeIndex<typename MemberPointerTraits<decltype(Member)>::MemberType>};

constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kDiagnostic = u"Diagnostic";
constexpr uint32_t kHidden = kPropMetaHidden;

// Labels and values are parallel comma-separated lists of 35 entries, matched by position, so an
// entry has to be added, moved or removed in both. A label uses slashes between countries because
// a comma would begin another entry.
constexpr const char16_t* kCodePageLabels =
    u"37(US),273(Austria/German),277(Denmark/Norway),278(Finland/Sweden),280(Italy),284(Spain),285(UK),"
    u"297(France),420(Arabic Bilingual),423(Greek),424(Hebrew),500(International),833(Korean Extended),"
    u"870(Latin 2/Poland/Romania/Slovakia/Slovenia),871(Iceland),875(Greece),880(Cyrillic Russian),"
    u"924(Multinational ISO Euro),930(Japanese),930(Japanese - Extended Katakana),939(Japanese - Extended English),"
    u"1025(Cyrillic/Belarus/Bulgaria/FYR Macedonia/Russia/Serbia-Montenegro),1026(Latin 5Turkey),"
    u"1047(US Open Systems),1140(Euro Belgium/Brazil/Canada-Bilingual/Netherlands/Portugal/US),"
    u"1141(Euro Austria/Germany),1142(Euro Denmark/Norway),1143(Euro Finland/Sweden),1144(Euro Italy),"
    u"1145(Euro Spain),1146(Euro UK),1147(Euro France),1148(Euro International),1149(Euro Iceland),"
    u"1155(Euro Latvia Latin 5/Lithuania/Turkey)";
// The stored number comes from this list and not from the label: the two labels that start with
// 930 store 930 and 932.
constexpr const char16_t* kCodePageValues =
    u"37,273,277,278,280,284,285,297,420,423,424,500,833,870,871,875,880,924,930,932,939,1025,1026,1047,1140,"
    u"1141,1142,1143,1144,1145,1146,1147,1148,1149,1155";

// Numeric options made here are all hidden and belong to the Options group.
constexpr TPropertyDef Int(const char16_t* name, int32_t id, TPropertyMemberAccessor member, const char16_t* text) {
  return Hidden(Number(name, id, member, kOptions, text));
}
// By default a flag is hidden and sits in the Options group. Passing 0 as metadata leaves it
// visible, as for DBCSEnabled and DoDebug, and a null group places it in neither dialog group.
constexpr TPropertyDef Bool(const char16_t* name, int32_t id, TPropertyMemberAccessor member, const char16_t* text,
                            const char16_t* group = kOptions, uint32_t metadata = kHidden) {
  return WithMetadata(Flag(name, id, member, group, text), metadata);
}
// Works on its own copy of the definition and replaces its store flags as a whole, so flags set
// earlier do not survive. InsertModePersist is wrapped in it and so lasts only as long as the
// property set.
constexpr TPropertyDef NotStored(TPropertyDef definition) {
  definition.storeFlags = kPropStoreNotLoaded | kPropStoreNotSaved;
  return definition;
}

// Each row ties a property name and a unique id, running from 100 to 138, to one member of the
// value structure. The empty last row closes the table and has to stay last.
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
    Int(u"LandscapePlatenWidth", 115, M<&V::LandscapePlatenWidth>, u"Platen Width (landscape)"),
    Bool(u"SuppressTruncationMarker", 116, M<&V::SuppressTruncationMarker>, u"Suppress Truncation Marker"),
    Bool(u"InhibitSeparatorPage", 117, M<&V::InhibitSeparatorPage>, u"Inhibit Separator Page"),
    Bool(u"All Caps", 118, M<&V::AllCaps>, u"All Caps"),
    Bool(u"Space Chars", 119, M<&V::SpaceChars>, u"Space Chars"),
    Bool(u"Space Lines", 120, M<&V::SpaceLines>, u"Space Lines"),
    Bool(u"Continue Lines", 121, M<&V::ContinueLines>, u"Continue Lines"),
    Bool(u"Continue Pages", 122, M<&V::ContinuePages>, u"Continue Pages"),
    Hidden(NumberChoice(u"Host Formatting", 123, M<&V::HostFormatting>, kOptions, u"Host formatting",
                        u"Ignore,Apply,Apply and save")),
    Int(u"Time Out", 124, M<&V::TimeOut>, u"Time Out"),
    Int(u"Position Row", 125, M<&V::PositionRow>, u"Position Row"),
    Int(u"Position Column", 126, M<&V::PositionColumn>, u"Position Column"),
    Hidden(Text(u"Position Message", 127, M<&V::PositionMessage>, kOptions, u"Position Message")),
    Bool(u"SCS Mode", 128, M<&V::ScsMode>, u"SCS mode"),
    Bool(u"AutofeedAlways", 129, M<&V::AutofeedAlways>, u"Autofeed Always"),
    Bool(u"DBCSEnabled", 130, M<&V::DBCSEnabled>, u"DBCS Enabled", nullptr, 0),
    Hidden(Number(u"DBCSCodePage", 131, M<&V::DBCSCodePage>, nullptr, u"DBCS Code Page")),
    NumberChoice(u"DBCSPrimaryCodePage", 132, M<&V::DBCSPrimaryCodePage>, nullptr, u"Codepage", kCodePageLabels,
                 kCodePageValues),
    Hidden(Number(u"DBCSAltCodePage", 133, M<&V::DBCSAltCodePage>, nullptr, u"Alternate Codepage")),
    Bool(u"DBCSInputModeFollowsScreen", 134, M<&V::DBCSInputModeFollowsScreen>,
         u"DBCS/SBCS input mode follows screen data.", nullptr),
    Bool(u"DumpTables", 135, M<&V::DumpTables>, u"Dump tables", nullptr),
    NotStored(Bool(u"InsertModePersist", 136, M<&V::InsertModePersist>, u"Insert Mode is persistant", nullptr)),
    Bool(u"DoDebug", 137, M<&V::DoDebug>, u"Create Debug Log", kDiagnostic, 0),
    FilePath(u"fLogFileName", 138, M<&V::fLogFileName>, kDiagnostic, u"Debug Log File", u"Log files (*.log)|*.log"),
    {},
};
// 39 properties and the closing empty row. Adding a property means raising this number too, which
// guards against a row lost or added by accident.
static_assert(std::size(kDefinitions) == 40);
// Stops the build if a definition is reported as a misfit, so such a mistake does not wait until
// the property set is created.
static_assert(!FirstMisfitDefinition(kDefinitions));

constexpr TPropertyGroupDef kGroups[] = {{TPrt3287Properties::kSection, TPrt3287Properties::kSection}};

// The names are the same constants the definitions use as their group, so renaming a group in one
// place keeps both sides matched.
constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kOptions, 0, 1, nullptr, nullptr},
    {kDiagnostic, 0, 0, nullptr, nullptr},
};

}  // namespace

// The installed tables are constants with static storage, so they remain valid for any property
// set. The defaults come last and are the only step here that assigns the values.
TPrt3287Properties::TPrt3287Properties(void* owner, TPropertyEventSink* eventSink) : TPropertySet(owner, eventSink) {
  SetName(u"Prt3287Properties");
  SetHelpFile(u"prt3287");
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  InstallDefinitions(kDefinitions);
  SetDefaults(-1);
}

// The span has 40 elements because it includes the empty closing row, which a caller that walks it
// has to recognise.
std::span<const TPropertyDef> TPrt3287Properties::PropertyTable() { return kDefinitions; }

// Ignores its argument and resets all the values at once to the initial values of the structure,
// texts such as the log file name included. The printer's working settings are not touched here.
void TPrt3287Properties::SetDefaults(int32_t) { values_ = Prt3287PropertyValues{}; }

}  // namespace ql::ibm3270
