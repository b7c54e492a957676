// The telnet module's input path: the input filter alone on 2048-byte
// blocks of host data (MB/s of host bytes), and the whole way from a
// loopback host through telnet.so and the kernel (qln4core.so with
// termvt.dll) into the display, plain and over TLS (a socat front with a
// certificate made for the run): MB/s of host bytes until the screen shows
// the block's end marker.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "api/cellattr.h"
#include "api/exports.h"
#include "commssession.h"
#include "framework/kernelerrors.h"
#include "kernelhost.h"
#include "securelayer.h"
#include "sinktransport.h"
#include "telnetchannel.h"
#include "telnetoptions.h"
#include "telnetstream.h"
#include "text/utf16.h"

extern char** environ;

namespace ql::bench {

namespace {

// ---- the input filter alone ----------------------------------------------

// 80-column text lines ending CR LF, with a 255 (doubled) now and then.
std::string HostText(size_t bytes, bool withIac) {
  std::string text;
  while (text.size() < bytes) {
    for (int i = 0; i < 78; ++i) text += static_cast<char>(' ' + 1 + (i * 7 + text.size()) % 94);
    if (withIac) text += "\xff\xff";
    text += "\r\n";
  }
  text.resize(bytes);
  return text;
}

void BM_FilterInput(benchmark::State& state) {
  SecureLayer::SetTransportFactory([](CommsSession&) -> std::unique_ptr<TelnetTransport> {
    return std::make_unique<SinkTransport>();
  });
  CommsSession session(std::make_unique<TKernelInterface>(nullptr, nullptr, nullptr));
  SecureLayer layer(session, 0);
  layer.EnsureTls();
  init_channels();
  TelnetChannel& c = Channel(0);
  c.session = &session;
  c.secureLayer = &layer;
  ResetStreams(0);
  RegisterOptions(0);
  c.flags |= kChOpened | kChActive | kChWritable;
  const std::string block = HostText(kReceiveChunk, state.range(0) != 0);
  ChannelStreams& streams = *c.streams;
  for (auto _ : state) {
    std::memcpy(streams.receive.data.data(), block.data(), block.size());
    streams.receive.offset = 0;
    streams.receive.count = static_cast<uint16_t>(block.size());
    streams.input.Reset();
    uint8_t* out = streams.input.Reserve(block.size());
    benchmark::DoNotOptimize(FilterInput(0, out));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * block.size()));
  release_channel(0);
  SecureLayer::SetTransportFactory(nullptr);
}
BENCHMARK(BM_FilterInput)->Arg(0)->Arg(1)->ArgNames({"iac"});

// ---- host to display --------------------------------------------------------

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Accepts one connection and sends a block of text and a numbered end
// marker each time it is asked.
class LoopbackHost {
 public:
  LoopbackHost() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 1);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackHost() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    shutdown(listener_, SHUT_RDWR);
    if (connection_ >= 0) shutdown(connection_, SHUT_RDWR);
    thread_.join();
    close(listener_);
    if (connection_ >= 0) close(connection_);
  }
  uint16_t Port() const { return port_; }
  void Send(std::string bytes) {
    {
      std::lock_guard lock(mutex_);
      pending_ = std::move(bytes);
    }
    wake_.notify_all();
  }

 private:
  void Serve() {
    connection_ = accept(listener_, nullptr, nullptr);
    for (;;) {
      std::string bytes;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || !pending_.empty(); });
        if (stop_) return;
        bytes.swap(pending_);
      }
      for (size_t at = 0; at < bytes.size();) {
        const ssize_t sent = send(connection_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (sent <= 0) return;
        at += static_cast<size_t>(sent);
      }
    }
  }

  int listener_ = -1;
  int connection_ = -1;
  uint16_t port_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string pending_;
  bool stop_ = false;
  std::thread thread_;
};

pid_t Spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

bool WaitForListener(uint16_t port) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    const bool listening = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    if (listening) return true;
    usleep(10000);
  }
  return false;
}

uint16_t FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

