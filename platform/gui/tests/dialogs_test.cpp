// Modal dialogs from tables and templates: their windows and controls,
// the order of their first messages, their results, the owner while they
// run, nesting, and what a template the backend cannot make answers.
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <cstring>

#include "dialogtesting.h"
#include "platform/errors.h"
#include "platformgui/dialogs.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;

// The order matters to the tests: the label has no WS_TABSTOP, so the edit, 11, is the first tab
// stop, and the child windows are expected in this same order. Positions and sizes are dialog
// units, not pixels.
constexpr DialogItem kSmallItems[] = {
    {10, kStaticClass, SS_LEFT, u"&Name:", 7, 9, 40, 8},
    {11, kEditClass, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, u"first", 50, 7, 100, 12},
    {12, kButtonClass, BS_AUTOCHECKBOX | WS_TABSTOP, u"&Check", 50, 24, 60, 10},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, u"OK", 50, 44, 50, 14},
    {IDCANCEL, kButtonClass, BS_PUSHBUTTON | WS_TABSTOP, u"Cancel", 104, 44, 50, 14},
};
// 200 is also the number by which the table is found once it is registered.
constexpr DialogTable kSmall = ql::testing::TestDialogTable(200, u"Small dialog", 160, 64, kSmallItems, DS_MODALFRAME);

// Ends every dialog at WM_INITDIALOG with the given result.
DialogHandler EndAtStart(INT_PTR result) {
  // The result is captured by value because the handler runs after this function has returned. An
  // empty answer leaves a message to the procedure's default, FALSE.
  return [result](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
    if (message != WM_INITDIALOG) return std::nullopt;
    EndDialog(dialog, result);
    return TRUE;
  };
}

using DialogsTest = DialogTest;

TEST_F(DialogsTest, ATableBecomesADialogWithItsControlsInDialogUnits) {
  INT_PTR result = Run(kSmall, [&](HWND dialog) {
    EXPECT_EQ(WindowText(dialog), u"Small dialog");
    EXPECT_EQ(GetParent(dialog), Handle()) << "owned by the host window";
    // The controls in template order, each with its id, class and text.
    const int ids[] = {10, 11, 12, IDOK, IDCANCEL};
    // Walks the siblings from the first child; a null after the fifth id shows that the template
    // made no further window.
    HWND child = GetWindow(dialog, GW_CHILD);
    for (int id : ids) {
      ASSERT_NE(child, nullptr) << id;
      EXPECT_EQ(GetDlgCtrlID(child), id);
      EXPECT_EQ(GetParent(child), dialog);
      EXPECT_EQ(GetDlgItem(dialog, id), child);
      child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(WindowText(GetDlgItem(dialog, 10)), u"&Name:");
    EXPECT_EQ(WindowText(GetDlgItem(dialog, 11)), u"first");
    // An id no control has answers null, and the error is read at once, before another call can
    // replace it.
    EXPECT_EQ(GetDlgItem(dialog, 99), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CONTROL_ID_NOT_FOUND));
    // Dialog units of the dialog's font: the edit 100 units wide, 50 in.
    RECT units{50, 7, 150, 19};
    // Converts in place. The rectangle is the edit's x, y, x + width and y + height: 50, 7, 50 +
    // 100 = 150, 7 + 12 = 19.
    ASSERT_TRUE(MapDialogRect(dialog, &units));
    RECT edit{};
    ASSERT_TRUE(GetWindowRect(GetDlgItem(dialog, 11), &edit));
    POINT corner{edit.left, edit.top};
    // GetWindowRect answers in screen coordinates, while the mapped units count from the dialog's
    // client area, so the corner is converted before the two are compared.
    ASSERT_TRUE(ScreenToClient(dialog, &corner));
    EXPECT_EQ(corner.x, units.left);
    EXPECT_EQ(corner.y, units.top);
    EXPECT_EQ(edit.right - edit.left, units.right - units.left);
    EXPECT_GT(units.right - units.left, 100) << "a dialog unit is a quarter of a character";
    // The client areas of the dialog and of a control.
    RECT client{};
    ASSERT_TRUE(GetClientRect(dialog, &client));
    EXPECT_EQ(client.left, 0);
    // The dialog is 160 by 64 units, so its client area reaches beyond the edit's right edge at
    // 150 and its bottom at 19.
    EXPECT_GT(client.right, units.right);
    EXPECT_GT(client.bottom, units.bottom);
    ASSERT_TRUE(GetClientRect(GetDlgItem(dialog, 11), &client));
    EXPECT_GT(client.right, 0);
    EXPECT_LE(client.right, edit.right - edit.left);
    // The style each control was made with.
    EXPECT_EQ(GetWindowLongPtrW(GetDlgItem(dialog, 12), GWL_STYLE),
              LONG_PTR{DWORD{WS_CHILD} | DWORD{WS_VISIBLE} | WS_TABSTOP | BS_AUTOCHECKBOX});
    EndDialog(dialog, 42);
  });
  EXPECT_EQ(result, 42);
}

