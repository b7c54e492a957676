// The loader of user-defined keys (DECUDK): reads the host's definitions,
// "selector/hex bytes" separated by ";" and ended by ESC "\", one character
// at a time, and hands over each key's bytes as its definition completes.
// A control other than ESC ends the load; a definition in error (an unknown
// selector, a character out of place) is skipped up to the next ";".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "vtengine/vtprofile.h"

namespace ql::vt {

// A definition read whole: the emulation key and its string, the bytes as
// they came (no escapes of the key-string text apply).
struct UserKeyDefinition {
  int16_t key;
  std::u16string_view bytes;
};

class UserKeyLoader {
 public:
  static constexpr size_t kMaxDefinitionBytes = 64;

  // The selectors the build lets the host program.
  explicit UserKeyLoader(std::span<const UdkSelector> selectors) : selectors_(selectors) {}

  // Starts a load; a locked one reads its definitions only to drop them,
  // so that they never show as text.
  void Begin(bool locked);

  // What one character of the load did: whether the load goes on (the next
  // character is the loader's too) and the definition it completed, if any
  // (its bytes live until the next character).
  struct Step {
    bool more;
    std::optional<UserKeyDefinition> defined;
  };
  Step Take(uint8_t c);

 private:
  enum class State {
    kLocked,       // every definition dropped, up to the end of the load
    kSkipping,     // a definition in error, up to ";" or ESC
    kBetween,      // after a definition's ";" or ESC in its selector
    kFirstDigit,   // the selector's tens
    kSecondDigit,  // the selector's units
    kSlash,
    kHexDigits,
    kAfterEscape,  // the character after ESC ends the load
  };

  std::span<const UdkSelector> selectors_;
  State state_ = State::kFirstDigit;
  int32_t tens_ = 0;
  int16_t key_ = 0;
  bool highNibble_ = true;
  uint8_t byte_ = 0;
  std::array<char16_t, kMaxDefinitionBytes> bytes_{};
  size_t count_ = 0;
};

}  // namespace ql::vt
