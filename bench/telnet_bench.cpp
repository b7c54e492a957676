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
#include "loopbackterminal.h"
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
