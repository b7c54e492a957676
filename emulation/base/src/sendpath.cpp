// What the emulation sends to the host and reads from the screen, and the
// small services its control functions share.
#include <algorithm>

#include "api/eventflags.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr int32_t kDropped = -1;
constexpr int32_t kDroppedUnit = 0xFFFF;
constexpr char16_t kNoHostForm = u'?';

}  // namespace

int32_t EmulSession::SendString(const char16_t* text, int32_t source) {
  return SendChars(text, ql::Length(text), source);
}

int32_t EmulSession::SendChars(const char16_t* characters, size_t count, int32_t source) {
  if (!characters || count == 0) return TE_OK;
  if (translated_.size() < count) translated_.resize(count);
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    int32_t c = characters[i];
    if (descriptor_.EmSwitchOutChar && emulation_) {
      c = emulation_->TranslateOutChar(characters[i], source);
      if (c == kDropped || c == kDroppedUnit) continue;
    }
    // A character beyond one byte that the to-host map leaves as it is has
    // no form in the host's code: it goes as "?", not as the unrelated
    // character of its low byte (the euro sign would arrive as the "not"
    // sign). What the map gives for it goes by its low byte.
    if (c > 0xFF && toHost_.IsUnchanged(static_cast<uint16_t>(c))) c = kNoHostForm;
    translated_[kept++] = static_cast<char16_t>(c);
  }
  toHost_.Translate(translated_.data(), kept);
  return SendRaw(translated_.data(), kept, source);
}

int32_t EmulSession::SendRaw(const char16_t* units, size_t count, int32_t source) {
  if (!units || count == 0) return TE_OK;
  if (sendBuffer_.size() < count) sendBuffer_.resize(count);
  for (size_t i = 0; i < count; ++i) sendBuffer_[i] = static_cast<uint8_t>(units[i]);
  return SendBytes(sendBuffer_.data(), count, source);
}

int32_t EmulSession::SendBytes(const uint8_t* bytes, size_t count, int32_t source) {
  if (!bytes || count == 0) return TE_OK;
  // Flow control: the host is told XOFF by typed text ending in the XOFF
  // character, and XON by anything else (or by the XON character when one
  // is set); host input stops and starts with it.
  if (XoffChar() != 0) {
    const uint8_t last = bytes[count - 1];
    if ((source == kSourceTyped || source == kSourceKeyCharacter) && last == XoffChar()) {
      xoffSent_ = true;
      if (hostInput_) kernel_->Call(kernel_->ExpEventEnable, 0, kEventFlagHostInput, 0);
    } else if (XonChar() == 0 || last == XonChar()) {
      xoffSent_ = false;
      if (hostInput_) kernel_->Call(kernel_->ExpEventEnable, 0, kEventFlagHostInput, 1);
    }
  }
  if (bytes != sendBuffer_.data()) {
    if (sendBuffer_.size() < count) sendBuffer_.resize(count);
    std::copy_n(bytes, count, sendBuffer_.begin());
  }
  if (!kernel_->ExpSendData) return 1;
  const int32_t result = kernel_->ExpSendData(KernelSession(), 0, sendBuffer_.data(), static_cast<uint32_t>(count));
  if (result == TE_QUEUED) {
    outputPending_ = true;
    if (source == kSourceTyped) {
      typedTextWaiting_ = true;
      kernel_->Call(kernel_->ExpEventEnable, 0, kEventFlagKeyStrings, 0);
    }
  }
  return result;
}

void EmulSession::SendBreak(uint64_t value1, uint64_t value2) {
  kernel_->Call(kernel_->ExpCommSendBreak, 0, uint64_t{0}, value1, value2);
}

void EmulSession::Beep() { kernel_->Call(kernel_->ExpScrSoundTone, 0, 1, 1, 0); }

char16_t EmulSession::ReadChar(int32_t row, int32_t column) {
  char16_t character = 0;
  kernel_->Call(kernel_->ExpScrReadTRegion, 0, row, column, row, column, &character, uint64_t{1},
                static_cast<CellAttr*>(nullptr), uint64_t{0});
  return character;
}

CellAttr* EmulSession::ReadCell(CellAttr* cell, int32_t row, int32_t column) {
  *cell = CellAttr{0, 0, 15};
  kernel_->Call(kernel_->ExpScrReadTRegion, 0, row, column, row, column, static_cast<char16_t*>(nullptr), uint64_t{0},
                cell, uint64_t{1});
  return cell;
}

const char16_t* EmulSession::FormatNumber(uint32_t value, uint32_t base, int32_t minDigits) {
  constexpr char16_t kDigits[] = u"0123456789abcdefghijklmnopqrstuvwxyz";
  constexpr int32_t kPositions = 4;
  base = std::clamp(base, 2u, 36u);
  minDigits = std::min(minDigits, static_cast<int32_t>(kNumberUnits) - 1);
  uint32_t weight = base * base * base;
  size_t out = 0;
  for (int32_t position = kPositions; position >= 1; --position, weight /= base) {
    uint32_t digit = 0;
    while (value >= weight && digit < base - 1) {
      value -= weight;
      ++digit;
    }
    if (digit != 0 || out > 0 || position <= minDigits) number_[out++] = kDigits[digit];
  }
  number_[out] = 0;
  return number_.data();
}

int16_t LookupCodePair(const CodePairTable& table, int16_t code) {
  for (int16_t i = 0; i < table.count; ++i)
    if (table.entries[i].code == code) return table.entries[i].value;
  return 0;
}

int32_t EmulSession::ReceivePacket(const uint8_t* data, uint32_t length, int32_t status) {
  if (!data) length = 0;
  if (descriptor_.EmSwitchPacket && emulation_) {
    packetUnits_.assign(data, data + length);
    emulation_->ReceivePacket(length ? packetUnits_.data() : nullptr, static_cast<int32_t>(length), status);
  }
  return static_cast<int32_t>(length);
}

}  // namespace ql
