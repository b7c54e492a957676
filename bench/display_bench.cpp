// Costs of the display model on the emulation modules' hottest paths:
// scrolling a full screen (with and without copying the leaving line into
// the scroll-back history), writing runs of text, and a block-mode screen
// whose every cell starts a field.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/display.h"
#include "quietdisplaysession.h"

namespace ql::bench {

namespace {

// A screen of rows x cols whose rows hold varied text in a few attributes,
// the history on or off (1 MB, attributes kept).
void Prepare(TDisplay& display, int32_t rows, int32_t cols, bool history) {
  display.SetSize(rows, cols);
  const int32_t size = 1024;
  display.SetValue(u"HistorySize", kPropInteger, &size);
  const bool keepAttrs = true;
  display.SetValue(u"AttrsToHistory", kPropBoolean, &keepAttrs);
  display.EnableHistory(history);
  std::u16string line;
  for (int32_t col = 0; col < cols; ++col) line += static_cast<char16_t>(u'a' + (col * 7 + col / 5) % 26);
  for (int32_t row = 0; row < rows; ++row) {
    const CellAttr attr{static_cast<uint32_t>(row % 3), static_cast<uint8_t>(row % 8), 0};
    display.WriteString(row, 0, line.data(), cols, attr, CellAttr{});
  }
}

// Arguments: rows, columns, history on. After the first screenful the
// scrolled rows are blank, so the history encodes blank lines.
void BM_ScrollUp(benchmark::State& state) {
  QuietSession session;
  TDisplay display(session);
  const auto rows = static_cast<int32_t>(state.range(0));
  Prepare(display, rows, static_cast<int32_t>(state.range(1)), state.range(2) != 0);
  for (auto _ : state) display.ScrollUp(0, rows - 1, 1, u' ', ql::kBlankAttr);
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScrollUp)
    ->ArgNames({"rows", "cols", "history"})
    ->Args({24, 80, 0})
    ->Args({24, 80, 1})
    ->Args({199, 600, 0})
    ->Args({199, 600, 1});

// The same with a line of text written into the leaving row before each
// scroll, so that the history encodes text and attributes (the write is
// timed too).
void BM_ScrollUpText(benchmark::State& state) {
  QuietSession session;
  TDisplay display(session);
  const auto rows = static_cast<int32_t>(state.range(0));
  const auto cols = static_cast<int32_t>(state.range(1));
  Prepare(display, rows, cols, state.range(2) != 0);
  std::u16string line;
  for (int32_t col = 0; col < cols; ++col) line += static_cast<char16_t>(u'A' + (col * 5 + col / 3) % 26);
  uint32_t n = 0;
  for (auto _ : state) {
    display.WriteString(0, 0, line.data(), cols, {n++ % 4, 2, 0}, CellAttr{});
    display.ScrollUp(0, rows - 1, 1, u' ', ql::kBlankAttr);
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScrollUpText)
    ->ArgNames({"rows", "cols", "history"})
    ->Args({24, 80, 0})
    ->Args({24, 80, 1})
    ->Args({199, 600, 0})
    ->Args({199, 600, 1});

// Rows of a long listing written into the leaving row before each scroll,
// one line after another.
void ScrollUpLines(benchmark::State& state, const std::vector<std::u16string>& lines) {
  QuietSession session;
  TDisplay display(session);
  const auto rows = static_cast<int32_t>(state.range(0));
  const auto cols = static_cast<int32_t>(state.range(1));
  Prepare(display, rows, cols, state.range(2) != 0);
  uint32_t n = 0;
  for (auto _ : state) {
    const std::u16string& line = lines[n++ % lines.size()];
    display.WriteString(0, 0, line.data(), static_cast<int32_t>(line.size()), kBlankAttr, CellAttr{});
    display.ScrollUp(0, rows - 1, 1, u' ', ql::kBlankAttr);
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// A directory's lines as `ls -lR` prints them, each size right-aligned in a
// field of `sizeWidth` (0: as it comes): short text and a long run of
// blanks, the commonest row of a stream of text on a wide screen.
std::vector<std::u16string> ListingLines(int sizeWidth) {
  std::vector<std::u16string> lines;
  for (int file = 0; file < 16; ++file) {
    // Aligned, every fourth file is a short one.
    std::string size = std::to_string(sizeWidth > 0 && file % 4 == 0 ? 10 + file : 10000 + file * 7919);
    size.insert(0, static_cast<size_t>(std::max(0, sizeWidth - static_cast<int>(size.size()))), ' ');
    std::string line = "-rw-r--r-- 1 root root " + size + " Dec " + std::to_string(10 + file) + " 21:0" +
                       std::to_string(file % 10) + " " +
                       std::string("changelog.Debian.copyright.README.NEWS").substr(0, 4 + file * 2) + ".gz";
    lines.emplace_back(line.begin(), line.end());
  }
  lines.emplace_back(u"./share/doc/package-12:");
  lines.emplace_back(u"total 20");
  lines.emplace_back();
  return lines;
}

// Sizes as they come (most lines need no code in the history); and sizes
// aligned in a field of eight, so that the short ones follow a run of
// blanks the history folds.
void BM_ScrollUpListing(benchmark::State& state) { ScrollUpLines(state, ListingLines(0)); }
void BM_ScrollUpAlignedListing(benchmark::State& state) { ScrollUpLines(state, ListingLines(8)); }
BENCHMARK(BM_ScrollUpListing)
    ->ArgNames({"rows", "cols", "history"})
    ->Args({24, 80, 0})
    ->Args({24, 80, 1})
    ->Args({50, 132, 0})
    ->Args({50, 132, 1});
BENCHMARK(BM_ScrollUpAlignedListing)
    ->ArgNames({"rows", "cols", "history"})
    ->Args({24, 80, 0})
    ->Args({24, 80, 1})
    ->Args({50, 132, 0})
    ->Args({50, 132, 1});

// Runs of 80 characters over a 24 x 80 screen, row after row.
void BM_WriteString(benchmark::State& state) {
  QuietSession session;
  TDisplay display(session);
  Prepare(display, 24, 80, false);
  const std::u16string text(80, u'x');
  const CellAttr attr{0x10, 7, 0};
  int32_t row = 0;
  for (auto _ : state) {
    display.WriteString(row, 0, text.data(), 80, attr, CellAttr{});
    row = (row + 1) % 24;
  }
  state.counters["cells/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 80, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WriteString);

// A block-mode screen of rows x cols written as a host's record does when
// every cell starts a field (the largest count a screen can have): the
// fields of the old screen cleared, then cell by cell in reading order the
// cell written and, with fields on, a field started there. The screen with
// fields should cost at most a few times the plain one.
void BM_FieldScreen(benchmark::State& state) {
  QuietSession session;
  TDisplay display(session);
  const auto rows = static_cast<int32_t>(state.range(0));
  const auto cols = static_cast<int32_t>(state.range(1));
  const bool withFields = state.range(2) != 0;
  display.SetSize(rows, cols);
  DisplayFields& fields = display.Fields();
  fields.SetSize(rows, cols);
  const char16_t cell = u'x';
  const CellAttr attr{0x10, 7, 0};
  for (auto _ : state) {
    fields.ClearRegion(0, 0, rows - 1, cols - 1);
    for (int32_t row = 0; row < rows; ++row) {
      for (int32_t col = 0; col < cols; ++col) {
        display.WriteString(row, col, &cell, 1, attr, CellAttr{});
        if (withFields) fields.InsertField(row, col, 0x4, 0);
      }
    }
  }
  state.counters["screens/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FieldScreen)
    ->ArgNames({"rows", "cols", "fields"})
    ->Args({24, 80, 0})
    ->Args({24, 80, 1})
    ->Args({62, 160, 0})
    ->Args({62, 160, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace ql::bench
