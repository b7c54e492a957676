// The prompt edit box of a GUI session of the fake emulation, whose
// requests (kernel message 117) it sends for the test, typed on through
// the X server: its place over the field and its cut at the client's
// edge, the first character, Enter and F5 in both modes, Escape, and a
// password box that masks what it shows and sends the real text.
#include <dlfcn.h>
#include <gtk/gtk.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "fakekeystesting.h"
#include "framework/kernelerrors.h"
#include "platform/editwindows.h"
#include "platform/guiwindows.h"
#include "testing/gui/wxtestapp.h"
#include "testing/gui/xdotool.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunPending;
using ql::testing::RunUntil;
using ql::testing::XDoTool;

constexpr int32_t kPressed = 1;
// PC key codes of the keys that end an entry, as the emulation gets them.
constexpr uint16_t kReturnKey = 0x000D;
constexpr uint16_t kF5Key = 0x0074;

class PromptBoxTest : public FakeKeysTest {
 protected:
  // Cells of 8 by 16 pixels, the screen filling the window from its
  // corner.
  std::string SessionSettings() const override {
    return "[Display]\nAutoScale=0\nVScrollMode=0\nHScrollMode=0\nCursorBlink=0\nDisconScreenMode=0\n"
           "BaseFont=16 8 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"\n";
  }

