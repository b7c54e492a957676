// "Button", "Static" and "Edit" controls of a dialog: their states, texts
// and notifications by message and through the X server, and a replaced
// procedure that sees the control's messages first.
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "dialogtesting.h"
#include "testing/gui/xdotool.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::RunUntil;
using ql::testing::XDoTool;

constexpr DialogTable Table(std::span<const DialogItem> items) {
  return ql::testing::TestDialogTable(300, u"Controls", 240, 160, items);
}

using ButtonsTest = DialogTest;

// WS_GROUP starts a new group, so 103 and 104 belong together, the label 105 ends their group, and
// 106 and 109 each begin another. The tests rely on this when a click clears some radio buttons
// and leaves others.
constexpr DialogItem kButtons[] = {
    {100, kButtonClass, BS_PUSHBUTTON | WS_TABSTOP, u"&Push", 5, 5, 50, 14},
    {101, kButtonClass, BS_AUTOCHECKBOX | WS_TABSTOP, u"Auto", 5, 22, 60, 10},
    {102, kButtonClass, BS_CHECKBOX | WS_TABSTOP, u"Plain", 5, 34, 60, 10},
    {103, kButtonClass, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, u"One", 5, 46, 60, 10},
    {104, kButtonClass, BS_AUTORADIOBUTTON, u"Two", 5, 58, 60, 10},
    {105, kStaticClass, SS_LEFT | WS_GROUP, u"Next group", 5, 70, 60, 8},
    {106, kButtonClass, BS_AUTORADIOBUTTON | WS_GROUP, u"Three", 5, 80, 60, 10},
    {107, kButtonClass, BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, u"Toggle", 5, 94, 50, 14},
    {108, kButtonClass, BS_GROUPBOX, u"Frame", 120, 5, 100, 60},
    {109, kButtonClass, BS_RADIOBUTTON | WS_GROUP, u"Manual", 125, 20, 60, 10},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, u"OK", 120, 140, 50, 14},
};

TEST_F(ButtonsTest, ChecksRadiosAndClicksAsWindowsButtonsHaveThem) {
  Run(Table(kButtons), [](HWND dialog) {
    // A push button's click is told.
    SendDlgItemMessageW(dialog, 100, BM_CLICK, 0, 0);
    // Compares the whole list, so a second notification for the one click would fail too.
    EXPECT_EQ(CodesOf(DialogMessages(WM_COMMAND), 100), std::vector<WORD>{BN_CLICKED});
    // WM_COMMAND carries the control's handle in lParam.
    EXPECT_EQ(reinterpret_cast<HWND>(DialogMessages(WM_COMMAND).back().lParam), GetDlgItem(dialog, 100));

    // Check boxes: set by message, clicked; a plain one leaves its state
    // to the program.
    EXPECT_TRUE(CheckDlgButton(dialog, 101, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 101), BST_CHECKED);
    // The box was checked by message just above, so the automatic change takes it back to
    // unchecked.
    SendDlgItemMessageW(dialog, 101, BM_CLICK, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 101), BST_UNCHECKED);
    // BS_CHECKBOX does not change by itself: the click is told to the dialog, and its procedure
    // would have to set the mark.
    SendDlgItemMessageW(dialog, 102, BM_CLICK, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 102), BST_UNCHECKED);
    EXPECT_EQ(CodesOf(DialogMessages(WM_COMMAND), 102), std::vector<WORD>{BN_CLICKED});
    CheckDlgButton(dialog, 102, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 102), BST_CHECKED);

    // Radio buttons: none checked at first; a click clears the others of
    // its group, not those of the next group.
    EXPECT_EQ(IsDlgButtonChecked(dialog, 103), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 104), BST_UNCHECKED);
    // Checked before the clicks in the other group, so that a click reaching too far would clear
    // it.
    CheckDlgButton(dialog, 106, BST_CHECKED);
    SendDlgItemMessageW(dialog, 103, BM_CLICK, 0, 0);
    // The second click does two things: it checks 104 and clears 103, which the click before had
    // checked.
    SendDlgItemMessageW(dialog, 104, BM_CLICK, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 103), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 104), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 106), BST_CHECKED) << "another group";
    // Cleared by message, a group has none checked again.
    CheckDlgButton(dialog, 104, BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 103), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 104), BST_UNCHECKED);
    // A radio button that is not automatic changes only by message.
    SendDlgItemMessageW(dialog, 109, BM_CLICK, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 109), BST_UNCHECKED);

    // A push-like check box is a toggle button.
    auto* toggle = dynamic_cast<wxToggleButton*>(ToolkitOf(GetDlgItem(dialog, 107)));
    ASSERT_NE(toggle, nullptr);
    SendDlgItemMessageW(dialog, 107, BM_CLICK, 0, 0);
    // The toolkit's own state and the answer by message are both asked, since the two have to
    // agree.
    EXPECT_TRUE(toggle->GetValue());
    EXPECT_EQ(IsDlgButtonChecked(dialog, 107), BST_CHECKED);
    EndDialog(dialog, IDOK);
  });
}

