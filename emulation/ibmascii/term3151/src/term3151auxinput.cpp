// The auxiliary port: setup group "%" sets its line and starts reading the
// auxiliary input device; each poll then takes what the device sent, and a
// complete block goes to the host framed for pass-through (DLE DC2, DLE DC4
// DLE DC2 after every 32 characters, DLE DC4), or SUB when the device
// ended.
#include <algorithm>

#include "api/eventflags.h"
#include "emulbase/apmservice.h"
#include "emulbase/emulsession.h"
#include "term3151/term3151.h"

namespace ql::term3151 {
namespace {

constexpr char16_t kStx = 0x02;
constexpr char16_t kEtx = 0x03;
constexpr char16_t kEtb = 0x17;
constexpr char16_t kCan = 0x18;
constexpr char16_t kSub = 0x1A;
constexpr char16_t kBlockStart[] = {0x10, 0x12};
constexpr char16_t kBlockBreak[] = {0x10, 0x14, 0x10, 0x12};
constexpr char16_t kBlockEnd[] = {0x10, 0x14};
constexpr size_t kSegment = 32;
// The device data one block takes: with its framing it fits the output
// buffer; what is more waits in the port service for the next block.
constexpr size_t kBlockData =
    (Term3151::kOutputBufferChars - std::size(kBlockStart) - std::size(kBlockEnd)) * kSegment /
    (kSegment + std::size(kBlockBreak));
// AuxInputDevice: the device whose blocks run from STX to ETB, or to CAN
// ETX.
constexpr int32_t kDynjabDvr = 1;

// Group "%" byte 1: the port speed of each code's low four bits (codes 3
// and 11, 134 and 3600, go to the port's nearest rate like every other).
constexpr int32_t kPortSpeeds[16] = {50,   75,  110, 134, 150,  9600, 300,  600,
                                     1200, 1800, 2400, 3600, 4800, 9600, 9600, 19200};
// Byte 2: the parity letter and code of each code's low three bits (-1
// leaves the code).
constexpr char16_t kParityLetters[8] = {u'N', u'S', u'M', u'O', u'E', u'N', u'N', u'N'};
constexpr int32_t kParityCodes[8] = {0, 3, 4, 2, 1, -1, -1, -1};

bool Bit(uint8_t byte, int32_t bit) { return (byte >> bit & 1) != 0; }

}  // namespace

void Term3151::ApplyAuxPortGroup() {
  const uint8_t* g = setupGroups_.data() + kSetupGroupStart[5];
  LineCodes& line = lineCodes_;
  const bool twoStops = Bit(g[0], 4);
  line.stopBits = twoStops ? 2 : 0;
  TakeSpeedCode(g[0]);
  const bool eightBits = Bit(g[1], 3);
  line.wordLength = eightBits ? 3 : 2;
  if (const int32_t parity = kParityCodes[g[1] & 7]; parity >= 0) line.parity = parity;
  const bool dynjab = effectiveAuxInput_ == kDynjabDvr;
  // The device's binary data are never taken for flow control.
  const bool xonXoff = !(dynjab && (auxInputActive_ || Bit(g[3], 2)));
  session_.AuxiliaryPrinter().SetLine(kPortSpeeds[g[0] & 0x0F], eightBits ? 8 : 7, twoStops ? 2 : 1,
                                      kParityLetters[g[1] & 7], 0, xonXoff ? 1 : 0);
  if (Bit(g[3], 2) && effectiveAuxInput_ != 0) StartAuxInput();
}

void Term3151::StartAuxInput() {
  auxInputActive_ = true;
  auxInput_.clear();
  session_.AuxiliaryPrinter().StartReading();
  session_.EventEnable(kEventFlagPeriodicNotify, 1);
  TakeAuxInput();
}

void Term3151::StopAuxInput() {
  if (!auxInputActive_) return;
  auxInputActive_ = false;
  auxInput_.clear();
  session_.AuxiliaryPrinter().StopReading();
  session_.AuxiliaryPrinter().SetLine(ApmService::kUnchanged, ApmService::kUnchanged, ApmService::kUnchanged, 0,
                                      ApmService::kUnchanged, 1);
  session_.EventEnable(kEventFlagPeriodicNotify, 0);
}

void Term3151::PeriodicNotify(int32_t, uint64_t, uint64_t) {
  if (auxInputActive_) TakeAuxInput();
}

void Term3151::TakeAuxInput() {
  // A block still on its way to the host goes first.
  if (transfer_.Running() || !started_) return;
  const size_t from = auxInput_.size();
  auxInput_.resize(kBlockData);
  const int32_t got = session_.AuxiliaryPrinter().Read(auxInput_.data() + from, kBlockData - from);
  auxInput_.resize(from + static_cast<size_t>(std::max(got, 0)));
  if (got < 0) {
    StopAuxInput();
    session_.SendChar(kSub, EmulSession::kSourceAnswer);
    session_.EventEnable(kEventFlagHostInput, 1);
    return;
  }
  if (got == 0 || !AuxBlockComplete(from)) return;
  SendAuxBlock();
}

bool Term3151::AuxBlockComplete(size_t newFrom) const {
  if (effectiveAuxInput_ != kDynjabDvr) return true;
  if (auxInput_.empty() || auxInput_.front() != kStx) return false;
  // Among the characters just read: ETB, or ETX after CAN.
  for (size_t i = newFrom; i < auxInput_.size(); ++i) {
    if (auxInput_[i] == kEtb) return true;
    if (auxInput_[i] == kEtx && i > 0 && auxInput_[i - 1] == kCan) return true;
  }
  return false;
}

void Term3151::SendAuxBlock() {
  const std::u16string data = std::move(auxInput_);
  StopAuxInput();
  AppendOutput({kBlockStart, std::size(kBlockStart)});
  for (size_t at = 0; at < data.size(); at += kSegment) {
    if (at > 0) AppendOutput({kBlockBreak, std::size(kBlockBreak)});
    AppendOutput(std::u16string_view(data).substr(at, kSegment));
  }
  AppendOutput({kBlockEnd, std::size(kBlockEnd)});
  FlushOutput(kToHost);
}

}  // namespace ql::term3151
