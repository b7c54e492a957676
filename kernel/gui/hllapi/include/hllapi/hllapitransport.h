// How an HLLAPI server reaches its clients: the windows of the processes
// that send it requests. WindowTransport() is the platform's windows and
// messages; a fuzzer or a test captures instead.
#pragma once

#include <cstdint>

#include "platform/messages.h"

namespace ql {

class HllapiTransport {
 public:
  virtual ~HllapiTransport() = default;

  // Makes the server's window reachable by other processes; false when it
  // cannot be.
  virtual bool Publish(HWND serverWindow) = 0;
  // The window a request names by its number, when it is a window of the
  // process that sent the request; null for any other number.
  virtual HWND ReplyWindow(uint64_t number) = 0;
  // Sends the record to the client's window (wParam the server's window);
  // false when it did not arrive.
  virtual bool SendCopyData(HWND client, HWND serverWindow, const COPYDATASTRUCT& record) = 0;
  // Sends the record one way (its bytes copied): the call never waits for
  // the client to take it. False when it cannot go.
  virtual bool PostCopyData(HWND client, HWND serverWindow, const COPYDATASTRUCT& record) = 0;
  // Releases the client's wait for the request being served with the
  // result.
  virtual void EndRequest(LRESULT result) = 0;
  // Sends the registered message with the numbers to the client's window
  // and returns its answer (0 when it does not answer).
  virtual LRESULT Ask(HWND client, UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// The transport of the platform's published windows: one for the process.
HllapiTransport& WindowTransport();

}  // namespace ql
