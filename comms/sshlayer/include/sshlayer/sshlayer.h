// The SSH client layer: one interactive SSH session for a comms session. It
// logs on (checking the server's host key against the known-hosts file),
// opens a session channel with a pseudo-terminal and a shell, queues what
// the shell writes, sends what the user types, passes window-size changes
// on, and reports the end of the connection to its owner.
//
// Two comms modules use it, each in its own flavour: the telnet module's
// SSH transport and the ssh module. Everything runs on the owner's thread:
// the owner's Status poll drives the connection, and the layer calls the
// owner back only from inside its own calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/net/clock.h"
#include "platform/net/endpoint.h"
#include "platform/net/sshclient.h"
#include "sshlayer/hostkeycheck.h"

namespace ql {

// What differs between the layer's two users.
struct SshLayerFlavour {
  // Status bits reported by Status.
  uint32_t connectingBit;
  uint32_t connectedBit;
  uint32_t dataQueuedBit;
  // Ends the lines of traces, questions and warnings.
  const char* lineEnd;
  // Keyboard-interactive questions are put to the user; else refused.
  bool answersKeyboardPrompts;
  // The server's banner goes into the terminal stream.
  bool showsBanner;
  // PendingBytes counts every queued byte; else those of the oldest block.
  bool pendingCountsAll;
  // A logon that fails is explained in the terminal stream and, unless the
  // user was just warned of the host key, to the owner (SshLogonFailed).
  bool reportsLogonFailure;
};

// The telnet module's SSH transport: status 1 connecting, 2 connected, 4
// data queued; LF line ends.
extern const SshLayerFlavour kTelnetSshFlavour;
// The ssh module: status 2 connecting, 4 connected, 8 data queued; CR LF.
extern const SshLayerFlavour kSshModuleFlavour;

struct SshLayerParams {
  std::string host;
  int32_t port = 22;
  net::AddressFamily family = net::AddressFamily::Any;
  std::string userName;
  // Never traced or logged.
  std::string password;
  // A private key file, and the pass phrase that opens it (never traced).
  std::string keyFile;
  std::string passPhrase;
  // Off: a changed host key is asked about instead of refused.
  bool strictHostKeys = true;
  std::string terminalType;
  int32_t rows = 24;
  int32_t columns = 80;
  std::string knownHostsFile;
  // Ciphers limited to AES in GCM and CTR modes.
  bool fips = false;
  // Milliseconds without traffic before a keep-alive message; 0 none.
  uint32_t keepAliveMs = 0;
};

// What the layer asks of the session that owns it.
class SshLayerOwner {
 public:
  // The connection is over (the status fell to 0); userRequest tells
  // whether the owner's Disconnect ended it.
  virtual void SshConnectionClosed(bool userRequest) = 0;
  // A block of the shell's output was queued.
  virtual void SshDataArrived() {}
  // A Yes/No question; the answer (kAnswerYes …), 0 when nobody answered.
  virtual int32_t SshAskUser(const std::u16string& text, const char16_t* caption, int32_t flags) = 0;
  virtual void SshShowWarning(const std::u16string& text) = 0;
  // A keyboard-interactive question of the server; false when not answered.
  virtual bool SshPromptUser(const std::string& /*prompt*/, bool /*echo*/, std::string& /*answer*/) { return false; }
  // Every trace text the layer writes, for a log beside the terminal.
  virtual void SshLogTrace(const std::string& /*text*/) {}
  // The logon, or the shell after it, failed; the text names the cause.
  virtual void SshLogonFailed(const std::string& /*text*/) {}

 protected:
  ~SshLayerOwner() = default;
};

}  // namespace ql

class SSH : private ql::net::SshClientSink, private ql::HostKeyCheckUser {
 public:
  enum : int32_t {
    kStateIdle = 0,
    kStateLogonStarted = 1,
    kStateTransportUp = 2,
    kStateAuthenticated = 3,
    kStateShellStarted = 4,
    kStateChannelClosed = 5,
  };

