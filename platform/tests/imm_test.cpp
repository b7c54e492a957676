// The input-method calls: a context for host windows only, the committed
// text read back as the composition's result, and the status calls, which
// belong to the toolkit's input method, failing without effect.
#include "platform/imm.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/guibackend.h"
#include "platform/messages.h"

namespace ql::test {
namespace {

// The tests need a registered window but none of its messages, so each one is answered with 0.
LRESULT Ignore(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Registers a host window for each test and removes it afterwards. A test that removes the window
// itself must set window_ to null, or it would be removed a second time here.
class ImmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = gui::AddHostWindow(&host_, &Ignore);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    // TearDown also runs when the assertion in SetUp has failed, and then there is no window to
    // remove.
    if (window_) gui::RemoveHostWindow(window_);
  }
  HWND window_ = nullptr;

 private:
  // Lends its address as the host. As a member it outlives the registration, which TearDown ends.
  int host_ = 0;
};

TEST_F(ImmTest, OnlyHostWindowsHaveAContext) {
  EXPECT_EQ(ImmGetContext(nullptr), nullptr);
  // The number was never returned by AddHostWindow, so it stands for a window the registry does
  // not know.
  EXPECT_EQ(ImmGetContext(reinterpret_cast<HWND>(0x7777)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  HIMC context = ImmGetContext(window_);
  ASSERT_NE(context, nullptr);
  EXPECT_TRUE(ImmReleaseContext(window_, context));
}

TEST_F(ImmTest, TheCommittedTextIsTheResultUntilTheNextCommitOrTheWindowGoes) {
  HIMC context = ImmGetContext(window_);
  EXPECT_EQ(ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0), 0) << "nothing committed yet";
  SetCompositionResult(window_, u"\u65E5\u672C\u8A9E");
  // Sizes are in bytes without a terminator: three UTF-16 units make 6. Passing no buffer asks for
  // the size alone.
  EXPECT_EQ(ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0), 6);
  // The call writes no NUL, so the zeroed fourth unit ends the string compared below.
  char16_t text[4] = {};
  EXPECT_EQ(ImmGetCompositionStringW(context, GCS_RESULTSTR, text, sizeof text), 6);
  EXPECT_EQ(std::u16string(text), u"\u65E5\u672C\u8A9E");
  // A buffer too small takes whole units only.
  char16_t small[2] = {u'-', u'-'};
  // Three bytes have room for one whole unit, so 2 is returned and the second unit keeps its dash.
  EXPECT_EQ(ImmGetCompositionStringW(context, GCS_RESULTSTR, small, 3), 2);
  EXPECT_EQ(small[0], u'\u65E5');
  EXPECT_EQ(small[1], u'-');
  EXPECT_EQ(ImmGetCompositionStringW(context, GCS_COMPSTR, text, sizeof text), 0) << "no composition is shown here";
  SetCompositionResult(window_, u"x");
  EXPECT_EQ(ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0), 2);
  // The committed text goes with the window: the same context, still in hand, now reports 0 bytes.
  gui::RemoveHostWindow(window_);
  EXPECT_EQ(ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0), 0);
  window_ = nullptr;
}

TEST_F(ImmTest, TheInputMethodsStateIsTheToolkitsOwn) {
  HIMC context = ImmGetContext(window_);
  // The sevens are markers; finding one unchanged shows that the failed call wrote no output.
  DWORD conversion = 7;
  DWORD sentence = 7;
  EXPECT_FALSE(ImmGetConversionStatus(context, &conversion, &sentence));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(conversion, 7u);
  EXPECT_FALSE(ImmSetConversionStatus(context, IME_CMODE_NATIVE, IME_SMODE_PHRASEPREDICT));
  EXPECT_FALSE(ImmGetOpenStatus(context));
  EXPECT_FALSE(ImmSetOpenStatus(context, TRUE));
  COMPOSITIONFORM form{CFS_POINT, {1, 2}, {}};
  EXPECT_FALSE(ImmSetCompositionWindow(context, &form));
  LOGFONTW font{};
  EXPECT_FALSE(ImmSetCompositionFontW(context, &font));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
}

}  // namespace
}  // namespace ql::test
