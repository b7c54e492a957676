// What a program that reads the screen through HLLAPI waits for: Copy PS
// (24 x 80 with extended attribute bytes, 3840 data bytes) round trips per
// second from a client in another process (hllapiclientpeer) to an HLLAPI
// server in this process on a full screen, side by side with the bare
// round trip of the same sizes, a request answered by a reply block of the
// same length from a plain published window that does nothing else. The
// aim: the server's round trip at most twice the bare one.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "api/kernelmessages.h"
#include "display/display.h"
#include "framework/hiddenwindow.h"
#include "hllapi/hllapiserver.h"
#include "hllapiclient/hllapiclientprocess.h"
#include "platform/messages.h"
#include "quietdisplaysession.h"
#include "runtime/kernelmodule.h"
#include "standinsessionlink.h"
#include "testing/temphome.h"

namespace ql::bench {
namespace {

constexpr int32_t kRows = 24;
constexpr int32_t kCols = 80;
constexpr size_t kCopyBytes = 2 * kRows * kCols;
constexpr char kBareClass[] = "QlBareCopyData";
// Requests per timed run of the client.
constexpr int kRequestsPerRun = 200;

// The plain window: every WM_COPYDATA is answered with a reply block of a
// full copy's size to the sender's window, as the server answers Copy PS.
LRESULT BareProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COPYDATA) return DefWindowProcA(window, message, wParam, lParam);
  static std::vector<uint8_t> reply(kCopyBytes + kHllapiReplyExtraBytes, 'x');
  HWND client = SenderWindow(static_cast<uint64_t>(wParam));
  if (client) {
    const COPYDATASTRUCT record{kHllapiReplyData, static_cast<DWORD>(reply.size()), reply.data()};
    SendMessageW(client, WM_COPYDATA, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&record));
  }
  ReplyMessage(kHllapiRequestAnswered);
  return 0;
}

// The server on a full screen, the bare window and the client, made once.
class Peers {
 public:
  Peers() : display_(session_) {
    std::vector<char16_t> chars(kCols);
    for (int32_t row = 0; row < kRows; ++row) {
      for (int32_t col = 0; col < kCols; ++col) chars[col] = static_cast<char16_t>(u'a' + (row * 7 + col) % 26);
      display_.WriteString(row, 0, chars.data(), kCols, CellAttr{static_cast<uint32_t>(row % 3), 0, 7}, CellAttr{});
    }
    auto link = std::make_unique<test::StandInSessionLink>(u'A');
    link->display = &display_;
    server_ = std::make_unique<HllapiServer>(std::move(link));
    RegisterHiddenWindowClass(KernelInstance(), kBareClass, &BareProc);
    bare_ = CreateHiddenWindow(kBareClass, nullptr, nullptr, nullptr);
    if (!bare_ || !PublishWindow(bare_, PublishScope::PerWindow)) return;
    SetRemoteMessageTimeout(30000);
    client_ = std::make_unique<testing::HllapiClientProcess>(QL_HLLAPI_CLIENT, [] { PumpMessages(0); });
    if (!client_->Ready() || client_->Command("walk") != std::string("servers 1")) return;
    const auto found = client_->Command(std::string("find ") + kBareClass);
    ready_ = found == std::string("found 1");
  }
  ~Peers() {
    client_.reset();
    DestroyHiddenWindow(bare_);
    UnregisterHiddenWindowClass(KernelInstance(), kBareClass);
  }

  bool Ready() const { return ready_; }
  // A run of Copy PS requests to the server (0) or the bare window (1):
  // its seconds, or a negative number when a reply failed to come.
  double Run(int target, size_t& bytes) {
    const auto line = client_->Command("time " + std::to_string(kRequestsPerRun) + " " + std::to_string(target) +
                                       " 5 0 " + std::to_string(kHllapiOptionEab) + " 0 0 -");
    unsigned long long replies = 0, received = 0;
    long long nanoseconds = 0;
    if (!line || sscanf(line->c_str(), "timed %llu %llu %lld", &replies, &received, &nanoseconds) != 3 ||
        replies != kRequestsPerRun)
      return -1;
    bytes = static_cast<size_t>(received / replies);
    return static_cast<double>(nanoseconds) / 1e9;
  }

 private:
  testing::TempHome home_;
  QuietSession session_;
  TDisplay display_;
  std::unique_ptr<HllapiServer> server_;
  HWND bare_ = nullptr;
  std::unique_ptr<testing::HllapiClientProcess> client_;
  bool ready_ = false;
};

Peers& ThePeers() {
  static Peers peers;
  return peers;
}

void RoundTrips(benchmark::State& state, int target) {
  Peers& peers = ThePeers();
  if (!peers.Ready()) {
    state.SkipWithError("the server, the bare window or the client did not start");
    return;
  }
  size_t bytes = 0;
  for (auto _ : state) {
    const double seconds = peers.Run(target, bytes);
    if (seconds < 0) {
      state.SkipWithError("a reply did not come");
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["reply bytes"] = static_cast<double>(bytes);
  state.counters["round trips/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kRequestsPerRun),
                                                       benchmark::Counter::kIsRate);
}

void BM_CopyPSRoundTrip(benchmark::State& state) { RoundTrips(state, 0); }
void BM_BareCopyDataRoundTrip(benchmark::State& state) { RoundTrips(state, 1); }

BENCHMARK(BM_BareCopyDataRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CopyPSRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace ql::bench
