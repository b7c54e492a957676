#include "stratus/functionkeyloader.h"

#include <algorithm>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"

namespace ql::stratus {
namespace {

// The designator of sequential loading, which starts at the second key.
constexpr char16_t kSequential = u'0';
constexpr int32_t kFirstSequentialIndex = 1;
// The designator that empties every key string of the session.
constexpr char16_t kClearAll = u' ';

}  // namespace

FunctionKeyLoader::FunctionKeyLoader(EmulSession& session, std::span<const int16_t> keys,
                                     int32_t (*keyOfDesignator)(const EmulSession&, char16_t))
    : session_(session), keys_(keys), keyOfDesignator_(keyOfDesignator), modes_(keys.size(), 1) {
  Idle();
}

void FunctionKeyLoader::Idle() {
  state_ = kIdle;
  keyIndex_ = -1;
  total_ = 0;
  length_ = 0;
  sequential_ = true;
}

void FunctionKeyLoader::Begin() {
  state_ = kDesignator;
  total_ = 0;
}

void FunctionKeyLoader::Feed(char16_t character) {
  using Step = void (FunctionKeyLoader::*)(char16_t);
  // By state.
  static constexpr std::array<Step, kIdle + 1> kSteps = {
      &FunctionKeyLoader::TakeDesignator, &FunctionKeyLoader::TakeModeDigit, &FunctionKeyLoader::TakeText,
      &FunctionKeyLoader::TakeLiteral,    &FunctionKeyLoader::TakeInError,   &FunctionKeyLoader::TakeWhenIdle,
  };
  const Step step = kSteps[static_cast<size_t>(state_)];
  (this->*step)(static_cast<char16_t>(character & 0xFF));
}

int32_t FunctionKeyLoader::IndexOfKey(int32_t key) const {
  const auto found = std::find(keys_.begin(), keys_.end(), key);
  return found == keys_.end() ? -1 : static_cast<int32_t>(found - keys_.begin());
}

int32_t FunctionKeyLoader::KeyMode(int32_t key) const {
  const int32_t index = IndexOfKey(key);
  return index < 0 ? -1 : modes_[static_cast<size_t>(index)];
}

void FunctionKeyLoader::TakeDesignator(char16_t c) {
  if (c == kClearAll) {
    total_ = 0;
    session_.ClearKeyStrings();
    state_ = kIdle;
    return;
  }
  length_ = 0;
  if (c == kSequential) {
    sequential_ = true;
    keyIndex_ = kFirstSequentialIndex;
    state_ = kModeDigit;
    return;
  }
  sequential_ = false;
  const int32_t key = keyOfDesignator_(session_, c);
  keyIndex_ = key == 0 ? -1 : IndexOfKey(key);
  state_ = keyIndex_ < 0 ? kError : kModeDigit;
}

void FunctionKeyLoader::TakeModeDigit(char16_t c) {
  if (keyIndex_ >= 0 && keyIndex_ < static_cast<int32_t>(modes_.size()))
    modes_[static_cast<size_t>(keyIndex_)] = c - u'0';
  state_ = kText;
}

void FunctionKeyLoader::TakeText(char16_t c) {
  if (c == kDle) {
    state_ = kLiteral;
  } else if (c == kEm) {
    Store();
    state_ = kIdle;
  } else if (c == kFs && sequential_) {
    Store();
    ++keyIndex_;
    length_ = 0;
    state_ = kModeDigit;
  } else {
    AppendOrFail(c);
  }
}

void FunctionKeyLoader::TakeLiteral(char16_t c) { AppendOrFail(c); }

void FunctionKeyLoader::TakeInError(char16_t c) {
  if (c != kEm) return;
  Store();
  state_ = kIdle;
}

bool FunctionKeyLoader::Append(char16_t c) {
  if (total_ >= kTextCapacity || length_ >= kTextCapacity) return false;
  ++total_;
  text_[static_cast<size_t>(length_++)] = c;
  return true;
}

// A designator the list lacks, or sequential loading past the last key,
// leaves no key to store.
void FunctionKeyLoader::Store() {
  if (keyIndex_ < 0 || keyIndex_ >= static_cast<int32_t>(keys_.size())) return;
  session_.StoreKeyString(keys_[static_cast<size_t>(keyIndex_)], text_.data(), length_);
}

}  // namespace ql::stratus
