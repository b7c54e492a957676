// The control as a new user's host program has it: a wx frame under openbox
// embedding the control of the build (beside the real qln4gui.so), its
// session a termvt terminal over telnet to inetutils telnetd on 127.0.0.1,
// whose login script prompts and then writes every byte it receives in hex,
// one a line.
// Run shows the prompt (on the kernel's screen and in the window's pixels);
// text typed into the window reaches the host; the host's key hook offers
// its keys to the control first: Tab goes to the terminal, F1 stays the
// host's.
#include <gtest/gtest.h>

#include <wx/event.h>

#include <pugixml.hpp>

#include <filesystem>
#include <sstream>
#include <optional>
#include <string>

#include "controltesting.h"
#include "scripthost.h"
#include "platform/guiwindows.h"
#include "platformgui/hostwindow.h"
#include "testing/gui/capture.h"
#include "testing/gui/windowmanager.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "testing/telnetdpeer.h"
#include "text/utf16.h"

namespace ql::qln4ax::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

std::string BinDirectory() {
  const char* directory = std::getenv("QL_BIN_DIR");
  return directory ? directory : "";
}

class LiveTerminalTest : public ControlHostTest {
 protected:
  LiveTerminalTest() { withWindowManager_ = true; }

  void SetUp() override {
    ControlHostTest::SetUp();
    const std::string login =
        "#!/bin/sh\nprintf 'Quillon test host\\r\\nlogin: '\nstty raw -echo\nexec stdbuf -o0 od -An -tx1 -v -w1 > " +
        Home().Path("dump") + ".$$\n";
    telnetd_ = ql::testing::StartTelnetd(Home(), login.c_str());
    ASSERT_TRUE(telnetd_->Started());
    Home().WriteFile("quillon.ini", "[EmulList]\ntermvt=DEC VT series\n[CommsList]\ntelnet=Telnet\n");
    WriteSession(true);
  }
  // The session's configuration: termvt over telnet to telnetd.
  void WriteSession(bool autoConnect) {
    Home().WriteFile(".config/Corvane/Quillon4/default.qlc",
                     "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=" +
                         std::string(autoConnect ? "1" : "0") +
                         "\n[Telnet]\nHost=127.0.0.1\nPromptForHost=0\nPortNo=" + std::to_string(telnetd_->Port()) +
                         "\n");
  }
  // What the host received, in hex ("67 75"), from every connection.
  std::string Received() const {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(Home().Root()))
      if (entry.path().filename().string().rfind("dump.", 0) == 0)
        text += ql::testing::TempHome::ReadFile(entry.path().string());
    std::string bytes;
    for (char c : text)
      if (c != '\n' && c != ' ') bytes += c;
    std::string spaced;
    for (size_t at = 0; at + 1 < bytes.size(); at += 2) spaced += (spaced.empty() ? "" : " ") + bytes.substr(at, 2);
    return spaced;
  }
  // Clicks into the window at a point of its client area.
  bool ClickInto(HWND window, int x, int y) {
    const wxPoint screen = ql::gui::HostWindowOf(window)->ClientToScreen(wxPoint(x, y));
    return XDoTool::Run({"mousemove", "--sync", std::to_string(screen.x), std::to_string(screen.y)}) &&
           XDoTool::Click(1);
  }

  std::unique_ptr<ql::testing::InetdSpawner> telnetd_;
};

