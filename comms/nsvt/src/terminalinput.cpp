// Terminal input to the host: the terminal's handshake and break, typeahead
// while the host is not reading, and the collection of lines and blocks
// with line editing and echo. Typed bytes are counted in the log, never
// shown.
#include <algorithm>
#include <cstring>

#include "commsbase/commscodes.h"
#include "terminalmanager.h"

namespace ql::nsvt {

namespace {

constexpr uint8_t kDc1 = 0x11;
constexpr uint8_t kDc2 = 0x12;
constexpr uint8_t kDc3 = 0x13;
constexpr uint8_t kCtrlY = 0x19;
// What a flush answers for a byte the host is not reading.
constexpr int32_t kNotReading = 1;

// The echo of a deleted character by the host's echo index; BS for an
// index it did not provide.
std::string_view CharDeleteEcho(uint8_t index) {
  // Index 2 steps back and overprints with a backslash, index 3 blanks the character out, and the
  // others only move the cursor back.
  switch (index) {
    case 2: return "\b\\";
    case 3: return "\b \b";
    default: return "\b";
  }
}

}  // namespace

// True means the byte was used up here and must not reach the send buffer. DC1 releases held
// output and DC3 holds it.
bool TerminalManager::CheckHandShake(uint8_t byte) {
  switch (byte) {
    case kDc1: d_.tmFlags &= static_cast<uint8_t>(~kTmOutputHeld); return true;
    case kDc3: d_.tmFlags |= kTmOutputHeld; return true;
    // The literal is split before the c because a hex escape would otherwise take it in as another
    // digit.
    case kDc2: Queue(d_.insert, d_.driverMode == kDriverLine ? "\x11" : "\x1bH\x1b" "c\x11", "insert"); return true;
    default: return false;
  }
}

// On return count holds the bytes taken, which need not have been sent: they may wait in the
// typeahead or in the send buffer. A lone handshake byte or Ctrl-Y is acted on first, so it works
// while the host is not reading.
int32_t TerminalManager::WriteBlock(const uint8_t* data, uint32_t& count) {
  if (count == 1 && CheckHandShake(data[0])) return COMM_OK;
  if (count == 1 && data[0] == kCtrlY) {
    protocol_.Break(kBreakSystem);
    return COMM_OK;
  }
  // Bytes typed earlier go first, to keep their order. During a flush this method is itself called
  // for each queued byte, hence the test.
  if (!d_.flushing) FlushTypeahead();
  services_.Trace(0, "\nTM_WRITEBLOCK: vtdesc = %08lx, buf = %08lx, len = %d\n", &d_, data, count);
  if (!(d_.vtFlags & kVtReadOutstanding)) {
    services_.Trace(6, "\nTM_WriteBlock - if (!(vtdesc->VTflags & VT_SNDWAIT))");
    if (d_.flushing) {
      // A count of 0 makes the flush loop stop and leave the byte where it is; appending it here
      // would queue it twice.
      count = 0;
      return kNotReading;
    }
    const size_t appended = d_.typeahead.Append(data, count, kQueueCapacity);
    if (appended < count) services_.Trace(-1, "TM: the typeahead queue is full, %d bytes not taken\n", count - appended);
    count = static_cast<uint32_t>(appended);
    return COMM_OK;
  }
  uint32_t taken = 0;
  bool complete = true;
  // User block input skips editing and echo and goes out as it is, at most kMessageCapacity bytes
  // per call.
  if (d_.driverMode == kDriverUserBlock) {
    services_.Trace(-1, "\nTM_WriteBlock - if (vtdesc->DriverMode == TD_USERBLOCK)");
    taken = std::min<uint32_t>(count, kMessageCapacity);
    std::memcpy(d_.sndbuf.data(), data, taken);
    d_.sndbufLength = taken;
  } else {
    services_.Trace(-1, "\nTM_WriteBlock - about to write_char");
    d_.oversize = d_.overpos = 0;
    while (taken < count && WriteChar(data[taken])) ++taken;
    services_.Trace(-1, ", Sent %d bytes.", taken);
    if (taken == count) complete = InputComplete(data, taken);
    // Unfinished input stays in the send buffer for the next write. In line mode with sndlength
    // 80, "abc" is taken and kept; a following CR completes the line, is dropped, and "abc" is
    // sent.
    if (!complete && d_.sndbufLength < d_.sndlength) {
      count = taken;
      return COMM_OK;
    }
  }
  const size_t sent = protocol_.SendData(d_.sndbuf.data(), d_.sndbufLength);
  // Characters typed ahead of a single-character read are sent from the
  // overflow buffer, one per read; they do not go back to the typeahead.
  if (sent < d_.sndbufLength && d_.oversize == 0) {
    const size_t unsent = d_.sndbufLength - sent;
    const size_t appended = d_.typeahead.Append(d_.sndbuf.data() + sent, unsent, kQueueCapacity);
    if (appended < unsent) services_.Trace(-1, "TM: the typeahead queue is full, %d bytes dropped\n", unsent - appended);
  }
  d_.sndbufLength = 0;
  count = taken;
  return COMM_OK;
}

bool TerminalManager::InputComplete(const uint8_t* data, uint32_t taken) {
  // An empty buffer gives -1, which is no byte value.
  const auto last = [this]() -> int { return d_.sndbufLength > 0 ? d_.sndbuf[d_.sndbufLength - 1] : -1; };
  int c = last();
  if (d_.driverMode == kDriverLine) {
    if (taken > 1 && c == d_.termChar) {
      --d_.sndbufLength;
      services_.Trace(0, "\nENDBUF TERMCHAR REMOVED IN VANILLA MODE");
      c = last();
      if (c == '\n' && d_.sndbufLength >= 2 && d_.sndbuf[d_.sndbufLength - 2] == '\r') c = '\r';
    }
    services_.Trace(6, "TM_WriteBlock: lastchar = %d", c);
    if (c == '\r') {
      --d_.sndbufLength;
      EchoLineFeed();
      return true;
    }
    // Covers a CR that is no longer in the buffer. With CR as the terminator, "abc" and CR in one
    // write lose the CR above, leaving 'c' last, yet the line is complete.
    if (taken > 0 && data[taken - 1] == '\r') {
      EchoLineFeed();
      return true;
    }
    return false;
  }
  if (d_.driverMode == kDriverBlock && c >= 0 && c == d_.termChar) {
    services_.Trace(0, ", (BLOCK MODE (poss with term_char suppressed) ");
    return true;
  }
  return false;
}

void TerminalManager::EchoLineFeed() {
  if (!(d_.vtFlags & kVtNoLineFeedEcho) && !(d_.readFlags & kReadNoLineFeedEcho)) Queue(d_.insert, "\n", "insert");
}

// False only when the send buffer is full, which ends the caller's loop. Handshake and editing
// bytes count as taken although they store nothing.
bool TerminalManager::WriteChar(uint8_t byte) {
  if (CheckHandShake(byte)) {
    services_.Trace(-1, "TM_write_char - CheckHandShake() returned true\n");
    return true;
  }
  if (d_.vtFlags & kVtLineEditing) {
    if (byte == d_.charDel) {
      // With nothing typed the delete is swallowed without echo, so the cursor does not move back
      // over host output.
      if (d_.sndbufLength > 0) {
        --d_.sndbufLength;
        Queue(d_.insert, CharDeleteEcho(d_.charDelEchoIndex), "insert");
      }
      services_.Trace(2, "TM_write_char = char_del - returned true\n");
      return true;
    }
    if (byte == d_.lineDel) {
      if (!d_.lineDelEcho.empty()) Queue(d_.insert, d_.lineDelEcho, "insert");
      d_.sndbufLength = 0;
      services_.Trace(2, "TM_write_char = line_del - returned true\n");
      return true;
    }
  }
  services_.Trace(6, "{vtdesc}sndbuflen = %d, sizeof(sndbuf) = %d, sndlength = %d\n", d_.sndbufLength,
                  d_.sndbuf.size(), d_.sndlength);
  if (d_.sndbufLength >= d_.sndbuf.size()) {
    services_.Trace(-1, "TM:write_char failed!\n");
    return false;
  }
  d_.sndbuf[d_.sndbufLength++] = byte;
  // For a single-character read sndlength stays 1: of "abc", 'b' and 'c' also go to the overflow,
  // making oversize 2. In other reads the length grows with the buffer.
  if (d_.sndlength == 1 && d_.sndbufLength > 1) {
    if (d_.oversize < d_.overflow.size()) d_.overflow[d_.oversize++] = byte;
    services_.Trace(-1, "    *** overflow char - oversize = %d\n", d_.oversize);
  } else if (d_.sndbufLength > d_.sndlength) {
    ++d_.sndlength;
  }
  if (d_.echo) Queue(d_.insert, std::string_view(reinterpret_cast<const char*>(&byte), 1), "insert");
  services_.Trace(2, "TM_write_char return true\n");
  return true;
}

void TerminalManager::FlushTypeahead() {
  if (d_.flushing || d_.typeahead.Waiting() == 0) return;
  d_.flushing = true;
  // The read flag is tested before each byte, so once no read is outstanding the rest stays
  // queued.
  while ((d_.vtFlags & kVtReadOutstanding) && d_.typeahead.Waiting() > 0) {
    uint8_t byte = static_cast<uint8_t>(d_.typeahead.bytes[d_.typeahead.read]);
    uint32_t one = 1;
    if (WriteBlock(&byte, one) != COMM_OK || one == 0) break;
    // The position moves only after the byte was taken, so a refused byte is offered again by the
    // next flush.
    ++d_.typeahead.read;
  }
  d_.typeahead.Compact();
  d_.flushing = false;
}

}  // namespace ql::nsvt
