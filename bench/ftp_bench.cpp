// File transfers through the ftp module as a host program drives them:
// FtReceiveW and FtSendW of a 200 MB file from and to vsftpd on 127.0.0.1
// (the kernel and ftp.so from the bin directory), plain and over explicit
// TLS, beside curl moving the same file from and to the same server in the
// same run. MB/s of each; the module should reach at least 0.8 of curl's.
// vsftpd logons need root: without it the benchmarks say so and skip.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "kernelhost.h"
#include "testing/temphome.h"
#include "testing/testca.h"
#include "testing/vsftpdserver.h"
#include "text/utf16.h"

extern char** environ;

namespace ql::bench {

namespace {

// 200 x 1,048,576 = 209,715,200 bytes.
constexpr size_t kFileBytes = 200u << 20;

// What the process has once: the temporary home, the authority of the
// servers' certificates and the kernel.
struct Shared {
  // The variable and both files are in place before the kernel is loaded and initialised. A
  // failure is kept as text in error instead of being thrown, so that each benchmark can report it
  // and skip.
  Shared() {
    home.SetVariable("SSL_CERT_FILE", home.WriteFile("ca.pem", ca.CertificatePem()));
    home.WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\nansi=ANSI\n[FileXferList]\nftp=FTP\n");
    std::string error;
    if (!api.LoadFrom(QL_BIN_DIR, &error)) {
      this->error = error;
      return;
    }
    const std::u16string ini = ql::Utf8ToUtf16(home.Path("quillon.ini"));
    if (api.QuillonInitialiseW(ini.c_str(), nullptr) != TE_OK) this->error = "the kernel did not initialise";
  }
  ~Shared() {
    // The pointer is tested because loading may have failed. This body runs before the members are
    // destroyed, so the kernel finalises while its library and the temporary home still exist.
    if (api.QuillonFinalise) api.QuillonFinalise();
  }
  ql::testing::TempHome home;
  ql::testing::TestCa ca;
  kernel::test::KernelApi api;
  std::string error;
};

Shared& Process() {
  static Shared shared;
  return shared;
}

// One server, one kernel session with ftp.dll and the test file, for every
// benchmark of one TLS mode.
class FtpBench {
 public:
  // Each step that fails leaves its reason in error_ and ends the setup, so Receive, Send and Curl
  // may be called only when Error() is empty. The prefix keeps the files of the two modes apart in
  // the one home, as in plain-up.bin and tls-up.bin.
  explicit FtpBench(bool tls)
      : tls_(tls), home_(Process().home), ca_(Process().ca), api_(Process().api), prefix_(tls ? "tls-" : "plain-") {
    if (!Process().error.empty()) {
      error_ = Process().error;
      return;
    }
    ql::testing::VsftpdSettings settings;
    settings.tls = tls;
    const ql::testing::TestCredential credential = ca_.Issue(ql::testing::LocalhostServer());
    settings.certificatePem = credential.CertificatePem();
    settings.keyPem = credential.KeyPem();
    server_ = std::make_unique<ql::testing::VsftpdServer>(settings);
    if (!server_->HasPassword() || !server_->Started()) {
      error_ = "vsftpd logons need root and an account of their own";
      return;
    }
    std::string bytes(kFileBytes, '\0');
    // The fixed seed gives the same bytes in every run. Each draw fills four bytes, and the min
    // keeps the last copy inside the string should the size stop being a multiple of four.
    std::mt19937 random(11);
    for (size_t i = 0; i < bytes.size(); i += 4) {
      const uint32_t word = random();
      std::memcpy(&bytes[i], &word, std::min<size_t>(4, bytes.size() - i));
    }
    server_->Put("big.bin", bytes);
    home_.WriteFile(prefix_ + "up.bin", bytes);
    // curl looks its logon up by the host in the URL, so the machine name here must be the one
    // Host() gives.
    home_.WriteFile(prefix_ + "netrc", "machine " + Host() + " login " + server_->UserName() + " password " +
                                 server_->Password() + "\n");
    std::filesystem::permissions(home_.Path(prefix_ + "netrc"), std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_write);
    OpenSession();
  }
  ~FtpBench() {
    if (session_) api_.SessionDestroy(session_);
  }

  const std::string& Error() const { return error_; }
  // With TLS the name has to match the certificate, which is issued for localhost.
  std::string Host() const { return tls_ ? "localhost" : "127.0.0.1"; }
  std::string Local(const std::string& name) const { return home_.Path(prefix_ + name); }

