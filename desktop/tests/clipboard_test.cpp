// The clipboard as its user meets it, in the desktop's own frame, panel and
// control against telnetd on 127.0.0.1 running cat: text another program
// offers on the clipboard (xclip) is pasted line by line with the line
// delay between, and a word marked with the mouse is copied where another
// program reads it. A failing test leaves its screenshot.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "api/events.h"
#include "api/records.h"
#include "desktoptesting.h"
#include "platform/globalmemory.h"
#include "platform/guiwindows.h"
#include "platform/ticks.h"
#include "testing/childprocess.h"
#include "testing/gui/capture.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/inetdspawner.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

// After the desktop's headers: X11's macros clash with their names.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace ql::desktop::test {
namespace {

using ql::testing::ChildProcess;
using ql::testing::RunUntil;
using ql::testing::XDoTool;

// The ticks at which the session typed each chunk of a paste (NEV_KEYSTRING).
std::vector<ULONGLONG> typedAt;

int32_t RecordKeyString(uint64_t, uint32_t, uint64_t, uint64_t, uint64_t) {
  typedAt.push_back(GetTickCount64());
  return 0;
}

std::u16string ClipboardText() {
  if (!OpenClipboard(nullptr)) return u"(busy)";
  std::u16string text;
  if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
    text = ql::View(static_cast<const char16_t*>(GlobalLock(block)));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}

// What `xclip -o` reads from the clipboard while this process serves it.
std::string XclipReads() {
  ChildProcess xclip(ql::testing::FindProgram("xclip"), {"-o", "-selection", "clipboard"});
  std::optional<int> status;
  if (!RunUntil([&] { return (status = xclip.WaitForExit(0)).has_value(); })) return "(no answer)";
  return xclip.Unread();
}

class ClipboardTest : public DesktopSessionTest {
 protected:
  void SetUp() override {
    DesktopSessionTest::SetUp();
    typedAt.clear();
    telnetd_ = ql::testing::StartTelnetd(Home(), "#!/bin/sh\necho READY\nexec cat\n");
    ASSERT_TRUE(telnetd_->Started());
    OpenFrame(WriteSession("clip.qlc", "[Session]\nCommunications=telnet.dll\nEmulation=termvt.dll\nAutoConnect=1\n"
                                       "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                           std::to_string(telnetd_->Port()) + "\n[Colours]\nScheme=Terminal\n"));
    ASSERT_TRUE(Shows(u"READY")) << ScreenText(Control());
    ASSERT_TRUE(RunUntil([&] { return GridFits(); }));
  }

  // The row a text stands on, or -1.
  int32_t RowOf(const std::u16string& text) const {
    for (int32_t row = 0; row < 25; ++row)
      if (ScreenRow(Control(), row) == text) return row;
    return -1;
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
};

TEST_F(ClipboardTest, TwoLinesAnotherProgramOffersAreEchoedInOrderTheSecondAfterTheLineDelay) {
  uint32_t registration = 0;
  ASSERT_EQ(Control().Kernel.RegisterEvent(Control().Session, NEV_KEYSTRING, 0, &RecordKeyString, &registration), 0);
  ChildProcess xclip(ql::testing::FindProgram("sh"),
                     {"-c", "printf 'hello one\\r\\nhello two' | exec xclip -quiet -i -selection clipboard"});
  ASSERT_TRUE(RunUntil([] { return ClipboardText() == u"hello one\r\nhello two"; })) << "xclip offers the text";

  ASSERT_EQ(Control().Kernel.ClipboardPaste(Control().Session), 0);
  ULONGLONG secondShown = 0;
  ASSERT_TRUE(RunUntil([&] {
    if (RowOf(u"hello two") < 0) return false;
    secondShown = GetTickCount64();
    return true;
  })) << ScreenText(Control());
  // The terminal echoes the first line and cat sends it back; the second,
  // without a line end, is echoed only.
  const int32_t first = RowOf(u"hello one");
  ASSERT_GE(first, 0) << ScreenText(Control());
  EXPECT_EQ(ScreenRow(Control(), first + 1), u"hello one") << ScreenText(Control());
  EXPECT_EQ(ScreenRow(Control(), first + 2), u"hello two") << ScreenText(Control());
  ASSERT_EQ(typedAt.size(), 2u) << "one chunk a line";
  EXPECT_GE(typedAt[1] - typedAt[0], 500u);
  EXPECT_GE(secondShown - typedAt[0], 500u) << "the second line reached the host after the delay";
}

// The window marks a word on a double click: the mouse's selection.
TEST_F(ClipboardTest, AWordMarkedByADoubleClickIsCopiedForAnotherProgram) {
  const int32_t row = RowOf(u"READY");
  ASSERT_GE(row, 0);
  ASSERT_TRUE(FocusControl());
  const wxRect cell = Cell(row, 2);
  const unsigned long window = GDK_WINDOW_XID(gtk_widget_get_window(Control().GetHandle()));
  ASSERT_TRUE(XDoTool::MouseMove(window, cell.x + cell.width / 2, cell.y + cell.height / 2));
  ASSERT_TRUE(XDoTool::Run({"click", "--repeat", "2", "1"}));
  DispSelectionRecord selection{};
  selection.Size = sizeof selection;
  ASSERT_TRUE(RunUntil([&] {
    Control().Kernel.DispGetSelect(Control().Session, &selection);
    return selection.kind != 0;
  }));
  // The marked cells are painted in other colours than the unmarked.
  const wxRect blank = Cell(row, 40);
  EXPECT_TRUE(RunUntil([&] {
    const wxImage surface = ql::testing::CaptureWindow(Control().Handle());
    return surface.IsOk() &&
           ql::testing::PixelAt(surface, cell.x + 1, cell.y + 1) != ql::testing::PixelAt(surface, blank.x + 1, blank.y + 1);
  })) << "the marked word is painted in other colours";

  ASSERT_EQ(Control().Kernel.ClipboardCopy(Control().Session), 0);
  EXPECT_EQ(XclipReads(), "READY");

  // A key that types a character takes the mark away.
  ASSERT_TRUE(XDoTool::Key("x"));
  ASSERT_TRUE(RunUntil([&] {
    const wxImage surface = ql::testing::CaptureWindow(Control().Handle());
    return ql::testing::PixelAt(surface, cell.x + 1, cell.y + 1) == ql::testing::PixelAt(surface, blank.x + 1, blank.y + 1);
  }));
}

}  // namespace
}  // namespace ql::desktop::test
