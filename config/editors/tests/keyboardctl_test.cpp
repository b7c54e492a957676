// The keyboard picture and the key list on a test dialog of their own:
// the fit of a layout to the control, the labels of each shift state in
// their fonts and symbols, the fills and bevels of pressed, marked and
// disabled keys (read from the control's surface), clicks on keys through
// the X server and what they tell the dialog, and the calls that choose,
// release, toggle and mark keys.
#include <functional>
#include <vector>

#include "cfgeditors/keyboardctl.h"
#include "cfgrunner/module.h"
#include "platform/controls.h"
#include "platform/dialogtemplates.h"
#include "testing/gui/capture.h"
#include "testing/gui/dialogdriving.h"
#include "testing/gui/ownerframe.h"
#include "testing/gui/wxtestapp.h"

namespace ql::cfg::test {
namespace {

using ql::testing::CaptureWindow;
using ql::testing::PixelAt;
using ql::testing::RgbOf;
using ql::testing::RunUntil;

constexpr int kTemplate = 4141;
constexpr int kPicture = 1121;
constexpr int kList = 1126;
constexpr DialogItem kItems[] = {
    {kPicture, kKeyboardPictureClass, 0, u"", 5, 5, 300, 220},
    {kList, kListBoxClass, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, u"", 310, 5, 60, 100},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", 315, 210, 50, 14},
};
constexpr DialogTable kTable = ql::testing::TestDialogTable(kTemplate, u"Keyboard", 380, 235, kItems);

constexpr uint32_t kPressedFill = 0x008080;
constexpr uint32_t kMarkedFill = 0x800080;

uint32_t SystemColour(int element) { return RgbOf(GetSysColor(element)); }

struct Told {
  UINT message;
  WPARAM id;
  GKbKey* key;
};

class PictureDialog final : public TBaseDialog {
 public:
  explicit PictureDialog(HWND owner)
      : TBaseDialog(ModuleInstance(), owner, kTemplate),
        picture(new KeyboardCtl(this, kPicture)),
        list(new KeyListCtl(this, kList)) {}
  INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == KBN_KEYCLICK || message == KBN_KEYRIGHTCLICK)
      told.push_back({message, wParam, reinterpret_cast<GKbKey*>(lParam)});
    return TBaseDialog::OnMessage(message, wParam, lParam);
  }
  KeyboardCtl* picture;
  KeyListCtl* list;
  std::vector<Told> told;
};

// A key of a test layout: its place, its labels (one for every index, or
// eight), the indexes whose normal entries are disabled, and its
// modifier bits and alternate code with their labels.
struct KeySpec {
  int32_t code;
  int32_t x, y, width, height;
  std::vector<std::string> labels;
  uint32_t disabledIndexes = 0;
  int32_t modifierBits = 0;
  int32_t alternateCode = 0;
  std::vector<std::string> alternateLabels = {};
};

void Fill(std::array<KbKeyShift, kKbShiftIndexes>& entries, const std::vector<std::string>& labels,
          uint32_t disabledIndexes) {
  for (size_t i = 0; i < entries.size(); ++i) {
    entries[i].label = labels.size() == 1 ? labels[0] : labels.at(i);
    entries[i].disabled = (disabledIndexes >> i) & 1;
  }
}

std::unique_ptr<GKbLayout> MakeLayout(const std::vector<KeySpec>& keys, int32_t labelSize = 30) {
  auto layout = std::make_unique<GKbLayout>("test");
  layout->labelSize = labelSize;
  for (const KeySpec& spec : keys) {
    layout->keys.push_back(layout->CreateKey(spec.code));
    GKbKey& key = layout->Key(layout->KeyCount() - 1);
    key.x = spec.x;
    key.y = spec.y;
    key.width = spec.width;
    key.height = spec.height;
    key.modifierBits = spec.modifierBits;
    key.alternateCode = spec.alternateCode;
    Fill(key.normal, spec.labels, spec.disabledIndexes);
    if (spec.alternateCode != 0) Fill(key.alternate, spec.alternateLabels, 0);
  }
  layout->AttachKeys();
  return layout;
}

