#include "session/commsinputreader.h"

#include <algorithm>
#include <cstring>

#include "api/packetstatus.h"
#include "platform/ticks.h"

namespace ql {

uint32_t CommsInputReader::Read(uint8_t* buffer, uint32_t size, int32_t& status) {
  Output out{buffer, size};
  GiveReplay(out);
  if (trigger_.empty() || source_.PacketMode()) {
    // Bytes read while scanning was on go out first, in their order.
    while (!out.Full() && readPos_ < readEnd_) out.Put(readBuffer_[readPos_++]);
    if (out.given != 0) return out.given;
    return source_.ReadComms(buffer, size, status);
  }

  const DWORD now = GetTickCount();
  status = kPacketContinues;
  if (timeout_ != 0 && Matching() && now - matchStart_ > timeout_) {
    Flush(out);
    Reset();
  }
  uint8_t byte = 0;
  while (!out.Full() && state_ != kCommandComplete) {
    if (state_ == kScanning && GivePlainRun(out)) continue;
    if (!NextByte(byte)) break;
    Scan(byte, now, out);
  }
  return out.given;
}

// While no match is in progress, every byte before the next first byte of
// the trigger is data: the run goes out in one copy, not byte by byte.
bool CommsInputReader::GivePlainRun(Output& out) {
  const uint8_t* start = readBuffer_.data() + readPos_;
  const uint32_t available = std::min(readEnd_ - readPos_, out.size - out.given);
  const void* trigger = std::memchr(start, static_cast<uint8_t>(trigger_.front()), available);
  const auto run = trigger ? static_cast<uint32_t>(static_cast<const uint8_t*>(trigger) - start) : available;
  if (run == 0) return false;
  std::memcpy(out.buffer + out.given, start, run);
  out.given += run;
  readPos_ += run;
  return true;
}

bool CommsInputReader::NextByte(uint8_t& byte) {
  if (readPos_ == readEnd_) {
    int32_t status = kPacketContinues;
    readEnd_ = std::min(source_.ReadComms(readBuffer_.data(), kReadBufferSize, status), kReadBufferSize);
    readPos_ = 0;
    if (readEnd_ == 0) return false;
  }
  byte = readBuffer_[readPos_++];
  return true;
}

void CommsInputReader::Scan(uint8_t byte, DWORD now, Output& out) {
  if (state_ == kScanning) {
    if (byte != static_cast<uint8_t>(trigger_.front())) {
      out.Put(byte);
      return;
    }
    matchStart_ = now;
    pending_.clear();
    triggerPos_ = 0;
  }
  pending_ += static_cast<char>(byte);
  bool failed = false;
  switch (state_) {
    case kScanning:
    case kTriggerPart:
      failed = byte != static_cast<uint8_t>(trigger_[triggerPos_]);
      if (!failed) state_ = ++triggerPos_ == trigger_.size() ? kTriggerComplete : kTriggerPart;
      break;
    case kTriggerComplete:
      failed = !TakeCommandLetter(byte);
      break;
    case kDelimiterExpected:
      delimiter_ = byte;
      state_ = kCollecting;
      break;
    case kCollecting:
      if (byte == delimiter_)
        state_ = kCommandComplete;
      else
        commandText_ += static_cast<char>(byte);
      break;
    case kCommandComplete:
      // Reading stops at a complete command.
      break;
  }
  // No command after all: the bytes are data.
  if (failed || (Matching() && pending_.size() > kMaxCommandBytes)) {
    Flush(out);
    Reset();
  }
}

bool CommsInputReader::TakeCommandLetter(uint8_t byte) {
  if (byte >= '0' && byte <= '9') {
    kind_ = HostCommandKind::kStoredMacro;
    commandText_ = stored_[byte - '0'];
    state_ = kCommandComplete;
    return true;
  }
  switch (byte) {
    case 'm': kind_ = HostCommandKind::kMacroText; break;
    case 'S': kind_ = HostCommandKind::kBasicScript; break;
    case 'V': kind_ = HostCommandKind::kVbaScript; break;
    default: return false;
  }
  state_ = kDelimiterExpected;
  return true;
}

void CommsInputReader::Flush(Output& out) {
  const size_t fits = std::min<size_t>(pending_.size(), out.size - out.given);
  for (size_t i = 0; i < fits; ++i) out.Put(static_cast<uint8_t>(pending_[i]));
  replay_ = replay_.substr(replayPos_) + pending_.substr(fits);
  replayPos_ = 0;
}

void CommsInputReader::GiveReplay(Output& out) {
  while (!out.Full() && replayPos_ < replay_.size()) out.Put(static_cast<uint8_t>(replay_[replayPos_++]));
  if (replayPos_ == replay_.size()) {
    replay_.clear();
    replayPos_ = 0;
  }
}

void CommsInputReader::ExecuteCommand() {
  if (state_ != kCommandComplete) return;
  // Reset first: the command may read host data in turn.
  const HostCommandKind kind = kind_;
  const std::string text = std::move(commandText_);
  Reset();
  source_.RunHostCommand(kind, text);
}

void CommsInputReader::SetTrigger(std::string_view trigger) {
  if (trigger == trigger_) return;
  if (Matching()) {
    replay_ = replay_.substr(replayPos_) + pending_;
    replayPos_ = 0;
    Reset();
  }
  trigger_ = trigger;
  triggerPos_ = 0;
}

void CommsInputReader::SetStoredText(uint32_t number, std::string text) {
  if (number < kStoredTexts) stored_[number] = std::move(text);
}

void CommsInputReader::Reset() {
  state_ = kScanning;
  kind_ = HostCommandKind::kStoredMacro;
  matchStart_ = 0;
  triggerPos_ = 0;
  pending_.clear();
  commandText_.clear();
}

}  // namespace ql
