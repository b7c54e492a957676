// The ICL 7561 keyboard: its 36 emulation keys with their names, the
// default map from PC keys and the second key table. The module has no
// default key strings; a key sends text to the host only through the
// session's own key strings, or through the actions that transmit.
#pragma once

#include <cstdint>
#include <span>

#include "emulbase/keys.h"

namespace ql::term7561 {

enum : int16_t {
  kKeySend = 1,
  kKeyNextField = 2,
  kKeyPrevField = 3,
  kKeyPrintAll = 4,
  kKeyClearScreen = 5,
  kKeyCursorUp = 6,
  kKeyCursorDown = 7,
  kKeyCursorLeft = 8,
  kKeyCursorRight = 9,
  kKeyForceSend = 10,
  kKeyBackspace = 11,
  kKeyDelete = 12,
  kKeyInsert = 13,
  kKeyDeleteLine = 14,
  kKeyEraseField = 15,
  kKeyMoveSom = 16,
  kKeyTypedNewLine = 17,
  kKeySendSingleChar = 18,
  kKeyFirstNonSpace = 19,
  kKeyAfterLastNonSpace = 20,
  kKeyForwardWord = 21,
  kKeyBackwardWord = 22,
  kKeyDeleteSpaces = 23,
  kKeyRowStart = 24,
  kKeyRowEnd = 25,
  kKeyInsertLine = 26,
  kKeyDelete80 = 27,
  kKeyInsert80 = 28,
  kKeyMoveToSom = 29,
  kKeyNextLine = 30,
  kKeySelectiveClear = 31,
  kKeyPrintSomToCursor = 32,
  kKeyClearTypeAhead = 33,
  kKeyEraseLineFromCursor = 34,
  kKeyEraseFieldFromCursor = 35,
  kKeyClearLine = 141,
};
inline constexpr size_t kKeyCount = 36;
inline constexpr size_t kKeyMapPairs = 43;

// Ended by key -1.
std::span<const EmKeyListEntry> KeyNames();
// Ended by PC key 0.
std::span<const KeyPair> KeyMap();
std::span<const EmKeyDescriptionEntry> KeyDescriptions();

}  // namespace ql::term7561
