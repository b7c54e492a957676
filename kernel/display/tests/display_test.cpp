/*
 * Drives TDisplay between a session and a view that record what they are told. A test changes the
 * screen or sends a module message, then reads back the image, the view's calls by name and the
 * session's events, errors or messages. Both records grow over a whole test, so some tests clear
 * the calls first to count only what follows. The history file tests build their own displays over
 * a temporary home directory, because they read and write real files.
 */
#include "display/display.h"

#include <gtest/gtest.h>

#include "api/commsmessages.h"
#include "displaytesting.h"
#include "framework/kernelerrors.h"
#include "testing/otheruser.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::display::test {

namespace {


TEST_F(DisplayTest, StartsAsABlankScreenOfTwentyFiveRows) {
  EXPECT_EQ(display.Image().Rows(), 25);
  EXPECT_EQ(display.Image().Cols(), 80);
  // Row 24, column 79 is the last cell of 25 by 80, so the blank attribute reaches the far corner.
  EXPECT_EQ(AttrAt(24, 79), ql::kBlankAttr);
  // The terminal size stays 0 by 0 until a resize or a terminal size message sets it.
  EXPECT_EQ(display.TerminalSize(0), (std::array<int32_t, 2>{0, 0}));
  EXPECT_EQ(display.HistoryPath(), u"/config/local/history.qhf");
  EXPECT_FALSE(display.Image().HistoryEnabled());
  EXPECT_EQ(display.Image().HistoryCapacity(), 16u * 1024);
}

TEST_F(DisplayTest, ImageChangeEventCountsCellsFromTheEarlierCorner) {
  session.Listen(NEV_IMAGECHANGED);
  display.NotifyChanged(3, 9, 3, 14);
  // An event of another kind between the two keeps the second change from merging into the first.
  session.events.push_back({NEV_PAUSE, 0, 0, true, {}});
  display.NotifyChanged(5, 70, 4, 10);
  const auto changes = ImageChanges();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].startRow, 3);
  EXPECT_EQ(changes[0].startColumn, 9);
  EXPECT_EQ(changes[0].cellCount, 6);
  EXPECT_EQ(changes[1].reserved, 0);
  EXPECT_EQ(changes[1].startRow, 4);
  EXPECT_EQ(changes[1].startColumn, 10);
  // The corners came in reverse order. On 80 columns they are positions 330 and 470, and with both
  // ends counted that makes 141 cells.
  EXPECT_EQ(changes[1].cellCount, 141);
}

TEST_F(DisplayTest, ImageChangeIsOnlyBuiltForListenersAndQueuedChangesMerge) {
  WriteText(2, 5, u"abc");
  EXPECT_TRUE(session.EventsOf(NEV_IMAGECHANGED).empty());
  // Without a listener no event is built, but the view still hears of the change.
  EXPECT_EQ(view.Count("RegionChanged"), 1u);

  session.Listen(NEV_IMAGECHANGED);
  WriteText(2, 5, u"abc");
  WriteText(0, 0, u"x");
  ASSERT_EQ(ImageChanges().size(), 1u);
  EXPECT_EQ(ImageChanges()[0].startRow, 0);
  EXPECT_EQ(ImageChanges()[0].startColumn, 0);
  // One event now runs from (0, 0) to (2, 9), positions 0 to 169. The range told for "abc" in
  // columns 5 to 7 reaches two columns past its last letter.
  EXPECT_EQ(ImageChanges()[0].cellCount, 2 * 80 + 9 + 1);
  // Another event queued in between keeps the next change apart.
  session.events.push_back({NEV_PAUSE, 0, 0, true, {}});
  WriteText(9, 0, u"y");
  EXPECT_EQ(ImageChanges().size(), 2u);
}

TEST(ImageChangeMerge, CoversBothRanges) {
  // The fields are reserved, row, column and count. On 80 columns the queued range is 170 to 174
  // and the added one 158 to 161, and the merged range also covers the gap between them.
  ImageChangeInfo queued{0, 2, 10, 5};
  EXPECT_TRUE(ql::MergeImageChange(queued, {0, 1, 78, 4}, 80));
  EXPECT_EQ(queued.startRow, 1);
  EXPECT_EQ(queued.startColumn, 78);
  EXPECT_EQ(queued.cellCount, 17);  // linear positions 158 to 174
  // Without columns a position cannot be turned into a row and column, so the merge is refused.
  EXPECT_FALSE(ql::MergeImageChange(queued, {0, 0, 0, 1}, 0));
}

