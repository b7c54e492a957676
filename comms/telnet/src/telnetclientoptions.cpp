// The options whose data the client composes: TERMINAL-TYPE, NAWS,
// LINEMODE and SEND-LOCATION.
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "commssession.h"
#include "securelayer.h"
#include "telnetoptions.h"
#include "telnetstream.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr size_t kLocationBuffer = 200;
constexpr size_t kUserNameMax = 100;

// The login name of the user the process runs as.
std::string UserName() {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[1024];
  if (getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &found) != 0 || !found || !found->pw_name) return {};
  return std::string(found->pw_name).substr(0, kUserNameMax);
}

// Four decimal numbers separated by dots, each below 256.
bool ParseDottedQuad(const std::string& text, uint8_t parts[4]) {
  size_t i = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0 && (i >= text.size() || text[i++] != '.')) return false;
    unsigned value = 0;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 3) {
      value = value * 10 + static_cast<unsigned>(text[i++] - '0');
      ++digits;
    }
    if (digits == 0 || value > 255) return false;
    parts[part] = static_cast<uint8_t>(value);
  }
  return true;
}

std::string Address(const uint8_t a[4], const char* format) { return ql::FormatA(format, a[0], a[1], a[2], a[3]); }

}  // namespace

void do_term_type(uint8_t channel, int e) {
  TelnetChannel& c = Channel(channel);
  negotiation_trace(channel, "TermType");
  // A request that confirms our side as it is gets no answer, so that two
  // parties that mirror each other do not loop.
  TelnetOptionState& o = c.options[e];
  switch (ReceivedCommand(channel)) {
    case DO:
      if (!(o.local & kSideOn)) send_negotiation(channel, WILL, kOptTerminalType);
      o.local = kSideOn;
      break;
    case DONT:
      if (o.local & kSideOn) send_negotiation(channel, WONT, kOptTerminalType);
      o.local = kSideRefuse;
      break;
    default: break;
  }
}

// Every SEND is answered with the first type of the list.
void sub_term_type(uint8_t channel, int e) {
  TelnetChannel& c = Channel(channel);
  if (!(c.options[e].local & kSideOn) || SubnegotiationByte(channel, 0) != kTermTypeSend) return;
  const TTelnetPropertiesEx& properties = c.session->Properties();
  negotiation_trace(channel, "\nTermType SEND");
  std::u16string type = properties.effectiveTermTypes[0];
  if (c.telnetMode == kMode3270 && !properties.LUname.empty()) type += u"@" + properties.LUname;
  const std::string narrow = ql::Utf16ToLatin1Lossy(type);
  negotiation_trace(channel, " - TermType IS ");
  std::basic_string<uint8_t> data(1, kTermTypeIs);
  data.append(narrow.begin(), narrow.end());
  SendSubnegotiation(channel, kOptTerminalType, data.data(), data.size());
  negotiation_trace(channel, narrow + "\n");
  c.termTypeIndex = 0;
}

// As for the terminal type, a DO that confirms our side as it is gets no
// answer, and the size goes out once when the side comes on (later only
// when it changes), so that a host that mirrors our answers does not loop.
void do_naws(uint8_t channel, int e) {
  TelnetChannel& c = Channel(channel);
  negotiation_trace(channel, "Negotiate About Window Size");
  TelnetOptionState& o = c.options[e];
  switch (ReceivedCommand(channel)) {
    case DO:
      if (o.local & kSideOn) break;
      if (AnswerDo(channel, e)) {
        c.nawsActive = 1;
        send_naws(channel);
      }
      break;
    case DONT:
      if (o.local & kSideOn) send_negotiation(channel, WONT, kOptNaws);
      o.local = kSideRefuse;
      c.nawsActive = 0;
      break;
    default: break;
  }
}

void send_naws(uint8_t channel) {
  TelnetChannel& c = Channel(channel);
  const uint8_t size[4] = {static_cast<uint8_t>(c.columns >> 8), static_cast<uint8_t>(c.columns & 0xFF),
                           static_cast<uint8_t>(c.rows >> 8), static_cast<uint8_t>(c.rows & 0xFF)};
  SendSubnegotiation(channel, kOptNaws, size, sizeof size);
  c.session->Trace(0, "Sending Window Size!\nHeight = %d\nWidth = %d\n", c.rows, c.columns);
}

void do_linemode(uint8_t channel, int e) {
  TelnetChannel& c = Channel(channel);
  TelnetOptionState& o = c.options[e];
  negotiation_trace(channel, "Linemode");
  switch (ReceivedCommand(channel)) {
    case DO:
      if (o.local & kSideAccept) {
        if (o.local & kSideQueued) send_negotiation(channel, WILL, kOptLineMode);
        o.local = kSideOn;
        c.flags2 |= kCh2LineMode;
        const uint8_t mode[2] = {kLineModeMode, kLineModeEdit};
        SendSubnegotiation(channel, kOptLineMode, mode, sizeof mode);
      } else if (o.local & kSideRefuse) {
        send_negotiation(channel, WONT, kOptLineMode);
      }
      break;
    case DONT: {
      const uint16_t was = o.local;
      o.local = kSideRefuse;
      if (was & kSideOn) {
        send_negotiation(channel, WONT, kOptLineMode);
        c.flags2 &= ~kCh2LineMode;
      }
      break;
    }
    default: break;
  }
}

