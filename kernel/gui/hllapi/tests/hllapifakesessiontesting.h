// An HLLAPI live test on a qln4gui.so session of the fake emulation (its
// plain-text entry): the test client beside it, the screen's size as the
// server reports it, and cells and fields written through the fake
// emulation's own messages.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fakeemulcells.h"
#include "guikerneltesting.h"
#include "hllapilivetesting.h"

namespace ql::gui::test {

class HllapiFakeSessionTest : public HllapiLive<GuiKernelTest> {
 protected:
  std::string ExtraGlobalIni() const override { return "fakeemul=Plain text\n"; }

  // The session, then the client; the screen's cells from the server's
  // list of sessions.
  void SetUp() override {
    GuiKernelTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(StartClient());
    const auto sessions = client_->Ask("request 0 10 0 0 0 0 - self");
    ASSERT_EQ(sessions.blocks.size(), 1u);
    uint16_t cells = 0;
    memcpy(&cells, sessions.blocks[0].bytes.data() + 38, sizeof cells);
    cells_ = cells;
    ASSERT_EQ(cells_ % 80, 0) << "80 columns";
  }

  // The text from the cell on, each character with its flags (none where
  // not given); a field of the attribute starting at a cell.
  void Write(int32_t row, int32_t column, const std::u16string& text, std::vector<uint32_t> flags = {}) const {
    WriteFakeCells(Session(), row, column, text, std::move(flags));
  }
  void InsertField(int32_t row, int32_t column, uint32_t attribute) const {
    InsertFakeField(Session(), row, column, attribute);
  }

  // rows x 80
  int32_t cells_ = 0;
};

}  // namespace ql::gui::test