TEST_F(DisplayTest, NotificationsNeverNameColumnsOffTheScreen) {
  session.Listen(NEV_IMAGECHANGED);
  WriteText(0, 78, u"ABCD");
  EXPECT_EQ(RowText(0), std::u16string(78, u' ') + u"AB");
  // C and D fall off the row. The range told starts one column before the text, at 77, and is cut
  // at the last column, 79.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"RegionChanged 0 77 0 79"}));
  ASSERT_EQ(ImageChanges().size(), 1u);
  EXPECT_EQ(ImageChanges()[0].startColumn, 77);
  EXPECT_EQ(ImageChanges()[0].cellCount, 3);
}

TEST_F(DisplayTest, UpdateNotifyModeOneTellsTheViewOfEveryChange) {
  WriteText(0, 0, u"a");
  // In the mode the display starts with, a change brings no UpdatePending.
  EXPECT_EQ(view.Count("UpdatePending"), 0u);
  // The mode is the low word, 1; the 7 in the high word has no effect on it.
  EXPECT_EQ(display.HandleMessage(kDispMsgUpdateNotifyMode, 0, 0x70001), 0);
  EXPECT_EQ(display.UpdateNotifyMode(), 1);
  WriteText(0, 0, u"a");
  display.ScrollUp(0, 24, 1, u' ', ql::kBlankAttr);
  display.MoveCursor(3, 3);
  // One call each for the text, the scroll and the cursor move.
  EXPECT_EQ(view.Count("UpdatePending"), 3u);
}

TEST_F(DisplayTest, SetSizeRefusesSizesNoEmulationSets) {
  // One side at a time is zero, negative or one past its limit; the last call of the test shows
  // that 200 by 600 itself is accepted.
  for (auto [rows, cols] : {std::pair{0, 80}, {24, 0}, {-5, 80}, {201, 80}, {24, 601}})
    EXPECT_EQ(display.SetSize(rows, cols), TE_INVALID_PARAM);
  EXPECT_EQ(display.Image().Rows(), 25);
  EXPECT_EQ(display.SetSize(200, 600), TE_OK);
}

TEST_F(DisplayTest, SetSizeResizesClampsTheCursorAndQueuesTheSize) {
  display.MoveCursor(24, 79);
  // Drops the calls made by moving the cursor, so that only those of the resize are counted.
  view.calls.clear();
  EXPECT_EQ(display.SetSize(30, 40), TE_OK);
  EXPECT_EQ(display.TerminalSize(0), (std::array<int32_t, 2>{30, 40}));
  EXPECT_EQ(display.Fields().Cols(), 40);
  int32_t row, col;
  display.GetCursorPos(row, col);
  // Row 24 still fits into 30 rows and stays, while column 79 is taken to 39, the last of 40.
  EXPECT_EQ(row, 24);
  EXPECT_EQ(col, 39);
  EXPECT_EQ(view.Count("LayoutChanged"), 1u);
  const auto sizes = session.EventsOf(NEV_IMAGESIZECHANGED);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_TRUE(sizes[0].queued);
  // The event carries the rows in wParam and the columns in lParam.
  EXPECT_EQ(sizes[0].wParam, 30u);
  EXPECT_EQ(sizes[0].lParam, 40u);
}

TEST_F(DisplayTest, SameSizeWithClearScreenBufferClearsScreenAndHistoryOnly) {
  display.EnableHistory(true);
  WriteText(3, 0, u"old text");
  // Sends the blank top row to the history and moves the old text from row 3 to row 2, which is
  // why row 2 is checked below.
  display.ScrollUp(0, 24, 1, u' ', ql::kBlankAttr);
  ASSERT_EQ(display.Image().HistoryLineCount(), 1u);
  session.clearScreenBuffer = true;
  EXPECT_EQ(display.SetSize(25, 80), TE_OK);
  EXPECT_EQ(RowText(2), u"");
  EXPECT_EQ(display.Image().HistoryLineCount(), 0u);
  // The size did not change, so neither the size event nor a new layout may follow.
  EXPECT_TRUE(session.EventsOf(NEV_IMAGESIZECHANGED).empty());
  EXPECT_EQ(view.Count("LayoutChanged"), 0u);
}

