// What SSH clients and forwards share: the server's host key, the questions
// of keyboard-interactive authentication, the events of the logon, and the
// states of the connection and its channel.
#pragma once

#include <cstddef>
#include <string>

#include "platform/net/tcpclient.h"
#include "platform/win32types.h"

namespace ql::net {

struct SshHostKey {
  // The key's type as SSH names it ("ssh-ed25519", "ecdsa-sha2-nistp256",
  // "ssh-rsa").
  std::string algorithm;
  // SHA-256 of the key in base64 without padding, after "SHA256:".
  std::string sha256Fingerprint;
  // MD5 of the key as lower-case hexadecimal byte pairs joined by ":".
  std::string md5Fingerprint;
  // The public key in its SSH encoding (the bytes that known-hosts and
  // public-key files hold in base64).
  std::string key;
};

// One question of a keyboard-interactive round. A round may hold several;
// they are asked one by one.
struct SshKeyboardPrompt {
  // The round's name and instruction, as the server sent them (often empty).
  std::string name;
  std::string instruction;
  std::string prompt;
  // Whether the answer may be shown as it is typed.
  bool echo = false;
  // Which question of the round this is, from 0, and how many it holds.
  size_t index = 0;
  size_t count = 0;
};

// What happens during a logon. Every callback runs inside a call on the
// object that reports it; a callback may call any method of the same object
// (a nested DoEvents does nothing) but must not destroy it. Nothing a
// callback receives holds the password or the pass phrase.
class QL_PLATFORM_API SshLogonSink {
 public:
  virtual ~SshLogonSink() = default;
  // The server proved that it holds this host key; nothing has been sent
  // for the user yet. Accept goes on with the authentication; Refuse ends
  // the attempt with kSshHostKeyRefused; Later holds the attempt, and stops
  // its time, until AnswerHostKey. The default refuses.
  virtual PeerDecision OnHostKey(const SshHostKey& /*key*/) { return PeerDecision::Refuse; }
  // A keyboard-interactive question. Accept sends answer; Refuse ends the
  // attempt with kSshAuthenticationFailed; Later holds the attempt, and stops
  // its time, until AnswerKeyboardPrompt. The default refuses.
  virtual PeerDecision OnKeyboardPrompt(const SshKeyboardPrompt& /*prompt*/, std::string& /*answer*/) {
    return PeerDecision::Refuse;
  }
  // The server's banner text, once, as it arrives during the logon.
  virtual void OnBanner(const std::string& /*text*/) {}
  // A note on the progress of the logon or of a channel (the server's
  // version, the algorithms agreed, the methods offered and tried), for
  // traces.
  virtual void OnStatus(const std::string& /*note*/) {}
};

enum class SshState {
  Disconnected,
  // Connecting, exchanging keys, waiting for the owner's say on the host
  // key, authenticating.
  Connecting,
  // Logged on.
  Connected,
};

enum class SshChannelState {
  None,
  // The channel and what it needs (pseudo-terminal and shell, or the
  // server's connection to the target) are being requested.
  Opening,
  Open,
  // The server ended the channel and every byte received on it has been
  // delivered or taken.
  Closed,
};

}  // namespace ql::net
