#include "testing/vsftpdserver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "testing/testaccount.h"

namespace ql::testing {

namespace {

namespace fs = std::filesystem;

constexpr char kDirectoryPrefix[] = "quillon-vsftpd-";

bool WriteWholeFile(const std::string& path, const std::string& content, mode_t mode) {
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!(file << content)) return false;
  }
  return chmod(path.c_str(), mode) == 0;
}

std::string VsftpdProgram() {
  const std::string usual = "/usr/sbin/vsftpd";
  return access(usual.c_str(), X_OK) == 0 ? usual : FindProgram("vsftpd");
}

}  // namespace

VsftpdServer::VsftpdServer(const VsftpdSettings& settings) {
  const std::string vsftpd = VsftpdProgram();
  if (vsftpd.empty() || geteuid() != 0) return;
  std::string pattern = (fs::temp_directory_path() / (std::string(kDirectoryPrefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return;
  directory_ = pattern;
  chmod(directory_.c_str(), 0755);
  root_ = Path("root");
  if (mkdir(root_.c_str(), 0755) != 0) return;
  account_ = std::make_unique<TestAccount>(directory_);
  if (!account_->Made()) return;
  user_ = account_->Name();
  password_ = account_->Password();
  Own(root_);
  std::string configuration =
      "listen=NO\n"
      "listen_ipv6=NO\n"
      "anonymous_enable=NO\n"
      "local_enable=YES\n"
      "write_enable=YES\n"
      "local_umask=022\n"
      "local_root=" + root_ + "\n"
      "pam_service_name=vsftpd\n"
      "userlist_enable=NO\n"
      "connect_from_port_20=NO\n"
      "pasv_enable=YES\n"
      "port_enable=YES\n"
      "seccomp_sandbox=NO\n"
      "isolate=NO\n"
      "isolate_network=NO\n"
      "xferlog_enable=YES\n"
      "xferlog_std_format=NO\n"
      "log_ftp_protocol=YES\n"
      "vsftpd_log_file=" + Path("vsftpd.log") + "\n";
  if (settings.tls) {
    if (!WriteWholeFile(Path("server.pem"), settings.certificatePem, 0644) ||
        !WriteWholeFile(Path("server.key"), settings.keyPem, 0600))
      return;
    configuration +=
        "ssl_enable=YES\n"
        "rsa_cert_file=" + Path("server.pem") + "\n"
        "rsa_private_key_file=" + Path("server.key") + "\n"
        "force_local_logins_ssl=YES\n"
        "force_local_data_ssl=YES\n"
        "require_ssl_reuse=YES\n"
        "ssl_tlsv1=YES\n"
        "ssl_ciphers=HIGH\n";
  }
  for (const std::string& line : settings.configuration) configuration += line + "\n";
  if (!WriteWholeFile(Path("vsftpd.conf"), configuration, 0600)) return;
  spawner_ = std::make_unique<InetdSpawner>(vsftpd, std::vector<std::string>{Path("vsftpd.conf")});
}

VsftpdServer::~VsftpdServer() {
  // The servers go first: they run as the account.
  spawner_.reset();
  account_.reset();
  if (!directory_.empty()) {
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }
}

void VsftpdServer::Own(const std::string& path) const {
  if (account_) (void)!chown(path.c_str(), account_->Uid(), account_->Gid());
}

std::string VsftpdServer::Put(const std::string& name, const std::string& bytes) const {
  const std::string path = root_ + "/" + name;
  if (!name.empty() && name.back() == '/') {
    if (mkdir(path.c_str(), 0755) != 0) return {};
  } else if (!WriteWholeFile(path, bytes, 0644)) {
    return {};
  }
  Own(path);
  return path;
}

std::string VsftpdServer::Read(const std::string& name) const {
  std::ifstream file(root_ + "/" + name, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

std::string VsftpdServer::Log() const {
  std::ifstream file(Path("vsftpd.log"), std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

}  // namespace ql::testing