TEST_F(DisplayTest, ImageInfoGivesTheSizeAndTheHistoryLines) {
  display.EnableHistory(true);
  WriteText(0, 0, u"one");
  WriteText(1, 0, u"two");
  display.ScrollUp(0, 24, 2, u' ', ql::kBlankAttr);
  ASSERT_EQ(display.SetSize(30, 40), TE_OK);
  // The fields start at -1, so one that is left unfilled would show.
  DispImageInfoRecord info{sizeof(DispImageInfoRecord), -1, -1, -1};
  EXPECT_EQ(display.GetImageInfo(info), TE_OK);
  EXPECT_EQ(info.Size, 16);
  EXPECT_EQ(info.rows, 30);
  EXPECT_EQ(info.columns, 40);
  // The two scrolled lines are still counted after the resize to another width.
  EXPECT_EQ(info.historyLines, 2);
}

TEST_F(DisplayTest, TerminalSizeMessageStoresResizesFieldsAndTellsTheCommsModule) {
  // A size unlike both the screen's and the message's, so that the message must be what changes
  // it.
  display.Fields().SetSize(10, 10);
  // The high word holds the columns and the low word the rows: 0x0050 is 80 and 0x0018 is 24.
  EXPECT_EQ(display.HandleMessage(kDispMsgTerminalSize, 0, 0x00500018), 0);
  EXPECT_EQ(display.TerminalSize(0), (std::array<int32_t, 2>{24, 80}));
  EXPECT_EQ(display.Fields().Rows(), 24);
  EXPECT_EQ(display.Fields().Cols(), 80);
  ASSERT_EQ(session.commsMessages.size(), 1u);
  EXPECT_EQ(session.commsMessages[0].message, kCmMsgWindowSize);
  EXPECT_EQ(session.commsMessages[0].wParam, 0u);
  EXPECT_EQ(session.commsMessages[0].lParam, 0x00500018);

  EXPECT_EQ(display.HandleMessage(kDispMsgTerminalSize, 2, 0x00840030), 0);
  EXPECT_EQ(display.TerminalSize(2), (std::array<int32_t, 2>{48, 132}));
  // Still one message: the size at index 2 is stored, here 0x84 = 132 columns by 0x30 = 48 rows,
  // but only index 0 goes on to the comms module.
  EXPECT_EQ(session.commsMessages.size(), 1u);
  EXPECT_EQ(display.HandleMessage(kDispMsgTerminalSize, 3, 0x00500018), -1);
  // All bits set is -1 when read as signed; it must be refused like 3 and never used as an index.
  EXPECT_EQ(display.HandleMessage(kDispMsgTerminalSize, 0xFFFFFFFFFFFFFFFF, 0x00500018), -1);
}

TEST_F(DisplayTest, KeyboardStateIsRecordedAndRaisedWhenItChanges) {
  // Equal words mean no change, so nothing is recorded or raised.
  EXPECT_EQ(display.HandleMessage(kDispMsgKeyboardState, 0, 0x00010001), 0);
  EXPECT_TRUE(session.events.empty());
  // Here the words differ: the low word, 0, is recorded and becomes the event's wParam, and the
  // high word, 2, becomes its lParam.
  EXPECT_EQ(display.HandleMessage(kDispMsgKeyboardState, 0, 0x00020000), 0);
  EXPECT_EQ(session.recordedStates, (std::vector<int32_t>{0}));
  const auto raised = session.EventsOf(NEV_KBDSTATECHANGE);
  ASSERT_EQ(raised.size(), 1u);
  // Raised directly, unlike the size event, which is queued.
  EXPECT_FALSE(raised[0].queued);
  EXPECT_EQ(raised[0].wParam, 0u);
  EXPECT_EQ(raised[0].lParam, 2u);
}

