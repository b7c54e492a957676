// The value editors of the real qln4cfg.so on the emulation description of
// a real GUI session: qln4gui.so with termvt over telnet.so to telnetd on
// 127.0.0.1. A language added through the session's emulation, a character
// set edited (one entry) and sent at OK, a new run fetching the changed
// map, the host's "A" shown as the changed character, and the language
// deleted again.
#include <dlfcn.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "api/configmodule.h"
#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "platform/controls.h"
#include "platformgui/dialogs.h"
#include "telnetsessiontesting.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/dialogsteps.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::Command;
using ql::testing::NodeText;
using ql::testing::Related;
using ql::testing::RunUntil;
using ql::testing::WindowText;
namespace fs = std::filesystem;

// The default form's and the editors' controls.
constexpr int kTree = 4997;
constexpr int kCombo = 3002;
constexpr int kSpecialEdit = 3013;
constexpr int kLanguageAdd = 3014;
constexpr int kLanguageDelete = 3015;
constexpr int kRows = 1015;
constexpr int kRowEdit = 1343;
constexpr int kValue = 1089;
constexpr int kNewName = 1077;

// The node whose text begins with the caption, anywhere in the tree.
HTREEITEM FindNode(HWND tree, HTREEITEM first, const std::u16string& caption) {
  for (HTREEITEM node = first; node; node = Related(tree, TVGN_NEXT, node)) {
    if (NodeText(tree, node).starts_with(caption)) return node;
    if (HTREEITEM found = FindNode(tree, Related(tree, TVGN_CHILD, node), caption)) return found;
  }
  return nullptr;
}
bool SelectNode(HWND dialog, const std::u16string& caption) {
  const HWND tree = GetDlgItem(dialog, kTree);
  const HTREEITEM node = FindNode(tree, Related(tree, TVGN_ROOT), caption);
  return node && SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node)) != 0;
}
LRESULT Count(HWND dialog, int id, UINT message) { return SendDlgItemMessageW(dialog, id, message, 0, 0); }
std::u16string ListRow(HWND dialog, LRESULT row) {
  char16_t text[128] = {};
  SendDlgItemMessageW(dialog, kRows, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
  return text;
}

class CharMapLiveTest : public TelnetSessionTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    trigger_ = Home().Path("send-a");
    // The host prints "A" each time the test asks it to.
    const std::string login = "#!/bin/sh\nprintf 'READY\\n'\nwhile :; do if [ -e '" + trigger_ + "' ]; then rm -f '" +
                              trigger_ + "'; printf 'A\\n'; fi; sleep 0.1; done\n";
    ASSERT_NO_FATAL_FAILURE(OpenWindow(login.c_str(), "Character map test"));
    module_ = dlopen((GuiKernelDirectory() + "/qln4cfg.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module_, nullptr) << dlerror();
    run_ = reinterpret_cast<RunConfig2WFunction>(dlsym(module_, "fnRunConfig2W"));
    ASSERT_NE(run_, nullptr);
    getXml_ = LoadedExport<decltype(&ConfigGetXMLW)>("qln4gui.so", "ConfigGetXMLW");
    setXml_ = LoadedExport<decltype(&ConfigSetXMLW)>("qln4gui.so", "ConfigSetXMLW");
    ASSERT_NE(getXml_, nullptr);
    ASSERT_NE(setXml_, nullptr);
    Home().WriteFile("live.qlc", "[Session]\nEmulation=termvt.dll\nCommunications=telnet.dll\nAutoConnect=1\n"
                                 "[Telnet]\nHost=127.0.0.1\nPortNo=" +
                                     std::to_string(telnetd_->Port()) + "\n");
    ASSERT_EQ(Kernel().SessionStartW(session_, Home().WidePath("live.qlc").c_str()), 0);
    ASSERT_TRUE(RunUntil([&] { return LastRow() >= 0 && Row(LastRow()) == u"READY"; })) << Utf16ToUtf8(Row(0));
    steps_.emplace();
  }
  void TearDown() override {
    steps_.reset();
    if (module_) dlclose(module_);
    TelnetSessionTest::TearDown();
  }

  std::u16string Description() const {
    uint64_t needed = 0;
    if (getXml_(session_, 2, nullptr, 0, &needed) != TE_BUFFTOOSMALL) return {};
    std::u16string text(needed, u'\0');
    if (getXml_(session_, 2, text.data(), text.size(), &needed) != TE_OK) return {};
    text.resize(needed - 1);
    return text;
  }
  // fnRunConfig2W on the emulation's description, as the desktop runs it,
  // and its result applied.
  void RunAndApply() {
    const std::u16string description = Description();
    ASSERT_FALSE(description.empty());
    std::vector<char16_t> buffer(description.size() * 2 + 4096, u'\0');
    int32_t status = -1;
    const int32_t result = run_(description.c_str(), handle_, buffer.data(), buffer.size() - 1, &status);
    steps_->ExpectAllTaken();
    ASSERT_EQ(result, 0);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(setXml_(session_, 2, buffer.data()), TE_OK);
  }
  std::string CharMapFile() const {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Home().Root()))
      if (entry.path().extension() == ".cmp") return ql::testing::TempHome::ReadFile(entry.path().string());
    return {};
  }
  // The last row with text; -1 for none.
  int32_t LastRow() const {
    for (int32_t row = 23; row >= 0; --row)
      if (!Row(row).empty()) return row;
    return -1;
  }
  // The host's next "A", on the row below the last one it wrote.
  std::u16string HostLetter() {
    const int32_t row = LastRow() + 1;
    Home().WriteFile("send-a", "");
    std::u16string shown;
    RunUntil([&] {
      shown = Row(row);
      return !shown.empty();
    });
    return shown;
  }

  std::string trigger_;
  std::optional<ql::testing::DialogSteps> steps_;
  void* module_ = nullptr;
  RunConfig2WFunction run_ = nullptr;
  decltype(&ConfigGetXMLW) getXml_ = nullptr;
  decltype(&ConfigSetXMLW) setXml_ = nullptr;
};