TEST_F(DialogsTest, TheFontComesFirstThenTheStartWithTheFirstTabStop) {
  // No handler is set, so each message gets FALSE. The log outlives the dialog and can be read
  // after Run returns.
  Run(kSmall, [](HWND dialog) { EndDialog(dialog, IDOK); });
  const std::vector<Message> seen = DialogMessages();
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0].message, WM_SETFONT);
  EXPECT_NE(seen[0].wParam, 0u) << "the dialog's font";
  EXPECT_EQ(seen[1].message, WM_INITDIALOG);
  EXPECT_EQ(DialogMessages(WM_INITDIALOG).size(), 1u);
  EXPECT_EQ(DialogMessages(WM_SETFONT).size(), 1u);
  EXPECT_EQ(DialogMessages(WM_DESTROY).size(), 1u) << "and the end";
}

TEST_F(DialogsTest, TheStartGetsTheFirstTabStopAndTheParameter) {
  HWND first = nullptr;
  HWND focus = nullptr;
  SetDialogHandler([&](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<INT_PTR> {
    if (message != WM_INITDIALOG) return std::nullopt;
    // 77 is the last argument of the dialog call below; Run passes 0 there, which is why this test
    // makes the call itself.
    EXPECT_EQ(lParam, 77);
    first = reinterpret_cast<HWND>(wParam);
    EXPECT_EQ(first, GetDlgItem(dialog, 11));
    return TRUE;
  });
  const DialogTemplateBytes bytes = BuildDialogTemplate(kSmall);
  // The focus is read once the dialog shows, when the handler's TRUE has taken effect; at
  // WM_INITDIALOG it would be too early.
  ObserveDialogs([&](HWND dialog) {
    focus = GetFocus();
    EndDialog(dialog, 3);
  });
  EXPECT_EQ(DialogBoxIndirectParamW(Instance(), bytes.Template(), Handle(), &DialogTest::Procedure, 77), 3);
  EXPECT_EQ(focus, first) << "TRUE from WM_INITDIALOG focuses it";
}

TEST_F(DialogsTest, EndDialogAtTheStartReturnsWithoutShowing) {
  SetDialogHandler(EndAtStart(9));
  bool shown = false;
  const DialogTemplateBytes bytes = BuildDialogTemplate(kSmall);
  ObserveDialogs([&](HWND dialog) { shown = IsWindowVisible(dialog); });
  EXPECT_EQ(DialogBoxIndirectParamW(Instance(), bytes.Template(), Handle(), &DialogTest::Procedure, 0), 9);
  EXPECT_FALSE(shown);
}

// A dialog made narrower at its start (as the macro assistant cuts its
// template) shows at that size, and one sized while shown takes it too.
constexpr DialogItem kWide[] = {{IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", 5, 5, 50, 14}};

TEST_F(DialogsTest, ADialogMovedAndSizedAtItsStartShowsThereAtThatSize) {
  constexpr DialogTable kTable = ql::testing::TestDialogTable(331, u"Wide", 700, 60, kWide);
  SetDialogHandler([](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
    if (message != WM_INITDIALOG) return std::nullopt;
    RECT whole{};
    GetWindowRect(dialog, &whole);
    // The template is 700 units wide, far more than 300 pixels, so a width of 300 has to come from
    // this call. The height is read first to be passed on unchanged.
    MoveWindow(dialog, 40, 50, 300, whole.bottom - whole.top, TRUE);
    return TRUE;
  });
  Run(kTable, [](HWND dialog) {
    const auto size = [&] {
      RECT rect{};
      GetWindowRect(dialog, &rect);
      return std::pair{rect.right - rect.left, rect.left};
    };
    // Waits on the toolkit's size and then checks the handle's rectangle, so both views of the
    // window must agree.
    EXPECT_TRUE(ql::testing::RunUntil([&] { return ToolkitOf(dialog)->GetSize().x == 300; })) << size().first;
    EXPECT_EQ(size(), (std::pair{300, 40}));
    RECT rect{};
    GetWindowRect(dialog, &rect);
    // The corner is passed back as it was read, so the width alone changes, from 300 to 250.
    MoveWindow(dialog, rect.left, rect.top, 250, rect.bottom - rect.top, TRUE);
    EXPECT_TRUE(ql::testing::RunUntil([&] { return ToolkitOf(dialog)->GetSize().x == 250; })) << size().first;
    EndDialog(dialog, IDOK);
  });
}

// The same dialog written by hand, its classes as ordinals, its texts as
// the format lays them out.
std::vector<WORD> HandWrittenTemplate() {
  // The header takes 25 words: 2 + 2 for the styles, 1 for the count, 4 for the rectangle, 1 + 1
  // for menu and class, 8 for the title, 1 for the point size and 5 for the font name. One word of
  // padding then puts the first control at word 26.
  std::vector<WORD> units;
  // Low word first: the dialog's style, 0x80C00040, becomes 0x0040 and then 0x80C0.
  const auto dword = [&](DWORD value) {
    units.push_back(static_cast<WORD>(value));
    units.push_back(static_cast<WORD>(value >> 16));
  };
  const auto text = [&](std::u16string_view value) {
    for (char16_t unit : value) units.push_back(unit);
    units.push_back(0);
  };
  // Each control entry has to begin on a DWORD boundary, which is an even index in words counted
  // from the start.
  const auto align = [&] {
    if (units.size() % 2) units.push_back(0);
  };
  dword(WS_POPUP | WS_CAPTION | DS_SETFONT);
  dword(0);
  // The number of controls has to match the array below, since a reader takes as many entries as
  // this says.
  units.push_back(2);
  for (WORD value : {WORD{0}, WORD{0}, WORD{120}, WORD{40}}) units.push_back(value);
  // One zero word each for the menu and the window class: no menu, and the standard dialog class.
  units.push_back(0);
  units.push_back(0);
  text(u"By hand");
  // The point size and font name stand here because DS_SETFONT is in the style; without that flag
  // they would be read as part of the first control.
  units.push_back(9);
  text(u"Helv");
  const struct {
    WORD ordinal;
    DWORD style;
    WORD id;
    std::u16string_view label;
  } controls[] = {{kStaticOrdinal, SS_RIGHT, 20, u"Right"}, {kButtonOrdinal, BS_PUSHBUTTON | WS_TABSTOP, IDOK, u"OK"}};
  for (const auto& control : controls) {
    align();
    dword(control.style | WS_CHILD | WS_VISIBLE);
    dword(0);
    for (WORD value : {WORD{5}, WORD{5}, WORD{50}, WORD{12}}) units.push_back(value);
    units.push_back(control.id);
    // 0xFFFF says that the next word is a class ordinal and not the first letter of a class name.
    units.push_back(0xFFFF);
    units.push_back(control.ordinal);
    text(control.label);
    // No creation data follows. The first control thus takes words 26 to 43, and the second starts
    // at 44 without padding.
    units.push_back(0);
  }
  align();
  return units;
}

TEST_F(DialogsTest, ATemplateInMemoryTakesTheSamePath) {
  const std::vector<WORD> units = HandWrittenTemplate();
  // WORD storage promises just two-byte alignment and the template needs four, hence the copy into
  // DWORDs. Rounding up would keep an odd last word; here 60 words fill 30.
  std::vector<DWORD> aligned((units.size() + 1) / 2);
  std::memcpy(aligned.data(), units.data(), units.size() * sizeof(WORD));
  const INT_PTR result = RunTemplate(reinterpret_cast<const DLGTEMPLATE*>(aligned.data()), [](HWND dialog) {
    EXPECT_EQ(WindowText(dialog), u"By hand");
    EXPECT_EQ(WindowText(GetDlgItem(dialog, 20)), u"Right");
    EXPECT_TRUE(ToolkitOf(GetDlgItem(dialog, 20))->HasFlag(wxALIGN_RIGHT));
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDOK)), u"OK");
    EndDialog(dialog, 5);
  });
  EXPECT_EQ(result, 5);
}

