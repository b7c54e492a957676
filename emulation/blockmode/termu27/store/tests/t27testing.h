// What the T27 store's tests share: a case of steps on a fresh session of
// the test emulation, the display's cells and fields checked against the
// store after every step, and setting-up steps that place text and fields.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "t27store/screenbuffer.h"
#include "t27teststore.h"

namespace ql::t27::test {

using Step = std::function<void(T27Session&)>;

struct T27Case {
  const char* name;
  std::function<void(BlockStoreOptions&)> options = {};
  std::vector<Step> steps = {};
  Step expect = {};
  int32_t windowRows = 24;
  int32_t columns = 80;
  int32_t pages = 1;
};

inline std::ostream& operator<<(std::ostream& out, const T27Case& c) { return out << c.name; }

// The case on a fresh session; after each step the display must agree with
// the store.
void RunCase(const T27Case& c);
std::string CaseName(const ::testing::TestParamInfo<T27Case>& info);

// The memory row's characters as UTF-8, trailing blanks dropped.
std::string MemoryRow(const BlockMemory& memory, int32_t row);
// Characters from the memory position on, in the attribute, shown.
void PutText(T27Session& session, int32_t row, int32_t column, std::u16string_view text,
             const CellAttr& attribute = kBlankAttr);
// A field of the page from a memory position to the last cell before the
// next field start (or the end position), its cells marked, in the list
// and the display model as a field definition leaves them.
BlockField* PlaceField(T27Session& session, int32_t page, int32_t row, int32_t column, uint32_t flags,
                       const CellAttr& colour = kBlankAttr, CellPosition end = {-1, -1});
// The starts of the page's fields in list order.
std::vector<CellPosition> FieldStarts(const BlockMemory& memory, int32_t page);

}  // namespace ql::t27::test

namespace ql::block {
inline void PrintTo(const CellPosition& at, std::ostream* out) { *out << "(" << at.row << ", " << at.column << ")"; }
}  // namespace ql::block
