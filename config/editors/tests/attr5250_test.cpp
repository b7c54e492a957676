// The Term5250 attribute configuration (dialog 146) in-process on the
// test's X server, driven by its controls' messages on a test colour map:
// the colour rows and the numbers they store, monochrome models writing
// only their flags, Revert and Cancel, and the sample painted in the
// colours a test host window gives for link request 1, blinking with the
// dialog's timer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "api/cellattr.h"
#include "cfgeditors/attr5250.h"
#include "cfgeditors/editordialogs.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/module.h"
#include "cfgrunner/runnerdialogs.h"
#include "ownerdrawtesting.h"
#include "testing/gui/capture.h"
#include "testing/gui/modaldialogs.h"
#include "platform/controls.h"
#include "platform/ticks.h"
#include "platformgui/dialogs.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/ownerframe.h"
#include "testing/gui/wxtestapp.h"

namespace ql::cfg::test {
namespace {

using namespace attr5250;

void Notify(HWND dialog, int id, WORD code) {
  SendMessageW(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(id), code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
void Choose(HWND dialog, int id, int row) {
  SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  Notify(dialog, id, CBN_SELCHANGE);
}
void Click(HWND dialog, int id, bool checked) {
  CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
  Notify(dialog, id, BN_CLICKED);
}
LRESULT Row(HWND dialog, int id) { return SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0); }
std::u16string TextOf(HWND dialog, int id) {
  std::u16string text(1024, u'\0');
  text.resize(GetDlgItemTextW(dialog, id, text.data(), static_cast<int>(text.size())));
  return text;
}

// The rows of the colour lists.
constexpr int kPinkRow = 3;
constexpr int kTurquoiseRow = 5;
constexpr int kWhiteRow = 6;
constexpr int kBlackRow = 0;
constexpr int kYellowRow = 7;

// The colour a test host paints colour number n with.
constexpr COLORREF HostColour(int n) { return RGB(20 + n * 30, 230 - n * 25, 60 + n * 10); }

// A host window of this process answering request 1 with HostColour of
// the two numbers, keeping the last query.
class ColourHost {
 public:
  ColourHost() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &ColourHost::Procedure;
    windowClass.lpszClassName = kClass;
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, kClass, u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~ColourHost() {
    DestroyWindow(window_);
    UnregisterClassW(kClass, nullptr);
  }
  void Serve(TConfigRunner& runner) const {
    runner.LinkWindow = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window_));
    runner.LinkMessage = LinkMessageId;
  }
  const LinkColourQuery& Last() const { return last_; }

 private:
  static constexpr char16_t kClass[] = u"QlTestColourHost";
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* host = reinterpret_cast<ColourHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!host || message != LinkMessageId || !lParam) return DefWindowProcW(window, message, wParam, lParam);
    auto& request = *reinterpret_cast<LinkRequest*>(lParam);
    if (request.id != static_cast<uint32_t>(LR_ATTRIBUTE_COLOURS)) return 0;
    auto& query = *static_cast<LinkColourQuery*>(request.lParam);
    host->last_ = query;
    query.foregroundColour = HostColour(query.attribute.colour2);
    query.backgroundColour = HostColour(query.attribute.colour1);
    return 0;
  }
  HWND window_ = nullptr;
  LinkColourQuery last_{};
};

class Attr5250Test : public ql::testing::OwnerFrameTest {
 protected:
  static constexpr int kWidth = 105;
  static constexpr int kHeight = 32;

  void SetUp() override {
    OwnerFrameTest::SetUp();
    RegisterDialogTemplates(ModuleInstance(), RunnerDialogTables());
    RegisterDialogTemplates(ModuleInstance(), EditorDialogTables());
  }
  void TearDown() override {
    SetTickOffset(0);
    gui::ObserveDialogs(nullptr);
    UnregisterDialogTemplates(ModuleInstance());
    OwnerFrameTest::TearDown();
  }
  INT_PTR Edit(T5250ColourMap& map, int mode, std::function<void(HWND)> act) {
    Attr5250State state;
    InitAttr5250State(state, map, &runner_);
    state.mode = mode;
    gui::ObserveDialogs([&](HWND dialog) { act(dialog); });
    const INT_PTR result = RunAttr5250Dialog(Owner(), state);
    gui::ObserveDialogs(nullptr);
    return result;
  }
  // The sample's pixels: `probe` gets them.
  void Sample(HWND dialog, const std::function<void(HDC)>& probe) {
    DrawOwnerItem(Owner(), dialog, kExample, kWidth, kHeight, probe);
  }
  int TextPixels(HWND dialog, COLORREF colour) {
    int count = 0;
    Sample(dialog, [&](HDC dc) { count = CountPixels(dc, kWidth, 20, colour); });
    return count;
  }

