// Settings of an SSH connection, read when it is started (SshClient::Connect,
// SshForward::Start).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/endpoint.h"

namespace ql::net {

enum class SshAuthMethod { PublicKey, Password, KeyboardInteractive };

struct SshOptions {
  // Address families a host name may resolve to, or a numeric address be of.
  AddressFamily family = AddressFamily::Any;
  // The account on the server; required. Texts are sent as given (SSH
  // servers expect UTF-8).
  std::string userName;
  // Never written to a log, a trace or an event.
  std::string password;
  // A private key file (OpenSSH or PEM form) for public-key logons, and the
  // pass phrase that opens it when it is encrypted (never written anywhere).
  // Empty: no public-key logon.
  std::string keyFile;
  std::string passPhrase;
  // The methods tried, in this order, among those the server offers: public
  // key with a key file, password with a password that is not empty,
  // keyboard-interactive with the owner answering the server's questions.
  std::vector<SshAuthMethod> authMethods = {SshAuthMethod::PublicKey, SshAuthMethod::Password,
                                            SshAuthMethod::KeyboardInteractive};
  // Ciphers limited to AES in GCM and CTR modes; off: the library's
  // default list.
  bool fipsCiphers = false;
  // Milliseconds of the object's clock allowed for the TCP connection and
  // the key exchange together, for the authentication, and for opening a
  // channel; 0 waits without limit. The time the owner takes to answer a
  // question (the host key, a keyboard-interactive prompt) does not count.
  uint32_t connectTimeoutMs = 30000;
  uint32_t authTimeoutMs = 30000;
  uint32_t channelTimeoutMs = 30000;
  // Once logged on: after this many milliseconds without anything sent, an
  // SSH ignore message is sent, so that idle connections stay open through
  // firewalls and a dead one is found; 0 sends none.
  uint32_t keepAliveMs = 0;
  // Most bytes held received but not yet taken by the owner, and most bytes
  // held taken from the owner but not yet sent. While the receive side is
  // full the channel is not read, so the SSH window holds the server back.
  // At least 1 each.
  size_t receiveQueueLimit = 65536;
  size_t sendQueueLimit = 65536;
};

}  // namespace ql::net
