// The session's display, joined to the session: its events, settings,
// errors and module messages.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "api/displaymessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "platform/messages.h"
#include "session/session.h"
#include "sessiontest.h"
#include "text/utf16.h"

namespace ql::session::test {
namespace {

struct Raised {
  uint32_t id;
  uint64_t wParam;
  uint64_t lParam;
  ImageChangeInfo change;
};

int32_t RecordEvent(uint64_t, uint32_t id, uint64_t userData, uint64_t wParam, uint64_t lParam) {
  Raised raised{id, wParam, lParam, {}};
  if (id == static_cast<uint32_t>(NEV_IMAGECHANGED)) raised.change = *reinterpret_cast<const ImageChangeInfo*>(lParam);
  reinterpret_cast<std::vector<Raised>*>(userData)->push_back(raised);
  return 0;
}

class SessionDisplay : public SessionTest {
 protected:
  void ListenTo(int32_t id) {
    int32_t handle = 0;
    ASSERT_EQ(session->Events().RegisterEventCallback(id, reinterpret_cast<uint64_t>(&raised), RecordEvent, &handle),
              TE_OK);
  }
  void Write(int32_t row, int32_t col, const std::u16string& text) {
    session->Display().WriteString(row, col, text.data(), static_cast<int32_t>(text.size()), ql::kBlankAttr,
                                   CellAttr{});
  }

  std::vector<Raised> raised;
};

TEST_F(SessionDisplay, ImageChangesAreRaisedOnlyForAHandlerAndQueuedOnesCoalesce) {
  TDisplay& display = session->Display();
  Write(0, 0, u"unheard");
  EXPECT_EQ(session->Events().QueuedEvents(), 0u) << "no handler: nothing is built or queued";

  ListenTo(NEV_IMAGECHANGED);
  display.NotifyChanged(3, 9, 3, 14);
  display.NotifyChanged(1, 78, 1, 79);
  EXPECT_TRUE(raised.empty()) << "queued";
  EXPECT_EQ(session->Events().QueuedEvents(), 1u);
  ql::PumpMessages(0);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].wParam, 0u);
  EXPECT_EQ(raised[0].change.startRow, 1);
  EXPECT_EQ(raised[0].change.startColumn, 78);
  EXPECT_EQ(raised[0].change.cellCount, 3 * 80 + 15 - (80 + 78)) << "from (1, 78) to (3, 14)";

  // The size event queued in between (heard or not) keeps changes on
  // screens of different widths apart.
  raised.clear();
  display.NotifyChanged(0, 0, 0, 0);
  ASSERT_EQ(display.SetSize(30, 40), TE_OK);
  display.NotifyChanged(29, 39, 29, 39);
  ql::PumpMessages(0);
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[0].change.startRow, 0);
  EXPECT_EQ(raised[0].change.cellCount, 1);
  EXPECT_EQ(raised[1].change.startRow, 29);
  EXPECT_EQ(raised[1].change.startColumn, 39);
  EXPECT_EQ(raised[1].change.cellCount, 1);
}

// The display reads the event caller's count of image-change handlers on
// every write: a write is raised while a handler is registered, from the
// first write after it registers to the last before it goes, and nothing is
// raised once the caller is closed.
TEST_F(SessionDisplay, AShortWriteIsRaisedExactlyWhileAnImageChangeHandlerIsRegistered) {
  TEventCaller& events = session->Events();
  const auto raiseCount = [&] {
    ql::PumpMessages(0);
    const size_t count = raised.size();
    raised.clear();
    return count;
  };
  Write(2, 5, u"word1");
  EXPECT_EQ(raiseCount(), 0u);

  int32_t first = 0;
  int32_t second = 0;
  ASSERT_EQ(events.RegisterEventCallback(NEV_IMAGECHANGED, reinterpret_cast<uint64_t>(&raised), RecordEvent, &first),
            TE_OK);
  Write(2, 5, u"word2");
  ASSERT_EQ(raiseCount(), 1u);
  ASSERT_EQ(events.RegisterEventCallback(NEV_IMAGECHANGED, reinterpret_cast<uint64_t>(&raised), RecordEvent, &second),
            TE_OK);
  Write(2, 5, u"word3");
  ASSERT_EQ(raised.size(), 0u) << "queued";
  ql::PumpMessages(0);
  ASSERT_EQ(raised.size(), 2u) << "one event, two handlers";
  EXPECT_EQ(raised[0].change.startRow, 2);
  EXPECT_EQ(raised[0].change.startColumn, 4);
  EXPECT_EQ(raised[0].change.cellCount, 8) << "columns 4 to 11";
  raised.clear();

  ASSERT_EQ(events.UnregisterEventCallback(NEV_IMAGECHANGED, first), TE_OK);
  Write(2, 5, u"word4");
  EXPECT_EQ(raiseCount(), 1u);
  ASSERT_EQ(events.UnregisterEventCallback(NEV_IMAGECHANGED, second), TE_OK);
  Write(2, 5, u"word5");
  EXPECT_EQ(events.QueuedEvents(), 0u);
  EXPECT_EQ(raiseCount(), 0u);

  ASSERT_EQ(events.RegisterEventCallback(NEV_IMAGECHANGED, reinterpret_cast<uint64_t>(&raised), RecordEvent, &first),
            TE_OK);
  Write(2, 5, u"word6");
  EXPECT_EQ(raiseCount(), 1u);
  events.Close();
  Write(2, 5, u"word7");
  EXPECT_EQ(events.QueuedEvents(), 0u);
  EXPECT_EQ(raiseCount(), 0u);
}

