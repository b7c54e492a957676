// A GUI session of qln4gui.so on a real host under the test's X server: a
// termvt session over telnet.dll to telnetd on 127.0.0.1 running an
// interactive shell. Its configuration names a character map that does not
// exist: the warning box comes up as the session starts, the user closes it
// with Return (xdotool), and the session then works as usual. A capture to
// the clipboard leaves what the host sent where another program (xclip)
// reads it.
#include "telnetsessiontesting.h"

#include <wx/frame.h>
#include <wx/window.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "api/events.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "testing/gui/capture.h"
#include "testing/gui/clipboardcontents.h"
#include "testing/childprocess.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

// The shell telnetd runs instead of login, with a prompt of its own.
constexpr char kShellLogin[] = "#!/bin/sh\nPS1='sh> ' exec /bin/sh -i\n";

// NEV_MESSAGE's warnings of a missing file, counted.
int32_t CountMissingFiles(uint64_t, uint32_t, uint64_t userData, uint64_t, uint64_t lParam) {
  const auto* info = reinterpret_cast<const MessageEventInfo*>(lParam);
  if (info->errorId == TE_FILE_NOT_FOUND && info->level == 3) ++*reinterpret_cast<int*>(userData);
  return 0;
}

class GuiSessionLiveTest : public TelnetSessionTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenWindow(kShellLogin, "Live session test"));
  }

  // A telnet session to the shell with the character map of that name.
  std::u16string WriteSession(const std::string& mapFile) const {
    Home().WriteFile("live.qlc", "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=1\n"
                                 "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                     std::to_string(telnetd_->Port()) +
                                     "\n[termvt_Environment]\nMapFile=" + mapFile + "\n[Colours]\nScheme=Terminal\n");
    return Home().WidePath("live.qlc");
  }

  // Whether a row of the screen is the text (or, with `prefix`, starts with
  // it).
  bool ScreenShows(const std::u16string& text, bool prefix = false) const {
    for (int32_t row = 0; row < 25; ++row) {
      const std::u16string line = Row(row);
      if (prefix ? line.starts_with(text) : line == text) return true;
    }
    return false;
  }

  std::u16string SchemeName(const char16_t* property) const {
    char16_t name[64] = {};
    uint64_t size = sizeof name;
    if (Kernel().PropGetValueW(session_, property, kPropWideText, name, &size) != 0) return u"?";
    return name;
  }

};

