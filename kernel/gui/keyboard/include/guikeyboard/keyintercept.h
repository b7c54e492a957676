// An HLLAPI client's keystroke intercept: which keys it takes (the AID keys
// only, or all), where it hears of a waiting keystroke, and the ring of up
// to 99 keystrokes it has not read yet, each a narrow text of at most four
// bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/displaymessages.h"
#include "api/kernelmessages.h"
#include "platform/messages.h"

namespace ql {

class KeyIntercept {
 public:
  // Modes: none, the AID keys only ('D'), every key ('L').
  static constexpr int32_t kOff = 0;
  static constexpr int32_t kAidKeys = 'D';
  static constexpr int32_t kAllKeys = 'L';
  static constexpr int32_t kSlots = 100;
  static constexpr size_t kTextBytes = 4;

  // The three values as given; the keystrokes queued stay.
  void Set(int32_t mode, uint64_t notification, HWND clientWindow);
  int32_t Mode() const { return mode_; }

  // What the intercept makes of a key with its entry of the key-mnemonic
  // table (null: none) and its character (kKeyPressNoCharacter: none):
  // while it runs, for every key in mode 'L' and for an AID key in mode 'D',
  // the entry's text (narrow) or else the character's low byte is queued
  // and the key is taken (true), even when the ring is full. Any other key
  // goes on (false).
  bool Take(const KeyNameEntry* entry, int16_t character);
  // Queues the text (its first four bytes); a full ring drops it. A client
  // window with a notification value hears of a queued keystroke
  // (kHllapiNotice, wParam the value, lParam 0).
  void Queue(std::string_view text);
  // The oldest keystroke, taken from the ring; none while it is empty.
  std::optional<std::string> Next();

 private:
  int32_t mode_ = kOff;
  uint64_t notification_ = 0;
  HWND clientWindow_ = nullptr;
  std::array<std::array<char, kTextBytes + 1>, kSlots> ring_{};
  int32_t read_ = 0;
  int32_t write_ = 0;
};

// The first entry of a key-mnemonic table (ended by an entry without a
// positive key code or without a name) for the emulation key; null for no
// table, key 0 or no match.
const KeyNameEntry* FindKeyMnemonicOfKey(const KeyNameEntry* table, int32_t emulationKey);

}  // namespace ql