TEST_F(ButtonsTest, TheUsersClickOnACheckBoxAndARadioButtonIsTold) {
  Run(Table(kButtons), [](HWND dialog) {
    // The focus starts on the push button, outside the three controls clicked below.
    ASSERT_TRUE(FocusControl(dialog, GetDlgItem(dialog, 100)));
    for (const int id : {101, 104, 102}) {
      const wxSize size = ToolkitOf(GetDlgItem(dialog, id))->GetClientSize();
      // Six pixels from the left edge and halfway down, near the box or circle. The height is
      // asked of the control and not taken from the template, whose numbers are dialog units.
      ASSERT_TRUE(ClickAt(GetDlgItem(dialog, id), 6, size.y / 2));
      // The click goes through the X server and comes back as an event, so its notification
      // arrives some time after ClickAt has returned.
      ASSERT_TRUE(RunUntil([&] { return !CodesOf(DialogMessages(WM_COMMAND), id).empty(); })) << id;
    }
    EXPECT_EQ(IsDlgButtonChecked(dialog, 101), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 104), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 102), BST_UNCHECKED) << "the program checks a plain one";
    EndDialog(dialog, IDOK);
  });
}

// The messages a replaced procedure saw, the one it replaced, and what it
// keeps from the control.
std::vector<UINT> seen;
// There is one slot for the replaced procedure, so Spy can stand in front of one control at a
// time.
WNDPROC replaced = nullptr;
// Notes the message before deciding about it, so the ones it keeps are in `seen` as well. Two are
// kept from the control: the character x, and a BM_SETCHECK with state 2. The rest go on to the
// replaced procedure, whose result is returned.
LRESULT Spy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  seen.push_back(message);
  if (message == WM_CHAR && wParam == u'x') return 0;
  if (message == BM_SETCHECK && wParam == 2) return 0;
  return CallWindowProcW(replaced, window, message, wParam, lParam);
}

constexpr DialogItem kSubclassed[] = {
    {101, kButtonClass, BS_AUTOCHECKBOX | WS_TABSTOP, u"Auto", 5, 5, 60, 10},
    {200, kEditClass, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, u"", 5, 20, 100, 12},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", 120, 140, 50, 14},
};

TEST_F(ButtonsTest, AReplacedProcedureSeesTheControlsMessagesFirst) {
  Run(Table(kSubclassed), [](HWND dialog) {
    HWND box = GetDlgItem(dialog, 101);
    // Messages sent from here on are counted exactly, so the list has to start empty.
    seen.clear();
    replaced = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Spy)));
    ASSERT_NE(replaced, nullptr);
    SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(seen, std::vector<UINT>{BM_SETCHECK});
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED) << "handed on";
    // Spy answers this one itself, so the box keeps the checked state it was given before.
    SendMessageW(box, BM_SETCHECK, 2, 0);
    EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED) << "kept from the control";
    // Put back before `replaced` is used for the edit field; otherwise the box's messages would be
    // handed to the edit's procedure.
    SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(replaced));

    // Keys typed into the field pass it too; one it keeps never arrives.
    HWND edit = GetDlgItem(dialog, 200);
    seen.clear();
    replaced = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Spy)));
    ASSERT_TRUE(FocusControl(dialog, edit));
    ASSERT_TRUE(XDoTool::Type("axb"));
    // The x is typed but held back by Spy, so "axb" leaves "ab" in the field.
    ASSERT_TRUE(RunUntil([&] { return WindowText(edit) == u"ab"; })) << ql::Utf16ToUtf8(WindowText(edit));
    EXPECT_NE(std::find(seen.begin(), seen.end(), UINT{WM_KEYDOWN}), seen.end());
    // Three, with the x among them: Spy saw that character even though the field did not get it.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), UINT{WM_CHAR}), 3);
    // The field has its own procedure again before the dialog goes, so its last messages no longer
    // pass through Spy.
    SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(replaced));
    EndDialog(dialog, IDOK);
  });
}

constexpr DialogItem kLabels[] = {
    {110, kStaticClass, SS_LEFT, u"&Left", 5, 5, 80, 8},
    {111, kStaticClass, SS_CENTER, u"Centre", 5, 15, 80, 8},
    {112, kStaticClass, SS_RIGHT | SS_NOPREFIX, u"R&D", 5, 25, 80, 8},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", 120, 140, 50, 14},
};