  SSH(ql::SshLayerOwner& owner, const ql::SshLayerFlavour& flavour,
      const ql::net::Clock& clock = ql::net::SystemClock());
  // Ends any connection without reporting it.
  ~SSH() override;
  SSH(const SSH&) = delete;
  SSH& operator=(const SSH&) = delete;

  void SetParams(const ql::SshLayerParams& params);
  const ql::SshLayerParams& Params() const { return params_; }
  // Trace texts of a level up to `level` are written while `on`.
  void SetTrace(bool on, int32_t level);
  // A trace text (line ends included) of the level; logOnly keeps it out of
  // the terminal stream.
  void Trace(int32_t level, const std::string& text, bool logOnly = false);

  // Starts the logon: 0, or the code of a logon that could not start.
  int Connect();
  // Drives the connection and returns the status bits: connecting,
  // connected, and data queued.
  uint32_t Status();
  // Hands bytes to the shell; the count taken (0 while there is no shell or
  // no room).
  size_t Send(const void* data, size_t length);
  // Takes queued bytes, oldest first: the count, or -1 when none were left
  // and the channel has closed.
  int64_t Read(void* buffer, size_t size);
  size_t PendingBytes() const;
  // Tells the server the terminal's size once the shell runs; kept for the
  // shell before that.
  void SetWindowSize(int32_t rows, int32_t columns);
  // Ends the connection (reported as asked for by the user) and drops the
  // queue; nothing when the status is 0. Returns 0.
  int Disconnect();

  int32_t State() const { return state_; }
  // The TCP connection's ends; invalid without one.
  ql::net::Endpoint LocalEndpoint() const { return client_.LocalEndpoint(); }
  ql::net::Endpoint RemoteEndpoint() const { return client_.RemoteEndpoint(); }

 private:
  struct Chunk {
    std::vector<uint8_t> bytes;
    size_t offset = 0;
  };

  // ---- SshClientSink ----
  ql::net::PeerDecision OnHostKey(const ql::net::SshHostKey& key) override;
  ql::net::PeerDecision OnKeyboardPrompt(const ql::net::SshKeyboardPrompt& prompt, std::string& answer) override;
  void OnBanner(const std::string& text) override;
  void OnStatus(const std::string& note) override;
  void OnConnected(int status, const std::string& description) override;
  void OnChannelOpened(int status, const std::string& description) override;
  void OnChannelClosed() override;
  void OnDisconnected(int status, const std::string& description) override;
  void OnDataIn(const uint8_t* data, size_t length) override;

  // ---- HostKeyCheckUser ----
  bool TracingBlocks() const override { return tracing_ && traceLevel_ > 0; }
  void TraceText(const std::string& text) override { Trace(1, text); }
  int32_t AskUser(const std::u16string& text, const char16_t* caption, int32_t flags) override;
  void ShowWarning(const std::u16string& text) override;

  void StatusMessage(const std::string& message);
  void TraceError(int status, const std::string& description);
  // A failure of the logon or of the shell's start, in words that name the
  // cause, into the terminal stream and to the owner.
  void ReportFailure(int status, const std::string& description);
  std::string FailureText(int status, const std::string& description) const;
  void Queue(const uint8_t* data, size_t length);
  void Queue(const std::string& text);
  void SetStatus(uint32_t status);
  void OpenShell();

  ql::SshLayerOwner& owner_;
  const ql::SshLayerFlavour& flavour_;
  ql::SshLayerParams params_;
  ql::net::SshClient client_;
  int32_t state_ = kStateIdle;
  uint32_t status_ = 0;
  bool userRequested_ = false;
  bool shellRequested_ = false;
  bool destroying_ = false;
  // Status is running (a callback of its poll may call it again).
  bool inStatus_ = false;
  bool tracing_ = false;
  int32_t traceLevel_ = 0;
  // The host-key check of this logon showed the user a warning.
  bool warnedOfHostKey_ = false;
  std::deque<Chunk> queue_;
  size_t queuedBytes_ = 0;
};