  void SetUp() override {
    FakeKeysTest::SetUp();
    if (HasFatalFailure()) return;
    emulation_ = dlopen((std::string(QL_GUI_KERNEL_DIR) + "/fakeemul.so").c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    ASSERT_NE(emulation_, nullptr);
    takePrompt_ = reinterpret_cast<decltype(takePrompt_)>(dlsym(emulation_, "FakeEmulTakePromptText"));
    ASSERT_NE(takePrompt_, nullptr);
  }
  void TearDown() override {
    FakeKeysTest::TearDown();
    if (emulation_) dlclose(emulation_);
  }

  int64_t Request(int32_t action, int32_t flags, int32_t mode, int32_t row, int32_t first, int32_t last,
                  char16_t firstCharacter = 0) const {
    PromptEditRequest request;
    request.action = action;
    request.flags = flags;
    request.mode = mode;
    request.row = row;
    request.firstColumn = first;
    request.lastColumn = last;
    request.firstCharacter = firstCharacter;
    return Kernel().CustomMessage(Session(), ql::testing::kFakeEmulPromptEdit, 0, reinterpret_cast<LPARAM>(&request));
  }
  // The edit control over the host window, once it has the focus.
  wxTextCtrl* Box() const {
    for (wxWindow* child : Window()->GetChildren())
      if (auto* box = dynamic_cast<wxTextCtrl*>(child); box && box->IsShown()) return box;
    return nullptr;
  }
  bool BoxFocused() const {
    return RunUntil([&] {
      wxTextCtrl* box = Box();
      return box && wxWindow::FindFocus() == box;
    });
  }
  bool BoxGone() const {
    return RunUntil([&] { return Box() == nullptr && wxWindow::FindFocus() == Window(); });
  }
  // The text the emulation got and the key events before it.
  bool TakePrompt(std::u16string& text, uint32_t& keysBefore) const {
    char16_t buffer[256] = {};
    if (!takePrompt_(buffer, 256, &keysBefore)) return false;
    text = buffer;
    return true;
  }
  bool WaitPrompt(std::u16string& text, uint32_t& keysBefore) const {
    return RunUntil([&] { return TakePrompt(text, keysBefore); });
  }

  // Serves the window until the emulation got the key.
  bool WaitKey(uint16_t code, KeyLog& log) {
    log.clear();
    return RunUntil([&] {
      const KeyLog taken = TakeKeys();
      log.insert(log.end(), taken.begin(), taken.end());
      return FindKey(log, code, kPressed) != nullptr;
    });
  }
  // The window pixel of a cell's top-left corner: the text is centred.
  wxPoint CellOrigin(int row, int col) const {
    DispDisplayInfoRecord info{};
    info.Size = sizeof info;
    EXPECT_EQ(Kernel().DispGetDisplayInfo(Session(), &info), 0);
    const wxSize client = Window()->GetClientSize();
    return wxPoint((client.x - info.visibleColumns * 8) / 2 + (col - info.firstVisibleColumn) * 8,
                   (client.y - info.visibleRows * 16) / 2 + (row - info.firstVisibleRow) * 16);
  }

  bool (*takePrompt_)(char16_t*, uint32_t, uint32_t*) = nullptr;

 private:
  void* emulation_ = nullptr;
};

TEST_F(PromptBoxTest, TheBoxLiesOverTheFieldAndIsCutAtTheClientEdge) {
  ASSERT_EQ(Request(kPromptEditOpen, 0, 0, 5, 10, 19), TE_OK);
  ASSERT_TRUE(BoxFocused());
  // Columns 10 to 19 of row 5 in cells of 8 by 16: x 80, width 78, y 78,
  // height 20 from the text's corner.
  const wxPoint text = CellOrigin(0, 0);
  wxTextCtrl* box = Box();
  EXPECT_EQ(box->GetPosition(), text + wxPoint(80, 78));
  EXPECT_EQ(box->GetSize(), wxSize(78, 20));
  // A second request while one is open changes nothing.
  ASSERT_EQ(Request(kPromptEditOpen, 0, 0, 2, 0, 5), TE_OK);
  EXPECT_EQ(Box()->GetPosition(), text + wxPoint(80, 78));
  ASSERT_EQ(Request(kPromptEditClose, 0, 0, 0, 0, 0), TE_OK);
  ASSERT_TRUE(BoxGone());

  // A field past the client's right edge ends there.
  const int clientRight = Window()->GetClientSize().x;
  ASSERT_EQ(Request(kPromptEditOpen, 0, 0, 1, 70, 200), TE_OK);
  ASSERT_TRUE(BoxFocused());
  EXPECT_EQ(Box()->GetPosition().x, text.x + 560);
  EXPECT_EQ(Box()->GetSize().x, clientRight - (text.x + 560) - 2);
  ASSERT_EQ(Request(kPromptEditClose, 0, 0, 0, 0, 0), TE_OK);
  ASSERT_TRUE(BoxGone());

  // Another size of record is refused.
  struct {
    int32_t size = 28;
    int32_t action = kPromptEditOpen;
    int32_t rest[6] = {};
  } shorter;
  EXPECT_EQ(Kernel().CustomMessage(Session(), ql::testing::kFakeEmulPromptEdit, 0, reinterpret_cast<LPARAM>(&shorter)),
            TE_WRONGSIZE);
}

// A session whose window has no host window yet refuses the box, so that
// its emulation sends the character on.
TEST_F(PromptBoxTest, WithoutAHostWindowNoBoxOpens) {
  uint64_t other = 0;
  ASSERT_EQ(Kernel().SessionCreate(&other), 0);
  Home().WriteFile("other.qlc", SessionFile());
  ASSERT_EQ(Kernel().SessionStartW(other, Home().WidePath("other.qlc").c_str()), 0);
  PromptEditRequest request;
  request.action = kPromptEditOpen;
  request.row = 3;
  request.lastColumn = 9;
  request.firstCharacter = u'A';
  EXPECT_EQ(Kernel().CustomMessage(other, ql::testing::kFakeEmulPromptEdit, 0, reinterpret_cast<LPARAM>(&request)),
            TE_FAIL);
  request.action = kPromptEditClose;
  EXPECT_EQ(Kernel().CustomMessage(other, ql::testing::kFakeEmulPromptEdit, 0, reinterpret_cast<LPARAM>(&request)),
            TE_OK);
  RunUntil([&] { return Kernel().SessionShutdown(other) != 910; });
  Kernel().SessionDestroy(other);
}

TEST_F(PromptBoxTest, TheFirstCharacterShowsWithTheCaretAfterIt) {
  ASSERT_EQ(Request(kPromptEditOpen, 0, 0, 3, 0, 9, u'A'), TE_OK);
  ASSERT_TRUE(BoxFocused());
  EXPECT_EQ(Box()->GetValue(), "A");
  EXPECT_EQ(Box()->GetInsertionPoint(), 1);
  XDoTool::Run({"type", "--delay", "50", "bc"});
  ASSERT_TRUE(RunUntil([&] { return Box() && Box()->GetValue() == "Abc"; }));
  TakeKeys();
  XDoTool::Run({"key", "Return"});
  std::u16string text;
  uint32_t keysBefore = 0;
  ASSERT_TRUE(WaitPrompt(text, keysBefore));
  EXPECT_EQ(text, u"Abc");
  EXPECT_EQ(keysBefore, 0u) << "the text comes before the key";
  KeyLog log;
  ASSERT_TRUE(WaitKey(kReturnKey, log)) << Describe(log);
  EXPECT_TRUE(BoxGone());
}

TEST_F(PromptBoxTest, F5EndsTheEntryOnlyInModeOne) {
  ASSERT_EQ(Request(kPromptEditOpen, 0, 0, 3, 0, 9), TE_OK);
  ASSERT_TRUE(BoxFocused());
  XDoTool::Run({"type", "--delay", "50", "xy"});
  ASSERT_TRUE(RunUntil([&] { return Box() && Box()->GetValue() == "xy"; }));
  TakeKeys();
  XDoTool::Run({"key", "F5"});
  // Mode 0: the control has the key; the entry goes on.
  XDoTool::Run({"type", "--delay", "50", "z"});
  ASSERT_TRUE(RunUntil([&] { return Box() && Box()->GetValue() == "xyz"; }));
  std::u16string text;
  uint32_t keysBefore = 0;
  EXPECT_FALSE(TakePrompt(text, keysBefore));
  EXPECT_EQ(FindKey(TakeKeys(), kF5Key), nullptr);
  ASSERT_EQ(Request(kPromptEditClose, 0, 0, 0, 0, 0), TE_OK);
  ASSERT_TRUE(BoxGone());

  // Mode 1: F5 ends it, the text goes first, then F5.
  ASSERT_EQ(Request(kPromptEditOpen, 0, kPromptEditFunctionKeysEnd, 3, 0, 9), TE_OK);
  ASSERT_TRUE(BoxFocused());
  XDoTool::Run({"type", "--delay", "50", "xy"});
  ASSERT_TRUE(RunUntil([&] { return Box() && Box()->GetValue() == "xy"; }));
  TakeKeys();
  XDoTool::Run({"key", "F5"});
  ASSERT_TRUE(WaitPrompt(text, keysBefore));
  EXPECT_EQ(text, u"xy");
  EXPECT_EQ(keysBefore, 0u);
  KeyLog log;
  ASSERT_TRUE(WaitKey(kF5Key, log)) << Describe(log);
  EXPECT_TRUE(BoxGone());
}

TEST_F(PromptBoxTest, EscapeSendsNothingAndGivesTheFocusBack) {
  ASSERT_EQ(Request(kPromptEditOpen, 0, 0, 3, 0, 9), TE_OK);
  ASSERT_TRUE(BoxFocused());
  XDoTool::Run({"type", "--delay", "50", "gone"});
  ASSERT_TRUE(RunUntil([&] { return Box() && Box()->GetValue() == "gone"; }));
  TakeKeys();
  XDoTool::Run({"key", "Escape"});
  ASSERT_TRUE(BoxGone());
  RunPending();
  std::u16string text;
  uint32_t keysBefore = 0;
  EXPECT_FALSE(TakePrompt(text, keysBefore));
  EXPECT_EQ(FindKey(TakeKeys(), 0x001B), nullptr) << "Escape does not reach the emulation";
}

TEST_F(PromptBoxTest, APasswordBoxMasksWhatItShowsAndSendsTheRealText) {
  ASSERT_EQ(Request(kPromptEditOpen, kPromptEditPassword, 0, 3, 0, 19), TE_OK);
  ASSERT_TRUE(BoxFocused());
  EXPECT_TRUE(Box()->HasFlag(wxTE_PASSWORD));
  // The entry shows every character as the mask.
  GtkWidget* entry = static_cast<GtkWidget*>(Box()->GetHandle());
  ASSERT_TRUE(entry && GTK_IS_ENTRY(entry));
  EXPECT_FALSE(gtk_entry_get_visibility(GTK_ENTRY(entry)));
  XDoTool::Run({"type", "--delay", "50", "secret"});
  ASSERT_TRUE(RunUntil([&] { return Box() && Box()->GetValue() == "secret"; }));
  TakeKeys();
  XDoTool::Run({"key", "Return"});
  std::u16string text;
  uint32_t keysBefore = 0;
  ASSERT_TRUE(WaitPrompt(text, keysBefore));
  EXPECT_EQ(text, u"secret");
  EXPECT_EQ(keysBefore, 0u);
  KeyLog log;
  ASSERT_TRUE(WaitKey(kReturnKey, log)) << Describe(log);
  EXPECT_TRUE(BoxGone());
}

}  // namespace
}  // namespace ql::gui::test
