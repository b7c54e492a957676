// What a program that reads the screen through HLLAPI waits for: Copy PS
// (24 x 80 with extended attribute bytes, 3840 data bytes) round trips per
// second from a client in another process (hllapiclientpeer) to an HLLAPI
// server in this process on a full screen, side by side with the bare
// round trip of the same sizes, a request answered by a reply block of the
// same length from a plain published window that does nothing else, and
// the same Copy PS through hllapi.so in a program of its own
// (hllapilibrarypeer) into the program's buffer. The aims: the server's
// round trip at most twice the bare one; the library's within 1.1 times
// the server's round trip, for it adds no more than its copy into the
// caller's buffer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "api/hllapilibrary.h"
#include "api/kernelmessages.h"
#include "display/display.h"
#include "framework/hiddenwindow.h"
#include "hllapi/hllapiserver.h"
#include "hllapiclient/hllapiclientprocess.h"
#include "librarypeer.h"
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
    library_ = std::make_unique<hllapi::test::LibraryPeer>([] { PumpMessages(0); });
    ready_ = found == std::string("found 1") && library_->Ready() && library_->Command("timeout 30000") == "ok" &&
             library_->Text(HA_CONNECT_PS, "A").code == APIOK &&
             library_->Text(HA_SET_SESSION_PARMS, "EAB").code == APIOK;
  }
  ~Peers() {
    library_.reset();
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
  // A run of Copy PS calls through the library into a buffer of the whole
  // presentation space with its extended attributes.
  double RunLibrary(size_t& bytes) {
    const std::string line = library_->Command("time " + std::to_string(kRequestsPerRun) + " " +
                                               std::to_string(HA_COPY_PS) + " " + std::to_string(kCopyBytes) + " 0 0");
    unsigned code = 0;
    long long nanoseconds = 0;
    if (sscanf(line.c_str(), "timed %u %lld", &code, &nanoseconds) != 2 || code != APIOK) return -1;
    bytes = kCopyBytes;
    return static_cast<double>(nanoseconds) / 1e9;
  }

 private:
  testing::TempHome home_;
  QuietSession session_;
  TDisplay display_;
  std::unique_ptr<HllapiServer> server_;
  HWND bare_ = nullptr;
  std::unique_ptr<testing::HllapiClientProcess> client_;
  std::unique_ptr<hllapi::test::LibraryPeer> library_;
  bool ready_ = false;
};

Peers& ThePeers() {
  static Peers peers;
  return peers;
}

// Target 0 the server, 1 the bare window, 2 the server through the library.
void RoundTrips(benchmark::State& state, int target) {
  Peers& peers = ThePeers();
  if (!peers.Ready()) {
    state.SkipWithError("the server, the bare window or the clients did not start");
    return;
  }
  size_t bytes = 0;
  for (auto _ : state) {
    const double seconds = target == 2 ? peers.RunLibrary(bytes) : peers.Run(target, bytes);
    if (seconds < 0) {
      state.SkipWithError("a reply did not come");
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["reply bytes"] = static_cast<double>(bytes);
  state.counters["round trips/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kRequestsPerRun), benchmark::Counter::kIsRate);
}

void BM_CopyPSRoundTrip(benchmark::State& state) { RoundTrips(state, 0); }
void BM_BareCopyDataRoundTrip(benchmark::State& state) { RoundTrips(state, 1); }
void BM_CopyPSThroughLibrary(benchmark::State& state) { RoundTrips(state, 2); }

BENCHMARK(BM_BareCopyDataRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CopyPSRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CopyPSThroughLibrary)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace ql::bench
