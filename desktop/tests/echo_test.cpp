// What a person at the keyboard feels, in the desktop's own frame, panel and
// control against telnetd on 127.0.0.1: each typed character is echoed on
// the window before the next key, with the kernel's poll timer held (the
// wake of host data alone brings the echo), and a host that floods the
// session leaves wx its idle time, the keys their way to the host in order
// and the window its repaints.
#include <gtest/gtest.h>

#include <wx/timer.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "desktoptesting.h"
#include "testing/childprocess.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/heldtimers.h"
#include "testing/inetdspawner.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::desktop::test {
namespace {

using ql::testing::RunLoopUntil;
using ql::testing::RunUntil;
using ql::testing::XDoTool;

// The characters typed, in turn; each has ink, so its cell shows it.
char TypedCharacter(size_t index) {
  constexpr char kCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  return kCharacters[index % (sizeof kCharacters - 1)];
}

class EchoTest : public DesktopSessionTest {
 protected:
  // telnetd on the login script, and the frame with a session that
  // connects to it at once; false when either fails.
  void OpenSession(const std::string& loginScript) {
    telnetd_ = ql::testing::StartTelnetd(Home(), loginScript.c_str());
    ASSERT_TRUE(telnetd_->Started());
    OpenFrame(WriteSession("echo.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                       "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                           std::to_string(telnetd_->Port()) + "\n[Colours]\nScheme=Terminal\n"));
    ASSERT_EQ(Control().GetErrorMessages(), u"");
  }
  wxImage Surface() const { return ql::testing::CaptureWindow(Control().Handle()); }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
};

TEST_F(EchoTest, EachTypedCharacterIsPaintedBeforeTheNextKeyWithThePollTimerHeld) {
  ASSERT_NO_FATAL_FAILURE(OpenSession("#!/bin/sh\necho READY\nexec cat\n"));
  ASSERT_TRUE(Shows(u"READY")) << ScreenText(Control());
  ASSERT_TRUE(FocusControl());

  // From here no window timer of the process ticks: the kernel polls when
  // a key is used and when host data wakes it, and at no other time.
  const ql::testing::HeldTimers held;
  // Lines of 40 characters, each ended by Return: the terminal echoes each
  // character, then the line and cat's copy of it take a row each.
  uint32_t row = 0;
  uint32_t column = 0;
  ASSERT_EQ(Control().Kernel.DispGetCursorPos(Control().Session, &row, &column), 0);
  ASSERT_EQ(column, 0u);
  constexpr size_t kTyped = 200;
  constexpr size_t kLine = 40;
  ASSERT_LE(row + 2 * kTyped / kLine, 23u) << "the echo would scroll";
  for (size_t i = 0; i < kTyped; ++i) {
    const char character = TypedCharacter(i);
    const wxRect cell = Cell(static_cast<int32_t>(row), static_cast<int32_t>(i % kLine));
    ASSERT_FALSE(ShowsGlyph(Surface(), cell)) << "before key " << i;
    ASSERT_TRUE(XDoTool::Key(std::string(1, character))) << i;
    ASSERT_TRUE(RunUntil([&] { return ShowsGlyph(Surface(), cell); }))
        << "the echo of key " << i << " was not painted\n"
        << ScreenText(Control());
    if ((i + 1) % kLine != 0) continue;
    std::u16string line;
    for (size_t j = i + 1 - kLine; j <= i; ++j) line += static_cast<char16_t>(TypedCharacter(j));
    ASSERT_TRUE(XDoTool::Key("Return"));
    ASSERT_TRUE(RunUntil([&] {
      uint32_t nextRow = 0;
      uint32_t nextColumn = 0;
      Control().Kernel.DispGetCursorPos(Control().Session, &nextRow, &nextColumn);
      return nextRow == row + 2 && nextColumn == 0;
    })) << ScreenText(Control());
    EXPECT_EQ(ScreenRow(Control(), static_cast<int32_t>(row)), line);
    EXPECT_EQ(ScreenRow(Control(), static_cast<int32_t>(row + 1)), line) << "cat's copy";
    row += 2;
  }
}

// A login script that, once a line is typed, reads the keys raw into a
// file and meanwhile streams the flood file out to the terminal, round after
// round (200 at most), until all `keys` keys have come; then it ends the
// flood with a line of its own. (A background job of a script reads
// /dev/null unless given the terminal through another descriptor.)
constexpr char kFloodOver[] = "FLOOD-OVER";
std::string FloodingScript(const std::string& flood, const std::string& keys, size_t keyCount) {
  return "#!/bin/sh\necho READY\nIFS= read -r go\nstty -echo -icanon min 1\n: > '" + keys +
         "'\nexec 3<&0\ncat <&3 > '" + keys + "' &\nround=0\nwhile [ $(wc -c < '" + keys + "') -lt " +
         std::to_string(keyCount) + " ] && [ $round -lt 200 ]; do cat '" + flood +
         "'; round=$((round + 1)); done\necho '" + kFloodOver + "'\nwait\n";
}

// Line `number` of the flood: its number, then text to the 79th column.
std::string FloodLine(size_t number) {
  char head[16];
  std::snprintf(head, sizeof head, "%09zu ", number);
  std::string line = head;
  while (line.size() < 79) line += static_cast<char>('A' + (line.size() + number) % 26);
  return line;
}

TEST_F(EchoTest, AFloodingHostLeavesWxItsTurnsAndTheKeysTheirWayInOrder) {
  constexpr size_t kLines = 500;
  const std::string flood = Home().Path("flood.txt");
  {
    std::ofstream out(flood);
    for (size_t number = 1; number <= kLines; ++number) out << FloodLine(number) << '\n';
  }
  const std::string keys = Home().Path("keys.txt");
  constexpr size_t kKeys = 20;
  ASSERT_NO_FATAL_FAILURE(OpenSession(FloodingScript(flood, keys, kKeys)));
  ASSERT_TRUE(Shows(u"READY")) << ScreenText(Control());
  ASSERT_TRUE(FocusControl());
  ASSERT_TRUE(XDoTool::Key("Return"));

  // xdotool presses a key every 50 ms while the host floods and the frame
  // changes its size; wx runs its own loop meanwhile.
  std::vector<std::string> arguments = {"key", "--delay", "50"};
  std::string pressed;
  for (size_t i = 0; i < kKeys; ++i) {
    pressed += TypedCharacter(i);
    arguments.emplace_back(1, TypedCharacter(i));
  }
  ASSERT_TRUE(RunLoopUntil([&] { return ScreenShows(Control(), u"00000"); })) << "the flood began";
  ql::testing::ChildProcess xdotool(ql::testing::FindProgram("xdotool"), arguments);
  ASSERT_TRUE(xdotool.Started());
  const wxSize sizes[] = {frame_->GetSize(), frame_->GetSize() + wxSize(120, 80)};
  int resizes = 0;
  wxTimer resize;
  resize.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { frame_->SetSize(sizes[++resizes % 2]); });
  resize.Start(300);