TEST_F(DialogsTest, RegisteredTemplatesAreFoundByTheirNumber) {
  const DialogTable tables[] = {kSmall};
  RegisterDialogTemplates(Instance(), tables);
  // The handler ends a started dialog at once with 6, which tells a template that was found from
  // the -1 of a failure.
  SetDialogHandler(EndAtStart(6));
  EXPECT_EQ(DialogBoxParamW(Instance(), MAKEINTRESOURCEW(200), Handle(), &DialogTest::Procedure, 0), 6);
  EXPECT_EQ(DialogBoxParamW(Instance(), MAKEINTRESOURCEW(201), Handle(), &DialogTest::Procedure, 0), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  // With the registration gone, the number that worked before fails like an unknown one.
  UnregisterDialogTemplates(Instance());
  EXPECT_EQ(DialogBoxParamW(Instance(), MAKEINTRESOURCEW(200), Handle(), &DialogTest::Procedure, 0), -1);
}

TEST_F(DialogsTest, AControlOfNoClassFailsTheDialog) {
  const DialogItem items[] = {{IDOK, kButtonClass, BS_PUSHBUTTON, u"OK", 5, 5, 40, 14},
                              {30, u"NoSuchClass", 0, u"", 5, 20, 40, 14}};
  DialogTable table = kSmall;
  table.items = items;
  // Were the dialog to start after all, it would end with 1 instead of waiting in its modal loop.
  SetDialogHandler(EndAtStart(1));
  const DialogTemplateBytes bytes = BuildDialogTemplate(table);
  const size_t before = wxTopLevelWindows.GetCount();
  EXPECT_EQ(DialogBoxIndirectParamW(Instance(), bytes.Template(), Handle(), &DialogTest::Procedure, 0), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
  EXPECT_TRUE(DialogMessages(WM_INITDIALOG).empty());
  // wx deletes top-level windows later, from its event loop, so pending events run before the
  // windows are counted again.
  ql::testing::RunPending();
  EXPECT_EQ(wxTopLevelWindows.GetCount(), before) << "nothing left behind";
}

TEST_F(DialogsTest, TheOwnerTakesNoInputWhileTheDialogRunsAndTheFocusAfter) {
  // The host window gets the focus first, so that its return at the end means something.
  ASSERT_TRUE(FocusFrame());
  Window()->SetFocus();
  ASSERT_TRUE(RunUntil([&] { return GetFocus() == Handle(); }));
  ASSERT_TRUE(IsWindowEnabled(Handle()));
  // Starts as true, so that a false afterwards must have been read while the dialog ran.
  bool ownerEnabled = true;
  wxRect dialogArea;
  Run(kSmall, [&](HWND dialog) {
    ownerEnabled = IsWindowEnabled(Handle());
    dialogArea = ToolkitOf(dialog)->GetScreenRect();
    EndDialog(dialog, IDOK);
  });
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(Handle()));
  // Either window may be the larger one, so it is enough that one of them contains the other's top
  // left corner.
  EXPECT_TRUE(Frame()->GetScreenRect().Contains(dialogArea.GetPosition()) ||
              dialogArea.Contains(Frame()->GetScreenRect().GetPosition()))
      << "centred over its owner";
  EXPECT_TRUE(RunUntil([&] { return GetFocus() == Handle(); })) << "the focus is the owner's again";
}

TEST_F(DialogsTest, DialogsNestAndTheOuterOneWaits) {
  bool outerEnabledDuringInner = true;
  INT_PTR inner = 0;
  const INT_PTR outer = Run(kSmall, [&](HWND dialog) {
    const DialogTemplateBytes bytes = BuildDialogTemplate(kSmall);
    ObserveDialogs([&](HWND nested) {
      EXPECT_EQ(GetParent(nested), dialog);
      // The end is deferred so that the inner modal loop runs first and the outer dialog's state
      // is read under it. `nested` is copied, since the observer has returned by then; what is
      // taken by reference lives until the inner call returns.
      wxTheApp->CallAfter([&, nested] {
        outerEnabledDuringInner = IsWindowEnabled(dialog);
        EndDialog(nested, 8);
      });
    });
    inner = DialogBoxIndirectParamW(Instance(), bytes.Template(), dialog, &DialogTest::Procedure, 0);
    EXPECT_TRUE(IsWindowEnabled(dialog)) << "the outer dialog takes input again";
    EXPECT_TRUE(IsWindowVisible(dialog));
    EndDialog(dialog, 4);
  });
  EXPECT_EQ(inner, 8);
  EXPECT_EQ(outer, 4);
  EXPECT_FALSE(outerEnabledDuringInner);
  // Both dialogs share one procedure and one log, hence two starts.
  EXPECT_EQ(DialogMessages(WM_INITDIALOG).size(), 2u);
}

TEST_F(DialogsTest, TheWindowManagersCloseIsCancel) {
  // The close comes in as WM_COMMAND with IDCANCEL in the low word, and this handler turns that id
  // into the result. Without it nothing here would call EndDialog, as the act does no more than
  // ask for the close.
  SetDialogHandler([](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
    if (message != WM_COMMAND) return std::nullopt;
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  });
  const INT_PTR result = Run(kSmall, [](HWND dialog) { ToolkitOf(dialog)->Close(); });
  EXPECT_EQ(result, IDCANCEL);
  ASSERT_FALSE(DialogMessages(WM_CLOSE).empty());
}

TEST_F(DialogsTest, TheHandlesEndWithTheDialog) {
  HWND dialog = nullptr;
  HWND edit = nullptr;
  Run(kSmall, [&](HWND shown) {
    dialog = shown;
    edit = GetDlgItem(shown, 11);
    EndDialog(shown, IDOK);
  });
  // Both handles were taken while the dialog ran; the child's ends along with its parent's, and
  // ending the dialog a second time is refused with an error.
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_FALSE(EndDialog(dialog, 1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

}  // namespace
}  // namespace ql::gui::test