// The pixels of a key's label area (inside its frame and bevel), row by
// row.
std::vector<uint32_t> Label(const wxImage& surface, const RECT& rect) {
  const int inset = 1 + GetSystemMetrics(SM_CYBORDER);
  std::vector<uint32_t> pixels;
  for (int y = rect.top + inset; y < rect.bottom - inset; ++y)
    for (int x = rect.left + inset; x < rect.right - inset; ++x) pixels.push_back(PixelAt(surface, x, y));
  return pixels;
}

// The pixels of a label area that are not its background.
int Ink(const std::vector<uint32_t>& pixels, uint32_t background) {
  return static_cast<int>(pixels.size() - std::count(pixels.begin(), pixels.end(), background));
}

// The rows of a key's label area that hold ink.
int InkRows(const wxImage& surface, const RECT& rect, uint32_t background) {
  const int inset = 1 + GetSystemMetrics(SM_CYBORDER);
  int rows = 0;
  for (int y = rect.top + inset; y < rect.bottom - inset; ++y) {
    bool inked = false;
    for (int x = rect.left + inset; x < rect.right - inset; ++x) inked = inked || PixelAt(surface, x, y) != background;
    rows += inked ? 1 : 0;
  }
  return rows;
}

class KeyboardCtlTest : public ql::testing::OwnerFrameTest {
 protected:
  void SetUp() override {
    OwnerFrameTest::SetUp();
    RegisterWindowClass(ModuleInstance(), kKeyboardPictureClass, &DefWindowProcW);
    const DialogTable tables[] = {kTable};
    RegisterDialogTemplates(ModuleInstance(), tables);
  }
  void TearDown() override {
    UnregisterDialogTemplates(ModuleInstance());
    UnregisterClassW(kKeyboardPictureClass, ModuleInstance());
    OwnerFrameTest::TearDown();
  }
  // Runs the dialog with its picture sized to 400 x 300 pixels.
  void Run(const std::function<void(PictureDialog&)>& act) {
    PictureDialog dialog(Owner());
    const DialogTemplateBytes bytes = BuildDialogTemplate(kTable);
    ql::testing::RunDialog(ModuleInstance(), bytes.Template(), Owner(), &BaseDialogProc,
                           reinterpret_cast<LPARAM>(&dialog), [&](HWND window) {
                             HWND picture = dialog.picture->Window();
                             MoveWindow(picture, 0, 0, 400, 300, TRUE);
                             EXPECT_TRUE(RunUntil([&] {
                               RECT client{};
                               GetClientRect(picture, &client);
                               const wxImage surface = CaptureWindow(picture);
                               return client.right == 400 && client.bottom == 300 && surface.IsOk() &&
                                      surface.GetWidth() == 400;
                             }));
                             act(dialog);
                             EndDialog(window, IDOK);
                           });
  }
  // Waits until the picture's surface shows what `shows` looks for.
  static bool Shows(const KeyboardCtl& picture, const std::function<bool(const wxImage&)>& shows) {
    InvalidateRect(picture.Window(), nullptr, FALSE);
    return RunUntil([&] {
      const wxImage surface = CaptureWindow(picture.Window());
      return surface.IsOk() && shows(surface);
    });
  }
  // The layout shown and painted once (so that it is fitted).
  static void Show(KeyboardCtl& picture, GKbLayout& layout) {
    picture.SetLayout(&layout);
    ASSERT_TRUE(RunUntil([&] { return layout.laidOut; }));
    RunPending();
  }
  static void RunPending() { ql::testing::RunPending(); }
  static bool Click(const KeyboardCtl& picture, const GKbKey& key, int button = 1) {
    return ql::testing::ClickAt(picture.Window(), (key.rect.left + key.rect.right) / 2,
                                (key.rect.top + key.rect.bottom) / 2, button);
  }
};

