/*
 * Saves line histories to disk and loads them back, checking the bytes written, the result codes
 * and what the buffer holds afterwards. The fixture keeps files in a temporary home directory and
 * builds file images by hand from a header and 16-bit words, so the layout is pinned independently
 * of the code that saves it. Round trips go through SaveFile and LoadFile, while damaged images
 * must leave a filled history as it was. Rows are read back with negative numbers, -1 being the
 * newest.
 */
#include "display/historyfile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "display/historybuffer.h"
#include "framework/kernelerrors.h"
#include "historytesting.h"
#include "testing/temphome.h"

namespace ql::display::test {

namespace {


class HistoryFile : public ql::testing::TempHomeTest {
 protected:
  // Names the same file as Home().Path(name), but in the UTF-16 form that SaveFile and LoadFile
  // are given; stat and ReadFile use the narrow form.
  std::u16string File(const std::string& name) const { return Home().WidePath(name); }

  static std::string Header(uint16_t magic, uint16_t version, uint32_t capacity, uint32_t dataLength,
                            uint32_t lineCount, uint32_t oldest, uint32_t newest) {
    // The struct's memory is the file format: two 16-bit and five 32-bit fields, 24 bytes, in the
    // host's byte order. Reordering or padding the fields would change the files.
    const HistoryFileHeader header{magic, version, capacity, dataLength, lineCount, oldest, newest};
    return std::string(reinterpret_cast<const char*>(&header), sizeof header);
  }
  static std::string Words(std::initializer_list<uint16_t> words) {
    std::string bytes;
    // Low byte first, so 0xE1A5 becomes A5 E1.
    for (uint16_t word : words) bytes += {static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
    return bytes;
  }
  // A history of three lines that refuses every bad file unchanged.
  static HistoryBuffer ThreeLines() {
    HistoryBuffer history;
    for (int i = 0; i < 3; ++i) LabelledRow(Label(i), 80).AddTo(history);
    return history;
  }
};

TEST_F(HistoryFile, RoundTripOfAWrappedRingWithAttributes) {
  HistoryBuffer saved;
  saved.SetCapacity(8192);
  // A blank 80-cell row with its attributes takes 26 bytes, so 700 rows need at least 18,200 and
  // overrun the 8192-byte ring: the oldest lines are gone before the save. The shifted number
  // gives each row its own flags, in bits 20 to 29, clear of bits 16 and 31, which mark halves of
  // wide characters.
  for (int i = 0; i < 700; ++i) LabelledRow(Label(i), 80, {static_cast<uint32_t>(i) << 20, 3, 4}).AddTo(saved, true);
  ASSERT_EQ(saved.SaveFile(File("history.qhf")), TE_OK);

  struct stat info {};
  ASSERT_EQ(stat(Home().Path("history.qhf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(static_cast<uint64_t>(info.st_size), sizeof(HistoryFileHeader) + saved.UsedBytes());

  HistoryBuffer loaded;
  ASSERT_EQ(loaded.LoadFile(File("history.qhf")), TE_OK);
  EXPECT_EQ(loaded.Capacity(), 8192u);
  ASSERT_EQ(loaded.LineCount(), saved.LineCount());
  // Counts back from the newest line: row -1 is label 699, row -2 is 698. The loop stops at
  // LineCount because fewer than 700 lines survive.
  for (int32_t row = -1; row >= -static_cast<int32_t>(saved.LineCount()); --row) {
    std::vector<CellAttr> attrs(80);
    std::u16string chars(80, u'?');
    loaded.ReadLine(row, chars.data(), attrs.data(), 80);
    ASSERT_EQ(chars.substr(0, 4), Label(700 + row));
    // The last cell shows that the attribute run reaches the row's end.
    ASSERT_EQ(uint32_t{attrs[79].flags}, static_cast<uint32_t>(700 + row) << 20);
  }
  // The loaded ring goes on.
  LabelledRow(u"more", 80).AddTo(loaded);
  EXPECT_EQ(LineText(loaded, -1, 80), u"more");
  EXPECT_EQ(LineText(loaded, -2, 80), Label(699));
}

TEST_F(HistoryFile, OneLineHasItsNewestRecordAtOffsetZero) {
  HistoryBuffer history;
  LabelledRow(u"", 80).AddTo(history);
  const std::string image = history.FileImage();
  // Eight words make the 16 data bytes: length, mark, 0x40 for a line without attributes, a blank,
  // repeat code 3 with count 80, end code 5, and the length again. With a single record, oldest
  // and newest are both offset 0.
  EXPECT_EQ(image, Header(0xE472, 3, 4096, 16, 1, 0, 0) + Words({16, 0xE1A5, 0x40, 0x20, 3, 80, 5, 16}));
}

TEST_F(HistoryFile, MissingFileChangesNothing) {
  HistoryBuffer history = ThreeLines();
  EXPECT_EQ(history.LoadFile(File("absent.qhf")), TE_OK);
  EXPECT_EQ(history.LineCount(), 3u);
}

TEST_F(HistoryFile, EmptyFileOfRecordsEmptiesTheHistory) {
  HistoryBuffer history = ThreeLines();
  // A bare 24-byte header is a valid image of no lines, so it replaces the three lines, unlike an
  // absent file. The temporary string lives until the whole expression ends, which keeps the span
  // valid during the call.
  EXPECT_EQ(history.LoadImage(std::span<const uint8_t>(
                reinterpret_cast<const uint8_t*>(Header(0xE472, 3, 4096, 0, 0, 0, 0).data()), 24)),
            TE_OK);
  EXPECT_EQ(history.LineCount(), 0u);
}

TEST_F(HistoryFile, BadFilesAreRefusedWithTheirCodeAndChangeNothing) {
  const std::string record = Words({16, 0xE1A5, 0x40, 0x20, 3, 80, 5, 16});
  // Each entry departs from a loadable image in its own way. For example, two 16-byte records
  // start at 0 and 16, so a newest offset of 8 falls inside the first; a length of 18 runs past 16
  // bytes of data.
  const struct {
    const char* what;
    std::string content;
    int32_t code;
  } cases[] = {
      {"ten bytes", std::string(10, '\x72'), TE_HIST_INVALID},
      {"foreign magic", Header(0x4B50, 3, 4096, 16, 1, 0, 0) + record, TE_HIST_INVALID},
      {"old version", Header(0xE472, 2, 4096, 16, 1, 0, 0) + record, TE_HIST_WRONGVER},
      {"truncated data", Header(0xE472, 3, 4096, 32, 2, 0, 16) + record, TE_HIST_INVALID},
      {"trailing bytes", Header(0xE472, 3, 4096, 16, 1, 0, 0) + record + "xx", TE_HIST_INVALID},
      {"zero-length record", Header(0xE472, 3, 4096, 16, 1, 0, 0) + Words({0, 0xE1A5, 0, 5, 0, 0, 0, 0}),
       TE_HIST_INVALID},
      {"odd record length", Header(0xE472, 3, 4096, 16, 1, 0, 0) + Words({15, 0xE1A5, 0, 5, 0, 0, 0, 15}),
       TE_HIST_INVALID},
      {"record past the data", Header(0xE472, 3, 4096, 16, 1, 0, 0) + Words({18, 0xE1A5, 0, 5, 0, 0, 0, 18}),
       TE_HIST_INVALID},
      {"trailing length differs", Header(0xE472, 3, 4096, 16, 1, 0, 0) + Words({16, 0xE1A5, 0x40, 0x20, 3, 80, 5, 14}),
       TE_HIST_INVALID},
      {"missing mark", Header(0xE472, 3, 4096, 16, 1, 0, 0) + Words({16, 0xE1A6, 0x40, 0x20, 3, 80, 5, 16}),
       TE_HIST_INVALID},
      {"wrong line count", Header(0xE472, 3, 4096, 16, 2, 0, 0) + record, TE_HIST_INVALID},
      {"newest offset elsewhere", Header(0xE472, 3, 4096, 32, 2, 0, 8) + record + record, TE_HIST_INVALID},
      {"oldest offset not 0", Header(0xE472, 3, 4096, 16, 1, 16, 0) + record, TE_HIST_INVALID},
      {"capacity below the data", Header(0xE472, 3, 8, 16, 1, 0, 0) + record, TE_HIST_INVALID},
      {"capacity beyond any ring", Header(0xE472, 3, 0xFFFFFFF0, 16, 1, 0, 0) + record, TE_HIST_INVALID},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.what);
    Home().WriteFile("bad.qhf", bad.content);
    HistoryBuffer history = ThreeLines();
    EXPECT_EQ(history.LoadFile(File("bad.qhf")), bad.code);
    EXPECT_EQ(history.LineCount(), 3u);
    // The count alone would not reveal three lines with other contents, so the newest text is
    // checked too.
    EXPECT_EQ(LineText(history, -1, 80), Label(2));
  }
}

TEST_F(HistoryFile, LargerRingIsGrownFromTheHeader) {
  HistoryBuffer saved;
  saved.SetCapacity(64 * 1024);
  // At 16 bytes or more a row, 1000 rows cannot fit the 4096 bytes a new buffer starts with, so
  // loading must take the capacity from the header.
  for (int i = 0; i < 1000; ++i) LabelledRow(Label(i), 80).AddTo(saved);
  ASSERT_EQ(saved.SaveFile(File("big.qhf")), TE_OK);
  HistoryBuffer loaded;
  ASSERT_EQ(loaded.LoadFile(File("big.qhf")), TE_OK);
  EXPECT_EQ(loaded.Capacity(), 64u * 1024);
  EXPECT_EQ(loaded.LineCount(), 1000u);
  EXPECT_EQ(LineText(loaded, -1000, 80), Label(0));
}

TEST_F(HistoryFile, SaveIntoAMissingDirectoryCannotOpen) {
  EXPECT_EQ(ThreeLines().SaveFile(File("no/such/dir/history.qhf")), TE_HIST_OPENFAIL);
}

TEST_F(HistoryFile, SaveThatCannotWriteEverythingFailsAndKeepsTheOldFile) {
  HistoryBuffer history = ThreeLines();
  ASSERT_EQ(history.SaveFile(File("history.qhf")), TE_OK);
  const std::string before = ql::testing::TempHome::ReadFile(Home().Path("history.qhf"));

  HistoryBuffer bigger;
  for (int i = 0; i < 100; ++i) LabelledRow(Label(i), 80).AddTo(bigger);
  // Files may grow to 64 bytes only: the write of the new file fails.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Exceeding the size limit raises SIGXFSZ, which by default ends the process; ignored, it lets
  // the write return an error instead.
  const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so the process may raise it again without privileges.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked only after the limit and the signal handler are restored, so
  // that the test's own output is not cut off at 64 bytes.
  const int32_t code = bigger.SaveFile(File("history.qhf"));
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);

  EXPECT_EQ(code, TE_HIST_WRITEFAIL);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(Home().Path("history.qhf")), before);
}

}  // namespace

}  // namespace ql::display::test
