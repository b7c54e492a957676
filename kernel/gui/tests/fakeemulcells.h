// Cells and fields of a GUI session of the fake emulation (fakeemul.so),
// written through the fake emulation's own messages.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "api/displaymessages.h"
#include "guikerneltesting.h"
#include "testing/fakemodule.h"

namespace ql::gui::test {

// The text from the cell on, each character with its flags (none where
// not given).
inline void WriteFakeCells(uint64_t session, int32_t row, int32_t column, const std::u16string& text,
                           std::vector<uint32_t> flags = {}) {
  flags.resize(text.size(), 0);
  ql::testing::FakeCellsRequest request{row, column, static_cast<int32_t>(text.size()), text.c_str(), flags.data()};
  ASSERT_EQ(Kernel().CustomMessage(session, ql::testing::kFakeEmulWriteCells, 0, reinterpret_cast<LPARAM>(&request)),
            0);
}

// A field of the attribute starting at the cell.
inline void InsertFakeField(uint64_t session, int32_t row, int32_t column, uint32_t attribute) {
  FieldInfoRecord field{};
  field.size = sizeof field;
  field.row = row;
  field.col = column;
  field.fldAttr = attribute;
  Kernel().CustomMessage(session, ql::testing::kFakeEmulInsertField, 0, reinterpret_cast<LPARAM>(&field));
}

}  // namespace ql::gui::test
