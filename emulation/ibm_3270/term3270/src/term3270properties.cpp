// The property table of the 3270 display, its dialog groups and set lists,
// the defaults and the colour conversion.
#include "term3270/term3270properties.h"

#include <iterator>

#include "framework/propertytable.h"

namespace ql::ibm3270 {

namespace {

using S = Term3270Settings;
using namespace ql::property;

// The accessor of a settings member, reached through the property set.
template <auto Member>
TValuePtr ResolveSetting(TPropertySet& set) {
  // One such function is instantiated for each settings member. The cast is unchecked, so the
  // table may be installed only in a TTerm3270Properties set.
  return &(static_cast<TTerm3270Properties&>(set).Settings3270().*Member);
}
// Pairs the resolver with the type index of the same member. Both come from the one member
// pointer, so changing a member's type in Term3270Settings changes the index here without an edit
// to the table.
template <auto Member>
constexpr TPropertyMemberAccessor M{&ResolveSetting<Member>,
                                    kValueTypeIndex<typename MemberPointerTraits<decltype(Member)>::MemberType>};

// The table rows, under a name short enough to keep each on one line.

constexpr const char16_t* kModels = u"Models";
constexpr const char16_t* kModels3270 = u"Models.TERM3270";
constexpr const char16_t* kModelsFujitsu = u"Models.Fujitsu";
constexpr const char16_t* kColours = u"Colours";
constexpr const char16_t* kDefaultColours = u"Colours.TERM3270 Default Colours";
constexpr const char16_t* kFujitsuColours = u"Colours.Fujitsu Colours";
constexpr const char16_t* kStatusColours = u"Colours.Status Bar Colours";
constexpr const char16_t* kAdvanced = u"Advanced";
constexpr const char16_t* kMisc = u"Advanced.Miscellaneous";
constexpr const char16_t* kPrinter = u"Printer";
constexpr const char16_t* kMapping = u"Character Mapping";

// The names run in the same order as the display model table, 14 entries in each, so a model added
// or moved in one list must be added or moved in the other.
constexpr const char16_t* kModelList =
    u"IBM 3278-2  24x80,IBM 3278-3  32x80,IBM 3278-4  43x80,IBM 3278-5  27x132,IBM 3279-2  24x80,"
    u"IBM 3279-3  32x80,IBM 3279-4  43x80,IBM 3279-5  27x132,IBM DYNAMIC 62x160,FUJITSU 6681-2    24x80,"
    u"FUJITSU 6681-3    32x80,FUJITSU 6681-4    43x80,FUJITSU 6681-5    27x132,FUJITSU 6681-6    27x136";
// Counted from 0, these names follow the first fourteen entries of kPaletteOfColour: Pink is
// number 3, and entry 3 there is palette code 12. Inserting a name in the middle would shift the
// colours after it.
constexpr const char16_t* kColourList =
    u"Black,Blue,Red,Pink,Green,Turquoise,Yellow,Deep Blue,Orange,Purple,Pale Green,Pale Turquoise,Grey,White";
// Status bar colours have sixteen names of their own and do not pass through kPaletteOfColour;
// ConvertColours leaves them alone.
constexpr const char16_t* kStatusColourList =
    u"Black,Blue,Green,Cyan,Red,Magenta,Brown,Light Grey,Grey,Light Blue,Light Green,Light Cyan,Light Red,"
    u"Light Magenta,Yellow,White";
// Labels pair by position with kCodePageValues, 35 entries in each, so an entry must be added to
// both lists at the same place. Commas separate the entries, which is why the countries inside the
// parentheses are divided by slashes.
constexpr const char16_t* kCodePageLabels =
    u"37(US),273(Austria/Germany),277(Denmark/Norway),278(Finland/Sweden),280(Italy),284(Spain),285(UK),"
    u"297(France),420(Arabic Bilingual),423(Greek),424(Hebrew),500(International),833(Korean Extended),"
    u"870(Latin 2/Poland/Romania/Slovakia/Slovenia),871(Iceland),875(Greece),880(Cyrillic Russian),"
    u"924(Multinational ISO Euro),930(Japanese - Extended Katakana),930(Japanese),"
    u"939(Japanese - Extended English),"
    u"1025(Cyrillic/Belarus/Bulgaria/FYR Macedonia/Russia/Serbia-Montenegro),1026(Latin 5 - Turkey),"
    u"1047(US Open Systems),1140(Euro Belgium/Brazil/Canada-Bilingual/Netherlands/Portugal/US),"
    u"1141(Euro Austria/Germany),1142(Euro Denmark/Norway),1143(Euro Finland/Sweden),1144(Euro Italy),"
    u"1145(Euro Spain),1146(Euro UK),1147(Euro France),1148(Euro International),1149(Euro Iceland),"
    u"1155(Euro Latvia Latin 5/Lithuania/Turkey)";
constexpr const char16_t* kCodePageValues =
    u"37,273,277,278,280,284,285,297,420,423,424,500,833,870,871,875,880,924,930,932,939,1025,1026,1047,1140,"
    u"1141,1142,1143,1144,1145,1146,1147,1148,1149,1155";
constexpr const char16_t* kCharacterSets =
    u"Standard character set,Graphics character set,ASCII to EBCDIC,EBCDIC to ASCII";

constexpr TPropertyDef Colour(const char16_t* name, int32_t id, TPropertyMemberAccessor member, const char16_t* group,
                              const char16_t* label) {
  return NumberChoice(name, id, member, group, label, kColourList);
}
// Code page numbers are not consecutive, so the choice carries a value list beside its labels,
// unlike Colour, which passes labels only.
constexpr TPropertyDef CodePage(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                                const char16_t* label) {
  return NumberChoice(name, id, member, kAdvanced, label, kCodePageLabels, kCodePageValues);
}

// Ids run from 100 to 146 without a gap, one for each of the 47 properties, and the empty row at
// the end makes 48. A row built with Hidden still has its id and its settings member. LanguageName
// starts with no choices; SetPropertyValueList can supply them at run time.
constexpr TPropertyDef kDefinitions[] = {
    NumberChoice(u"Personality", 100, M<&S::Personality>, kModels, u"Model", kModelList),
    Flag(u"ExtendedAttributes", 101, M<&S::ExtendedAttributes>, kModels3270, u"Extended Attributes"),
    NumberChoice(u"Fuj_mode", 102, M<&S::Fuj_mode>, kModelsFujitsu, u"Mode", u"Mode 1,Mode 2", u"1,2"),
    Text(u"fLogModeID", 103, M<&S::fLogModeID>, kModelsFujitsu, u"Log Mode ID"),
    Flag(u"ExtendedDataStream", 104, M<&S::ExtendedDataStream>, kModelsFujitsu, u"Extended Data Stream"),
    Colour(u"Colour_A", 105, M<&S::Colour_A>, kDefaultColours, u"Alpha"),
    Colour(u"Colour_PA", 106, M<&S::Colour_PA>, kDefaultColours, u"Protected Alpha"),
    Colour(u"Colour_N", 107, M<&S::Colour_N>, kDefaultColours, u"Numeric"),
    Colour(u"Colour_PN", 108, M<&S::Colour_PN>, kDefaultColours, u"Protected Numeric"),
    Colour(u"Colour_HA", 109, M<&S::Colour_HA>, kDefaultColours, u"Highlight Alpha"),
    Colour(u"Colour_HPA", 110, M<&S::Colour_HPA>, kDefaultColours, u"Highlight Protected Alpha"),
    Colour(u"Colour_HN", 111, M<&S::Colour_HN>, kDefaultColours, u"Highlight Numeric"),
    Colour(u"Colour_HPN", 112, M<&S::Colour_HPN>, kDefaultColours, u"Highlight Protected Numeric"),
    Colour(u"Facom_Green", 113, M<&S::Facom_Green>, kFujitsuColours, u"Green"),
    Colour(u"Facom_Red", 114, M<&S::Facom_Red>, kFujitsuColours, u"Red"),
    Colour(u"Facom_White", 115, M<&S::Facom_White>, kFujitsuColours, u"White"),
    NumberChoice(u"Status_foreground", 116, M<&S::Status_foreground>, kStatusColours, u"Foreground color",
                 kStatusColourList),
    NumberChoice(u"Status_background", 117, M<&S::Status_background>, kStatusColours, u"Background color",
                 kStatusColourList),
    NumberChoice(u"StatusType", 118, M<&S::StatusType>, kAdvanced, u"Status Line Display",
                 u"Plain,Average Response,Last Response"),
    Flag(u"Dot", 119, M<&S::Dot>, kAdvanced, u"Enable 'dot' facility"),
    Flag(u"WordWrapEnabled", 120, M<&S::WordWrapEnabled>, kAdvanced, u"Word Wrap Enabled"),
    Flag(u"WordWrap", 121, M<&S::WordWrap>, kAdvanced, u"Word Wrap"),
    Flag(u"TypeAhead", 122, M<&S::TypeAhead>, kAdvanced, u"Enable TypeAhead"),
    Number(u"TypeAheadSize", 123, M<&S::TypeAheadSize>, kAdvanced, u"TypeAhead Size"),
    Flag(u"DBCSEnabled", 124, M<&S::DBCSEnabled>, kAdvanced, u"DBCS Enabled"),
    Hidden(Number(u"DBCSCodePage", 125, M<&S::DBCSCodePage>, kAdvanced, u"DBCS Code Page")),
    CodePage(u"DBCSPrimaryCodePage", 126, M<&S::DBCSPrimaryCodePage>, u"Codepage"),
    Hidden(CodePage(u"DBCSAltCodePage", 127, M<&S::DBCSAltCodePage>, u"Alternate Codepage")),
    Flag(u"DBCSInputModeFollowsScreen", 128, M<&S::DBCSInputModeFollowsScreen>, kAdvanced,
         u"DBCS/SBCS input mode follows screen data"),
    Flag(u"MapBackslashToYen", 129, M<&S::MapBackslashToYen>, kAdvanced, u"Map Backslash to Yen (for Japanese)"),
    Hidden(Flag(u"DumpTables", 130, M<&S::DumpTables>, kAdvanced, u"Dump tables")),
    Flag(u"OriginalFormatStatus", 131, M<&S::OriginalFormatStatus>, kMisc, u"Use Quillon classic 3270 status line"),
    Flag(u"ScreenSizeSwitching", 132, M<&S::ScreenSizeSwitching>, kMisc, nullptr),
    Flag(u"ResetClears", 133, M<&S::ResetClears>, kMisc, u"Terminal Reset Clears Screen"),
    Flag(u"ClearPadding", 134, M<&S::ClearPadding>, kMisc, nullptr),
    Number(u"ClearPad", 135, M<&S::ClearPad>, kMisc, nullptr),
    Flag(u"InsertModePersist", 136, M<&S::InsertModePersist>, kMisc, u"Insert Mode is persistant"),
    Flag(u"DestBackSpace", 137, M<&S::DestBackSpace>, kMisc, u"Destructive Backspace"),
    Flag(u"UseNumeric", 138, M<&S::UseNumeric>, kMisc, u"Honour Numeric Field Type"),
    Flag(u"DoDebug", 139, M<&S::DoDebug>, kMisc, u"Create Debug Log"),
    FilePath(u"fLogFileName", 140, M<&S::fLogFileName>, kMisc, u"Debug Log File", u"Log files (*.log)|*.log"),
    Hidden(Flag(u"PR1587", 141, M<&S::PR1587>, kMisc, nullptr)),
    Flag(u"UseAssociatedPrinter", 142, M<&S::UseAssociatedPrinter>, kPrinter, u"Use Associated Printer"),
    FilePath(u"PrinterSession", 143, M<&S::PrinterSession>, kPrinter, u"Printer Session",
             u"Session files (*.qlc)|*.qlc"),
    Hidden(Flag(u"fAutoClosePrinter", 144, M<&S::fAutoClosePrinter>, kPrinter, u"Auto Close Printer Session")),
    TextChoice(u"LanguageName", 145, M<&S::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 146, kMapping, u"Character Sets", kCharacterSets),
    {},
};
// A property added or removed without updating this count stops the build, as does a row that
// FirstMisfitDefinition reports. The 48 includes the empty last row.
static_assert(std::size(kDefinitions) == 48);
static_assert(!FirstMisfitDefinition(kDefinitions));

constexpr TPropertyGroupDef kGroups[] = {{TTerm3270Properties::kSection, TTerm3270Properties::kSection}};

// The groups that the definition rows name are all listed here, through the same constants.
// kColours is named by no row; it stands here for the three groups whose names begin with it.
constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kModels, 0, 0, nullptr, nullptr},         {kModels3270, 0, 0, nullptr, nullptr},
    {kModelsFujitsu, 0, 0, nullptr, nullptr},  {kColours, 0, 0, nullptr, nullptr},
    {kDefaultColours, 0, 0, nullptr, nullptr}, {kFujitsuColours, 0, 0, nullptr, nullptr},
    {kStatusColours, 0, 0, nullptr, nullptr},  {kAdvanced, 0, 0, nullptr, nullptr},
    {kMisc, 0, 0, nullptr, nullptr},           {kPrinter, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

// 3270 colour value → palette code of the display's 16 colours.
constexpr uint8_t kPaletteOfColour[] = {0, 9, 4, 12, 10, 11, 6, 1, 14, 13, 2, 3, 8, 15, 0};

}  // namespace

// The groups and definitions are installed first and the defaults set last. The palettes are not
// computed here, so ConvertColours has to run before fieldPalette_ and fujitsuPalette_ reflect the
// colour settings.
TTerm3270Properties::TTerm3270Properties(void* owner, TPropertyEventSink* eventSink)
    : TPropertySet(owner, eventSink) {
  SetName(u"Term3270Properties");
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  InstallDefinitions(kDefinitions);
  SetDefaults(-1);
}

// The span covers the whole array, so its size is 48 and its last element is the empty row; a
// caller that walks it must expect that row.
std::span<const TPropertyDef> TTerm3270Properties::PropertyTable() { return kDefinitions; }
std::span<const TPropertyDialogGroup> TTerm3270Properties::DialogGroupTable() { return kDialogGroups; }

// The argument is ignored: all settings go back to the initial values of Term3270Settings at once,
// strings included. Both palettes keep their old codes until ConvertColours runs again.
void TTerm3270Properties::SetDefaults(int32_t) { settings3270_ = Term3270Settings{}; }

// Returns -1 for a value outside the table, so callers must test before narrowing to a byte. Value
// 3 gives 12 and 14 gives 0, while 15 and -1 both give -1.
int32_t TTerm3270Properties::PaletteCode(int32_t colourValue) {
  if (colourValue < 0 || colourValue >= static_cast<int32_t>(std::size(kPaletteOfColour))) return -1;
  return kPaletteOfColour[colourValue];
}

// Turns the colour settings into palette codes for the eight field kinds and the three Fujitsu
// colours. The order of the first list is the index into fieldPalette_: add 1 for protected, 2 for
// numeric and 4 for highlight, so highlight protected alpha is 4 + 1 = 5.
void TTerm3270Properties::ConvertColours() {
  const Term3270Settings& s = settings3270_;
  const int32_t fields[] = {s.Colour_A, s.Colour_PA, s.Colour_N, s.Colour_PN,
                            s.Colour_HA, s.Colour_HPA, s.Colour_HN, s.Colour_HPN};
  // The palette's size sets the loop bound, so fieldPalette_ must not have more than the eight
  // entries of fields; the same holds below for fujitsuPalette_ and its three.
  for (size_t i = 0; i < fieldPalette_.size(); ++i) {
    const int32_t code = PaletteCode(fields[i]);
    // A setting outside the colour table leaves the previous code in place, so one bad value does
    // not disturb the other entries.
    if (code >= 0) fieldPalette_[i] = static_cast<uint8_t>(code);
  }
  const int32_t fujitsu[] = {s.Facom_Green, s.Facom_Red, s.Facom_White};
  for (size_t i = 0; i < fujitsuPalette_.size(); ++i) {
    const int32_t code = PaletteCode(fujitsu[i]);
    if (code >= 0) fujitsuPalette_[i] = static_cast<uint8_t>(code);
  }
}

// Gives a property its list of choices at run time; an unknown property name is ignored. The row's
// kind picks the storage: a kPropCharSetList row uses charMapList_, another row languageList_. The
// row keeps only a pointer, so the text lives as long as this set does.
void TTerm3270Properties::SetPropertyValueList(std::u16string_view property, std::u16string_view values) {
  TPropertyDef* definition = FindDefinition(property);
  if (!definition) return;
  std::u16string& list = definition->kind == kPropCharSetList ? charMapList_ : languageList_;
  // The values are copied because a string view need not end in a null or outlast the call. The
  // pointer is taken after the assignment, which may move the string's buffer.
  list = values;
  definition->strings = list.c_str();
}

}  // namespace ql::ibm3270
