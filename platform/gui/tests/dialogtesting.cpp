/*
 * Runs template dialogs modally for the tests, through one procedure that logs each message and
 * then asks the current handler for an answer. The log and the handler are function-local statics,
 * because that procedure is a plain callback with no test object to reach, so nested dialogs share
 * them too. SetUp empties the log, and TearDown drops the handler and the observer, so that
 * neither outlives the locals it may refer to.
 */
#include "dialogtesting.h"

#include "platform/loader.h"
#include "platformgui/dialogs.h"

namespace ql::gui::test {
namespace {

std::vector<Message>& Log() {
  static std::vector<Message> log;
  return log;
}

DialogHandler& CurrentHandler() {
  static DialogHandler handler;
  return handler;
}

}  // namespace

void DialogTest::SetUp() {
  HostWindowTest::SetUp();
  ClearDialogMessages();
}

void DialogTest::TearDown() {
  SetDialogHandler(nullptr);
  ObserveDialogs(nullptr);
  HostWindowTest::TearDown();
}

INT_PTR DialogTest::Run(const DialogTable& table, std::function<void(HWND)> act, HWND owner) {
  // Stays in this frame until the modal run is over.
  const DialogTemplateBytes bytes = BuildDialogTemplate(table);
  return RunTemplate(bytes.Template(), std::move(act), owner);
}

INT_PTR DialogTest::RunTemplate(const DLGTEMPLATE* dialogTemplate, std::function<void(HWND)> act, HWND owner) {
  return ql::testing::RunDialog(Instance(), dialogTemplate, owner ? owner : Handle(), &DialogTest::Procedure, 0,
                                std::move(act));
}

void DialogTest::SetDialogHandler(DialogHandler handler) { CurrentHandler() = std::move(handler); }

std::vector<Message> DialogTest::DialogMessages() { return Log(); }

std::vector<Message> DialogTest::DialogMessages(UINT message) {
  std::vector<Message> found;
  for (const Message& entry : Log())
    if (entry.message == message) found.push_back(entry);
  return found;
}

void DialogTest::ClearDialogMessages() { Log().clear(); }

HINSTANCE DialogTest::Instance() { return ModuleOfAddress(reinterpret_cast<const void*>(&DialogTest::Instance)); }

INT_PTR DialogTest::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Logged before the handler runs, so messages that a handler causes are logged after the one it
  // is answering.
  Log().push_back(Message{message, wParam, lParam});
  if (const DialogHandler& handler = CurrentHandler())
    if (const std::optional<INT_PTR> answer = handler(dialog, message, wParam, lParam)) return *answer;
  return FALSE;
}

wxWindow* ToolkitOf(HWND window) { return HostWindowOf(window); }

}  // namespace ql::gui::test