TEST_F(DisplayTest, OtherModuleMessages) {
  static const char16_t kName[] = u"PF1";
  // The entry with a null name ends the table. The display hands back the same pointer, so the
  // table has to outlive its use there; here it is static.
  static const KeyNameEntry kTable[] = {{kName, 0, 1}, {nullptr, 0, 0}};
  EXPECT_EQ(display.HandleMessage(kDispMsgKeyNameTable, 0, reinterpret_cast<LPARAM>(kTable)), 0);
  EXPECT_EQ(display.KeyNameTable(), kTable);
  EXPECT_EQ(display.HandleMessage(kDispMsgReserved66, 1, 2), 0);
  EXPECT_EQ(display.HandleMessage(kDispMsgReserved67, 1, 2), 0);
  EXPECT_EQ(display.HandleMessage(kDispMsgInsertMode, 1, 0), 0);
  EXPECT_EQ(display.Cursor().InsertMode(), 1);
  EXPECT_TRUE(display.Cursor().shapeChanged);
  EXPECT_EQ(view.Count("StatusChanged"), 1u);
  // A message number the display does not handle is answered with an error code, not with 0.
  EXPECT_EQ(display.HandleMessage(62, 0, 0), TE_UNKNOWN_MSG);
}

TEST(DisplayLineDraw, OverridesOfSixCharactersInHexReplaceTheDefaults) {
  TestSession session;
  // Only the first and the fourth entry take effect. "2500" and "0x25" do not have six characters,
  // and "0x0000" has six but gives no character, so those three keep their defaults. The prefix
  // may be written with a capital X.
  session.lineDrawOverrides = {{u"Horizontal", u"0x2500"},
                               {u"Vertical", u"2500"},
                               {u"TopLeft", u"0x25"},
                               {u"BottomTee", u"0X253C"},
                               {u"TopTee", u"0x0000"}};
  TDisplay display(session);
  EXPECT_EQ(display.MapLineDrawChar(0xE2EA), 0x2500);
  EXPECT_EQ(display.MapLineDrawChar(0xE2E9), 0xFFDC);
  EXPECT_EQ(display.MapLineDrawChar(0xE2EB), 0xFF62);
  EXPECT_EQ(display.MapLineDrawChar(0xE2F2), 0x253C);
  EXPECT_EQ(display.MapLineDrawChar(0xE2F1), 0xFFD3);
  // 0xE2E8 and 0xE2F3 lie just outside the codes mapped above, and they come back unchanged, as an
  // ordinary letter does.
  EXPECT_EQ(display.MapLineDrawChar(0xE2E8), 0xE2E8);
  EXPECT_EQ(display.MapLineDrawChar(0xE2F3), 0xE2F3);
  EXPECT_EQ(display.MapLineDrawChar(u'A'), u'A');
}

TEST_F(DisplayTest, ClearAsksTheEmulationAndRepaints) {
  // With no flags there is nothing to clear, so the emulation is not asked and the view only
  // repaints.
  EXPECT_EQ(display.Clear(0), TE_OK);
  EXPECT_EQ(session.emulationClears, 0);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"RepaintAll"}));
  EXPECT_EQ(display.Clear(3), TE_OK);
  EXPECT_EQ(session.emulationClears, 1);
  EXPECT_EQ(view.Count("HistoryReset"), 1u);
  session.emulationAllowsClear = false;
  view.calls.clear();
  // When the emulation refuses, the error comes back before the view hears anything.
  EXPECT_EQ(display.Clear(1), TE_EM_DISALLOW);
  EXPECT_TRUE(view.calls.empty());
}

// The text a selection marked goes with a clear of the screen or the
// history, and so does the selection; a clear of nothing keeps it.
TEST_F(DisplayTest, AClearTakesTheSelectionAway) {
  for (const uint32_t flags : {0u, 1u, 2u, 3u}) {
    // Set anew in each round, because the round before may have taken the selection away.
    display.Selection().Set(0, 0, 0, 9, kSelectionStream);
    ASSERT_TRUE(display.Selection().Active());
    EXPECT_EQ(display.Clear(flags), TE_OK);
    EXPECT_EQ(display.Selection().Active(), flags == 0) << flags;
  }
}

