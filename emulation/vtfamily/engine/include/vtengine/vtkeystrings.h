// The VT engine's default key-string tables: their fixed order, which the
// mode switches address by position, the standard contents, and the keypad,
// cursor and Enter/Return tables made from a build's own key ids.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "emulbase/keys.h"

namespace ql::vt {

enum KeyTable : int32_t {
  kControlKeyStrings = 0,
  kEditKeyStrings7 = 1,
  kEditKeyStrings8 = 2,
  kKeypadAppStrings7 = 3,
  kKeypadAppStrings8 = 4,
  kKeypadAppStringsVT52 = 5,
  kKeypadNumericStrings = 6,
  kEnterCRString = 7,
  kEnterCRLFString = 8,
  kReturnCRString = 9,
  kReturnCRLFString = 10,
  kCursorStrings7 = 11,
  kCursorStrings8 = 12,
  kCursorAppStrings7 = 13,
  kCursorAppStrings8 = 14,
  kCursorStringsVT52 = 15,
  kKeyTableCount = 16,
};

// Emulation keys of the standard key set that the engine names.
inline constexpr int16_t kKeyUpArrow = 26;
inline constexpr int16_t kKeyDownArrow = 27;
inline constexpr int16_t kKeyLeftArrow = 28;
inline constexpr int16_t kKeyRightArrow = 29;
inline constexpr int16_t kKeyBackspace = 31;
inline constexpr int16_t kKeyReturn = 32;
inline constexpr int16_t kKeyNumPad0 = 34;
inline constexpr int16_t kKeyNumPadPeriod = 44;
inline constexpr int16_t kKeyNumPadMinus = 45;
inline constexpr int16_t kKeyNumPadComma = 46;
inline constexpr int16_t kKeyNumPadEnter = 47;
inline constexpr int16_t kKeyCompose = 48;
inline constexpr int16_t kKeyShiftF6 = 49;
inline constexpr int16_t kKeyShiftF20 = 63;
inline constexpr int16_t kKeyHoldScreen = 64;
inline constexpr int16_t kKeyAnswerback = 65;
inline constexpr int16_t kKeyPrintScreen = 66;
inline constexpr int16_t kKeyCtrlPrintScreen = 67;
inline constexpr int16_t kKeyBreak = 68;
inline constexpr int16_t kKeyTilde = 69;
inline constexpr int16_t kKeyLeftQuote = 70;

// The sixteen tables of the standard key set with their initial flags.
std::span<const DefaultKeyStringTable> StandardKeyStrings();

// A build's numeric keypad, cursor keys, Enter and Return: the keys whose
// strings are the same in every build, from kKeypadAppStrings7 to
// kCursorStringsVT52.
struct VtPadKeys {
  int16_t numPad0;  // NP 0 to NP 9: this key and the nine after it
  int16_t numPadPeriod;
  int16_t numPadMinus;
  int16_t numPadComma;              // "l" in application mode
  char16_t numPadCommaText = u',';  // what it sends in numeric mode
  int16_t numPadEnter;
  int16_t returnKey;
  int16_t upArrow;
  int16_t downArrow;
  int16_t leftArrow;
  int16_t rightArrow;
};

inline constexpr VtPadKeys kStandardPadKeys = {kKeyNumPad0,   kKeyNumPadPeriod, kKeyNumPadMinus, kKeyNumPadComma,
                                               u',',          kKeyNumPadEnter,  kKeyReturn,      kKeyUpArrow,
                                               kKeyDownArrow, kKeyLeftArrow,    kKeyRightArrow};

// The tables from kKeypadAppStrings7 to kCursorStringsVT52 and how many
// strings each holds.
inline constexpr size_t kPadTableCount = kCursorStringsVT52 - kKeypadAppStrings7 + 1;
inline constexpr std::array<size_t, kPadTableCount> kPadTableSizes = {14, 14, 14, 13, 1, 1, 1, 1, 4, 4, 4, 4, 4};
inline constexpr size_t kPadStringCount = 79;
static_assert([] {
  size_t count = 0;
  for (const size_t size : kPadTableSizes) count += size;
  return count;
}() == kPadStringCount);

// One string of the pad tables, held where the tables can point at it.
struct VtPadString {
  uint16_t key = 0;
  std::array<char16_t, 3> units{};
  size_t length = 0;
};

// The pad tables' strings for the keys, table after table.
constexpr std::array<VtPadString, kPadStringCount> PadStrings(const VtPadKeys& keys) {
  std::array<VtPadString, kPadStringCount> strings{};
  size_t next = 0;
  const auto add = [&](int16_t key, std::u16string_view text, char16_t last = 0) {
    VtPadString& string = strings[next++];
    string.key = static_cast<uint16_t>(key);
    for (const char16_t unit : text) string.units[string.length++] = unit;
    if (last != 0) string.units[string.length++] = last;
  };
  const auto numPad = [&](int16_t digit) { return static_cast<int16_t>(keys.numPad0 + digit); };
  // Application keypad: ESC O, SS3 or ESC ? and p to y for NP 0 to 9.
  for (const std::u16string_view prefix : {u"\x1BO", u"\x8F", u"\x1B?"}) {
    for (int16_t digit = 0; digit < 10; ++digit) add(numPad(digit), prefix, static_cast<char16_t>(u'p' + digit));
    add(keys.numPadPeriod, prefix, u'n');
    add(keys.numPadMinus, prefix, u'm');
    add(keys.numPadComma, prefix, u'l');
    add(keys.numPadEnter, prefix, u'M');
  }
  for (int16_t digit = 0; digit < 10; ++digit) add(numPad(digit), {}, static_cast<char16_t>(u'0' + digit));
  add(keys.numPadPeriod, u".");
  add(keys.numPadComma, {}, keys.numPadCommaText);
  add(keys.numPadMinus, u"-");
  add(keys.numPadEnter, u"\r");
  add(keys.numPadEnter, u"\r\n");
  add(keys.returnKey, u"\r");
  add(keys.returnKey, u"\r\n");
  for (const std::u16string_view prefix : {u"\x1B[", u"\x9B", u"\x1BO", u"\x8F", u"\x1B"}) {
    add(keys.upArrow, prefix, u'A');
    add(keys.downArrow, prefix, u'B');
    add(keys.leftArrow, prefix, u'D');
    add(keys.rightArrow, prefix, u'C');
  }
  return strings;
}

template <VtPadKeys kKeys>
inline constexpr std::array<VtPadString, kPadStringCount> kPadStrings = PadStrings(kKeys);

template <VtPadKeys kKeys>
inline constexpr std::array<KeyStringEntry, kPadStringCount> kPadEntries = [] {
  std::array<KeyStringEntry, kPadStringCount> entries{};
  for (size_t i = 0; i < kPadStringCount; ++i) {
    const VtPadString& string = kPadStrings<kKeys>[i];
    entries[i] = {string.key, std::u16string_view(string.units.data(), string.length)};
  }
  return entries;
}();

// A build's key-string tables: `leading` (the control keys, the function or
// edit keys and any tables of the build's own), then the pad tables of its
// keys, of which only numeric keypad starts enabled.
template <VtPadKeys kKeys, size_t N>
constexpr std::array<DefaultKeyStringTable, N + kPadTableCount> KeyStringTables(
    const DefaultKeyStringTable (&leading)[N]) {
  std::array<DefaultKeyStringTable, N + kPadTableCount> tables{};
  for (size_t i = 0; i < N; ++i) tables[i] = leading[i];
  const std::span<const KeyStringEntry> entries = kPadEntries<kKeys>;
  size_t first = 0;
  for (size_t table = 0; table < kPadTableCount; ++table) {
    const bool numeric = table == kKeypadNumericStrings - kKeypadAppStrings7;
    tables[N + table] = {static_cast<uint16_t>(numeric ? 1 : 0), entries.subspan(first, kPadTableSizes[table])};
    first += kPadTableSizes[table];
  }
  return tables;
}

}  // namespace ql::vt