  // The host floods until the last key has reached it.
  ASSERT_TRUE(RunLoopUntil([&] { return ql::testing::TempHome::ReadFile(keys).size() >= kKeys; }));
  const std::u16string over = Utf8ToUtf16(kFloodOver);
  ASSERT_TRUE(RunLoopUntil([&] { return ScreenShows(Control(), over); })) << ScreenText(Control());
  resize.Stop();
  EXPECT_EQ(ql::testing::TempHome::ReadFile(keys), pressed);
  EXPECT_TRUE(xdotool.WaitForExit(60000).has_value());

  // The frame was resized while the host flooded (at least the second of
  // 20 keys 50 ms apart): wx's timers and its own events kept their turns.
  // That the woken queue waits for wx's idle turn is checked in the loop's
  // own test (HostWindowTest); here, how often wx goes idle during the flood
  // depends on the machine's load and the build's speed.
  EXPECT_GT(resizes, 0);

  // The window shows the flood's last line and the host's line after it.
  frame_->SetSize(sizes[0]);
  ASSERT_TRUE(RunLoopUntil([&] {
    const wxImage surface = Surface();
    for (int32_t column = 0; column < 9; ++column)
      if (!ShowsGlyph(surface, Cell(22, column))) return false;
    return true;
  })) << ScreenText(Control());
  EXPECT_EQ(ScreenRow(Control(), 22), over) << ScreenText(Control());
  EXPECT_EQ(ScreenRow(Control(), 21), Utf8ToUtf16(FloodLine(kLines))) << ScreenText(Control());
}

}  // namespace
}  // namespace ql::desktop::test
