// The BULL7800 property table: ids 100 to 125 in the order of the dialogs,
// all kept in section "BULL7800" but DefaultLines.
#include "bull7800/vipproperties.h"

#include <algorithm>

#include "framework/propertytable.h"

namespace ql::bull {
namespace {

using T = TVIPProperties;
using namespace ql::property;

// Shortens the table's rows: M<&T::RollMode> is the accessor that ties a definition to that
// member.
template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr const char16_t* kPrinter = u"Printer";
constexpr const char16_t* kMapping = u"Character Mapping";
// Labels pair by position with the values "0,1,2,3" in the rows that use them, so CR-FF is stored
// as 2. Reordering one list alone would change what saved settings mean.
constexpr const char16_t* kPrintCc = u"CR,CR-LF,CR-FF,CR-VT";

// Works on its own copy and returns it, so it can wrap a row inside the constant table.
constexpr TPropertyDef Limited(TPropertyDef definition, int32_t length) {
  definition.maxLength = length;
  return definition;
}

// A new property with a member needs a row here, a line in both SetDefaults and CopyValuesFrom,
// and a new count in the assertion below. Charmaps has no member accessor, so those two methods do
// not touch it. The empty last row closes the table.
constexpr TPropertyDef kDefinitions[] = {
    NumberChoice(u"OperationalMode", 100, M<&T::OperationalMode>, nullptr, u"Initial mode", u"Character,Text",
                 u"1,2"),
    Flag(u"InsertMode", 101, M<&T::InsertMode>, nullptr, u"Insert mode"),
    Flag(u"RollMode", 102, M<&T::RollMode>, nullptr, u"Roll mode"),
    Flag(u"Echoplex", 103, M<&T::Echoplex>, nullptr, u"Echoplex"),
    Flag(u"TransmitOnReturn", 104, M<&T::TransmitOnReturn>, nullptr, u"Transmit on return"),
    Flag(u"72LineScroll", 105, M<&T::SeventyTwoLineScroll>, nullptr, u"72-line scroll"),
    Flag(u"EnableBell", 106, M<&T::EnableBell>, nullptr, u"Enable bell"),
    Flag(u"AutoLF", 107, M<&T::AutoLF>, nullptr, u"Auto LF"),
    Flag(u"SpaceSuppress", 108, M<&T::SpaceSuppress>, nullptr, u"Space suppress"),
    Flag(u"CRLFDelimiter", 109, M<&T::CRLFDelimiter>, nullptr, u"CR LF Delimiter"),
    NumberChoice(u"ImmediateTab", 110, M<&T::ImmediateTab>, nullptr, u"Immediate", u"Delayed,Immediate", u"0,1"),
    NumberChoice(u"ETXTerminator", 111, M<&T::ETXTerminator>, nullptr, u"Terminator", u"ETX,EOT", u"3,4"),
    Limited(Text(u"EnquiryID", 112, M<&T::EnquiryID>, nullptr, u"Enquiry ID"), T::kEnquiryIdLength),
    WithStorage(NumberChoice(u"DefaultLines", 113, M<&T::DefaultLines>, nullptr, u"Number of lines",
                             u"Default,Custom", u"0,1"),
                kPropStoreNotLoaded | kPropStoreNotSaved),
    Number(u"CustomPageHeight", 114, M<&T::CustomPageHeight>, nullptr, u"Custom page height", u"1", u"72"),
    Hidden(Number(u"StatusLine", 115, M<&T::StatusLine>, nullptr, u"Status line")),
    Hidden(Flag(u"DoDebug", 116, M<&T::DoDebug>, nullptr, u"Debug mode")),
    Hidden(Text(u"LogFileName", 117, M<&T::LogFileName>, nullptr, u"Log file name")),
    Flag(u"Display8Bit", 118, M<&T::Display8Bit>, nullptr, u"Display 8 bit"),
    Flag(u"Strip8thBit", 119, M<&T::Strip8thBit>, nullptr, u"Strip 8th bit"),
    NumberChoice(u"StartPrintCC", 120, M<&T::StartPrintCC>, kPrinter, u"Start print CC", kPrintCc, u"0,1,2,3"),
    NumberChoice(u"EndPrintCC", 121, M<&T::EndPrintCC>, kPrinter, u"End print CC", kPrintCc, u"0,1,2,3"),
    Flag(u"PENQMode", 122, M<&T::PENQMode>, kPrinter, u"PENQ Mode"),
    NumberChoice(u"PrintMode", 123, M<&T::PrintMode>, kPrinter, u"Print mode", u"All,Unprotected", u"0,1"),
    TextChoice(u"LanguageName", 124, M<&T::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 125, kMapping, u"Character Sets"),
    {},
};
static_assert(!FirstMisfitDefinition(kDefinitions));
// Ids 100 to 125 make 26 rows, and the closing empty row makes 27; a row added or lost stops the
// build until the count is changed.
static_assert(std::size(kDefinitions) == 26 + 1);

// These use the same name constants as the rows above, which keeps the group names in step with
// the definitions.
constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kPrinter, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

TVIPProperties::TVIPProperties() : TPropertySet(this, nullptr) {
  SetName(u"VIPProperties");
  SetHelpFile(u"bull7800");
  InstallDefinitions(kDefinitions);
  // Static, so the array outlives the constructor and a pointer to it stays valid.
  static constexpr TPropertyGroupDef kGroups[] = {{u"BULL7800", u"BULL7800"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  // Naming the class fixes the call to this version of SetDefaults. The argument is not used.
  TVIPProperties::SetDefaults(-1);
}

// The parameter is ignored: each call resets the whole set of members below, not a single
// property.
void TVIPProperties::SetDefaults(int32_t) {
  OperationalMode = kCharacterMode;
  InsertMode = true;
  RollMode = false;
  Echoplex = true;
  TransmitOnReturn = false;
  SeventyTwoLineScroll = false;
  EnableBell = true;
  AutoLF = false;
  SpaceSuppress = true;
  CRLFDelimiter = false;
  ImmediateTab = 1;
  ETXTerminator = kEtx;
  EnquiryID = u"730G";
  // 1 is "Custom" in the table's choice, and the height that goes with it is set on the next line.
  DefaultLines = 1;
  CustomPageHeight = kDefaultPageHeight;
  StatusLine = kDefaultPageHeight;
  DoDebug = false;
  LogFileName = u"c:\\bull7800.log";
  Display8Bit = false;
  // With this on, FilterChar clears bit 0x80 of host characters, so 0xC1 arrives as 0x41.
  Strip8thBit = true;
  StartPrintCC = 0;
  EndPrintCC = 0;
  PENQMode = false;
  PrintMode = 0;
  LanguageName.clear();
}

// Copies the values as they stand and does not apply HoldToBounds. A member left out here would
// silently keep its old value in the target.
void TVIPProperties::CopyValuesFrom(const TVIPProperties& other) {
  OperationalMode = other.OperationalMode;
  InsertMode = other.InsertMode;
  RollMode = other.RollMode;
  Echoplex = other.Echoplex;
  TransmitOnReturn = other.TransmitOnReturn;
  SeventyTwoLineScroll = other.SeventyTwoLineScroll;
  EnableBell = other.EnableBell;
  AutoLF = other.AutoLF;
  SpaceSuppress = other.SpaceSuppress;
  CRLFDelimiter = other.CRLFDelimiter;
  ImmediateTab = other.ImmediateTab;
  ETXTerminator = other.ETXTerminator;
  EnquiryID = other.EnquiryID;
  DefaultLines = other.DefaultLines;
  CustomPageHeight = other.CustomPageHeight;
  StatusLine = other.StatusLine;
  DoDebug = other.DoDebug;
  LogFileName = other.LogFileName;
  Display8Bit = other.Display8Bit;
  Strip8thBit = other.Strip8thBit;
  StartPrintCC = other.StartPrintCC;
  EndPrintCC = other.EndPrintCC;
  PENQMode = other.PENQMode;
  PrintMode = other.PrintMode;
  LanguageName = other.LanguageName;
}

void TVIPProperties::HoldToBounds() {
  // The height must be settled first, because the status line is then measured against it. With a
  // height of 30, a StatusLine of 40 or -1 becomes 30, while 0 to 30 is kept.
  CustomPageHeight = std::clamp(CustomPageHeight, kLowestPageHeight, kHighestPageHeight);
  if (StatusLine < 0 || StatusLine > CustomPageHeight) StatusLine = CustomPageHeight;
  // An ID that is too long loses its end; a shorter one is not padded.
  if (EnquiryID.size() > kEnquiryIdLength) EnquiryID.resize(kEnquiryIdLength);
}

}  // namespace ql::bull
