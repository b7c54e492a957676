// The session parameters a program sets with function 9 (Set Session
// Parameters): how strings are measured, which attribute bytes copies
// carry, how searches, waits and pauses go. ResetSystem and the library's
// start give the defaults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ql::hllapi {

enum class WaitMode { kTimed, kLong, kNone };    // TWAIT, LWAIT, NWAIT
enum class PauseMode { kFull, kInterruptible };  // FPAUSE, IPAUSE

struct SessionParameters {
  bool attributes = false;          // ATTRB
  bool extendedAttributes = false;  // EAB
  bool translation = true;          // XLATE
  bool endOfTextMode = false;       // STREOT (else STRLEN)
  char endOfText = 0;               // EOT=c
  char escape = '@';                // ESC=c
  bool autoReset = true;            // AUTORESET
  bool searchFrom = false;          // SRCHFROM (else SRCHALL)
  bool searchBackward = false;      // SRCHBKWD (else SRCHFRWD)
  WaitMode wait = WaitMode::kTimed;
  PauseMode pause = PauseMode::kFull;

  // Parameter 2 of the copy and write functions, and of the searches.
  int32_t CopyFlags() const;
  int32_t SearchFlags() const;
  // A string argument's length: the length word, or in STREOT mode the
  // bytes before the first end-of-text character (0 when there is none
  // within the most a request carries).
  size_t EffectiveLength(const char* data, uint16_t lengthWord) const;
  // Whether the string holds the end-of-text character (always in STRLEN
  // mode).
  bool Terminated(const char* data) const;

  // Applies the words of the list (split at blanks and commas; a keyword
  // ends at its first "=", after which EOT and ESC take one character):
  // 0, or 2 when a word is no keyword (the others still apply).
  int32_t Apply(std::string_view list);

 private:
  // 0, or 2 for a word that is no keyword.
  int32_t ApplySessionParameter(std::string_view word);
};

}  // namespace ql::hllapi
