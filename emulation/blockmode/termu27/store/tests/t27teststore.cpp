/*
 * Builds the emulation that the store's tests drive and finds the first place where display and
 * store differ. Layout configures the store and gives it a memory, a window and page 1; host text
 * then goes through WriteText into the current window, while PlaceField puts fields straight into
 * the memory. Disagreement compares the cells first and then the field lists, and an empty string
 * means that they agree.
 */
#include "t27teststore.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "blockstore/cellflags.h"
#include "blockstore/results.h"
#include "display/display.h"
#include "emulbase/emulsession.h"
#include "emulbase/sequencetable.h"

namespace ql::t27::test {
namespace {

constexpr SequenceTableSource kTables[] = {{{}, PrintableRange(0x20, 0xFF)}};

std::string At(const char* what, int32_t row, int32_t column) {
  char text[128];
  std::snprintf(text, sizeof text, "%s at row %d, column %d", what, row, column);
  return text;
}

std::string CellsDisagreement(const testing::EmulationHarness& harness, const BlockMemory& memory,
                              const BlockWindow& window) {
  // A window cell has two addresses: its offset from MemoryTop and MemoryLeft in the memory, and
  // from Top and Left on the display. Window cells beyond the memory's edges have nothing to be
  // compared with and are skipped.
  for (int32_t row = 0; row < window.Height(); ++row) {
    const int32_t memoryRow = window.MemoryTop() + row;
    if (memoryRow < 0 || memoryRow >= memory.Rows()) continue;
    for (int32_t column = 0; column < window.Width(); ++column) {
      const int32_t memoryColumn = window.MemoryLeft() + column;
      if (memoryColumn < 0 || memoryColumn >= memory.Columns()) continue;
      const int32_t displayRow = window.Top() + row;
      const int32_t displayColumn = window.Left() + column;
      if (harness.Char(displayRow, displayColumn) != memory.GetChar(memoryRow, memoryColumn))
        return At("a character the display shows otherwise", displayRow, displayColumn);
      if (!(harness.Attr(displayRow, displayColumn) == memory.AttributeAt(memoryRow, memoryColumn)))
        return At("an attribute the display shows otherwise", displayRow, displayColumn);
    }
  }
  return {};
}

std::string FieldsDisagreement(const testing::EmulationHarness& harness, const BlockMemory& memory,
                               const BlockWindow& window) {
  DisplayFields& shown = const_cast<testing::EmulationHarness&>(harness).Kernel().Display().Fields();
  if (shown.CurrentList() != window.Page()) return "the display shows the fields of another page";
  // Fields the display model was never told of (silent ones, and those
  // that lost the silent bit later): where only such fields start, the
  // display may hold a field or none.
  std::vector<const BlockField*> starts;
  std::vector<CellPosition> silentStarts;
  for (const BlockField* field = memory.Fields().First(window.Page(), false); field && field->page == window.Page();
       field = field->NextInList()) {
    if (!field->ShownToDisplay()) {
      silentStarts.push_back(field->Start());
      continue;
    }
    // Neighbours in the list with the same start count once, since the display holds one field
    // there.
    if (starts.empty() || !starts.back()->SameStart(*field)) starts.push_back(field);
  }
  // True where a silent field starts and no shown one does. Silent starts hold memory rows, which
  // are made page-relative before they meet the display's rows.
  const auto silentOnly = [&](int32_t row, int32_t column) {
    for (const CellPosition& at : silentStarts)
      if (memory.RowInPage(at.row) == row && at.column == column) {
        for (const BlockField* field : starts)
          if (field->Start() == at) return false;
        return true;
      }
    return false;
  };
  // Both lists are walked in step. With store starts A and B, a display of A alone reports B after
  // the loop, A and C reports B at once, and A, B and C reports C as extra.
  auto next = starts.begin();
  for (const DisplayField& field : shown.Fields()) {
    if (silentOnly(field.row, field.col)) continue;
    if (next == starts.end()) return At("a field the store does not hold", field.row, field.col);
    const BlockField& store = **next;
    const int32_t row = memory.RowInPage(store.startRow);
    if (field.row != row || field.col != store.startColumn)
      return At("a field of the store the display does not hold", row, store.startColumn);
    // A field that turned silent, or a silent one that took a field's
    // place, leaves the display model the flags it had.
    bool flagsMatch = false;
    for (const BlockField* same = memory.Fields().First(store.page, false); same && same->page == store.page;
         same = same->NextInList())
      flagsMatch = flagsMatch || (same->SameStart(store) &&
                                  (same->DisplayFlags() == field.fldAttr || same->Is(kFieldSilent)));
    if (!flagsMatch) return At("a field whose display flags the display holds otherwise", row, store.startColumn);
    ++next;
  }
  if (next != starts.end())
    return At("a field of the store the display does not hold", memory.RowInPage((*next)->startRow),
              (*next)->startColumn);
  return {};
}

}  // namespace

TestT27Emulation::TestT27Emulation(EmulSession& session) : EmulWrapperBase(session), store_(session) {
  // The query looks at formsPages when it is asked, so a test can change the set after
  // construction.
  store_.SetFormsQuery([this](int32_t page) { return formsPages.count(page) != 0; });
}

void TestT27Emulation::Start() { Layout(BlockStoreOptions{}, 24, 80, 1); }

void TestT27Emulation::WriteText(const char16_t* text, int32_t count) {
  BlockWindow* window = store_.CurrentWindow();
  // Each character gets one entry in writes. If WriteRun takes 3 of 5, three kStoreOk entries go
  // in; if it then takes 0, WriteChar writes the fourth, so the loop still advances, and WriteRun
  // is tried again for the fifth. Without a current window the text is dropped.
  for (int32_t i = 0; window && i < count;) {
    const int32_t written = writesRuns ? window->WriteRun(text + i, count - i) : 0;
    if (written > 0) {
      writes.insert(writes.end(), static_cast<size_t>(written), {block::kStoreOk, Session().InputKind()});
      i += written;
      continue;
    }
    writes.emplace_back(window->WriteChar(text[i++], store_.Options().rightWrapKind, store_.Options().downWrapKind),
                        Session().InputKind());
  }
}

void TestT27Emulation::Layout(const BlockStoreOptions& options, int32_t windowRows, int32_t columns,
                              int32_t pages) {
  store_.Configure(options);
  // For 3 rows, 8 columns and 2 pages this makes a text mode of 4 rows, a memory of 6 and a window
  // on rows 0 to 2.
  store_.Display().SetTextMode(windowRows + 1, columns);
  store_.CreateMemory(windowRows * pages, columns);
  store_.CreateWindow(0, 0, windowRows - 1, columns - 1, pages);
  BlockMemory& memory = *store_.Memory();
  memory.FillRows(0, 0, memory.Rows() - 1, columns - 1, u' ', kBlankAttr, false);
  store_.CurrentWindow()->SelectPage(1, 0);
}

const EmModuleDescriptor& Descriptor() {
  static const EmModuleDescriptor descriptor{
      .ShortName = u"t27teststore",
      .ModuleName = u"T27TESTSTORE",
      .EmSwitchStart = true,
      .EmSwitchWriteText = true,
      .EmSequenceTables = kTables,
      .EmDispatchTable = {},
      .Description = {u"T27 STORE", u"", false, {}},
      .CreateEmulation = &CreateEmulationOf<TestT27Emulation>,
  };
  return descriptor;
}

T27Session::T27Session()
    : harness_(Descriptor(), [](testing::DisplayKernel& kernel) { kernel.displayKeepsFields = true; }) {}

T27Session::T27Session(EmulModule& module) : harness_(module) {
  harness_.Kernel().displayKeepsFields = true;
  Layout(BlockStoreOptions{}, 24, 80, 1);
}

BlockField* PlaceField(BlockMemory& memory, int32_t page, int32_t row, int32_t column, uint32_t flags,
                       const CellAttr& colour, CellPosition end) {
  if (end.row < 0) end = {memory.Rows() - 1, memory.Columns() - 1};
  // The list takes ownership; the pointer returned to the caller is only borrowed from it.
  BlockField* field = memory.Fields().Insert(
      std::make_unique<BlockField>(page, row, column, colour, false, FieldFlagRecord{flags, 0}));
  const uint16_t bits = (flags & kFieldProtected) ? block::kFlagProtectedField : 0;
  const int32_t length = memory.MarkField(row, column, end.row, end.column, bits);
  // Cells are counted along the memory so that a field can wrap: in 80 columns the cell after (1,
  // 79) is 80 + 79 + 1 = 160, or (2, 0). The protected bit is derived from flags already in the
  // cell, so MarkField has to come first.
  for (int32_t i = 1; i < length; ++i) {
    const int64_t at = int64_t{row} * memory.Columns() + column + i;
    const int32_t r = static_cast<int32_t>(at / memory.Columns());
    const int32_t c = static_cast<int32_t>(at % memory.Columns());
    memory.SetFlags(r, c, block::kFlagProtected, block::WithProtection(memory.GetFlags(r, c)));
  }
  memory.SetFlags(row, column, block::kFlagProtected, block::WithProtection(memory.GetFlags(row, column)));
  field->length = length;
  const int64_t last = int64_t{row} * memory.Columns() + column + length - 1;
  field->endRow = static_cast<int32_t>(last / memory.Columns());
  field->endColumn = static_cast<int32_t>(last % memory.Columns());
  // The field before it now ends before its start.
  if (BlockField* before = field->PreviousInList(); before && before->page == page) {
    // A field placed at (1, 10) after one at (1, 0) gives 80 + 10 - 1 = 89, so the earlier one
    // ends at (1, 9) with length 89 - 80 + 1 = 10. A field of another page keeps its end.
    const int64_t beforeLast = int64_t{row} * memory.Columns() + column - 1;
    before->endRow = static_cast<int32_t>(beforeLast / memory.Columns());
    before->endColumn = static_cast<int32_t>(beforeLast % memory.Columns());
    before->length = beforeLast - (int64_t{before->startRow} * memory.Columns() + before->startColumn) + 1;
  }
  return field;
}

std::string Disagreement(const testing::EmulationHarness& harness, const BlockScreenBuffer& store) {
  const BlockMemory* memory = store.Memory();
  const BlockWindow* window = store.CurrentWindow();
  if (!memory || !window) return {};
  // Cells are left out while the window is hidden or the display frozen; the fields are compared
  // even then.
  if (window->Visible() && !store.Options().displayFrozen)
    if (std::string cells = CellsDisagreement(harness, *memory, *window); !cells.empty()) return cells;
  return FieldsDisagreement(harness, *memory, *window);
}

}  // namespace ql::t27::test
