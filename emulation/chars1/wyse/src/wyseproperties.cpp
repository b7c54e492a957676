// The Wyse property table: ids 100 to 134 in the order of the dialogs.
#include "wyse/wyseproperties.h"

#include "framework/propertytable.h"
#include "wyse/wysecharsets.h"

namespace ql::wyse {
namespace {

using T = TWyseProperties;
using namespace ql::property;

// The member pointer is a template argument, so each accessor is a compile-time constant and the
// whole definition table below can be constexpr.
template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

// These group names tie the two tables together: each definition carries one, and kDialogGroups
// names the same constants. Text edited here changes on both sides at once; a literal typed into
// one table would not.
constexpr const char16_t* kDisplay = u"Display";
constexpr const char16_t* kOptions = u"Options";
constexpr const char16_t* kMiscellaneous = u"Options.Miscellaneous";
constexpr const char16_t* kStatusLine = u"Status Line";
constexpr const char16_t* kAnswerBack = u"Answer Back";
constexpr const char16_t* kColours = u"Colours";
constexpr const char16_t* kCharacterSets = u"Character Sets";
constexpr const char16_t* kMapping = u"Character Mapping";

// Shared by PrimarySet and SecondarySet, whose defaults 0 and 1 stand for the first two entries,
// so the order of the names matters.
constexpr const char16_t* kBanks = u"Font Bank 0,Font Bank 1,Font Bank 2,Font Bank 3";
constexpr const char16_t* kMaps =
    u"Native Mode,Graphics Overlay,MultiNational,PC Equivalent,Standard ASCII,Graphics 1,Graphics 2,Graphics 3,"
    u"Standard ANSI,ANSI Graphics,UK ANSI";
// The order matches the cases of WriteConverted in wyseprinting.cpp, counted from 0: CR/LF is
// entry 2 and prints "\r\n", whichever of the two characters arrived. An entry inserted in the
// middle would shift the meaning of the later ones.
constexpr const char16_t* kConversions = u"None,Strip,CR/LF,LF/CR";
// Passed as both labels and values, so the number the user picks is the number stored.
// IsScreenHeight repeats these six by hand; change both together.
constexpr const char16_t* kHeights = u"24,25,42,43,50,51";
constexpr const char16_t* kWidths = u"80,132";

// A Choice with a second list stores the value from that list rather than the position: Autowrap
// offers Stop and Wrap but stores 0 or 2, and ScrollMode stores 1 or 3. The empty entry at the end
// closes the table.
constexpr TPropertyDef kDefinitions[] = {
    Choice(u"personality", 100, M<&T::personality>, kDisplay, u"Personality", u"Wyse 50+,Wyse 60,Wyse 350"),
    WithChoices(Number(u"ScreenHeight", 101, M<&T::ScreenHeight>, kDisplay, u"Number of Lines"), kHeights, kHeights),
    WithChoices(Number(u"ScreenWidth", 102, M<&T::ScreenWidth>, kDisplay, u"Number of Columns"), kWidths, kWidths),
    Number(u"nPages", 103, M<&T::nPages>, kDisplay, u"Number of Pages"),
    Choice(u"Autowrap", 104, M<&T::Autowrap>, kOptions, u"Autowrap", u"Stop,Wrap", u"0,2"),
    Choice(u"ScrollMode", 105, M<&T::ScrollMode>, kOptions, nullptr, u"Loop,Scroll", u"1,3"),
    Flag(u"CRXlate", 106, M<&T::CRXlate>, kOptions, u"Map CR to CR/LF"),
    Flag(u"Ack", 107, M<&T::Ack>, kOptions, u"Send ACK"),
    Flag(u"DisplayNulls", 108, M<&T::DisplayNulls>, kOptions, u"Map NULLs to Spaces"),
    Choice(u"AttrExtent", 109, M<&T::AttrExtent>, kOptions, u"Attribute Extent", u"Char,Line,Page", u"0,1,2"),
    Flag(u"WidthChangeClear", 110, M<&T::WidthChangeClear>, kOptions, u"Clear screen on Width change"),
    Flag(u"BackSpaceWrap", 111, M<&T::BackSpaceWrap>, kOptions, u"Backspace Wraps"),
    Choice(u"InputMode", 112, M<&T::InputMode>, kOptions, u"Character set mode", u"Normal,DBCS,UTF-8"),
    Number(u"CodePage", 113, M<&T::CodePage>, kOptions, u"Code Page"),
    Choice(u"ConvertCR", 114, M<&T::ConvertCR>, kMiscellaneous, u"Printing CR conversion", kConversions),
    Choice(u"ConvertLF", 115, M<&T::ConvertLF>, kMiscellaneous, u"Printing LF conversion", kConversions),
    Flag(u"Enhanced", 116, M<&T::Enhanced>, kMiscellaneous, nullptr),
    Flag(u"Strip8thBit", 117, M<&T::Strip8thBit>, kMiscellaneous, u"Strip 8th Bit"),
    Flag(u"LocalEchoControl", 118, M<&T::LocalEchoControl>, kMiscellaneous, u"Allow Local Echo"),
    Choice(u"status", 119, M<&T::status>, kStatusLine, u"Status Line Type", u"None,Standard,Extended"),
    Choice(u"StatusPosition", 120, M<&T::StatusPosition>, kStatusLine, u"Status Line Location",
           u"Top,Bottom,Top Plain,Bottom Plain"),
    Flag(u"StatusSeparatorLine", 121, M<&T::StatusSeparatorLine>, kStatusLine, u"Use a separator line"),
    Flag(u"AnswerbackOn", 122, M<&T::AnswerbackOn>, kAnswerBack, u"Enable Answerback"),
    Text(u"Answerback", 123, M<&T::Answerback>, kAnswerBack, u"Answerback Message"),
    Flag(u"ColourPaletteNotify", 124, M<&T::ColourPaletteNotify>, kColours, u"Notify a colour palette change"),
    Flag(u"ColourAssocNotify", 125, M<&T::ColourAssocNotify>, kColours, u"Notify a colour association sequence"),
    Flag(u"LockWPAttr", 126, M<&T::LockWPAttr>, kColours, u"Lock write-protect attribute to Invisible|Blink"),
    Choice(u"PrimarySet", 127, M<&T::PrimarySet>, kCharacterSets, u"Primary Character Set", kBanks),
    Choice(u"SecondarySet", 128, M<&T::SecondarySet>, kCharacterSets, u"Secondary Character Set", kBanks),
    Choice(u"G0CharMap", 129, M<&T::G0CharMap>, kCharacterSets, u"Font Bank 0 (G0 Char Map)", kMaps),
    Choice(u"G1CharMap", 130, M<&T::G1CharMap>, kCharacterSets, u"Font Bank 1 (G1 Char Map)", kMaps),
    Choice(u"G2CharMap", 131, M<&T::G2CharMap>, kCharacterSets, u"Font Bank 2 (G2 Char Map)", kMaps),
    Choice(u"G3CharMap", 132, M<&T::G3CharMap>, kCharacterSets, u"Font Bank 3 (G3 Char Map)", kMaps),
    TextChoice(u"LanguageName", 133, M<&T::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 134, kMapping, u"Character Sets"),
    {},
};
// Ids 100 to 134 make 35 definitions, and the closing empty entry makes 36. A property added or
// removed has to change this number too.
static_assert(std::size(kDefinitions) == 36);
// Checks the definitions while compiling, so a misfit stops the build instead of showing up at run
// time.
static_assert(!FirstMisfitDefinition(kDefinitions));

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kDisplay, 0, 0, nullptr, nullptr},       {kOptions, 0, 0, nullptr, nullptr},
    {kMiscellaneous, 0, 0, nullptr, nullptr}, {kStatusLine, 0, 0, nullptr, nullptr},
    {kAnswerBack, 0, 0, nullptr, nullptr},    {kColours, 0, 0, nullptr, nullptr},
    {kCharacterSets, 0, 0, nullptr, nullptr}, {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

TWyseProperties::TWyseProperties() : TPropertySet(this, nullptr) {
  SetName(u"WyseProperties");
  SetHelpFile(u"wyse");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"Wyse", u"Wyse"}};
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  // The members get their first values here. The qualified name binds the call to this class's
  // version, and the argument has no effect because SetDefaults ignores it.
  TWyseProperties::SetDefaults(-1);
}