TEST_F(SessionDisplay, KeyboardStateMessageRaisesItsEventBeforeItReturns) {
  ListenTo(NEV_KBDSTATECHANGE);
  EXPECT_EQ(session->ProcessMessage(kDispMsgKeyboardState, 0, 0x00020005), TE_OK);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].wParam, 5u);
  EXPECT_EQ(raised[0].lParam, 2u);
  EXPECT_EQ(session->ProcessMessage(kDispMsgKeyboardState, 0, 0x00070007), TE_OK);
  EXPECT_EQ(raised.size(), 1u) << "an unchanged state raises nothing";
}

TEST_F(SessionDisplay, DisplayMessagesReachTheDisplay) {
  TDisplay& display = session->Display();
  EXPECT_EQ(session->ProcessMessage(kDispMsgTerminalSize, 0, 0x00500018), 0);
  EXPECT_EQ(display.TerminalSize(0), (std::array<int32_t, 2>{24, 80}));
  EXPECT_EQ(session->ProcessMessage(kDispMsgTerminalSize, 3, 0), -1);
  const KeyNameEntry table[] = {{u"Enter", 0, 13}, {nullptr, 0, 0}};
  EXPECT_EQ(session->ProcessMessage(kDispMsgKeyNameTable, 0, reinterpret_cast<LPARAM>(table)), 0);
  EXPECT_EQ(display.KeyNameTable(), table);
  EXPECT_EQ(session->ProcessMessage(kDispMsgUpdateNotifyMode, 0, 0x70001), 0);
  EXPECT_EQ(display.UpdateNotifyMode(), 1);
  EXPECT_EQ(session->ProcessMessage(kDispMsgReserved66, 1, 2), 0);
  EXPECT_EQ(session->ProcessMessage(kDispMsgReserved67, 1, 2), 0);
  EXPECT_EQ(session->ProcessMessage(kDispMsgInsertMode, 1, 0), 0);
  EXPECT_EQ(display.Cursor().InsertMode(), 1);
  EXPECT_EQ(session->ProcessMessage(62, 0, 0), TE_UNKNOWN_MSG);
}

TEST_F(SessionDisplay, DisplayTakesTheSessionsSettingsAndReportsToIt) {
  TDisplay& display = session->Display();
  EXPECT_EQ(display.HistoryPath(), dirs.Directory(TConfigDirs::kUserLocalConfigDir) + u"/history.qhf");
  EXPECT_EQ(display.MapLineDrawChar(0xE2EA), 0xFFDA) << "no overrides: the default";

  // The display's and its cursor's properties are the session's.
  const std::u16string badFile = dirs.Directory(TConfigDirs::kUserLocalConfigDir) + u"/bad.qhf";
  std::filesystem::create_directories(ql::Utf16ToUtf8(dirs.Directory(TConfigDirs::kUserLocalConfigDir)));
  ASSERT_TRUE(std::ofstream(ql::Utf16ToUtf8(badFile), std::ios::binary) << "ten bytes!");
  ASSERT_EQ(session->PropertySets().SetValue(u"HistoryFileName", kPropWideText, u"bad.qhf"), TE_OK);
  const bool on = true;
  ASSERT_EQ(session->PropertySets().SetValue(u"History", kPropBoolean, &on), TE_OK);
  EXPECT_TRUE(display.Image().HistoryEnabled());
  EXPECT_EQ(display.HistoryPath(), badFile);
  const bool off = false;
  EXPECT_EQ(session->PropertySets().SetValue(u"CursorBlink", kPropBoolean, &off), TE_OK);
  ASSERT_EQ(session->PropertySets().SetValue(u"ClearScreenBuffer", kPropBoolean, &on), TE_OK);
  Write(2, 0, u"text");
  ASSERT_EQ(display.SetSize(25, 80), TE_OK);
  EXPECT_EQ(*display.Image().CharAt(2, 0), u' ') << "ClearScreenBuffer clears the screen";

  // History file errors go to the session's error list.
  ASSERT_EQ(session->PropertySets().SetValue(u"SaveHistory", kPropBoolean, &on), TE_OK);
  display.LoadHistoryFile();
  ASSERT_EQ(session->ErrorList().Count(), 1u);
  EXPECT_EQ(session->ErrorList().CodeAt(0), TE_HIST_INVALID);
  EXPECT_EQ(session->ErrorList().TextAt(0), badFile);

  // The empty emulation binding lets the kernel clear the screen; with no
  // EmClearScreen there is nothing more to ask.
  EXPECT_EQ(display.Clear(1), TE_OK);
  EXPECT_EQ(session->Emulation().EnableEvent(6, 0), 1);
  EXPECT_EQ(display.Clear(1), TE_EM_DISALLOW) << "the emulation keeps its screen";
}

}  // namespace
}  // namespace ql::session::test