TEST_F(DisplayTest, ResetReturnsToABlankScreenWithTheCursorHome) {
  // The size, text, cursor, insert mode and fields are all moved off their starting values first,
  // so a part that Reset left out would show.
  display.SetSize(30, 132);
  WriteText(3, 3, u"text");
  display.MoveCursor(5, 5);
  display.Cursor().SetInsertMode(1);
  display.Fields().InsertField(1, 1, 0, 0);
  display.Reset();
  EXPECT_EQ(display.Image().Rows(), 25);
  EXPECT_EQ(display.Image().Cols(), 80);
  EXPECT_EQ(RowText(3), u"");
  EXPECT_EQ(AttrAt(3, 3), ql::kBlankAttr);
  EXPECT_EQ(display.Cursor().Row(), 0);
  EXPECT_EQ(display.Cursor().InsertMode(), 0);
  EXPECT_TRUE(display.Fields().Fields().empty());
}

TEST_F(DisplayTest, ForwardedCallsReachTheView) {
  display.OnConnectionState(1, 7);
  display.ForwardProperties(1, 151, 0xABCDEF);
  // The view receives the values unchanged; 11259375 is 0xABCDEF in decimal.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"ConnectionState 1 7", "ColourTableChanged 1 151 11259375"}));
  display.SetView(nullptr);
  // With no view set, the call has to pass quietly, and the former view must not hear of it.
  display.ForwardProperties(1, 2, 3);
  EXPECT_EQ(view.calls.size(), 2u);
}

// A view is inside a block of host data from its start to its end, once,
// also when it takes over or leaves in the middle of one.
TEST_F(DisplayTest, TheViewHearsOfEachBlockOfHostDataOnce) {
  display.HostBlock(true);
  // A repeated start, like the repeated end below, is not passed on.
  display.HostBlock(true);
  RecordingView next;
  // Changing views inside a block ends the block for the view that leaves and starts it for the
  // one that comes.
  display.SetView(&next);
  display.HostBlock(false);
  display.HostBlock(false);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"HostBlock 1", "HostBlock 0"}));
  EXPECT_EQ(next.calls, (std::vector<std::string>{"HostBlock 1", "HostBlock 0"}));
  display.SetView(&view);
  EXPECT_EQ(view.calls.size(), 2u) << "outside a block a new view hears of none";
}

// Rows scrolled into the history within a block of host data are told to
// the view once, at the block's end before the block ends for it; outside a
// block at once.
TEST_F(DisplayTest, TheViewHearsOfTheHistoryOnceABlockOfHostData) {
  display.EnableHistory(true);
  // Turning the history on makes calls of its own, which would upset the counts.
  view.calls.clear();
  display.HostBlock(true);
  for (int line = 0; line < 3; ++line) display.ScrollUp(0, 24, 1, u' ', ql::kBlankAttr);
  EXPECT_EQ(view.Count("HistoryReset"), 0u);
  display.HostBlock(false);
  ASSERT_GE(view.calls.size(), 2u);
  // Only the last two calls are compared, since the scrolls may add others before them. The
  // history must be told before the block ends.
  EXPECT_EQ(std::vector<std::string>(view.calls.end() - 2, view.calls.end()),
            (std::vector<std::string>{"HistoryReset", "HostBlock 0"}));
  EXPECT_EQ(view.Count("HistoryReset"), 1u);
  EXPECT_EQ(display.Image().HistoryLineCount(), 3u);
  display.HostBlock(true);
  display.HostBlock(false);
  EXPECT_EQ(view.Count("HistoryReset"), 1u) << "a block that adds no rows";
  display.ScrollUp(0, 24, 1, u' ', ql::kBlankAttr);
  EXPECT_EQ(view.Count("HistoryReset"), 2u);
}

// ---- history settings -----------------------------------------------------

TEST_F(DisplayTest, EnableHistoryAnswersThePreviousSetting) {
  EXPECT_FALSE(display.EnableHistory(true));
  EXPECT_TRUE(display.Image().HistoryEnabled());
  EXPECT_EQ(view.Count("ScreenSizeChanged"), 1u);
  EXPECT_TRUE(display.EnableHistory(true));
  // Still one call: setting the value it already has does not tell the view again.
  EXPECT_EQ(view.Count("ScreenSizeChanged"), 1u);
  EXPECT_TRUE(display.EnableHistory(false));
  EXPECT_FALSE(display.Image().HistoryEnabled());
}