TEST_F(KeyboardCtlTest, ALayoutIsFittedOnceByItsTighterAxisWithItsMarginsRepeated) {
  Run([](PictureDialog& dialog) {
    // Keys from x 10 to 210 and y 5 to 105: W 220, H 110; 400 x 100 / 220 =
    // 181 < 300 x 100 / 110 = 272, so both axes take 400/220.
    const auto layout = MakeLayout({{1, 10, 5, 100, 50, {"A"}}, {2, 110, 55, 100, 50, {"B"}}}, 22);
    Show(*dialog.picture, *layout);
    EXPECT_EQ(layout->scale.xNumerator, 400);
    EXPECT_EQ(layout->scale.xDenominator, 220);
    EXPECT_EQ(layout->scale.yNumerator, 400);
    EXPECT_EQ(layout->scale.yDenominator, 220);
    const RECT& first = layout->Key(0).rect;
    EXPECT_EQ(first.left, 18);
    EXPECT_EQ(first.top, 9);
    EXPECT_EQ(first.right, 200);
    EXPECT_EQ(first.bottom, 100);
    EXPECT_EQ(layout->Key(1).rect.right, 381);
    EXPECT_EQ(layout->paintTools.fontSize, 40) << "the label size scaled";
    EXPECT_EQ(layout->paintTools.borderWidth, GetSystemMetrics(SM_CYBORDER));
    EXPECT_NE(layout->paintTools.largeFont, nullptr);
    EXPECT_NE(layout->paintTools.smallFont, nullptr);
    const uint32_t face = SystemColour(COLOR_BTNFACE);
    EXPECT_TRUE(Shows(*dialog.picture, [&](const wxImage& surface) {
      return PixelAt(surface, 18, 50) == 0x000000 && PixelAt(surface, 17, 50) == face &&
             PixelAt(surface, 5, 5) == face;
    })) << "the key at x 10 is drawn from pixel 18, the rest is button face";
    // The picture keeps its fit when the control changes size: painted
    // at 200 x 100, the key is where it was.
    MoveWindow(dialog.picture->Window(), 0, 0, 200, 100, TRUE);
    EXPECT_TRUE(Shows(*dialog.picture, [&](const wxImage& surface) {
      return surface.GetWidth() == 200 && PixelAt(surface, 18, 50) == 0x000000 && PixelAt(surface, 17, 50) == face;
    }));
    EXPECT_EQ(layout->Key(0).rect.left, 18);
    EXPECT_EQ(layout->scale.xNumerator, 400);

    // A layout of no extent (every key at x 0 and width 0) is drawn 1/1.
    const auto flat = MakeLayout({{3, 0, 0, 0, 20, {"C"}}, {4, 0, 30, 0, 20, {"D"}}});
    MoveWindow(dialog.picture->Window(), 0, 0, 400, 300, TRUE);
    Show(*dialog.picture, *flat);
    EXPECT_EQ(flat->scale.xNumerator, flat->scale.xDenominator);
    EXPECT_EQ(flat->Key(1).rect.top, 30);
    EXPECT_EQ(flat->Key(1).rect.bottom, 50);
    // No layout: the button face alone.
    dialog.picture->SetLayout(nullptr);
    EXPECT_TRUE(Shows(*dialog.picture, [&](const wxImage& surface) {
      return ql::testing::InkIn(surface, 0, 0, 400, 300, face) == 0;
    }));
  });
}

// Keys 60 x 60 in a layout exactly 400 wide: drawn 1/1, so that keys of one
// size show their labels pixel for pixel alike.
std::vector<KeySpec> SameSizeKeys(const std::vector<std::vector<std::string>>& labels) {
  std::vector<KeySpec> keys;
  for (size_t i = 0; i < labels.size(); ++i)
    keys.push_back({static_cast<int32_t>(i + 1), static_cast<int32_t>(10 + 70 * (i % 5)),
                    static_cast<int32_t>(10 + 70 * (i / 5)), 60, 60, labels[i]});
  keys.push_back({99, 360, 10, 30, 30, {"Z"}, 0xFF});  // the right margin
  return keys;
}

