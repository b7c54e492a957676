// The block-mode store on a Tandem 6530's largest layout, 10 pages of
// 27 x 132 (a 270 x 132 memory) under a 27-row window, into the real
// display model: the memory scrolled under the window, the window scrolled
// through the memory, a line inserted and deleted, a fill of the window's
// rows, and a relayout of a page of 108 fields. Cells a second; no
// operation may allocate once warm.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "allocationcounter.h"
#include "blockstore/screenbuffer.h"
#include "teststore.h"

namespace ql::bench {

namespace {

using ql::block::BlockStoreOptions;
using ql::block::BlockWindow;
using ql::block::FieldDefinition;
using ql::block::test::StoreSession;

constexpr int32_t kWindowRows = 27;
constexpr int32_t kColumns = 132;
constexpr int32_t kMemoryRows = 270;
constexpr size_t kWindowCells = size_t{kWindowRows} * kColumns;
constexpr size_t kMemoryCells = size_t{kMemoryRows} * kColumns;

// A session laid out as the Tandem's largest screen, its memory written
// full of text.
struct LargeStore {
  LargeStore() {
    session.Layout(BlockStoreOptions{}, kWindowRows, kColumns, kMemoryRows);
    ql::block::BlockMemory& memory = session.Memory();
    for (int32_t row = 0; row < kMemoryRows; ++row)
      for (int32_t column = 0; column < kColumns; ++column)
        memory.PutChar(row, column, static_cast<char16_t>(u'!' + (row * 7 + column) % 94));
    session.Window().RepaintAll();
  }
  BlockWindow& Window() { return session.Window(); }
  StoreSession session;
};

template <typename Call>
void Measure(benchmark::State& state, size_t cells, Call call) {
  call();  // warm up
  MeasureSteadyState(state, cells * sizeof(char16_t), call, "the store allocated in steady state");
}

void BM_BlockStore_ScrollMemoryUp(benchmark::State& state) {
  LargeStore store;
  const CellAttr attribute = store.session.Store().MappedDefault();
  Measure(state, kMemoryCells, [&] {
    store.Window().ScrollMemoryUp(1, u' ', attribute);
    return 0;
  });
}

void BM_BlockStore_ScrollWindowThroughMemory(benchmark::State& state) {
  LargeStore store;
  Measure(state, kWindowCells, [&] {
    const int32_t moved = store.Window().ScrollUp(1, 2);
    if (moved == 0) store.Window().ScrollDown(kMemoryRows);
    return moved;
  });
}

void BM_BlockStore_InsertAndDeleteLine(benchmark::State& state) {
  LargeStore store;
  BlockWindow& window = store.Window();
  Measure(state, kWindowCells, [&] {
    window.InsertLine(3);
    window.DeleteLine(3);
    return 0;
  });
}

void BM_BlockStore_FillWindowRows(benchmark::State& state) {
  LargeStore store;
  BlockWindow& window = store.Window();
  char16_t fill = u'a';
  Measure(state, kWindowCells, [&] {
    fill = fill == u'z' ? u'a' : static_cast<char16_t>(fill + 1);
    window.Fill(0, 0, kWindowRows - 1, kColumns - 1, fill, store.session.Store().MappedDefault(), 0);
    return 0;
  });
}

void BM_BlockStore_RelayoutFields(benchmark::State& state) {
  LargeStore store;
  BlockWindow& window = store.Window();
  window.SetBlockMode(true);
  for (int32_t row = 0; row < kWindowRows; ++row)
    for (int32_t field = 0; field < 4; ++field) {
      const FieldDefinition definition{.attribute = {field % 2 ? ql::kCellUnderline : 0u, 0, 15},
                                       .isProtected = field % 2 == 0};
      window.DefineField(window.PageKey(), row, field * 33, definition);
    }
  Measure(state, kWindowCells, [&] {
    window.RelayoutFields();
    return 0;
  });
}

}  // namespace

BENCHMARK(BM_BlockStore_ScrollMemoryUp);
BENCHMARK(BM_BlockStore_ScrollWindowThroughMemory);
BENCHMARK(BM_BlockStore_InsertAndDeleteLine);
BENCHMARK(BM_BlockStore_FillWindowRows);
BENCHMARK(BM_BlockStore_RelayoutFields);

}  // namespace ql::bench
