// The protocol object's services for protocols that carry their data over
// the session's host connection: reading with a time-out, writing with a
// stall check, the message pump, the transfer's summary and the trace file.
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <string>

#include "framework/kernelerrors.h"
#include "framework/tracefile.h"
#include "platform/ticks.h"
#include "text/utf16.h"
#include "xfer/ftsession.h"
#include "xfer/sessionprotocol.h"

namespace ql::xfer {

namespace {

constexpr uint64_t kPumpIntervalMs = 300;

std::u16string Decimal(uint64_t n) { return ql::Utf8ToUtf16(std::to_string(n)); }

}  // namespace

int32_t SessionProtocol::ReadBlock(std::string& buffer, size_t& position) {
  if (position >= buffer.size()) return TE_OK;
  uint32_t count = 0;
  TKernelInterface& kernel = session_.Kernel();
  const int32_t result = kernel.Call(kernel.ExpCommReadBlock, TE_FAIL, uint64_t{0},
                                     static_cast<void*>(buffer.data() + position),
                                     static_cast<uint32_t>(buffer.size() - position), &count);
  if (result == TE_OK) position += count;
  return result;
}

void SessionProtocol::Pump() {
  const uint64_t now = GetTickCount64();
  if (now <= nextPump_) return;
  nextPump_ = now + kPumpIntervalMs;
  session_.PumpMessages();
}

int32_t SessionProtocol::ReadWithTimeout(std::string& buffer, uint32_t seconds, size_t& position) {
  const size_t start = position;
  const uint64_t startTick = GetTickCount64();
  int32_t result;
  do {
    Pump();
    result = ReadBlock(buffer, position);
    if (result == TE_OK && position == start && GetTickCount64() - startTick > uint64_t{seconds} * 1000)
      result = TE_TIMEOUT;
  } while (result == TE_OK && position == start && KeepWaiting());
  if (result == TE_OK) Pump();
  return result;
}

int32_t SessionProtocol::OutputToComms(std::string_view data, uint32_t seconds, bool packet) {
  const bool tracing = traceOn_ && traceLevel_ > 0;
  if (tracing) {
    char line[120];
    std::snprintf(line, sizeof line, "outputToCommsInner(%s, %zu bytes, %u)", packet ? "true" : "false", data.size(),
                  seconds);
    TraceLine(line);
    if (data.empty())
      TraceLine("no data to write!");
    else
      TraceHexDump("output data:", data);
  }
  Pump();
  TKernelInterface& kernel = session_.Kernel();
  const uint64_t deadline = GetTickCount64() + uint64_t{seconds} * 1000;
  int32_t result = TE_OK;
  // The kernel's write takes the whole piece, or fails.
  if (!data.empty()) {
    const auto write = packet ? kernel.ExpCommWritePacket : kernel.ExpCommWriteBlock;
    result = kernel.Call(write, TE_FAIL, uint64_t{0}, static_cast<const void*>(data.data()),
                         static_cast<uint32_t>(data.size()), uint64_t{0});
    if (result != TE_OK) {
      if (tracing) TraceLine("outputToCommsInner() CommWrite error " + std::to_string(result) + " - forcing cancel");
      RequestCancel();
    } else {
      if (tracing) TraceLine("outputToCommsInner() " + std::to_string(data.size()) + " bytes written");
      if (GetTickCount64() > deadline) {
        if (tracing) TraceLine("outputToCommsInner() Comms writing too slowly - forcing cancel.");
        RequestCancel();
      } else {
        Pump();
      }
    }
  }
  if (tracing) TraceLine("outputToCommsInner() - exit");
  return result;
}

void SessionProtocol::LogSummary() {
  const auto seconds = static_cast<uint64_t>(std::max<std::time_t>(0, std::time(nullptr) - startTime_));
  const uint64_t low = bytesDone_ & 0xFFFFFFFFu;
  LogLine(Translate("ft_cpp_2428", u"\r\nTransfer ") +
          (CancelRequested() ? Translate("ft_cpp_2429", u"Cancelled.\r\n")
                             : Translate("ft_cpp_2429_1", u"Completed.\r\n")) +
          Decimal(low) + Translate("ft_cpp_2436_1", u" bytes in ") + Decimal(seconds) +
          Translate("ft_cpp_2439", u" seconds.\r\n") + Decimal(seconds ? (bytesDone_ / seconds) & 0xFFFFFFFFu : 0) +
          Translate("ft_cpp_2443", u" bytes per second.\r\n\r\n"));
}

void SessionProtocol::TraceLine(std::string_view text) {
  if (traceFailed_ || traceOff_ || !traceOn_) return;
  if (traceFile_.empty()) {
    const std::u16string directory = DefaultLogDirectory();
    if (directory.empty()) {
      traceFailed_ = true;
      return;
    }
    traceFile_ = directory + u"/ft.log";
  }
  const uint64_t now = GetTickCount64();
  if (traceClockBase_ == 0 || traceClockBase_ > now) traceClockBase_ = now;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%8.3f: ", static_cast<double>(now - traceClockBase_) / 1000.0);
  std::string line = stamp;
  line.append(text);
  line += "\r\n";
  if (!AppendToLogFile(traceFile_, line)) traceFailed_ = true;
}

void SessionProtocol::TraceHexDump(std::string_view label, std::string_view data) {
  TraceLine(label);
  for (size_t offset = 0; offset < data.size(); offset += 16) {
    char line[200];
    int used = std::snprintf(line, sizeof line, "%4.4zx: ", offset);
    for (size_t i = 0; i < 16; ++i) {
      if (i == 8) used += std::snprintf(line + used, sizeof line - used, " ");
      if (offset + i < data.size())
        used += std::snprintf(line + used, sizeof line - used, "%2.2x ", static_cast<unsigned char>(data[offset + i]));
      else
        used += std::snprintf(line + used, sizeof line - used, "   ");
    }
    used += std::snprintf(line + used, sizeof line - used, "  ");
    for (size_t i = 0; i < 16 && offset + i < data.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(data[offset + i]);
      line[used++] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.';
    }
    TraceLine(std::string_view(line, static_cast<size_t>(used)));
  }
}

void SessionProtocol::SetPercentDone(uint64_t n) {
  bytesDone_ = std::min<uint64_t>(n, 100);
  furtherCounters_[4] = 100;
}

void SessionProtocol::ResetFileCounters() {
  for (uint64_t& counter : fileCounters_) counter = 0;
  bytesDone_ = 0;
}

void SessionProtocol::ResetBatchCounters() {
  for (uint64_t& counter : batchCounters_) counter = 0;
  for (uint64_t& counter : furtherCounters_) counter = 0;
}

void SessionProtocol::AddFileToBatch() {
  for (size_t i = 0; i < 4; ++i) {
    batchCounters_[i] += fileCounters_[i];
    fileCounters_[i] = 0;
  }
}

}  // namespace ql::xfer
