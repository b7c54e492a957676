// A terminal session of the kernel for the benchmarks that drive the kernel
// as a host program does: qln4core.so with telnet.dll and termvt.dll from
// the bin directory, connected to a loopback host (plain or through a socat
// TLS front) in a temporary home of its own; and the host program's loop
// that dispatches the thread's queue until a condition holds.
#pragma once

#include <dlfcn.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "kernelhost.h"
#include "loopbackhost.h"
#include "text/utf16.h"

namespace ql::bench {

// A set-up step that failed: why is kept for the benchmark's error.
bool Fail(std::string& error, const char* why);
// The program started with the arguments (found on PATH); -1 when it could
// not be.
pid_t Spawn(const std::vector<std::string>& arguments);
// Whether something listens on the port of 127.0.0.1 within ten seconds.
bool WaitForListener(uint16_t port);
// A port of 127.0.0.1 that was free a moment ago.
uint16_t FreePort();

// A terminal session of the kernel (qln4core.so with telnet.dll and
// termvt.dll, from the bin directory) connected to a loopback host, plain or
// through a socat TLS front, in a temporary home of its own.
class LoopbackTerminal {
 public:
  // The session file's [Display] section, given before Open.
  void SetDisplaySettings(std::string settings) { displaySettings_ = std::move(settings); }

  // Sets everything up, reaching `host` or the host on `hostPort`; false
  // with the reason in `error`.
  bool Open(bool tls, std::string& error, uint16_t hostPort = 0) {
    char home[] = "/tmp/telnetbenchXXXXXX";
    if (!mkdtemp(home)) return Fail(error, "no temporary directory");
    root_ = home;
    setenv("HOME", home, 1);
    setenv("XDG_CONFIG_HOME", (root_ / ".config").c_str(), 1);
    setenv("XDG_STATE_HOME", (root_ / ".state").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home, 1);
    if (hostPort == 0) hostPort = host.Port();
    uint16_t port = hostPort;
    std::string telnetSettings;
    if (tls) {
      const std::string pem = (root_ / "server.pem").string();
      const pid_t maker = Spawn({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                                 "-nodes", "-days", "1", "-subj", "/CN=localhost", "-addext",
                                 "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout", pem, "-out",
                                 (root_ / "cert.pem").string()});
      int status = 0;
      if (maker < 0 || waitpid(maker, &status, 0) != maker || status != 0)
        return Fail(error, "openssl could not make a certificate");
      std::ofstream(pem, std::ios::app) << std::ifstream(root_ / "cert.pem").rdbuf();
      setenv("SSL_CERT_FILE", (root_ / "cert.pem").c_str(), 1);
      port = FreePort();
      front_ = Spawn({"socat", "OPENSSL-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr,fork,cert=" + pem +
                                   ",verify=0",
                      "TCP:127.0.0.1:" + std::to_string(hostPort)});
      // Each connection gets a child of its own: the probe takes one.
      if (front_ < 0 || !WaitForListener(port)) return Fail(error, "socat did not start");
      telnetSettings = "SSLEnabled=1\r\nAllowTLS1_2=1\r\nStrictSecurity=1\r\n";
    }
    std::filesystem::create_directories(root_ / ".config/Corvane/Quillon4");
    std::ofstream(root_ / ".config/Corvane/Quillon4/bench.qlc", std::ios::binary)
        << "[Session]\r\nCommunications=telnet.dll\r\nEmulation=termvt.dll\r\n[Telnet]\r\nHost=127.0.0.1\r\nPortNo="
        << port << "\r\n"
        << telnetSettings << "[Display]\r\n"
        << displaySettings_;
    std::ofstream(root_ / "quillon.ini") << "[CommsList]\ntelnet=Telnet\n[EmulList]\ntermvt=DEC VT series\n";

    if (!api_.LoadFrom(QL_BIN_DIR, &error)) return false;
    const auto connect = reinterpret_cast<decltype(&::CommConnect)>(dlsym(api_.Library(), "CommConnect"));
    const auto connectState =
        reinterpret_cast<decltype(&::CommGetConnectState)>(dlsym(api_.Library(), "CommGetConnectState"));
    readData_ = reinterpret_cast<decltype(&::DispReadDataW)>(dlsym(api_.Library(), "DispReadDataW"));
    cursorPos_ = reinterpret_cast<decltype(&::DispGetCursorPos)>(dlsym(api_.Library(), "DispGetCursorPos"));
    type_ = reinterpret_cast<decltype(&::KbdTextW)>(dlsym(api_.Library(), "KbdTextW"));
    imageInfo_ = reinterpret_cast<decltype(&::DispGetImageInfo)>(dlsym(api_.Library(), "DispGetImageInfo"));
    const std::u16string ini = ql::Utf8ToUtf16((root_ / "quillon.ini").string());
    if (api_.QuillonInitialiseW(ini.c_str(), nullptr) != TE_OK || api_.SessionCreate(&session_) != TE_OK ||
        api_.SessionStartW(session_, u"bench") != TE_OK || connect(session_) != TE_OK)
      return Fail(error, "the session did not start");
    const auto connected = [&] {
      int32_t value = 0;
      return connectState(session_, &value) == TE_OK && value == 1;
    };
    if (!kernel::test::PumpUntil(connected)) return Fail(error, "no connection");
    return true;
  }
  ~LoopbackTerminal() {
    if (session_ != 0) api_.SessionDestroy(session_);
    if (api_.Library()) {
      api_.QuillonFinalise();
      api_.Unload();
    }
    if (front_ > 0) {
      kill(front_, SIGTERM);
      waitpid(front_, nullptr, 0);
    }
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }

  // Whether the screen row holds the text.
  bool RowHas(int32_t row, const std::u16string& text) {
    char16_t cells[80] = {};
    uint64_t count = 0;
    if (readData_(session_, row, 0, cells, nullptr, 80, &count) != TE_OK) return false;
    return std::u16string_view(cells, count).find(text) != std::u16string_view::npos;
  }

  // The character in the cell, or 0 when it cannot be read.
  char16_t Cell(uint32_t row, uint32_t column) {
    char16_t cells[80] = {};
    uint64_t count = 0;
    if (column >= 80 || readData_(session_, static_cast<int32_t>(row), 0, cells, nullptr, 80, &count) != TE_OK ||
        column >= count)
      return 0;
    return cells[column];
  }
  bool CursorAt(uint32_t& row, uint32_t& column) { return cursorPos_(session_, &row, &column) == TE_OK; }
  bool Type(const std::u16string& text) { return type_(session_, text.c_str(), text.size()) == TE_OK; }
  // The lines the scroll-back history holds, -1 when they cannot be read.
  int32_t HistoryLines() {
    DispImageInfoRecord info{};
    info.Size = sizeof info;
    return imageInfo_(session_, &info) == TE_OK ? info.historyLines : -1;
  }

  // An export of the loaded kernel by name, null when it has none.
  template <typename Export>
  Export Bind(const char* name) const {
    return reinterpret_cast<Export>(dlsym(api_.Library(), name));
  }
  uint64_t Session() const { return session_; }

  LoopbackHost host;

 private:
  std::filesystem::path root_;
  pid_t front_ = -1;
  kernel::test::KernelApi api_;
  uint64_t session_ = 0;
  decltype(&::DispReadDataW) readData_ = nullptr;
  decltype(&::DispGetCursorPos) cursorPos_ = nullptr;
  decltype(&::KbdTextW) type_ = nullptr;
  decltype(&::DispGetImageInfo) imageInfo_ = nullptr;
  std::string displaySettings_;
};

// The host program's loop: it dispatches what the queue has whenever its
// descriptor says so (as a toolkit's loop does), until done() holds or the
// time to give up passes. done() is asked after every dispatch, so the time
// measured ends when the screen shows the end, not at the end of a wait.
bool DispatchUntil(const std::function<bool()>& done, std::chrono::seconds giveUpAfter = std::chrono::seconds(10));

}  // namespace ql::bench