TEST_F(KeyboardCtlTest, LabelsAreTextInTheirFontOrDrawnSymbolsOfTheShiftStatesEntry) {
  Run([](PictureDialog& dialog) {
    std::vector<KeySpec> keys = SameSizeKeys({{"A"},     {"Esc"},   {"<>"},  {"<TAB>"}, {"<tab>"},
                                              {"<zz>"},  {"!"},     {"X"},   {"<sh>"},  {"<ret>"}});
    // Key 11: "1" and "!" by Shift, "X" in the alternate set's index 1.
    keys.push_back({11, 10, 150, 60, 60, {"1", "!", "1", "!", "1", "!", "1", "!"}, 0, 0, 0x61, {"X"}});
    const auto layout = MakeLayout(keys, 60);
    Show(*dialog.picture, *layout);
    ASSERT_EQ(layout->scale.xNumerator, layout->scale.xDenominator);
    const uint32_t face = SystemColour(COLOR_BTNFACE);
    const auto rect = [&](size_t key) { return layout->Key(key).rect; };
    ASSERT_TRUE(Shows(*dialog.picture, [&](const wxImage& surface) { return InkRows(surface, rect(0), face) > 0; }));
    wxImage surface = CaptureWindow(dialog.picture->Window());
    // One character in the large font, more in the small one.
    const int large = InkRows(surface, rect(0), face);
    const int small = InkRows(surface, rect(1), face);
    EXPECT_GT(large * 4, small * 5) << "A " << large << " rows, Esc " << small;
    // Two characters in "<" and ">" are text; an unknown symbol draws
    // nothing.
    EXPECT_GT(Ink(Label(surface, rect(2)), face), 0);
    EXPECT_EQ(Ink(Label(surface, rect(5)), face), 0);
    // A symbol's name in capitals is the same symbol, and its ink lies in
    // its square 2 pixels inside the label area.
    EXPECT_EQ(Label(surface, rect(3)), Label(surface, rect(4)));
    EXPECT_GT(Ink(Label(surface, rect(3)), face), 100) << "the tab symbol is filled";
    const int inset = 1 + GetSystemMetrics(SM_CYBORDER) + 2;
    const RECT& tab = rect(3);
    for (int y = tab.top + 1; y < tab.bottom - 1; ++y) {
      for (int x = tab.left + 1; x < tab.right - 1; ++x) {
        const bool inSquare = x >= tab.left + inset && x <= tab.right - inset && y >= tab.top + inset &&
                              y <= tab.bottom - inset;
        if (!inSquare) {
          EXPECT_NE(PixelAt(surface, x, y), SystemColour(COLOR_BTNTEXT)) << x << "," << y;
        }
      }
    }
    // Shift is an outline: the middle of its body stays empty.
    const RECT& shift = rect(8);
    const int side = shift.right - shift.left - 2 * inset;
    EXPECT_GT(Ink(Label(surface, shift), face), 0);
    EXPECT_EQ(PixelAt(surface, shift.left + inset + MulDiv(10, side, 20), shift.top + inset + MulDiv(14, side, 20)),
              face);
    // The labels of the state: "1" in state 0, "!" in state 1, the
    // alternate "X" in state 0x11.
    const size_t shifted = 11;
    const auto sameAs = [&](size_t reference) {
      return Shows(*dialog.picture, [&](const wxImage& now) {
        return Label(now, rect(shifted)) == Label(now, rect(reference));
      });
    };
    EXPECT_FALSE(Label(surface, rect(shifted)) == Label(surface, rect(6)));
    dialog.picture->SetShiftFromCode(0x100);
    EXPECT_TRUE(sameAs(6)) << "state 1 shows the entry of index 1";
    layout->SetShiftState(0x11);
    EXPECT_TRUE(sameAs(7)) << "state 0x11 shows the alternate entry of index 1";
  });
}

