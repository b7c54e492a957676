#include "t27teststore.h"

#include <cstdio>
#include <vector>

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
  std::vector<const BlockField*> starts;
  for (const BlockField* field = memory.Fields().First(window.Page(), false); field && field->page == window.Page();
       field = field->NextInList())
    if (starts.empty() || !starts.back()->SameStart(*field)) starts.push_back(field);
  auto next = starts.begin();
  for (const DisplayField& field : shown.Fields()) {
    if (next == starts.end()) return At("a field the store does not hold", field.row, field.col);
    const BlockField& store = **next;
    const int32_t row = memory.RowInPage(store.startRow);
    if (field.row != row || field.col != store.startColumn)
      return At("a field of the store the display does not hold", row, store.startColumn);
    bool flagsMatch = false;
    for (const BlockField* same = &store; same && same->SameStart(store); same = same->NextInList())
      flagsMatch = flagsMatch || same->DisplayFlags() == field.fldAttr;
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
  store_.SetFormsQuery([this](int32_t page) { return formsPages.count(page) != 0; });
}

void TestT27Emulation::Start() { Layout(BlockStoreOptions{}, 24, 80, 1); }

void TestT27Emulation::Layout(const BlockStoreOptions& options, int32_t windowRows, int32_t columns,
                              int32_t pages) {
  store_.Configure(options);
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

std::string Disagreement(const testing::EmulationHarness& harness, const BlockScreenBuffer& store) {
  const BlockMemory* memory = store.Memory();
  const BlockWindow* window = store.CurrentWindow();
  if (!memory || !window) return {};
  if (window->Visible())
    if (std::string cells = CellsDisagreement(harness, *memory, *window); !cells.empty()) return cells;
  return FieldsDisagreement(harness, *memory, *window);
}

}  // namespace ql::t27::test
