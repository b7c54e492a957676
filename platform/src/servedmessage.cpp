/*
 * Tracks per thread which message is being served, as a stack: each ServingScope keeps the pointer
 * it replaced and restores it, so nested scopes must end in reverse order, on the thread that
 * opened them.
 */
#include "servedmessage.h"

#include "platform/errors.h"
#include "remotewindow.h"

namespace ql {
namespace {

thread_local ServedMessage* current = nullptr;

}  // namespace

ServingScope::ServingScope(ServedMessage* message) : outer_(current) { current = message; }

ServingScope::~ServingScope() { current = outer_; }

ServedMessage* CurrentServedMessage() { return current; }

// Null when nothing is being served or the sender is a thread of this process.
HWND SenderWindow(uint64_t number) {
  const ServedMessage* served = current;
  if (!served || served->SenderProcess() == 0 || number == 0) return nullptr;
  return RemoteWindow::OfProcess(served->SenderProcess(), number);
}

}  // namespace ql

BOOL ReplyMessage(LRESULT result) {
  ql::ServedMessage* served = ql::CurrentServedMessage();
  return served && served->AnswerNow(result) ? TRUE : FALSE;
}
