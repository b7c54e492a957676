/*
 * Runs a case's steps on a fresh session and reads memory and display back in forms that gtest can
 * compare and print. After the layout and after each step the display is checked against the
 * memory, so a fault shows at the step that caused it. The readers trim trailing blanks and turn
 * the text into UTF-8, while the comparison of two sessions returns the first difference as words.
 * Text is put straight into the memory and then painted, past the store's own writing rules.
 */
#include "storetesting.h"

#include <algorithm>
#include <cctype>

#include "display/display.h"
#include "text/utf16.h"

namespace ql::block::test {

// The ASSERTs return from this function at the first disagreement, so neither the later steps nor
// `expect` run on a broken state. Steps are numbered from 1 in the message.
void RunCase(const StoreCase& c) {
  StoreSession session;
  BlockStoreOptions options;
  if (c.options) c.options(options);
  session.Layout(options, c.windowRows, c.columns, c.memoryRows);
  ASSERT_EQ(Disagreement(session), "") << "after the layout";
  for (size_t i = 0; i < c.steps.size(); ++i) {
    c.steps[i](session);
    ASSERT_EQ(Disagreement(session), "") << "after step " << i + 1;
  }
  if (c.expect) c.expect(session);
}

// Letters and digits are kept, and the first one after anything else is made upper case: "a blank
// row" becomes "ABlankRow". Names that differ in punctuation or spacing alone can collapse into
// one, and gtest needs them unique within a suite.
std::string CaseName(const ::testing::TestParamInfo<StoreCase>& info) {
  std::string name;
  bool upper = true;
  for (const char* p = info.param.name; *p; ++p) {
    if (!std::isalnum(static_cast<unsigned char>(*p))) {
      upper = true;
      continue;
    }
    name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
    upper = false;
  }
  return name;
}

std::string MemoryRow(const BlockMemory& memory, int32_t row) {
  std::u16string text(static_cast<size_t>(memory.Columns()), u' ');
  memory.CopyChars(row, 0, memory.Columns(), text.data());
  while (!text.empty() && text.back() == u' ') text.pop_back();
  return Utf16ToUtf8(text);
}

void PutText(StoreSession& session, int32_t row, int32_t column, std::u16string_view text, uint32_t flags) {
  BlockMemory& memory = session.Memory();
  for (size_t i = 0; i < text.size(); ++i)
    memory.PutCharAttribute(row, column + static_cast<int32_t>(i), text[i], flags, 0);
  session.Window().RepaintAll();
}

std::vector<std::string> HistoryRows(StoreSession& session) {
  TDisplay& display = session.Harness().Kernel().Display();
  const int32_t columns = display.Image().Cols();
  std::vector<std::string> rows;
  // History rows have negative numbers, the oldest the lowest, and -1 is the row just above the
  // screen. An oldest row of 0 gives an empty list.
  for (int32_t row = display.Image().OldestRow(); row < 0; ++row) {
    std::u16string text(static_cast<size_t>(columns), u' ');
    uint64_t read = 0;
    display.DispReadData(row, 0, text.data(), nullptr, static_cast<uint64_t>(columns), &read);
    while (!text.empty() && text.back() == u' ') text.pop_back();
    rows.push_back(Utf16ToUtf8(text));
  }
  return rows;
}

std::vector<CellPosition> FieldStarts(const BlockMemory& memory, int32_t page) {
  std::vector<CellPosition> starts;
  // The list can run on into another page's fields, so the walk stops where the page changes as
  // well as at its end.
  for (const BlockField* field = memory.Fields().First(page); field && field->page == page;
       field = field->NextInList())
    starts.push_back(field->Start());
  return starts;
}

std::string SessionDifferences(StoreSession& runs, StoreSession& single) {
  // Both ends are given to std::equal, so ranges of different length count as different and
  // neither is read past its end.
  const auto same = [](auto x, auto y) { return std::equal(x.begin(), x.end(), y.begin(), y.end()); };
  if (!same(runs.Memory().Characters(), single.Memory().Characters())) return "memory characters";
  if (!same(runs.Memory().FlagWords(), single.Memory().FlagWords())) return "memory flags";
  const auto a = runs.Memory().Attributes();
  const auto b = single.Memory().Attributes();
  for (size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i])) return "memory attribute of cell " + std::to_string(i);
  testing::EmulationHarness& x = runs.Harness();
  testing::EmulationHarness& y = single.Harness();
  // The bounds come from the first session alone, so both must have been laid out with the same
  // size.
  for (int32_t row = 0; row < x.Rows(); ++row)
    for (int32_t column = 0; column < x.Columns(); ++column)
      if (x.Char(row, column) != y.Char(row, column) || !(x.Attr(row, column) == y.Attr(row, column)))
        return "display cell (" + std::to_string(row) + ", " + std::to_string(column) + ")";
  if (x.Cursor() != y.Cursor()) return "display cursor";
  if (runs.Window().Cursor() != single.Window().Cursor()) return "window cursor";
  if (runs.Window().PendingSkip() != single.Window().PendingSkip()) return "pending skip";
  return {};
}

}  // namespace ql::block::test
