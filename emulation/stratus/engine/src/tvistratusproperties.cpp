// The Stratus property table: ids 100 to 131 in the order of the dialogs,
// all kept in the set's one section, whose name is empty.
#include "stratus/tvistratusproperties.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "framework/propertytable.h"

namespace ql::stratus {
namespace {

using T = TviStratusProperties;
using namespace ql::property;

// Ties each Stratus setting to an id, a caption and a place in the dialogs, and gives the settings
// their first values. A table built at compile time binds ids to members through accessors, and a
// second copy of it differs in one hidden row. The constructor picks a table by its flag, installs
// it with the storage and dialog groups, and last writes the defaults straight into the members. A
// setting therefore lives in two places that must be kept in step: its row in the table and its
// line in SetDefaults.
template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

// Rows and kDialogGroups share these constants, so a row cannot name a group by a different
// spelling.
constexpr const char16_t* kMain = u"Main";
constexpr const char16_t* kInsertCharacter = u"Main.Insert character";
constexpr const char16_t* kSetup = u"Main.Setup";
constexpr const char16_t* kResponses = u"Main.Responses";
constexpr const char16_t* kAnswerback = u"Main.Responses.Answerback message";
constexpr const char16_t* kTerminalId = u"Main.Responses.Terminal ID";
constexpr const char16_t* kMapping = u"Character Mapping";

// The insert character in force: hidden, neither loaded nor saved.
constexpr TPropertyDef Derived(TPropertyDef definition) {
  // The assignment replaces the flags the builder set instead of adding to them. Wrapping this
  // result in Encoded would leave only the escaped flag, and the value would be loaded and saved
  // again.
  definition.storeFlags = kPropStoreNotLoaded | kPropStoreNotSaved;
  return Hidden(definition);
}

// A text whose control characters are stored encoded.
constexpr TPropertyDef Encoded(TPropertyDef definition) {
  definition.storeFlags = kPropStoreEscaped;
  return definition;
}

// A choice with two lists holds the listed number itself, as ScreenHeight holds 24. One with a
// single list holds the position in it, counted from 0: CompatMode 1 is tvi950 and AttrExtent 2 is
// page. Charmaps has no accessor, as no member stands behind it.
constexpr TPropertyDef kDefinitions[] = {
    NumberChoice(u"ScreenHeight", 100, M<&T::ScreenHeight>, nullptr, u"Display height", u"24,25,42,43", u"24,25,42,43"),
    NumberChoice(u"ScreenWidth", 101, M<&T::ScreenWidth>, nullptr, u"Display width", u"80,132", u"80,132"),
    NumberChoice(u"CompatMode", 102, M<&T::CompatMode>, nullptr, u"Compatibility mode", u"tele955,tvi950"),
    NumberChoice(u"HalfDuplex", 103, M<&T::HalfDuplex>, kMain, u"Duplex mode", u"Full,Half"),
    NumberChoice(u"AttrExtent", 104, M<&T::AttrExtent>, kMain, u"Attributes effect", u"char,line,page"),
    NumberChoice(u"BackGround", 105, M<&T::BackGround>, kMain, u"Background character", u"NUL,Space"),
    Flag(u"InsertSpace", 106, M<&T::InsertSpace>, kInsertCharacter, u"Default to Space"),
    Number(u"InsertCharOther", 107, M<&T::InsertCharOther>, kInsertCharacter, u"Other character"),
    Derived(Number(u"InsertChar", 108, M<&T::InsertChar>, kInsertCharacter, nullptr)),
    Flag(u"BitMode", 109, M<&T::BitMode>, kMain, u"8-bit mode"),
    Flag(u"StatusLine", 110, M<&T::StatusLine>, kMain, u"Status line"),
    Flag(u"Autowrap", 111, M<&T::Autowrap>, kSetup, u"Auto wrap"),
    Flag(u"AutoScroll", 112, M<&T::AutoScroll>, kSetup, u"Auto scroll"),
    Flag(u"AutoPage", 113, M<&T::AutoPage>, kSetup, u"Auto page"),
    Flag(u"EnhMode", 114, M<&T::EnhMode>, kSetup, u"Enhancements mode"),
    Flag(u"HideMarkers", 115, M<&T::HideMarkers>, kSetup, u"Hidden field attributes"),
    Flag(u"InsertMode", 116, M<&T::InsertMode>, kSetup, u"Insert mode"),
    Flag(u"LocalEdit", 117, M<&T::LocalEdit>, kSetup, u"Local edit"),
    Flag(u"BlockMode", 118, M<&T::BlockMode>, kSetup, u"Block mode"),
    Flag(u"PageMode", 119, M<&T::PageMode>, kSetup, u"Page mode"),
    Flag(u"StripOutgoing", 120, M<&T::StripOutgoing>, kSetup, u"Strip outgoing"),
    Flag(u"UpperInfoLine", 121, M<&T::UpperInfoLine>, kSetup, u"Upper Info Line"),
    Number(u"GraphicsPersist", 122, M<&T::GraphicsPersist>, kSetup, u"Graphics persist"),
    Flag(u"OverwriteAfterMove", 123, M<&T::OverwriteAfterMove>, kSetup, u"Overwrite after Move"),
    Number(u"ProgKeyNullSubstitute", 124, M<&T::ProgKeyNullSubstitute>, kSetup, u"Prog Key NUL substitute"),
    Flag(u"rirStatusLine", 125, M<&T::rirStatusLine>, kSetup, nullptr),
    Flag(u"AnswerBackEnabled", 126, M<&T::AnswerBackEnabled>, kAnswerback, u"Enable"),
    Encoded(Text(u"AnswerBackMsg", 127, M<&T::AnswerBackMsg>, kAnswerback, u"Text string")),
    Flag(u"TerminalIDOverride", 128, M<&T::TerminalIDOverride>, kTerminalId, u"Override"),
    Encoded(Text(u"TerminalIDResponse", 129, M<&T::TerminalIDResponse>, kTerminalId, u"Text string")),
    TextChoice(u"LanguageName", 130, M<&T::LanguageName>, kMapping, nullptr),
    CharacterSets(u"Charmaps", 131, kMapping, u"Character Sets"),
    {},
};
// Ids 100 to 131 make 32 rows, and the empty closing row makes 33.
static_assert(std::size(kDefinitions) == 33);
// The check runs while compiling, so a row it rejects stops the build instead of surfacing when a
// set is constructed.
static_assert(!FirstMisfitDefinition(kDefinitions));

// The same with UpperInfoLine hidden from the dialogs, still loaded and
// saved.
constexpr size_t kUpperInfoLine = 21;
// A std::array, because a lambda cannot return a plain array. The copy is made at compile time
// from the first table, so a changed row needs editing only once.
constexpr auto kDefinitionsUpperInfoLineHidden = [] {
  std::array<TPropertyDef, std::size(kDefinitions)> definitions{};
  std::copy(std::begin(kDefinitions), std::end(kDefinitions), definitions.begin());
  // Index 21 is id 121, since the first row is id 100. A row inserted above it shifts it, and
  // kUpperInfoLine must then move too.
  definitions[kUpperInfoLine] = Hidden(definitions[kUpperInfoLine]);
  return definitions;
}();

// Parents stand before their children. No row names kResponses; it is listed as the parent of the
// answerback and terminal ID groups.
constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kMain, 0, 0, nullptr, nullptr},       {kInsertCharacter, 0, 0, nullptr, nullptr},
    {kSetup, 0, 0, nullptr, nullptr},      {kResponses, 0, 0, nullptr, nullptr},
    {kAnswerback, 0, 0, nullptr, nullptr}, {kTerminalId, 0, 0, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

// One storage group, whose section has no name.
constexpr TPropertyGroupDef kGroups[] = {{u"", u""}};

}  // namespace

TviStratusProperties::TviStratusProperties(const char16_t* helpFile, bool upperInfoLineOffered)
    : TPropertySet(this, nullptr), upperInfoLineOffered_(upperInfoLineOffered) {
  SetName(u"TviStratusProperties");
  SetHelpFile(helpFile);
  // BindMembers reads upperInfoLineOffered_, which the initializer list has already set.
  BindMembers();
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  // The qualified call runs this class's version even if a derived class has its own, whose
  // members would not exist yet. The -1 has no effect, as the parameter is unnamed.
  TviStratusProperties::SetDefaults(-1);
}

void TviStratusProperties::BindMembers() {
  if (upperInfoLineOffered_)
    InstallDefinitions(kDefinitions);
  else
    InstallDefinitions(kDefinitionsUpperInfoLineHidden);
}

// Gives a value to each of the 31 members bound in the table; a new row with a member needs a line
// here as well.
void TviStratusProperties::SetDefaults(int32_t) {
  ScreenHeight = 24;
  ScreenWidth = 80;
  CompatMode = kCompatTele955;
  HalfDuplex = kFullDuplex;
  AttrExtent = kExtentPage;
  BackGround = kBackgroundSpace;
  InsertSpace = true;
  InsertCharOther = 32;
  // Must agree with InsertSpace and InsertCharOther above, since no file ever supplies this value.
  InsertChar = 32;
  BitMode = true;
  StatusLine = true;
  Autowrap = true;
  AutoScroll = true;
  AutoPage = false;
  // A full reset does not return to this value: it leaves EnhMode false.
  EnhMode = true;
  HideMarkers = false;
  InsertMode = false;
  LocalEdit = false;
  BlockMode = false;
  PageMode = false;
  StripOutgoing = true;
  UpperInfoLine = true;
  // Milliseconds the graphics window stays once its mode has ended. With 0 it closes at once, and
  // a value set outside 0 to 60000 is held to the nearer end.
  GraphicsPersist = 2000;
  OverwriteAfterMove = false;
  ProgKeyNullSubstitute = 0;
  // A full reset copies this into StatusLine, so the two start out equal.
  rirStatusLine = true;
  AnswerBackEnabled = false;
  AnswerBackMsg.clear();
  TerminalIDOverride = false;
  TerminalIDResponse.clear();
  LanguageName.clear();
}

}  // namespace ql::stratus
