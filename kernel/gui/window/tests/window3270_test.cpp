// 3270 fields painted against a scripted TN3270E host on 127.0.0.1: a
// term3270 session over telnet.dll under the test's X server. Fields with
// the attributes 0x40 (unprotected), 0x60 (protected) and 0xC8 (intensified)
// show their text in the field's colour, and no kind of field draws a line
// through or over its cells.
#include "painttesting.h"

#include <memory>
#include <string>
#include <vector>

#include "api/cellattr.h"
#include "api/telnetcodes.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/scriptedhost.h"
#include "testing/tn3270host.h"

namespace ql::gui::test {
namespace {

using ql::testing::HostStep;
using ql::testing::RunUntil;
namespace tn = ql::testing::tn3270;

// The screen's three fields: each attribute at column 1 of its row, its
// text from column 2, then blanks to column 15.
constexpr int kUnprotectedRow = 1;
constexpr int kProtectedRow = 2;
constexpr int kIntensifiedRow = 3;
constexpr int kFirstBlank = 9;
constexpr int kBlanks = 6;

class Paint3270Test : public PaintTest {
 protected:
  std::string ExtraGlobalIni() const override { return "[CommsList]\ntelnet=Telnet\n"; }
  std::string Emulation() const override { return "term3270.dll"; }
  // The host starts in the test's home when the session's file is made.
  std::string SessionFile() const override {
    std::vector<HostStep> steps =
        tn::Tn3270eNegotiation("IBM-3279-2", "LU01", {kTn3270eResponses, kTn3270eBindImage, kTn3270eSysreq});
    const auto field = [](tn::Record& record, int row, uint8_t attribute, const std::string& text) {
      record.Sba(row * 80 + 1).Sf(attribute).Text(text + std::string(14 - text.size(), ' '));
    };
    tn::Record screen;
    screen.Command(0xF5).Wcc(0xC3);
    field(screen, kUnprotectedRow, 0x40, "INPUT");
    field(screen, kProtectedRow, 0x60, "PROT");
    field(screen, kIntensifiedRow, 0xC8, "BRIGHT");
    steps.push_back(HostStep::Send(tn::EndOfRecord(tn::Tn3270eHeader(tn::kDataType3270, 1) + screen.Bytes())));
    host_ = std::make_unique<ql::testing::ScriptedHost>(steps);
    EXPECT_TRUE(host_->Started());
    std::string file = PaintTest::SessionFile();
    file.replace(file.find("Communications=\nAutoConnect=0"), 29, "Communications=telnet.dll\nAutoConnect=1");
    return file + "[Telnet]\nHost=127.0.0.1\nPortNo=" + std::to_string(host_->Port()) + "\n";
  }

  CellAttr Attribute(int row, int column) const {
    CellAttr attribute{};
    uint64_t count = 0;
    EXPECT_EQ(Kernel().DispReadDataW(Session(), row, column, nullptr, &attribute, 1, &count), 0);
    return attribute;
  }

  mutable std::unique_ptr<ql::testing::ScriptedHost> host_;
};

TEST_F(Paint3270Test, NoKindOfFieldIsStruckThroughOrOverlined) {
  ASSERT_TRUE(RunUntil([&] { return ReadRow(kIntensifiedRow, 8) == u"  BRIGHT"; })) << host_->Transcript();
  ASSERT_EQ(ReadRow(kProtectedRow, 6), u"  PROT");
  const CellAttr protectedCell = Attribute(kProtectedRow, kFirstBlank);
  // A protected normal field shows its colour and nothing else.
  EXPECT_EQ(protectedCell.flags & 0xFFFF, 0u);
  for (const int row : {kUnprotectedRow, kProtectedRow, kIntensifiedRow}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Attribute(row, 3).flags & (kCellStrikeOut | kCellOverline), 0u);
  }
  EXPECT_NE(Attribute(kProtectedRow, 3).colour2, Attribute(kUnprotectedRow, 3).colour2);
  PaintPending();
  const wxImage surface = Surface();
  // The blanks of each field hold no ink: no line runs through the middle
  // of its cells or along their top.
  for (const int row : {kUnprotectedRow, kProtectedRow, kIntensifiedRow}) {
    SCOPED_TRACE(row);
    const uint32_t background = CellPixel(surface, row, kFirstBlank, 0, 0);
    int across = 0;
    for (int cell = kFirstBlank; cell < kFirstBlank + kBlanks; ++cell)
      for (const int dy : {kCellHeight / 2 - 1, kCellHeight / 2, kCellHeight / 2 + 1, 0, 1})
        for (int dx = 0; dx < kCellWidth; ++dx) across += CellPixel(surface, row, cell, dx, dy) != background;
    EXPECT_EQ(across, 0);
  }
  // The text itself is painted.
  EXPECT_GT(InkInCells(surface, kProtectedRow, 2, CellPixel(surface, kProtectedRow, kFirstBlank, 0, 0), 4), 0);
}

}  // namespace
}  // namespace ql::gui::test
