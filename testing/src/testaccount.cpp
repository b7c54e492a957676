#include "testing/testaccount.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "testing/inetdspawner.h"

extern char** environ;

namespace ql::testing {

// An exclusive lock on a file, made when missing, for the object's lifetime;
// the lock goes with the process however it ends.
class FileLock {
 public:
  explicit FileLock(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ >= 0 && flock(fd_, LOCK_EX) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~FileLock() {
    if (fd_ >= 0) close(fd_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool Held() const { return fd_ >= 0; }

 private:
  int fd_;
};

namespace {


namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;

constexpr auto kPatience = std::chrono::seconds(60);
// Accounts that the fixture makes are named this and a random part; their
// comment names the boot they were made in, and their owner holds a lock on
// a file in their home for as long as they exist. So an account left behind
// by a test that died is told from one whose test runs where this process
// cannot see it (in another pid namespace): a process id says nothing there.
constexpr char kAccountPrefix[] = "qlssh-";
constexpr char kAccountLockFile[] = "account.lock";
// The directories of the fixtures, in the temporary directory, begin so.
constexpr char kDirectoryPrefix[] = "quillon-";
// Serialises the changes to the system's account files among test
// processes.
constexpr char kAccountLock[] = "/tmp/quillon-sshd-accounts.lock";
// What userdel answers while processes of the account still run.
constexpr int kAccountInUse = 8;

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

std::string RandomText(size_t length) {
  std::random_device random;
  std::string text;
  for (size_t i = 0; i < length; ++i) text += "abcdefghijkmnopqrstuvwxyz23456789"[random() % 33];
  return text;
}

// The comment of the fixture's accounts: the boot they were made in, after
// which no process that made one runs.
std::string AccountComment() {
  std::string boot = ReadWholeFile("/proc/sys/kernel/random/boot_id");
  while (!boot.empty() && (boot.back() == '\n' || boot.back() == ' ')) boot.pop_back();
  return "quillon test " + boot;
}

// Ends the processes that run as the account: the sessions of its servers
// live on as long as their clients stay connected. Root's are never an
// account's.
void KillProcessesOf(uid_t uid) {
  if (uid == 0) return;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator("/proc", ignored)) {
    const std::string name = entry.path().filename().string();
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc() || end != name.data() + name.size()) continue;
    std::ifstream status(entry.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("Uid:", 0) != 0) continue;
      // The real, effective, saved and file system ids.
      std::istringstream ids(line.substr(4));
      uid_t real = 0, effective = 0;
      if (ids >> real >> effective && (real == uid || effective == uid)) kill(pid, SIGKILL);
      break;
    }
  }
}

// Removes an account of the fixture whose owner no longer holds it, with its
// processes.
void DeleteAccount(const std::string& name, uid_t uid) {
  KillProcessesOf(uid);
  // Killed processes may take a moment to go; userdel refuses until then.
  for (int attempt = 0; attempt < 50 && RunProgram({"userdel", name}) == kAccountInUse; ++attempt)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// Whether the account's owner has gone: it was made before this boot, or
// the lock in its home is free. A home this process cannot see may belong
// to a test that runs elsewhere: that account stays.
bool Abandoned(const std::string& comment, const std::string& home, const std::string& thisBootsComment) {
  if (comment != thisBootsComment) return true;
  const int fd = open((home + "/" + kAccountLockFile).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return free;
}

// Removes the fixture's accounts whose owners have gone, and the
// directories that their tests left behind.
void RemoveAbandonedAccounts() {
  const std::string thisBootsComment = AccountComment();
  std::ifstream accounts("/etc/passwd");
  std::string line;
  struct Account {
    std::string name;
    uid_t uid;
    fs::path home;
  };
  std::vector<Account> abandoned;
  while (std::getline(accounts, line)) {
    // name:password:uid:gid:comment:home:shell
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, ':');) fields.push_back(field);
    uid_t uid = 0;
    if (fields.size() < 6 || fields[0].rfind(kAccountPrefix, 0) != 0 ||
        std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), uid).ec != std::errc())
      continue;
    if (Abandoned(fields[4], fields[5], thisBootsComment)) abandoned.push_back({fields[0], uid, fields[5]});
  }
  for (const Account& account : abandoned) {
    DeleteAccount(account.name, account.uid);
    std::error_code ignored;
    if (account.home.filename().string().rfind(kDirectoryPrefix, 0) == 0) fs::remove_all(account.home, ignored);
  }
}

}  // namespace

// Runs a program with its output discarded and input as its standard input;
// its exit status, or -1 when it could not run or took too long (it is
// killed then).
int RunProgram(const std::vector<std::string>& arguments, const std::string& input) {
  const std::string program = FindProgram(arguments.front());
  int toChild[2];
  if (program.empty() || pipe2(toChild, O_CLOEXEC) != 0) return -1;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // Only async-signal-safe calls here; the program dies with the test.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    const int null = open("/dev/null", O_WRONLY);
    dup2(toChild[0], STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execve(program.c_str(), argv.data(), environ);
    _exit(127);
  }
  close(toChild[0]);
  if (pid < 0) {
    close(toChild[1]);
    return -1;
  }
  (void)!write(toChild[1], input.data(), input.size());
  close(toChild[1]);
  const auto giveUp = WallClock::now() + kPatience;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (WallClock::now() > giveUp) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TestAccount::TestAccount(const std::string& home) {
  const FileLock lock(kAccountLock);
  RemoveAbandonedAccounts();
  // Held before the account exists, so that no other test process takes it
  // for abandoned.
  lock_ = std::make_unique<FileLock>(home + "/" + kAccountLockFile);
  if (!lock_->Held()) return;
  const std::string name = kAccountPrefix + RandomText(12);
  if (RunProgram({"useradd", "-M", "-N", "-s", "/bin/sh", "-d", home, "-c", AccountComment(), name}) != 0) return;
  name_ = name;
  const passwd* account = getpwnam(name.c_str());
  if (!account) return;
  uid_ = account->pw_uid;
  gid_ = account->pw_gid;
  const std::string password = "Ql-" + RandomText(16);
  if (RunProgram({"chpasswd"}, name + ":" + password + "\n") != 0) return;
  password_ = password;
}

TestAccount::~TestAccount() { Remove(); }

void TestAccount::Remove() {
  if (!name_.empty()) {
    const FileLock lock(kAccountLock);
    DeleteAccount(name_, uid_);
    name_.clear();
    password_.clear();
  }
  lock_.reset();
}

}  // namespace ql::testing