  int32_t Receive(const std::string& local) {
    // Removed so that each iteration creates the file anew; a missing file is no error here.
    std::filesystem::remove(local);
    return receive_(session_, ql::Utf8ToUtf16(local).c_str(), u"big.bin");
  }
  int32_t Send(const std::string& remote) {
    return send_(session_, ql::Utf8ToUtf16(Local("up.bin")).c_str(), ql::Utf8ToUtf16(remote).c_str());
  }
  // curl's download or upload of the same file: its exit status.
  int Curl(bool upload) {
    const std::string url = "ftp://" + Host() + ":" + std::to_string(server_->Port()) + "/" +
                            (upload ? "curl-up.bin" : "big.bin");
    std::vector<std::string> arguments = {"curl", "-s", "--netrc-file", Local("netrc")};
    // --ssl-reqd makes curl fail rather than go on without TLS, so the figure is never that of a
    // plain transfer.
    if (tls_) {
      arguments.insert(arguments.end(), {"--ssl-reqd", "--cacert", home_.Path("ca.pem")});
    }
    if (upload)
      arguments.insert(arguments.end(), {"-T", Local("up.bin"), url});
    else
      arguments.insert(arguments.end(), {"-o", Local("curl.bin"), url});
    std::vector<char*> argv;
    // The pointers lead into the strings of arguments, which must not change until the process is
    // spawned.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A curl ended by a signal gives -1, as one that could not be spawned does, so only 0 means
    // success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  // Writes the session's settings under the home, starts the session by that file's name without
  // its extension, then looks up the two transfer functions. The password is not in the file: it
  // is set as a property once the session has started.
  void OpenSession() {
    const std::string name = prefix_ + "ftpbench";
    home_.WriteFile(".config/Corvane/Quillon4/" + name + ".qlc",
                    "[Session]\r\nCommunications=telnet.dll\r\nEmulation=ansi.dll\r\nFileTransfer=ftp.dll\r\n"
                    "AutoConnect=0\r\n[FTP]\r\naddress=" + Host() + "\r\nport=" + std::to_string(server_->Port()) +
                        "\r\nusername=" + server_->UserName() + "\r\nTLSMode=" + (tls_ ? "1" : "0") +
                        "\r\nFileExists=2\r\nTransferMode=1\r\n");
    const std::u16string password = ql::Utf8ToUtf16(server_->Password());
    if (api_.SessionCreate(&session_) != TE_OK || api_.SessionStartW(session_, ql::Utf8ToUtf16(name).c_str()) != TE_OK ||
        api_.PropSetValueW(session_, u"filetransfer.password", 2, password.c_str()) != TE_OK) {
      error_ = "the kernel session with ftp.dll did not start";
      return;
    }
    // The types come from the declarations in exports.h, so a changed signature there shows up at
    // the calls.
    receive_ = reinterpret_cast<decltype(receive_)>(dlsym(api_.Library(), "FtReceiveW"));
    send_ = reinterpret_cast<decltype(send_)>(dlsym(api_.Library(), "FtSendW"));
    if (!receive_ || !send_) error_ = "the kernel has no FtReceiveW or FtSendW";
  }

  bool tls_;
  ql::testing::TempHome& home_;
  ql::testing::TestCa& ca_;
  kernel::test::KernelApi& api_;
  std::string prefix_;
  std::unique_ptr<ql::testing::VsftpdServer> server_;
  // 0 until SessionCreate sets it, which tells the destructor whether there is a session to
  // destroy.
  uint64_t session_ = 0;
  decltype(&::FtReceiveW) receive_ = nullptr;
  decltype(&::FtSendW) send_ = nullptr;
  std::string error_;
};

FtpBench& Bench(bool tls) {
  // The kernel outlives the sessions: made first, it ends last.
  Process();
  // Made on first use, so a run filtered to one mode starts no server for the other. A bench whose
  // setup failed is kept too, and gives the same error to each later benchmark.
  static std::unique_ptr<FtpBench> benches[2];
  std::unique_ptr<FtpBench>& bench = benches[tls ? 1 : 0];
  if (!bench) bench = std::make_unique<FtpBench>(tls);
  return *bench;
}

enum Who { kModule = 0, kCurl = 1 };

void Transfer(benchmark::State& state, bool upload) {
  const bool tls = state.range(0) != 0;
  const bool curl = state.range(1) == kCurl;
  // The first call for a mode starts the server and writes the big files; it stands before the
  // loop so that none of this is timed.
  FtpBench& bench = Bench(tls);
  if (!bench.Error().empty()) {
    state.SkipWithError(bench.Error().c_str());
    return;
  }
  for (auto _ : state) {
    // curl's time includes starting its process, and the module's download includes removing the
    // previous file.
    bool ok;
    if (curl)
      ok = bench.Curl(upload) == 0;
    else
      ok = (upload ? bench.Send("module-up.bin") : bench.Receive(bench.Local("module.bin"))) == TE_OK;
    if (!ok) {
      state.SkipWithError(curl ? "curl failed" : "the module's transfer failed");
      // Leaves at the first failure, without the remaining iterations and without a byte count.
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}

void BM_FtpDownload(benchmark::State& state) { Transfer(state, false); }
void BM_FtpUpload(benchmark::State& state) { Transfer(state, true); }

// tls: 0 plain, 1 explicit TLS; who: 0 the module, 1 curl.
BENCHMARK(BM_FtpDownload)
    ->ArgsProduct({{0, 1}, {kModule, kCurl}})
    ->ArgNames({"tls", "curl"})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Real time is used because curl works in a child process, whose processor time would not be
// counted here. The product gives four runs, each of two transfers: 2 x 209,715,200 = 419,430,400
// bytes.
BENCHMARK(BM_FtpUpload)
    ->ArgsProduct({{0, 1}, {kModule, kCurl}})
    ->ArgNames({"tls", "curl"})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

}  // namespace ql::bench
