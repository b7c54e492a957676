// The telnet module's input path: the input filter alone on 2048-byte
// blocks of host data (MB/s of host bytes), and the whole way from a
// loopback host through telnet.so and the kernel (qln4core.so with
// termvt.dll) into the display, plain and over TLS (a socat front with a
// certificate made for the run), and plain with the scroll-back history on
// (20 MB, attributes kept): MB/s of host bytes until the screen shows the
// block's end marker; and beside it tmux taking the same text through a pty.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "api/cellattr.h"
#include "api/exports.h"
#include "commssession.h"
#include "echohost.h"
#include "framework/kernelerrors.h"
#include "kernelhost.h"
#include "loopbackhost.h"
#include "platform/messages.h"
#include "securelayer.h"
#include "sinktransport.h"
#include "telnetchannel.h"
#include "telnetoptions.h"
#include "telnetstream.h"
#include "text/utf16.h"

extern char** environ;

namespace ql::bench {

namespace {

// A set-up step that failed: why is kept for the benchmark's error.
bool Fail(std::string& error, const char* why) {
  error = why;
  return false;
}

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
bool DispatchUntil(const std::function<bool()>& done, std::chrono::seconds giveUpAfter = std::chrono::seconds(10)) {
  const auto giveUp = std::chrono::steady_clock::now() + giveUpAfter;
  pollfd queue{ql::MessageQueueFd(), POLLIN, 0};
  for (;;) {
    ql::PumpMessages(0);
    if (done()) return true;
    if (std::chrono::steady_clock::now() > giveUp) return false;
    poll(&queue, 1, 100);
  }
}

void HostToDisplay(benchmark::State& state, bool tls, bool history = false) {
  LoopbackTerminal terminal;
  std::string error;
  if (history) terminal.SetDisplaySettings("History=1\r\nHistorySize=20480\r\nAttrsToHistory=1\r\n");
  if (!terminal.Open(tls, error)) return state.SkipWithError(error.c_str());
  const std::string text = HostText(static_cast<size_t>(state.range(0)), false);
  int round = 0;
  for (auto _ : state) {
    const std::string marker = "END" + std::to_string(++round);
    terminal.host.Send(text + "\r\n" + marker);
    if (!DispatchUntil([&] { return terminal.RowHas(23, ql::Latin1ToUtf16(marker)); }, std::chrono::seconds(60))) {
      state.SkipWithError("the end marker did not arrive");
      break;
    }
  }
  if (history && terminal.HistoryLines() <= 0) state.SkipWithError("the history kept no lines");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_HostToDisplayPlain(benchmark::State& state) { HostToDisplay(state, false); }
void BM_HostToDisplayTls(benchmark::State& state) { HostToDisplay(state, true); }
void BM_HostToDisplayHistory(benchmark::State& state) { HostToDisplay(state, false, true); }
BENCHMARK(BM_HostToDisplayPlain)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HostToDisplayTls)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HostToDisplayHistory)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- tmux through a pty, beside the same text ---------------------------------

// tmux keeping its own screen of what its pane's program writes and drawing
// it to a client on a pty of the benchmark's own: the text of
// BM_HostToDisplayPlain goes into a FIFO that the pane's shell reads with
// cat, and a block is done when the client's output shows its end marker.
// The server runs on a socket of its own, without the user's settings.
class TmuxPane {
 public:
  bool Open(std::string& error) {
    char pattern[] = "/tmp/ql-tmux-XXXXXX";
    if (!mkdtemp(pattern)) return Fail(error, "no temporary directory");
    root_ = pattern;
    fifo_ = root_ / "text";
    if (mkfifo(fifo_.c_str(), 0600) != 0) return Fail(error, "no FIFO");
    socket_ = "qlbench" + std::to_string(getpid());
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 80;
    const std::string pane = "stty raw -echo; while :; do cat '" + fifo_.string() + "'; done";
    client_ = forkpty(&master_, nullptr, nullptr, &size);
    if (client_ < 0) return Fail(error, "no pty");
    if (client_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      execlp("tmux", "tmux", "-L", socket_.c_str(), "-f", "/dev/null", "new-session", pane.c_str(), ";", "set",
             "status", "off", nullptr);
      _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    return true;
  }
  ~TmuxPane() {
    if (!socket_.empty()) {
      pid_t killer = -1;
      const char* argv[] = {"tmux", "-L", socket_.c_str(), "kill-server", nullptr};
      if (posix_spawnp(&killer, "tmux", nullptr, nullptr, const_cast<char**>(argv), environ) == 0)
        waitpid(killer, nullptr, 0);
    }
    if (client_ > 0) {
      kill(client_, SIGTERM);
      waitpid(client_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }

  // Writes the text into the pane's FIFO on a thread of its own while the
  // client's output is drained here, until that output shows the marker.
  bool SendUntil(const std::string& text, const std::string& marker, std::chrono::seconds giveUpAfter) {
    std::thread writer([&] {
      const int fifo = open(fifo_.c_str(), O_WRONLY);
      if (fifo < 0) return;
      for (size_t done = 0; done < text.size();) {
        const ssize_t wrote = write(fifo, text.data() + done, text.size() - done);
        if (wrote <= 0) break;
        done += static_cast<size_t>(wrote);
      }
      close(fifo);
    });
    const auto giveUp = std::chrono::steady_clock::now() + giveUpAfter;
    // The marker may be split over two reads: the end of the last read is kept.
    std::string tail;
    bool seen = false;
    char buffer[65536];
    while (!seen && std::chrono::steady_clock::now() < giveUp) {
      pollfd output{master_, POLLIN, 0};
      if (poll(&output, 1, 100) <= 0) continue;
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) {
        if (got < 0 && errno == EAGAIN) continue;
        break;
      }
      tail.append(buffer, static_cast<size_t>(got));
      seen = tail.find(marker) != std::string::npos;
      if (tail.size() > marker.size()) tail.erase(0, tail.size() - marker.size());
    }
    writer.join();
    return seen;
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path fifo_;
  std::string socket_;
  int master_ = -1;
  pid_t client_ = -1;
};

void BM_TmuxThroughPty(benchmark::State& state) {
  TmuxPane pane;
  std::string error;
  if (!pane.Open(error)) return state.SkipWithError(error.c_str());
  const std::string text = HostText(static_cast<size_t>(state.range(0)), false);
  int round = 0;
  for (auto _ : state) {
    const std::string marker = "END" + std::to_string(++round);
    if (!pane.SendUntil(text + "\r\n" + marker, marker, std::chrono::seconds(60))) {
      state.SkipWithError("tmux did not show the end marker (is tmux installed?)");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TmuxThroughPty)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- typing to the echo -------------------------------------------------------

// The median and the 99th percentile of the samples, in microseconds.
void Report(benchmark::State& state, const std::string& name, std::vector<double> samples) {
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  state.counters[name + "_median_us"] = samples[samples.size() / 2];
  state.counters[name + "_p99_us"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}

double MicrosecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// One character typed with KbdTextW, until the host's echo of it shows in
// DispReadDataW at the cursor's place; beside it, in the same run, one
// byte's round trip over a raw socket to the same host. Reported: the
// median and 99th percentile of each, in microseconds.
void BM_TypedCharacterEcho(benchmark::State& state) {
  EchoHost echo;
  LoopbackTerminal terminal;
  std::string error;
  if (!terminal.Open(false, error, echo.Port())) return state.SkipWithError(error.c_str());
  // Each line ends with its number; once a number comes back, the echo
  // negotiation and the client's own messages are over, and the cursor
  // waits at the start of the next row.
  uint32_t row = 0;
  uint32_t column = 0;
  int lines = 0;
  const auto newLine = [&] {
    const std::u16string number = u"#" + ql::ToString(++lines);
    return terminal.Type(number + u"\r") && DispatchUntil([&] {
             return terminal.CursorAt(row, column) && column == 0 && row > 0 &&
                    terminal.RowHas(static_cast<int32_t>(row) - 1, number);
           });
  };
  if (!newLine()) return state.SkipWithError("the host's echo did not arrive");
  std::vector<double> typed;
  int count = 0;
  for (auto _ : state) {
    const char16_t character = static_cast<char16_t>(u'a' + count++ % 26);
    const auto start = std::chrono::steady_clock::now();
    if (!terminal.Type(std::u16string(1, character)) ||
        !DispatchUntil([&] { return terminal.Cell(row, column) == character; })) {
      state.SkipWithError("the echo did not arrive");
      return;
    }
    typed.push_back(MicrosecondsSince(start));
    state.PauseTiming();
    const bool moved = DispatchUntil([&] {
      uint32_t nowRow = 0;
      uint32_t nowColumn = 0;
      return terminal.CursorAt(nowRow, nowColumn) && nowColumn == column + 1;
    });
    ++column;
    if (!moved || (column >= 70 && !newLine())) {
      state.SkipWithError("the cursor did not follow the echo");
      return;
    }
    state.ResumeTiming();
  }
  Report(state, "typed", typed);

  const int raw = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = Loopback(echo.Port());
  const int on = 1;
  setsockopt(raw, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  std::vector<double> roundTrips;
  char reply[64];
  if (connect(raw, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      recv(raw, reply, 6, MSG_WAITALL) == 6) {
    for (size_t i = 0; i < typed.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      if (send(raw, "x", 1, MSG_NOSIGNAL) != 1 || recv(raw, reply, 1, 0) != 1) break;
      roundTrips.push_back(MicrosecondsSince(start));
    }
  }
  close(raw);
  Report(state, "raw", roundTrips);
}
BENCHMARK(BM_TypedCharacterEcho)->Iterations(500)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---- a flood ------------------------------------------------------------------

// The host sends 200 MB of text as fast as TCP allows while the host
// program pumps its queue as a host program does. Reported: the growth of
// the resident memory (the aim: below 64 MB), the pump calls made while the
// text arrived and the longest one (each at most a pass's slice and a
// dispatch), and the rate.
void BM_Flood(benchmark::State& state) {
  LoopbackTerminal terminal;
  std::string error;
  if (!terminal.Open(false, error)) return state.SkipWithError(error.c_str());
  const std::string text = HostText(static_cast<size_t>(state.range(0)), false);
  uint64_t growth = 0;
  uint64_t pumps = 0;
  std::chrono::steady_clock::duration longest{};
  int round = 0;
  for (auto _ : state) {
    const std::u16string marker = u"END" + ql::ToString(++round);
    std::string payload = text + "\r\n" + ql::Utf16ToUtf8(marker);
    const uint64_t start = kernel::test::ResidentBytes();
    terminal.host.Send(std::move(payload));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (!terminal.RowHas(23, marker) && std::chrono::steady_clock::now() < giveUp) {
      const auto before = std::chrono::steady_clock::now();
      ql::PumpMessages(10);
      longest = std::max(longest, std::chrono::steady_clock::now() - before);
      const uint64_t resident = kernel::test::ResidentBytes();
      growth = std::max(growth, resident - std::min(resident, start));
      ++pumps;
    }
    if (!terminal.RowHas(23, marker)) {
      state.SkipWithError("the end marker did not arrive");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["rss_growth_MB"] = static_cast<double>(growth) / (1024.0 * 1024.0);
  state.counters["pumps"] = static_cast<double>(pumps);
  state.counters["longest_pump_ms"] =
      static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count());
}
BENCHMARK(BM_Flood)->Arg(200 << 20)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

}  // namespace ql::bench
