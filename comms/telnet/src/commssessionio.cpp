// The telnet session's connection: opening it on a channel through the
// session's secure layer, following its state, closing it, and the
// transfers the base hands over.
#include <algorithm>

#include "commsbase/commscodes.h"
#include "commsbase/moduleglobals.h"
#include "commssession.h"
#include "platform/net/waketarget.h"
#include "platform/ticks.h"
#include "securelayer.h"
#include "telnetchannel.h"
#include "telnetoptions.h"
#include "telnetspecial.h"
#include "telnetsshtransport.h"
#include "telnetstream.h"
#include "telnettrace.h"
#include "text/utf16.h"

namespace ql {

namespace {

// Protocol bits of the library's connect record.
constexpr int32_t kProtocolBits[5] = {12, 48, 192, 768, 3072};

// The session state the transport's status bits show.
uint8_t StateOfTransport(int32_t status) {
  if (status > 0 && (status & kTransportConnecting)) return Communication::kStateIntermediate;
  if (status > 0 && (status & kTransportConnected)) return Communication::kStateConnected;
  return Communication::kStateIdle;
}

}  // namespace

uint8_t CommsSession::connect_IO() {
  ResolveHostAlias();
  const TTelnetPropertiesEx& p = *properties_;
  if (p.DoDebug && p.Verbose > 0 && !logOpen_) {
    logOpen_ = LogOpen(LogSettings());
    if (logOpen_) ql::telnet::SetLogSession(this);
    Trace(0, "CommsSession::connect_IO ():\n- About to try to connect\n- Host Name %s\n- Host Address %s\n", p.Host,
          p.resolvedAddress);
  }
  SetKnownHostsPaths();
  channel_ = OpenChannel(p.resolvedAddress);
  return channel_;
}

uint8_t CommsSession::OpenChannel(const std::u16string& address) {
  TTelnetPropertiesEx& p = *properties_;
  if (address.empty()) {
    ql::LastConnectErrorText() = p.addressError.empty() ? u"Hostname/IP address is bad/unavailable." : p.addressError;
    return kNoChannel;
  }
  QueryEmulation();
  const uint8_t channel = FindFreeChannel();
  if (channel == kNoTelnetChannel) {
    ql::LastConnectErrorText() = u"No more Telnet sessions available.";
    return kNoChannel;
  }
  TelnetChannel& c = ql::Channel(channel);
  c.session = this;
  c.busy = 1;
  c.telnetMode = static_cast<uint32_t>(p.emulationMode);
  if (p.OverrideEm) {
    p.effectiveTelnetMode = p.TelnetMode;
    p.effectiveTermTypes[0] = p.configuredTermTypes[0];
  } else {
    p.effectiveTelnetMode = p.emulationMode;
    p.effectiveTermTypes[0] = p.emulationTermTypes[0];
  }
  c.sendLoc = p.SendLoc;
  c.location.fill(0);
  for (size_t i = 0; i < p.Location.size() && i + 1 < c.location.size(); ++i)
    c.location[i] = ql::ToLatin1Byte(p.Location[i]);
  c.tn3270eEnabled = p.Tn3270eEnabled ? 1 : 0;
  c.lineMode = p.LineMode ? 1 : 0;
  c.silentErrors = p.SilentErrors ? 1 : 0;
  c.sessionKind = p.printerSession ? 2 : 0;
  c.useIpv6 = p.UseIpv6 ? 1 : 0;
  c.rows = static_cast<uint16_t>(std::clamp(p.rows, 0, 0xFFFF));
  c.columns = static_cast<uint16_t>(std::clamp(p.columns, 0, 0xFFFF));
  if (!MakeSecureLayer(channel)) return AbandonChannel(channel);
  c.lastSend = GetTickCount();
  if (p.effectiveTelnetMode != 0) c.flags |= kChDataMode;
  secureLayer_->Open();
  InitialiseChannel(channel);
  RequestOptions(channel);
  if (p.emulationMode == 1)
    c.flags2 |= kCh2CrAlone;
  else if (p.CRHandling == TTelnetProperties::kCrOnly)
    c.flags2 |= kCh2CrAlone;
  else if (p.CRHandling == TTelnetProperties::kCrLf)
    c.flags2 |= kCh2CrLf;
  secureLayer_->Connect(address, p.resolvedPort, p.Timeout);
  const uint8_t state = StateOfTransport(secureLayer_->Status());
  if (state == kStateIdle) {
    // Failed at once: the error box says why, as the terminal would.
    ql::LastConnectErrorText() = ql::Latin1ToUtf16("Connection attempt failed: " + ConnectFailureReason(*secureLayer_));
    return AbandonChannel(channel);
  }
  SetState(state);
  c.socket = channel;
  NotifyState(true);
  c.flags |= kChOpened;
  c.busy = 0;
  if (State() == kStateConnected) RememberHost();
  return channel;
}

// The record is freed too: a failed attempt never keeps a channel taken.
uint8_t CommsSession::AbandonChannel(uint8_t channel) {
  if (secureLayer_) secureLayer_->Close();
  if (State() == kStateConnected) RememberHost();
  release_channel(channel);
  return kNoChannel;
}

bool CommsSession::MakeSecureLayer(uint8_t channel) {
  const TTelnetPropertiesEx& p = *properties_;
  secureLayer_ = std::make_unique<SecureLayer>(*this, p.Verbose);
  ql::Channel(channel).secureLayer = secureLayer_.get();
  if (p.SSLEnabled == TTelnetProperties::kSecuritySshTunnel) {
    if (!secureLayer_->UseTransport(MakeTelnetSshTransport(*this, knownHostsPaths_[0]))) {
      ShowErrorBox(u"Could not enable SSHTunnel layer - connection aborted!");
      return false;
    }
  } else {
    // Plain connections run over the TLS layer too, with TLS off.
    if (p.SSLEnabled == TTelnetProperties::kSecuritySsl) {
      const bool allowed[5] = {p.AllowSSL2, p.AllowSSL3, p.AllowTLS1, p.AllowTLS1_1, p.AllowTLS1_2};
      int32_t protocols = 0;
      for (int i = 0; i < 5; ++i) {
        if (allowed[i]) protocols += kProtocolBits[i];
      }
      secureLayer_->SetTlsParams(p.StrictSecurity, protocols, p.AutoSelectCert, &p.SSLCertificate,
                                 knownHostsPaths_[0]);
    }
    if (!secureLayer_->EnsureTls()) {
      ShowErrorBox(u"Could not enable SSL layer - connection aborted!");
      return false;
    }
  }
  secureLayer_->SetUseIpv6(p.UseIpv6);
  return true;
}

void CommsSession::InitialiseChannel(uint8_t channel) {
  TelnetChannel& c = ql::Channel(channel);
  ResetStreams(channel);
  RegisterOptions(channel);
  c.termTypeIndex = 255;
  InjectText(channel, "Trying ...\r\n");
}

void CommsSession::RequestOptions(uint8_t channel) {
  const TTelnetPropertiesEx& p = *properties_;
  TelnetChannel& c = ql::Channel(channel);
  if (p.effectiveTelnetMode == 1) {
    QueueNotice(channel, kNotice3270Connect);
    if (p.Tn3270eEnabled) {
      request_option(channel, kOptTn3270e, true, kLocalSide);
      Trace(2, "TN3270E Enabled\n");
      request_option(channel, kOptNewEnviron, true, kLocalSide);
    } else {
      request_option(channel, kOptTn3270e, false, kLocalSide);
      Trace(2, "TN3270E Disabled\n");
    }
  }
  if (p.effectiveTelnetMode == 2) request_option(channel, kOptNewEnviron, true, kLocalSide);
  if (p.SendLoc != 0) request_option(channel, kOptSendLocation, true, kLocalSide);
  c.nawsActive = 0;
  request_option(channel, kOptNaws, p.NAWSEnabled, kLocalSide);
  request_option(channel, kOptTerminalType, true, kLocalSide);
  request_option(channel, kOptSuppressGoAhead, p.TransmissionType != 0, kLocalSide | kRemoteSide);
  request_option(channel, kOptEcho, p.RemoteEcho, kRemoteSide);
  request_option(channel, kOptBinary, p.Binary, kLocalSide | kRemoteSide);
  request_option(channel, kOptLineMode, p.LineMode, kLocalSide);
}

void CommsSession::UpdateConnectState() {
  const uint8_t before = State();
  uint8_t state = StateOfTransport(secureLayer_ ? secureLayer_->Status() : 0);
  if (channel_ != kNoChannel) {
    // A channel the host closed is over, whatever the transport still says;
    // a connection whose transport has ended stays connected until the
    // host's last data is read, so that the kernel hears of the end after
    // that data.
    if (ql::Channel(channel_).flags & kChClosed)
      state = kStateIdle;
    else if (state == kStateIdle && before == kStateConnected && PendingInput(channel_) > 0)
      state = kStateConnected;
  }
  SetState(state);
  if (before == kStateIntermediate && State() == kStateConnected) RememberHost();
}

// Unread input keeps the channel open: the disconnect is repeated at the
// next poll, once the input has been read.
int32_t CommsSession::disconnect_IO(bool /*userRequest*/) {
  Trace(0, "\n\nInside disconnect\n");
  if (busyIo_) {
    Trace(8, "CommsSession::disconnect_IO - BusyIO is set - auto defer disconnect\n");
    return COMM_BUSY;
  }
  properties_->workingHost = properties_->Host;
  const int32_t code = close_channel(channel_);
  if (code != COMM_OK) return code;
  channel_ = kNoChannel;
  SetState(kStateIdle);
  if (logOpen_) {
    LogClose();
    logOpen_ = false;
    ql::telnet::ForgetLogSession(this);
  }
  return COMM_OK;
}

// Once the transport is gone and everything received has been read, the
// channel is marked closed, and the closing notice (or the reason a connect
// failed) goes into the input: the emulation reads it before the session
// lets the channel go. The comms base asks only once the state is idle and
// the kernel told.
bool CommsSession::InputPending() {
  if (channel_ == kNoChannel) return false;
  if (PendingInput(channel_) > 0) return true;
  if (!(ql::Channel(channel_).flags & kChClosed)) PollChannel(channel_);
  PutClosingNotice(channel_);
  return PendingInput(channel_) > 0;
}

int32_t CommsSession::read_block_IO(uint8_t* buffer, uint32_t& count) {
  if (busyIo_) {
    Trace(8, "CommsSession::read_block_IO - BusyIO is set\n");
    if (channel_ != kNoChannel && secureLayer_) secureLayer_->Status();
    count = 0;
    return COMM_BUSY;
  }
  busyIo_ = true;
  Trace(8, "CommsSession::read_block_IO setting BusyIO\n");
  const int32_t code = READBLOCK(channel_, buffer, count);
  if (secureLayer_) secureLayer_->DoEvents();
  Trace(8, "CommsSession::read_block_IO releasing BusyIO\n");
  busyIo_ = false;
  return code;
}

int32_t CommsSession::read_packet_IO(uint32_t& count) {
  if (busyIo_) {
    Trace(8, "CommsSession::read_packet_IO - BusyIO is set\n");
    if (channel_ != kNoChannel && secureLayer_) secureLayer_->Status();
    count = 0;
    return COMM_BUSY;
  }
  busyIo_ = true;
  Trace(8, "CommsSession::read_packet_IO setting BusyIO\n");
  count = static_cast<uint32_t>(kIoBufferSize);
  const int32_t code = READBLOCK(channel_, IoBuffer(), count);
  Trace(8, "CommsSession::read_packet_IO releasing BusyIO\n");
  busyIo_ = false;
  return code;
}

int32_t CommsSession::write_block_IO(uint32_t& count) {
  if (busyIo_) {
    Trace(8, "CommsSession::write_block_IO - BusyIO is set\n");
    if (channel_ != kNoChannel && secureLayer_) secureLayer_->Status();
    count = 0;
    return COMM_BUSY;
  }
  if (channel_ == kNoChannel) {
    count = 0;
    return COMM_DEVICE_ERROR;
  }
  busyIo_ = true;
  Trace(8, "CommsSession::write_block_IO setting BusyIO\n");
  const int32_t code = WRITEBLOCK(channel_, IoBuffer(), count);
  Trace(8, "CommsSession::write_block_IO releasing BusyIO\n");
  busyIo_ = false;
  // The next poll sends what was gathered.
  if (PendingOutput(channel_) > 0) ql::net::Wake();
  return code;
}

uint8_t CommsSession::PollHook() {
  if (channel_ != kNoChannel && !busyIo_ && PendingOutput(channel_) > 0) PUSHDATA(channel_);
  return 0;
}

int32_t CommsSession::write_packet_IO(uint32_t& count) { return write_block_IO(count); }

int32_t CommsSession::send_break_IO() {
  if (channel_ != kNoChannel) SendSpecialFunction(channel_);
  return COMM_OK;
}

// A channel is released here even when unread input remains.
void CommsSession::close_IO() {
  if (channel_ == kNoChannel) return;
  release_channel(channel_);
  channel_ = kNoChannel;
}

void CommsSession::EndRecord() {
  if (channel_ != kNoChannel) SendEndOfRecord(channel_);
}

}  // namespace ql
