// The VT settings: defaults, the primary DA answers by terminal id and the
// engine's property table.
#include "vtengine/vtproperties.h"

#include <iterator>

#include "framework/propertytable.h"
#include "vtengine/vtprofile.h"

namespace ql {

namespace vt {
namespace {

using T = TVTProperties;

// The table rows, under a name short enough to keep each on one line.

constexpr const char16_t* kSize = u"Display Size";
constexpr const char16_t* kModes = u"Display Modes";
constexpr const char16_t* kResponses = u"Responses";
constexpr const char16_t* kKeyboard = u"Keyboard Configuration";
constexpr const char16_t* kAdvanced = u"Advanced";
constexpr const char16_t* kMisc = u"Advanced.Miscellaneous";
constexpr const char16_t* kMapping = u"Character Mapping";
constexpr uint32_t kHidden = kPropMetaHidden;

template <auto Member>
constexpr TPropertyMemberAccessor M = ql::PropertyMember<Member>;

constexpr TPropertyDef kDefinitions[] = {
    PropertyRow(u"num_lines", 100, M<&T::num_lines>, kPropInteger, u"set", kSize, u"Lines", kHidden, u"24,36,48",
                u"24,36,48"),
    PropertyRow(u"num_cols", 101, M<&T::num_cols>, kPropInteger, u"set", kSize, u"Columns", 0, u"80,132", u"80,132"),
    PropertyRow(u"CustomMode", 102, M<&T::CustomMode>, kPropBoolean, u"bool", kSize, u"Custom Screen Size"),
    PropertyRow(u"custom_lines", 103, M<&T::custom_lines>, kPropInteger, u"int", kSize, u"Custom Lines"),
    PropertyRow(u"custom_cols", 104, M<&T::custom_cols>, kPropInteger, u"int", kSize, u"Custom Columns"),
    PropertyRow(u"Lines", 105, M<&T::Lines>, kPropInteger, u"int", kSize, nullptr, kHidden),
    PropertyRow(u"Columns", 106, M<&T::Columns>, kPropInteger, u"int", kSize, nullptr, kHidden),
    PropertyRow(u"v4cfg", 107, M<&T::v4cfg>, kPropBoolean, u"bool", kSize, nullptr, kHidden),
    PropertyRow(u"LocalEcho", 108, M<&T::LocalEcho>, kPropBoolean, u"bool", kModes, u"Local echo"),
    PropertyRow(u"Insert", 109, M<&T::Insert>, kPropBoolean, u"bool", kModes, u"Insert mode"),
    PropertyRow(u"Autowrap", 110, M<&T::Autowrap>, kPropBoolean, u"bool", kModes, u"Autowrap"),
    PropertyRow(u"ColourClear", 111, M<&T::ColourClear>, kPropBoolean, u"bool", kModes,
                u"Clear using current attribute"),
    PropertyRow(u"ColsModeClear", 112, M<&T::ColsModeClear>, kPropBoolean, u"bool", kModes,
                u"Clear screen on size change"),
    PropertyRow(u"Inputmode", 113, M<&T::Inputmode>, kPropInteger, u"set", kModes, u"Character set mode", 0,
                u"Normal,DBCS,UTF-8"),
    PropertyRow(u"Answerback", 114, M<&T::Answerback>, kPropWideText, u"string", kResponses, u"Answerback Message"),
    PropertyRow(u"OperatingMode", 115, M<&T::OperatingMode>, kPropInteger, u"set", kResponses, u"Operating Mode", 0,
                u"VT52,VT100,VT300", u"50,51,52"),
    PropertyRow(u"ControlBits", 116, M<&T::ControlBits>, kPropInteger, u"set", kResponses, u"7 or 8 bit", 0,
                u"7 Bit,8 Bit", u"7,8"),
    PropertyRow(u"TermID", 117, M<&T::TermID>, kPropInteger, u"set", kResponses, u"Terminal ID", 0,
                u"VT100,VT101,VT102,VT220,VT240,VT320,VT340,VT420"),
    PropertyRow(u"DAResponseStr", 118, M<&T::DAResponseStr>, kPropWideText, u"string", kResponses, u"Custom DA string"),
    PropertyRow(u"UseCustomDA", 119, M<&T::UseCustomDA>, kPropBoolean, u"bool", kResponses, u"Use Custom DA string"),
    PropertyRow(u"CustomDApar1", 120, M<&T::CustomDApar1>, kPropInteger, u"int", kResponses, nullptr, kHidden),
    PropertyRow(u"CustomDApar2", 121, M<&T::CustomDApar2>, kPropInteger, u"int", kResponses, nullptr, kHidden),
    PropertyRow(u"CustomDAres1", 122, M<&T::CustomDAres1>, kPropWideText, u"string", kResponses, nullptr, kHidden),
    PropertyRow(u"CustomDAres2", 123, M<&T::CustomDAres2>, kPropWideText, u"string", kResponses, nullptr, kHidden),
    PropertyRow(u"KeypadApp", 124, M<&T::KeypadApp>, kPropInteger, u"set", kKeyboard, u"Keypad Mode", 0,
                u"Numeric,Application"),
    PropertyRow(u"CursorApp", 125, M<&T::CursorApp>, kPropInteger, u"set", kKeyboard, u"Cursor Keys", 0,
                u"Normal,Application"),
    PropertyRow(u"KeyboardLocked", 126, M<&T::KeyboardLocked>, kPropBoolean, u"bool", kKeyboard, u"Keyboard Locked"),
    PropertyRow(u"NewLine", 127, M<&T::NewLine>, kPropBoolean, u"bool", kKeyboard, u"Convert LF to CR/LF"),
    PropertyRow(u"KeydefsLocked", 128, M<&T::KeydefsLocked>, kPropBoolean, u"bool", kKeyboard,
                u"User defined keys locked"),
    PropertyRow(u"Compose", 129, M<&T::Compose>, kPropBoolean, u"bool", kKeyboard, u"Compose Enabled"),
    PropertyRow(u"MacrosBypassKbLock", 130, M<&T::MacrosBypassKbLock>, kPropBoolean, u"bool", kKeyboard,
                u"Macros ignore keyboard lock state"),
    PropertyRow(u"PrintExtent", 131, M<&T::PrintExtent>, kPropInteger, u"set", kAdvanced, u"Print Region", 0,
                u"Print Region,Print Screen", u"26,27"),
    PropertyRow(u"PrintFF", 132, M<&T::PrintFF>, kPropBoolean, u"bool", kAdvanced, u"Print Form Feed"),
    PropertyRow(u"Status type", 133, M<&T::StatusType>, kPropInteger, u"set", kAdvanced, u"Status Display", 0,
                u"None,Indicator,Host writable", u"0,21,22"),
    PropertyRow(u"TildaEsc", 134, M<&T::TildaEsc>, kPropInteger, u"set", kAdvanced, u"Tilda and Left Quote key", 0,
                u"Sends escape,Sends tilda/left quote"),
    PropertyRow(u"SuppCharSet", 135, M<&T::SuppCharSet>, kPropInteger, u"set", kAdvanced,
                u"User preferred Character Set", 0, u"DEC Supplemental,ISO Latin", u"5,6"),
    PropertyRow(u"NoNumericKeyMap", 136, M<&T::NoNumericKeyMap>, kPropBoolean, u"bool", kMisc, nullptr),
    PropertyRow(u"StripCharValue", 137, M<&T::StripCharValue>, kPropInteger, u"int", kMisc, nullptr),
    PropertyRow(u"StripPrinting", 138, M<&T::StripPrinting>, kPropBoolean, u"bool", kMisc, nullptr),
    PropertyRow(u"StripSingleChar", 139, M<&T::StripSingleChar>, kPropBoolean, u"bool", kMisc, nullptr),
    PropertyRow(u"WangPrivateKeys", 140, M<&T::WangPrivateKeys>, kPropBoolean, u"bool", kMisc, nullptr),
    PropertyRow(u"ResetClear", 141, M<&T::ResetClear>, kPropBoolean, u"bool", kMisc, nullptr),
    PropertyRow(u"FavourDiacritics", 142, M<&T::FavourDiacritics>, kPropBoolean, u"bool", kMisc, nullptr),
    PropertyRow(u"DisableModeNBitsSequences", 143, M<&T::DisableModeNBitsSequences>, kPropBoolean, u"bool", kMisc,
                nullptr),
    PropertyRow(u"CodePage", 144, M<&T::CodePage>, kPropInteger, u"int", kMisc, nullptr),
    PropertyRow(u"BackspaceOn", 145, M<&T::BackspaceOn>, kPropBoolean, u"bool", kMisc, nullptr),
    PropertyRow(u"Autoscroll", 146, M<&T::Autoscroll>, kPropBoolean, u"bool", kMisc, u"Autoscroll", kHidden),
    PropertyRow(u"LanguageName", 147, M<&T::LanguageName>, kPropWideText, u"stringset", kMapping, nullptr),
    PropertyRow(u"Charmaps", 148, TPropertyMemberAccessor{}, kPropCharSetList, u"charmaps", kMapping,
                u"Character Sets"),
    {},
};
static_assert(!ql::FirstMisfitDefinition(kDefinitions));

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kSize, 0, 0, nullptr, nullptr},     {kModes, 0, 0, nullptr, nullptr}, {kResponses, 0, 0, nullptr, nullptr},
    {kKeyboard, 0, 0, nullptr, nullptr}, {kAdvanced, 0, 0, nullptr, nullptr}, {kMisc, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

// The primary DA answers by terminal id.
constexpr const char16_t* kDaAnswers[] = {
    u"?1;2",
    u"?1;0",
    u"?6",
    u"?62;1;2;6;7;8;9",
    u"?62;1;2;3;4;6;7;8;9",
    u"?63;1;2;6;7;8;9",
    u"?63;1;2;3;4;6;7;8;9;13;15;16",
    u"?64;1;2;6;7;8;9;15;21",
    u"?77;1;1",
    u"?77;2;1",
    u"?62;1;2;6;7;8;9",
};

}  // namespace

std::span<const TPropertyDef> StandardPropertyDefinitions() { return kDefinitions; }
std::span<const TPropertyDialogGroup> StandardDialogGroups() { return kDialogGroups; }

}  // namespace vt

TVTProperties::TVTProperties(const ql::vt::VtPropertyTable& table) : TPropertySet(this, nullptr), table_(table) {
  SetName(table.moduleWord);
  InstallDefinitions(table.definitions);
  InstallGroups(table.groups);
  InstallDialogGroups(table.dialogGroups);
  SetDefaults(-1);
}

const char16_t* TVTProperties::DAResponseText(int32_t termId) {
  if (termId < 0 || termId >= static_cast<int32_t>(std::size(ql::vt::kDaAnswers))) return u"";
  return ql::vt::kDaAnswers[termId];
}

void TVTProperties::SetDefaults(int32_t) {
  num_lines = 24;
  num_cols = 80;
  CustomMode = false;
  custom_lines = 24;
  custom_cols = 80;
  Lines = 0;
  Columns = 0;
  v4cfg = false;
  LocalEcho = false;
  Insert = false;
  Autowrap = table_.defaultAutowrap;
  ColourClear = false;
  ColsModeClear = false;
  Inputmode = 0;
  Answerback.clear();
  OperatingMode = table_.defaultOperatingMode;
  ControlBits = 7;
  TermID = table_.defaultTermId;
  DAResponseStr = DAResponseText(table_.defaultTermId);
  UseCustomDA = false;
  CustomDApar1 = -1;
  CustomDApar2 = -1;
  CustomDAres1.clear();
  CustomDAres2.clear();
  KeypadApp = 1;
  CursorApp = 0;
  KeyboardLocked = false;
  NewLine = false;
  KeydefsLocked = false;
  Compose = false;
  MacrosBypassKbLock = false;
  PrintExtent = kPrintRegion;
  PrintFF = false;
  StatusType = kStatusNone;
  TildaEsc = 1;
  SuppCharSet = 5;
  NoNumericKeyMap = true;
  StripCharValue = 242;
  StripPrinting = false;
  StripSingleChar = false;
  WangPrivateKeys = false;
  ResetClear = false;
  FavourDiacritics = false;
  DisableModeNBitsSequences = false;
  CodePage = 950;
  BackspaceOn = false;
  Autoscroll = table_.defaultAutoscroll;
  CtmDisableLines = false;
  ScancodeMode = false;
  LanguageName.clear();
}

}  // namespace ql
