// The check of the host key an SSH server presents, against the known-hosts
// file: a key known for the host and for its address is trusted at once; a
// new host, or a host whose address is known with another key, is put to
// the user as a question; a changed key is refused with a warning (or,
// without strict checking, put to the user with that warning). No answer
// counts as no. A key the user trusts for a new host is added to the file.
// A known-hosts file that is not the user's own, or that others can change,
// is refused with a warning, and so is the key; lines skipped for their
// length are shown as a warning before the check goes on.
#pragma once

#include <cstdint>
#include <string>

#include "platform/net/sshlogon.h"
#include "sshlayer/knownhosts.h"

namespace ql {

struct HostKeyCheckContext {
  // The host the connection was given, and the address it reached.
  std::string host;
  std::string address;
  // The port the connection was given, which OpenSSH's lines name.
  int port = 22;
  std::string knownHostsFile;
  // Off: a changed key is asked about instead of refused.
  bool strict = true;
  // Ends the lines of the questions, warnings and traces.
  std::string lineEnd = "\r\n";
};

// Who traces the check and answers its questions.
class HostKeyCheckUser {
 public:
  // Whether trace blocks are wanted, and a trace text (line ends included).
  virtual bool TracingBlocks() const = 0;
  virtual void TraceText(const std::string& text) = 0;
  // A Yes/No question with a warning icon; the answer (kAnswerYes …), 0
  // when nobody answered.
  virtual int32_t AskUser(const std::u16string& text, const char16_t* caption, int32_t flags) = 0;
  // A warning the user is shown.
  virtual void ShowWarning(const std::u16string& text) = 0;

 protected:
  ~HostKeyCheckUser() = default;
};

enum class HostKeyVerdict {
  Accept,
  // The host is known with this key, its address with another.
  AskAddressDiffers,
  // A key differs: refused with a warning, or asked without strict checks.
  RefuseChanged,
  AskChanged,
  // Neither host nor address is known.
  AskUnknown,
};

HostKeyVerdict DecideHostKey(uint32_t flags, bool strict);

// The texts put to the user, from the lookup's result.
std::string AddressDiffersText(const std::string& algorithm, const HostKeyCheckContext& context,
                               const KnownHostsResult& found);
std::string ChangedKeyText(const OfferedHostKey& key, const HostKeyCheckContext& context,
                           const KnownHostsResult& found);
std::string UnknownHostText(const OfferedHostKey& key, const HostKeyCheckContext& context);

// Whether to trust the key.
bool CheckServerHostKey(const net::SshHostKey& key, const HostKeyCheckContext& context, HostKeyCheckUser& user);

}  // namespace ql
