#include "telnetstream.h"

#include <algorithm>
#include <cstring>

#include "commssession.h"
#include "framework/controlchars.h"
#include "platform/errors.h"
#include "platform/net/waketarget.h"
#include "platform/ticks.h"
#include "securelayer.h"
#include "telnetoptions.h"
#include "telnetspecial.h"

namespace ql {

namespace {

constexpr uint32_t kKeepAliveIdleMs = 3000;
// Received blocks one read goes through while they yield no data.
constexpr int kBlocksPerRead = 128;

// Inbound TN3270E data types to the codes the emulation knows, and the
// emulation's outbound codes to data types.
constexpr uint8_t kInboundCodes[9] = {1, 2, 7, 5, 6, 4, 0, 3, 8};
constexpr uint8_t kOutboundTypes[8] = {0, 1, 7, 5, 3, 4, 2, 0};

CommsSession& SessionOf(TelnetChannel& c) { return *c.session; }
ChannelStreams& Streams(TelnetChannel& c) { return *c.streams; }

// Whether received data bytes are delivered now: not while a Synch waits for
// the host's answer, nor in 5250 mode outside records.
bool Delivering(const TelnetChannel& c) {
  if (c.pendingMarks != 0) return false;
  return c.session->Properties().effectiveTelnetMode != static_cast<int32_t>(kMode5250) ||
         (c.flags2 & kCh2EndOfRecord) != 0;
}

// The filter's output may be the received bytes themselves: outside record
// mode it never runs ahead of the input, so the bytes are moved, not copied.
class Output {
 public:
  Output(TelnetChannel& c, uint8_t* to) : c_(c), to_(to) {}
  void Data(uint8_t b) {
    if (Delivering(c_)) to_[n_++] = b;
  }
  // A run of plain data bytes: nothing between them changes whether data
  // is delivered, so the run is copied whole.
  void Data(const uint8_t* bytes, size_t length) {
    if (!Delivering(c_)) return;
    if (to_ + n_ != bytes) std::memmove(to_ + n_, bytes, length);
    n_ += length;
  }
  void EndMarker() {
    if (c_.telnetMode != kModeRecord) return;
    for (uint8_t b : kEndMarker) to_[n_++] = b;
  }
  uint16_t Count() const { return static_cast<uint16_t>(n_); }

 private:
  TelnetChannel& c_;
  uint8_t* to_;
  size_t n_ = 0;
};

// A record end stops the filter after the bytes used; the rest waits for
// the next call.
uint16_t StopAtRecordEnd(uint8_t channel, Output& out, size_t used) {
  TelnetChannel& c = Channel(channel);
  out.EndMarker();
  // In record mode the marker carries the end inside the data: the next
  // record end is a new one.
  if (c.telnetMode == kModeRecord) c.flags &= ~kChRecordEnded;
  if (out.Count() < used) PUSHDATA(channel);
  return out.Count();
}

// Finds where runs of plain data end in received bytes: at an IAC, or at a
// CR when CRs are reduced. The next IAC is looked for once and kept until
// the runs pass it, so that a block is scanned for it once.
class RunScanner {
 public:
  RunScanner(const uint8_t* end, bool crHandling) : end_(end), nextIac_(nullptr), crHandling_(crHandling) {}
  // The first byte from `from` on that ends a run, or the end.
  const uint8_t* RunEnd(const uint8_t* from) {
    if (!nextIac_ || nextIac_ < from) {
      nextIac_ = static_cast<const uint8_t*>(std::memchr(from, IAC, static_cast<size_t>(end_ - from)));
      if (!nextIac_) nextIac_ = end_;
    }
    if (!crHandling_) return nextIac_;
    const auto* cr = static_cast<const uint8_t*>(std::memchr(from, kCr, static_cast<size_t>(nextIac_ - from)));
    return cr ? cr : nextIac_;
  }