  TConfigRunner runner_;
};

TEST_F(Attr5250Test, ColourRowsStoreTheirNumbersOnAColourModel) {
  T5250ColourMap map;
  map.entries[0].fore = 3;
  map.entries[0].back = 0;
  const T5250ColourMap before = map;
  // Once on the screen the dialog is kept with the test's artefacts, then
  // OK pressed.
  HWND shown = nullptr;
  const ql::testing::WhenDialogOpens screenshot("Term5250 Attribute Configuration", [&](wxDialog& opened) {
    opened.Raise();
    opened.Update();
    ql::testing::RunUntil([] { return false; }, std::chrono::seconds(1));
    EXPECT_TRUE(ql::testing::SaveScreenshot(ql::testing::FailureArtifactPath("attr5250-dialog-146.png")));
    Notify(shown, IDOK, BN_CLICKED);
  });
  const INT_PTR result = Edit(map, 54, [&](HWND dialog) {
    EXPECT_EQ(ql::testing::WindowText(dialog), u"Term5250 Attribute Configuration");
    EXPECT_EQ(SendDlgItemMessageW(dialog, kAttribute, CB_GETCOUNT, 0, 0), 32);
    EXPECT_EQ(Row(dialog, kAttribute), 0);
    EXPECT_EQ(TextOf(dialog, kModel), u"IBM 3179-2  Colour terminal    ");
    EXPECT_EQ(Row(dialog, kForeground), kTurquoiseRow);
    EXPECT_EQ(Row(dialog, kBackground), kBlackRow);
    Choose(dialog, kForeground, kPinkRow);
    Choose(dialog, kAttribute, 31);
    Choose(dialog, kBackground, kYellowRow);
    Click(dialog, kUnderscore, true);
    Choose(dialog, kAttribute, 0);
    EXPECT_EQ(Row(dialog, kForeground), kPinkRow) << "kept while the dialog runs";
    shown = dialog;
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(map.entries[0].fore, 5);
  EXPECT_EQ(map.entries[31].back, 6);
  EXPECT_EQ(map.entries[31].feat, before.entries[31].feat | k5250Underscore);
  EXPECT_EQ(map.entries[31].mono, before.entries[31].mono) << "a colour model leaves the monochrome flags";
}

// Mode 52 is a monochrome model: the lists change nothing, OK writes only
// the monochrome flags. An unknown mode takes the first model, a colour
// one.
TEST_F(Attr5250Test, AMonochromeModelWritesOnlyItsFlags) {
  T5250ColourMap map;
  map.entries[1].fore = 2;
  map.entries[1].back = 4;
  map.entries[1].feat = k5250Blink;
  map.entries[1].mono = 0;
  const T5250ColourMap before = map;
  const INT_PTR result = Edit(map, 52, [&](HWND dialog) {
    EXPECT_EQ(TextOf(dialog, kModel), u"IBM 3180-2  Monochrome terminal");
    Choose(dialog, kAttribute, 1);
    EXPECT_EQ(TextOf(dialog, kDescription), std::u16string(before.entries[1].monoName));
    EXPECT_EQ(Row(dialog, kForeground), kWhiteRow);
    EXPECT_EQ(Row(dialog, kBackground), kBlackRow);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kBlink), BST_UNCHECKED) << "the monochrome flags";
    Choose(dialog, kForeground, kPinkRow);
    Click(dialog, kHighIntensity, true);
    Notify(dialog, IDOK, BN_CLICKED);
  });
  EXPECT_EQ(result, IDOK);
  for (size_t i = 0; i < T5250ColourMap::kEntries; ++i) {
    EXPECT_EQ(map.entries[i].fore, before.entries[i].fore) << i;
    EXPECT_EQ(map.entries[i].back, before.entries[i].back) << i;
    EXPECT_EQ(map.entries[i].feat, before.entries[i].feat) << i;
    EXPECT_EQ(map.entries[i].mono, before.entries[i].mono | (i == 1 ? k5250HighIntensity : 0)) << i;
  }
  Edit(map, 0, [](HWND dialog) {
    EXPECT_EQ(TextOf(dialog, kModel), u"IBM 3179-2  Colour terminal    ");
    Notify(dialog, IDCANCEL, BN_CLICKED);
  });
}

