#include "display/historybuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "display/historyfile.h"
#include "display/historyrecord.h"
#include "framework/kernelerrors.h"
#include "historytesting.h"
#include "text/utf16.h"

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

// Rows of many widths and records of many sizes, with and without their
// attributes, appended to a small ring many times round: the ring holds
// each row's record as the encoder makes it, the newest that fit, and drops
// the oldest only as far as each new record needs their room, whether a
// record was written where the free room lay or had to wait for it.
TEST(HistoryBuffer, RecordsAreKeptAsEncodedAndTheOldestDroppedOnlyForRoom) {
  HistoryBuffer history;
  std::deque<std::vector<uint16_t>> expected;
  uint32_t expectedBytes = 0;
  const int32_t widths[] = {80, 19, 132, 7, 40, 80, 255};
  for (int i = 0; i < 700; ++i) {
    const int32_t cols = widths[i % 7];
    const std::u16string label = (Label(i) + std::u16string(i % 5 * 3, u'-')).substr(0, cols);
    LabelledRow row(label, cols, {static_cast<uint32_t>(i % 3), 7, 0});
    if (i % 4 == 1)
      for (int32_t cell = 0; cell < cols; cell += 3) row.attrs[cell].colour2 = static_cast<uint8_t>(cell);
    if (i % 9 == 2) row.attrs[cols / 2].flags |= ql::kCellDoubleWidth;
    const bool keepAttrs = i % 3 != 0;
    std::vector<uint16_t> record(ql::history::MaxRecordWords(cols));
    record.resize(ql::history::EncodeLine(row.chars.data(), row.attrs.data(), cols, 0, keepAttrs, record.data()));
    const auto bytes = static_cast<uint32_t>(record.size() * 2);
    while (!expected.empty() && history.Capacity() - expectedBytes < bytes) {
      expectedBytes -= static_cast<uint32_t>(expected.front().size() * 2);
      expected.pop_front();
    }
    expected.push_back(record);
    expectedBytes += bytes;
    row.AddTo(history, keepAttrs);

    ASSERT_EQ(history.LineCount(), expected.size()) << "row " << i;
    ASSERT_EQ(history.UsedBytes(), expectedBytes) << "row " << i;
    const std::string image = history.FileImage();
    std::vector<uint16_t> stored((image.size() - sizeof(HistoryFileHeader)) / 2);
    std::memcpy(stored.data(), image.data() + sizeof(HistoryFileHeader), stored.size() * 2);
    std::vector<uint16_t> records;
    for (const auto& words : expected) records.insert(records.end(), words.begin(), words.end());
    ASSERT_EQ(stored, records) << "row " << i;
  }
}

