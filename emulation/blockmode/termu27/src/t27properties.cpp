// The T27 property table: ids 100 to 156 in the order of the dialogs, all
// kept in the section "termu27".
#include "termu27/t27properties.h"

#include "framework/propertytable.h"

namespace ql::t27 {
namespace {

using T = T27Properties;
using namespace ql::property;

// Turns a pointer to a member into its accessor at compile time, so that a table row can name its
// field as M<&T::NumPages> and the whole table can stay constexpr.
template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kMain = u"Main";
constexpr const char16_t* kAdvanced = u"Advanced";
// Here this is the title of a dialog group. The kPollSelect that t27messages.cpp compares with
// Telnet is a protocol value, not this text.
constexpr const char16_t* kPollSelect = u"Poll-Select";
constexpr const char16_t* kMapping = u"Character Mapping";

// Shown but changed only by a macro.
constexpr TPropertyDef MacroOnly(TPropertyDef definition) {
  // Takes a finished definition and adds the two metadata flags, so it can wrap the result of
  // whichever builder suits the property's type.
  return WithMetadata(definition, kPropMetaReadOnly | kPropMetaMacroAssist);
}

// A character code kept as one byte.
constexpr TPropertyDef Character(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                                const char16_t* dialogGroup, const char16_t* description) {
  // One byte holds codes from 0 to 255, so the member behind the accessor must not need a wider
  // character.
  return Setting(name, id, kPropByte, u"char8", member, dialogGroup, description);
}

// A row ties a property's name and id to its member, dialog group and caption, and for the choices
// to a comma-separated list. Row order is fixed by the id check below the table, so a new property
// goes after the last one and kLastId moves with it. Personality and ScreenFormat have a null
// dialog group. Charmaps has no member accessor, and the empty row closes the table.
constexpr TPropertyDef kDefinitions[] = {
    MacroOnly(NumberChoice(u"Personality", T::kPersonalityId, M<&T::Personality>, nullptr, nullptr,
                           u"T27,TD830-ASCII,TD830-NDL")),
    MacroOnly(NumberChoice(u"ScreenFormat", T::kScreenFormatId, M<&T::ScreenFormat>, nullptr, u"Screen Format",
                           u"24 x 80,12 x 80,24 x 40,12 x 40,24 x 132")),
    Number(u"NumPages", 102, M<&T::NumPages>, kMain, u"Pages"),
    Number(u"PageHeight", 103, M<&T::PageHeight>, kMain, u"Page Height"),
    NumberChoice(u"Telnet", 104, M<&T::Telnet>, kMain, u"Protocol", u"Poll-Select,Telnet"),
    NumberChoice(u"InsertMode", 105, M<&T::InsertMode>, kMain, u"Insert Mode", u"Overtype,Line Mode,Page Mode"),
    Flag(u"TypeAhead", 106, M<&T::TypeAhead>, kMain, u"Type Ahead"),
    Flag(u"TabsRuler", 107, M<&T::TabsRuler>, kMain, u"TABs Ruler"),
    Flag(u"RevealDelimiters", 108, M<&T::RevealDelimiters>, kMain, u"Reveal Delimiters"),
    Flag(u"ApplicationStatusLineOnly", 109, M<&T::ApplicationStatusLineOnly>, kMain, u"App Status Line only"),
    Text(u"EnvironmentID", 110, M<&T::EnvironmentID>, kMain, u"Environment ID"),
    Flag(u"MarkerAttributes", 111, M<&T::MarkerAttributes>, kAdvanced, u"Attribute Markers Hidden"),
    Flag(u"AutoFieldAdvance", 112, M<&T::AutoFieldAdvance>, kAdvanced, u"Auto Field Advance"),
    Flag(u"BackspaceDestructive", 113, M<&T::BackspaceDestructive>, kAdvanced, u"Backspace Destructive"),
    Flag(u"ByteConfigAllowed", 114, M<&T::ByteConfigAllowed>, kAdvanced, u"Byte Config allowed"),
    NumberChoice(u"ClearKeyFunction", 115, M<&T::ClearKeyFunction>, kAdvanced, u"Clear-key action",
                 u"Unprotected,Clear all"),
    Flag(u"CursorWrap", 116, M<&T::CursorWrap>, kAdvanced, u"Cursor Wrap"),
    Flag(u"CR_Displayable", 117, M<&T::CR_Displayable>, kAdvanced, u"Data CR visible marker"),
    NumberChoice(u"DC1_Function", 118, M<&T::DC1_Function>, kAdvanced, u"DC1 function",
                 u"Stay in Rcv,Clear to EOL"),
    NumberChoice(u"DC2_Function", 119, M<&T::DC2_Function>, kAdvanced, u"DC2 function",
                 u"Toggle Forms,Advance DCP"),
    NumberChoice(u"ExpandDataCR", 120, M<&T::ExpandDataCR>, kAdvanced, u"Expand Data CR", u"CR LF,CR"),
    NumberChoice(u"ExpandDataLF", 121, M<&T::ExpandDataLF>, kAdvanced, u"Expand Data LF", u"CR LF,LF"),
    Flag(u"ReturnKeyCRtoCRLF", 122, M<&T::ReturnKeyCRtoCRLF>, kAdvanced, u"Expand Keybd CR"),
    Flag(u"ETX_Displayable", 123, M<&T::ETX_Displayable>, kAdvanced, u"ETX visible marker"),
    Flag(u"ETX_Advance", 124, M<&T::ETX_Advance>, kAdvanced, u"ETX Advance"),
    Flag(u"FF_ClearTabs", 125, M<&T::FF_ClearTabs>, kAdvanced, u"FF Clears TAB stops"),
    Flag(u"FF_ExitForms", 126, M<&T::FF_ExitForms>, kAdvanced, u"FF Exits Forms mode"),
    Flag(u"FormsXmitToCursor", 127, M<&T::FormsXmitToCursor>, kAdvanced, u"Form Xmit to Cursor"),
    Flag(u"LowercaseLockout", 128, M<&T::LowercaseLockout>, kAdvanced, u"Lock out Lowercase"),
    Flag(u"MouseCursorControl", 129, M<&T::MouseCursorControl>, kAdvanced, u"Mouse Cursor Control"),
    Flag(u"FieldRenderToEndMarker", 130, M<&T::FieldRenderToEndMarker>, kAdvanced,
         u"Render Fields to End Delimiter"),
    Flag(u"ReturnKeyWritesMarker", 131, M<&T::ReturnKeyWritesMarker>, kAdvanced, u"Return-key visible marker"),
    NumberChoice(u"ReturnKeyInForms", 132, M<&T::ReturnKeyInForms>, kAdvanced, u"Return-key action in Forms",
                 u"Exit field,Next line"),
    Flag(u"RS_ResetAttributes", 133, M<&T::RS_ResetAttributes>, kAdvanced, u"RS Resets Attributes"),
    Character(u"RSAlternateCharacter", 134, M<&T::RSAlternateCharacter>, kAdvanced, u"RS Alternate Character"),
    Character(u"USAlternateCharacter", 135, M<&T::USAlternateCharacter>, kAdvanced, u"US Alternate Character"),
    Flag(u"ShowStatusLines", 136, M<&T::ShowStatusLines>, kAdvanced, u"Show Status Lines"),
    Flag(u"SO_SI_ExtCharset", 137, M<&T::SO_SI_ExtCharset>, kAdvanced, u"SO,SI switch Character-set"),
    Flag(u"SpecifyInclPage", 138, M<&T::SpecifyInclPage>, kAdvanced, u"SPCFY Key sends Page Number"),
    Flag(u"SpecifyASCII", 139, M<&T::SpecifyASCII>, kAdvanced, u"SPCFY Key sends ASCII"),
    Flag(u"SuppressLINCHeader", 140, M<&T::SuppressLINCHeader>, kAdvanced, u"Suppress LINC Header"),
    Flag(u"TabKeyWritesMarker", 141, M<&T::TabKeyWritesMarker>, kAdvanced, u"TAB-key visible marker"),
    Flag(u"VariableTabs", 142, M<&T::VariableTabs>, kAdvanced, u"Variable TABs"),
    Flag(u"VT_PageAdvance", 143, M<&T::VT_PageAdvance>, kAdvanced, u"VT Page Advance"),
    Number(u"BlockTimeout", 144, M<&T::BlockTimeout>, kAdvanced, u"Block Timeout duration, ms"),
    Flag(u"SyncedDisplayUpdate", 145, M<&T::SyncedDisplayUpdate>, kAdvanced, u"Sync display to Forms and blocking"),
    Flag(u"DoDebug", 146, M<&T::DoDebug>, kAdvanced, u"Do Debug"),
    Text(u"LogFileName", 147, M<&T::LogFileName>, kAdvanced, u"Log File name"),
    Text(u"TerminalAddress", 148, M<&T::TerminalAddress>, kPollSelect, u"Terminal Address"),
    Text(u"PPTAddress", 149, M<&T::PPTAddress>, kPollSelect, u"Passthrough Printer Address"),
    Flag(u"DCOM_EarlyFill", 150, M<&T::DCOM_EarlyFill>, kPollSelect, u"DCOM Early Fill"),
    Flag(u"PS_FastSelectEnabled", 151, M<&T::PS_FastSelectEnabled>, kPollSelect, u"Fast-Select Enable"),
    Number(u"GroupSelectChar", 152, M<&T::GroupSelectChar>, kPollSelect, u"Group-Select Character"),
    Flag(u"SOH_ClearScreen", 153, M<&T::SOH_ClearScreen>, kPollSelect, u"SOH Clears Screen"),
    Flag(u"SOH_ExitForms", 154, M<&T::SOH_ExitForms>, kPollSelect, u"SOH Exits Forms"),
    TextChoice(u"LanguageName", 155, M<&T::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", T::kLastId, kMapping, u"Character Sets"),
    {},
};
static_assert(!FirstMisfitDefinition(kDefinitions));
// The ids run from 100 to 156, which makes 156 - 100 + 1 = 57 rows; the closing empty row brings
// the sum to 58, hence the + 2.
static_assert(std::size(kDefinitions) == T::kLastId - T::kPersonalityId + 2, "57 properties and the end");
// Row i must carry the id 100 + i: Telnet stands at i = 4 and has 104. A gap, a duplicate or two
// swapped rows therefore stops the build. The loop ends one short of the size because the closing
// row has no id of its own.
static_assert([] {
  for (size_t i = 0; i + 1 < std::size(kDefinitions); ++i)
    if (kDefinitions[i].id != T::kPersonalityId + static_cast<int32_t>(i)) return false;
  return true;
}(), "ids in the table's order");

// The rows above refer to their groups through the same four constants, so a group added there
// needs an entry here as well.
constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kMain, 0, 0, nullptr, nullptr},
    {kAdvanced, 0, 0, nullptr, nullptr},
    {kPollSelect, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

// The base is handed this before the members of T27Properties are constructed, so the values can
// only be set in the body, once the definitions and groups are installed.
T27Properties::T27Properties() : TPropertySet(this, nullptr) {
  SetName(u"T27Properties");
  SetHelpFile(u"termu27");
  InstallDefinitions(kDefinitions);
  // Static storage keeps the array alive after the constructor returns, so a pointer to it stays
  // valid for as long as the program runs.
  static constexpr TPropertyGroupDef kGroups[] = {{u"termu27", u"termu27"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  // The qualified name binds the call to this class's own version, which is also the only one that
  // can work while the object is still being constructed.
  T27Properties::SetDefaults(-1);
}

// The argument is ignored: a call with whatever value resets all the members named below. Charmaps
// is the one property of the table not set here. A property added to the table with a member needs
// its default here too.
void T27Properties::SetDefaults(int32_t) {
  Personality = kT27;
  ScreenFormat = 0;
  NumPages = 4;
  PageHeight = 32;
  // This lasts only until a comms name arrives: TakeCommsName sets poll/select for "Serial" in any
  // letter case, keeps the present value for "Rerun" and returns to kTelnetProtocol for other
  // names.
  Telnet = kTelnetProtocol;
  InsertMode = 1;
  TypeAhead = true;
  TabsRuler = false;
  // DefineDelimitedField reads this when it writes a delimiter's cell: true shows the mark from
  // its table, false leaves a space there.
  RevealDelimiters = true;
  ApplicationStatusLineOnly = false;
  EnvironmentID = u"ENVMNT 0";
  // Going by its caption, true means that the attribute markers are hidden, not shown.
  MarkerAttributes = true;
  AutoFieldAdvance = true;
  BackspaceDestructive = false;
  ByteConfigAllowed = false;
  ClearKeyFunction = 0;
  CursorWrap = true;
  CR_Displayable = false;
  DC1_Function = 0;
  DC2_Function = 0;
  ExpandDataCR = 0;
  ExpandDataLF = 1;
  ReturnKeyCRtoCRLF = false;
  ETX_Displayable = false;
  ETX_Advance = false;
  FF_ClearTabs = false;
  FF_ExitForms = false;
  FormsXmitToCursor = true;
  LowercaseLockout = false;
  MouseCursorControl = true;
  FieldRenderToEndMarker = true;
  ReturnKeyWritesMarker = false;
  ReturnKeyInForms = 0;
  // With this set, a field newly defined by RS gets the default attribute and kFieldNoColour;
  // without it, RS is handled like the other delimiters.
  RS_ResetAttributes = true;
  // 30 is 0x1E and 31 is 0x1F, the codes of RS and US themselves, so by default the alternate
  // characters are the same as the delimiters they stand beside.
  RSAlternateCharacter = 30;
  USAlternateCharacter = 31;
  ShowStatusLines = true;
  SO_SI_ExtCharset = false;
  SpecifyInclPage = false;
  SpecifyASCII = false;
  SuppressLINCHeader = false;
  TabKeyWritesMarker = false;
  VariableTabs = false;
  VT_PageAdvance = false;
  // In milliseconds, as the property's caption says, so a little over a third of a second.
  BlockTimeout = 350;
  SyncedDisplayUpdate = true;
  DoDebug = false;
  LogFileName = u"C:\\T27.LOG";
  // The address is text and not a number, so both zeros are kept.
  TerminalAddress = u"00";
  PPTAddress.clear();
  DCOM_EarlyFill = false;
  PS_FastSelectEnabled = true;
  GroupSelectChar = 4;
  SOH_ClearScreen = false;
  SOH_ExitForms = true;
  LanguageName.clear();
}

}  // namespace ql::t27
