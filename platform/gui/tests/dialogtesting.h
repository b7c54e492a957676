// Dialogs of tables for the backend's tests: run modally over the host
// window of HostWindowTest, their procedure recording what it is sent and
// answering as the test says, and the test's steps run from inside the
// modal loop once the dialog shows.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "hostwindowtesting.h"
#include "platform/controls.h"
#include "platform/dialogtemplates.h"
#include "testing/gui/dialogdriving.h"

namespace ql::gui::test {

// What the dialog procedure answers: the test's handler when it has one
// and it answers, else FALSE (the dialog's default).
using DialogHandler = std::function<std::optional<INT_PTR>(HWND, UINT, WPARAM, LPARAM)>;

class DialogTest : public HostWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the dialog of the table modally over the host window (its
  // template built from the table), or of a template given as it is;
  // `act` runs once the dialog is shown, from inside its modal loop, and
  // ends it. A dialog not shown within a minute, or still open a minute
  // after `act`, fails the test and is ended with -2.
  INT_PTR Run(const DialogTable& table, std::function<void(HWND)> act, HWND owner = nullptr);
  INT_PTR RunTemplate(const DLGTEMPLATE* dialogTemplate, std::function<void(HWND)> act, HWND owner = nullptr);

  static void SetDialogHandler(DialogHandler handler);
  // What the dialog procedures were sent, in order.
  static std::vector<Message> DialogMessages();
  static std::vector<Message> DialogMessages(UINT message);
  static void ClearDialogMessages();
  // The instance the tests' dialogs and classes are made under.
  static HINSTANCE Instance();

  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};

using ql::testing::ClickAt;
using ql::testing::FocusControl;
using ql::testing::ScreenImage;
using ql::testing::WindowText;
// The wx window behind a handle.
wxWindow* ToolkitOf(HWND window);
// A WM_COMMAND's parts.
inline WORD CommandId(const Message& command) { return LOWORD(command.wParam); }
inline WORD CommandCode(const Message& command) { return HIWORD(command.wParam); }
// The WM_COMMAND notifications of one control that the dialog heard.
inline std::vector<WORD> CodesOf(const std::vector<Message>& commands, int id) {
  std::vector<WORD> codes;
  for (const Message& command : commands)
    if (CommandId(command) == id) codes.push_back(CommandCode(command));
  return codes;
}

}  // namespace ql::gui::test
