// The status row of a session of qln4core.so with term3270.dll, read back
// as a host program reads it (DispReadDataW with the cell attributes): the
// waiting session in both styles and its wait symbol, stepped by the
// kernel's periodic notification as the tick count advances.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "platform/ticks.h"
#include "term3270kernel.h"
#include "text/utf16.h"

namespace ql::ibm3270::test {
namespace {

constexpr int32_t kStatusRow = 24;

class StatusRowKernel : public Term3270Kernel {
 protected:
  void TearDown() override {
    SetTickOffset(0);
    Term3270Kernel::TearDown();
  }
  // Cells of the status row with their attributes.
  std::u16string Cells(int32_t column, int32_t count, CellAttr* attributes = nullptr) {
    const auto read = reinterpret_cast<decltype(&::DispReadDataW)>(dlsym(api.Library(), "DispReadDataW"));
    if (!read) return {};
    std::u16string text(static_cast<size_t>(count), u'\0');
    uint64_t cellsRead = 0;
    if (read(session, kStatusRow, column, text.data(), attributes, text.size(), &cellsRead) != TE_OK) return {};
    return text;
  }
  bool WaitForCells(int32_t column, const std::u16string& expected) {
    return kernel::test::PumpUntil([&] { return Cells(column, static_cast<int32_t>(expected.size())) == expected; });
  }
};

TEST_F(StatusRowKernel, AWaitingSessionShowsItsCodeAndItsWaitSymbol) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(WaitForCells(12, u"\uE34D \uE2FA")) << Utf16ToUtf8(Cells(0, 80));
  CellAttr attributes[3] = {};
  Cells(12, 3, attributes);
  EXPECT_EQ(attributes[0].flags, 0x20u);
  EXPECT_EQ(attributes[0].colour1, 3) << "cyan background";
  EXPECT_EQ(attributes[0].colour2, 0) << "black text";
  EXPECT_EQ(Cells(10, 1), u"\u2502");
  EXPECT_EQ(Cells(69, 1), u"\u2502");

  // Each quarter second of the tick count one step of the cycle.
  const std::u16string cycle = u"\u2665\uE28A\uE204";
  SetTickOffset(10000);
  ASSERT_TRUE(kernel::test::PumpUntil([&] { return cycle.find(Cells(8, 1)) != std::u16string::npos; }));
  size_t step = cycle.find(Cells(8, 1));
  for (int i = 0; i < 4; ++i) {
    step = (step + 1) % cycle.size();
    SetTickOffset(TickOffset() + 250);
    ASSERT_TRUE(WaitForCells(8, cycle.substr(step, 1))) << i;
    CellAttr attribute{};
    Cells(8, 1, &attribute);
    EXPECT_EQ(attribute.colour2, 4) << "red";
  }

  const bool on = true;
  ASSERT_EQ(api.PropSetValueW(session, u"OriginalFormatStatus", kPropBoolean, &on), TE_OK);
  EXPECT_TRUE(WaitForCells(12, u"x Clock          "));
  EXPECT_EQ(Cells(0, 7), u" NVT   ");
}

}  // namespace
}  // namespace ql::ibm3270::test
