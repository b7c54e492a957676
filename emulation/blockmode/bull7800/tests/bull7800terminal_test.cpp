// The terminal's behaviours a script cannot show: settings loaded and saved,
// the 72-row memory, the trace of what it does not know or carry out, the
// end of record after each block, breaks, the end of a transmission wait,
// and the keyboard running through the module's own tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/commsmessages.h"
#include "api/moduleexports.h"
#include "blockstore/fieldlist.h"
#include "blockstore/memory.h"
#include "bull7800/bull7800charsets.h"
#include "bull7800/bull7800keys.h"
#include "bull7800harness.h"
#include "emulbase/emulsession.h"
#include "framework/debuglog.h"
#include "testing/temphome.h"

namespace ql::bull::test {
namespace {

class Bull7800TerminalTest : public ql::testing::TempHomeTest {
 protected:
  void Load(Bull7800Harness& t, const std::string& content) {
    const std::string name = "session" + std::to_string(++files_) + ".qlc";
    Home().WriteFile(name, content);
    t.Session().Load(Home().WidePath(name).c_str(), 0, 0);
  }
  std::string Status(const Bull7800Harness& t) const { return t.Line(t.Terminal().StatusLine().Row()); }
  // The end of the kernel's transmission wait.
  static void OutputSent(Bull7800Harness& t) { t.Session().Notify(kEmNotifyOutputSent, 0, 0); }

