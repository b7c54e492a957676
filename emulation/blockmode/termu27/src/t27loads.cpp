/*
 * Decodes loads that arrive one character at a time, carrying either texts for function keys or a
 * counted run of data. Start picks the kind and resets the state; Take then hands each character
 * to TakeKeyByte or TakeDataByte, which share the digit buffer, the prefix flag and the collected
 * text. The Step returned is empty while more is needed, carries a key and its text once one is
 * complete, and has ended set when the load is over. From then on Take only reports ended, until
 * Start is called again.
 */
#include "termu27/t27loads.h"

#include <optional>

namespace ql::t27 {

int32_t HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

namespace {

// Callers pass two or four digits, so value stays at or below 0xFFFF and cannot overflow.
std::optional<int32_t> Hex(const std::u16string& digits) {
  int32_t value = 0;
  for (char16_t c : digits) {
    const int32_t digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + digit;
  }
  return value;
}

// The digits before a key load's first key number, and a data load's.
constexpr size_t kSecondFormPrefix = 3;
constexpr size_t kDataPrefix = 4;
constexpr size_t kKeyNumberDigits = 2;
constexpr size_t kCountDigits = 2;

}  // namespace

// 0x95 gives 1 and 0x9E gives 10, the same results as 0x01 and 0x0A; 0xA5 gives 17 and 0xAE gives
// 26. An unknown number gives 0, and TakeKeyByte still returns the text with it.
int32_t T27Load::KeyOf(int32_t number) {
  if (number >= 0x01 && number <= 0x0A) return number;
  if (number >= 0x95 && number <= 0x9E) return number - 0x94;
  if (number >= 0xA5 && number <= 0xAE) return number - 0xA5 + 17;
  if (number == 0x90) return 54;
  if (number == 0xA0) return 55;
  return 0;
}

void T27Load::Start(Kind kind) {
  kind_ = kind;
  active_ = true;
  digits_.clear();
  collected_.clear();
  prefixTaken_ = kind == Kind::kFunctionKeys;
  digitsWanted_ = kind == Kind::kFunctionKeys ? kKeyNumberDigits
                  : kind == Kind::kFunctionKeysSecondForm ? kSecondFormPrefix
                                                          : kDataPrefix;
  keyNumber_ = -1;
  markSeen_ = false;
  countTaken_ = false;
  due_ = 0;
}

T27Load::Step T27Load::Take(char16_t byte) {
  if (!active_) return {.ended = true};
  if (kind_ == Kind::kFunctionKeys) return TakeKeyByte(byte, u'0');
  if (kind_ == Kind::kFunctionKeysSecondForm) return TakeKeyByte(byte, u'A');
  return TakeDataByte(byte);
}

T27Load::Step T27Load::TakeKeyByte(char16_t byte, char16_t endMark) {
  if (!prefixTaken_) {
    digits_ += byte;
    if (digits_.size() < digitsWanted_) return {};
    prefixTaken_ = true;
    digits_.clear();
    digitsWanted_ = kKeyNumberDigits;
    return {};
  }
  if (keyNumber_ < 0) {
    digits_ += byte;
    if (digits_.size() < kKeyNumberDigits) return {};
    const std::optional<int32_t> number = Hex(digits_);
    // With the end mark '0', the numbers 0x00 to 0x0F close the load and never reach KeyOf.
    const bool ends = digits_[0] == endMark || !number;
    digits_.clear();
    if (ends) {
      active_ = false;
      return {.ended = true};
    }
    keyNumber_ = *number;
    collected_.clear();
    markSeen_ = false;
    return {};
  }
  if (markSeen_) {
    // The byte after the mark ends the key's text.
    Step step;
    step.key = KeyOf(keyNumber_);
    step.text = collected_.substr(0, std::min(collected_.size(), kLongestKeyString));
    keyNumber_ = -1;
    collected_.clear();
    markSeen_ = false;
    return step;
  }
  if (byte == endMark) {
    markSeen_ = true;
    return {};
  }
  collected_ += byte;
  if (collected_.size() >= kMostCollected) {
    // No end within the buffer: nothing is programmed.
    keyNumber_ = -1;
    collected_.clear();
  }
  return {};
}

T27Load::Step T27Load::TakeDataByte(char16_t byte) {
  digits_ += byte;
  // Once due_ is above 0 this must let each character through, because digits_ is emptied after
  // every data character and never fills again.
  if (digits_.size() < digitsWanted_ && due_ == 0) return {};
  if (!prefixTaken_) {
    prefixTaken_ = true;
    const bool number = Hex(digits_).has_value();
    digits_.clear();
    digitsWanted_ = kCountDigits;
    if (!number) {
      active_ = false;
      return {.ended = true};
    }
    return {};
  }
  if (!countTaken_) {
    countTaken_ = true;
    const std::optional<int32_t> count = Hex(digits_);
    digits_.clear();
    if (!count || *count == 0) {
      active_ = false;
      return {.ended = true};
    }
    // A count of "1F" means 31 characters, or 62 for hex data, where each unit takes two digits.
    due_ = kind_ == Kind::kHexData ? *count * 2 : *count;
    return {};
  }
  if (collected_.size() < kMostCollected) collected_ += byte;
  digits_.clear();
  if (--due_ > 0) return {};
  // The data is taken and dropped.
  active_ = false;
  collected_.clear();
  return {.ended = true};
}

}  // namespace ql::t27
