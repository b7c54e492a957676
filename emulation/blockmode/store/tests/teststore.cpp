/*
 * Sets up the block store inside a minimal emulation and checks that the display shows what the
 * memory holds. Start lays out the default size, and a test may call Layout again for another one.
 * Host text goes through the store a character at a time, and each answer is recorded. The check
 * reads the memory's flags first and then the current window's cells, and returns words for the
 * first mismatch.
 */
#include "teststore.h"

#include <cstdio>

#include "blockstore/cellflags.h"
#include "emulbase/emulsession.h"
#include "emulbase/sequencetable.h"

namespace ql::block::test {
namespace {

constexpr SequenceTableSource kTables[] = {{{}, PrintableRange(0x20, 0xFF)}};

std::string Cell(const char* what, int32_t row, int32_t column) {
  char text[96];
  std::snprintf(text, sizeof text, "%s at row %d, column %d", what, row, column);
  return text;
}

}  // namespace

TestStoreEmulation::TestStoreEmulation(EmulSession& session) : EmulWrapperBase(session), store_(session) {
  store_.SetAttributeCoder(
      [](const CellAttr& attribute) { return static_cast<char16_t>(u'@' + (attribute.flags & 0x1F)); });
}

void TestStoreEmulation::Start() { Layout(BlockStoreOptions{}, 24, 80, 24); }

void TestStoreEmulation::WriteText(const char16_t* text, int32_t count) {
  // The list grows over calls and is not emptied here, so a test that wants one call's answers
  // clears it or counts from its old size.
  for (int32_t i = 0; i < count; ++i) writes.emplace_back(store_.WriteChar(text[i], 0, 0), Session().InputKind());
}

// The order matters: the memory needs its size before a window is put over it, and the blank fill
// comes before the repaint so that the display starts out equal to the memory.
void TestStoreEmulation::Layout(const BlockStoreOptions& options, int32_t windowRows, int32_t columns,
                                int32_t memoryRows) {
  store_.Configure(options, DisplayPropertiesRecord{});
  store_.SetTextMode(windowRows + 1, columns);
  store_.SetMemorySize(memoryRows, columns);
  // The window's corners are inclusive, hence the -1. Rows of the memory beyond windowRows exist
  // but are not shown until the window scrolls.
  const int32_t slot = store_.CreateWindow(0, 0, windowRows - 1, columns - 1);
  BlockWindow& window = *store_.Window(slot);
  window.SetPageKey(1);
  store_.Memory()->FillRows(0, 0, memoryRows - 1, columns - 1, u' ', store_.MappedDefault(), false);
  window.RepaintAll();
}

const EmModuleDescriptor& Descriptor() {
  // Static, so that the reference handed out stays valid for every session made from it.
  static const EmModuleDescriptor descriptor{
      .ShortName = u"teststore",
      .ModuleName = u"TESTSTORE",
      .EmSwitchStart = true,
      .EmSwitchWriteText = true,
      .EmSequenceTables = kTables,
      .EmDispatchTable = {},
      .Description = {u"BLOCK STORE", u"", false, {}},
      .CreateEmulation = &CreateEmulationOf<TestStoreEmulation>,
  };
  return descriptor;
}

std::string Disagreement(const testing::EmulationHarness& harness, const BlockScreenBuffer& store) {
  const BlockMemory* memory = store.Memory();
  // A store without an allocated memory has nothing to compare and counts as agreeing.
  if (!memory || !memory->Allocated()) return {};
  const std::span<const uint16_t> flags = memory->FlagWords();
  for (size_t i = 0; i < flags.size(); ++i) {
    // Working the protected bit out again must change nothing. The position reported is in the
    // memory: with 80 columns, cell 165 is row 2, column 5.
    if (WithProtection(flags[i]) != flags[i])
      return Cell("a protected bit that its protecting bits do not give", static_cast<int32_t>(i / memory->Columns()),
                  static_cast<int32_t>(i % memory->Columns()));
  }
  const BlockWindow* window = store.CurrentWindow();
  // With a hidden window, or none, the flags above have still been checked, but no display cell
  // is.
  if (window && window->Visible()) {
    for (int32_t row = 0; row < window->Height(); ++row) {
      const int32_t memoryRow = window->MemoryTop() + row;
      // A window can reach past the memory; the cells there have no counterpart and are skipped.
      if (memoryRow < 0 || memoryRow >= memory->Rows()) continue;
      for (int32_t column = 0; column < window->Width(); ++column) {
        const int32_t memoryColumn = window->MemoryLeft() + column;
        if (memoryColumn < 0 || memoryColumn >= memory->Columns()) continue;
        // The same offset is added to the window's place on the display and to its place in the
        // memory. A window at display row 0 scrolled to memory row 20 shows row 23 in display row
        // 3. Mismatches of cells are reported at the display position.
        const int32_t displayRow = window->Top() + row;
        const int32_t displayColumn = window->Left() + column;
        if (harness.Char(displayRow, displayColumn) != memory->Character(memoryRow, memoryColumn))
          return Cell("a character the display shows otherwise", displayRow, displayColumn);
        if (!(harness.Attr(displayRow, displayColumn) == memory->Attribute(memoryRow, memoryColumn)))
          return Cell("an attribute the display shows otherwise", displayRow, displayColumn);
      }
    }
  }
  return {};
}

}  // namespace ql::block::test
