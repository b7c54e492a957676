// The host-data matcher of the watch strings alone, on 4096-byte blocks of
// terminal text, with one watch string and with sixteen, none of which the
// text holds (a string that is found leaves the list). The aims: at least
// 1 GB/s with one string, at least 250 MB/s with sixteen, and no allocation.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "allocationcounter.h"
#include "session/watchstrings.h"

namespace ql::bench {

namespace {

constexpr size_t kBlockBytes = 4096;
constexpr size_t kBlocks = 64;

// Prompts and messages a host program waits for, none of them in the text;
// several start with letters that are common in it.
const char* const kWatched[] = {
    "login: ",     "Password: ", "$ ",          "continue? ",   "[Y/n] ",    "Last login: ", "Connection closed",
    "ERROR 4711",  "READY>",     "--More--",    "Press any key", "logout\r\n", "Welcome to",  "select an option",
    "Enter choice", "# ",
};

// Lines of a listing and a log, with colour changes and cursor moves.
const std::string& HostText() {
  static const std::string text = [] {
    static const char* const kWords[] = {"total", "drwxr-xr-x", "root", "4096", "Jan", "12:01:33", "include", "lib",
                                         "\x1b[01;34m", "\x1b[0m", "share", "-rw-r--r--", "README", "\x1b[12;1H",
                                         "kernel:", "eth0", "link", "is", "up", "service", "started", "local"};
    std::string stream;
    uint32_t seed = 12345;
    while (stream.size() < kBlocks * kBlockBytes) {
      seed = seed * 1664525u + 1013904223u;
      stream += kWords[(seed >> 16) % std::size(kWords)];
      stream += (seed >> 8) % 9 == 0 ? "\r\n" : " ";
    }
    stream.resize(kBlocks * kBlockBytes);
    return stream;
  }();
  return text;
}

void BM_WatchStringMatch(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  WatchStringList list;
  for (size_t i = 0; i < count; ++i) {
    uint32_t handle = 0;
    list.Add(kWatched[i], 0, 0, handle);
  }
  const auto* text = reinterpret_cast<const uint8_t*>(HostText().data());
  for (size_t block = 0; block < kBlocks; ++block)
    if (list.Match(text + block * kBlockBytes, kBlockBytes)) state.SkipWithError("the text holds a watched string");
  size_t block = 0;
  MeasureSteadyState(
      state, kBlockBytes,
      [&] {
        block = (block + 1) % kBlocks;
        return list.Match(text + block * kBlockBytes, kBlockBytes);
      },
      "matching allocated");
  state.counters["strings"] = static_cast<double>(count);
}
BENCHMARK(BM_WatchStringMatch)->Arg(1)->Arg(16);

}  // namespace

}  // namespace ql::bench