TEST_F(KeyboardCtlTest, PressedMarkedAndDisabledKeysHaveTheirFillsBevelsAndFrames) {
  Run([](PictureDialog& dialog) {
    const auto layout = MakeLayout(SameSizeKeys({{""}, {""}, {""}, {""}}));
    GKbKey& raised = layout->Key(0);
    GKbKey& pressed = layout->Key(1);
    GKbKey& marked = layout->Key(2);
    GKbKey& disabled = layout->Key(3);
    disabled.normal.fill(KbKeyShift{});
    pressed.pressed = true;
    marked.marks[0] = true;
    Show(*dialog.picture, *layout);
    const uint32_t face = SystemColour(COLOR_BTNFACE);
    const uint32_t highlight = SystemColour(COLOR_BTNHIGHLIGHT);
    const uint32_t shadow = SystemColour(COLOR_BTNSHADOW);
    const int b = GetSystemMetrics(SM_CYBORDER);
    struct Pixels {
      uint32_t frame, top, bottom, right, inner;
    };
    const auto pixels = [&](const wxImage& surface, const GKbKey& key) {
      const RECT& r = key.rect;
      const int middle = (r.left + r.right) / 2;
      const int centre = (r.top + r.bottom) / 2;
      return Pixels{PixelAt(surface, r.left, centre), PixelAt(surface, middle, r.top + 1),
                    PixelAt(surface, middle, r.bottom - 1 - b), PixelAt(surface, r.right - 1 - b, centre),
                    PixelAt(surface, middle, centre)};
    };
    ASSERT_TRUE(Shows(*dialog.picture,
                      [&](const wxImage& surface) { return pixels(surface, pressed).inner == kPressedFill; }));
    const wxImage surface = CaptureWindow(dialog.picture->Window());
    // Raised: light above, dark below and right, the face inside.
    const Pixels up = pixels(surface, raised);
    EXPECT_EQ(up.frame, 0x000000u);
    EXPECT_EQ(up.top, highlight);
    EXPECT_EQ(up.bottom, shadow);
    EXPECT_EQ(up.right, shadow);
    EXPECT_EQ(up.inner, face);
    // Sunken: dark above, nothing below, the pressed fill inside.
    const Pixels down = pixels(surface, pressed);
    EXPECT_EQ(down.top, shadow);
    EXPECT_EQ(down.bottom, face);
    EXPECT_EQ(down.inner, kPressedFill);
    EXPECT_EQ(pixels(surface, marked).inner, kMarkedFill);
    EXPECT_EQ(pixels(surface, marked).top, highlight);
    // Disabled: a grey frame and no bevel.
    const Pixels flat = pixels(surface, disabled);
    EXPECT_EQ(flat.frame, shadow);
    EXPECT_EQ(flat.top, face);
    EXPECT_EQ(flat.bottom, face);
  });
}

