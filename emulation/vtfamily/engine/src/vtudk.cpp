// User-defined keys (DECUDK): the host loads the strings of the keys the
// build lets it program, as "selector/hex bytes" definitions separated by
// ";" and ended by ESC "\".
#include <algorithm>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "framework/text/utf16.h"
#include "framework/textutil.h"
#include "vtengine/vt.h"

namespace {

constexpr size_t kMaxDefinitionBytes = 64;
// The keys a load clears: Shift F6 to Shift F20.
constexpr int32_t kFirstUserKey = 49;
constexpr int32_t kLastUserKey = 63;

enum UdkState : int32_t {
  kSkipping = -1,  // a definition being skipped, up to ";" or ESC
  kBetween = 0,
  kFirstDigit = 1,
  kSecondDigit = 2,
  kSlash = 3,
  kHexDigits = 4,
  kAfterEscape = 5,
};

bool IsControl(uint8_t c) { return c < 0x20 || (c >= 0x80 && c < 0xA0); }

}  // namespace

// While the keys are locked the definitions are read and dropped, so that
// they never show as text.
void VT::BeginUserKeys(bool clear, int32_t lock) {
  if (profile_.udkSelectors.empty()) return;
  if (KeydefsLocked) {
    udkState_ = kSkipping;
    Session().SetNextCharHook(&VT::UserKeysHook);
    return;
  }
  if (clear)
    for (int32_t key = kFirstUserKey; key <= kLastUserKey; ++key) Session().RemoveKeyString(key);
  if (lock != 0 && lock != 1) return;
  if (lock == 0) KeydefsLocked = true;
  udkState_ = kFirstDigit;
  udkCount_ = 0;
  Session().SetNextCharHook(&VT::UserKeysHook);
}

void VT::UserKeysHook(EmulSession& session, uint8_t character) {
  if (auto* vt = dynamic_cast<VT*>(session.Emulation())) vt->ParseUserKeys(character);
}

void VT::ParseUserKeys(uint8_t c) {
  bool again = true;
  // A control other than ESC ends the load; the definition in hand is
  // dropped.
  if (IsControl(c) && c != kEsc && udkState_ != kAfterEscape) {
    udkState_ = kFirstDigit;
    return;
  }
  if (udkState_ >= kFirstDigit && udkState_ <= kSlash && (c == u';' || c == kEsc)) udkState_ = kBetween;
  switch (udkState_) {
    case kSkipping:
      if (c == u';') udkState_ = kFirstDigit;
      if (c == kEsc) udkState_ = kAfterEscape;
      break;
    case kFirstDigit:
      if (c >= u'1' && c <= u'3') {
        udkTens_ = (c - u'0') * 10;
        udkState_ = kSecondDigit;
      } else {
        udkState_ = kSkipping;
      }
      break;
    case kSecondDigit: {
      const int32_t selector = udkTens_ + (c - u'0');
      const auto& selectors = profile_.udkSelectors;
      const auto found = std::find_if(selectors.begin(), selectors.end(),
                                      [selector](const ql::vt::UdkSelector& s) { return s.selector == selector; });
      if (c < u'0' || c > u'9' || found == selectors.end()) {
        udkState_ = kSkipping;
      } else {
        udkKey_ = found->key;
        udkState_ = kSlash;
      }
      break;
    }
    case kSlash:
      if (c == u'/') {
        udkHighNibble_ = true;
        udkCount_ = 0;
        udkState_ = kHexDigits;
      } else {
        udkState_ = kSkipping;
      }
      break;
    case kBetween:
    case kHexDigits:
      if (ql::IsHexDigit(c)) {
        const auto nibble = static_cast<uint8_t>(::HexDigitValue(c));
        if (udkHighNibble_) {
          udkByte_ = static_cast<uint8_t>(nibble << 4);
        } else if (udkCount_ < static_cast<int32_t>(kMaxDefinitionBytes)) {
          udkBytes_[udkCount_++] = static_cast<char16_t>(udkByte_ | nibble);
        }
        udkHighNibble_ = !udkHighNibble_;
      } else if (c == u';' || c == kEsc) {
        // The bytes as they came: no escapes of the key-string text apply.
        if (udkState_ == kHexDigits) {
          Session().RemoveKeyString(udkKey_);
          Session().AddKeyString(udkKey_, udkBytes_.data(), udkCount_);
        }
        udkState_ = c == kEsc ? kAfterEscape : kFirstDigit;
      } else {
        udkState_ = kSkipping;
      }
      break;
    case kAfterEscape:
    default:
      udkState_ = kFirstDigit;
      again = false;
      break;
  }
  if (again) Session().SetNextCharHook(&VT::UserKeysHook);
}