// Whatever the argument, every member assigned here is reset, not a single property.
void TWyseProperties::SetDefaults(int32_t) {
  personality = kWyse60;
  ScreenHeight = 24;
  ScreenWidth = 80;
  nPages = 4;
  Autowrap = kAutowrapWrap;
  ScrollMode = kScrollScroll;
  CRXlate = false;
  Ack = false;
  DisplayNulls = true;
  // With this extent WriteCharEmbedded never spreads a changed attribute to the cells that follow;
  // Line and Page make it call ExtentEnd and ApplyAttribute.
  AttrExtent = kExtentChar;
  WidthChangeClear = false;
  BackSpaceWrap = true;
  InputMode = kInputNormal;
  // The text writers use this only to decode a double-byte pair, so it has no effect there while
  // InputMode is Normal.
  CodePage = 950;
  ConvertCR = 0;
  ConvertLF = 0;
  // While this is off, a control with final character 0x18 starts transparent print; when on,
  // OnTransparentPrint ignores it.
  Enhanced = false;
  Strip8thBit = false;
  LocalEchoControl = false;
  // With no status line PaintStatusLine returns at once, until OnStatusLine sets another type at
  // run time.
  status = kStatusNone;
  StatusPosition = kStatusTop;
  StatusSeparatorLine = true;
  AnswerbackOn = false;
  Answerback.clear();
  ColourPaletteNotify = false;
  ColourAssocNotify = false;
  LockWPAttr = false;
  PrimarySet = 0;
  SecondarySet = 1;
  G0CharMap = kNativeMode;
  // Bank 1 is the secondary bank, which the wy60 entry's alternate set
  // (ESC c E) selects for its box characters: Multinational, as a reset
  // leaves it, not the Graphics Overlay, whose codes draw other lines.
  G1CharMap = kMultinational;
  G2CharMap = kMultinational;
  G3CharMap = kPcEquivalent;
  LanguageName.clear();
}

// Exact matches only: 43 passes, while 44, zero and negative counts fail.
bool IsScreenHeight(int32_t rows) {
  return rows == 24 || rows == 25 || rows == 42 || rows == 43 || rows == 50 || rows == 51;
}

// Must agree with kWidths, the list the dialog offers.
bool IsScreenWidth(int32_t columns) { return columns == 80 || columns == 132; }

}  // namespace ql::wyse