TEST_F(KeyboardCtlTest, AClickOnAKeyTellsTheDialogUnlessTheStatesEntryIsDisabled) {
  Run([](PictureDialog& dialog) {
    // Key 2 is disabled in index 0 only; key 3 in every index.
    const auto layout = MakeLayout(SameSizeKeys({{"a"}, {"b"}, {"c"}}));
    layout->Key(1).normal[0].disabled = true;
    layout->Key(2).normal.fill(KbKeyShift{});
    Show(*dialog.picture, *layout);
    ASSERT_TRUE(ql::testing::FocusControl(dialog.Window(), GetDlgItem(dialog.Window(), IDOK)));
    const auto clickAndWait = [&](const GKbKey& key, int button) {
      const size_t before = dialog.told.size();
      EXPECT_TRUE(Click(*dialog.picture, key, button));
      EXPECT_TRUE(RunUntil([&] { return dialog.told.size() > before; }));
    };
    // Left and right: the two notifications, with the control's id and the key.
    clickAndWait(layout->Key(0), 1);
    clickAndWait(layout->Key(0), 3);
    ASSERT_EQ(dialog.told.size(), 2u);
    EXPECT_EQ(dialog.told[0].message, KBN_KEYCLICK);
    EXPECT_EQ(dialog.told[1].message, KBN_KEYRIGHTCLICK);
    EXPECT_EQ(dialog.told[0].id, WPARAM{kPicture});
    EXPECT_EQ(dialog.told[0].key, &layout->Key(0));
    // Disabled entries and the space between keys tell nothing: the click
    // after them is the next one told.
    EXPECT_TRUE(Click(*dialog.picture, layout->Key(1)));
    EXPECT_TRUE(Click(*dialog.picture, layout->Key(2)));
    EXPECT_TRUE(ql::testing::ClickAt(dialog.picture->Window(), 5, 5));
    clickAndWait(layout->Key(0), 1);
    ASSERT_EQ(dialog.told.size(), 3u);
    EXPECT_EQ(dialog.told[2].key, &layout->Key(0));
    // In state 1 the first of them is enabled.
    dialog.picture->SetShiftFromCode(0x100);
    clickAndWait(layout->Key(1), 1);
    ASSERT_EQ(dialog.told.size(), 4u);
    EXPECT_EQ(dialog.told[3].key, &layout->Key(1));
    // Without a layout a click tells nothing.
    dialog.picture->SetLayout(nullptr);
    EXPECT_TRUE(Click(*dialog.picture, layout->Key(0)));
    dialog.picture->SetLayout(layout.get());
    clickAndWait(layout->Key(0), 1);
    EXPECT_EQ(dialog.told.size(), 5u);
  });
}

