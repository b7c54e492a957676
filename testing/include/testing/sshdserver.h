// A real SSH server for tests: OpenSSH's sshd, one `sshd -i` per connection
// under the inetd-style spawner, on 127.0.0.1 and a port the system chooses.
// Its host key, configuration, authorized keys and log live in a directory
// of its own that goes away with it; the servers die with it.
//
// When the test runs as root the server gets an account of its own, created
// with a password and removed afterwards, and checks passwords and
// keyboard-interactive answers through PAM. Otherwise the account is the
// test's own, without a password, and only public-key logons work.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "testing/inetdspawner.h"

namespace ql::testing {

class TestAccount;

struct SshdSettings {
  // Configuration lines put before the fixture's own, so that they win
  // (sshd keeps the first value it reads for most keywords).
  std::vector<std::string> configuration;
  // Text sent before authentication; empty: none.
  std::string banner;
  // The host key's type, as ssh-keygen names it.
  std::string hostKeyType = "ed25519";
};

class SshdServer {
 public:
  explicit SshdServer(const SshdSettings& settings = {});
  ~SshdServer();
  SshdServer(const SshdServer&) = delete;
  SshdServer& operator=(const SshdServer&) = delete;

  // Whether it is ready (sshd and ssh-keygen found, the account made);
  // Port() is its port on 127.0.0.1.
  bool Started() const { return spawner_ && spawner_->Started(); }
  uint16_t Port() const { return spawner_ ? spawner_->Port() : 0; }
  const std::string& Directory() const { return directory_; }
  // The account to log on as, and its password (empty for the test's own
  // account).
  const std::string& UserName() const { return user_; }
  const std::string& Password() const { return password_; }
  bool HasPassword() const { return !password_.empty(); }

  // The text of the host key's public half ("<type> <base64> <comment>").
  std::string HostPublicKey() const;
  // Puts a new host key of the same type in place of the old one, for the
  // connections that follow; false on failure.
  bool ReplaceHostKey();
  // Makes a key pair for the client and, unless told otherwise, has the
  // server accept its public half for the account; returns the private
  // key's path, empty on failure. A pass phrase encrypts the private key.
  std::string MakeClientKey(const std::string& passPhrase = "", bool authorized = true);

  // Everything the servers have logged so far (at debug level 3).
  std::string Log() const;
  // Waits until the log holds text; false when a minute passes first.
  bool WaitForLog(const std::string& text) const;
  // Connections accepted so far.
  size_t Connections() const { return spawner_ ? spawner_->Accepted() : 0; }

 private:
  bool MakeHostKey();
  bool CreateAccount();
  void RemoveAccount();
  std::string Path(const std::string& name) const { return directory_ + "/" + name; }

  SshdSettings settings_;
  std::string directory_;
  std::string user_;
  std::string password_;
  // The account made for the test when it runs as root.
  std::unique_ptr<TestAccount> account_;
  int clientKeys_ = 0;
  std::unique_ptr<InetdSpawner> spawner_;
};

}  // namespace ql::testing
