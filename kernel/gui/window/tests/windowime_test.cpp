// The terminal window's input method on a live session of the fake
// emulation module, which writes down the input-method messages it hears:
// the input language announced once per window and on each change, the
// conversion state, and the result text of a composition handed to the
// emulation character by character, or typed on the keyboard when the
// emulation takes no input-method characters.

#include <wx/event.h>

#include <cstring>
#include <string>
#include <vector>

#include "api/exports.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "guikerneltesting.h"
#include "platform/guiwindows.h"
#include "platform/imm.h"
#include "testing/gui/wxtestapp.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

std::vector<KeyPressRecord> typed;

int32_t RecordKeyPresses(uint64_t, uint64_t, const void** data, uint64_t* length, int32_t*) {
  const auto* records = static_cast<const KeyPressRecord*>(*data);
  for (uint64_t i = 0; i < *length; ++i) {
    KeyPressRecord record;
    std::memcpy(&record, &records[i], sizeof record);
    typed.push_back(record);
  }
  return 0;
}

class WindowImeTest : public GuiKernelTest {
 protected:
  void SetUp() override {
    GuiKernelTest::SetUp();
    if (HasFatalFailure()) return;
    take_ = LoadedExport<const char* (*)()>("fakeemul.so", "FakeEmulTakeInputMethod");
    takeCharacters_ = LoadedExport<void (*)(bool)>("fakeemul.so", "FakeEmulTakeInputMethodCharacters");
    ASSERT_NE(take_, nullptr);
    ASSERT_NE(takeCharacters_, nullptr);
  }
  void TearDown() override {
    if (takeCharacters_) takeCharacters_(false);
    GuiKernelTest::TearDown();
  }

  std::string ExtraGlobalIni() const override { return "fakeemul=Plain text\n"; }
  std::string SessionFile() const override {
    return "[Session]\nEmulation=fakeemul.dll\nCommunications=\nAutoConnect=0\n"
           "[Display]\nAutoScale=0\nVScrollMode=0\nHScrollMode=0\nBaseFont=20 10 0 0 400 0 0 0 0 0 0 0 0 \"QuillonSE\"\n";
  }

  // What the emulation heard since the last call.
  std::string Heard() const { return take_(); }
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return Kernel().ProcessWindowsMessage(Session(), Handle(), message, wParam, static_cast<uint64_t>(lParam));
  }
  void TakeCharacters(bool take) const { takeCharacters_(take); }

 private:
  const char* (*take_)() = nullptr;
  void (*takeCharacters_)(bool) = nullptr;
};

TEST_F(WindowImeTest, TheInputLanguageIsAnnouncedOncePerWindowAndOnEachChange) {
  // The fixture lent the window before the session started, so the
  // emulation hears the language again only when asked to.
  Heard();
  ASSERT_EQ(Kernel().SetRemoteWindow(Session(), Handle()), 0);
  EXPECT_EQ(Heard(), "") << "the same window again tells nothing";
  const struct {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* heard;
  } cases[] = {
      {"Korean", WM_INPUTLANGCHANGE, 0, 0x04120412, "language 3;"},
      {"English", WM_INPUTLANGCHANGE, 0, 0x04090409, "language 0;"},
      {"Japanese", WM_INPUTLANGCHANGE, 0, 0x0411, "language 2;"},
      {"Chinese, traditional", WM_INPUTLANGCHANGE, 0, 0x0404, "language 1;"},
      {"Chinese, simplified", WM_INPUTLANGCHANGE, 0, 0x0804, "language 4;"},
      {"a context without its composition window", WM_IME_SETCONTEXT, 1, 1, ""},
      // The toolkit keeps the conversion state to itself.
      {"a conversion-mode notice", WM_IME_NOTIFY, IMN_SETCONVERSIONMODE, 0, ""},
      {"a composition without a result", WM_IME_COMPOSITION, 0, 0, ""},
  };
  for (const auto& c : cases) {
    Send(c.message, c.wParam, c.lParam);
    EXPECT_EQ(Heard(), c.heard) << c.name;
  }
  EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgAnnounceInputLanguage, 1, 0), 0);
  EXPECT_EQ(Heard(), "language 4;") << "announced again";
  EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgAnnounceInputLanguage, 2, 0), 0);
  EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgInputMode, 0, 0), 0);
  EXPECT_EQ(Heard(), "") << "other kinds and the input mode tell nothing";
}

TEST_F(WindowImeTest, AResultReachesTheEmulationCharacterByCharacter) {
  TakeCharacters(true);
  Heard();
  SetCompositionResult(Handle(), u"\u65E5\u672C\u8A9E");
  EXPECT_EQ(Send(WM_IME_COMPOSITION, 0, GCS_RESULTSTR), 0);
  EXPECT_EQ(Heard(), "char 26085;char 26412;char 35486;");
}

TEST_F(WindowImeTest, ACommittedCharacterIsTypedWhenTheEmulationTakesNone) {
  typed.clear();
  int32_t filter = 0;
  ASSERT_EQ(Kernel().RegisterFilter(Session(), kStreamKeyPressInput, 0, &RecordKeyPresses, u"keys", &filter), 0);
  Heard();
  // What wx delivers for text an input method commits: a character with no
  // key-down of its own.
  wxKeyEvent committed(wxEVT_CHAR);
  committed.m_uniChar = 0xE9;
  committed.SetEventObject(Window());
  Window()->GetEventHandler()->ProcessEvent(committed);
  ASSERT_TRUE(RunUntil([&] { return !typed.empty(); }));
  EXPECT_EQ(Heard(), "char 233;") << "offered to the emulation first";
  EXPECT_EQ(typed[0].character, 0xE9);
  // An emulation that takes the characters gets them and nothing is typed:
  // the next character it refuses is the only one that arrives.
  auto commit = [&](char16_t character) {
    wxKeyEvent event(wxEVT_CHAR);
    event.m_uniChar = character;
    event.SetEventObject(Window());
    Window()->GetEventHandler()->ProcessEvent(event);
  };
  TakeCharacters(true);
  typed.clear();
  commit(u'x');
  EXPECT_EQ(Heard(), "char 120;");
  TakeCharacters(false);
  commit(u'y');
  ASSERT_TRUE(RunUntil([&] { return !typed.empty(); }));
  EXPECT_EQ(Heard(), "char 121;");
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0].character, u'y');
}

}  // namespace
}  // namespace ql::gui::test
