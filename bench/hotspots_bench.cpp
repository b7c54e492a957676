// What finding the hotspots on a screen costs: every row of a 24 x 80 and a
// 60 x 200 screen changed, then the update that scans them again for 50
// relative definitions (wildcards and pre and post characters among them),
// side by side in the same run with reading the same cells as a host reads
// them (DispReadData, behind DispReadDataW). The rescan is meant to cost at
// most 20 times the read.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "display/display.h"
#include "guihotspots/guihotspots.h"
#include "quietdisplaysession.h"

namespace ql::bench {

namespace {

// A screen of words in a few attributes, a few of which the definitions
// find on every row.
void Fill(TDisplay& display, int32_t rows, int32_t cols) {
  display.SetSize(rows, cols);
  static const char16_t* const kWords[] = {u"login:", u"PF3=Exit", u"error", u"item-17", u"ok", u"(more)",
                                           u"commit", u"user",     u"  ",    u"http://h/x", u"data", u"F12"};
  for (int32_t row = 0; row < rows; ++row) {
    std::u16string line;
    for (size_t word = static_cast<size_t>(row); line.size() < static_cast<size_t>(cols); ++word)
      line += std::u16string(kWords[word % std::size(kWords)]) + u' ';
    line.resize(static_cast<size_t>(cols));
    const CellAttr attr{static_cast<uint32_t>(row % 3), static_cast<uint8_t>(row % 8), 0};
    display.WriteString(row, 0, line.data(), cols, attr, CellAttr{});
  }
}

// 50 relative definitions: plain words in both cases, wildcard patterns,
// and words between pre and post characters in each delimiter mode.
std::vector<HotSpot> Definitions() {
  std::vector<HotSpot> definitions;
  const auto add = [&](std::u16string name, std::u16string text) -> HotSpot& {
    HotSpot& definition = definitions.emplace_back(static_cast<int32_t>(definitions.size() + 1));
    definition.name = std::move(name);
    definition.matchText = std::move(text);
    definition.actionType = kHotspotActionKeyString;
    definition.actionText = u"{Enter}";
    return definition;
  };
  for (int i = 0; i < 20; ++i) {
    HotSpot& word = add(u"word" + std::u16string(1, static_cast<char16_t>(u'a' + i)),
                        i % 2 ? u"PF" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) : u"error");
    word.caseSensitive = i % 3 == 0;
  }
  for (int i = 0; i < 15; ++i) {
    HotSpot& wild = add(u"wild" + std::u16string(1, static_cast<char16_t>(u'a' + i)),
                        i % 3 == 0 ? u"item-*7" : i % 3 == 1 ? u"http://*x" : u"F1.");
    wild.wildcards = true;
  }
  for (int i = 0; i < 15; ++i) {
    HotSpot& delimited = add(u"delim" + std::u16string(1, static_cast<char16_t>(u'a' + i)), i % 2 ? u"user" : u"ok");
    delimited.preChars = u" (";
    delimited.postChars = u" )";
    delimited.delimiterMode = i % 3;
  }
  return definitions;
}

class Screen : public HotspotsOwner {
 public:
  explicit Screen(TDisplay& display) : display_(display) {}
  const ScreenImage* HotspotScreen() const override { return &display_.Image(); }
  void RepaintAllHotspots() override {}

 private:
  TDisplay& display_;
};

// The definitions loaded the way a module adds them.
void Define(TGuiHotspots& hotspots) {
  for (const HotSpot& definition : Definitions()) {
    HotSpotRecord record = definition.ToRecord();
    hotspots.Command(kHotspotCmdAdd, &record);
  }
}

// Arguments: rows, columns.
void BM_HotspotsRescanEveryRow(benchmark::State& state) {
  QuietSession session;
  TDisplay display(session);
  const auto rows = static_cast<int32_t>(state.range(0));
  const auto cols = static_cast<int32_t>(state.range(1));
  Fill(display, rows, cols);
  Screen screen(display);
  TGuiHotspots hotspots(screen);
  Define(hotspots);
  hotspots.Update();
  for (auto _ : state) {
    hotspots.AddDirty(CellRect{0, 0, rows - 1, cols - 1});
    hotspots.Update();
    benchmark::DoNotOptimize(hotspots.Matches().size());
  }
  state.counters["matches"] = static_cast<double>(hotspots.Matches().size());
  state.counters["cells/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * rows * cols, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HotspotsRescanEveryRow)->ArgNames({"rows", "cols"})->Args({24, 80})->Args({60, 200});

// The same cells read row by row, characters and attributes.
void BM_ReadEveryRow(benchmark::State& state) {
  QuietSession session;
  TDisplay display(session);
  const auto rows = static_cast<int32_t>(state.range(0));
  const auto cols = static_cast<int32_t>(state.range(1));
  Fill(display, rows, cols);
  std::vector<char16_t> chars(static_cast<size_t>(cols));
  std::vector<CellAttr> attrs(static_cast<size_t>(cols));
  for (auto _ : state) {
    for (int32_t row = 0; row < rows; ++row) {
      uint64_t count = 0;
      display.DispReadData(row, 0, chars.data(), attrs.data(), chars.size(), &count);
      benchmark::DoNotOptimize(count);
    }
    benchmark::ClobberMemory();
  }
  state.counters["cells/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * rows * cols, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadEveryRow)->ArgNames({"rows", "cols"})->Args({24, 80})->Args({60, 200});

}  // namespace

}  // namespace ql::bench
