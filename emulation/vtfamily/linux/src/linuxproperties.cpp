// The linux property table: the engine's properties in the console's order,
// nearly all hidden.
#include "vtengine/vtproperties.h"
#include "vtlinux/linuxprofile.h"

namespace ql::vt::linux_console {
namespace {

using T = TVTProperties;

// Turns a pointer to a member of the property class into the accessor that a row stores. The
// member is a template argument, so a misspelt or removed property fails to compile.
template <auto Member>
constexpr TPropertyMemberAccessor M = ql::PropertyMember<Member>;

// The rows and the dialog group table both take their group name from these two constants, which
// keeps the spelling the same on both sides.
constexpr const char16_t* kUnused = u"Unused";
constexpr const char16_t* kMapping = u"Character Mapping";

// A short form of a property definition, with its fields in the order in which the rows below list
// them. It leaves out the id and the metadata flags, which are worked out when the full table is
// built.
struct Row {
  // Also the key under which the setting stands in a saved configuration, as in num_cols=132, so
  // renaming it would cut off existing files.
  const char16_t* name;
  TPropertyMemberAccessor member;
  int32_t kind;
  const char16_t* typeName;
  // False gives the definition the hidden flag. The property still exists and is still loaded and
  // saved, as Inputmode shows.
  bool shown;
  // Null for a property that belongs to no named group.
  const char16_t* group;
  const char16_t* label;
  // The choices of a "set" property as one comma-separated list.
  const char16_t* strings = nullptr;
  // The stored values that go with the choices, in the same order: "7 Bit,8 Bit" pairs with "7,8".
  // Inputmode gives none, and its third choice, UTF-8, is stored as 2, its position counted from
  // 0.
  const char16_t* values = nullptr;
};

// A row's position decides its id, so a row put in the middle moves the ids of all rows after it.
// MacrosBypassKbLock is at index 9 and gets 109, and Charmaps at index 48 gets 148; the property
// test checks both. Charmaps has an empty accessor because it is not tied to a single member.
constexpr Row kRows[] = {
    {u"Autowrap", M<&T::Autowrap>, kPropBoolean, u"bool", true, nullptr, nullptr},
    {u"num_lines", M<&T::num_lines>, kPropInteger, u"set", false, nullptr, u"Lines", u"24,36,48", u"24,36,48"},
    {u"num_cols", M<&T::num_cols>, kPropInteger, u"set", true, nullptr, u"Columns", u"80,132", u"80,132"},
    {u"CustomMode", M<&T::CustomMode>, kPropBoolean, u"bool", true, nullptr, u"Custom Screen Size"},
    {u"custom_lines", M<&T::custom_lines>, kPropInteger, u"int", true, nullptr, u"Custom Lines"},
    {u"custom_cols", M<&T::custom_cols>, kPropInteger, u"int", true, nullptr, u"Custom Columns"},
    {u"Lines", M<&T::Lines>, kPropInteger, u"int", false, nullptr, nullptr},
    {u"Columns", M<&T::Columns>, kPropInteger, u"int", false, nullptr, nullptr},
    {u"v4cfg", M<&T::v4cfg>, kPropBoolean, u"bool", false, nullptr, nullptr},
    {u"MacrosBypassKbLock", M<&T::MacrosBypassKbLock>, kPropBoolean, u"bool", false, kUnused,
     u"Macros ignore keyboard lock state"},
    {u"LocalEcho", M<&T::LocalEcho>, kPropBoolean, u"bool", false, kUnused, u"Local Echo"},
    {u"Insert", M<&T::Insert>, kPropBoolean, u"bool", false, kUnused, nullptr},
    {u"Autoscroll", M<&T::Autoscroll>, kPropBoolean, u"bool", false, kUnused, u"Autoscroll"},
    {u"BackspaceOn", M<&T::BackspaceOn>, kPropBoolean, u"bool", false, kUnused, nullptr},
    {u"ColourClear", M<&T::ColourClear>, kPropBoolean, u"bool", false, kUnused, u"Clear using current attribute"},
    {u"ColsModeClear", M<&T::ColsModeClear>, kPropBoolean, u"bool", false, kUnused, u"Clear screen on size change"},
    {u"Inputmode", M<&T::Inputmode>, kPropInteger, u"set", false, kUnused, u"Character set mode",
     u"Normal,DBCS,UTF-8"},
    {u"Answerback", M<&T::Answerback>, kPropWideText, u"string", false, kUnused, nullptr},
    {u"OperatingMode", M<&T::OperatingMode>, kPropInteger, u"set", false, kUnused, u"Operating Mode",
     u"VT52,VT100,VT400", u"VT52_MODE,VT100_MODE,VTTOP_MODE"},
    {u"ControlBits", M<&T::ControlBits>, kPropInteger, u"set", false, kUnused, nullptr, u"7 Bit,8 Bit", u"7,8"},
    {u"TermID", M<&T::TermID>, kPropInteger, u"set", false, kUnused, nullptr,
     u"VT100,VT101,VT102,VT220,VT240,VT320,VT340,VT420"},
    {u"DAResponseStr", M<&T::DAResponseStr>, kPropWideText, u"string", false, kUnused, u"Custom DA string"},
    {u"UseCustomDA", M<&T::UseCustomDA>, kPropBoolean, u"bool", false, kUnused, u"Use Custom DA string"},
    {u"CustomDApar1", M<&T::CustomDApar1>, kPropInteger, u"int", false, kUnused, nullptr},
    {u"CustomDApar2", M<&T::CustomDApar2>, kPropInteger, u"int", false, kUnused, nullptr},
    {u"CustomDAres1", M<&T::CustomDAres1>, kPropWideText, u"string", false, kUnused, nullptr},
    {u"CustomDAres2", M<&T::CustomDAres2>, kPropWideText, u"string", false, kUnused, nullptr},
    {u"KeypadApp", M<&T::KeypadApp>, kPropInteger, u"set", false, kUnused, u"Keypad Mode", u"Numeric,Application"},
    {u"CursorApp", M<&T::CursorApp>, kPropInteger, u"set", false, kUnused, u"Cursor Keys", u"Normal,Application"},
    {u"KeyboardLocked", M<&T::KeyboardLocked>, kPropBoolean, u"bool", false, kUnused, u"Keyboard Locked"},
    {u"NewLine", M<&T::NewLine>, kPropBoolean, u"bool", false, kUnused, u"Convert LF to CR/LF"},
    {u"KeydefsLocked", M<&T::KeydefsLocked>, kPropBoolean, u"bool", false, kUnused, u"User defined keys locked"},
    {u"Compose", M<&T::Compose>, kPropBoolean, u"bool", false, kUnused, u"Compose Enabled"},
    {u"PrintExtent", M<&T::PrintExtent>, kPropInteger, u"set", false, kUnused, nullptr, u"Print Region,Print Screen",
     u"26,27"},
    {u"PrintFF", M<&T::PrintFF>, kPropBoolean, u"bool", false, kUnused, nullptr},
    {u"Status type", M<&T::StatusType>, kPropInteger, u"set", false, kUnused, nullptr, u"None,Indicator,Host"},
    {u"TildaEsc", M<&T::TildaEsc>, kPropInteger, u"set", false, kUnused, u"Tilda and Left Quote key",
     u"Sends escape,Sends tilda/left quote"},
    {u"SuppCharSet", M<&T::SuppCharSet>, kPropInteger, u"set", false, kUnused, nullptr, u"DEC Supplemental,ISO Latin",
     u"5,6"},
    {u"NoNumericKeyMap", M<&T::NoNumericKeyMap>, kPropBoolean, u"bool", false, kUnused, nullptr},
    {u"StripCharValue", M<&T::StripCharValue>, kPropInteger, u"int", false, kUnused, nullptr},
    {u"StripPrinting", M<&T::StripPrinting>, kPropBoolean, u"bool", false, kUnused, nullptr},
    {u"StripSingleChar", M<&T::StripSingleChar>, kPropBoolean, u"bool", false, kUnused, nullptr},
    {u"WangPrivateKeys", M<&T::WangPrivateKeys>, kPropBoolean, u"bool", false, kUnused, nullptr},
    {u"ResetClear", M<&T::ResetClear>, kPropBoolean, u"bool", false, kUnused, nullptr},
    {u"FavourDiacritics", M<&T::FavourDiacritics>, kPropBoolean, u"bool", false, kUnused, nullptr},
    {u"DisableModeNBitsSequences", M<&T::DisableModeNBitsSequences>, kPropBoolean, u"bool", false, kUnused, nullptr},
    {u"CodePage", M<&T::CodePage>, kPropInteger, u"int", false, kUnused, nullptr},
    {u"LanguageName", M<&T::LanguageName>, kPropWideText, u"stringset", true, kMapping, nullptr},
    {u"Charmaps", {}, kPropCharSetList, u"charmaps", true, kMapping, u"Character Sets"},
};
// Catches a row added or lost by accident. The property test expects the same 49, so both numbers
// change together.
static_assert(std::size(kRows) == 49);

// Ids 100 on in the order of the rows.
constexpr std::array<TPropertyDef, std::size(kRows) + 1> kDefinitions = [] {
  // One element longer than the rows. The loop leaves the last element, index 49, as the braces
  // made it: an empty definition after the real ones.
  std::array<TPropertyDef, std::size(kRows) + 1> table{};
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const Row& row = kRows[i];
    // The id is 100 plus the index, and the shown flag becomes either no flags or the hidden flag.
    // The other fields are copied pointers to string literals, which live as long as the program.
    table[i] = TPropertyDef{.name = row.name,
                            .kind = row.kind,
                            .id = static_cast<int32_t>(100 + i),
                            .member = row.member,
                            .metadataFlags = row.shown ? 0u : kPropMetaHidden,
                            .typeName = row.typeName,
                            .strings = row.strings,
                            .values = row.values,
                            .dialogGroup = row.group,
                            .description = row.label};
  }
  // The lambda is called on the spot to initialize a constexpr array, so the table is finished at
  // compile time. That matters because the profile is made during static initialization and takes
  // a span of this table then.
  return table;
}();
// Runs the engine's check over the finished table while compiling, so a definition that it reports
// stops the build.
static_assert(!ql::FirstMisfitDefinition(kDefinitions));

// Unused comes first with its hidden field set to 1, while Character Mapping stays visible. Hiding
// the group is separate from the hidden flag that each row in it carries.
constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kUnused, 0, 1, nullptr, nullptr},
    {kMapping, 0, 0, nullptr, nullptr},
};

}  // namespace

// The span covers the whole array, including the empty definition at its end. It stays valid for
// the life of the program because the array is static.
std::span<const TPropertyDef> PropertyDefinitions() { return kDefinitions; }
std::span<const TPropertyDialogGroup> DialogGroups() { return kDialogGroups; }

}  // namespace ql::vt::linux_console