TEST_F(ButtonsTest, LabelsAlignAndKeepTheirText) {
  Run(Table(kLabels), [](HWND dialog) {
    // The window text keeps the & as it was set, while the label shows it as a mnemonic and drops
    // it. With SS_NOPREFIX the & is an ordinary character, so "R&D" is the same in both.
    const struct {
      int id;
      long alignment;
      std::u16string text;
      wxString shown;
    } cases[] = {
        {110, wxALIGN_LEFT, u"&Left", "Left"},
        {111, wxALIGN_CENTRE_HORIZONTAL, u"Centre", "Centre"},
        {112, wxALIGN_RIGHT, u"R&D", "R&D"},
    };
    for (const auto& c : cases) {
      auto* label = dynamic_cast<wxStaticText*>(ToolkitOf(GetDlgItem(dialog, c.id)));
      ASSERT_NE(label, nullptr) << c.id;
      // wxALIGN_LEFT is zero and cannot be tested as a flag. Masking with the other two shows that
      // a left label has neither of them.
      EXPECT_EQ(label->GetWindowStyleFlag() & (wxALIGN_CENTRE_HORIZONTAL | wxALIGN_RIGHT), c.alignment) << c.id;
      EXPECT_EQ(WindowText(GetDlgItem(dialog, c.id)), c.text) << c.id;
      EXPECT_EQ(label->GetLabelText(), c.shown) << c.id;
    }
    SetDlgItemTextW(dialog, 110, u"&Other");
    EXPECT_EQ(WindowText(GetDlgItem(dialog, 110)), u"&Other");
    EndDialog(dialog, IDOK);
  });
}

using EditsTest = DialogTest;

// Each field tries one style: 200 scrolls and takes plain text, 201 hides it, 203 takes digits and
// 204 makes capitals.
constexpr DialogItem kEdits[] = {
    {200, kEditClass, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, u"", 5, 5, 100, 12},
    {201, kEditClass, WS_BORDER | WS_TABSTOP | ES_PASSWORD, u"", 5, 20, 100, 12},
    {203, kEditClass, WS_BORDER | WS_TABSTOP | ES_NUMBER, u"", 5, 35, 100, 12},
    {204, kEditClass, WS_BORDER | WS_TABSTOP | ES_UPPERCASE, u"", 5, 50, 100, 12},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, u"OK", 120, 140, 50, 14},
};

TEST_F(EditsTest, TextRoundTripsAndEverySetIsAChangeButNoEdit) {
  Run(Table(kEdits), [](HWND dialog) {
    // Holds a letter outside ASCII and a sign outside Latin-1, so a narrow conversion on the way
    // would show.
    const std::u16string text = u"h\u00e9llo \u263A";
    EXPECT_TRUE(SetDlgItemTextW(dialog, 200, text.c_str()));
    char16_t buffer[32] = {};
    EXPECT_EQ(GetDlgItemTextW(dialog, 200, buffer, 32), text.size());
    EXPECT_EQ(std::u16string(buffer), text);
    // A buffer of four holds three characters and the terminator, and the count returned leaves
    // the terminator out.
    EXPECT_EQ(GetDlgItemTextW(dialog, 200, buffer, 4), 3u);
    EXPECT_EQ(std::u16string(buffer), u"h\u00e9l") << "cut to the buffer";
    const std::vector<WORD> codes = CodesOf(DialogMessages(WM_COMMAND), 200);
    // Read after a single set and before the next one, so exactly one EN_CHANGE is due.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), WORD{EN_CHANGE}), 1);
    EXPECT_EQ(SendDlgItemMessageW(dialog, 200, EM_GETMODIFY, 0, 0), FALSE);
    // Set by hand first, so that the check after the next text shows the flag being cleared and
    // not merely staying clear.
    SendDlgItemMessageW(dialog, 200, EM_SETMODIFY, TRUE, 0);
    EXPECT_EQ(SendDlgItemMessageW(dialog, 200, EM_GETMODIFY, 0, 0), TRUE);
    SetDlgItemTextW(dialog, 200, u"7");
    EXPECT_EQ(SendDlgItemMessageW(dialog, 200, EM_GETMODIFY, 0, 0), FALSE) << "a set text is no edit";

    // The password field hides what it holds until it is told not to.
    auto* hidden = dynamic_cast<wxTextCtrl*>(ToolkitOf(GetDlgItem(dialog, 201)));
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->HasFlag(wxTE_PASSWORD));
    // A password character of zero turns the hiding off, and the window's style has to lose
    // ES_PASSWORD with it.
    SendDlgItemMessageW(dialog, 201, EM_SETPASSWORDCHAR, 0, 0);
    EXPECT_EQ(GetWindowLongPtrW(GetDlgItem(dialog, 201), GWL_STYLE) & ES_PASSWORD, 0);
    // Read-only by message.
    auto* first = dynamic_cast<wxTextCtrl*>(ToolkitOf(GetDlgItem(dialog, 200)));
    SendDlgItemMessageW(dialog, 200, EM_SETREADONLY, TRUE, 0);
    EXPECT_FALSE(first->IsEditable());
    // The style bit has to follow the message, as a program may read it back instead of asking the
    // control.
    EXPECT_NE(GetWindowLongPtrW(GetDlgItem(dialog, 200), GWL_STYLE) & ES_READONLY, 0);
    EndDialog(dialog, IDOK);
  });
}

