#include "telnetoptions.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "commssession.h"
#include "newenviron.h"
#include "telnetstream.h"
#include "tn3270e.h"
#include "text/format.h"

namespace ql {

namespace {

void Nothing(uint8_t /*channel*/, int /*entry*/) {}

const char* CommandName(uint8_t command) {
  switch (command) {
    case WILL: return "WILL (";
    case WONT: return "WONT (";
    case DO: return "DO (";
    default: return "DONT (";
  }
}

const char* OptionName(uint8_t option) {
  switch (option) {
    case kOptBinary: return "binary";
    case kOptEcho: return "echo";
    case kOptSuppressGoAhead: return "suppress GA";
    case kOptStatus: return "Status";
    case kOptSendLocation: return "SendLoc";
    case kOptTerminalType: return "TermType";
    case kOptEndOfRecord: return "EndOfRecord";
    case kOptNaws: return "Negotiate About Window Size";
    case kOptTerminalSpeed: return "Terminal Speed";
    case kOptRemoteFlowControl: return "Remote Flow Control";
    case kOptXDisplayLocation: return "X Display Location";
    case kOptAuthentication: return "Authentication";
    case kOptEncryption: return "Encryption";
    case kOptNewEnviron: return "New Environment Option";
    case kOptTn3270e: return "TN3270E";
    default: return "";
  }
}

void ResetCommand(TelnetChannel& c) {
  c.command.fill(0);
  c.commandLength = 0;
  c.discardingSubnegotiation = false;
  c.discardLast = 0;
  c.flags &= ~kChCommandSplit;
}

// The subnegotiation in the command buffer: 0 not ended; -1 malformed (an
// IAC before a byte other than IAC or SE); else it ended with IAC SE and
// its unescaped length (SB, option, data) replaces the buffer's start.
int SubnegotiationEnded(TelnetChannel& c) {
  const size_t n = c.commandLength;
  if (n < 3 || c.command[n - 2] != IAC || c.command[n - 1] != SE) return 0;
  // The IAC before SE must not be the second of an escaped pair.
  std::array<uint8_t, TelnetChannel::kCommandCapacity> unescaped{};
  size_t out = 0;
  size_t i = 0;
  while (i < n) {
    const uint8_t b = c.command[i];
    if (b != IAC) {
      unescaped[out++] = b;
      ++i;
      continue;
    }
    if (i + 1 >= n) return 0;
    const uint8_t next = c.command[i + 1];
    if (next == IAC) {
      unescaped[out++] = IAC;
      i += 2;
    } else if (next == SE) {
      if (i + 2 != n) return -1;
      c.command = unescaped;
      // Handlers find IAC after the last data byte.
      c.command[out] = IAC;
      return static_cast<int>(out);
    } else {
      return -1;
    }
  }
  return 0;
}

// Whether the buffer ends in an IAC that is not the second of a pair.
bool EndsInLoneIac(const TelnetChannel& c) {
  bool lone = false;
  for (size_t i = 1; i < c.commandLength; ++i) lone = c.command[i] == IAC ? !lone : false;
  return lone;
}

// A subnegotiation too long for the command buffer: its bytes are skipped
// up to its IAC SE.
uint16_t SkipSubnegotiation(TelnetChannel& c, const uint8_t* data, size_t length, size_t used) {
  while (used < length) {
    const uint8_t b = data[used++];
    if (c.discardLast) {
      c.discardLast = 0;
      if (b == SE) {
        ResetCommand(c);
        return static_cast<uint16_t>(used);
      }
    } else if (b == IAC) {
      c.discardLast = 1;
    }
  }
  return static_cast<uint16_t>(length + 1);
}

void DispatchNegotiation(uint8_t channel, uint8_t command, uint8_t option) {
  TelnetChannel& c = Channel(channel);
  negotiation_trace(channel, ql::FormatA("recv: %s0x%02X) \n", CommandName(command), option));
  for (int i = 0; i < kOptionEntries; ++i) {
    const TelnetOptionState& entry = c.options[i];
    if (entry.option == option && entry.local != 0) {
      entry.negotiate(channel, i);
      return;
    }
  }
  if (command == WILL) send_negotiation(channel, DONT, option);
  if (command == DO) send_negotiation(channel, WONT, option);
}

void DispatchSubnegotiation(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  negotiation_trace(channel, "recv: ");
  for (int i = 0; i < kOptionEntries; ++i) {
    if (c.options[i].option == c.command[1] && c.options[i].local != 0) {
      c.options[i].subnegotiate(channel, i);
      return;
    }
  }
}

void LowerPendingMarks(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  if (c.pendingMarks > 0) --c.pendingMarks;
  if (!(c.flags2 & kCh2MarkSeen)) {
    drop_queued_requests(channel);
    c.flags2 |= kCh2MarkSeen;
  }
}

void SingleByteCommand(uint8_t channel, uint8_t command) {
  TelnetChannel& c = Channel(channel);
  switch (command) {
    case EOR:
      if (c.flags2 & kCh2EndOfRecord) c.flags |= kChRecordEnded;
      break;
    case NOP: QueueNotice(channel, kNoticeNop); break;
    case DM: LowerPendingMarks(channel); break;
    case AO: QueueNotice(channel, kNoticeAbortOutput); break;
    default: break;
  }
}

uint16_t Subnegotiation(uint8_t channel, const uint8_t* data, size_t length, size_t used) {
  TelnetChannel& c = Channel(channel);
  CommsSession& session = *c.session;
  for (;;) {
    const int ended = SubnegotiationEnded(c);
    if (ended != 0) {
      if (ended > 0) {
        c.commandLength = static_cast<uint16_t>(ended);
        DispatchSubnegotiation(channel);
        ResetCommand(c);
      } else {
        c.command.fill(0);
        c.commandLength = 0;
      }
      session.Trace(7, "process_command: check subnegotiation ended\n");
      return static_cast<uint16_t>(used);
    }
    if (c.commandLength == TelnetChannel::kCommandCapacity) {
      c.discardingSubnegotiation = true;
      c.discardLast = EndsInLoneIac(c) ? 1 : 0;
      return SkipSubnegotiation(c, data, length, used);
    }
    if (used == length) return static_cast<uint16_t>(length + 1);
    c.command[c.commandLength++] = data[used++];
  }
}

// Sends the command for the entry's option.
void Send(uint8_t channel, int entry, uint8_t command) {
  send_negotiation(channel, command, static_cast<uint8_t>(Channel(channel).options[entry].option));
}

void Trace(uint8_t channel, const char* name) { negotiation_trace(channel, name); }

// Whether a host's request for a side in state `s` is refused: a side that
// is off, and one whose turning off was decided before the connection came
// up (queued and asked off). Every request that would change the
// state is answered, so a host never waits on its DO or WILL; the side then
// counts as plainly off, and a repeated request gets the same refusal.
bool RefusesRequest(uint16_t s) {
  return (s & kSideRefuse) || (s & (kSideQueued | kSideAskedOff)) == (kSideQueued | kSideAskedOff);
}

// The host offers its side (WILL) and it is wanted: DO answers when our
// request was still queued, and with `offerOurs` our own WILL follows when
// our side wants the option too.
void AcceptWill(uint8_t channel, int e, bool offerOurs) {
  TelnetOptionState& o = Channel(channel).options[e];
  if (o.remote & kSideQueued) {
    Send(channel, e, DO);
    if (offerOurs && (o.local & (kSideQueued | kSideAccept))) {
      Send(channel, e, WILL);
      o.local &= ~kSideQueued;
    }
  }
  o.remote = kSideOn;
}

// The host asks for our side (DO) and it is wanted: WILL answers when our
// request was still queued, and with `askTheirs` our DO follows when the
// host's side is wanted too.
void AcceptDo(uint8_t channel, int e, bool askTheirs) {
  TelnetOptionState& o = Channel(channel).options[e];
  if (o.local & kSideQueued) {
    Send(channel, e, WILL);
    if (askTheirs && (o.remote & (kSideQueued | kSideAccept))) {
      Send(channel, e, DO);
      o.remote &= ~kSideQueued;
    }
  }
  o.local = kSideOn;
}

// WONT: the host's side is off, DONT confirms it when it was in one of the
// `answered` states; our side, when on, is asked off as well.
void HostSideOff(uint8_t channel, int e, uint16_t answered) {
  TelnetOptionState& o = Channel(channel).options[e];
  const uint16_t was = o.remote;
  o.remote = kSideRefuse;
  if (was & answered) Send(channel, e, DONT);
  if (o.local & kSideOn) {
    o.local = kSideAskedOff;
    Send(channel, e, WONT);
  }
}

// DONT: our side is off. When it was on, WONT confirms it, `undo` takes back
// what the option had set and the host's side, when on, is asked off too;
// when we had asked it off ourselves, only `undo` runs.
void OurSideOff(uint8_t channel, int e, void (*undo)(TelnetChannel&)) {
  TelnetChannel& c = Channel(channel);
  TelnetOptionState& o = c.options[e];
  const uint16_t was = o.local;
  o.local = kSideRefuse;
  if (was & kSideOn) {
    Send(channel, e, WONT);
    undo(c);
    if (o.remote & kSideOn) {
      o.remote = kSideAskedOff;
      Send(channel, e, DONT);
    }
  } else if (was & kSideAskedOff) {
    undo(c);
  }
}

// How an option that either side may turn on answers the host's commands.
struct TwoSidedRules {
  const char* traceName;
  // An accepted WILL is followed by our own WILL when our side is wanted.
  bool offerOursOnWill;
  // An accepted DO is followed by our DO when the host's side is wanted.
  bool askTheirsOnDo;
  // A refused request leaves the side refused for good (RefusesRequest);
  // else only a side already refused is answered.
  bool refusalSettles;
  // The states of the host's side that its WONT is answered in.
  uint16_t wontAnswered;
  // Runs before a WILL is answered; null: nothing.
  void (*beforeWill)(uint8_t channel);
  // What our side turned on sets, and what turning it off takes back.
  void (*ourSideOn)(uint8_t channel);
  void (*ourSideOff)(TelnetChannel& c);
};

void NegotiateTwoSided(uint8_t channel, int e, const TwoSidedRules& rules) {
  TelnetOptionState& o = Channel(channel).options[e];
  Trace(channel, rules.traceName);
  const auto refused = [&rules](uint16_t s) {
    return rules.refusalSettles ? RefusesRequest(s) : (s & kSideRefuse) != 0;
  };
  switch (ReceivedCommand(channel)) {
    case WILL:
      if (rules.beforeWill) rules.beforeWill(channel);
      if (o.remote & kSideAccept) {
        AcceptWill(channel, e, rules.offerOursOnWill);
      } else if (refused(o.remote)) {
        if (rules.refusalSettles) o.remote = kSideRefuse;
        Send(channel, e, DONT);
      }
      break;
    case WONT:
      HostSideOff(channel, e, rules.wontAnswered);
      break;
    case DO:
      if (o.local & kSideAccept) {
        AcceptDo(channel, e, rules.askTheirsOnDo);
        rules.ourSideOn(channel);
      } else if (refused(o.local)) {
        if (rules.refusalSettles) o.local = kSideRefuse;
        Send(channel, e, WONT);
      }
      break;
    default:
      OurSideOff(channel, e, rules.ourSideOff);
      break;
  }
}

template <const TwoSidedRules& kRules>
void NegotiateTwoSided(uint8_t channel, int e) {
  NegotiateTwoSided(channel, e, kRules);
}

// In 5250 mode the records that follow carry the 5250 header.
void Hold5250HeaderIn5250Mode(uint8_t channel) {
  if (Channel(channel).telnetMode == kMode5250) SetHeaderHold(channel, k5250HeaderSize, &Hold5250Header);
}

constexpr TwoSidedRules kBinary{
    .traceName = "binary",
    .offerOursOnWill = true,
    .askTheirsOnDo = false,
    .refusalSettles = true,
    .wontAnswered = kSideOn,
    .beforeWill = nullptr,
    .ourSideOn =
        [](uint8_t channel) {
          Channel(channel).flags2 &= ~kCh2NvtCr;
          Hold5250HeaderIn5250Mode(channel);
        },
    .ourSideOff = [](TelnetChannel& c) { c.flags2 |= kCh2NvtCr; },
};

// With line mode wanted, the host's WILL is met with our WILL LINEMODE.
constexpr TwoSidedRules kSuppressGoAhead{
    .traceName = "suppress GA",
    .offerOursOnWill = true,
    .askTheirsOnDo = true,
    .refusalSettles = false,
    .wontAnswered = kSideOn | kSideAccept | kSideQueued,
    .beforeWill =
        [](uint8_t channel) {
          TelnetChannel& c = Channel(channel);
          if (!c.lineMode) return;
          send_negotiation(channel, WILL, kOptLineMode);
          const int linemode = FindOption(channel, kOptLineMode);
          if (linemode >= 0) c.options[linemode].local = kSideAccept;
          c.flags2 |= kCh2LineMode;
        },
    .ourSideOn = [](uint8_t channel) { Channel(channel).flags2 &= ~kCh2GoAhead; },
    .ourSideOff = [](TelnetChannel& c) { c.flags2 |= kCh2GoAhead; },
};

constexpr TwoSidedRules kEndOfRecord{
    .traceName = "EndOfRecord",
    .offerOursOnWill = false,
    .askTheirsOnDo = false,
    .refusalSettles = false,
    .wontAnswered = kSideOn,
    .beforeWill = nullptr,
    .ourSideOn =
        [](uint8_t channel) {
          TelnetChannel& c = Channel(channel);
          c.flags2 |= kCh2EndOfRecord;
          Hold5250HeaderIn5250Mode(channel);
          if (c.telnetMode != kModeRecord) QueueNotice(channel, kNoticeRecordMode);
        },
    .ourSideOff = [](TelnetChannel& c) { c.flags2 &= ~kCh2EndOfRecord; },
};

void do_echo(uint8_t channel, int e) {
  TelnetChannel& c = Channel(channel);
  TelnetOptionState& o = c.options[e];
  Trace(channel, "echo");
  switch (ReceivedCommand(channel)) {
    case WILL:
      if (o.remote & kSideQueued) {
        o.remote = kSideOn;
        c.flags2 &= ~kCh2LocalEcho;
        Send(channel, e, DO);
      } else if (o.remote & kSideAccept) {
        o.remote = kSideOn;
        c.flags2 &= ~kCh2LocalEcho;
      } else if (o.remote & kSideRefuse) {
        Send(channel, e, DONT);
      }
      break;
    case WONT:
      // DONT confirms a side that was on; a WONT that confirms it off gets
      // no answer.
      c.flags2 |= kCh2LocalEcho;
      if (o.remote & kSideOn) Send(channel, e, DONT);
      o.remote = kSideAccept | kSideRefuse;
      break;
    case DO: Send(channel, e, WONT); break;
    default: break;
  }
}

void do_timing_mark(uint8_t channel, int e) {
  Trace(channel, "time_mark");
  switch (ReceivedCommand(channel)) {
    case WILL:
    case WONT: LowerPendingMarks(channel); break;
    case DO: Send(channel, e, WONT); break;
    default: break;
  }
}

// An option of a connection's table: its handlers, the first states of our
// side and the host's, and whether the connection wants it (null: always).
struct OptionRow {
  uint8_t option;
  OptionHandler negotiate;
  OptionHandler subnegotiate;
  uint16_t local;
  uint16_t remote;
  bool (*wanted)(const TelnetChannel& c);
};

// In the order of the table. When both TN3270E entries are made, the first
// answers: dispatch takes the first entry of an option.
constexpr OptionRow kOptionRows[] = {
    {kOptTn3270e, &telnet::do_tn3270e, &telnet::sub_tn3270e, kSideQueued, kSideQueued,
     [](const TelnetChannel& c) { return c.session->Properties().Tn3270eEnabled; }},
    {kOptTn3270e, &telnet::do_tn3270e, &telnet::sub_tn3270e, kSideQueued, kSideQueued,
     [](const TelnetChannel& c) { return c.telnetMode == kMode5250; }},
    {kOptNewEnviron, &telnet::do_new_environ, &telnet::sub_new_environ, kSideQueued, kSideQueued, nullptr},
    {kOptTerminalType, &do_term_type, &sub_term_type, kSideQueued | kSideRefuse, 0, nullptr},
    {kOptSuppressGoAhead, &NegotiateTwoSided<kSuppressGoAhead>, nullptr, kSideQueued | kSideRefuse,
     kSideQueued | kSideRefuse, nullptr},
    {kOptBinary, &NegotiateTwoSided<kBinary>, nullptr, kSideQueued, kSideQueued, nullptr},
    {kOptEcho, &do_echo, nullptr, kSideRefuse, kSideRefuse, nullptr},
    {kOptTimingMark, &do_timing_mark, nullptr, kSideOn, 0, nullptr},
    {kOptSendLocation, &do_send_location, nullptr, kSideOn, 0,
     [](const TelnetChannel& c) { return c.session->Properties().SendLoc != 0; }},
    {kOptEndOfRecord, &NegotiateTwoSided<kEndOfRecord>, nullptr, kSideAccept | kSideQueued, kSideAccept | kSideQueued,
     nullptr},
    {kOptLineMode, &do_linemode, &sub_linemode, kSideAccept, kSideRefuse, nullptr},
    {kOptNaws, &do_naws, nullptr, kSideQueued | kSideRefuse, 0,
     [](const TelnetChannel& c) { return c.session->Properties().NAWSEnabled; }},
};

}  // namespace

uint8_t ReceivedCommand(uint8_t channel) { return Channel(channel).command[0]; }

// In NVT mode the emulation reads host data only: a notice there would land
// on the screen as text, so none is queued.
void QueueNotice(uint8_t channel, uint8_t notice) {
  if (!(Channel(channel).flags & kChDataMode)) return;
  const uint8_t block[2] = {0x40, notice};
  QueueControlBlock(channel, block, sizeof block);
}

uint16_t process_command(uint8_t channel, const uint8_t* data, size_t length) {
  TelnetChannel& c = Channel(channel);
  c.flags |= kChCommandSplit;
  if (length == 0) return 1;
  if (c.discardingSubnegotiation) return SkipSubnegotiation(c, data, length, 0);
  size_t used = 0;
  c.command[c.commandLength++] = data[used++];
  const uint8_t command = c.command[0];
  if (command == IAC) {
    ResetCommand(c);
    return 0;
  }
  if (command >= WILL && command <= DONT) {
    if (c.commandLength == 1) {
      if (used == length) return static_cast<uint16_t>(length + 1);
      c.command[c.commandLength++] = data[used++];
    }
    DispatchNegotiation(channel, command, c.command[1]);
    ResetCommand(c);
    return static_cast<uint16_t>(used);
  }
  if (command == SB) return Subnegotiation(channel, data, length, used);
  ResetCommand(c);
  if (command >= EOR) {
    SingleByteCommand(channel, command);
    return 1;
  }
  return 0;
}

void send_negotiation(uint8_t channel, uint8_t command, uint8_t option) {
  const uint8_t bytes[3] = {IAC, command, option};
  PUT_DATA(channel, bytes, sizeof bytes);
  negotiation_trace(channel, ql::FormatA("send: %s0x%02X) %s\n", CommandName(command), option, OptionName(option)));
}

void negotiation_trace(uint8_t channel, std::string_view text) {
  TelnetChannel& c = Channel(channel);
  if (!c.session) return;
  c.session->Trace(2, "%s", text);
  if (c.session->Properties().ShowNegotiations) InjectText(channel, text);
}

int AddOption(uint8_t channel, uint8_t option, OptionHandler negotiate, OptionHandler subnegotiate, uint16_t local,
              uint16_t remote) {
  TelnetChannel& c = Channel(channel);
  for (int i = 0; i < kOptionEntries; ++i) {
    TelnetOptionState& entry = c.options[i];
    if (entry.local != 0) continue;
    entry = {option, negotiate, subnegotiate ? subnegotiate : &Nothing, local, remote, 0};
    return i;
  }
  return -1;
}

int FindOption(uint8_t channel, uint8_t option) {
  const TelnetChannel& c = Channel(channel);
  for (int i = 0; i < kOptionEntries; ++i) {
    if (c.options[i].option == option && c.options[i].local != 0) return i;
  }
  return -1;
}

void clear_options(uint8_t channel) {
  for (TelnetOptionState& entry : Channel(channel).options) entry = {0, &Nothing, &Nothing, 0, 0, 0};
}

void RegisterOptions(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  clear_options(channel);
  for (const OptionRow& row : kOptionRows)
    if (!row.wanted || row.wanted(c))
      AddOption(channel, row.option, row.negotiate, row.subnegotiate, row.local, row.remote);
  c.flags2 = kCh2NvtCr | kCh2GoAhead;
  c.flags |= kChRecordStart;
  c.pendingMarks = 0;
  ResetCommand(c);
}

int request_option(uint8_t channel, uint8_t option, bool enable, int sides) {
  TelnetChannel& c = Channel(channel);
  const int e = FindOption(channel, option);
  if (e < 0) return 1;
  TelnetOptionState& entry = c.options[e];
  for (int side : {kLocalSide, kRemoteSide}) {
    if (!(sides & side)) continue;
    uint16_t& s = side == kLocalSide ? entry.local : entry.remote;
    if (s & kSideQueued) {
      s = enable ? static_cast<uint16_t>((s & ~kSideAskedOff) | kSideAccept)
                 : static_cast<uint16_t>((s & ~kSideAccept) | kSideAskedOff);
    } else if (s == kSideRefuse && enable) {
      if (c.flags & kChActive) {
        s = kSideAccept;
        send_negotiation(channel, side == kLocalSide ? WILL : DO, option);
      } else {
        s = kSideAccept | kSideQueued;
      }
    } else if (s == kSideOn && !enable) {
      s = kSideAskedOff;
      send_negotiation(channel, side == kLocalSide ? WONT : DONT, option);
    }
  }
  return 0;
}

void send_initial_requests(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  for (TelnetOptionState& entry : c.options) {
    if (entry.local == 0) continue;
    const uint8_t option = static_cast<uint8_t>(entry.option);
    if ((entry.local & kSideQueued) && (entry.local & kSideAccept)) {
      send_negotiation(channel, WILL, option);
      entry.local &= ~kSideQueued;
    }
    if ((entry.remote & kSideQueued) && (entry.remote & kSideAccept)) {
      send_negotiation(channel, DO, option);
      entry.remote &= ~kSideQueued;
    }
  }
}

void drop_queued_requests(uint8_t channel) {
  for (TelnetOptionState& entry : Channel(channel).options) {
    if (entry.local & kSideQueued) entry.local = kSideRefuse;
    if (entry.remote & kSideQueued) entry.remote = kSideRefuse;
  }
}

bool AnswerDo(uint8_t channel, int e) {
  TelnetOptionState& o = Channel(channel).options[e];
  const auto option = static_cast<uint8_t>(o.option);
  if (o.local & kSideAccept) {
    if (o.local & kSideQueued) send_negotiation(channel, WILL, option);
    o.local = kSideOn;
    return true;
  }
  if (RefusesOurSide(o.local)) {
    o.local = kSideRefuse;
    send_negotiation(channel, WONT, option);
  }
  return false;
}

size_t SubnegotiationLength(uint8_t channel) {
  const TelnetChannel& c = Channel(channel);
  return c.commandLength > 2 ? c.commandLength - 2u : 0u;
}

uint8_t SubnegotiationByte(uint8_t channel, size_t at) {
  const TelnetChannel& c = Channel(channel);
  return at < SubnegotiationLength(channel) ? c.command[2 + at] : 0;
}

void SendSubnegotiation(uint8_t channel, uint8_t option, const uint8_t* data, size_t length) {
  const uint8_t head[3] = {IAC, SB, option};
  PUT_DATA(channel, head, sizeof head);
  std::basic_string<uint8_t> body;
  for (size_t i = 0; i < length; ++i) {
    body.push_back(data[i]);
    if (data[i] == IAC) body.push_back(IAC);
  }
  if (!body.empty()) PUT_DATA(channel, body.data(), body.size());
  static constexpr uint8_t kEnd[2] = {IAC, SE};
  PUT_DATA(channel, kEnd, sizeof kEnd);
}

}  // namespace ql
