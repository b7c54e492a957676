// The property dialog of the real qln4cfg.so on the comms description of a
// real GUI session: qln4gui.so with telnet.so to telnetd on 127.0.0.1. The
// dialog lists the telnet module's settings under their groups; Connect
// hands back a document that connects the session; Change Comms with the
// ssh module chosen hands back one that changes the session's module.
#include <dlfcn.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "api/configmodule.h"
#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "platform/controls.h"
#include "platformgui/dialogs.h"
#include "testing/gui/dialogsteps.h"
#include "telnetsessiontesting.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::Command;
using ql::testing::NodeText;
using ql::testing::Related;
using ql::testing::RunUntil;
using ql::testing::WindowText;

// The READY line is what the Connect test looks for on the screen; exec cat then keeps the login
// running, so the connection does not end right after it.
constexpr char kLogin[] = "#!/bin/sh\nprintf 'READY\\n'\nexec cat\n";
constexpr int kTree = 4997;
constexpr int kConnect = 4901;
constexpr int kChangeModule = 4900;
constexpr int kModuleList = 104;

// The group nodes (those with children), two blanks of indent a level.
void Groups(HWND tree, HTREEITEM first, const std::string& indent, std::vector<std::string>& lines) {
  // Siblings are walked in a loop and children by recursion, and a group's line is added before
  // those below it, so the list keeps the tree's order from top to bottom.
  for (HTREEITEM node = first; node; node = Related(tree, TVGN_NEXT, node)) {
    const HTREEITEM child = Related(tree, TVGN_CHILD, node);
    // A node without children is a setting and is left out, and so would be a group with nothing
    // in it.
    if (!child) continue;
    lines.push_back(indent + Utf16ToUtf8(NodeText(tree, node)));
    Groups(tree, child, indent + "  ", lines);
  }
}
// Each test queues its dialog steps first, then calls RunConfig, which returns once the dialog has
// ended. Where a document comes back, the test applies it to session_ through setXml_, as a host
// would, and checks the session itself.
class PropertyDialogLiveTest : public TelnetSessionTest {
 protected:
  std::string ModuleLists() const override {
    // The comms list has exactly two entries, which the module selection test counts. The dialog
    // shows the text on the right, "Secure Shell", while the session's property holds the key on
    // the left, "ssh".
    return "[EmulList]\ntermvt=DEC VT series\n[CommsList]\ntelnet=Telnet\nssh=Secure Shell\n";
  }
  void SetUp() override {
    GuiTest::SetUp();
    // A fatal assertion inside OpenWindow only leaves OpenWindow, so the wrapper is needed to stop
    // SetUp as well.
    ASSERT_NO_FATAL_FAILURE(OpenWindow(kLogin, "Property dialog test"));
    module_ = dlopen((GuiKernelDirectory() + "/qln4cfg.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module_, nullptr) << dlerror();
    run_ = reinterpret_cast<RunConfig2WFunction>(dlsym(module_, "fnRunConfig2W"));
    ASSERT_NE(run_, nullptr);
    getXml_ = LoadedExport<decltype(&ConfigGetXMLW)>("qln4gui.so", "ConfigGetXMLW");
    setXml_ = LoadedExport<decltype(&ConfigSetXMLW)>("qln4gui.so", "ConfigSetXMLW");
    ASSERT_NE(getXml_, nullptr);
    ASSERT_NE(setXml_, nullptr);
    // The file is written here because it needs the port of the running telnetd. AutoConnect=0
    // leaves connecting to the document that the Connect test applies.
    Home().WriteFile("live.qlc",
                     "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=0\n"
                     "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                         std::to_string(telnetd_->Port()) + "\n");
    ASSERT_EQ(Kernel().SessionStartW(session_, Home().WidePath("live.qlc").c_str()), 0);
    // The steps are made last, once the session has started, and dropped first in TearDown.
    // Resetting them is harmless when SetUp stopped before this point.
    steps_.emplace();
  }
  void TearDown() override {
    steps_.reset();
    if (module_) dlclose(module_);
    TelnetSessionTest::TearDown();
  }

  // The id picks which of the session's modules is described; the tests use 1, the comms module. A
  // failed query gives an empty string, which RunConfig reports.
  std::u16string Description(int32_t id) const {
    uint64_t needed = 0;
    if (getXml_(session_, id, nullptr, 0, &needed) != TE_BUFFTOOSMALL) return {};
    std::u16string text(needed, u'\0');
    if (getXml_(session_, id, text.data(), text.size(), &needed) != TE_OK) return {};
    text.resize(needed - 1);
    return text;
  }
  // fnRunConfig2W on the module's description as the desktop calls it;
  // the result document in `output`.
  int32_t RunConfig(int32_t id, int32_t& status, std::u16string& output) {
    const std::u16string description = Description(id);
    EXPECT_FALSE(description.empty());
    // Half as much again as the description: 1000 units give a buffer of 1501, of which 1500 are
    // offered. The unit held back stays NUL and ends the output.
    std::vector<char16_t> buffer(description.size() * 3 / 2 + 1, u'\0');
    // No expected status is -1, so a run that writes none shows up in the tests' checks.
    status = -1;
    const int32_t result = run_(description.c_str(), handle_, buffer.data(), buffer.size() - 1, &status);
    output = buffer.data();
    // A dialog that never opened leaves its step in the queue, which is reported here and not only
    // as a wrong result.
    steps_->ExpectAllTaken();
    return result;
  }
  std::u16string Property(const char16_t* name) const {
    char16_t value[256] = {};
    uint64_t size = sizeof value;
    if (Kernel().PropGetValueW(session_, name, kPropWideText, value, &size) != 0) return u"?";
    return value;
  }

  std::optional<ql::testing::DialogSteps> steps_;
  void* module_ = nullptr;
  RunConfig2WFunction run_ = nullptr;
  decltype(&ConfigGetXMLW) getXml_ = nullptr;
  decltype(&ConfigSetXMLW) setXml_ = nullptr;
};

TEST_F(PropertyDialogLiveTest, TheTelnetSettingsAreListedUnderTheirGroupsAndCancelHandsBackNothing) {
  steps_->Then([](HWND dialog) {
    // The checks run inside the step because the dialog's controls exist only while run_ is still
    // busy with it.
    const HWND tree = GetDlgItem(dialog, kTree);
    ASSERT_NE(tree, nullptr);
    std::vector<std::string> groups;
    Groups(tree, Related(tree, TVGN_ROOT), "", groups);
    // The module's own groups, nested at their dots, in the order the
    // settings come.
    const auto at = [&](const std::string& line) {
      // A group that is missing gives groups.size(), one past the last index, so each "less than
      // size" check below proves that the group is there.
      return std::find(groups.begin(), groups.end(), line) - groups.begin();
    };
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups[0], "Telnet") << "the current module, named by its file";
    EXPECT_EQ(at("  Connection"), 1);
    const auto advanced = at("  Advanced");
    EXPECT_LT(advanced, static_cast<long>(groups.size()));
    EXPECT_GT(at("    Security Section"), advanced);
    // The chain covers the Security Section too: it lies before Terminal, and Terminal is less
    // than the size, so neither can be missing. The four blanks of indent show that both are one
    // level below Advanced.
    EXPECT_GT(at("    Terminal"), at("    Security Section"));
    EXPECT_LT(at("    Terminal"), static_cast<long>(groups.size()));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kConnect)));
    EXPECT_EQ(WindowText(GetDlgItem(dialog, kChangeModule)), u"Change Comms");
    // The step has to end the dialog itself, or RunConfig would not return.
    Command(dialog, IDCANCEL);
  });
  int32_t status = 0;
  std::u16string output;
  EXPECT_EQ(RunConfig(1, status, output), 1);
  EXPECT_EQ(status, 1);
  // The buffer starts as NULs, so an empty output means that nothing was written to it.
  EXPECT_TRUE(output.empty());
}