TEST_F(CharMapLiveTest, ALanguageAndACharacterSetEditedThroughTheSession) {
  EXPECT_EQ(HostLetter(), u"A");
  // The language the session uses (English without one configured), made
  // of the emulation's defaults, then the ASCII set's "A" shown as "B".
  steps_->Then([this](HWND dialog) {
    ASSERT_TRUE(SelectNode(dialog, u"LanguageName"));
    const LRESULT languages = Count(dialog, kCombo, CB_GETCOUNT);
    steps_->Then([](HWND added) {
      SetDlgItemTextW(added, kNewName, u"English");
      Command(added, IDOK);
    });
    Command(dialog, kLanguageAdd);
    EXPECT_EQ(Count(dialog, kCombo, CB_GETCOUNT), languages + 1);
    ASSERT_TRUE(SelectNode(dialog, u"ASCII"));
    steps_->Then([this](HWND editor) {
      EXPECT_EQ(WindowText(editor), u"Edit Character Set");
      const LRESULT rows = Count(editor, kRows, LB_GETCOUNT);
      LRESULT rowOfA = -1;
      for (LRESULT row = 0; row < rows && rowOfA < 0; ++row)
        if (ListRow(editor, row).find(u"41\t->\t0041 A") != std::u16string::npos) rowOfA = row;
      ASSERT_GE(rowOfA, 0) << Utf16ToUtf8(ListRow(editor, 0));
      SendDlgItemMessageW(editor, kRows, LB_SETCURSEL, static_cast<WPARAM>(rowOfA), 0);
      steps_->Then([](HWND item) {
        SetDlgItemTextW(item, kValue, u"0042");
        Command(item, IDOK);
      });
      Command(editor, kRowEdit);
      EXPECT_EQ(ListRow(editor, rowOfA).front(), u'*');
      Command(editor, IDOK);
    });
    Command(dialog, kSpecialEdit);
    Command(dialog, IDOK);
  });
  ASSERT_NO_FATAL_FAILURE(RunAndApply());
  const std::string file = CharMapFile();
  EXPECT_NE(file.find("=English"), std::string::npos) << file;
  EXPECT_EQ(HostLetter(), u"B") << "the host's A through the changed map\n" << file;

  // A new run fetches the map again with the change; Del removes the
  // language.
  steps_->Then([this](HWND dialog) {
    ASSERT_TRUE(SelectNode(dialog, u"ASCII"));
    steps_->Then([](HWND editor) {
      const LRESULT rows = Count(editor, kRows, LB_GETCOUNT);
      bool changed = false;
      for (LRESULT row = 0; row < rows; ++row) changed = changed || ListRow(editor, row) == u"*\t41\t->\t0042 B";
      EXPECT_TRUE(changed);
      Command(editor, IDCANCEL);
    });
    Command(dialog, kSpecialEdit);
    ASSERT_TRUE(SelectNode(dialog, u"LanguageName"));
    const LRESULT languages = Count(dialog, kCombo, CB_GETCOUNT);
    wxTEST_DIALOG(Command(dialog, kLanguageDelete), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_EQ(Count(dialog, kCombo, CB_GETCOUNT), languages - 1);
    Command(dialog, IDOK);
  });
  ASSERT_NO_FATAL_FAILURE(RunAndApply());
}

}  // namespace
}  // namespace ql::gui::test
