// What the store's tests share: a case of steps on a fresh session of the
// test emulation, the display checked against the memory after every step,
// and readers of the memory and the display.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "blockstore/screenbuffer.h"
#include "teststore.h"

namespace ql::block::test {

using Step = std::function<void(StoreSession&)>;

// A case: the options changed from the Tandem 6530's, the layout, the steps
// and what must hold after them.
struct StoreCase {
  const char* name;
  std::function<void(BlockStoreOptions&)> options = {};
  std::vector<Step> steps = {};
  Step expect = {};
  int32_t windowRows = 24;
  int32_t columns = 80;
  int32_t memoryRows = 24;
};

inline std::ostream& operator<<(std::ostream& out, const StoreCase& c) { return out << c.name; }

}  // namespace ql::block::test

namespace ql::block {
inline void PrintTo(const CellPosition& at, std::ostream* out) { *out << "(" << at.row << ", " << at.column << ")"; }
}  // namespace ql::block

namespace ql::block::test {

// The case on a fresh session; after each step the display must agree with
// the memory.
void RunCase(const StoreCase& c);
// A gtest name of the case's.
std::string CaseName(const ::testing::TestParamInfo<StoreCase>& info);

// The memory row's characters as UTF-8, trailing blanks dropped.
std::string MemoryRow(const BlockMemory& memory, int32_t row);
// Characters from the memory position on, each with the attribute flags (a
// setting-up step: nothing else of the store changes), shown.
void PutText(StoreSession& session, int32_t row, int32_t column, std::u16string_view text, uint32_t flags = 0);
// The display's history rows, oldest first, as UTF-8 without trailing
// blanks (the display's history on).
std::vector<std::string> HistoryRows(StoreSession& session);
// Empty when the two sessions' memories (characters, flags, attributes),
// displays and cursors are alike; else what differs first.
std::string SessionDifferences(StoreSession& runs, StoreSession& single);
// The starts of the page's fields in list order.
std::vector<CellPosition> FieldStarts(const BlockMemory& memory, int32_t page);

}  // namespace ql::block::test