TEST_F(DisplayTest, SettingHistoryPropertiesAppliesThem) {
  const int32_t size = 64;
  // The value goes in by pointer, so its type has to match the kind: int32_t here, bool and
  // std::u16string in other calls.
  ASSERT_EQ(display.SetValue(u"HistorySize", kPropInteger, &size), TE_OK);
  // The property counts in units of 1024 bytes, so 64 gives 65536.
  EXPECT_EQ(display.Image().HistoryCapacity(), 64u * 1024);
  EXPECT_EQ(view.Count("ScreenSizeChanged"), 1u);
  const bool on = true;
  ASSERT_EQ(display.SetValue(u"History", kPropBoolean, &on), TE_OK);
  EXPECT_TRUE(display.Image().HistoryEnabled());
  // Sizes outside the choices are taken to the nearest one.
  for (int32_t bad : {-5, 0x7FFFFFFF}) {
    ASSERT_EQ(display.SetValue(u"HistorySize", kPropInteger, &bad), TE_OK);
    // The range ends are 4 and 20480 units: -5 is raised to 4096 bytes and the largest int32_t is
    // lowered to 20480 * 1024.
    EXPECT_EQ(display.Image().HistoryCapacity(), bad < 0 ? 4096u : 20480u * 1024);
  }
}

TEST_F(DisplayTest, HistoryFileNameIsResolvedAgainstTheUserLocalDirectory) {
  const std::u16string plain = u"mine.qhf";
  display.SetValue(u"HistoryFileName", kPropWideText, &plain);
  // The path asked for below is looked at only after this call has applied the new name.
  display.ApplyHistorySettings();
  EXPECT_EQ(display.HistoryPath(), u"/config/local/mine.qhf");
  const std::u16string empty;
  display.SetValue(u"HistoryFileName", kPropWideText, &empty);
  display.ApplyHistorySettings();
  // An empty name falls back to the default, in the property itself as well as in the path.
  EXPECT_EQ(display.HistoryFileName(), u"history.qhf");
  EXPECT_EQ(display.HistoryPath(), u"/config/local/history.qhf");
}

// Gives each test a temporary home and a session whose local configuration directory lies inside
// it.
class DisplayFileTest : public ql::testing::TempHomeTest {
 protected:
  void SetUp() override {
    TempHomeTest::SetUp();
    // Only the path is set. The directory does not exist until a test writes a file into it, and
    // the save test relies on that.
    session.userLocalConfigDir = Home().WidePath("local");
  }
  TestSession session;
};

TEST_F(DisplayFileTest, HistoryFileIsSavedAndLoadedOnlyWithSaveHistoryOn) {
  const std::string file = Home().Path("local/history.qhf");
  TDisplay saving(session);
  saving.EnableHistory(true);
  const std::u16string text = u"kept line";
  saving.WriteString(0, 0, text.data(), static_cast<int32_t>(text.size()), ql::kBlankAttr, CellAttr{});
  // The line has to scroll off the screen to become part of the history.
  saving.ScrollUp(0, 24, 1, u' ', ql::kBlankAttr);
  saving.SaveHistoryFile();
  // With SaveHistory off, the save writes no file and, as the error count below shows, reports
  // nothing.
  EXPECT_TRUE(ql::testing::TempHome::ReadFile(file).empty());

  const bool on = true;
  saving.SetValue(u"SaveHistory", kPropBoolean, &on);
  saving.SaveHistoryFile();
  ASSERT_EQ(session.errors.size(), 1u);
  // The directory is not there yet, so the file cannot be opened.
  EXPECT_EQ(session.errors[0].first, TE_HIST_OPENFAIL);
  EXPECT_EQ(session.errors[0].second, Home().WidePath("local/history.qhf"));

  // Writing any file here creates the directory, and the next save then succeeds without a new
  // error.
  Home().WriteFile("local/other", "");
  saving.SaveHistoryFile();
  EXPECT_EQ(session.errors.size(), 1u);
  TDisplay loading(session);
  loading.LoadHistoryFile();
  EXPECT_EQ(loading.Image().HistoryLineCount(), 0u);
  loading.SetValue(u"SaveHistory", kPropBoolean, &on);
  // Loading depends on SaveHistory and not on the History property, which this display never turns
  // on.
  loading.LoadHistoryFile();
  ASSERT_EQ(loading.Image().HistoryLineCount(), 1u);
  EXPECT_EQ(LineText(loading.Image().History(), -1, 80), text);
}