// Rows in the encoder's plain form and rows that just miss it, with and
// without their attributes, appended round a small ring again and again,
// then the ring shrunk: the ring holds the records the coded form makes of
// them, drops the oldest only as far as each new record needs their room
// (whether it fell at the ring's end or was written where it goes), and
// each line reads back as its row was.
TEST(HistoryBuffer, EveryFormOfRowIsKeptAndReadBackAsTheCodedFormMakesIt) {
  struct Kept {
    std::vector<uint16_t> record;
    const NamedRow* row;
    bool keepAttrs;
  };
  const std::vector<NamedRow> rows = EncoderFormRows();
  HistoryBuffer history;
  history.SetCapacity(8192);
  std::deque<Kept> expected;
  uint32_t expectedBytes = 0;
  const auto trimTo = [&](uint32_t room) {
    while (!expected.empty() && history.Capacity() - expectedBytes < room) {
      expectedBytes -= static_cast<uint32_t>(expected.front().record.size() * 2);
      expected.pop_front();
    }
  };
  const auto check = [&](const std::string& when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(history.LineCount(), expected.size());
    ASSERT_EQ(history.UsedBytes(), expectedBytes);
    const std::string image = history.FileImage();
    std::vector<uint16_t> stored((image.size() - sizeof(HistoryFileHeader)) / 2);
    std::memcpy(stored.data(), image.data() + sizeof(HistoryFileHeader), stored.size() * 2);
    std::vector<uint16_t> records;
    for (const Kept& kept : expected) records.insert(records.end(), kept.record.begin(), kept.record.end());
    ASSERT_EQ(stored, records);
    // The newest and the oldest lines read back as their rows were.
    for (const size_t back : {size_t{1}, expected.size()}) {
      const Kept& kept = expected[expected.size() - back];
      const int32_t cols = kept.row->Cols();
      std::u16string chars(cols, u'?');
      std::vector<CellAttr> attrs(cols);
      history.ReadLine(-static_cast<int32_t>(back), chars.data(), attrs.data(), cols);
      for (int32_t cell = 0; cell < cols; ++cell) {
        const bool hidden = kept.row->attrs[cell].flags & ql::kCellHidden;
        ASSERT_EQ(chars[cell], hidden ? u' ' : kept.row->chars[cell]) << "line " << back << ", cell " << cell;
      }
      if (kept.keepAttrs) {
        ASSERT_EQ(attrs, kept.row->attrs) << "line " << back;
      }
    }
  };
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < rows.size(); ++i) {
      const NamedRow& row = rows[i];
      const bool keepAttrs = (i + static_cast<size_t>(round)) % 3 != 0;
      const bool oneAttribute = std::all_of(row.attrs.begin(), row.attrs.end(),
                                            [&](const CellAttr& attr) { return attr == row.attrs[0]; });
      std::vector<uint16_t> record(ql::history::MaxRecordWords(row.Cols()));
      record.resize(ql::history::EncodeCodedLine(row.chars.data(), row.attrs.data(), row.Cols(), 0, keepAttrs,
                                                 oneAttribute, record.data()));
      trimTo(static_cast<uint32_t>(record.size() * 2));
      expectedBytes += static_cast<uint32_t>(record.size() * 2);
      expected.push_back({record, &row, keepAttrs});
      history.AddLine(row.Cols(), row.chars.data(), row.attrs.data(), 0, keepAttrs);
      check("round " + std::to_string(round) + ", " + row.name);
    }
  }
  history.SetCapacity(HistoryBuffer::kMinCapacity);
  while (expectedBytes > history.Capacity()) {
    expectedBytes -= static_cast<uint32_t>(expected.front().record.size() * 2);
    expected.pop_front();
  }
  check("shrunk");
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


// ---- rows that wait to be encoded -----------------------------------------

// One step of a history fed two ways: rows taken to wait, and the same rows
// added at once; `read` reads the waiting history in some way first.
struct WaitingStep {
  int rows;
  const char* read;
};

// Reads the history one way, as its users do, and answers what it read.
std::string ReadSomehow(HistoryBuffer& history, const std::string& how) {
  if (how == "count") return std::to_string(history.LineCount());
  if (how == "bytes") return std::to_string(history.UsedBytes());
  if (how == "line") return Utf16ToUtf8(LineText(history, -1, 80));
  if (how == "oldest") return Utf16ToUtf8(LineText(history, -100000, 80));
  if (how == "flags") return std::to_string(history.LineFlags(-2));
  if (how == "file") return history.FileImage();
  return "";
}

