// The seven setup groups the host reads and writes: groups SP to "$" built
// from the settings and the line codes, and the appliers that turn a
// written group back into settings.
#include <algorithm>
#include <optional>
#include <string>

#include "emulbase/emulsession.h"
#include "term3151/term3151.h"
#include "term3151/term3151keys.h"

namespace ql::term3151 {
namespace {

constexpr char16_t kAlternativeModeText[] =
    u"The host has requested an alternative terminal mode. Please choose another emulation.";
constexpr char16_t kAlternativeModeTitle[] = u"TERM3151 Emulation";
constexpr uint32_t kMessageBoxStyle = 513;

// Group "$" byte 1: the code of each line-speed index (0x20 for the rest),
// and the index each code's low four bits give (-1 leaves it).
constexpr uint8_t kSpeedCodes[18] = {0x26, 0x28, 0x2A, 0x2C, 0x2E, 0x2F, 0x20, 0x20, 0x20,
                                     0x20, 0x21, 0x22, 0x23, 0x24, 0x27, 0x29, 0x20, 0x2B};
constexpr int32_t kSpeedIndexOfCode[16] = {9, 10, 11, 12, 13, -1, 0, 14, 1, 15, 2, 17, 3, -1, 4, 5};
// Byte 2: the bit pattern of each parity code, and the code of each
// pattern (-1 leaves it).
constexpr uint8_t kParityBits[5] = {0, 4, 3, 1, 2};
constexpr int32_t kParityOfBits[8] = {0, 3, 4, 2, 1, -1, -1, -1};
// Byte 3: the code of the fourth value, and the value of each code's low
// two bits (-1 leaves it).
constexpr uint8_t kFourthCodes[3] = {0x32, 0x30, 0x31};
constexpr int32_t kFourthOfCode[4] = {1, 2, 0, -1};
// Byte 4: the turnaround character of each code's low two bits.
constexpr int32_t kTurnaroundOfCode[4] = {3, 13, 4, 19};

constexpr int32_t kIndexWithMark = 6;

bool Bit(uint8_t byte, int32_t bit) { return (byte >> bit & 1) != 0; }

// Scroll from two bits: 0 Loop, 1 or 2 Scroll, 3 as it is.
int32_t ScrollOf(uint8_t bits, int32_t current) {
  if (bits == 0) return TTerm3151Properties::kScrollLoop;
  if (bits == 3) return current;
  return TTerm3151Properties::kScrollScroll;
}

uint8_t TurnaroundCode(int32_t turnaround) {
  if (turnaround == 4) return 0x5E;
  if (turnaround == 13) return 0x5D;
  if (turnaround == 19) return 0x5F;
  return 0x5C;
}

}  // namespace

void Term3151::BuildSetupGroups() {
  uint8_t* g = setupGroups_.data();
  // SP: the operating mode.
  g[0] = OperatingMode == kCharMode ? 0x41 : OperatingMode == kBlockMode ? 0x42 : 0x40;
  g[1] = 0x40;
  // "!": insert and key choices.
  g[2] = static_cast<uint8_t>(0x20 | (ForceInsLine ? 0x10 : 0) | (EnterKey == 0 ? 0x08 : 0));
  g[3] = static_cast<uint8_t>(0x48 | (ForceInsChar ? 0x10 : 0) | (EnableTransparent ? 0x04 : 0) |
                              (NewLineKey == 0 ? 0x02 : 0));
  // QM: scrolling, wrap and the line-feed and key choices.
  const int32_t powerOnScroll = powerOn_ ? powerOn_->Value(Scroll) : Scroll;
  g[4] = static_cast<uint8_t>(0x20 | (Scroll == kScrollScroll ? 0x08 : 0) | (LineWrapEffective() ? 0x04 : 0) |
                              (AutoLF ? 0x02 : 0) | (LFchar == 1 ? 0x01 : 0));
  g[5] = static_cast<uint8_t>(0x40 | (powerOnScroll == kScrollScroll ? 0x08 : 0) | (InsertKey == 1 ? 0x04 : 0) |
                              (TabKey == kTabByColumn ? 0x02 : 0) | (ReturnKey == 1 ? 0x01 : 0));
  // "#": what a send does.
  g[6] = static_cast<uint8_t>(0x40 | (SendLineOption ? 0x08 : 0) | (SendNullEffective() ? 0 : 0x04) |
                              (personality == kPersonality3151 && LockKeepMDT ? 0x02 : 0) |
                              (SendDataFormat == 1 ? 0x01 : 0));
  // "$": the line codes, reported only.
  const LineCodes& line = lineCodes_;
  const bool known = line.speedIndex >= 0 && line.speedIndex < static_cast<int32_t>(std::size(kSpeedCodes));
  g[7] = static_cast<uint8_t>((known ? kSpeedCodes[line.speedIndex] : 0x20) | (line.stopBits == 2 ? 0x10 : 0));
  g[8] = static_cast<uint8_t>(0x30 | (line.wordLength == 3 ? 0x08 : 0) |
                              (line.parity >= 0 && line.parity < 5 ? kParityBits[line.parity] : 0));
  g[9] = static_cast<uint8_t>((line.fourth >= 0 && line.fourth < 3 ? kFourthCodes[line.fourth] : 0x30) |
                              (line.speedIndex == kIndexWithMark ? 0x04 : 0));
  g[10] = TurnaroundCode(TurnaroundCh);
  if (LFchar == 1) SetLineFeedKeyString();
}

void Term3151::ApplySetupGroup(int32_t group) {
  using Applier = void (Term3151::*)();
  static constexpr Applier kAppliers[kSetupGroupCount] = {
      &Term3151::ApplyModeGroup, &Term3151::ApplyEditGroup,    &Term3151::ApplyScrollGroup,
      &Term3151::ApplySendGroup, &Term3151::ApplyLineGroup,    &Term3151::ApplyAuxPortGroup,
      &Term3151::ApplyStoredGroup,
  };
  if (group < 0 || group >= kSetupGroupCount) return;
  (this->*kAppliers[group])();
  // What the groups report follows what they set.
  BuildSetupGroups();
}

void Term3151::ApplyModeGroup() {
  const uint8_t b1 = setupGroups_[0];
  const uint8_t b2 = setupGroups_[1];
  const uint8_t other = (b1 >> 2) & 7;
  // Another terminal mode than the three: the operator is told, unless the
  // bits say the 3151's own with byte 2 asking nothing more.
  if (other != 0 && !(other == 7 && (b2 & 0x0F) <= 1))
    session_.QueryUser(kAlternativeModeText, kAlternativeModeTitle, kMessageBoxStyle);
  constexpr int32_t kModes[3] = {kEchoMode, kCharMode, kBlockMode};
  if ((b1 & 3) != 3) OperatingMode = kModes[b1 & 3];
  ClearStatusField(kStatusMode);
  ShowModeIndicator();
}

void Term3151::ApplyEditGroup() {
  const uint8_t b1 = setupGroups_[2];
  const uint8_t b2 = setupGroups_[3];
  ForceInsLine = Bit(b1, 4);
  EnterKey = Bit(b1, 3) ? 0 : 1;
  ForceInsChar = Bit(b2, 4);
  NewLineKey = Bit(b2, 1) ? 0 : 1;
  // The bit the group reports is the bit that sets it, so a host writing
  // back what it read keeps the setting.
  EnableTransparent = Bit(b2, 2);
}

void Term3151::ApplyScrollGroup() {
  const uint8_t b1 = setupGroups_[4];
  const uint8_t b2 = setupGroups_[5];
  Scroll = ScrollOf((b1 >> 3) & 3, Scroll);
  LineWrap = Bit(b1, 2);
  AutoLF = Bit(b1, 1);
  const int32_t lineFeed = LFchar;
  LFchar = Bit(b1, 0) ? 1 : 0;
  if (LFchar != lineFeed) SetLineFeedKeyString();
  if (powerOn_) {
    // The scrolling a full reset restores.
    const int32_t live = Scroll;
    Scroll = ScrollOf((b2 >> 3) & 3, powerOn_->Value(Scroll));
    powerOn_->Take(Scroll);
    Scroll = live;
  }
  InsertKey = Bit(b2, 2) ? 1 : 0;
  TabKey = Bit(b2, 1) ? kTabByColumn : kTabByField;
  ReturnKey = Bit(b2, 0) ? 1 : 0;
}

void Term3151::ApplySendGroup() {
  const uint8_t b = setupGroups_[6];
  if (Bit(b, 3) != SendLineOption) ExchangeSendKeyStrings();
  SendNull = !Bit(b, 2);
  LockKeepMDT = Bit(b, 1);
  SendDataFormat = Bit(b, 0) ? 1 : 0;
}

void Term3151::ApplyLineGroup() {
  const uint8_t* g = setupGroups_.data() + kSetupGroupStart[4];
  LineCodes& line = lineCodes_;
  if (Bit(g[0], 4)) line.stopBits = 2;
  TakeSpeedCode(g[0]);
  line.wordLength = Bit(g[1], 3) ? 3 : 2;
  if (const int32_t parity = kParityOfBits[g[1] & 7]; parity >= 0) line.parity = parity;
  if (const int32_t fourth = kFourthOfCode[g[2] & 3]; fourth >= 0) line.fourth = fourth;
  // The mark the builder gives speed index 6.
  if (Bit(g[2], 2)) line.speedIndex = kIndexWithMark;
  TurnaroundCh = kTurnaroundOfCode[g[3] & 3];
}

void Term3151::TakeSpeedCode(uint8_t byte) {
  if (const int32_t index = kSpeedIndexOfCode[byte & 0x0F]; index >= 0) lineCodes_.speedIndex = index;
}

void Term3151::SetLineFeedKeyString() {
  if (LFchar == 1)
    session_.StoreKeyString(kKeyLineFeed, u"\r\n", 2);
  else
    session_.RemoveKeyString(kKeyLineFeed);
}

void Term3151::ExchangeSendKeyStrings() {
  const std::optional<std::u16string_view> send = session_.GetKeyString(kKeySend, true);
  const std::optional<std::u16string_view> line = session_.GetKeyString(kKeySendLine, true);
  const std::u16string sendText(send.value_or(std::u16string_view()));
  const std::u16string lineText(line.value_or(std::u16string_view()));
  session_.StoreKeyString(kKeySend, lineText.data(), static_cast<int32_t>(lineText.size()));
  session_.StoreKeyString(kKeySendLine, sendText.data(), static_cast<int32_t>(sendText.size()));
}

}  // namespace ql::term3151
