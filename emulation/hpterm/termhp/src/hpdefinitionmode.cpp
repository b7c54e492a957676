// User-keys definition mode (ESC j, ESC k): the cursor's addressing only
// chooses a key, and ENTER or ESC d reports the keys' definitions to the
// host in the form ESC & f takes them, one key or all eight.
#include <algorithm>
#include <string>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "termhp/hpem.h"

namespace ql::termhp {
namespace {

// Where definition mode starts and home up goes: row 0, column 3.
constexpr int32_t kCapturedHomeColumn = 3;
// The rows that choose the keys: two a key from row 0, none from row 16,
// and the last row f1 again.
constexpr int32_t kKeyRows = 2 * kUserKeyCount;

// The digit of a key's type in its report.
char16_t TypeDigit(char16_t type) {
  return type == UserKey::kLocal ? u'1' : type == UserKey::kTransmit ? u'2' : u'0';
}

std::u16string Decimal(size_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

void HPEm::SetDefinitionMode(bool on) {
  if (on == addressCapture_) return;
  addressCapture_ = on;
  if (on) {
    capturedRow_ = 0;
    capturedColumn_ = kCapturedHomeColumn;
    savedBlock_ = Block;
    SwitchMode(Mode::kBlock, true);
  } else {
    SwitchMode(Mode::kBlock, savedBlock_ != 0);
  }
  DrawStatusLine();
}

void HPEm::CaptureAddress(int32_t row, int32_t column) {
  capturedRow_ = row;
  capturedColumn_ = column;
}

std::u16string HPEm::KeyDefinitionReport(int32_t index) const {
  if (index < 0 || index >= kUserKeyCount) return std::u16string(1, static_cast<char16_t>(BlockTerm));
  const UserKey& key = userKeys_[index];
  std::u16string report = {kEsc, u'&', u'f', TypeDigit(key.type), u'a', static_cast<char16_t>(u'1' + index), u'k'};
  report += Decimal(key.label1.size() + key.label2.size());
  report += u'd';
  report += Decimal(key.string.size());
  report += u'L';
  return report + key.label1 + key.label2 + key.string;
}

void HPEm::SendKeyDefinitions() {
  const int32_t row = std::clamp(capturedRow_, 0, kTextRows - 1);
  const int32_t key = row < kKeyRows ? row / 2 : row == kTextRows - 1 ? 0 : -1;
  const std::u16string lineEnd = AutoLF != 0 ? u"\r\n" : u"\r";
  if (Block == 0 || LinePage != kPageTransmissions) {
    SendReply(KeyDefinitionReport(key) + lineEnd);
    return;
  }
  if (key < 0) {
    SendReply(std::u16string(1, static_cast<char16_t>(BlockTerm)));
    return;
  }
  // All eight, one a step, sent together after the last.
  definitionText_ = KeyDefinitionReport(0) + lineEnd;
  nextDefinition_ = 1;
  if (!hostTransfer_.Start<&HPEm::NextKeyDefinition>(SteppedTransfer::Destination::kHost)) return;
}

void HPEm::NextKeyDefinition() {
  definitionText_ += KeyDefinitionReport(nextDefinition_++);
  definitionText_ += AutoLF != 0 ? u"\r\n" : u"\r";
  if (nextDefinition_ < kUserKeyCount) {
    hostTransfer_.Next();
    return;
  }
  definitionText_ += static_cast<char16_t>(BlockTerm);
  SendReply(definitionText_);
  definitionText_.clear();
  hostTransfer_.End();
}

}  // namespace ql::termhp