TEST_F(LiveTerminalTest, RunShowsTheHostAndTypedKeysReachIt) {
  ControlLibrary library(BinDirectory());
  ASSERT_TRUE(library.Loaded());
  Held<IUnknown> sink;
  ControlEvents* events = nullptr;
  Held<IQuillon4> control = ControlNamingIniFile(library, Home().WidePath("quillon.ini"), sink, &events);
  ASSERT_TRUE(control);
  Held<IQuillonEmbed> embed = Ask<IQuillonEmbed>(control, IID_IQuillonEmbed);
  const wxSize client = HostWindow()->GetClientSize();
  const HWND window = Embed(control, {0, 0, client.x, client.y});
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(boxes_.Seen().empty()) << boxes_.Seen()[0].text;
  EXPECT_EQ(events->initEvents, 1);

  // The host's keys: each key-down offered to the control first; F1 is the
  // host's own (its help, say).
  int hostF1 = 0;
  Frame()->Bind(wxEVT_CHAR_HOOK, [&](wxKeyEvent& event) {
    const bool tab = event.GetKeyCode() == WXK_TAB;
    const bool f1 = event.GetKeyCode() == WXK_F1;
    if (!tab && !f1) {
      event.Skip();
      return;
    }
    const WPARAM key = tab ? VK_TAB : VK_F1;
    const LPARAM flags = 1 | ((tab ? 0x0F : 0x3B) << 16);
    if (embed->lpVtbl->TranslateAccelerator(embed.get(), WM_KEYDOWN, key, flags) == S_OK) return;
    if (f1) {
      ++hostF1;
      return;
    }
    event.Skip();
  });

  INT result = -1;
  ASSERT_EQ(control->lpVtbl->Run(control.get(), &result), S_OK);
  EXPECT_EQ(result, 0);
  SessionKernel kernel(BinDirectory());
  std::optional<uint64_t> session;
  ASSERT_TRUE(RunUntil([&] { return (session = kernel.OnlySession()).has_value(); }));
  int promptRow = -1;
  ASSERT_TRUE(RunUntil([&] {
    for (int row = 0; row < 4 && promptRow < 0; ++row)
      if (kernel.Row(*session, row).find(u"login:") != std::u16string::npos) promptRow = row;
    return promptRow >= 0;
  })) << Utf16ToUtf8(kernel.Row(*session, 0)) << "|" << Utf16ToUtf8(kernel.Row(*session, 1));
  // The prompt's ink in the window, in its row of cells.
  const int32_t rows = kernel.Rows(*session);
  ASSERT_GT(rows, promptRow);
  EXPECT_TRUE(RunUntil([&] {
    const wxImage surface = ql::testing::CaptureWindow(window);
    if (!surface.IsOk()) return false;
    const int cellHeight = surface.GetHeight() / rows;
    const uint32_t background = ql::testing::PixelAt(surface, surface.GetWidth() - 5, surface.GetHeight() - 5);
    return ql::testing::InkIn(surface, 0, promptRow * cellHeight, 80, cellHeight, background) > 20 &&
           ql::testing::InkIn(surface, 0, (promptRow + 2) * cellHeight, 80, cellHeight, background) == 0;
  })) << "the kernel paints the control's window";
  ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath("LiveTerminalTest.login.png"));

  ASSERT_TRUE(ClickInto(window, 200, 200));
  ASSERT_TRUE(RunUntil([&] { return GetFocus() == window; })) << "a click gives the control the focus";
  ASSERT_TRUE(XDoTool::Type("guest"));
  EXPECT_TRUE(RunUntil([&] { return Received().find("67 75 65 73 74") != std::string::npos; })) << Received();
  ASSERT_TRUE(XDoTool::Key("Tab"));
  EXPECT_TRUE(RunUntil([&] { return Received().find("74 09") != std::string::npos; })) << Received();
  ASSERT_TRUE(XDoTool::Key("F1"));
  EXPECT_TRUE(RunUntil([&] { return hostF1 == 1; })) << "F1 goes to the host";
  // A key after it shows that F1 sent the host nothing.
  ASSERT_TRUE(XDoTool::Type("x"));
  EXPECT_TRUE(RunUntil([&] { return Received().find("09 78") != std::string::npos; })) << Received();
}

