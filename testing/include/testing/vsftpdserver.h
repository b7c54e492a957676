// A real FTP server for tests: vsftpd, one process per connection under the
// inetd-style spawner (listen=NO), on 127.0.0.1 and a port the system
// chooses. Its configuration, log and FTP root live in a directory of its
// own that goes away with it.
//
// vsftpd checks local logons through PAM and takes on the account, which
// needs root: when the test runs as root the server gets an account of its
// own with a password, removed afterwards, whose FTP root is Root().
// Otherwise there is no account to log on as (HasPassword() is false) and
// tests of logons skip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "testing/inetdspawner.h"

namespace ql::testing {

class TestAccount;

struct VsftpdSettings {
  // TLS: explicit (AUTH TLS), required for logons and data connections,
  // data connections resuming the control connection's session. The
  // certificate and key are PEM texts.
  bool tls = false;
  std::string certificatePem;
  std::string keyPem;
  // Configuration lines put after the fixture's own, so that they win.
  std::vector<std::string> configuration;
};

class VsftpdServer {
 public:
  explicit VsftpdServer(const VsftpdSettings& settings = {});
  ~VsftpdServer();
  VsftpdServer(const VsftpdServer&) = delete;
  VsftpdServer& operator=(const VsftpdServer&) = delete;

  // Whether it listens (vsftpd found, the files written, the account made
  // when running as root).
  bool Started() const { return spawner_ && spawner_->Started(); }
  uint16_t Port() const { return spawner_ ? spawner_->Port() : 0; }
  const std::string& UserName() const { return user_; }
  const std::string& Password() const { return password_; }
  bool HasPassword() const { return !password_.empty(); }

  // The folder a logon lands in.
  const std::string& Root() const { return root_; }
  // Puts a file (or, with a name ending in "/", a folder) under the root,
  // owned by the account; returns its path, empty on failure.
  std::string Put(const std::string& name, const std::string& bytes = {}) const;
  // The file's contents under the root; empty when it is missing.
  std::string Read(const std::string& name) const;

  // The commands and replies the servers logged so far.
  std::string Log() const;

 private:
  std::string Path(const std::string& name) const { return directory_ + "/" + name; }
  // Gives the account what the fixture made under the root.
  void Own(const std::string& path) const;

  std::string directory_;
  std::string root_;
  std::string user_;
  std::string password_;
  std::unique_ptr<TestAccount> account_;
  std::unique_ptr<InetdSpawner> spawner_;
};

}  // namespace ql::testing
