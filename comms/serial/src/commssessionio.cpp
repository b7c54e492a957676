// The serial session's port: opening and configuring it in the port table,
// the carrier check, reads, writes, the break, resuming the flow and
// closing it.
#include <poll.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commsbase/commscodes.h"
#include "commsbase/commslog.h"
#include "commsbase/moduleglobals.h"
#include "commssession.h"
#include "platform/errors.h"
#include "platform/net/waketarget.h"
#include "serialerrors.h"

namespace ql::serial {

namespace {

// The halves of an address as the debug log shows them.
uint32_t High16(const void* address) { return (reinterpret_cast<uintptr_t>(address) >> 16) & 0xFFFF; }
uint32_t Low16(const void* address) { return reinterpret_cast<uintptr_t>(address) & 0xFFFF; }

// The line-error trace keeps to the 100 characters it always had.
constexpr size_t kLineStatusUnits = 99;

}  // namespace

// Answers with the index of the table entry it claimed, the number EntryInUse takes as a channel,
// or kNoChannel. The entry is claimed only once the line is open and configured, so a failed
// attempt leaves the table as it was.
uint8_t CommsSession::connect_IO() {
  TSerialPropertiesEx& p = *properties_;
  // A failed connect leaves the log open; the next attempt goes on in it, and disconnect_IO or the
  // destructor closes it.
  if (ModuleTrace().Above(0) && !logOpen_) {
    ql::CommsLogSettings settings;
    settings.fileName = p.LogFileName;
    settings.bufferSize = 1000;
    logOpen_ = LogOpen(settings);
    PortTrace(0, "CommsSession::connect_IO ():\n- About to try to connect\n");
  }
  PortTable* ports = Ports();
  if (!ports) return kNoChannel;
  const auto free = std::find_if(ports->begin(), ports->end(),
                                 [](const PortEntry& entry) { return (entry.flags & kEntryInUse) == 0; });
  if (free == ports->end()) return kNoChannel;
  DCB& dcb = p.lineSettings;
  // BuildLineSettings clears both limits, so they are worked out here on each connect, before
  // OpenLine hands the DCB to the line. With marks of 0, a 2048-byte buffer and 9600 baud, XonLim
  // is 2048 / 3 = 682 and XoffLim is 409 + 96 = 505.
  dcb.XonLim = static_cast<uint16_t>(p.LoFlowMark != 0 ? p.LoFlowMark : p.RecBufSize / 3);
  dcb.XoffLim = static_cast<uint16_t>(p.HiFlowMark != 0 ? p.HiFlowMark
                                                         : p.RecBufSize / 5 + static_cast<int32_t>(dcb.BaudRate / 100));
  std::unique_ptr<SerialLine> line = OpenLine();
  if (!line) return kNoChannel;
  *free = PortEntry{.carrierLossTick = 0, .flags = kEntryInUse, .properties = &p};
  // From here on an entry in use means that the line is set; the other operations dereference it
  // after checking the entry alone.
  p.line = std::move(line);
  outputHeld_ = false;
  SetState(kStateConnected);
  // Needs the line already moved into the settings, and outputHeld_ cleared so that it waits for
  // data only.
  WatchLine();
  return static_cast<uint8_t>(free - ports->begin());
}

std::unique_ptr<SerialLine> CommsSession::OpenLine() {
  TSerialPropertiesEx& p = *properties_;
  const DCB& dcb = p.lineSettings;
  const std::string path = DevicePath(p.ComPort);
  PortTrace(3,
            "Opening port %s with %d byte receive buffer, %d byte send buffer, LoFlowMark %d, HiFlowMark %d\n",
            path, p.RecBufSize, p.SendBufSize, dcb.XonLim, p.RecBufSize - dcb.XoffLim);
  LineOpenResult opened = CurrentLineOpener()(path);
  // Bad buffer sizes join the failure path below. The error is set after Close, so that closing
  // cannot replace it.
  if (opened.line && (p.RecBufSize <= 0 || p.SendBufSize <= 0)) {
    opened.line->Close();
    opened.line.reset();
    SetLastError(ERROR_INVALID_PARAMETER);
  }
  if (!opened.line) {
    PortTrace(0, "ERROR during CreateFile : %lX\n", GetLastError());
    // A configuration cannot have typed text written into a file that is
    // no terminal.
    if (opened.notTerminal) ql::LastConnectErrorText() = ModuleErrorText(kErrInvalidDevice);
    return nullptr;
  }
  // Dumped before Configure, so the log shows the settings even when the line refuses them.
  PortTrace(0, "%s", DcbDump(dcb));
  std::vector<std::string> notes;
  const Configured configured = opened.line->Configure(dcb, p.IgnoreDCD, notes);
  for (const std::string& note : notes) PortTrace(0, "%s", note);
  if (configured != Configured::kOk) {
    // The error is traced before Close, which could change it.
    PortTrace(0, "ERROR during SetCommState : %lX\n", GetLastError());
    if (configured == Configured::kUnsupportedSpeed)
      ql::LastConnectErrorText() = ModuleErrorText(kErrUnsupportedBaudRate);
    opened.line->Close();
    return nullptr;
  }
  // The line is a member of a local, which return does not move by itself, and a unique_ptr cannot
  // be copied.
  return std::move(opened.line);
}

// False only when a carrier once seen has been gone for more than kCarrierGraceMs. The time runs
// from the check that first notices the loss: noticed at tick 1000, transfers still pass at 1500
// and fail at 1501. A line that never showed a carrier passes.
bool CommsSession::CheckCarrier(PortEntry& entry) {
  const DWORD now = ModuleClock().Ticks();
  SerialLine& line = *properties_->line;
  uint32_t modemStatus = 0;
  switch (line.ModemStatus(modemStatus)) {
    // A failed query does not stop the transfer, and the entry's flags and loss tick stay as they
    // were.
    case ModemStatusResult::kFailed: {
      PortTrace(0, "ERROR during GetCommModemStatus : %lX\n", GetLastError());
      LineStatus cleared;
      line.Status(cleared);
      return true;
    }
    case ModemStatusResult::kNoModemLines:
    case ModemStatusResult::kOk: break;
  }
  if (properties_->IgnoreDCD) return true;
  if (modemStatus & kCarrierDetect) {
    entry.flags |= kEntryCarrierSeen | kEntryCarrierPresent;
    entry.carrierLossTick = 0;
  } else if (entry.flags & kEntryCarrierPresent) {
    // Clearing the present flag makes this branch run once per loss; later checks would otherwise
    // restart the grace time.
    entry.carrierLossTick = now;
    entry.flags &= ~kEntryCarrierPresent;
  }
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x00000100
  // is 512 ms.
  const bool lost = (entry.flags & kEntryCarrierSeen) && !(entry.flags & kEntryCarrierPresent) &&
                    static_cast<DWORD>(now - entry.carrierLossTick) > kCarrierGraceMs;
  return !lost;
}

void CommsSession::TraceLineStatus(const LineStatus& status) {
  if (!ModuleTrace().Above(5)) return;
  std::string text = ql::FormatA(ModuleTrace().Above(8) ? "CommStatus %04x, %d bytes waiting: "
                                                        : "READBLOCK:CommStatus %04x, %d bytes waiting: ",
                                 status.errors, status.inQueue);
  const std::pair<uint32_t, const char*> errors[] = {
      {kLineBreak, " BREAK DETECTED :"},        {kLineParity, " PARITY ERROR :"}, {kLineFrame, " FRAME ERROR :"},
      {kLineOverrun, " H/W OVERRUN - DATA LOST :"}, {kLineOverflow, " !OVERFLOW! :"},
  };
  for (const auto& [bit, name] : errors) {
    if (status.errors & bit) text += name;
  }
  // 98 characters and the newline; with several errors at once the last names may be cut off.
  text = text.substr(0, kLineStatusUnits - 1) + "\n";
  LogPrint("%s", text);
}

// On entry count is the most to read, on return what was read, 0 after a failure. An empty read is
// COMM_NO_DATA, not an error.
int32_t CommsSession::read_block_IO(uint8_t* buffer, uint32_t& count) {
  PortEntry* entry = Entry();
  if (!entry) {
    PortTrace(0, "READ_BLOCK:handle invalid\n");
    count = 0;
    return COMM_DEVICE_ERROR;
  }
  if (!CheckCarrier(*entry)) {
    PortTrace(0, "READ_BLOCK:CheckCommsStatus returns FALSE");
    count = 0;
    return COMM_DEVICE_ERROR;
  }
  SerialLine& line = *properties_->line;
  // Line errors are reported only: the bytes that came are delivered.
  LineStatus status;
  if (line.Status(status) && (status.errors != 0 || status.inQueue != 0)) TraceLineStatus(status);
  const uint32_t asked = std::min<uint32_t>(count, kIoBufferSize);
  const int64_t got = line.Read(buffer, asked);
  if (got < 0) {
    PortTrace(4, "GetLastError:%04.4x.\n", GetLastError());
    count = 0;
    return COMM_DEVICE_ERROR;
  }
  WatchLine();
  count = static_cast<uint32_t>(got);
  if (got == 0) return COMM_NO_DATA;
  PortTrace(4, "READ_BLOCK: %d of %d bytes read into %04.4x:%04.4x\t@%dms\n", count, asked, High16(buffer),
            Low16(buffer), ModuleClock().Ticks() % 1000);
  if (ModuleTrace().Above(8)) ql::CommsLogHexDump(*this, buffer, count);
  return COMM_TAKE_MORE;
}

// A line held by the host (XOFF) or with its output queue full answers
// busy, so the kernel offers the bytes again; the connection stays.
int32_t CommsSession::write_block_IO(uint32_t& count) {
  PortEntry* entry = Entry();
  if (!entry || !CheckCarrier(*entry)) {
    count = 0;
    return COMM_DEVICE_ERROR;
  }
  SerialLine& line = *properties_->line;
  LineStatus status;
  // Without a status the output queue counts as empty, so the whole send buffer is taken as room.
  if (!line.Status(status)) status = LineStatus{};
  const uint32_t asked = std::min<uint32_t>(count, kIoBufferSize);
  // Signed 64-bit, because the queue may hold more than SendBufSize; the clamp then gives 0 and
  // nothing is written. With a buffer of 2048, 2000 bytes queued and 100 asked, 48 are written and
  // the rest counts as held.
  const int64_t room = int64_t{properties_->SendBufSize} - status.outQueue;
  const auto n = static_cast<uint32_t>(std::clamp<int64_t>(room, 0, asked));
  const int64_t put = n > 0 ? line.Write(IoBuffer(), n) : 0;
  if (put < 0) {
    PortTrace(0, "GetLastError:%04.4x.\n", GetLastError());
    count = 0;
    return COMM_DEVICE_ERROR;
  }
  count = static_cast<uint32_t>(put);
  PortTrace(5, "WRITE_BLOCK: %d bytes of %d at %04.4x:%04.4x      \t@%dms\n", count, asked, High16(IoBuffer()),
            Low16(IoBuffer()), ModuleClock().Ticks() % 1000);
  if (status.outQueue != 0) PortTrace(5, " %d bytes were still in buffer from before\n", status.outQueue);
  // Set before WatchLine, which reads it to decide whether to wait for room as well.
  outputHeld_ = count < asked;
  WatchLine();
  return count == 0 ? COMM_BUSY : COMM_OK;
}

int32_t CommsSession::send_break_IO() {
  PortTrace(4, "SEND_BREAK on handle %d\n", Channel());
  PortEntry* entry = Entry();
  if (!entry || !CheckCarrier(*entry)) return COMM_DEVICE_ERROR;
  SerialLine& line = *properties_->line;
  bool done = line.SetBreak(true);
  if (done) {
    // The cast keeps the low 16 bits before the limit applies: 1500 waits 1000 ms, and -1 becomes
    // 65535 and also waits 1000 ms.
    ModuleClock().Sleep(std::min<DWORD>(static_cast<uint16_t>(properties_->BreakDuration), kLongestBreakMs));
    done = line.SetBreak(false);
  }
  if (!done) {
    ql::LastConnectErrorText() = ModuleErrorText(0);
    return COMM_DEVICE_ERROR;
  }
  PortTrace(4, "SEND_BREAK returns OK\n");
  return COMM_OK;
}

int32_t CommsSession::unlock_IO() {
  PortTrace(0, "UNLOCK_SESSION for handle %d\n", Channel());
  PortEntry* entry = Entry();
  if (!entry || !CheckCarrier(*entry)) return COMM_DEVICE_ERROR;
  SerialLine& line = *properties_->line;
  const DCB& dcb = properties_->lineSettings;
  PortTrace(0, "    Setting ");
  if (dcb.fRtsControl != kControlOff) {
    PortTrace(0, "RTS, ");
    line.SetModemLine(ModemLine::kRts, true);
  }
  // The two directions are separate: the XON lets the host send again, while ResumeOutput restarts
  // this side's own output.
  if (dcb.fInX) {
    PortTrace(0, " sending XON ");
    line.TransmitChar(17);
  }
  if (dcb.fOutX) {
    PortTrace(0, " XON, ");
    line.ResumeOutput();
  }
  PortTrace(0, "\n");
  PortTrace(0, "UNLOCK_SESSION completed OK\n");
  return COMM_OK;
}

// The debug log closes last, so that it holds the close's own lines.
int32_t CommsSession::disconnect_IO(bool /*userRequest*/) {
  PortTrace(0, "\n\nInside disconnect\n");
  // Clearing logOpen_ keeps the destructor from closing the log twice and lets the next connect
  // open it again.
  const auto closeLog = [this] {
    if (logOpen_) LogClose();
    logOpen_ = false;
  };
  PortEntry* entry = Entry();
  if (!entry) {
    ql::LastConnectErrorText() = u"Invalid Handle on Disconnect";
    closeLog();
    return COMM_DEVICE_ERROR;
  }
  PortTrace(4, "DISCONNECT: handle = %d\n", Channel());
  TSerialPropertiesEx& p = *properties_;
  SerialLine& line = *p.line;
  // DTR is dropped only when neither DisableDTR nor DTR/DSR flow control is set; otherwise the
  // line is told to leave its modem lines alone.
  if (!p.DisableDTR && !p.dtrFlow) {
    PortTrace(2, "DROPPING DTR...\n");
    line.SetModemLine(ModemLine::kDtr, false);
  } else {
    line.KeepModemLinesOnClose();
  }
  line.Flush();
  // After a failed close the entry and the line stay with the session, so a later disconnect can
  // try again and the destructor still releases them.
  if (!line.Close()) {
    closeLog();
    return COMM_DEVICE_ERROR;
  }
  p.line.reset();
  *entry = PortEntry{};
  outputHeld_ = false;
  PortTrace(4, "DISCONNECT returns OK\n");
  closeLog();
  return COMM_OK;
}

void CommsSession::WatchLine() {
  const ql::net::WakeMessage target = ql::net::WakeTarget();
  const int fd = properties_->line ? properties_->line->Descriptor() : -1;
  if (!target.window || fd < 0) return;
  // Callers may still want the last error of their own line call, so arming the wake must not
  // change it.
  const DWORD error = GetLastError();
  // A line with room polls as writable at once, so POLLOUT without held output would wake the
  // kernel for nothing.
  ql::WatchDescriptor(fd, static_cast<short>(outputHeld_ ? POLLIN | POLLOUT : POLLIN), target.window, target.message,
                      0);
  SetLastError(error);
}

}  // namespace ql::serial
