#include "display/historybuffer.h"

#include <gtest/gtest.h>

#include "historytesting.h"

namespace ql::display::test {

namespace {


// 80 columns of "0007" and blanks: 4 words of text, a run, the frame.
constexpr uint32_t kLabelledRecordBytes = 2 * (4 + 3 + 1 + 4);

TEST(HistoryBuffer, FullRingKeepsTheNewestLines) {
  HistoryBuffer history;
  const LabelledRow blank(u"", 80);
  for (int i = 0; i < 300; ++i) blank.AddTo(history);
  EXPECT_EQ(history.Capacity(), 4096u);
  EXPECT_EQ(history.LineCount(), 256u);
  EXPECT_EQ(history.UsedBytes(), 4096u);
}

TEST(HistoryBuffer, RowsCountFromTheNewestAndStopAtTheOldest) {
  HistoryBuffer history;
  for (int i = 0; i < 40; ++i) LabelledRow(Label(i), 80).AddTo(history);
  EXPECT_EQ(LineText(history, -1, 80), Label(39));
  EXPECT_EQ(LineText(history, -40, 80), Label(0));
  EXPECT_EQ(LineText(history, -1000, 80), Label(0));
  // Walking back and forth in any order reads the right lines.
  for (int row : {-3, -20, -2, -39, -1, -21}) EXPECT_EQ(LineText(history, row, 80), Label(40 + row));
}

TEST(HistoryBuffer, WrappedRingReadsEveryLineInOrder) {
  HistoryBuffer history;
  for (int i = 0; i < 1000; ++i) LabelledRow(Label(i), 80).AddTo(history);
  const uint32_t lines = history.LineCount();
  EXPECT_EQ(lines, 4096 / kLabelledRecordBytes);
  for (uint32_t n = 1; n <= lines; ++n) EXPECT_EQ(LineText(history, -static_cast<int32_t>(n), 80), Label(1000 - n));
}

TEST(HistoryBuffer, ShrinkingAWrappedRingKeepsTheNewestLinesInOrder) {
  HistoryBuffer history;
  history.SetCapacity(12 * 1024);
  for (int i = 0; i < 2000; ++i) LabelledRow(Label(i), 80).AddTo(history);
  ASSERT_GT(history.UsedBytes(), 8192u);
  history.SetCapacity(8 * 1024);
  EXPECT_LE(history.UsedBytes(), 8192u);
  const uint32_t lines = history.LineCount();
  EXPECT_EQ(lines, 8192 / kLabelledRecordBytes);
  for (uint32_t n = 1; n <= lines; ++n) EXPECT_EQ(LineText(history, -static_cast<int32_t>(n), 80), Label(2000 - n));
  // And it goes on as a ring of the new size.
  LabelledRow(u"next", 80).AddTo(history);
  EXPECT_EQ(LineText(history, -1, 80), u"next");
  EXPECT_EQ(LineText(history, -2, 80), Label(1999));
}

TEST(HistoryBuffer, GrowingAWrappedRingKeepsEveryLine) {
  HistoryBuffer history;
  for (int i = 0; i < 1000; ++i) LabelledRow(Label(i), 80).AddTo(history);
  const uint32_t lines = history.LineCount();
  history.SetCapacity(64 * 1024);
  ASSERT_EQ(history.LineCount(), lines);
  for (int i = 1000; i < 1100; ++i) LabelledRow(Label(i), 80).AddTo(history);
  EXPECT_EQ(history.LineCount(), lines + 100);
  for (uint32_t n = 1; n <= lines + 100; ++n)
    EXPECT_EQ(LineText(history, -static_cast<int32_t>(n), 80), Label(1100 - n));
}

TEST(HistoryBuffer, CapacityIsBoundedAndEven) {
  HistoryBuffer history;
  history.SetCapacity(100);
  EXPECT_EQ(history.Capacity(), HistoryBuffer::kMinCapacity);
  history.SetCapacity(5001);
  EXPECT_EQ(history.Capacity(), 5002u);
  history.SetCapacity(0xFFFFFFFF);
  EXPECT_EQ(history.Capacity(), HistoryBuffer::kMaxCapacity);
}

TEST(HistoryBuffer, WideRowThatOutgrowsTheRingIsKeptWithoutAttributes) {
  HistoryBuffer history;
  std::u16string chars(600, u'x');
  std::vector<CellAttr> attrs(600);
  for (int i = 0; i < 600; ++i) {
    chars[i] = static_cast<char16_t>(u'a' + i % 2);
    attrs[i] = {static_cast<uint32_t>(i) << 20, 1, 2};
  }
  history.AddLine(600, chars.data(), attrs.data(), 0, true);
  ASSERT_EQ(history.LineCount(), 1u);
  EXPECT_EQ(history.LineFlags(-1), ql::kLineNoAttributes);
  std::u16string read(600, u'?');
  std::vector<CellAttr> readAttrs(600);
  history.ReadLine(-1, read.data(), readAttrs.data(), 600);
  EXPECT_EQ(read, chars);
  EXPECT_EQ(readAttrs[7], ql::kHistoryTextAttr);
}

TEST(HistoryBuffer, LineFlagsAndClear) {
  HistoryBuffer history;
  EXPECT_EQ(history.LineFlags(-1), 0);
  const LabelledRow row(u"a", 10);
  history.AddLine(10, row.chars.data(), row.attrs.data(), ql::kLineDoubleWidth, true);
  history.AddLine(10, row.chars.data(), row.attrs.data(), 0, false);
  EXPECT_EQ(history.LineFlags(-1), ql::kLineNoAttributes);
  EXPECT_EQ(history.LineFlags(-2), ql::kLineDoubleWidth);
  EXPECT_EQ(history.LineFlags(0), 0);
  history.Clear();
  EXPECT_EQ(history.LineCount(), 0u);
  EXPECT_EQ(history.UsedBytes(), 0u);
  std::u16string untouched = u"????";
  std::vector<CellAttr> attrs(4);
  history.ReadLine(-1, untouched.data(), attrs.data(), 4);
  EXPECT_EQ(untouched, u"????");
}

}  // namespace

}  // namespace ql::display::test
