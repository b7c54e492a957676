// Costs of the display's searches and reads that reach into a full 20 MB
// scroll-back history: a search that finds nothing, and a read of history
// row -N as N grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "display/display.h"
#include "quietdisplaysession.h"

namespace ql::bench {

namespace {

constexpr int32_t kRows = 25;
constexpr int32_t kCols = 80;

// A 25 x 80 screen of varied text over a history filled to its 20 MB with
// varied lines that keep their attributes; made once for all benchmarks.
struct FullDisplay {
  FullDisplay() : display(session) {
    const int32_t kilobytes = 20480;
    display.SetValue(u"HistorySize", kPropInteger, &kilobytes);
    display.EnableHistory(true);
    std::vector<char16_t> chars(kCols);
    std::vector<CellAttr> attrs(kCols);
    HistoryBuffer& history = display.Image().History();
    for (uint32_t line = 0; history.UsedBytes() + 2048 < history.Capacity(); ++line) {
      for (int32_t col = 0; col < kCols; ++col) {
        chars[col] = static_cast<char16_t>(u'a' + (line * 31 + col * 7 + col / 3) % 26);
        attrs[col] = CellAttr{line % 4, static_cast<uint8_t>(col / 16), 0};
      }
      history.AddLine(kCols, chars.data(), attrs.data(), 0, true);
    }
    for (int32_t row = 0; row < kRows; ++row)
      display.WriteString(row, 0, chars.data(), kCols, CellAttr{0, 0, 7}, CellAttr{});
  }

  QuietSession session;
  TDisplay display;
};

FullDisplay& Display() {
  static FullDisplay full;
  return full;
}

// A text that is nowhere: every row of the history and the screen is
// searched, case folded.
void BM_FindMissesEverything(benchmark::State& state) {
  TDisplay& display = Display().display;
  const std::u16string text = u"QUILLON!";
  const int64_t rows = kRows + display.Image().HistoryLineCount();
  for (auto _ : state) {
    DispFindRecord record{sizeof record, text.c_str(), -1, 0x81, 0, 0, 0, 0, 0, 0, 0};
    benchmark::DoNotOptimize(display.Find(record));
    if (record.found) state.SkipWithError("found a text that is nowhere");
  }
  state.counters["history lines"] = static_cast<double>(display.Image().HistoryLineCount());
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(rows * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FindMissesEverything)->Unit(benchmark::kMillisecond);

// A row read from history row -N, then one from the newest row, so that
// each read walks the N records between them.
void BM_ReadHistoryRow(benchmark::State& state) {
  TDisplay& display = Display().display;
  const auto row = -static_cast<int32_t>(state.range(0));
  char16_t chars[kCols];
  CellAttr attrs[kCols];
  for (auto _ : state) {
    uint64_t count = 0;
    if (display.DispReadData(row, 0, chars, attrs, kCols, &count) != 0) state.SkipWithError("row out of range");
    display.DispReadData(-1, 0, chars, attrs, kCols, &count);
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_ReadHistoryRow)->ArgName("N")->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(90000);

}  // namespace

}  // namespace ql::bench
