// The keyboard editor of the real qln4cfg.so on the kind 100 description
// of a real GUI session: qln4gui.so with termvt over telnet.so to telnetd
// on 127.0.0.1 running `cat -v` on a raw line. F5 clicked on the shipped
// PC picture and PF1 on the termvt picture through the X server, Map, OK;
// the result applied; F5 typed into the terminal reaches the host as
// PF1's "ESC O P". Cancel after a Map leaves the session as it was.
#include <dlfcn.h>
#include <wx/app.h>

#include <string>
#include <vector>

#include "api/configmodule.h"
#include "api/exports.h"
#include "cfgeditors/keymapdlg.h"
#include "cfgrunner/configrunner.h"
#include "framework/kernelerrors.h"
#include "platform/controls.h"
#include "platformgui/dialogs.h"
#include "telnetsessiontesting.h"
#include "testing/gui/capture.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/dialogsteps.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using namespace ql::cfg::gkeymapdlg;
using ql::testing::RunUntil;
using ql::testing::XDoTool;

// The line raw and unechoed: each byte cat gets comes back at once, shown
// by -v ("^[OP" for ESC O P).
constexpr char kLogin[] = "#!/bin/sh\nstty raw -echo\nprintf 'READY\\r\\n'\nexec cat -v\n";
constexpr int32_t kF5 = 0x74;
// termvt's name of PF1 ends so.
constexpr char16_t kPf1Name[] = u"(PF1)";

