// What one build of the VT engine is: its identity, the behaviours in which
// the builds differ (named switches and the values a reset sets) and its
// tables. The engine reads the profile it was made with and never asks which
// build it is.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/propertydef.h"

#include "emulbase/keys.h"
#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"
#include "vtengine/vtkeystrings.h"

namespace ql::vt {

struct VtSwitches {
  // A line filled to its last usable column wraps at once, so a wrap is
  // never pending.
  bool wrapAtOnce = false;
  // Resets turn autowrap on.
  bool autowrapAfterReset = false;
  // With Autoscroll off, an index at the region bottom moves the cursor to
  // the region top instead of scrolling.
  bool indexWrapsWithoutAutoscroll = false;
  // Erase in display works inside the scrolling region and homes the cursor
  // after erasing the whole region.
  bool eraseDisplayInRegion = false;
  // ANSI mode 53 switches between 132 and 80 columns.
  bool ansiMode53SwitchesColumns = false;
  // Every SGR starts from the default attribute.
  bool sgrStartsFromDefault = false;
  // The designations of 96-character sets (ESC "-", "." and "/") are
  // ignored.
  bool ignore96Designations = false;
  // 8-bit host characters keep their eighth bit in VT52 and VT100 modes.
  bool keepEighthBit = false;
  // When the screen loses rows while the cursor is on its last row, the old
  // screen first scrolls up by the rows lost.
  bool scrollUpOnShrink = false;
  // SGR 30 to 37 colour the background and 40 to 47 the foreground.
  bool sgrColoursSwapped = false;
  // SGR 10 and 11 leave the printable range as it is.
  bool sgrKeepsPrintableRange = false;
  // The hard reset removes the user-defined keys, locked or not.
  bool resetClearsUserKeys = false;
  // Text output keeps the last character of every run, which REP repeats.
  bool remembersLastCharacter = false;
};

// What the hard reset sets where the builds differ.
struct VtResetValues {
  int32_t operatingMode = 52;
  int32_t suppCharSet = 5;
  int32_t lines = 24;
  int32_t columns = 80;
  // The terminal id, whose primary DA answer becomes the live one.
  int32_t termId = 3;
};

// Behaviours of the keyboard and the answers where the builds differ.
struct VtFeatures {
  // The status line below the screen (indicator and host-writable).
  bool statusLine = true;
  // The Compose Key and compose sequences.
  bool compose = true;
  // Key strings typed by macros and scripts pass the keyboard lock while
  // MacrosBypassKbLock is on.
  bool macrosBypassKeyboardLock = false;
  // The answerback is taken from the Answerback property.
  bool answerbackFromProperties = true;
  // A change of SuppCharSet swaps the supplemental sets in force.
  bool supplementalSwap = true;
};

// Emulation keys that the engine handles itself (0: the build has none).
struct VtLocalKeys {
  int16_t compose = 0;
  int16_t holdScreen = 0;
  int16_t answerback = 0;
  int16_t printScreen = 0;
  int16_t ctrlPrintScreen = 0;
  int16_t breakKey = 0;
};

// A DECUDK key selector (the VT function-key number) and the emulation key
// it programs.
struct UdkSelector {
  int32_t selector;
  int16_t key;
};

// The keys a DECUDK clear removes: first to last, or, with selectorKeys,
// the keys of the selector table in its order.
struct UdkClearRange {
  int16_t first = kKeyShiftF6;
  int16_t last = kKeyShiftF20;
  bool selectorKeys = false;
};

// A function key the host may define with ESC "R": the identifier character
// and the emulation key it names.
struct FunctionKeyId {
  char16_t identifier;
  int16_t key;
};

// The keys a host's function-key definition (ESC "R" "C" ...) may define:
// one table per level, "0" the unshifted keys and "1" the shifted ones.
struct FunctionKeyIds {
  std::span<const FunctionKeyId> unshifted;
  std::span<const FunctionKeyId> shifted;
};

// A row of a build's second key table: the key and two empty texts.
#pragma pack(push, 1)
struct VtKeyDescription {
  uint32_t key;
  const char16_t* text1;
  const char16_t* text2;
  uint32_t flags;
};
#pragma pack(pop)
static_assert(sizeof(VtKeyDescription) == 24);

// A build's second key table from its key names (ended by code -1): a row for
// each key in the same order, then the end row (key -1), by which those who
// walk the table find its end.
template <size_t N>
constexpr std::array<VtKeyDescription, N> KeyDescriptionsOf(const EmKeyListEntry (&names)[N]) {
  std::array<VtKeyDescription, N> rows{};
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = {static_cast<uint32_t>(names[i].id), u"", u"", 0};
  return rows;
}

// The engine's one property group, in section "VTProperties".
inline constexpr TPropertyGroupDef kVtPropertyGroups[] = {{u"VTProperties", u"VTProperties"}};

// The property set of a build: its definitions (ended by an empty record),
// its dialog groups, its module word, defaults, and the groups whose
// sections its definitions are kept in.
struct VtPropertyTable {
  std::span<const TPropertyDef> definitions;
  std::span<const TPropertyDialogGroup> dialogGroups;
  const char16_t* moduleWord = u"strat105";
  // The default terminal id; the default DA answer text is its answer.
  int32_t defaultTermId = 3;
  // The defaults of a new configuration where the builds differ.
  int32_t defaultOperatingMode = 52;
  bool defaultAutowrap = false;
  bool defaultAutoscroll = false;
  std::span<const TPropertyGroupDef> groups = kVtPropertyGroups;
};

// A character map of the build: its name and built-in translation of the
// codes first to first + size - 1.
struct VtCharMapSource {
  const char16_t* name;
  std::span<const uint16_t> defaults;
  uint16_t first;
};

// How a designation's final character chooses the set (see the engine's
// designation rules).
enum class DesignationKind : uint8_t {
  kMap,                        // always the named map
  kMapInVt100,                 // the named map in VT100 mode, else none
  kUserSupplemental,           // DEC Supplemental or ISO Latin by SuppCharSet
  kMultinationalSupplemental,  // DEC Supplemental for G1 to G3 when multinational
  kBritish,                    // the "A" rule
  kNational,                   // a national replacement set in national mode
  kMapOutsideVt100,            // the named map, none in VT52 and VT100 modes
  kNationalOutsideVt100,       // kNational, none in VT52 and VT100 modes
};

struct DesignationRule {
  char16_t final;
  DesignationKind kind;
  // The map of kMap and kMapInVt100; the national language of the others.
  const char16_t* name;
};

// Fixed default character sets, in place of the engine's rule (the lower set
// in G0 and G1, the supplemental or graphics set in G2 and G3, G2 in GR).
struct VtDefaultCharsets {
  const char16_t* g0;
  // G1 with 7-bit and with 8-bit controls.
  const char16_t* g1SevenBit;
  const char16_t* g1EightBit;
  const char16_t* g2;
  const char16_t* g3;
  int32_t grIndex;
};

// An ISO 8859 part a 96-character designation names by its final character.
struct IsoPartName {
  char16_t final;
  const char16_t* name;
};

// The 96-character designations of a build that gives them rules of their
// own: ESC "-" F and ESC "/" F put the upper map into G1 or G3 and make the
// part F names (the other name for an unlisted F) the national-language
// name; ESC "." F puts the G2 map into G2 whatever F is.
struct Vt96Designations {
  const char16_t* upperMap;
  std::span<const IsoPartName> parts;
  const char16_t* otherPart;
  const char16_t* g2Map;
};

// A toggle of G0 between two sets (CSI "5v"), acting only in the operating
// mode named, with 7-bit controls and G0 invoked into GL.
struct VtNationalToggle {
  int32_t operatingMode;
  const char16_t* offSet;
  const char16_t* onSet;
};

// Emulation keys whose strings follow settings (0: the build has no such
// key).
struct VtModeKeys {
  int16_t backspace;
  int16_t tilde;
  int16_t leftQuote;
};

// Where the engine's key-string tables (vtkeystrings.h) stand in a build's
// list, and the build's own function-key tables.
struct VtKeyTablePlaces {
  // The build's own tables stand between the control keys (table 0) and the
  // engine's other tables, which move on by this many places.
  int32_t ownTablesAfterControl = 0;
  // A second family of function-key tables, for 7-bit and 8-bit controls,
  // that WangPrivateKeys chooses in place of the engine's edit tables; -1
  // when the build has none.
  int32_t privateFunctionKeys7 = -1;
  int32_t privateFunctionKeys8 = -1;
};

// What a modifier held with a key adds in scancode mode: the prefix sent
// before the key's code, and the break codes sent when the modifier is
// released with 7-bit and with 8-bit controls.
struct ScancodeModifier {
  uint32_t shiftBit;
  uint16_t pcKeyBit;
  char16_t prefix;
  std::u16string_view break7;
  std::u16string_view break8;
};

// A keyboard that, while ScancodeMode is on, sends the host the terminal's
// scancode sequences in place of key strings: by emulation key for 7-bit
// and 8-bit controls, by PC virtual-key code for keys without an emulation
// key, and the modifiers in order of precedence (the last held wins the
// prefix).
struct VtScancodes {
  std::span<const KeyStringEntry> keys7;
  std::span<const KeyStringEntry> keys8;
  std::span<const KeyStringEntry> pcKeys;
  std::span<const ScancodeModifier> modifiers;
};

struct VtProfile {
  // Identity: the module's file name (also the property-set module word),
  // its module word, the emulation's name and the build variant code.
  const char16_t* shortName = u"";
  const char16_t* moduleName = u"";
  const char16_t* emulationName = u"";
  int32_t variant = 0;