// A new user's host program: the control made, embedded and started, then
// driven by name as a script drives it: connected, its screen read and
// searched, its keys listed, positions converted, its version asked, its
// connection's settings edited as XML and saved.
TEST_F(LiveTerminalTest, AHostProgramConnectsReadsTheScreenAndEditsTheSettingsByName) {
  WriteSession(false);
  ControlLibrary library(BinDirectory());
  Held<IUnknown> sink;
  Held<IQuillon4> control = ControlNamingIniFile(library, Home().WidePath("quillon.ini"), sink);
  ASSERT_TRUE(control);
  const wxSize client = HostWindow()->GetClientSize();
  ASSERT_NE(Embed(control, {0, 0, client.x, client.y}), nullptr);
  ScriptHost script(control.get());
  ASSERT_EQ(Show(script.Call(u"Run", {}).result), "i4 0");
  EXPECT_EQ(Show(script.Get(u"CommConnectState").result), "i4 0") << "not connected before CommConnect";
  ASSERT_EQ(Show(script.Call(u"CommConnect", {}).result), "i4 0");

  // The telnet module's line, then what the host wrote.
  Value text;
  ASSERT_TRUE(RunUntil([&] {
    script.Call(u"DispReadText", {1, 0, &text, 80});
    return Show(text).find("Quillon test host") != std::string::npos;
  })) << Show(text);
  EXPECT_EQ(Show(text).substr(0, 23), "bstr \"Quillon test host") << "from the row's first cell";
  Value first;
  ASSERT_EQ(Show(script.Call(u"DispReadText", {0, 0, &first, 80}).result), "i4 0");
  EXPECT_EQ(Show(first).substr(0, 16), "bstr \"Trying ...") << Show(first);
  EXPECT_EQ(Show(script.Get(u"CommConnectState").result), "i4 1");
  Value found;
  Value cells[4];
  ASSERT_TRUE(RunUntil([&] {
    script.Call(u"DispFind", {u"login:", 0, 0, 0, &found, &cells[0], &cells[1], &cells[2], &cells[3]});
    return Show(found) == "bool 1";
  }));
  EXPECT_EQ(Show(cells[0]), "i4 2") << "the prompt's row";
  EXPECT_EQ(Show(cells[1]), "i4 0");
  // The hit is selected.
  Value corners[5];
  ASSERT_EQ(Show(script.Call(u"DispGetSelect", {&corners[0], &corners[1], &corners[2], &corners[3], &corners[4]})
                     .result),
            "i4 0");
  EXPECT_EQ(Show(corners[0]), "i4 2");
  EXPECT_NE(Show(corners[4]), "i4 0") << "a selection";
  ql::testing::RunPending();
  ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath("LiveTerminalTest.byname.png"));

  Value ids;
  Value names;
  ASSERT_EQ(Show(script.Call(u"EmKeyList", {&ids, &names}).result), "i4 0");
  EXPECT_GT(ids.Elements().size(), 10u) << "termvt's keys";
  EXPECT_EQ(Show(names).rfind("bstr[\"Find\" \"Insert Here\"", 0), 0u) << Show(names);

  Value region;
  Value emRow;
  Value emCol;
  ASSERT_EQ(Show(script.Call(u"ConvDispToEm", {1, 3, &region, &emRow, &emCol}).result), "i4 0");
  Value dispRow;
  Value dispCol;
  ASSERT_EQ(Show(script.Call(u"ConvEmToDisp", {region, emRow, emCol, &dispRow, &dispCol}).result), "i4 0");
  EXPECT_EQ(Show(dispRow), "i4 1") << Show(region) << " " << Show(emRow) << " " << Show(emCol);
  EXPECT_EQ(Show(dispCol), "i4 3");

  Value version;
  ASSERT_EQ(Show(script.Call(u"GetVersionString", {0, &version}).result), "i4 0");
  EXPECT_NE(Show(version).find("Kernel : qln4gui.dll"), std::string::npos) << Show(version);
  EXPECT_NE(Show(version).find("Emulation : termvt"), std::string::npos) << Show(version);

  // The comms module's settings as XML, one edited and applied back.
  Value xml;
  ASSERT_EQ(Show(script.Call(u"ConfigGetXML", {1, &xml}).result), "i4 0");
  const std::u16string document(xml.Variant().bstrVal, SysStringLen(xml.Variant().bstrVal));
  ASSERT_FALSE(document.empty());
  EXPECT_EQ(document.back(), u'\0') << "the text ends with its NUL";
  pugi::xml_document parsed;
  ASSERT_TRUE(parsed.load_string(Utf16ToUtf8(document.substr(0, document.size() - 1)).c_str()));
  pugi::xml_node termType;
  for (const pugi::xml_node item : parsed.child("Config").child("Data").children("Item"))
    if (std::string(item.attribute("Element").value()) == "TermType") termType = item;
  ASSERT_TRUE(termType);
  termType.attribute("Value").set_value("vt-by-name");
  std::ostringstream edited;
  parsed.save(edited, "  ");
  Value editedText(Utf8ToUtf16(edited.str()));
  ASSERT_EQ(Show(script.Call(u"ConfigSetXML", {1, &editedText}).result), "i4 0");
  Value value;
  ASSERT_EQ(Show(script.Call(u"PropGetValue", {u"TermType", &value}).result), "i4 0");
  EXPECT_EQ(Show(value), "bstr \"vt-by-name\"");

  const std::string saved = Home().Path("byname.qlc");
  ASSERT_EQ(Show(script.Call(u"ConfigSaveAs", {Value(Utf8ToUtf16(saved))}).result), "i4 0");
  EXPECT_NE(ql::testing::TempHome::ReadFile(saved).find("TermType=vt-by-name"), std::string::npos)
      << ql::testing::TempHome::ReadFile(saved);
  Value file;
  EXPECT_EQ(script.Get(u"ConfigFileName").answer, S_OK);
  EXPECT_EQ(Show(script.Get(u"ConfigFileName").result), "bstr \"" + saved + "\"");
}

}  // namespace
}  // namespace ql::qln4ax::test
