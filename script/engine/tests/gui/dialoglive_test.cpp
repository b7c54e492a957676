// The real engine in a GUI session: qln4gui.so runs a script of
// qln4basic.so from the bin directory whose dialog opens over the
// session's window; xdotool fills it in through the X server and presses
// OK, and the script writes what it read back to a file.
#include <wx/button.h>
#include <wx/dialog.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "api/exports.h"
#include "guikerneltesting.h"
#include "testing/gui/modaldialogs.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "text/utf16.h"

// After gtest, whose names X11's macros would otherwise replace.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::WhenDialogOpens;
using ql::testing::XDoTool;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ScriptDialogLive : public GuiKernelTest {};

TEST_F(ScriptDialogLive, XdotoolFillsTheScriptsDialogAndTheScriptReadsTheValues) {
  const auto runScript = LoadedExport<decltype(&::RunScriptW)>("qln4gui.so", "RunScriptW");
  const auto scriptCount = LoadedExport<decltype(&::GetActiveScriptCount)>("qln4gui.so", "GetActiveScriptCount");
  ASSERT_TRUE(runScript && scriptCount);
  const std::string out = Home().Path("answers.txt");
  const std::string script =
      "Begin Dialog Ask 20, 20, 200, 84\n"
      "Caption \"Live dialog\"\n"
      "Text 5, 5, 60, 10, \"Name:\"\n"
      "TextBox 5, 16, 120, 12, name$\n"
      "CheckBox 5, 34, 120, 12, \"Agree\", agree%\n"
      "OkButton 5, 60, 40, 14\n"
      "CancelButton 50, 60, 40, 14\n"
      "ButtonGroup choice%\n"
      "End Dialog\n"
      "Dim a As Ask\n"
      "name$ = \"Ann\"\n"
      "agree% = 0\n"
      "choice% = 7\n"
      "Dialog a\n"
      "Open \"" + out + "\" For Output As #1\n"
      "Print #1, name$ & \"|\" & agree% & \"|\" & choice%\n"
      "Close #1\n";
  const std::string screenshot = Home().Path("dialog.png");
  bool filled = false;
  WhenDialogOpens act("Live dialog", [&](wxDialog& dialog) {
    // Mapped first: an unmapped window cannot take the focus.
    ASSERT_TRUE(RunUntil([&] {
      GdkWindow* window = gtk_widget_get_window(dialog.GetHandle());
      return window && gdk_window_is_viewable(window) && XDoTool::Focus(GDK_WINDOW_XID(window));
    }));
    ASSERT_TRUE(RunUntil([&] { return dialog.IsActive(); }));
    // The text box has the focus first: its text replaced, then Tab to
    // the check box and Space to check it.
    ASSERT_TRUE(XDoTool::Key("ctrl+a"));
    ASSERT_TRUE(XDoTool::Type("Bob Smith"));
    ASSERT_TRUE(XDoTool::Key("Tab"));
    ASSERT_TRUE(XDoTool::Key("space"));
    RunUntil([] { return false; }, std::chrono::milliseconds(300));
    XDoTool::RunProgram("import", {"-window", "root", screenshot});
    auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
    ASSERT_NE(ok, nullptr);
    const wxPoint centre = ok->GetScreenPosition() + wxPoint(ok->GetSize().x / 2, ok->GetSize().y / 2);
    ASSERT_TRUE(XDoTool::Run({"mousemove", std::to_string(centre.x), std::to_string(centre.y)}));
    ASSERT_TRUE(XDoTool::Click(1));
    filled = true;
  });
  uint64_t handle = 0;
  ASSERT_EQ(runScript(Session(), Utf8ToUtf16(script).c_str(), u"live", u"", &handle), 0);
  EXPECT_TRUE(RunUntil([&] {
    uint64_t count = 1;
    return act.Acted() && scriptCount(Session(), &count) == 0 && count == 0;
  }, std::chrono::seconds(90)));
  EXPECT_TRUE(filled);
  EXPECT_EQ(ReadAll(out), "Bob Smith|1|0\r\n");
}

}  // namespace
}  // namespace ql::gui::test