void sub_linemode(uint8_t channel, int e) {
  TelnetChannel& c = Channel(channel);
  const uint8_t d0 = SubnegotiationByte(channel, 0);
  if (c.options[e].local & kSideOn) {
    if (d0 != 1) return;
    negotiation_trace(channel, "LineMode SEND\n");
    static constexpr uint8_t kReply[6] = {4, 8, 24, 25, 13, 0};
    SendSubnegotiation(channel, kOptLineMode, kReply, sizeof kReply);
    return;
  }
  switch (d0) {
    case 0: negotiation_trace(channel, "subneg LineMode TELNET_IS\n"); return;
    case 1: negotiation_trace(channel, "subneg LineMode TELNET_SEND\n"); return;
    case 4: break;
    default: negotiation_trace(channel, "subneg LineMode unknown\n"); return;
  }
  negotiation_trace(channel, "subneg LineMode 4\n");
  const uint8_t d5 = SubnegotiationByte(channel, 5);
  const uint8_t d6 = SubnegotiationByte(channel, 6);
  const uint8_t d7 = SubnegotiationByte(channel, 7);
  bool echo;
  if (d5 == 7)
    echo = d7 == 0xE0;
  else if (d5 == 0 && d6 == 0xEF && d7 == 0xE0)
    echo = true;
  else if (d5 == 1 && d6 == 0 && d7 == 0xE0)
    echo = true;
  else if (d6 == 0 || d6 == 8 || d6 == 20 || d6 == 40)
    echo = false;
  else
    echo = (d7 & 0x40) != 0;
  if (echo)
    c.flags2 |= kCh2LocalEcho;
  else
    c.flags2 &= ~kCh2LocalEcho;
}

void do_send_location(uint8_t channel, int /*e*/) {
  TelnetChannel& c = Channel(channel);
  negotiation_trace(channel, "send location");
  if (ReceivedCommand(channel) != DO || c.sendLoc < 1 || c.sendLoc > 3) return;
  static constexpr uint8_t kOffer[3] = {IAC, WILL, kOptSendLocation};
  PUT_DATA(channel, kOffer, sizeof kOffer);
  char location[kLocationBuffer];
  const size_t length = build_location(channel, location) - 1;
  SendSubnegotiation(channel, kOptSendLocation, reinterpret_cast<const uint8_t*>(location), length);
  if (length > 0) c.session->Trace(0, "SendLoc Location = %s\n", location);
}

// An expansion that does not fit the buffer is cut at the buffer's end.
size_t build_location(uint8_t channel, char* out) {
  const TelnetChannel& c = Channel(channel);
  std::string text;
  uint8_t address[4] = {};
  switch (c.sendLoc) {
    case 1: {
      const std::string source(c.location.data(), strnlen(c.location.data(), c.location.size()));
      for (size_t i = 0; i < source.size(); ++i) {
        if (source[i] != '#') {
          text.push_back(source[i]);
          continue;
        }
        const char escape = i + 1 < source.size() ? source[++i] : '\0';
        switch (escape) {
          case '#': text.push_back('#'); break;
          case 'X':
            local_ip_address(channel, address);
            text += Address(address, "%2.2X.%2.2X.%2.2X.%2.2X");
            break;
          case 'x':
            local_ip_address(channel, address);
            text += Address(address, "%2.2x.%2.2x.%2.2x.%2.2x");
            break;
          case 'd':
            local_ip_address(channel, address);
            text += Address(address, "%u.%u.%u.%u");
            break;
          case 'p': {
            uint32_t port = 0;
            local_port(channel, port);
            text += ql::FormatA("%u", port);
            break;
          }
          case 's': text += ql::FormatA("%u", static_cast<unsigned>(channel) + 1); break;
          case 'u': text += UserName(); break;
          default: text.push_back('?'); break;
        }
      }
      break;
    }
    case 2:
      local_ip_address(channel, address);
      text = Address(address, "%2.2x.%2.2x.%2.2x.%2.2x");
      break;
    case 3:
      local_ip_address(channel, address);
      text = Address(address, "%u.%u.%u.%u");
      break;
    default: break;
  }
  const size_t length = std::min(text.size(), kLocationBuffer - 1);
  std::memcpy(out, text.data(), length);
  out[length] = '\0';
  return length + 1;
}

void local_ip_address(uint8_t channel, uint8_t address[4]) {
  const TelnetChannel& c = Channel(channel);
  std::fill(address, address + 4, 0);
  if (c.useIpv6 || !c.secureLayer) return;
  uint8_t parts[4];
  if (ParseDottedQuad(c.secureLayer->LocalHost(), parts)) std::copy(parts, parts + 4, address);
}

void local_port(uint8_t channel, uint32_t& port) {
  const TelnetChannel& c = Channel(channel);
  port = c.useIpv6 || !c.secureLayer ? 0 : static_cast<uint32_t>(std::max(0, c.secureLayer->LocalPort()));
}

}  // namespace ql
