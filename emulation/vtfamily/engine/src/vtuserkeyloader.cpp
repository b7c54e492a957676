/*
 * Reads the body of a DECUDK load one character at a time, as selector/hex pairs separated by
 * semicolons. Begin sets the starting state, and each Take returns a finished definition, if there
 * is one, and whether more characters are wanted. Partial input stays in the loader's fields
 * between calls, so the caller must pass on every character in order until more is false.
 */
#include "vtengine/vtuserkeyloader.h"

#include <algorithm>

#include "framework/controlchars.h"
#include "framework/textutil.h"
#include "text/utf16.h"

namespace ql::vt {
namespace {

bool IsControl(uint8_t c) { return c < 0x20 || (c >= 0x80 && c < 0xA0); }

}  // namespace

// A locked load goes through Take as well, but kLocked only waits for the ESC and yields no
// definitions.
void UserKeyLoader::Begin(bool locked) {
  state_ = locked ? State::kLocked : State::kFirstDigit;
  count_ = 0;
}

// With the standard selectors, 17/4142; goes as follows: 1 and 7 select key 49, the slash opens
// the hex digits, 4 and 1 make 0x41, 4 and 2 make 0x42, and the semicolon returns the two bytes
// for key 49.
UserKeyLoader::Step UserKeyLoader::Take(uint8_t c) {
  // A control other than ESC ends the load; the definition in hand is
  // dropped.
  if (IsControl(c) && c != kEsc && state_ != State::kAfterEscape) {
    state_ = State::kFirstDigit;
    return {false, std::nullopt};
  }
  // A selector cut short, as in 17; without a slash, ends here and defines nothing.
  if ((state_ == State::kFirstDigit || state_ == State::kSecondDigit || state_ == State::kSlash) &&
      (c == u';' || c == kEsc))
    state_ = State::kBetween;
  switch (state_) {
    case State::kLocked:
      if (c == kEsc) state_ = State::kAfterEscape;
      return {true, std::nullopt};
    case State::kSkipping:
      if (c == u';') state_ = State::kFirstDigit;
      if (c == kEsc) state_ = State::kAfterEscape;
      return {true, std::nullopt};
    case State::kFirstDigit:
      if (c >= u'1' && c <= u'3') {
        tens_ = (c - u'0') * 10;
        state_ = State::kSecondDigit;
      } else {
        state_ = State::kSkipping;
      }
      return {true, std::nullopt};
    case State::kSecondDigit: {
      const int32_t selector = tens_ + (c - u'0');
      const auto found = std::find_if(selectors_.begin(), selectors_.end(),
                                      [selector](const UdkSelector& s) { return s.selector == selector; });
      // The digit test is needed besides the search: a colon after 1 computes to 10 + 10 = 20,
      // which is a listed selector.
      if (c < u'0' || c > u'9' || found == selectors_.end()) {
        state_ = State::kSkipping;
      } else {
        key_ = found->key;
        state_ = State::kSlash;
      }
      return {true, std::nullopt};
    }
    case State::kSlash:
      if (c == u'/') {
        highNibble_ = true;
        count_ = 0;
        state_ = State::kHexDigits;
      } else {
        state_ = State::kSkipping;
      }
      return {true, std::nullopt};
    case State::kBetween:
    case State::kHexDigits: {
      if (ql::IsHexDigit(c)) {
        const auto nibble = static_cast<uint8_t>(ql::HexDigitValue(c));
        if (highNibble_) {
          byte_ = static_cast<uint8_t>(nibble << 4);
        } else if (count_ < kMaxDefinitionBytes) {
          bytes_[count_++] = static_cast<char16_t>(byte_ | nibble);
        }
        highNibble_ = !highNibble_;
        return {true, std::nullopt};
      }
      if (c != u';' && c != kEsc) {
        state_ = State::kSkipping;
        return {true, std::nullopt};
      }
      Step step{true, std::nullopt};
      // An ESC completes the last definition just as a semicolon does. Empty hex, as in 17/; gives
      // a definition of no bytes.
      if (state_ == State::kHexDigits) step.defined = UserKeyDefinition{key_, {bytes_.data(), count_}};
      state_ = c == kEsc ? State::kAfterEscape : State::kFirstDigit;
      return step;
    }
    case State::kAfterEscape:
      break;
  }
  // Whatever character follows the ESC, usually the backslash of ST, is consumed and ends the
  // load.
  state_ = State::kFirstDigit;
  return {false, std::nullopt};
}

}  // namespace ql::vt
