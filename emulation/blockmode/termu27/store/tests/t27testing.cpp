/*
 * Runs a case on a fresh session and compares display and store after the layout and after each
 * step, so a failure names the first step that parts them. The other helpers work on the session's
 * memory: some place text and fields for a step, others turn cells and field starts into values a
 * test can compare.
 */
#include "t27testing.h"

#include <algorithm>
#include <cctype>

#include "text/utf16.h"

namespace ql::t27::test {

void RunCase(const T27Case& c) {
  T27Session session;
  BlockStoreOptions options;
  // Calling an empty std::function throws, so the parts a case leaves unset are skipped.
  if (c.options) c.options(options);
  session.Layout(options, c.windowRows, c.columns, c.pages);
  ASSERT_EQ(Disagreement(session), "") << "after the layout";
  for (size_t i = 0; i < c.steps.size(); ++i) {
    c.steps[i](session);
    ASSERT_EQ(Disagreement(session), "") << "after step " << i + 1;
  }
  if (c.expect) c.expect(session);
}

std::string CaseName(const ::testing::TestParamInfo<T27Case>& info) {
  std::string name;
  bool upper = true;
  for (const char* p = info.param.name; *p; ++p) {
    // Other characters are dropped and capitalise the next letter: "stop at end" becomes
    // StopAtEnd.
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
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\0')) text.pop_back();
  return Utf16ToUtf8(text);
}

void PutText(T27Session& session, int32_t row, int32_t column, std::u16string_view text, const CellAttr& attribute) {
  BlockMemory& memory = session.Memory();
  for (size_t i = 0; i < text.size(); ++i) {
    memory.PutCharDirect(text[i], row, column + static_cast<int32_t>(i));
    memory.SetAttribute(row, column + static_cast<int32_t>(i), attribute);
  }
  session.Window().RepaintAll();
}

BlockField* PlaceField(T27Session& session, int32_t page, int32_t row, int32_t column, uint32_t flags,
                       const CellAttr& colour, CellPosition end) {
  return test::PlaceField(session.Memory(), page, row, column, flags, colour, end);
}

std::vector<CellPosition> FieldStarts(const BlockMemory& memory, int32_t page) {
  std::vector<CellPosition> starts;
  // The list can run on into another page, so the walk ends at the first field that is not on this
  // one.
  for (const BlockField* field = memory.Fields().First(page, false); field && field->page == page;
       field = field->NextInList())
    starts.push_back(field->Start());
  return starts;
}

}  // namespace ql::t27::test
