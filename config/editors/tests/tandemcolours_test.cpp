// The Tandem653 colour mapping (dialog 145) in-process on the test's X
// server, driven by its controls' messages on a test colour table: the
// nibbles each list writes (background "White" storing 15), the rows the
// bytes select, the default bytes of "&Reset", "R&eload All", the disable
// flag out of OK only, and the sample's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "cfgeditors/editordialogs.h"
#include "cfgeditors/tandemcolours.h"
#include "cfgrunner/module.h"
#include "cfgrunner/runnerdialogs.h"
#include "ownerdrawtesting.h"
#include "testing/gui/capture.h"
#include "testing/gui/modaldialogs.h"
#include "platform/controls.h"
#include "platformgui/dialogs.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/ownerframe.h"
#include "testing/gui/wxtestapp.h"

namespace ql::cfg::test {
namespace {

using namespace tandemcolour;

void Notify(HWND dialog, int id, WORD code) {
  SendMessageW(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(id), code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
void ChooseAttribute(HWND dialog, int row) {
  SendDlgItemMessageW(dialog, kAttributes, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  Notify(dialog, kAttributes, LBN_SELCHANGE);
}
void ChooseColour(HWND dialog, int id, int row) {
  SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  Notify(dialog, id, CBN_SELCHANGE);
}
LRESULT Row(HWND dialog, int id) { return SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0); }

// A table whose every byte differs from its default one.
TandemColourState State() {
  TandemColourState state;
  for (size_t i = 0; i < TColourTable::kEntries; ++i) state.table.entries[i] = static_cast<uint8_t>(0x40 + i);
  return state;
}

class TandemColourTest : public ql::testing::OwnerFrameTest {
 protected:
  void SetUp() override {
    OwnerFrameTest::SetUp();
    RegisterDialogTemplates(ModuleInstance(), RunnerDialogTables());
    RegisterDialogTemplates(ModuleInstance(), EditorDialogTables());
  }
  void TearDown() override {
    gui::ObserveDialogs(nullptr);
    UnregisterDialogTemplates(ModuleInstance());
    OwnerFrameTest::TearDown();
  }
  INT_PTR Edit(TandemColourState& state, std::function<void(HWND)> act) {
    gui::ObserveDialogs([&](HWND dialog) { act(dialog); });
    const INT_PTR result = RunTandemColourDialog(Owner(), state);
    gui::ObserveDialogs(nullptr);
    return result;
  }
};

// Background row 8 "White" stores 15, and bytes with background 8 or 15
// both show row 8; rows from 20 on are attributes 24 to 27, and 20-23 and
// 28-31 are never touched.
TEST_F(TandemColourTest, TheListsWriteTheNibblesAndWhiteBackgroundStoresFifteen) {
  TandemColourState state = State();
  state.table.entries[0] = 0x8F;
  state.table.entries[1] = 0xF3;
  const auto untouched = state.table.entries;
  // Once on the screen the dialog is kept with the test's artefacts, then
  // OK pressed.
  HWND shown = nullptr;
  const ql::testing::WhenDialogOpens screenshot("Tandem653 Colour Mapping Defaults", [&](wxDialog& opened) {
    opened.Raise();
    opened.Update();
    ql::testing::RunUntil([] { return false; }, std::chrono::seconds(1));
    EXPECT_TRUE(ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath("tandem-dialog-145.png")));
    Notify(shown, IDOK, BN_CLICKED);
  });
  const INT_PTR result = Edit(state, [&](HWND dialog) {
    EXPECT_EQ(ql::testing::WindowText(dialog), u"Tandem653 Colour Mapping Defaults");
    EXPECT_EQ(SendDlgItemMessageW(dialog, kAttributes, LB_GETCOUNT, 0, 0), 24);
    EXPECT_EQ(SendDlgItemMessageW(dialog, kForeground, CB_GETCOUNT, 0, 0), 16);
    EXPECT_EQ(Row(dialog, kBackground), 8) << "background 8";
    EXPECT_EQ(Row(dialog, kForeground), 15);
    ChooseAttribute(dialog, 1);
    EXPECT_EQ(Row(dialog, kBackground), 8) << "background 15";
    EXPECT_EQ(Row(dialog, kForeground), 3);
    ChooseAttribute(dialog, 2);
    ChooseColour(dialog, kBackground, 8);
    ChooseAttribute(dialog, 20);
    ChooseColour(dialog, kForeground, 9);
    ChooseColour(dialog, kBackground, 4);
    ChooseAttribute(dialog, 2);
    EXPECT_EQ(Row(dialog, kBackground), 8) << "shown again";
    shown = dialog;
  });
  EXPECT_EQ(result, IDOK);
  auto expected = untouched;
  expected[2] = static_cast<uint8_t>((untouched[2] & 0x0F) | 0xF0);
  expected[24] = 0x49;
  EXPECT_EQ(state.table.entries, expected);
}

TEST_F(TandemColourTest, ResetGivesTheAttributesDefaultByte) {
  const struct {
    int row;
    int attribute;
    uint8_t byte;
  } cases[] = {
      {0, 0, 0x0F},   // Normal
      {1, 1, 0x07},   // Dim
      {2, 2, 0x8F},   // Blinking
      {3, 3, 0x87},   // Blinking, Dim
      {8, 8, 0x00},   // Invisible: black on black
      {16, 16, 0x06}, // Underscore
      {23, 27, 0x86}, // Underscore, Invisible, Blinking, Dim
  };
  for (const auto& c : cases) {
    TandemColourState state = State();
    Edit(state, [&](HWND dialog) {
      ChooseAttribute(dialog, c.row);
      Notify(dialog, kReset, BN_CLICKED);
      EXPECT_EQ(Row(dialog, kForeground), c.byte & 0x0F) << c.row;
      Notify(dialog, IDOK, BN_CLICKED);
    });
    EXPECT_EQ(state.table.entries[static_cast<size_t>(c.attribute)], c.byte) << c.row;
  }
}

TEST_F(TandemColourTest, ReloadAllRestoresTheBytesOfTheOpeningNotTheDefaults) {
  TandemColourState state = State();
  const auto opening = state.table.entries;
  Edit(state, [](HWND dialog) {
    ChooseColour(dialog, kForeground, 2);
    ChooseAttribute(dialog, 5);
    Notify(dialog, kReset, BN_CLICKED);
    ChooseAttribute(dialog, 21);
    ChooseColour(dialog, kBackground, 6);
    Notify(dialog, kReloadAll, BN_CLICKED);
    EXPECT_EQ(Row(dialog, kBackground), 5) << "the selected attribute (25, 0x59) shown again";
    Notify(dialog, IDOK, BN_CLICKED);
  });
  EXPECT_EQ(state.table.entries, opening);
}

// The flag comes out of OK only; persistence is shown from its flag.
TEST_F(TandemColourTest, TheDisableFlagIsTakenAtOkOnly) {
  for (const int button : {IDOK, IDCANCEL}) {
    TandemColourState state = State();
    const INT_PTR result = Edit(state, [button](HWND dialog) {
      EXPECT_EQ(IsDlgButtonChecked(dialog, kDisable), BST_UNCHECKED);
      EXPECT_EQ(IsDlgButtonChecked(dialog, kPersistence), BST_CHECKED);
      CheckDlgButton(dialog, kDisable, BST_CHECKED);
      Notify(dialog, kDisable, BN_CLICKED);
      Notify(dialog, button, BN_CLICKED);
    });
    EXPECT_EQ(result, button);
    EXPECT_EQ(state.disableMapping, button == IDOK);
  }
}

// Yellow text on blue: the sample is filled with the background, and its
// text drawn in the foreground's colour.
TEST_F(TandemColourTest, TheSampleShowsTheSelectedBytesColours) {
  constexpr int kWidth = 190;
  constexpr int kHeight = 40;
  TandemColourState state = State();
  state.table.entries[0] = 0x1E;
  Edit(state, [this](HWND dialog) {
    const auto expectColours = [&](COLORREF background, COLORREF text) {
      DrawOwnerItem(Owner(), dialog, kSample, kWidth, kHeight, [&](HDC dc) {
        EXPECT_EQ(GetPixel(dc, 0, 0), background);
        EXPECT_EQ(GetPixel(dc, kWidth - 1, kHeight - 1), background);
        EXPECT_GT(CountPixels(dc, kWidth, kHeight, text), 20) << "Sample Text";
        int left = kWidth, right = -1, top = kHeight, bottom = -1;
        for (int y = 0; y < kHeight; ++y)
          for (int x = 0; x < kWidth; ++x)
            if (GetPixel(dc, x, y) == text)
              left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        EXPECT_NEAR(left, kWidth - 1 - right, 3) << "centred across";
        EXPECT_NEAR(top, kHeight - 1 - bottom, 6) << "and down";
      });
    };
    expectColours(RGB(0, 0, 119), RGB(255, 255, 0));
    ChooseColour(dialog, kBackground, 12);
    ChooseColour(dialog, kForeground, 10);
    expectColours(RGB(255, 0, 0), RGB(0, 255, 0));
    Notify(dialog, IDCANCEL, BN_CLICKED);
  });
}

}  // namespace
}  // namespace ql::cfg::test