TEST_F(EditsTest, TypingKeepsToDigitsCaseAndLimitAndCountsAsAnEdit) {
  Run(Table(kEdits), [](HWND dialog) {
    // Letters are dropped from the number field, "a1b2" giving "12"; the second field turns "ab"
    // into capitals; the third is cut to the limit of three set below.
    const struct {
      int id;
      std::string typed;
      std::u16string kept;
    } cases[] = {
        {203, "a1b2", u"12"},
        {204, "ab", u"AB"},
        {200, "abcdef", u"abc"},
    };
    SendDlgItemMessageW(dialog, 200, EM_LIMITTEXT, 3, 0);
    for (const auto& c : cases) {
      HWND edit = GetDlgItem(dialog, c.id);
      ASSERT_TRUE(FocusControl(dialog, edit)) << c.id;
      ASSERT_TRUE(XDoTool::Type(c.typed));
      // The keys arrive one by one through the X server, so the text is awaited. A case that fails
      // does not stop the next ones.
      EXPECT_TRUE(RunUntil([&] { return WindowText(edit) == c.kept; }, std::chrono::seconds(10)))
          << c.id << ": " << ql::Utf16ToUtf8(WindowText(edit));
      // Typed text marks the field as modified, unlike a text set by message.
      EXPECT_EQ(SendMessageW(edit, EM_GETMODIFY, 0, 0), TRUE) << c.id;
    }
    EndDialog(dialog, IDOK);
  });
}

TEST_F(EditsTest, AFieldSetAndMarkedUnmodifiedLosesTheFocusWithoutAnEdit) {
  std::vector<LRESULT> modifiedAtFocusLoss;
  SetDialogHandler([&](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
    // The flag is asked from inside the notification, at the moment the field loses the focus, and
    // not after the dialog has gone on.
    if (message == WM_COMMAND && LOWORD(wParam) == 200 && HIWORD(wParam) == EN_KILLFOCUS)
      modifiedAtFocusLoss.push_back(SendDlgItemMessageW(dialog, 200, EM_GETMODIFY, 0, 0));
    // The handler just watches: it gives no answer of its own to any message.
    return std::nullopt;
  });
  Run(Table(kEdits), [&](HWND dialog) {
    HWND edit = GetDlgItem(dialog, 200);
    HWND other = GetDlgItem(dialog, 203);
    // Empties the list first, so its front is the value from this leaving and not from an earlier
    // one. It returns true once the notification has come, which is why front() may be read after
    // the assertion.
    const auto leaveField = [&] {
      modifiedAtFocusLoss.clear();
      SetFocus(other);
      return RunUntil([&] { return !modifiedAtFocusLoss.empty(); });
    };
    // The focus starts on the other field, so that the first step really moves it into the edit.
    ASSERT_TRUE(FocusControl(dialog, other));
    // A number set as the program sets it, then the user leaves the field.
    SetDlgItemTextW(dialog, 200, u"5");
    SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
    SetFocus(edit);
    ASSERT_TRUE(RunUntil([&] { return GetFocus() == edit; }));
    ASSERT_TRUE(leaveField());
    // Neither gaining nor losing the focus may turn the set text into an edit.
    EXPECT_EQ(modifiedAtFocusLoss.front(), FALSE);
    // A typed character is an edit.
    SetFocus(edit);
    ASSERT_TRUE(RunUntil([&] { return GetFocus() == edit; }));
    ASSERT_TRUE(XDoTool::Type("6"));
    // Looks for the 6 anywhere, because the caret may stand before or after the 5: "56" and "65"
    // both show that the key arrived.
    ASSERT_TRUE(RunUntil([&] { return WindowText(edit).find(u'6') != std::u16string::npos; }));
    ASSERT_TRUE(leaveField());
    EXPECT_EQ(modifiedAtFocusLoss.front(), TRUE);
    EndDialog(dialog, IDOK);
  });
}

}  // namespace
}  // namespace ql::gui::test
