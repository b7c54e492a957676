#include "testing/sshdserver.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

extern char** environ;

namespace ql::testing {

namespace {

namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;

constexpr auto kPatience = std::chrono::seconds(60);
// Accounts that the fixture makes are named this, the process id and a
// count, so that those left behind by a test that died can be found.
constexpr char kAccountPrefix[] = "qlssh";
// Serialises the changes to the system's account files among test
// processes.
constexpr char kAccountLock[] = "/tmp/quillon-sshd-accounts.lock";

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

bool WriteWholeFile(const std::string& path, const std::string& content, mode_t mode) {
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!(file << content)) return false;
  }
  return chmod(path.c_str(), mode) == 0;
}

// Runs a program with its output discarded and input as its standard input;
// its exit status, or -1 when it could not run or took too long (it is
// killed then).
int RunProgram(const std::vector<std::string>& arguments, const std::string& input = {}) {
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

bool MakeKeyPair(const std::string& path, const std::string& type, const std::string& passPhrase) {
  std::error_code ignored;
  fs::remove(path, ignored);
  fs::remove(path + ".pub", ignored);
  return RunProgram({"ssh-keygen", "-q", "-t", type, "-N", passPhrase, "-C", "quillon-test", "-f", path}) == 0;
}

std::string SshdProgram() {
  const std::string usual = "/usr/sbin/sshd";
  return access(usual.c_str(), X_OK) == 0 ? usual : FindProgram("sshd");
}

std::string RandomPassword() {
  std::random_device random;
  std::string password = "Ql-";
  for (int i = 0; i < 16; ++i) password += "abcdefghijkmnopqrstuvwxyz23456789"[random() % 33];
  return password;
}

// Holds the lock on the account files of the tests for its lifetime.
class AccountLock {
 public:
  AccountLock() : fd_(open(kAccountLock, O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~AccountLock() {
    if (fd_ >= 0) close(fd_);
  }
  AccountLock(const AccountLock&) = delete;
  AccountLock& operator=(const AccountLock&) = delete;

 private:
  int fd_;
};

// Removes the accounts of test processes that no longer run.
void RemoveAbandonedAccounts() {
  std::ifstream accounts("/etc/passwd");
  std::string line;
  std::vector<std::string> abandoned;
  while (std::getline(accounts, line)) {
    const std::string name = line.substr(0, line.find(':'));
    if (name.rfind(kAccountPrefix, 0) != 0) continue;
    const char* digits = name.c_str() + sizeof kAccountPrefix - 1;
    int pid = 0;
    const auto [end, error] = std::from_chars(digits, name.c_str() + name.size(), pid);
    if (error == std::errc() && *end == 'x' && pid > 0 && kill(pid, 0) != 0 && errno == ESRCH)
      abandoned.push_back(name);
  }
  for (const std::string& name : abandoned) RunProgram({"userdel", name});
}

// Ends the processes that run as the account: the sessions of its servers
// live on as long as their clients stay connected.
void KillProcessesOf(uid_t uid) {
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

}  // namespace

SshdServer::SshdServer(const SshdSettings& settings) : settings_(settings) {
  const std::string sshd = SshdProgram();
  if (sshd.empty() || FindProgram("ssh-keygen").empty()) return;
  std::string pattern = (fs::temp_directory_path() / "quillon-sshd-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return;
  directory_ = pattern;
  // The account reads its authorized keys here, and makes it its home.
  chmod(directory_.c_str(), 0755);
  const bool root = geteuid() == 0;
  if (root) {
    // The server keeps its privilege separation in a directory of the
    // system, which a system without a running sshd may lack.
    mkdir("/run/sshd", 0755);
    if (!CreateAccount()) return;
  } else {
    const passwd* self = getpwuid(geteuid());
    if (!self) return;
    user_ = self->pw_name;
  }
  if (!MakeHostKey() || !WriteWholeFile(Path("authorized_keys"), "", 0644)) return;
  if (!settings.banner.empty() && !WriteWholeFile(Path("banner"), settings.banner, 0644)) return;
  std::string configuration;
  for (const std::string& line : settings.configuration) configuration += line + "\n";
  configuration += "HostKey " + Path("host_key") + "\n";
  configuration += "PidFile none\n";
  configuration += "StrictModes no\n";
  configuration += std::string("UsePAM ") + (root ? "yes" : "no") + "\n";
  configuration += "PasswordAuthentication yes\n";
  configuration += "KbdInteractiveAuthentication yes\n";
  configuration += "PubkeyAuthentication yes\n";
  configuration += "AuthorizedKeysFile " + Path("authorized_keys") + "\n";
  configuration += "AllowTcpForwarding yes\n";
  configuration += "PrintMotd no\n";
  configuration += "PrintLastLog no\n";
  configuration += "UseDNS no\n";
  configuration += "MaxAuthTries 10\n";
  configuration += "LoginGraceTime 300\n";
  configuration += "LogLevel DEBUG3\n";
  if (!settings.banner.empty()) configuration += "Banner " + Path("banner") + "\n";
  if (!WriteWholeFile(Path("sshd_config"), configuration, 0644)) return;
  spawner_ = std::make_unique<InetdSpawner>(sshd, std::vector<std::string>{"-i", "-f", Path("sshd_config"), "-E",
                                                                           Path("sshd.log")});
}

SshdServer::~SshdServer() {
  // The servers go first: they run as the account.
  spawner_.reset();
  RemoveAccount();
  if (!directory_.empty()) {
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }
}

std::string SshdServer::HostPublicKey() const { return ReadWholeFile(Path("host_key.pub")); }

bool SshdServer::ReplaceHostKey() { return MakeHostKey(); }

std::string SshdServer::MakeClientKey(const std::string& passPhrase, bool authorized) {
  const std::string path = Path("client_key" + std::to_string(++clientKeys_));
  if (!MakeKeyPair(path, "ed25519", passPhrase)) return {};
  if (!authorized) return path;
  std::ofstream keys(Path("authorized_keys"), std::ios::app);
  if (!(keys << ReadWholeFile(path + ".pub"))) return {};
  return path;
}

std::string SshdServer::Log() const { return ReadWholeFile(Path("sshd.log")); }

bool SshdServer::WaitForLog(const std::string& text) const {
  const auto giveUp = WallClock::now() + kPatience;
  while (Log().find(text) == std::string::npos) {
    if (WallClock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool SshdServer::MakeHostKey() { return MakeKeyPair(Path("host_key"), settings_.hostKeyType, ""); }

bool SshdServer::CreateAccount() {
  static std::atomic<int> accounts{0};
  const std::string name = kAccountPrefix + std::to_string(getpid()) + "x" + std::to_string(++accounts);
  const std::string password = RandomPassword();
  const AccountLock lock;
  RemoveAbandonedAccounts();
  if (RunProgram({"useradd", "-M", "-N", "-s", "/bin/sh", "-d", directory_, name}) != 0) return false;
  user_ = name;
  ownAccount_ = true;
  const passwd* account = getpwnam(name.c_str());
  if (!account) return false;
  uid_ = account->pw_uid;
  if (RunProgram({"chpasswd"}, name + ":" + password + "\n") != 0) return false;
  password_ = password;
  return true;
}

void SshdServer::RemoveAccount() {
  if (!ownAccount_) return;
  ownAccount_ = false;
  KillProcessesOf(uid_);
  const AccountLock lock;
  // Killed processes may take a moment to go; userdel refuses with 8 until
  // then.
  constexpr int kAccountInUse = 8;
  for (int attempt = 0; attempt < 50 && RunProgram({"userdel", user_}) == kAccountInUse; ++attempt)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

}  // namespace ql::testing