// Revert gives the entry its colour defaults; Cancel leaves the map.
TEST_F(Attr5250Test, RevertTakesTheDefaultsAndCancelLeavesTheMap) {
  T5250ColourMap map;
  T5250ColourMapEntry& entry = map.entries[2];
  entry.fore = 1;
  entry.back = 6;
  entry.feat = k5250Reverse | k5250Blink;
  const T5250ColourMap before = map;
  EXPECT_EQ(Edit(map, 54,
                 [](HWND dialog) {
                   Choose(dialog, kForeground, kYellowRow);
                   Click(dialog, kInvisible, true);
                   Notify(dialog, IDCANCEL, BN_CLICKED);
                 }),
            IDCANCEL);
  EXPECT_EQ(map.entries[0].fore, before.entries[0].fore);
  EXPECT_EQ(map.entries[0].feat, before.entries[0].feat);
  Edit(map, 54, [](HWND dialog) {
    Choose(dialog, kAttribute, 2);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kReverse), BST_CHECKED);
    Notify(dialog, kRevert, BN_CLICKED);
    Notify(dialog, IDOK, BN_CLICKED);
  });
  EXPECT_EQ(entry.feat, entry.defaultFeat);
  EXPECT_EQ(entry.fore, entry.defaultFore);
  EXPECT_EQ(entry.back, entry.defaultBack);
}

// The sample asks the host for the colours of its two numbers (high
// intensity as the bold flag) and paints the background and the text in
// them; Reverse swaps them, also after a colour change; underscore draws
// its line.
TEST_F(Attr5250Test, TheSampleIsPaintedInTheHostsColoursOfItsNumbers) {
  ColourHost host;
  host.Serve(runner_);
  T5250ColourMap map;
  map.entries[0].fore = 2;
  map.entries[0].back = 1;
  map.entries[0].feat = 0;
  Edit(map, 54, [&](HWND dialog) {
    const auto expectSample = [&](int foreground, int background, const char* when) {
      Sample(dialog, [&](HDC dc) {
        EXPECT_EQ(GetPixel(dc, 0, 0), HostColour(background)) << when;
        EXPECT_EQ(GetPixel(dc, kWidth - 1, kHeight - 1), HostColour(background)) << when;
        EXPECT_GT(CountPixels(dc, kWidth, kHeight, HostColour(foreground)), 20) << when;
      });
      EXPECT_EQ(host.Last().attribute.colour1, background) << when;
      EXPECT_EQ(host.Last().attribute.colour2, foreground) << when;
    };
    expectSample(2, 1, "green on blue");
    EXPECT_EQ(host.Last().attribute.flags, 0u);
    Click(dialog, kReverse, true);
    expectSample(1, 2, "reversed");
    Choose(dialog, kForeground, kYellowRow);
    expectSample(1, 6, "reversed after a colour change");
    Click(dialog, kReverse, false);
    Click(dialog, kHighIntensity, true);
    expectSample(6, 1, "yellow on blue");
    EXPECT_EQ(host.Last().attribute.flags, kCellBold);
    const auto lineInk = [&] {
      int ink = 0;
      Sample(dialog, [&](HDC dc) {
        for (int x = 8; x < 91; ++x) ink += GetPixel(dc, x, 22) == HostColour(6) ? 1 : 0;
      });
      return ink;
    };
    EXPECT_LT(lineInk(), 83) << "no line yet";
    Click(dialog, kUnderscore, true);
    EXPECT_EQ(lineInk(), 83) << "from (8, 22) to (91, 22)";
    Click(dialog, kInvisible, true);
    EXPECT_EQ(TextPixels(dialog, HostColour(6)), 0) << "hidden text";
    Notify(dialog, IDCANCEL, BN_CLICKED);
  });
}

// Without a link window both colours are 0.
TEST_F(Attr5250Test, WithoutAHostTheSampleIsBlack) {
  T5250ColourMap map;
  Edit(map, 54, [&](HWND dialog) {
    Sample(dialog, [&](HDC dc) { EXPECT_EQ(CountPixels(dc, kWidth, kHeight, RGB(0, 0, 0)), kWidth * kHeight); });
    Notify(dialog, IDCANCEL, BN_CLICKED);
  });
}

// The 500 ms timer hides and shows a blinking attribute's text in turn;
// the test moves the clock on instead of waiting.
TEST_F(Attr5250Test, ABlinkingSampleIsHiddenAndShownInTurn) {
  ColourHost host;
  host.Serve(runner_);
  T5250ColourMap map;
  map.entries[0].fore = 7;
  map.entries[0].back = 0;
  map.entries[0].feat = k5250Blink;
  Edit(map, 54, [&](HWND dialog) {
    const COLORREF text = HostColour(7);
    EXPECT_EQ(TextPixels(dialog, text), 0) << "the first phase hides";
    for (const bool shown : {true, false, true}) {
      SetTickOffset(TickOffset() + kAttr5250BlinkMs + 100);
      EXPECT_TRUE(ql::testing::RunUntil([&] { return (TextPixels(dialog, text) > 0) == shown; })) << shown;
    }
    Notify(dialog, IDCANCEL, BN_CLICKED);
  });
}

}  // namespace
}  // namespace ql::cfg::test
