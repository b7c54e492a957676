// What one build of the Stratus engine is: its identity, the values in which
// its resets differ and its tables. The engine reads the profile it was made
// with and never asks which build it is.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "api/records.h"
#include "emulbase/emulsession.h"
#include "emulbase/keys.h"
#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencetable.h"

namespace ql::stratus {

// What the terminal does with a key before the base sends its string: it
// programs it, leaves it to the base, acts with it locally in local edit,
// or runs a function of its own.
enum class KeyClass : uint8_t { kProgrammable, kToHost, kLocalEdit, kLocalFunction };
struct KeyClassRange {
  int16_t first;
  int16_t last;
  KeyClass keyClass;
};

// The functions a key of class kLocalFunction runs.
enum class LocalFunction : uint8_t { kBreak, kLocalEscape, kPause, kEscape, kClearStatus };
struct LocalFunctionEntry {
  int16_t key;
  LocalFunction function;
};

struct KeyRange {
  int16_t first;
  int16_t last;
};

// The keyboard of a build: its emulation keys with their names, the second
// key table, the default map from PC keys and the default key strings; the
// keys' classes and the designators the host names keys by.
struct StratusKeyTables {
  // Ended by id -1.
  const EmKeyListEntry* names = nullptr;
  // A row of empty texts for each key name, in the same order, and the end
  // row.
  std::span<const EmKeyDescriptionEntry> descriptions;
  // Ended by PC key 0.
  const KeyPair* map = nullptr;
  // The default key-string tables in search order, as they stand at start:
  // the two function-key tables (kFunctionKeyTables) one enabled, one not.
  std::span<const DefaultKeyStringTable> strings;
  // A key in none of the ranges is programmable.
  std::span<const KeyClassRange> classes;
  std::span<const LocalFunctionEntry> localFunctions;
  // The keys a locked keyboard still passes.
  std::span<const KeyRange> passLock;
  // The host's designators of the editing keys, and of the function keys
  // in the TeleVideo 950's identity and in the build's own.
  CodePairTable editDesignators{0, nullptr};
  CodePairTable tvi950FunctionDesignators{0, nullptr};
  CodePairTable functionDesignators{0, nullptr};
  // The function keys ESC | programs, in the order sequential loading
  // fills them.
  std::span<const int16_t> programmableKeys;
};

// The default key-string tables of function-key sets 1 and 2; exactly one
// of them is enabled at a time.
inline constexpr int32_t kFunctionKeyTables[] = {2, 3};

// What a full reset puts into force where the builds differ.
struct StratusResetValues {
  bool enhancements = false;  // EnhMode
  bool upperInfoLine = true;  // UpperInfoLine
};

// U+2502 every fifth position of the mode text.
inline constexpr int8_t kEveryFifthPosition[] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65};

// Where the status line's mode text puts each indicator (-1: not shown),
// and its separators; by default the STRAT102's.
struct ModeTextLayout {
  std::span<const int8_t> separators = kEveryFifthPosition;
  int8_t print = 16;
  int8_t monitor = 21;
  int8_t edit = 26;
  int8_t insert = 31;
  int8_t pageMode = 34;
  int8_t lock = 36;
  int8_t protect = 41;
  int8_t graphics = 46;
  int8_t comm = 52;
  int8_t writeProtect = -1;
  int8_t dimSwap = -1;
  int8_t send = 66;
};

// The named ways a build's terminal acts otherwise than another's.
struct StratusBehaviour {
  // Rows are counted without the protected rows above them, and a cursor
  // moved onto a protected row goes past it; otherwise rows are the
  // screen's and only protected cells are skipped.
  bool logicalRows = true;
  // The upper information line can be shown above the screen
  // (UpperInfoLine, offered in the dialogs); otherwise the screen starts at
  // the display's first row.
  bool upperInfoLine = true;
  // The user line (ESC f, ESC _ 1) is drawn as it loads onto the row below
  // the screen, ESC g and ESC h show and hide it, and ESC _ 0 drops a
  // counted text; otherwise the loads of parser mode 7 fill the line
  // buffers the upper information and bottom user lines show.
  bool directUserLine = false;
  // ESC ] c loads the editing keys; otherwise its 60 characters are taken
  // and dropped.
  bool loadKeyStrings = true;
  // With EnhMode, ESC \ c takes one more character and keeps the page
  // size.
  bool enhancedPageSize = false;
  // Erasing to the page's end in protect mode protects the erased cells
  // while write-protect mode is on.
  bool erasureKeepsWriteProtect = false;
  // In write-protect mode erased cells become protected only in protect
  // mode or with the build's own identity; otherwise whenever write-protect
  // mode is on.
  bool erasureProtectsByIdentity = false;
  // Erasing to the page's end in protect mode leaves protect mode on;
  // otherwise it ends it.
  bool erasureKeepsProtectMode = false;
  // The end of the screen selects the next page only with the build's own
  // identity; otherwise with any identity.
  bool nextPageByIdentity = false;
};

struct StratusProfile {
  // The module's file name, its module word (the sections of its settings
  // in key-map and character-map files) and the terminal's name.
  const char16_t* shortName = u"";
  const char16_t* moduleWord = u"";
  const char16_t* terminalName = u"";
  // The help file the property set's metadata names.
  const char16_t* helpFile = u"";
  // The identity the terminal answers the host's request with: its own, and
  // the TeleVideo 950's of compatibility index 1. Both reach the host as
  // they stand.
  std::u16string_view identity;
  std::u16string_view tvi950Identity = u"950 R.0,1\r";
  // The terminal types a comms module announces, by compatibility index
  // (own, TeleVideo 950's, third): the last announces none.
  std::u16string_view terminalTypes[3] = {u"", u"tvi950", u""};
  // The captions of the error boxes: when the terminal cannot start, and
  // when it runs out of memory later.
  const char16_t* startFailureCaption = u"";
  const char16_t* errorCaption = u"";

  StratusKeyTables keys;
  StratusResetValues reset;
  StratusBehaviour behaviour;
  ModeTextLayout modeText;
  // The host's sequences by parser mode and the control functions they
  // reach.
  std::span<const SequenceTableSource> sequences;
  std::span<const DispatchEntry> dispatch;
};

}  // namespace ql::stratus