TEST_F(GuiSessionLiveTest, AMissingCharacterMapIsAWarningBoxTheUserClosesAndTheSessionWorks) {
  int warnings = 0;
  uint32_t registration = 0;
  ASSERT_EQ(Kernel().RegisterEvent(session_, NEV_MESSAGE, reinterpret_cast<uint64_t>(&warnings), &CountMissingFiles,
                                   &registration),
            0);
  const std::u16string file = WriteSession("missing.cmp");
  // The box is modal inside SessionStartW: xdotool, a program of its own,
  // finds it by its caption, gives it the focus and presses Return.
  ql::testing::ChildProcess closer(ql::testing::FindProgram("xdotool"),
                                   {"search", "--sync", "--onlyvisible", "--name", "^Quillon$", "windowfocus",
                                    "--sync", "%1", "key", "Return"});
  ASSERT_TRUE(closer.Started());
  ASSERT_EQ(Kernel().SessionStartW(session_, file.c_str()), 0);
  EXPECT_EQ(warnings, 1);
  std::optional<int> status;
  ASSERT_TRUE(RunUntil([&] {
    status = closer.WaitForExit(10);
    return status.has_value();
  }));
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);

  ASSERT_TRUE(RunUntil([&] { return ScreenShows(u"sh>", true); })) << "the shell's prompt";
  ASSERT_TRUE(FocusTerminal());
  ASSERT_TRUE(XDoTool::Type("echo hi"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  EXPECT_TRUE(RunUntil([&] { return ScreenShows(u"hi"); })) << "the command's output";
  Kernel().UnregisterEvent(session_, NEV_MESSAGE, static_cast<int32_t>(registration));
}

TEST_F(GuiSessionLiveTest, ACaptureToTheClipboardLeavesTheHostsBytesForAnotherProgram) {
  ASSERT_EQ(Kernel().SessionStartW(session_, WriteSession("default.cmp").c_str()), 0);
  ASSERT_TRUE(RunUntil([&] { return ScreenShows(u"sh>", true); })) << "the shell's prompt";
  CaptureStartRecord start;
  start.flags = kCaptureTargetClipboard | kCaptureFormatRaw;
  start.fileName = u"";
  ASSERT_EQ(Kernel().CustomMessage(session_, kKernelMsgCaptureStart, 0, reinterpret_cast<LPARAM>(&start)), 0);
  ASSERT_TRUE(FocusTerminal());
  ASSERT_TRUE(XDoTool::Type("echo cap$((6*7))ture"));
  ASSERT_TRUE(XDoTool::Key("Return"));
  ASSERT_TRUE(RunUntil([&] { return ScreenShows(u"cap42ture"); })) << "the command's output";
  EXPECT_EQ(Kernel().CustomMessage(session_, kKernelMsgCaptureStop, 0, 0), 0);
  const std::string text = ql::testing::XclipReads();
  // The shell's echo of the command line, then its output.
  const size_t echoed = text.find("echo cap$((6*7))ture");
  ASSERT_NE(echoed, std::string::npos) << text;
  // Another program gets its own line ends; this process the host's bytes.
  EXPECT_NE(text.find("cap42ture\n", echoed), std::string::npos) << text;
  EXPECT_EQ(text.find('\r'), std::string::npos) << text;
  const std::optional<std::string> bytes = ql::testing::ClipboardBytes(CF_TEXT);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_NE(bytes->find("cap42ture\r\n"), std::string::npos) << *bytes;
  EXPECT_EQ(bytes->back(), '\0') << "the text ends with a zero";
}

// Each colour of a palette line ("Palette0=rrggbb ...") with the bits
// 0x404040 flipped.
std::string FlippedPalette(const std::string& line) {
  std::string flipped = "Palette0=";
  size_t at = line.find('=') + 1;
  while (at < line.size()) {
    const size_t end = std::min(line.find(' ', at), line.size());
    if (end > at) {
      const unsigned long colour = std::stoul(line.substr(at, end - at), nullptr, 16) ^ 0x404040;
      char text[16];
      std::snprintf(text, sizeof text, "%lx ", colour);
      flipped += text;
    }
    at = end + 1;
  }
  if (flipped.back() == ' ') flipped.pop_back();
  return flipped;
}

TEST_F(GuiSessionLiveTest, ChoosingASchemeByNameRecoloursTheNormalCells) {
  ASSERT_EQ(Kernel().SessionStartW(session_, WriteSession("default.cmp").c_str()), 0);
  ASSERT_TRUE(RunUntil([&] { return ScreenShows(u"sh>", true); })) << "the shell's prompt";
  const std::u16string scheme = SchemeName(u"ColourScheme");
  ASSERT_EQ(scheme, u"Terminal");
  EXPECT_EQ(SchemeName(u"ColorScheme"), scheme);

  // "Night": the scheme in force with every palette colour changed, added
  // to the colour file through the kernel's own INI access.
  const std::string colourPath = Home().Path(".config/Corvane/Quillon4/quillon.clr");
  const std::u16string colourFile = ql::Utf8ToUtf16(colourPath);
  const std::string colours = ql::testing::TempHome::ReadFile(colourPath);
  const std::string header = "[Colours_" + ql::Utf16ToUtf8(scheme) + "]";
  size_t at = colours.find(header);
  ASSERT_NE(at, std::string::npos) << header << "\n" << colours.substr(0, 300);
  at = colours.find('\n', at) + 1;
  const size_t end = std::min(colours.find("\n[", at), colours.size());
  for (size_t line = at; line < end;) {
    size_t next = colours.find('\n', line);
    if (next == std::string::npos || next > end) next = end;
    std::string entry = colours.substr(line, next - line);
    if (!entry.empty() && entry.back() == '\r') entry.pop_back();
    line = next + 1;
    const size_t equals = entry.find('=');
    if (equals == std::string::npos) continue;
    if (entry.starts_with("Palette0=")) entry = FlippedPalette(entry);
    ASSERT_EQ(Kernel().PropWriteDirectW(colourFile.c_str(), u"Colours_Night",
                                        ql::Utf8ToUtf16(entry.substr(0, equals)).c_str(),
                                        ql::Utf8ToUtf16(entry.substr(equals + 1)).c_str()),
              0);
  }
  ASSERT_EQ(Kernel().PropWriteDirectW(colourFile.c_str(), u"ColourSchemes", u"Night", u"1"), 0);

  // A blank cell in the middle of the screen, in the normal colours.
  const wxSize client = window_->GetClientSize();
  uint32_t before = 0;
  ASSERT_TRUE(RunUntil([&] {
    before = ql::testing::PixelAt(ql::testing::CaptureWindow(handle_), client.x / 2, client.y / 2);
    return ql::testing::PixelAt(ql::testing::CaptureWindow(handle_), client.x / 2, client.y / 2 + 1) == before;
  }));
  const std::u16string night = u"Night";
  ASSERT_EQ(Kernel().PropSetValueW(session_, u"ColourScheme", kPropWideText, night.c_str()), 0);
  EXPECT_EQ(SchemeName(u"ColourScheme"), u"Night");
  EXPECT_EQ(SchemeName(u"ColorScheme"), u"Night");
  uint32_t after = before;
  EXPECT_TRUE(RunUntil([&] {
    after = ql::testing::PixelAt(ql::testing::CaptureWindow(handle_), client.x / 2, client.y / 2);
    return after == (before ^ 0x404040);
  })) << std::hex << before << " became " << after;
  // The shell's text is still there, in the new colours.
  EXPECT_TRUE(ScreenShows(u"sh>", true));
}

}  // namespace
}  // namespace ql::gui::test
