// What the terminal window tells HLLAPI clients: a close request while a
// client intercepts the session's close, and the host's updates of the
// screen and the status line for a client that asked for them. Both are
// posted to the client's window as kHllapiNotice with the client's data.
#pragma once

#include <cstdint>

#include "api/displaymessages.h"
#include "platform/messages.h"

namespace ql {

class HllapiNotices {
 public:
  // Pending host-update kinds.
  static constexpr uint32_t kScreen = 1;
  static constexpr uint32_t kKind1 = 2;
  static constexpr uint32_t kStatusLine = 4;

  // A client's close intercept (active) or its end; a pending request is
  // forgotten.
  void SetCloseIntercept(bool active, WPARAM clientData, HWND clientWindow);
  // The session is asked to close: the request is pending and a client
  // window with data hears of it. TE_HLLAPI_REFUSE while the intercept is
  // active, else TE_OK; false in `posted` when the notice could not be
  // posted (a window of another process).
  int32_t NotifyCloseRequest(bool& posted);
  bool CloseRequestPending() const { return closePending_; }
  bool CloseInterceptActive() const { return interceptActive_; }
  // A client read the pending close request.
  void ClearCloseRequest() { closePending_ = false; }

  // A client's host-update notification for the kinds of the mask (0: none);
  // the pending kinds are forgotten.
  void SetHostNotification(uint32_t mask, WPARAM clientData, HWND clientWindow);
  // A host update of kind 0 (screen), 1 or 2 (status line); another kind
  // adds nothing. The client hears of what is pending within its mask.
  void AddHostUpdate(int32_t kind);
  void AddScreenUpdate() { AddPending(kScreen); }
  uint32_t Pending() const { return pending_; }
  // The kinds the client asked to hear of (0: no notification).
  uint32_t Mask() const { return mask_; }
  // A client read these kinds.
  void Clear(uint32_t kinds) { pending_ &= ~kinds; }

 private:
  void AddPending(uint32_t kinds);

  bool interceptActive_ = false;
  bool closePending_ = false;
  HWND closeWindow_ = nullptr;
  WPARAM closeData_ = 0;
  uint32_t mask_ = 0;
  uint32_t pending_ = 0;
  HWND updateWindow_ = nullptr;
  WPARAM updateData_ = 0;
};

// The first entry of a key-mnemonic table (ended by an entry without a
// positive key code or without a name) whose name begins the given text of
// `length` characters, compared case-sensitively; null for no table, a
// length that is not positive, or no match.
const KeyNameEntry* FindKeyMnemonic(const KeyNameEntry* table, const char16_t* text, int32_t length);

}  // namespace ql