TEST_F(KeyboardCtlTest, KeysAreChosenReleasedToggledAndMarkedByTheirCodes) {
  Run([](PictureDialog& dialog) {
    KeyboardCtl& picture = *dialog.picture;
    // Without a layout nothing happens.
    EXPECT_EQ(picture.SelectKeyByCode(0x41, true), nullptr);
    EXPECT_EQ(picture.GetShiftState(), 0);
    picture.ClearPressed(true);
    picture.SetMark(0x41, true);
    picture.ToggleModifier(nullptr);

    std::vector<KeySpec> keys = SameSizeKeys({{"A"}, {"<sh>"}, {"7"}, {"N"}});
    keys[1].code = 0x10;
    keys[1].modifierBits = kKbShiftBit;
    keys[0].code = 0x41;
    keys[2].code = 0x24;
    keys[2].alternateCode = 0x67;
    keys[2].alternateLabels = {"7"};
    keys[3].code = 0x90;
    keys[3].modifierBits = kKbAlternateSet;
    const auto layout = MakeLayout(keys);
    Show(picture, *layout);
    GKbKey& letter = layout->Key(0);
    GKbKey& shift = layout->Key(1);
    GKbKey& keypad = layout->Key(2);
    GKbKey& numLock = layout->Key(3);

    // A code with Shift: the key pressed and, applied, the state with it.
    EXPECT_EQ(picture.SelectKeyByCode(0x141, true), &letter);
    EXPECT_TRUE(letter.pressed);
    EXPECT_EQ(picture.GetShiftState(), kKbShiftBit);
    EXPECT_TRUE(shift.pressed);
    EXPECT_TRUE(Shows(picture, [&](const wxImage& surface) {
      return PixelAt(surface, (letter.rect.left + letter.rect.right) / 2, letter.rect.top + 5) == kPressedFill &&
             PixelAt(surface, (shift.rect.left + shift.rect.right) / 2, shift.rect.top + 5) == kPressedFill;
    }));
    // Released without all: the modifier stays pressed; with all, it goes.
    picture.ClearPressed(false);
    EXPECT_FALSE(letter.pressed);
    EXPECT_TRUE(shift.pressed);
    picture.ClearPressed(true);
    EXPECT_FALSE(shift.pressed);
    EXPECT_EQ(picture.GetShiftState(), kKbShiftBit) << "the state is the layout's";
    // An alternate code chooses the key in the alternate set.
    EXPECT_EQ(picture.SelectKeyByCode(0x67, true), &keypad);
    EXPECT_EQ(picture.GetShiftState(), kKbAlternateSet);
    EXPECT_TRUE(numLock.pressed);
    // Without applying, the state stays; no key has the code: null.
    EXPECT_EQ(picture.SelectKeyByCode(0x441, false), &letter);
    EXPECT_EQ(picture.GetShiftState(), kKbAlternateSet);
    EXPECT_EQ(picture.SelectKeyByCode(0x42, true), nullptr);
    // Deselecting takes the exact code.
    picture.DeselectKey(0x141);
    EXPECT_TRUE(letter.pressed);
    picture.DeselectKey(0x41);
    EXPECT_FALSE(letter.pressed);
    // A modifier toggles its bits; other keys change nothing.
    picture.ToggleModifier(&numLock);
    EXPECT_EQ(picture.GetShiftState(), 0);
    picture.ToggleModifier(&shift);
    EXPECT_EQ(picture.GetShiftState(), kKbShiftBit);
    picture.ToggleModifier(&letter);
    EXPECT_EQ(picture.GetShiftState(), kKbShiftBit);
    // The state of a code: its modifier bits, never the alternate set.
    picture.SetShiftFromCode(0x10 | 0x600);
    EXPECT_EQ(picture.GetShiftState(), kKbCtrlBit | kKbAltBit);
    picture.SetShiftFromCode(0);

    // Marks: the exact code only, in index 0; a code with Shift marks none.
    picture.SetMark(0x141, true);
    for (size_t i = 0; i < layout->KeyCount(); ++i) EXPECT_FALSE(layout->Key(i).marks[0]) << i;
    picture.SetMark(0x41, true);
    EXPECT_TRUE(letter.marks[0]);
    EXPECT_TRUE(Shows(picture, [&](const wxImage& surface) {
      return PixelAt(surface, (letter.rect.left + letter.rect.right) / 2, letter.rect.top + 5) == kMarkedFill;
    }));
    keypad.alternateMarks[3] = true;
    picture.ClearMarks();
    EXPECT_FALSE(letter.marks[0]);
    EXPECT_FALSE(keypad.alternateMarks[3]);
  });
}

TEST_F(KeyboardCtlTest, TheKeyListShowsItsNamesInOrderAndAnswersIds) {
  Run([](PictureDialog& dialog) {
    KeyListCtl& list = *dialog.list;
    EXPECT_EQ(list.GetSelectedId(), -1) << "no list";
    list.SelectId(5);
    const std::vector<KeyDef> keys = {{u"Find", 1, 0}, {u"Do", 21, 0}, {u"Find again", 1, 0}, {u"Help", 20, 0}};
    SendMessageW(list.Window(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"left over"));
    list.SetKeyList(&keys);
    ASSERT_EQ(SendMessageW(list.Window(), LB_GETCOUNT, 0, 0), 4);
    char16_t text[32] = {};
    SendMessageW(list.Window(), LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::u16string(text), u"Do") << "unsorted: item i is entry i";
    EXPECT_EQ(list.GetSelectedId(), -1);
    list.SelectId(20);
    EXPECT_EQ(SendMessageW(list.Window(), LB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(list.GetSelectedId(), 20);
    list.SelectId(1);
    EXPECT_EQ(SendMessageW(list.Window(), LB_GETCURSEL, 0, 0), 0) << "the first entry of the id";
    list.SelectId(77);
    EXPECT_EQ(list.GetSelectedId(), -1);
    list.SetCurSel(1);
    EXPECT_EQ(list.GetSelectedId(), 21);
    list.SetCurSel(-1);
    EXPECT_EQ(list.GetSelectedId(), -1);
  });
}

}  // namespace
}  // namespace ql::cfg::test
