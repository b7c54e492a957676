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
};

}  // namespace ql::stratus
