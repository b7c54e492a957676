// WDSF structured fields from the host: their checks and trace lines, the
// selection fields and windows they place, and the TN5250 log around them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "term5250session.h"
#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "term5250/term5250keys.h"
#include "term5250/wdsf.h"

namespace ql::ibm5250::test {
namespace {

// Escape, Write To Display and its two control bytes, the start of most records here. It ends in a
// blank so that orders in hex can be appended directly.
constexpr const char* kWrite = "04 11 00 08 ";

// Gives each test its own temporary directory and names a log file in it, but leaves logging off.
// A test that examines the trace calls LogOn first; the others leave no file behind.
class Wdsf : public Term5250Test {
 protected:
  void Key(int32_t key) { harness.PressKey(key); }
  void SetUp() override {
    // mkdtemp writes the final name into its argument, so the pattern has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/wdsf5250XXXXXX";
    directory_ = mkdtemp(pattern);
    logFile_ = directory_ + "/trace.log";
    Em().Settings5250().cfgLogFile = std::u16string(logFile_.begin(), logFile_.end());
  }
  void TearDown() override {
    // The file goes first, since rmdir removes only an empty directory. When no log was written,
    // remove fails and its result is ignored.
    std::remove(logFile_.c_str());
    rmdir(directory_.c_str());
  }
  void LogOn() { Em().Settings5250().TN5250Log = true; }
  // Returns everything logged so far, across all records of the test, or an empty string when the
  // file does not exist. A search can therefore match a line of an earlier record.
  std::string LogText() const {
    FILE* f = std::fopen(logFile_.c_str(), "rb");
    if (!f) return {};
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    return text;
  }
  std::string directory_, logFile_;
};

TEST_F(Wdsf, MalformedAndUnknownOrdersAreLoggedAndRemovalStillHappens) {
  LogOn();
  // The length 0B is 11: seven bytes up to the entries and one entry of four.
  Record(std::string(kWrite) + "11 01 01 15 00 0B D9 55 00 00 00 01 02 03 04");
  ASSERT_EQ(Em().Constructs().size(), 1u);
  EXPECT_EQ(Em().Constructs()[0]->minors.size(), 1u);
  Record(std::string(kWrite) + "15 00 07 D9 52 00 00 00");
  // An unknown type is reported and leaves the earlier construct in place.
  EXPECT_EQ(Em().Constructs().size(), 1u);
  EXPECT_NE(LogText().find(" < error: unimplemented WDSF type 0x52 >"), std::string::npos);
  // Type 5F with a length of 4 is too short and is reported as such, yet the constructs are gone
  // afterwards: the complaint does not prevent the removal.
  Record(std::string(kWrite) + "15 00 04 D9 5F");
  EXPECT_TRUE(Em().Constructs().empty());
  EXPECT_NE(LogText().find(" < error: WDSF order too small for type 0x5f >"), std::string::npos);
}

TEST_F(Wdsf, ProgrammableMouseButtonsOfFifteenBytesHoldTwoEntries) {
  // Seven fixed bytes and two entries of four make 15, 0F.
  Record(std::string(kWrite) + "15 00 0F D9 55 00 00 00 01 02 03 04 05 06 07 08");
  ASSERT_EQ(Em().Constructs().size(), 1u);
  EXPECT_EQ(Em().Constructs()[0]->minors.size(), 2u);
}

TEST_F(Wdsf, MinorStructureScanStopsAtOverflowAndAtZeroLength) {
  LogOn();
  // Two choices, then one that runs a byte past the order's end.
  Record(std::string(kWrite) + "11 06 0B 15 00 24 D9 50 00 00 00 00 00 00 00 00 00 08 01 03 00 00 00 00 "
                               "06 10 00 00 00 C1 06 10 00 00 00 C2 05 10 00 00");
  ASSERT_EQ(Em().Constructs().size(), 1u);
  EXPECT_EQ(Em().Constructs()[0]->minors.size(), 2u);
  EXPECT_NE(LogText().find("   < error: minor structure overflows data block >"), std::string::npos);
  // The last minor has length 0. A scan that advances by the length would stay on it forever, so
  // it must end there, keeping the one choice before it. The first field is still present, hence
  // index 1.
  Record(std::string(kWrite) + "11 08 0B 15 00 1C D9 50 00 00 00 00 00 00 00 00 00 08 01 03 00 00 00 00 "
                               "06 10 00 00 00 C1 00 10");
  ASSERT_EQ(Em().Constructs().size(), 2u);
  EXPECT_EQ(Em().Constructs()[1]->minors.size(), 1u);
}

TEST_F(Wdsf, ChoiceTextOptionalBytesAndWrongSizedColourTable) {
  LogOn();
  // Flag Byte 1 0x0E: mnemonic offset, AID, two numeric characters; a
  // colour minor of 18 bytes is refused.
  Record(std::string(kWrite) +
         "11 06 0B 15 00 31 D9 50 00 00 00 00 00 00 00 00 00 08 01 03 00 00 00 00 "
         "12 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "0B 10 0E 00 00 01 F1 F2 F3 C1 C2");
  ASSERT_EQ(Em().Constructs().size(), 1u);
  // The casts here are unchecked: the type byte 50 in the record is what makes this construct a
  // selection field, and 10 in the minor what makes it a choice text.
  auto& field = static_cast<WdsfOrder50&>(*Em().Constructs()[0]);
  ASSERT_EQ(field.minors.size(), 1u);
  auto& choice = static_cast<WsdfChoiceTextMinor&>(*field.minors[0]);
  EXPECT_EQ(choice.mnemonicOffset, 0x01);
  EXPECT_EQ(choice.aid, 0xF1);
  EXPECT_EQ(choice.numeric1, 0xF2);
  EXPECT_EQ(choice.numeric2, 0xF3);
  // The optional bytes come off the front of the text. Of the 11 bytes, 5 are fixed and 4
  // optional, which leaves C1 C2.
  EXPECT_EQ(choice.text, (std::vector<uint8_t>{0xC1, 0xC2}));
  // The default stays, and the choice behind the refused minor was still read, so a wrong size
  // costs that one minor and not the rest of the field.
  EXPECT_EQ(field.colours[3], 0x20);
  EXPECT_NE(LogText().find(" < error: minor structure 0x01 unexpected size >"), std::string::npos);
}

TEST_F(Wdsf, ChoiceTextWithFlagByteOneBitZeroCarriesOnlyTheFirstNumericCharacter) {
  // The choice has 10 bytes: 5 fixed, one numeric character and 4 of text. Were a second numeric
  // character taken, C1 would be missing from the text.
  Record(std::string(kWrite) + "11 06 0B 15 00 1E D9 50 00 00 00 00 00 00 00 00 00 08 01 03 00 00 00 00 "
                               "0A 10 01 00 00 F1 C1 C2 C3 C4");
  ASSERT_EQ(Em().Constructs().size(), 1u);
  auto& field = static_cast<WdsfOrder50&>(*Em().Constructs()[0]);
  ASSERT_EQ(field.minors.size(), 1u);
  auto& choice = static_cast<WsdfChoiceTextMinor&>(*field.minors[0]);
  EXPECT_EQ(choice.numeric1, 0xF1);
  EXPECT_EQ(choice.numeric2, 0x00);
  EXPECT_EQ(choice.mnemonicOffset, 0x00);
  EXPECT_EQ(choice.aid, 0x00);
  EXPECT_EQ(choice.text, (std::vector<uint8_t>{0xC1, 0xC2, 0xC3, 0xC4}));
}

TEST_F(Wdsf, ColourMinorOfEighteenOrTwentyBytesKeepsTheDefaultColours) {
  LogOn();
  // One size on either side of the accepted one, so that a check for a minimum or a maximum alone
  // would let one of them through.
  for (const int size : {18, 20}) {
    std::string colours;
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", size);
    colours = std::string(hex) + " 01";
    // Every colour byte 0x3A: a table that were taken would show it.
    for (int i = 2; i < size; ++i) colours += " 3A";
    // The total is 20 fixed bytes, the colour minor and a choice of 7: 45, 2D, for size 18 and 47,
    // 2F, for size 20. The buffer can be reused because the first number has already been copied
    // into the string.
    std::snprintf(hex, sizeof hex, "%02X", 20 + size + 7);
    Record(std::string(kWrite) + "11 06 0B 15 00 " + hex + " D9 50 00 00 00 00 00 00 00 00 00 08 01 03 00 00 00 00 " +
           colours + " 07 10 00 00 00 C1 C2");
    ASSERT_FALSE(Em().Constructs().empty()) << size;
    // Takes the newest construct, which is the field of this round whether or not the one before
    // it is still listed.
    auto& field = static_cast<WdsfOrder50&>(*Em().Constructs().back());
    EXPECT_EQ(field.colours[3], 0x20) << size;
    EXPECT_EQ(field.minors.size(), 1u) << size;
  }
  const std::string text = LogText();
  const std::string error = " < error: minor structure 0x01 unexpected size >";
  const size_t first = text.find(error);
  ASSERT_NE(first, std::string::npos);
  // Searching on from just past the first match requires a second line, one for each size.
  EXPECT_NE(text.find(error, first + 1), std::string::npos) << "both sizes are refused";
}

TEST_F(Wdsf, SelectionFieldPlacesChoicesInRowsAndClearsAllButTheLast) {
  Record(std::string(kWrite) + "11 06 0B 15 00 30 D9 50 00 00 00 00 00 00 00 00 00 08 02 03 00 00 00 00 "
                               "07 10 00 00 00 C1 C2 07 10 00 00 00 C1 C2 07 10 00 00 00 C1 C2 "
                               "07 10 00 00 00 C1 C2");
  ASSERT_EQ(Em().Constructs().size(), 1u);
  auto& field = static_cast<WdsfOrder50&>(*Em().Constructs()[0]);
  EXPECT_EQ(field.top, 5);
  EXPECT_EQ(field.bottom, 6);
  EXPECT_EQ(field.left, 10);
  EXPECT_EQ(field.right, 38);
  // Row, first and last column of each choice. Eight text columns and two more make a step of 10,
  // so the choices start at 10, 20 and 30. The third ends at 38, at the field's right edge, and
  // the fourth wraps to the next row.
  const int expected[4][3] = {{5, 10, 19}, {5, 20, 29}, {5, 30, 38}, {6, 10, 19}};
  for (int i = 0; i < 4; ++i) {
    auto& choice = static_cast<WsdfChoiceTextMinor&>(*field.minors[static_cast<size_t>(i)]);
    EXPECT_EQ(choice.choiceRow, expected[i][0]) << i;
    EXPECT_EQ(choice.choiceFirst, expected[i][1]) << i;
    EXPECT_EQ(choice.choiceLast, expected[i][2]) << i;
  }
  // Table positions are row times 80 plus column, so this is the field's first cell.
  EXPECT_EQ(Entry(5 * 80 + 10).flags, 0);
}

TEST_F(Wdsf, WindowBorderAndAttributeCells) {
  Record(std::string(kWrite) + "11 03 06 15 00 09 D9 51 00 00 00 03 14");
  ASSERT_EQ(Em().Constructs().size(), 1u);
  auto& window = *Em().Constructs()[0];
  // The address 03 06 is row 2, column 5 counted from 0. The window has 3 rows and 20 columns
  // inside: with a border row above and below it covers rows 2 to 6.
  EXPECT_EQ(window.top, 2);
  EXPECT_EQ(window.bottom, 6);
  EXPECT_EQ(window.left, 6);
  EXPECT_EQ(window.right, 29);
  // An attribute stands on both sides of each vertical border. From left to right: 5, the border
  // at 6, 7, the 20 inner columns 8 to 27, 28, the border at 29, and 30.
  for (int column : {5, 7, 28, 30}) EXPECT_EQ(Entry(3 * 80 + column).flags, 0x20) << column;
  Record(std::string(kWrite) + "11 03 06 15 00 07 D9 59 00 00 00");
  EXPECT_TRUE(Em().Constructs().empty());
  // Removing the window drops the construct but leaves its attribute cells in the table.
  EXPECT_EQ(Entry(3 * 80 + 5).flags, 0x20);
}

TEST_F(Wdsf, LogFileCollectsByteLinesPerPacketWithOwnerOnlyMode) {
  Record("04 11 00 08 C1 C2");
  EXPECT_TRUE(Em().Log().Lines().empty());
  struct stat st {};
  // With logging off nothing is collected and the file is not even created.
  EXPECT_NE(stat(logFile_.c_str(), &st), 0);
  LogOn();
  Record("04 11 00 08 C1 C2 C3 C4 C5 05");
  const std::string text = LogText();
  const size_t started = text.find("Packet Started");
  const size_t finished = text.find("< Packet Finished >");
  ASSERT_NE(started, std::string::npos);
  ASSERT_NE(finished, std::string::npos);
  // A byte line for each of the 10 data bytes.
  int byteLines = 0;
  // Counts separators between the start and finish marks. Other lines there might contain one too,
  // so the result is compared as a lower bound.
  for (size_t at = text.find(" | ", started); at != std::string::npos && at < finished; at = text.find(" | ", at + 1)) {
    ++byteLines;
  }
  EXPECT_GE(byteLines, 10);
  EXPECT_NE(text.find(" unexpected byte          05 |"), std::string::npos);
  ASSERT_EQ(stat(logFile_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}


TEST_F(Wdsf, PushButtonIsCentredAndFramedOnce) {
  Record(std::string(kWrite) + "11 0B 01 15 00 1B D9 50 00 00 00 41 00 00 00 00 00 0A 01 01 00 00 00 00 "
                               "07 10 00 00 00 D6 D2");
  // The two letters sit in the middle of ten columns, with four blanks on each side. The text
  // starts at column 1, one past the field's own address.
  EXPECT_EQ(Cells(10, 1, 10), u"    OK    ");
  const auto frames = [&] {
    int n = 0;
    // Adds up the messages since the start of the test, so the second check allows at most one
    // more than the first.
    for (const auto& m : harness.KernelMessages()) n += m.first == kKernelMsgAddGraphicsItem;
    return n;
  };
  EXPECT_EQ(frames(), 1);
  // A redraw keeps the frame the kernel numbered.
  Record(std::string(kWrite) + "11 01 01");
  EXPECT_LE(frames(), 2);
}

TEST_F(Wdsf, WindowTitlesAlignAndTheLaterOneWins) {
  struct Case {
    const char* flags;
    // The indexes follow from 20 inner columns at 2 to 21: a two-letter title is centred at 2 +
    // (20 - 2) / 2 = 11, set right at 20 and set left at 2.
    int position;
  } cases[] = {{"00", 11}, {"40", 20}, {"80", 2}};
  for (const Case& c : cases) {
    // A 5-byte title is dropped, of two titles the later one is shown.
    Record(std::string(kWrite) + "11 03 06 15 00 1E D9 51 00 00 00 03 14 05 10 00 00 00 08 10 00 00 00 00 C1 C1 08 10 " +
           c.flags + " 00 00 00 C1 C2");
    // Nothing is cleared between the rounds, so a count of 1 means that a window at the same place
    // replaces the one before.
    ASSERT_EQ(Em().Constructs().size(), 1u) << c.flags;
    auto& window = static_cast<WdsfOrder51&>(*Em().Constructs()[0]);
    EXPECT_EQ(window.minors.size(), 2u);
    EXPECT_EQ(window.topLine[static_cast<size_t>(c.position)], u'A') << c.flags;
    // The earlier title is "AA" and the later one "AB", so the second letter shows which of them
    // was drawn.
    EXPECT_EQ(window.topLine[static_cast<size_t>(c.position + 1)], u'B') << c.flags;
  }
}

TEST_F(Wdsf, WindowAtTheRightEdgeIsCut) {
  Record(std::string(kWrite) + "11 03 47 15 00 09 D9 51 00 00 00 03 14");
  auto& window = *Em().Constructs()[0];
  EXPECT_EQ(window.left, 71);
  // Uncut, the window would run 24 columns from 71 to 94. It ends at the last column, with its
  // border there and the attribute before it at 78.
  EXPECT_EQ(window.right, 79);
  EXPECT_EQ(Entry(3 * 80 + 78).flags, 0x20);
  // The part that is cut off must not continue at the start of the next row.
  EXPECT_EQ(Entry(4 * 80 + 0).flags, 0);
  EXPECT_EQ(Cells(3, 79, 1), u"\u2502");
}

TEST_F(Wdsf, CursorInASelectionFieldIsHiddenAndChoiceColoured) {
  // A field at row 4, column 1 with three choices on one row.
  Record(std::string(kWrite) + "11 05 02 15 00 26 D9 50 00 00 00 00 00 00 00 00 00 04 01 03 00 00 00 00 "
                               "06 10 00 00 00 C1 06 10 00 00 00 C2 06 10 00 00 00 C3 "
                               "11 01 01 1D 40 00 20 00 05");
  EXPECT_EQ(Entry(4 * 80 + 1).flags, 0x40);
  const CellAttr normal = Em().AttributeLookup(0);
  const CellAttr cursorOn = Em().AttributeLookup(1);
  // Choices start every six columns, at 1, 7 and 13, so column 13 belongs to the third one. The
  // checks below compare it with the first, which has to keep the normal colour.
  Em().MoveCursorTo(4, 13);
  CursorDetailsRecord details{};
  Em().Screen().ReadCursorDetails(details);
  EXPECT_EQ(details.visible, 0);
  EXPECT_EQ(harness.Attr(4, 13).colour2, cursorOn.colour2);
  EXPECT_EQ(harness.Attr(4, 2).colour2, normal.colour2);
  ClearSent();
  Key(kKeyEnter);
  const auto sent = SentRecords();
  ASSERT_EQ(sent.size(), 1u);
  // Behind the AID F1 come the field's address and the choice: row 4 + 1, column 1 + 2, and 22 for
  // the third choice, numbered from 0 on top of 20.
  EXPECT_NE(sent[0].find(HexBytes("F1 11 05 03 00 22")), std::string::npos);
  Em().SoftReset();
  // Leaving the field brings back both the visible cursor and the choice's normal colour.
  Em().MoveCursorTo(0, 1);
  Em().Screen().ReadCursorDetails(details);
  EXPECT_EQ(details.visible, 1);
  EXPECT_EQ(harness.Attr(4, 13).colour2, normal.colour2);
}

TEST_F(Wdsf, TabStopsAfterTheMarkerAndBackTabOnIt) {
  Record(std::string(kWrite) + "11 05 02 15 00 1A D9 50 00 00 00 00 00 00 00 00 00 04 01 03 00 00 00 00 "
                               "06 10 00 00 00 C1 11 01 01 1D 40 00 20 00 05");
  Em().MoveCursorTo(0, 1);
  Key(kKeyFieldAdvance);
  EXPECT_EQ(harness.Cursor(), (std::pair<int32_t, int32_t>{4, 2}));
  // Back Tab finds the marker; the cursor then stands on the choice's text.
  Em().MoveCursorTo(0, 1);
  // Position 321 is the marker itself. Searching backwards from the first input field wraps round
  // to the selection field, and the key handling then moves one cell on to the text.
  EXPECT_EQ(Em().PreviousInputPosition(), 4 * 80 + 1);
  Key(kKeyFieldBackspace);
  EXPECT_EQ(harness.Cursor(), (std::pair<int32_t, int32_t>{4, 2}));
}

TEST_F(Wdsf, ClickingAPushButtonSendsEnterWithTheSelection) {
  Record(std::string(kWrite) + "11 0B 01 15 00 22 D9 50 00 00 00 41 00 00 00 00 00 06 01 02 00 00 00 00 "
                               "07 10 00 00 00 D6 D2 07 10 00 00 00 D5 D6");
  ClearSent();
  MouseClickRecord click{};
  click.type = 1;
  // Counted from 0: address 0B 01 is row 10, column 0. The buttons take columns 1 to 6 and 9 to
  // 14, so column 12 hits the second, which is answered as 21.
  click.row = 10;
  click.column = 12;
  harness.Message(kEmMsgMouseClick, 0, &click);
  const auto sent = SentRecords();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find(HexBytes("F1 11 0B 02 00 21")), std::string::npos);
}

TEST_F(Wdsf, APasswordTypedIntoANonDisplayFieldIsLoggedAsStars) {
  LogOn();
  // One non-display input field at row 2, the cursor in it, then Read MDT.
  Record("04 11 00 08 11 02 01 1D 40 00 27 00 06 11 03 01 20 13 02 02 04 52 00 00");
  Em().SetCursorFromPoint(2, 2);
  harness.Type(u"QZQZ");
  Key(kKeyEnter);
  ASSERT_EQ(SentRecords().size(), 1u);
  // The host must receive the typed characters unchanged; the stars apply to the log alone.
  EXPECT_NE(SentRecords()[0].find(HexBytes("D8 E9 D8 E9")), std::string::npos) << ::testing::PrintToString(SentRecords()[0]) << harness.Cursor().first << harness.Cursor().second << Row(1);
  Em().SoftReset();
  const std::string text = LogText();
  EXPECT_NE(text.find("** | **"), std::string::npos);
  EXPECT_EQ(text.find("d8 | "), std::string::npos);
  EXPECT_EQ(text.find("e9 | "), std::string::npos);
}

TEST_F(Wdsf, FlagByteTwoDecidesWhereTheMinorStructuresStart) {
  LogOn();
  struct Case {
    const char* flag2;
    const char* extra;
    const char* totalRows;
  } cases[] = {
      {"00", "", "  Total rows                : 0x00000000"},
      {"80", "05 00 00 00 02 00 00 00 ", "  Total rows                : 0x00000005"},
  };
  for (const Case& c : cases) {
    const std::string extra = c.extra;
    // Each extra byte is written as two digits and a blank, so dividing by 3 gives the byte count.
    // The lengths are 26, 1A, without the extra bytes and 34, 22, with all eight.
    const int length = 20 + static_cast<int>(extra.size() / 3) + 6;
    char lengthHex[8];
    std::snprintf(lengthHex, sizeof lengthHex, "%02X", length);
    Record(std::string(kWrite) + "11 06 0B 15 00 " + lengthHex + " D9 50 00 " + c.flag2 +
           " 00 00 00 00 00 00 00 08 01 03 00 00 00 00 " + extra + "06 10 00 00 00 C1");
    ASSERT_FALSE(Em().Constructs().empty()) << c.flag2;
    auto& field = static_cast<WdsfOrder50&>(*Em().Constructs().back());
    ASSERT_EQ(field.minors.size(), 1u) << c.flag2;
    // The one choice is found in both cases. If the eight bytes were not skipped, the scan would
    // start on 05 00 and miss it.
    EXPECT_EQ(static_cast<WsdfChoiceTextMinor&>(*field.minors[0]).text, std::vector<uint8_t>{0xC1}) << c.flag2;
    // The four bytes 05 00 00 00 appear as 0x00000005, so the lowest byte comes first.
    EXPECT_NE(LogText().find(c.totalRows), std::string::npos) << c.flag2;
  }
  EXPECT_NE(LogText().find(" < end Define Selection Field - type 0x50 >"), std::string::npos);
}

TEST_F(Wdsf, CursorKeysGoFromChoiceToChoice) {
  // Three choices of four columns at row 4 from column 1: texts at 2-5,
  // 8-11 and 14-17.
  Record(std::string(kWrite) + "11 05 02 15 00 26 D9 50 00 00 00 00 00 00 00 00 00 04 01 03 00 00 00 00 "
                               "06 10 00 00 00 C1 06 10 00 00 00 C2 06 10 00 00 00 C3");
  // Start position, key and expected cursor. Right from the last choice goes one past its text, to
  // 18; Left from the first skips the marker at 1 and lands on 0; Up from below goes to the start
  // of the choice, column 2, and not straight up to 3.
  struct Case {
    int row, column;
    int32_t key;
    std::pair<int32_t, int32_t> expected;
  } cases[] = {
      {4, 2, kKeyRight, {4, 8}},
      {4, 8, kKeyRight, {4, 14}},
      {4, 14, kKeyRight, {4, 18}},
      {4, 8, kKeyLeft, {4, 2}},
      {4, 2, kKeyLeft, {4, 0}},
      {5, 3, kKeyUp, {4, 2}},
  };
  for (const Case& c : cases) {
    // The cursor is placed anew for each case, so no case depends on where the previous one ended.
    Em().MoveCursorTo(c.row, c.column);
    Key(c.key);
    EXPECT_EQ(harness.Cursor(), c.expected) << c.row << "," << c.column << " key " << c.key;
  }
}

}  // namespace
}  // namespace ql::ibm5250::test
