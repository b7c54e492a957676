// What a display model needs of its session: its kernel events, its
// emulation and comms modules, its macro recorder, a few of its settings,
// its error list and trace log. The session implements this link; the
// display holds it for its whole life.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "api/events.h"
#include "api/records.h"
#include "platform/win32types.h"

namespace ql {

class TDebugLog;
// Widens `queued` to cover `next` as well: from the earlier start to the
// later end on a screen of `cols` columns. False (nothing changed) when
// cols is not positive.
bool MergeImageChange(ImageChangeInfo& queued, const ImageChangeInfo& next, int32_t cols);

class TDisplaySessionLink {
 public:
  virtual ~TDisplaySessionLink() = default;

  // True when a client is registered for the event.
  virtual bool HasEventHandlers(int32_t eventId) = 0;
  // The number of clients registered for the event, kept up to date as
  // they register and unregister (on any thread) and readable for as long
  // as the display lives: the display reads it on every change instead of
  // asking HasEventHandlers. Null when the link only answers
  // HasEventHandlers. Asked once, while the display is built.
  virtual const std::atomic<uint32_t>* EventHandlerCount(int32_t /*eventId*/) { return nullptr; }
  // A count that stays 0: the answer of a link that never has clients.
  static const std::atomic<uint32_t>* NoClientCount() {
    static constinit const std::atomic<uint32_t> none{0};
    return &none;
  }
  // Delivers the event to its clients before returning.
  virtual void FireEvent(int32_t eventId, uint64_t wParam, uint64_t lParam) = 0;
  // Queues the event for delivery on the session's thread.
  virtual void QueueEvent(int32_t eventId, uint64_t wParam, uint64_t lParam) = 0;
  // Queues the event with a copy of the data, whose address is lParam when
  // it is delivered.
  virtual void QueueEventData(int32_t eventId, uint64_t wParam, const void* data, uint32_t length) = 0;
  // Queues NEV_IMAGECHANGED with a copy of the change. While the newest
  // entry of the queue is an undelivered NEV_IMAGECHANGED, the change is
  // merged into it (ql::MergeImageChange with `cols`) instead, so that a
  // burst of changes reaches the clients as one event.
  virtual void QueueImageChanged(const ImageChangeInfo& change, int32_t cols) = 0;

  // Whether the emulation module has event flag `flag` on.
  virtual bool EmulationEventFlag(int32_t flag) = 0;
  // Asks the emulation module to clear its screen (EmClearScreen).
  virtual void EmulationClearScreen() = 0;
  // Sends a message to the comms module when one is bound (CmMessage).
  virtual void SendCommsMessage(uint32_t message, WPARAM wParam, LPARAM lParam) = 0;
  // Reports a keyboard state change to the macro recorder while it records.
  virtual void RecordKeyboardState(int32_t state) = 0;
  // Reports a new selection to the macro recorder while it records: shape
  // 0 rectangle, 1 stream, 2 everything. A session without a recorder
  // records nothing.
  virtual void RecordSelection(int32_t /*shape*/, int32_t /*row1*/, int32_t /*row2*/, int32_t /*col1*/,
                               int32_t /*col2*/) {}
  // The selection changed: NEV_TEXTSELECT is queued with wParam 1 while a
  // selection exists, else 0.
  virtual void OnSelectionChanged(bool hasSelection) { QueueEvent(NEV_TEXTSELECT, hasSelection ? 1 : 0, 0); }
  // The emulation module's answer to one of its messages; none when it has
  // no message export (or no module is bound).
  virtual std::optional<int32_t> AskEmulation(uint32_t /*message*/, WPARAM /*wParam*/, void* /*record*/) {
    return std::nullopt;
  }

  // The session property ClearScreenBuffer ("Session Preferences").
  virtual bool ClearScreenBuffer() = 0;
  // A property of the global group "Linedraw Overrides" by name
  // ("Horizontal", "Vertical" …); empty when not set.
  virtual std::u16string LineDrawOverride(std::u16string_view name) = 0;
  // The user-local configuration directory.
  virtual std::u16string UserLocalConfigDir() = 0;

  // Appends an entry to the session's error list.
  virtual void AddError(int32_t code, const std::u16string& text) = 0;
  // The session's trace log; null when it has none.
  virtual TDebugLog* TraceLog() = 0;
};

}  // namespace ql