TEST_F(PropertyDialogLiveTest, ConnectHandsBackADocumentThatConnectsTheSession) {
  steps_->Then([](HWND dialog) { Command(dialog, kConnect); });
  int32_t status = 0;
  std::u16string output;
  ASSERT_EQ(RunConfig(1, status, output), 0);
  // Status 2 tells the host that the document also asks for a connection.
  EXPECT_EQ(status, 2);
  ASSERT_EQ(setXml_(session_, 1, output.c_str()), TE_OK) << Utf16ToUtf8(output);
  // The connection needs the event loop, which RunUntil keeps running. Every one of the 25 rows is
  // searched because the position of READY is not fixed.
  EXPECT_TRUE(RunUntil([&] {
    for (int32_t row = 0; row < 25; ++row)
      if (Row(row) == u"READY") return true;
    return false;
  })) << Utf16ToUtf8(Row(0));
}

TEST_F(PropertyDialogLiveTest, ChangeCommsWithSshChosenChangesTheSessionsModule) {
  steps_->Then([this](HWND dialog) {
    // The inner step must be queued before the button is pressed: the press opens the module
    // selection, and control comes back only after that second dialog is done.
    steps_->Then([](HWND select) {
      const HWND list = GetDlgItem(select, kModuleList);
      const LRESULT rows = SendMessageW(list, LB_GETCOUNT, 0, 0);
      ASSERT_EQ(rows, 2);
      for (LRESULT row = 0; row < rows; ++row) {
        char16_t text[64] = {};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
        // The row is found by its text, so the test doesn't depend on the order in which the list
        // shows the modules.
        if (std::u16string(text) == u"Secure Shell") SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
      }
      Command(select, IDOK);
    });
    Command(dialog, kChangeModule);
  });
  int32_t status = 0;
  std::u16string output;
  ASSERT_EQ(RunConfig(1, status, output), 0);
  // Status 3 stands for a changed module, with the chosen one named in the document.
  EXPECT_EQ(status, 3);
  ASSERT_EQ(setXml_(session_, 1, output.c_str()), TE_OK) << Utf16ToUtf8(output);
  EXPECT_EQ(Property(u"Communications"), u"ssh");
  // The next description is the ssh module's.
  const std::u16string next = Description(1);
  EXPECT_NE(next.find(u"topic_name=\"ssh.index\""), std::u16string::npos) << Utf16ToUtf8(next.substr(0, 300));
  // The description is fetched anew after the document was applied, so it shows the session's
  // present module and not what the dialog had loaded.
  EXPECT_NE(next.find(u"Current=\"ssh\""), std::u16string::npos);
}

}  // namespace
}  // namespace ql::gui::test