// Rows that wait are encoded before any reading and before a row added at
// once, a batch at a time when they fill it: every reader sees, and the
// history file holds, what adding each row as it came makes, whatever the
// batch's size and where the reads fall. The cells of a row that waited may
// change once the history holds no waiting row.
TEST(HistoryBufferWaitingRows, EveryReaderSeesWhatAddingAtOnceMakes) {
  const std::vector<std::vector<WaitingStep>> scripts = {
      {{1, "count"}},
      {{HistoryBuffer::kWaitingRows - 1, "line"}},
      {{HistoryBuffer::kWaitingRows, "file"}},
      {{HistoryBuffer::kWaitingRows + 1, "bytes"}},
      {{3, "add"}, {5, "flags"}, {70, "oldest"}},
      {{2 * HistoryBuffer::kWaitingRows + 7, "count"}, {1, "add"}, {40, "file"}},
      // A small ring: the rows that wait drop the oldest as they are
      // encoded, as rows added at once do.
      {{300, "count"}, {HistoryBuffer::kWaitingRows, "oldest"}},
  };
  for (size_t script = 0; script < scripts.size(); ++script) {
    SCOPED_TRACE("script " + std::to_string(script));
    HistoryBuffer waiting;
    HistoryBuffer atOnce;
    // Each row's cells stay where they are while it may wait.
    std::deque<LabelledRow> rows;
    int label = 0;
    for (const WaitingStep& step : scripts[script]) {
      for (int row = 0; row < step.rows; ++row, ++label) {
        // Every third row kept with its attributes, some in a line attribute.
        const bool keepAttrs = label % 3 == 0;
        const uint8_t lineAttr = label % 5 == 0 ? 1 : 0;
        rows.emplace_back(Label(label), 80, CellAttr{static_cast<uint32_t>(label % 4), 2, 3});
        const LabelledRow& cells = rows.back();
        if (std::string(step.read) == "add") {
          waiting.AddLine(80, cells.chars.data(), cells.attrs.data(), lineAttr, keepAttrs);
        } else {
          waiting.TakeRow(80, cells.chars.data(), cells.attrs.data(), lineAttr, keepAttrs);
        }
        atOnce.AddLine(80, cells.chars.data(), cells.attrs.data(), lineAttr, keepAttrs);
        EXPECT_LE(waiting.WaitingRows(), HistoryBuffer::kWaitingRows);
      }
      EXPECT_EQ(ReadSomehow(waiting, step.read), ReadSomehow(atOnce, step.read)) << step.read;
      EXPECT_EQ(waiting.WaitingRows(), 0) << step.read;
      // Nothing waits now: the cells may change without touching the history.
      for (LabelledRow& row : rows) std::fill(row.chars.begin(), row.chars.end(), u'#');
    }
    EXPECT_EQ(waiting.FileImage(), atOnce.FileImage());
  }
}

// Whatever the history is told while rows wait applies after them, as it
// does after rows added at once: a new size, a cleared history, a loaded
// file.
TEST(HistoryBufferWaitingRows, ChangesApplyAfterTheRowsThatWait) {
  std::deque<LabelledRow> rows;
  for (int i = 0; i < 10; ++i) rows.emplace_back(Label(i), 80);
  const auto take = [&](HistoryBuffer& history, int from, int count) {
    for (int i = from; i < from + count; ++i) history.TakeRow(80, rows[i].chars.data(), rows[i].attrs.data(), 0, false);
  };

  // Rows that wait through a new size keep their order after the others.
  HistoryBuffer resized;
  take(resized, 0, 10);
  ASSERT_EQ(resized.SetCapacity(8192), TE_OK);
  EXPECT_EQ(resized.LineCount(), 10u);
  take(resized, 0, 3);
  ASSERT_EQ(resized.SetCapacity(4096), TE_OK);
  EXPECT_EQ(resized.LineCount(), 13u);
  EXPECT_EQ(LineText(resized, -1, 80), Label(2));

  HistoryBuffer cleared;
  take(cleared, 0, 5);
  cleared.Clear();
  EXPECT_EQ(cleared.WaitingRows(), 0);
  EXPECT_EQ(cleared.LineCount(), 0u);

  HistoryBuffer source;
  for (int i = 0; i < 2; ++i) source.AddLine(80, rows[i].chars.data(), rows[i].attrs.data(), 0, false);
  const std::string file = source.FileImage();
  HistoryBuffer loaded;
  take(loaded, 5, 4);
  ASSERT_EQ(loaded.LoadImage(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(file.data()), file.size())),
            TE_OK);
  EXPECT_EQ(loaded.FileImage(), file);
  // A file refused leaves the rows that waited, now lines.
  HistoryBuffer refused;
  take(refused, 5, 4);
  const std::string bad = "not a history file at all, but long enough";
  EXPECT_EQ(refused.LoadImage(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bad.data()), bad.size())),
            TE_HIST_INVALID);
  EXPECT_EQ(refused.LineCount(), 4u);
  EXPECT_EQ(LineText(refused, -1, 80), Label(8));
}

}  // namespace

}  // namespace ql::display::test