 private:
  const uint8_t* end_;
  const uint8_t* nextIac_;
  bool crHandling_;
};

}  // namespace

void ResetStreams(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  if (!c.streams) c.streams = std::make_unique<ChannelStreams>();
  *c.streams = ChannelStreams();
  c.insert.clear();
}

size_t PendingInput(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  size_t pending = c.streams ? c.streams->input.count + c.streams->receive.count : 0;
  if (c.secureLayer) pending += static_cast<size_t>(std::max(0, c.secureLayer->Available()));
  return pending;
}

size_t PendingOutput(uint8_t channel) {
  const TelnetChannel& c = Channel(channel);
  return c.streams ? static_cast<size_t>(c.streams->output.count) + c.streams->overflow.count : 0;
}

void SetHeaderHold(uint8_t channel, uint8_t holdCount, HoldHandler handler) {
  HeaderHold& hold = Streams(Channel(channel)).hold;
  hold.count = hold.reload = holdCount;
  hold.handler = handler;
}

int32_t InjectText(uint8_t channel, std::string_view text) {
  TelnetChannel& c = Channel(channel);
  if (c.session) c.session->Trace(3, "%s", text);
  if (c.flags & kChDataMode) return 256;
  if (!c.streams) return 0;
  if (c.filtering) {
    c.heldText.append(text);
    return static_cast<int32_t>(text.size());
  }
  StreamBuffer& input = c.streams->input;
  uint8_t* at = input.Reserve(text.size());
  if (!at) return 0;
  std::memcpy(at, text.data(), text.size());
  input.Commit(text.size());
  return static_cast<int32_t>(text.size());
}

void QueueControlBlock(uint8_t channel, const uint8_t* bytes, size_t length) {
  Channel(channel).insert.assign(bytes, bytes + length);
}

void MarkClosed(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  const bool wasUp = (c.flags & kChActive) && (c.flags & kChWritable);
  c.flags |= kChClosed;
  if (wasUp && c.session->Properties().effectiveTelnetMode == static_cast<int32_t>(kModeNvt))
    c.closingNoticeDue = true;
}

// The notice follows the host's data in a read of its own, after the kernel
// has heard that the connection is gone: the emulation then reads it from
// its ground state, whatever sequence the host left unfinished.
bool PutClosingNotice(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  if (!c.closingNoticeDue || PendingInput(channel) != 0) return false;
  c.closingNoticeDue = false;
  return InjectText(channel, "\nConnection closed by foreign host\n") > 0;
}

void PollChannel(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  if (c.flags & kChClosed) return;
  const int32_t status = c.secureLayer->Status();
  if (status > 0 && (status & kTransportConnecting)) {
    c.flags |= kChActive;
  } else if (status > 0 && (status & kTransportConnected)) {
    c.flags |= kChActive | kChWritable;
    if (status & kTransportDataWaiting) c.flags |= kChDataReady;
  } else if (PendingInput(channel) != 0) {
    c.flags |= kChDataReady;
  } else {
    if (!(c.flags & kChWritable)) ReportConnectFailure(channel);
    MarkClosed(channel);
  }
}

namespace {

// The n received bytes at p through the command engine into the output
// (which may be p itself outside record mode): the data bytes produced;
// `consumed` is the bytes of p used, fewer than n when a record end stopped
// the filter.
uint16_t FilterBlock(uint8_t channel, const uint8_t* p, size_t n, uint8_t* output, size_t& consumed) {
  TelnetChannel& c = Channel(channel);
  Output out(c, output);
  consumed = n;
  size_t i = 0;
  if (c.flags & kChCommandSplit) {
    const bool recordEnded = (c.flags & kChRecordEnded) != 0;
    const uint16_t used = process_command(channel, p, n);
    if (used > n) return 0;
    if (used == 0) {
      out.Data(p[0]);
      i = 1;
    } else {
      i = used;
    }
    if (!recordEnded && (c.flags & kChRecordEnded)) {
      consumed = i;
      return StopAtRecordEnd(channel, out, i);
    }
  }
  if (c.flags & kChCrEndedRead) {
    if (i < n && p[i] == 0) ++i;
    c.flags &= ~kChCrEndedRead;
  }
  const bool crHandling = (c.flags2 & kCh2NvtCr) && !(c.flags2 & kCh2CrAlone);
  RunScanner runs(p + n, crHandling);
  while (i < n) {
    const auto runEnd = static_cast<size_t>(runs.RunEnd(p + i) - p);
    if (runEnd > i) {
      out.Data(p + i, runEnd - i);
      i = runEnd;
      continue;
    }
    const uint8_t b = p[i];
    if (b == kCr) {
      out.Data(b);
      if (i + 1 == n) {
        c.flags |= kChCrEndedRead;
        ++i;
      } else {
        i += p[i + 1] == 0 ? 2 : 1;
      }
      continue;
    }
    if (i + 1 == n) {
      c.flags |= kChCommandSplit;
      i = n;
      break;
    }
    if (p[i + 1] == IAC) {
      out.Data(IAC);
      i += 2;
      continue;
    }
    const bool recordEnded = (c.flags & kChRecordEnded) != 0;
    const size_t rest = n - i - 1;
    const uint16_t used = process_command(channel, p + i + 1, rest);
    if (used > rest) {
      i = n;
      break;
    }
    // A byte below the commands after IAC: the IAC is dropped, the byte is
    // data.
    i += 1 + used;
    if (!recordEnded && (c.flags & kChRecordEnded)) {
      consumed = i;
      return StopAtRecordEnd(channel, out, i);
    }
  }
  if (out.Count() < n) PUSHDATA(channel);
  return out.Count();
}

// The filter's output goes into the input, then the status texts made
// meanwhile.
void CommitFiltered(uint8_t channel, uint16_t produced) {
  TelnetChannel& c = Channel(channel);
  c.streams->input.Commit(produced);
  std::string held;
  held.swap(c.heldText);
  if (!held.empty()) InjectText(channel, held);
}

// Whether a receive may go ahead now: the connection is up with nothing
// held, or bytes still wait, and no record end waits to be delivered (what
// follows one waits, even when the record was empty).
bool MayReceive(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  PollChannel(channel);
  if (PendingInput(channel) == 0 &&
      ((c.flags & kChClosed) || (c.flags & kChOutputHeld) || !(c.flags & kChActive)))
    return false;
  return !(c.flags & kChRecordEnded);
}

void StartNegotiation(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  if (c.flags2 & kCh2NegotiationStarted) return;
  const TTelnetPropertiesEx& properties = SessionOf(c).Properties();
  if (properties.InitiateNegotiation) send_initial_requests(channel);
  if (properties.LineMode) send_negotiation(channel, WILL, kOptTerminalType);
  if (properties.InitiateNegotiation || properties.LineMode) c.flags2 |= kCh2NegotiationStarted;
}

// Up to `room` received bytes into `to`, once the transport said that some
// wait: the count, or 0 when nothing came (the end of the connection or an
// error dealt with).
size_t Receive(uint8_t channel, uint8_t* to, size_t room) {
  TelnetChannel& c = Channel(channel);
  CommsSession& session = SessionOf(c);
  if (!(c.flags & kChDataReady)) return 0;
  c.flags &= ~kChDataReady;
  const int32_t asked = static_cast<int32_t>(std::min<size_t>(room, kReceiveChunk));
  const int32_t received = c.secureLayer->Recv(to, asked);
  if (received > 0 && received <= asked) {
    session.Trace(6, "load_printer() recv: %d bytes received.\n", received);
    session.TraceHexDump(7, to, static_cast<size_t>(received));
    session.Trace(7, "load_printer() recv dump end.\n");
    return static_cast<size_t>(received);
  }
  if (received == 0) {
    session.Trace(6, "load_printer() recv: close channel\n");
    MarkClosed(channel);
  } else if (received == -1) {
    const int32_t error = c.secureLayer->LastError();
    session.Trace(6, "load_printer() recv: socket error %d\n", error);
    if (error == WSAEWOULDBLOCK) return 0;
    ReportSocketError(channel, "recv");
    MarkClosed(channel);
  } else {
    session.Trace(6, "load_printer() recv: error %d\n", received);
  }
  return 0;
}

}  // namespace

uint16_t FilterInput(uint8_t channel, uint8_t* output) {
  TelnetChannel& c = Channel(channel);
  StreamBuffer& receive = Streams(c).receive;
  c.filtering = true;
  size_t consumed = 0;
  const uint16_t produced = FilterBlock(channel, receive.Front(), receive.count, output, consumed);
  receive.Drop(consumed);
  c.filtering = false;
  return produced;
}

void load_printer(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  ChannelStreams& streams = Streams(c);
  if (!MayReceive(channel)) return;
  const size_t markerRoom = c.telnetMode == kModeRecord ? sizeof kEndMarker : 0;
  if (streams.receive.count > 0) {
    uint8_t* at = streams.input.Reserve(streams.receive.count + markerRoom);
    if (!at) return;
    CommitFiltered(channel, FilterInput(channel, at));
    return;
  }
  StartNegotiation(channel);
  const size_t received = Receive(channel, streams.receive.data.data(), kReceiveChunk);
  if (received == 0) return;
  streams.receive.offset = 0;
  streams.receive.count = static_cast<uint16_t>(received);
  uint8_t* at = streams.input.Reserve(received + markerRoom);
  if (!at) return;
  const uint16_t produced = FilterInput(channel, at);
  CommitFiltered(channel, produced);
  if (produced > 0) c.flags2 |= kCh2NegotiationStarted;
}

namespace {

// Receives until the input holds data beyond the header hold, or nothing is
// left to receive. Blocks that yield no data (commands, a long
// subnegotiation) are followed at once by the next, up to a bound per read,
// so that they neither hold back the data after them by a poll per block
// nor keep a read going while a host sends nothing else.
void ReceiveUntilData(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  const ChannelStreams& streams = Streams(c);
  for (int block = 0; block < kBlocksPerRead; ++block) {
    load_printer(channel);
    if (streams.input.count > streams.hold.count || (c.flags & kChClosed)) return;
    if (c.flags & kChRecordEnded) return;
    if (PendingInput(channel) <= streams.input.count) return;
  }
}

// Whether a read may receive straight into the reader's buffer: a plain
// connection (no record headers, no record-end markers, data always
// delivered in records) with nothing received or filtered waiting, so the
// bytes keep their order.
bool ReceivesInPlace(const TelnetChannel& c, const ChannelStreams& streams, uint32_t count) {
  return count > 0 && c.telnetMode == kModeNvt && streams.hold.count == 0 && streams.input.count == 0 &&
         streams.receive.count == 0 && c.insert.empty() && !(c.flags & kChRecordEnded);
}

// As ReceiveUntilData, but received into the reader's buffer and filtered
// where it lies: the data bytes produced there. What a record end leaves
// over waits in the receive buffer, status texts made meanwhile in the
// input, both read after these bytes.
uint16_t ReceiveInPlace(uint8_t channel, uint8_t* buffer, uint32_t count) {
  TelnetChannel& c = Channel(channel);
  ChannelStreams& streams = Streams(c);
  for (int block = 0; block < kBlocksPerRead; ++block) {
    if (!MayReceive(channel)) return 0;
    StartNegotiation(channel);
    const size_t received = Receive(channel, buffer, count);
    if (received == 0) return 0;
    c.filtering = true;
    size_t consumed = 0;
    const uint16_t produced = FilterBlock(channel, buffer, received, buffer, consumed);
    c.filtering = false;
    if (consumed < received) {
      std::memcpy(streams.receive.data.data(), buffer + consumed, received - consumed);
      streams.receive.offset = 0;
      streams.receive.count = static_cast<uint16_t>(received - consumed);
    }
    CommitFiltered(channel, 0);
    if (produced > 0) {
      c.flags2 |= kCh2NegotiationStarted;
      if (c.flags2 & kCh2EndOfRecord) c.flags |= kChRecordArmed;
      return produced;
    }
    if (streams.input.count > 0 || (c.flags & (kChClosed | kChRecordEnded))) return 0;
    if (PendingInput(channel) == 0) return 0;
  }
  return 0;
}

}  // namespace

void HoldTn3270eHeader(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  ChannelStreams& streams = Streams(c);
  StreamBuffer& input = streams.input;
  HeaderHold& hold = streams.hold;
  if (input.count < kTn3270eHeaderSize) return;
  const uint8_t* header = input.Front();
  const uint8_t dataType = header[0];
  hold.responseFlag = header[2];
  std::memcpy(&hold.sequence, header + 3, 2);
  input.Drop(kTn3270eHeaderSize);
  if (dataType != hold.dataType) {
    // The type marker takes the header's place in front of the data.
    const uint16_t code = dataType < std::size(kInboundCodes) ? kInboundCodes[dataType] : dataType;
    const uint8_t marker[4] = {0xFF, static_cast<uint8_t>(code & 0xFF), static_cast<uint8_t>(code >> 8), 0x00};
    const uint16_t keep = input.count;
    std::memmove(input.data.data() + 4, input.Front(), keep);
    std::memcpy(input.data.data(), marker, 4);
    input.offset = 0;
    input.count = static_cast<uint16_t>(keep + 4);
    hold.dataType = dataType;
  }
  hold.count = 0;
}

void Hold5250Header(uint8_t channel) { Streams(Channel(channel)).hold.count = 0; }

int32_t READBLOCK(uint8_t channel, uint8_t* buffer, uint32_t& count) {
  if (channel >= kChannelCount) {
    count = 0;
    return kStreamRecordEnd;
  }
  TelnetChannel& c = Channel(channel);
  if (c.busy) {
    count = 0;
    return kStreamBusy;
  }
  CommsSession& session = SessionOf(c);
  ChannelStreams& streams = Streams(c);
  if (!c.insert.empty() && count > 0) {
    const size_t n = std::min<size_t>(count, c.insert.size());
    std::memcpy(buffer, c.insert.data(), n);
    count = static_cast<uint32_t>(n);
    c.insert.clear();
    return kStreamOk;
  }
  c.busy = 1;
  const TTelnetPropertiesEx& properties = session.Properties();
  if (properties.KeepAlive != 0) {
    const DWORD now = GetTickCount();
    const DWORD idle = now - c.lastSend;
    if ((c.telnetMode == kModeNvt || (c.flags & kChOutputSent) || idle > kKeepAliveIdleMs) &&
        idle > static_cast<DWORD>(properties.KeepAlive) * 1000u) {
      send_negotiation(channel, DO, kOptTimingMark);
      c.lastSend = now;
    }
  }
  PUSHDATA(channel);
  StreamBuffer& input = streams.input;
  HeaderHold& hold = streams.hold;
  int32_t code = kStreamMore;
  if (hold.count >= input.count) {
    if ((c.flags & kChRecordEnded) && (c.flags & kChRecordArmed)) {
      if (count > 0) {
        if (hold.responseFlag == 2) {
          // ALWAYS-RESPONSE: a positive response with the record's number.
          const uint8_t header[5] = {2, 0, 0, static_cast<uint8_t>(hold.sequence & 0xFF),
                                     static_cast<uint8_t>(hold.sequence >> 8)};
          PutEscaped(channel, header, sizeof header, nullptr);
          const uint8_t tail[3] = {0x00, IAC, EOR};
          PUT_DATA(channel, tail, sizeof tail);
          PUSHDATA(channel);
          c.outboundDataType = hold.dataType;
        }
        session.Trace(2, "READBLOCK: EOR proc & PCK cmpltd: \n");
        c.flags &= ~(kChRecordEnded | kChRecordArmed);
        hold.count = hold.reload;
        count = 0;
        session.Trace(2, "RetCode = %d\n", kStreamRecordEnd);
        c.busy = 0;
        return kStreamRecordEnd;
      }
    } else {
      if (!ReceivesInPlace(c, streams, count)) {
        ReceiveUntilData(channel);
      } else if (const uint16_t produced = ReceiveInPlace(channel, buffer, count)) {
        if (streams.output.count > 0 && !(c.flags & kChOutputHeld)) ql::net::Wake();
        session.TraceHexDump(4, buffer, produced);
        count = produced;
        session.Trace(2, "READBLOCK:%d bytes copied, %d left. \n", count, input.count);
        session.Trace(2, "RetCode = %d\n", kStreamMore);
        c.busy = 0;
        return kStreamMore;
      }
      // Answers to the host's negotiation wait in the output for the next
      // read, which the session's next poll makes: that poll runs at once.
      if (streams.output.count > 0 && !(c.flags & kChOutputHeld)) ql::net::Wake();
      // A record that ended shorter than its header (an empty one, say)
      // loses its bytes and keeps its end.
      const bool shortRecord = (c.flags & kChRecordEnded) && input.count < hold.count;
      if (shortRecord) {
        input.Drop(input.count);
        hold.responseFlag = 0;
      }
      if (input.count >= hold.count || shortRecord) {
        if ((c.flags2 & kCh2EndOfRecord) && c.telnetMode != kModeRecord) c.flags |= kChRecordArmed;
        if (!shortRecord && hold.count != 0 && hold.handler) hold.handler(channel);
      } else if (c.flags & kChClosed) {
        if (properties.CommandMode) {
          count = 0;
          c.busy = 0;
          return kStreamRecordEnd;
        }
        code = kStreamGone;
      }
    }
  }
  if (hold.count < input.count) {
    const size_t n = std::min<size_t>(count, input.count - hold.count);
    std::memcpy(buffer, input.Front(), n);
    input.Drop(n);
    session.TraceHexDump(4, buffer, n);
    count = static_cast<uint32_t>(n);
    code = kStreamMore;
  } else {
    count = 0;
    if ((c.flags & kChClosed) && PendingInput(channel) == 0 && !c.closingNoticeDue) code = kStreamGone;
  }
  if (count > 0 || input.count > 0) {
    session.Trace(2, "READBLOCK:%d bytes copied, %d left. \n", count, input.count);
    session.Trace(2, "RetCode = %d\n", code);
  }
  c.busy = 0;
  return code;
}

int32_t WRITEBLOCK(uint8_t channel, const uint8_t* data, uint32_t& count) {
  TelnetChannel& c = Channel(channel);
  if (c.busy || !(c.flags & kChActive) || (c.flags & kChClosed)) {
    if (c.busy) c.secureLayer->Status();
    count = 0;
    return kStreamBusy;
  }
  CommsSession& session = SessionOf(c);
  c.busy = 1;
  if (c.flags & kChOutputHeld) {
    session.Trace(7, "WRITEBLOCK: OUTPUT_BUFFER_FULL.\n");
    PUSHDATA(channel);
    count = 0;
    c.busy = 0;
    return kStreamBusy;
  }
  EchoArea echo;
  const bool echoing = (c.flags2 & kCh2LocalEcho) && !(c.flags & kChDataMode);
  if (c.flags2 & kCh2LocalEcho) {
    // Room for the echo, CRs echoed as CR LF.
    StreamBuffer& input = Streams(c).input;
    echo.at = input.Reserve(count);
    if (!echo.at) {
      count = 0;
      c.busy = 0;
      return kStreamBusy;
    }
    echo.room = static_cast<size_t>(input.capacity) - input.offset - input.count;
  }
  size_t prefix = 0;
  size_t length = count;
  if ((c.flags2 & kCh2Tn3270e) && (c.flags & kChRecordStart)) {
    if (length > 0 && data[0] == 0xFF) {
      // A prefix selects the data type; a block too short for one is
      // refused.
      if (length < 9) {
        count = 0;
        c.busy = 0;
        return kStreamOk;
      }
      const uint16_t code = static_cast<uint16_t>(data[1] | (data[2] << 8));
      c.outboundDataType = code < std::size(kOutboundTypes) ? kOutboundTypes[code] : code;
      data += 4;
      prefix = 4;
      length = length - 9;
    }
    const uint8_t header[5] = {static_cast<uint8_t>(c.outboundDataType), 0, 0,
                               static_cast<uint8_t>(c.outboundSequence >> 8),
                               static_cast<uint8_t>(c.outboundSequence & 0xFF)};
    PutEscaped(channel, header, sizeof header, nullptr);
    c.outboundSequence = c.outboundSequence >= 32767 ? 0 : static_cast<uint16_t>(c.outboundSequence + 1);
    c.flags &= ~kChRecordStart;
  }
  const size_t taken = PutEscaped(channel, data, length, echoing ? &echo : nullptr);
  if (echo.used > 0) Streams(c).input.Commit(echo.used);
  count = static_cast<uint32_t>(prefix + std::min(length, taken));
  session.Trace(6, "WRITEBLOCK returns %d sent (COMM_OK)\n", count);
  c.lastSend = GetTickCount();
  if (length > 1) c.flags |= kChOutputSent;
  c.busy = 0;
  return kStreamOk;
}

namespace {

void Echo(EchoArea* echo, const uint8_t* bytes, size_t n) {
  if (!echo) return;
  n = std::min(n, echo->room - echo->used);
  std::memcpy(echo->at + echo->used, bytes, n);
  echo->used += n;
}

}  // namespace

size_t PutEscaped(uint8_t channel, const uint8_t* data, size_t length, EchoArea* echo) {
  TelnetChannel& c = Channel(channel);
  const bool crHandling = (c.flags2 & kCh2NvtCr) != 0;
  size_t taken = 0;
  while (taken < length) {
    size_t run = 0;
    while (taken + run < length && data[taken + run] != IAC && !(crHandling && data[taken + run] == kCr)) ++run;
    if (run > 0) {
      const size_t put = PUT_DATA(channel, data + taken, run);
      Echo(echo, data + taken, put);
      taken += put;
      if (put < run) return taken;
      continue;
    }
    if (data[taken] == IAC) {
      static constexpr uint8_t kDoubled[2] = {IAC, IAC};
      if (PUT_DATA(channel, kDoubled, 2) == 0) return taken;
      Echo(echo, kDoubled, 1);
    } else {
      c.flags |= kChOutputSent;
      static constexpr uint8_t kCrLf[2] = {kCr, kLf};
      static constexpr uint8_t kCrNul[2] = {kCr, kNul};
      size_t put;
      if (c.flags2 & kCh2CrLf)
        put = PUT_DATA(channel, kCrLf, 2);
      else if (c.flags2 & kCh2CrAlone)
        put = PUT_DATA(channel, kCrLf, 1);
      else
        put = PUT_DATA(channel, kCrNul, 2);
      if (put == 0) return taken;
      Echo(echo, kCrLf, 2);
    }
    ++taken;
  }
  return taken;
}

namespace {

// Small writes are gathered; large ones to an empty buffer go straight
// out.
size_t PutBuffered(uint8_t channel, const uint8_t* data, size_t length, bool flush) {
  StreamBuffer& output = Streams(Channel(channel)).output;
  if (output.count > 0 && (flush || (output.count > kGatherLimit && length < kGatherLimit))) PUSHDATA(channel);
  if (output.count == 0 && (flush || length >= kGatherLimit)) return send_data(channel, data, length, flush ? 1 : 0);
  if (output.offset > 0 && output.count > 0) {
    std::memmove(output.data.data(), output.Front(), output.count);
    output.offset = 0;
  } else if (output.count == 0) {
    output.offset = 0;
  }
  const size_t n = std::min<size_t>(length, output.capacity - output.count);
  std::memcpy(output.data.data() + output.count, data, n);
  output.count = static_cast<uint16_t>(output.count + n);
  if (output.count > kGatherLimit) PUSHDATA(channel);
  return n;
}

}  // namespace

size_t PUT_DATA(uint8_t channel, const uint8_t* data, size_t length) {
  TelnetChannel& c = Channel(channel);
  CommsSession& session = SessionOf(c);
  Overflow& overflow = Streams(c).overflow;
  size_t taken;
  if (c.flags & kChOutputHeld) PUSHDATA(channel);
  if (c.flags & kChOutputHeld) {
    taken = std::min<size_t>(length, Overflow::kCapacity - overflow.count);
    std::memcpy(overflow.data.data() + overflow.count, data, taken);
    overflow.count += taken;
    session.Trace(8, "PUTDATA moved into OVERFLOW!!");
  } else {
    taken = PutBuffered(channel, data, length, false);
  }
  session.Trace(8, "PUT_DATA returns %d.\n", taken);
  return taken;
}

void PUSHDATA(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  CommsSession& session = SessionOf(c);
  ChannelStreams& streams = Streams(c);
  Overflow& overflow = streams.overflow;
  if (overflow.count > 0) {
    session.Trace(9, "PUSHDATA: overflow size is %d.\n", overflow.count);
    uint8_t held[Overflow::kCapacity];
    const size_t n = static_cast<size_t>(overflow.count);
    std::memcpy(held, overflow.data.data(), n);
    overflow.count = 0;
    const size_t sent = send_data(channel, held, n, overflow.sendFlags);
    session.Trace(7, "PUSH_DATA:SEND_DATA returns %d.\n", sent);
    if (overflow.count == 0) c.flags &= ~kChOutputHeld;
  }
  StreamBuffer& output = streams.output;
  if (overflow.count == 0 && output.count > 0) {
    const size_t sent = send_data(channel, output.Front(), output.count, 0);
    output.Drop(sent);
  }
  c.flags &= ~kChOutputSent;
}

size_t send_data(uint8_t channel, const uint8_t* data, size_t length, uint8_t sendFlags) {
  TelnetChannel& c = Channel(channel);
  CommsSession& session = SessionOf(c);
  if (c.flags & kChClosed) {
    session.Trace(7, "send_data(): Connection is closed - nothing attempted!");
    return 0;
  }
  // Held bytes go first: nothing overtakes them, and they are never
  // overwritten.
  Overflow& overflow = Streams(c).overflow;
  if ((c.flags & kChOutputHeld) && overflow.count > 0) return 0;
  int32_t sent = c.secureLayer->Send(data, static_cast<int32_t>(std::min<size_t>(length, INT32_MAX)));
  session.Trace(6, "send_data() send: %d bytes requested, %d sent.\n", length, sent);
  if (sent == -1) {
    const int32_t error = c.secureLayer->LastError();
    if (error != WSAEWOULDBLOCK && error != WSAENOTCONN) {
      ReportSocketError(channel, "send");
      MarkClosed(channel);
    }
    sent = 0;
  }
  size_t result = static_cast<size_t>(std::max(sent, 0));
  if (result < length) {
    c.flags &= ~kChWritable;
    const size_t k = std::min<size_t>(length - result, Overflow::kCapacity);
    std::memcpy(overflow.data.data(), data + result, k);
    overflow.count = k;
    overflow.sendFlags = sendFlags;
    c.flags |= kChOutputHeld;
    session.Trace(7, "send_data() overflow: %d requested, %d bytes written, %d into overflow\n", length, result, k);
    result += k;
  }
  session.Trace(6, "send_data() returns %d bytes written.\n", result);
  return result;
}

void SendEndOfRecord(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  if (!(c.flags2 & kCh2EndOfRecord)) return;
  CommsSession& session = SessionOf(c);
  session.Trace(5, "  SENDING END-OF-RECORD\n");
  static constexpr uint8_t kEor[2] = {IAC, EOR};
  const size_t put = PUT_DATA(channel, kEor, 2);
  if (put < 2) session.Trace(0, "  END-OF-RECORD ** FAILED **: ret = %d\n", put);
  c.flags |= kChRecordStart;
  PUSHDATA(channel);
}

}  // namespace ql