 private:
  int files_ = 0;
};

int32_t EndOfRecordMarks(Bull7800Harness& t) {
  int32_t marks = 0;
  for (const auto& [id, argument] : t.Kernel().commsMessages) marks += id == kCmMsgEndOfRecord ? 1 : 0;
  return marks;
}

TEST_F(Bull7800TerminalTest, LoadedDefaultsTurnTheInsertFlagOnForTheStatusReply) {
  Bull7800Harness t;
  Load(t, "[BULL7800]\r\n");
  t.Feed("\x05");
  EXPECT_EQ(t.Sent(), "730G   PK\x03");
  EXPECT_EQ(EndOfRecordMarks(t), 1);
}

TEST_F(Bull7800TerminalTest, AShortEnquiryIdIsFilledWithSpacesAndALongOneCut) {
  Bull7800Harness t;
  Load(t, "[BULL7800]\r\nEnquiryID=AB\r\nETXTerminator=4\r\n");
  t.Feed("\x05");
  EXPECT_EQ(t.Sent(), "AB     PK\x04");
  t.Terminal().Active().EnquiryID = u"ABCDEFG";
  t.Feed("\x05");
  EXPECT_EQ(t.Sent().substr(10, 4), "ABCD");
}

// The host's text reaches the page through the session's map: as it came
// while the map shows printable ASCII as itself, mapped when a map the
// session selected does not (the line graphics set over the ASCII codes),
// and mapped from the first character outside ASCII of a run on.
TEST_F(Bull7800TerminalTest, TheHostsTextGoesThroughTheSessionsMap) {
  Bull7800Harness t;
  t.Terminal().Configuration().Display8Bit = true;
  t.Terminal().Configuration().Strip8thBit = false;
  t.Terminal().ApplySettings();
  t.Feed("AK\xe9K~");
  EXPECT_EQ(t.Char(0, 0), u'A');
  EXPECT_EQ(t.Char(0, 1), u'K');
  EXPECT_EQ(t.Char(0, 2), u'\u00e9');
  EXPECT_EQ(t.Char(0, 3), u'K');
  t.Session().SelectCharMap(*t.Terminal().CharMaps()[kLineGraphicsSet], 0, false);
  t.Feed("\x1b[002001fAK\xe9K~");
  EXPECT_EQ(t.Char(1, 0), u'\ue35e');
  EXPECT_EQ(t.Char(1, 1), u'\u253c');
  EXPECT_EQ(t.Char(1, 2), u'\u00e9');
  EXPECT_EQ(t.Char(1, 3), u'\u253c');
  EXPECT_EQ(t.Char(1, 4), u'~');
  // A map that keeps ASCII but changes an eight-bit code: a run holding it
  // is mapped, the ASCII runs around it go as they came.
  TWideCharMap accented;
  accented.Assign(*t.Terminal().CharMaps()[kStandardSet]);
  accented.SetValue(0xe9, u'\u00c9');
  t.Session().SelectCharMap(accented, 0, false);
  t.Feed("\x1b[003001fAK\xe9K~");
  EXPECT_EQ(t.Char(2, 0), u'A');
  EXPECT_EQ(t.Char(2, 2), u'\u00c9');
  EXPECT_EQ(t.Char(2, 3), u'K');
  EXPECT_EQ(t.Disagreement(), "");
}

// Every clear shows the standard set as it is then: after the session's
// map changed behind the module, and after the set itself changed where a
// reload of the maps writes it, as after clears that changed nothing.
TEST_F(Bull7800TerminalTest, EachClearShowsTheStandardSetAsItIsThen) {
  Bull7800Harness t;
  t.Feed("\x1b`\x1b`K");
  EXPECT_EQ(t.Char(0, 0), u'K');
  t.Session().SelectCharMap(*t.Terminal().CharMaps()[kLineGraphicsSet], 0, false);
  t.Feed("\x1b`K");
  EXPECT_EQ(t.Char(0, 0), u'K') << "the session's map changed since the last clear";
  t.Feed("\x1b" "2K\x1b" "3\x1b`K");
  EXPECT_EQ(t.Char(0, 0), u'K') << "graphics mode between clears";
  t.Terminal().CharMaps()[kStandardSet]->SetValue(u'K', u'\u00c9');
  t.Feed("K\x1b`\x1b`K");
  EXPECT_EQ(t.Char(0, 0), u'\u00c9') << "the standard set changed since the last clear";
  t.Terminal().CharMaps()[kStandardSet]->SetValue(u'K', u'K');
  t.Session().SetDisplayChar('K', u'Z');
  t.Feed("\x1b`K");
  EXPECT_EQ(t.Char(0, 0), u'K') << "one code shown otherwise since the last clear";
  EXPECT_EQ(t.Disagreement(), "");
}

TEST_F(Bull7800TerminalTest, SaveAfterTheHostsRollModeSavesIt) {
  Bull7800Harness t;
  Load(t, "[BULL7800]\r\n");
  t.Feed("\x1br");
  Home().WriteFile("saved.qlc", "");
  t.Session().Save(Home().WidePath("saved.qlc").c_str());
  const std::string saved = Home().ReadFile(Home().Path("saved.qlc"));
  EXPECT_NE(saved.find("RollMode=1"), std::string::npos) << saved;
  Bull7800Harness again;
  Load(again, saved);
  EXPECT_TRUE(again.Terminal().Active().RollMode);
}

TEST_F(Bull7800TerminalTest, TwoRepliesInOneHostBlockLeaveTogetherWithOneEndOfRecord) {
  Bull7800Harness t;
  t.Feed("\x02\x05\x1b[{");
  EXPECT_EQ(t.Sent(), "");
  EXPECT_EQ(EndOfRecordMarks(t), 0);
  t.Feed("\x03");
  EXPECT_EQ(t.Sent(), "730G   PC\x03\x1b[{0000C3\x03");
  EXPECT_EQ(EndOfRecordMarks(t), 1);
  t.Feed("\x03");
  EXPECT_EQ(EndOfRecordMarks(t), 1) << "an empty buffer sends nothing at ETX";
}

TEST_F(Bull7800TerminalTest, TheEndOfTheWaitUnlocksTheKeyboardAndShowsReady) {
  Bull7800Harness t;
  t.Feed("\x05");
  EXPECT_TRUE(t.Terminal().KeyboardLocked());
  EXPECT_EQ(Status(t).substr(0, 20), std::string(20, ' '));
  OutputSent(t);
  EXPECT_FALSE(t.Terminal().KeyboardLocked());
  EXPECT_EQ(Status(t).substr(0, 20), "READY               ");
  // A message in force keeps the keyboard locked through the wait's end.
  t.Feed("\x1b[y\x1bsX");
  OutputSent(t);
  EXPECT_FALSE(t.Terminal().KeyboardLocked()) << "the status reply cleared the error";
  t.Feed("\x1bsX");
  t.Feed("\x05");
  t.Feed("\x1bsX");
  OutputSent(t);
  EXPECT_TRUE(t.Terminal().KeyboardLocked());
}

TEST_F(Bull7800TerminalTest, BreakWhileLockedSendsABreakWithoutTheBell) {
  Bull7800Harness t;
  t.Feed("\x1b[X");
  ASSERT_TRUE(t.Terminal().KeyboardLocked());
  EXPECT_EQ(Status(t).substr(0, 20), "KEYBOARD LOCKED     ");
  const int32_t bells = t.Bells();
  t.PressKey(kKeyBreak);
  EXPECT_EQ(t.Kernel().breaks, 1);
  EXPECT_EQ(t.Bells(), bells);
  t.PressKey(kKeyHome);
  EXPECT_EQ(t.Bells(), bells + 1) << "another key rings while locked";
  EXPECT_EQ(t.Sent(), "");
}

TEST_F(Bull7800TerminalTest, TheSegmentsOfThe72RowMemoryFollowTheCursorAddress) {
  Bull7800Harness t;
  Load(t, "[BULL7800]\r\n72LineScroll=1\r\n");
  ASSERT_EQ(t.Store().Memory()->Rows(), 72);
  t.Feed("\x1b[2s\x1b[2s");
  ASSERT_EQ(t.Store().CurrentWindow()->MemoryTop(), 48);
  t.Feed("\x1b[2s");
  const int32_t bells = t.Bells();
  EXPECT_EQ(t.Store().CurrentWindow()->MemoryTop(), 48);
  // Row 23 lies two segments back.
  t.Feed("\x1b" "f!7X");
  EXPECT_EQ(t.Store().CurrentWindow()->MemoryTop(), 0);
  EXPECT_EQ(t.Char(23, 1), u'X');
  EXPECT_EQ(Status(t).substr(72), "024 003");
  // Row 50 two segments on, and back one.
  t.Feed("\x1b[051001fY\x1b[3s");
  EXPECT_EQ(t.Store().CurrentWindow()->MemoryTop(), 24);
  EXPECT_EQ(t.Bells(), bells);
  EXPECT_EQ(t.Disagreement(), "");
}

// The field commands write at the cursor of the module's window, which
// must be the store's current one through every reset and resize.
TEST_F(Bull7800TerminalTest, TheModulesWindowStaysTheStoresCurrentOne) {
  Bull7800Harness t;
  const auto expectCurrent = [&t](const char* after) {
    ASSERT_NE(t.Store().CurrentWindow(), nullptr) << after;
    EXPECT_EQ(t.Store().Window(t.Terminal().WindowSlot()), t.Store().CurrentWindow()) << after;
  };
  expectCurrent("start");
  t.Feed("\x1b" "c\x1b`");
  expectCurrent("reset and clear");
  Load(t, "[BULL7800]\r\n72LineScroll=1\r\n");
  ASSERT_EQ(t.Store().Memory()->Rows(), 72);
  expectCurrent("the 72-row memory");
  t.Feed("\x1b[2s\x1b[2s\x1b[3s");
  expectCurrent("segment moves");
  Load(t, "[BULL7800]\r\n72LineScroll=0\r\n");
  ASSERT_EQ(t.Store().Memory()->Rows(), 24);
  expectCurrent("the 24-row memory again");
  EXPECT_EQ(t.Store().Options().windowCount, 1) << "one slot, so its window is the current one";
  t.Terminal().Stop();
  EXPECT_EQ(t.Store().CurrentWindow(), nullptr);
  EXPECT_EQ(t.Store().Window(t.Terminal().WindowSlot()), nullptr);
  t.Terminal().Start();
  expectCurrent("a second start");
  t.Feed("\x1b[005011f\x1bsIab");
  EXPECT_EQ(t.Shown(4).substr(10), "ab");
}

// ESC s puts the host's field at the cursor's memory position in every
// segment (a second letter there changes that field), whole and byte by byte.
TEST_F(Bull7800TerminalTest, AFieldLetterDefinesAtTheCursorInEverySegment) {
  struct Case {
    const char* name;
    std::string bytes;
    int32_t row;
    int32_t column;
  };
  const Case cases[] = {
      {"FirstSegment", "\x1b[005011f\x1bsI", 4, 10},
      {"SecondSegment", "\x1b[030001f\x1bsR", 29, 0},
      {"ThirdSegmentTwoOn", "\x1b[060041fab\x1bs_", 59, 42},
      {"TwoSegmentsBack", "\x1b[2s\x1b[2s\x1b" "f!7cd\x1bsI", 23, 3},
      {"AfterTheLastColumn", "\x1b[040061f01234567890123456789\x1bsR", 40, 0},
  };
  for (const Case& c : cases) {
    for (const bool byteByByte : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (byteByByte ? " byte by byte" : " whole"));
      Bull7800Harness t;
      Load(t, "[BULL7800]\r\n72LineScroll=1\r\nRollMode=0\r\n");
      const std::string bytes = "\x1b`" + c.bytes + "\x1bsB";
      if (byteByByte)
        t.FeedByteByByte(bytes);
      else
        t.Feed(bytes);
      const block::BlockFieldList& fields = t.Store().Memory()->Fields();
      const block::BlockField* field = fields.StartingAt(1, c.row, c.column);
      ASSERT_NE(field, nullptr);
      EXPECT_FALSE(field->implicit);
      int32_t hostFields = 0;
      for (const block::BlockField* each = fields.First(1); each; each = each->NextInList())
        hostFields += each->implicit ? 0 : 1;
      EXPECT_EQ(hostFields, 1) << "the second letter changed the first one's field";
      EXPECT_EQ(t.Disagreement(), "");
    }
  }
  // Past the last column of the memory's last row (no roll) there is no
  // cell to step to.
  for (const bool byteByByte : {false, true}) {
    SCOPED_TRACE(byteByByte ? "the last row byte by byte" : "the last row whole");
    Bull7800Harness t;
    Load(t, "[BULL7800]\r\n72LineScroll=1\r\nRollMode=0\r\n");
    const std::string bytes = "\x1b`\x1b[072061f01234567890123456789\x1bsI";
    if (byteByByte)
      t.FeedByteByByte(bytes);
    else
      t.Feed(bytes);
    EXPECT_EQ(t.Terminal().Message(), kDataOverflow);
    for (const block::BlockField* each = t.Store().Memory()->Fields().First(1); each; each = each->NextInList())
      EXPECT_TRUE(each->implicit) << each->startRow << " " << each->startColumn;
    EXPECT_EQ(t.Disagreement(), "");
  }
}

void RecordLine(DWORD, WORD, const char16_t*, const char16_t*, const char16_t* text, void* context) {
  static_cast<std::vector<std::u16string>*>(context)->push_back(text);
}

TEST_F(Bull7800TerminalTest, UnknownAndNotCarriedOutCommandsAreTraced) {
  Bull7800Harness t;
  std::vector<std::u16string> lines;
  TDebugLog* log = t.Session().TraceLog();
  ASSERT_NE(log, nullptr);
  log->SetToDebugger(true);
  log->AddListener(RecordLine, &lines);
  t.Feed("a\x1b" "3b\x1b[0p\x1bI");
  log->RemoveListener(RecordLine, &lines);
  std::u16string all;
  for (const auto& line : lines) all += line;
  EXPECT_NE(all.find(u"<Error in CMD_MAIN: \x1b" u"3>"), std::u16string::npos);
  EXPECT_NE(all.find(u"<Command not implemented: PDS - PRINT DATA SPACE>"), std::u16string::npos);
  EXPECT_NE(all.find(u"<Command not implemented: TNB - TRANSMIT NEXT BLOCK>"), std::u16string::npos);
  EXPECT_EQ(t.Shown(0), "ab");
}

TEST_F(Bull7800TerminalTest, TextModeRunsTypedTextAndKeysThroughTheTerminal) {
  Bull7800Harness t;
  t.Feed("\x1b[l");
  t.Type(u"abc");
  t.PressKey(kKeyLeftArrow);
  t.Type(u"X");
  t.Feed("");
  EXPECT_EQ(t.Shown(0), "abX");
  EXPECT_EQ(t.Sent(), "") << "nothing typed reaches the host";
  // Transmit: from the text start (the first typed character) to the cursor.
  t.PressKey(kKeyTransmit);
  t.Feed("");
  EXPECT_EQ(t.Sent(), "abX\x03");
}

TEST_F(Bull7800TerminalTest, CharacterModeSendsTypedTextAndShowsItOnlyWithoutEchoplex) {
  Bull7800Harness t;
  t.Type(u"ab");
  t.Feed("");
  EXPECT_EQ(t.Sent(), "ab");
  EXPECT_EQ(t.Shown(0), "") << "the host's echo shows it";
  t.Feed("\x1bl");
  t.Type(u"cd");
  t.Feed("");
  EXPECT_EQ(t.Sent(), "abcd");
  EXPECT_EQ(t.Shown(0), "cd");
}

TEST_F(Bull7800TerminalTest, LocalModeDropsTheHostAndKeepsTheKeyboardLocal) {
  Bull7800Harness t;
  t.PressKey(kKeyLocal);
  EXPECT_NE(Status(t).find("LOCAL "), std::string::npos);
  t.Feed("host");
  t.Type(u"typed");
  t.Feed("");
  EXPECT_EQ(t.Shown(0), "typed");
  EXPECT_EQ(t.Sent(), "");
  t.PressKey(kKeyLocal);
  EXPECT_EQ(Status(t).find("LOCAL "), std::string::npos);
  // The host's text is back, bit 7 still stripped, also once the session
  // dropped the filter's pass table (as a parser reset does).
  t.Feed("\xC1" "B");
  t.Session().SetFilterPassTable(nullptr);
  t.Feed("c\xC4");
  EXPECT_EQ(t.Shown(0), "typedABcD");
}

TEST_F(Bull7800TerminalTest, TransmitOnReturnSendsTheTextAndMovesAsTheEchoWould) {
  Bull7800Harness t;
  t.Feed("\x1b[l\x1b[B");
  t.Type(u"hi ");
  t.Feed("");
  t.PressKey(kKeyReturn);
  EXPECT_EQ(t.Sent(), "hi \r") << "trailing blanks kept";
  t.Feed("");
  EXPECT_EQ(t.Cursor(), std::make_pair(0, 0));
}

TEST_F(Bull7800TerminalTest, AFormFieldLeftEmptyStopsTheTransmissionOnIt) {
  Bull7800Harness t;
  // Text mode, an entry-required field at row 2, column 9 (ESC s E defines
  // it), then form mode.
  t.Feed("\x1b[l\x1b[003010f\x1bsE\x1b[h");
  t.Feed("\x1bi");
  EXPECT_EQ(t.Sent(), "");
  EXPECT_EQ(Status(t).substr(0, 20), "ENTRY REQUIRED      ");
  EXPECT_EQ(t.Cursor(), std::make_pair(2, 9)) << "on the field's start";
  EXPECT_TRUE(t.Terminal().KeyboardLocked());
}

TEST_F(Bull7800TerminalTest, ThePageWithItsSetUpRebuildsThePage) {
  Bull7800Harness t;
  t.Feed("\x1b[lAB\x1bt");
  const std::string& sent = t.Sent();
  EXPECT_EQ(sent.substr(0, 8), "\x1b`\x1b[N\x1bX ");
  EXPECT_EQ(sent.substr(8, 2), "AB");
  EXPECT_EQ(sent.substr(sent.size() - 3), "\x1b[H");
  t.Feed("\x1bk\x1bt");
  EXPECT_EQ(Status(t).substr(0, 20), "INVALID COMMAND     ") << "not in character mode";
}

}  // namespace
}  // namespace ql::bull::test
