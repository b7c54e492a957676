// An account of the system made for a test that runs as root: a random name
// with a random password, the given home (a fixture's directory), /bin/sh
// as its shell. It goes away with the object, its processes killed first.
// Accounts that tests left behind when they died are removed when the next
// one is made.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace ql::testing {

class FileLock;

class TestAccount {
 public:
  explicit TestAccount(const std::string& home);
  ~TestAccount();
  TestAccount(const TestAccount&) = delete;
  TestAccount& operator=(const TestAccount&) = delete;

  // Whether the account exists with its password.
  bool Made() const { return !password_.empty(); }
  const std::string& Name() const { return name_; }
  const std::string& Password() const { return password_; }
  uid_t Uid() const { return uid_; }
  gid_t Gid() const { return gid_; }

 private:
  void Remove();

  std::string name_;
  std::string password_;
  // 0 until known: root's processes are never the account's.
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  // Held while the account exists: it tells other test processes that the
  // account is in use.
  std::unique_ptr<FileLock> lock_;
};

// Runs a program with its output discarded and input as its standard input;
// its exit status, or -1 when it could not run or took longer than a minute
// (it is killed then).
int RunProgram(const std::vector<std::string>& arguments, const std::string& input = {});

}  // namespace ql::testing
