// Compose sequences of the VT keyboard.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ql::vt {

struct ComposeEntry {
  std::u16string_view sequence;
  // Another order of the same two characters; empty when none.
  std::u16string_view alternative;
  uint8_t result;
};

// The main table, and the tables of the ISO Latin and DEC Supplemental
// user-preferred sets.
std::span<const ComposeEntry> MainComposeTable();
std::span<const ComposeEntry> IsoLatinComposeTable();
std::span<const ComposeEntry> DecSupplementalComposeTable();

// The character the pair composes with the user-preferred set (6 ISO Latin,
// else DEC Supplemental); -1 when the pair composes nothing.
int32_t ComposeCharacter(char16_t first, char16_t second, int32_t suppCharSet);

// A compose sequence in progress: after the Compose Key the next two
// printable characters typed give one character.
class Composer {
 public:
  // The Compose Key: a sequence begins.
  void Begin() { state_ = State::kFirst; }
  void Reset() { state_ = State::kIdle; }

  enum class Outcome {
    kPassed,    // no sequence under way, or a key that types no printable
                // character, which ends it: the key goes on as typed
    kKept,      // the first character
    kComposed,  // the sequence ended with `character`
    kNoMatch,   // the sequence ended with a pair that composes nothing
  };
  struct Step {
    Outcome outcome;
    char16_t character;
  };
  // A typed key (its PC key code; the character is the low byte), with the
  // user-preferred set as for ComposeCharacter.
  Step Take(uint16_t pcKey, int32_t suppCharSet);

 private:
  enum class State { kIdle, kFirst, kSecond };
  State state_ = State::kIdle;
  char16_t first_ = 0;
};

}  // namespace ql::vt