void HostToDisplay(benchmark::State& state, bool tls) {
  char home[] = "/tmp/telnetbenchXXXXXX";
  if (!mkdtemp(home)) return state.SkipWithError("no temporary directory");
  const std::filesystem::path root(home);
  setenv("HOME", home, 1);
  setenv("XDG_CONFIG_HOME", (root / ".config").c_str(), 1);
  setenv("XDG_STATE_HOME", (root / ".state").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", home, 1);
  LoopbackHost host;
  uint16_t port = host.Port();
  pid_t front = -1;
  std::string telnetSettings;
  if (tls) {
    const std::string pem = (root / "server.pem").string();
    const pid_t maker = Spawn({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                               "-nodes", "-days", "1", "-subj", "/CN=localhost", "-addext",
                               "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout", pem, "-out",
                               (root / "cert.pem").string()});
    int status = 0;
    if (maker < 0 || waitpid(maker, &status, 0) != maker || status != 0)
      return state.SkipWithError("openssl could not make a certificate");
    std::ofstream(pem, std::ios::app) << std::ifstream(root / "cert.pem").rdbuf();
    setenv("SSL_CERT_FILE", (root / "cert.pem").c_str(), 1);
    port = FreePort();
    front = Spawn({"socat", "OPENSSL-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr,fork,cert=" + pem +
                                ",verify=0",
                   "TCP:127.0.0.1:" + std::to_string(host.Port())});
    // Each connection gets a child of its own: the probe takes one.
    if (front < 0 || !WaitForListener(port)) return state.SkipWithError("socat did not start");
    telnetSettings = "SSLEnabled=1\r\nAllowTLS1_2=1\r\nStrictSecurity=1\r\n";
  }
  std::filesystem::create_directories(root / ".config/Corvane/Quillon4");
  std::ofstream(root / ".config/Corvane/Quillon4/bench.qlc", std::ios::binary)
      << "[Session]\r\nCommunications=telnet.dll\r\nEmulation=termvt.dll\r\n[Telnet]\r\nHost=127.0.0.1\r\nPortNo="
      << port << "\r\n"
      << telnetSettings;
  std::ofstream(root / "quillon.ini") << "[CommsList]\ntelnet=Telnet\n[EmulList]\ntermvt=DEC VT series\n";

  kernel::test::KernelApi api;
  std::string error;
  if (!api.LoadFrom(QL_BIN_DIR, &error)) return state.SkipWithError(error.c_str());
  const auto connect = reinterpret_cast<decltype(&::CommConnect)>(dlsym(api.Library(), "CommConnect"));
  const auto connectState =
      reinterpret_cast<decltype(&::CommGetConnectState)>(dlsym(api.Library(), "CommGetConnectState"));
  const auto readData = reinterpret_cast<decltype(&::DispReadDataW)>(dlsym(api.Library(), "DispReadDataW"));
  const std::u16string ini = ql::Utf8ToUtf16((root / "quillon.ini").string());
  uint64_t session = 0;
  if (api.QuillonInitialiseW(ini.c_str(), nullptr) != TE_OK || api.SessionCreate(&session) != TE_OK ||
      api.SessionStartW(session, u"bench") != TE_OK || connect(session) != TE_OK)
    return state.SkipWithError("the session did not start");
  const auto connected = [&] {
    int32_t value = 0;
    return connectState(session, &value) == TE_OK && value == 1;
  };
  if (!kernel::test::PumpUntil(connected)) return state.SkipWithError("no connection");
  const std::string text = HostText(static_cast<size_t>(state.range(0)), false);
  int round = 0;
  const auto lastRowHas = [&](const std::u16string& marker) {
    char16_t cells[80] = {};
    uint64_t count = 0;
    if (readData(session, 23, 0, cells, nullptr, 80, &count) != TE_OK) return false;
    return std::u16string_view(cells, count).find(marker) != std::u16string_view::npos;
  };
  for (auto _ : state) {
    const std::string marker = "END" + std::to_string(++round);
    host.Send(text + "\r\n" + marker);
    if (!kernel::test::PumpUntil([&] { return lastRowHas(ql::Latin1ToUtf16(marker)); })) {
      state.SkipWithError("the end marker did not arrive");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  api.SessionDestroy(session);
  api.QuillonFinalise();
  api.Unload();
  if (front > 0) {
    kill(front, SIGTERM);
    waitpid(front, nullptr, 0);
  }
  std::filesystem::remove_all(root);
}

void BM_HostToDisplayPlain(benchmark::State& state) { HostToDisplay(state, false); }
void BM_HostToDisplayTls(benchmark::State& state) { HostToDisplay(state, true); }
BENCHMARK(BM_HostToDisplayPlain)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HostToDisplayTls)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

}  // namespace ql::bench
