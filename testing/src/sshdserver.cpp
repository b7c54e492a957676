#include "testing/sshdserver.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "testing/testaccount.h"

namespace ql::testing {

namespace {

namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;

constexpr auto kPatience = std::chrono::seconds(60);
// The fixture's directories, in the temporary directory.
constexpr char kDirectoryPrefix[] = "quillon-sshd-";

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

}  // namespace

SshdServer::SshdServer(const SshdSettings& settings) : settings_(settings) {
  const std::string sshd = SshdProgram();
  if (sshd.empty() || FindProgram("ssh-keygen").empty()) return;
  std::string pattern = (fs::temp_directory_path() / (std::string(kDirectoryPrefix) + "XXXXXX")).string();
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
  account_ = std::make_unique<TestAccount>(directory_);
  if (!account_->Made()) return false;
  user_ = account_->Name();
  password_ = account_->Password();
  return true;
}

void SshdServer::RemoveAccount() { account_.reset(); }

}  // namespace ql::testing