// A session file names its history file by a bare name in the user's own
// directory: a path, absolute or with "..", is refused with the history's
// open error, and neither loaded nor written.
TEST_F(DisplayFileTest, AHistoryFileNameWithADirectoryIsRefused) {
  // The file really exists outside the directory, so its content would show whether a save had
  // reached it.
  const std::string outside = Home().WriteFile("outside.qhf", "kept");
  // The names cover an absolute path, a step up, a step up behind a subdirectory, the parent alone
  // and a backslash as separator.
  for (const std::string& name : {outside, std::string("../outside.qhf"), std::string("sub/../../outside.qhf"),
                                  std::string(".."), std::string("..\\outside.qhf")}) {
    SCOPED_TRACE(name);
    session.errors.clear();
    TDisplay display(session);
    const bool on = true;
    display.SetValue(u"SaveHistory", kPropBoolean, &on);
    display.EnableHistory(true);
    const std::u16string wide = ql::Utf8ToUtf16(name);
    display.SetValue(u"HistoryFileName", kPropWideText, &wide);
    display.ApplyHistorySettings();
    EXPECT_EQ(display.HistoryPath(), u"");
    display.LoadHistoryFile();
    display.SaveHistoryFile();
    // One error from the load and one from the save. Each carries the name as it was set, since
    // there is no resolved path to give.
    ASSERT_EQ(session.errors.size(), 2u);
    for (const auto& [code, text] : session.errors) {
      EXPECT_EQ(code, TE_HIST_OPENFAIL);
      EXPECT_EQ(text, wide);
    }
    EXPECT_EQ(ql::testing::TempHome::ReadFile(outside), "kept");
  }
}

// The user's own directory's history file as another user's link (the
// directory is one anyone may write): the save is refused, and the file the
// link leads to keeps what it held.
TEST_F(DisplayFileTest, NoHistoryIsSavedThroughAnotherUsersLink) {
  ql::testing::OtherUser other;
  // Planting a file as another user takes special rights, so the test is skipped where they are
  // lacking instead of failing.
  if (!other.Available()) GTEST_SKIP() << "needs root and the user nobody to plant a link as another user";
  const std::string victim = Home().WriteFile("victim", "kept");
  ASSERT_TRUE(other.PlantLink("history.qhf", victim));
  session.userLocalConfigDir = ql::Utf8ToUtf16(other.Directory());
  TDisplay display(session);
  const bool on = true;
  display.SetValue(u"SaveHistory", kPropBoolean, &on);
  display.EnableHistory(true);
  // Puts a line into the history, so that the save has something to write.
  display.ScrollUp(0, 24, 1, u' ', ql::kBlankAttr);
  display.SaveHistoryFile();
  ASSERT_EQ(session.errors.size(), 1u);
  EXPECT_EQ(session.errors[0].first, TE_HIST_OPENFAIL);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(victim), "kept");
}

TEST_F(DisplayFileTest, HistoryFileErrorsGoToTheSessionWithThePath) {
  // The file opens but does not hold a history, so the error is TE_HIST_INVALID and not the open
  // error.
  Home().WriteFile("local/history.qhf", "ten bytes!");
  TDisplay display(session);
  const bool on = true;
  display.SetValue(u"SaveHistory", kPropBoolean, &on);
  display.LoadHistoryFile();
  ASSERT_EQ(session.errors.size(), 1u);
  EXPECT_EQ(session.errors[0].first, TE_HIST_INVALID);
  EXPECT_EQ(session.errors[0].second, Home().WidePath("local/history.qhf"));
}

}  // namespace

}  // namespace ql::display::test