  VtSwitches switches;
  VtResetValues reset;
  VtFeatures features;
  // The terminal-type pair announced whatever the settings say; null names
  // choose the pair by operating mode and terminal id.
  const char16_t* fixedTerminalType = nullptr;
  const char16_t* fixedTerminalTypeLong = nullptr;
  // The secondary device attributes answer after CSI.
  const char16_t* secondaryAttributes = u">24;12;0c";
  // The second value of the screen-properties record sent at start.
  int32_t screenPropertiesCode = 151;

  // Character sets: the maps in slot order, the map of G0 and G1 after a
  // reset and the designation rules.
  std::span<const VtCharMapSource> charMaps;
  const char16_t* defaultLowerSet = u"ASCII";
  // Replaces the rule of defaultLowerSet when set.
  const VtDefaultCharsets* fixedDefaultCharsets = nullptr;
  std::span<const DesignationRule> designations;
  // Rules of the 96-character designations; null: those of `designations`.
  const Vt96Designations* designations96 = nullptr;
  // Null: the build has no national toggle.
  const VtNationalToggle* nationalToggle = nullptr;

  // Keys: the default key-string tables in search order, the keys whose
  // strings follow settings, the key map, key names and second key table.
  std::span<const DefaultKeyStringTable> keyStrings;
  VtModeKeys modeKeys{};
  VtKeyTablePlaces keyTablePlaces{};
  VtLocalKeys localKeys{};
  // Null: the build has no scancode mode.
  const VtScancodes* scancodes = nullptr;
  // DECUDK selectors; empty: the build has no user-defined keys.
  std::span<const UdkSelector> udkSelectors;
  UdkClearRange udkClearKeys;
  // The keys ESC "R" may define; empty tables: none.
  FunctionKeyIds functionKeyIds;
  const KeyPair* keyMap = nullptr;
  const EmKeyListEntry* keyNames = nullptr;
  const void* secondKeyTable = nullptr;

  VtPropertyTable properties;

  // The parser: the four sequence tables, the dispatch table and the default
  // tab stops (ended by a negative column).
  std::span<const SequenceTableSource> sequenceTables;
  std::span<const DispatchEntry> dispatch;
  std::span<const int32_t> defaultTabs;
};

}  // namespace ql::vt