class KeyMapLiveTest : public TelnetSessionTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenWindow(kLogin, "Keyboard editor test"));
    module_ = dlopen((GuiKernelDirectory() + "/qln4cfg.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module_, nullptr) << dlerror();
    run_ = reinterpret_cast<RunConfig2WFunction>(dlsym(module_, "fnRunConfig2W"));
    getXml_ = LoadedExport<decltype(&ConfigGetXMLW)>("qln4gui.so", "ConfigGetXMLW");
    setXml_ = LoadedExport<decltype(&ConfigSetXMLW)>("qln4gui.so", "ConfigSetXMLW");
    ASSERT_NE(run_, nullptr);
    ASSERT_NE(getXml_, nullptr);
    ASSERT_NE(setXml_, nullptr);
    Home().WriteFile("live.qlc", "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=1\n"
                                 "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                     std::to_string(telnetd_->Port()) + "\n");
    ASSERT_EQ(Kernel().SessionStartW(session_, Home().WidePath("live.qlc").c_str()), 0);
    ASSERT_TRUE(RunUntil([&] { return RowWith(u"READY") >= 0; })) << "the host's first line";
  }
  void TearDown() override {
    gui::ObserveDialogs(nullptr);
    if (module_) dlclose(module_);
    TelnetSessionTest::TearDown();
  }

  std::u16string Description(int32_t id) const {
    uint64_t needed = 0;
    if (getXml_(session_, id, nullptr, 0, &needed) != TE_BUFFTOOSMALL) return {};
    std::u16string text(needed, u'\0');
    if (getXml_(session_, id, text.data(), text.size(), &needed) != TE_OK) return {};
    text.resize(needed - 1);
    return text;
  }
  int32_t RowWith(const std::u16string& text) const {
    for (int32_t row = 0; row < 25; ++row)
      if (Row(row).find(text) != std::u16string::npos) return row;
    return -1;
  }
  // The keyboard editor on kind 100; each dialog takes the next step.
  int32_t RunEditor(std::u16string& output) {
    const std::u16string description = Description(100);
    EXPECT_FALSE(description.empty());
    std::vector<char16_t> buffer(description.size() * 2, u'\0');
    int32_t status = -1;
    const int32_t result = run_(description.c_str(), handle_, buffer.data(), buffer.size(), &status);
    EXPECT_EQ(status, 0);
    output = buffer.data();
    steps_.ExpectAllTaken();
    return result;
  }
  // F5 then PF1 clicked on the pictures through the X server, and Map;
  // then `end` (OK or Cancel).
  void MapF5ToPf1(int end) {
    steps_.Then([this, end](HWND dialog) {
      // The editor of the module's own copy of the class: the same code,
      // read through its members.
      auto& editor = *static_cast<cfg::KeymapDlg*>(reinterpret_cast<cfg::TBaseDialog*>(GetWindowLongPtrW(dialog, GWLP_USERDATA)));
      wxTheApp->CallAfter([this, dialog, &editor, end] {
        bool ended = false;
        Drive(editor, dialog, end, ended);
        // A step that failed leaves the dialog open: it goes.
        if (!ended) EndDialog(dialog, IDCANCEL);
      });
    });
  }
  void Drive(cfg::KeymapDlg& editor, HWND dialog, int end, bool& ended) {
    ASSERT_TRUE(RunUntil([&] { return IsWindowVisible(dialog) == TRUE; }));
    ASSERT_NE(editor.PcLayout(), nullptr);
    ASSERT_NE(editor.EmLayout(), nullptr);
    ClickKey(editor.PcPicture(), kF5);
    ASSERT_TRUE(RunUntil([&] { return editor.PcCode() == kF5; }));
    const cfg::KeyDef* pf1 = KeyNamed(editor, kPf1Name);
    ASSERT_NE(pf1, nullptr);
    ClickKey(editor.EmPicture(), pf1->Id);
    const std::u16string target = u"Emulation '" + pf1->Name + u"'";
    const auto status = [&] { return ql::testing::WindowText(GetDlgItem(dialog, kStatus)); };
    ASSERT_TRUE(RunUntil([&] { return status() == u"Press 'Map' to map PC 'F5' to " + target; }))
        << ql::Utf16ToUtf8(status());
    ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath("KeyMapLive.Dialog134.png"));
    ql::testing::Command(dialog, kMap);
    EXPECT_EQ(status(), u"PC 'F5' is mapped to " + target);
    ended = true;
    ql::testing::Command(dialog, end);
  }
  // The emulation key whose name ends so; null when none does.
  static const cfg::KeyDef* KeyNamed(cfg::KeymapDlg& editor, const std::u16string& ending) {
    for (const cfg::KeyDef& key : editor.State().runner->KeyData.EmulationKeys)
      if (key.Name.ends_with(ending)) return &key;
    return nullptr;
  }
  static void ClickKey(cfg::KeyboardCtl& picture, int32_t code) {
    int32_t shift = 0;
    cfg::GKbKey* key = picture.Layout()->FindKeyByCode(code, shift);
    ASSERT_NE(key, nullptr) << code;
    ASSERT_TRUE(RunUntil([&] { return key->rect.right > key->rect.left; })) << "the picture is laid out";
    ASSERT_TRUE(ql::testing::ClickAt(picture.Window(), (key->rect.left + key->rect.right) / 2,
                                     (key->rect.top + key->rect.bottom) / 2));
  }
  // F5 typed into the terminal, then (when given) a key whose echo shows
  // that the host has everything before it.
  bool TypeF5AndSee(const std::u16string& echo, const char* after = nullptr) {
    if (!FocusTerminal() || !XDoTool::Key("F5")) return false;
    if (after && !XDoTool::Key(after)) return false;
    return RunUntil([&] { return RowWith(echo) >= 0; });
  }

  ql::testing::DialogSteps steps_;
  void* module_ = nullptr;
  RunConfig2WFunction run_ = nullptr;
  decltype(&ConfigGetXMLW) getXml_ = nullptr;
  decltype(&ConfigSetXMLW) setXml_ = nullptr;
};

TEST_F(KeyMapLiveTest, F5MappedToPf1OnThePicturesSendsPf1AndCancelChangesNothing) {
  // Cancel first: F5 still sends its own sequence.
  MapF5ToPf1(IDCANCEL);
  std::u16string output;
  EXPECT_EQ(RunEditor(output), IDCANCEL);
  EXPECT_TRUE(output.empty());
  ASSERT_TRUE(TypeF5AndSee(u"z", "z")) << ql::Utf16ToUtf8(Row(1));
  EXPECT_LT(RowWith(u"^[OP"), 0) << ql::Utf16ToUtf8(Row(1));

  MapF5ToPf1(IDOK);
  ASSERT_EQ(RunEditor(output), 0);
  EXPECT_NE(output.find(u"<Map pkey=\"116\" emkey="), std::u16string::npos) << ql::Utf16ToUtf8(output);
  ASSERT_EQ(setXml_(session_, 100, output.c_str()), TE_OK);
  EXPECT_TRUE(TypeF5AndSee(u"^[OP")) << ql::Utf16ToUtf8(Row(1));
}

}  // namespace
}  // namespace ql::gui::test
