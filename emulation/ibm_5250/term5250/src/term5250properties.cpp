// The property table of the 5250 display, its dialog groups, set lists and
// defaults.
#include "term5250/term5250properties.h"

#include <iterator>

#include "framework/propertytable.h"
#include "term5250/logfile.h"

namespace ql::ibm5250 {

namespace {

using S = Term5250Settings;
using namespace ql::property;

// The accessor of a settings member, reached through the property set.
template <auto Member>
TValuePtr ResolveSetting(TPropertySet& set) {
  return &(static_cast<TTerm5250Properties&>(set).Settings5250().*Member);
}
template <auto Member>
constexpr TPropertyMemberAccessor M{&ResolveSetting<Member>,
                                    kValueTypeIndex<typename MemberPointerTraits<decltype(Member)>::MemberType>};

TValuePtr ResolveColourMap(TPropertySet& set) { return &static_cast<TTerm5250Properties&>(set).ColourMap(); }
constexpr TPropertyMemberAccessor kColourMap{&ResolveColourMap, kValueTypeIndex<T5250ColourMap>};

constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kAdvanced = u"Options.Advanced";
constexpr const char16_t* kStatusColours = u"Options.Status Bar Colours";
constexpr const char16_t* kMapping = u"Character Mapping";

constexpr const char16_t* kModelLabels =
    u"IBM 3179-2,IBM 3179-220,IBM 3180-2,IBM 3196-A1,IBM 3477-FG,IBM 3477-FC,IBM 5251-1,IBM 5251-11,IBM 5252,"
    u"IBM 5291-1,IBM 5292-2,IBM 5555-C01 (DBCS),IBM 5555-B01 (DBCS),IBM Printer";
constexpr const char16_t* kModelValues = u"54,60,52,53,61,62,55,56,57,58,59,64,65,63";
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
constexpr const char16_t* kStatusColourList =
    u"Black,Blue,Green,Cyan,Red,Magenta,Brown,Light Grey,Grey,Light Blue,Light Green,Light Cyan,Light Red,"
    u"Light Magenta,Yellow,White";
constexpr const char16_t* kCharacterSets = u"Standard character set,ASCII to EBCDIC,EBCDIC to ASCII";

constexpr TPropertyDef CodePage(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                                const char16_t* label) {
  return NumberChoice(name, id, member, kOptions, label, kCodePageLabels, kCodePageValues);
}

constexpr TPropertyDef kDefinitions[] = {
    NumberChoice(u"IBM 5250 Mode", 100, M<&S::Model>, nullptr, u"Model", kModelLabels, kModelValues),
    Hidden(Number(u"DBCSCodePage", 101, M<&S::DBCSCodePage>, kOptions, u"DBCS Code Page")),
    CodePage(u"DBCSPrimaryCodePage", 102, M<&S::DBCSPrimaryCodePage>, u"Codepage"),
    Hidden(CodePage(u"DBCSAltCodePage", 103, M<&S::DBCSAltCodePage>, u"Alternate Codepage")),
    Flag(u"TypeAhead", 104, M<&S::TypeAhead>, kOptions, u"Enable TypeAhead"),
    Number(u"TypeAheadSize", 105, M<&S::TypeAheadSize>, kOptions, u"TypeAhead Size"),
    NumberChoice(u"SuppressDotAttr", 106, M<&S::SuppressDotAttr>, kOptions, u"Dot Attribute", u"Dots,Underlines,Spaces",
                 u"0,1,2"),
    Flag(u"OriginalFormatStatus", 107, M<&S::OriginalFormatStatus>, kOptions, u"Use Quillon classic 5250 status line"),
    Flag(u"MapBackslashToYen", 108, M<&S::MapBackslashToYen>, kAdvanced, u"Map Backslash to Yen (for Japanese)"),
    Number(u"MaxPacketSize", 109, M<&S::MaxPacketSize>, kAdvanced, u"Max. Packet Size Buffer (kb)"),
    Flag(u"TN5250Log", 110, M<&S::TN5250Log>, kAdvanced, u"Generate TN5250 log"),
    FilePath(u"cfgLogFile", 111, M<&S::cfgLogFile>, kAdvanced, u"Log file", u"Log files (*.log)|*.log"),
    Hidden(Flag(u"DoDebug", 112, M<&S::DoDebug>, kAdvanced, u"Enable char test")),
    Flag(u"UseNumeric", 113, M<&S::UseNumeric>, kAdvanced, u"Honour Numeric Field Type"),
    Flag(u"EnableExtensions", 114, M<&S::EnableExtensions>, kAdvanced, u"Enable 5250 extensions"),
    Flag(u"AllowHostCursorChange", 115, M<&S::AllowHostCursorChange>, kAdvanced,
         u"Allow the host to control the cursor blink state"),
    Hidden(Flag(u"Dump Codepage Tables", 116, M<&S::DumpCodepageTables>, kAdvanced, u"Dump Codepage Tables")),
    Setting(u"CfgAttrs", 117, kProp5250ColourMap, u"5250colrs", kColourMap, kOptions, u"Colours"),
    NumberChoice(u"Status_foreground", 118, M<&S::Status_foreground>, kStatusColours, u"Foreground color",
                 kStatusColourList),
    NumberChoice(u"Status_background", 119, M<&S::Status_background>, kStatusColours, u"Background color",
                 kStatusColourList),
    TextChoice(u"LanguageName", 120, M<&S::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 121, kMapping, u"Character Sets", kCharacterSets),
    {},
};
static_assert(std::size(kDefinitions) == 23);
static_assert(!FirstMisfitDefinition(kDefinitions));

constexpr TPropertyGroupDef kGroups[] = {{TTerm5250Properties::kSection, TTerm5250Properties::kSection}};

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kOptions, 0, 0, nullptr, nullptr},
    {kAdvanced, 0, 0, nullptr, nullptr},
    {kStatusColours, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

TTerm5250Properties::TTerm5250Properties(void* owner, TPropertyEventSink* eventSink)
    : TPropertySet(owner, eventSink) {
  SetName(u"Term5250Properties");
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  InstallDefinitions(kDefinitions);
  SetDefaults(-1);
}

std::span<const TPropertyDef> TTerm5250Properties::PropertyTable() { return kDefinitions; }
std::span<const TPropertyDialogGroup> TTerm5250Properties::DialogGroupTable() { return kDialogGroups; }

void TTerm5250Properties::SetDefaults(int32_t) {
  settings5250_ = Term5250Settings{};
  settings5250_.cfgLogFile = DefaultLogFileName();
}

void TTerm5250Properties::SetPropertyValueList(std::u16string_view property, std::u16string_view values) {
  TPropertyDef* definition = FindDefinition(property);
  if (!definition) return;
  std::u16string& list = definition->kind == kPropCharSetList ? charMapList_ : languageList_;
  list = values;
  definition->strings = list.c_str();
}

}  // namespace ql::ibm5250
