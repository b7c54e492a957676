// What clients of an HLLAPI server hold on its session, by the window each
// holder gave: a keystroke intercept, host notification, the close
// intercept, the reserved keyboard, the connection. A holder whose window is no longer a
// window (its process ended, its connection closed) has vanished; the
// server then lets go of what it held.
#pragma once

#include <array>
#include <cstdint>

#include "platform/messages.h"

namespace ql {

class HllapiClientHolds {
 public:
  enum Hold : uint32_t {
    kKeyIntercept = 1,
    kHostNotification = 2,
    kCloseIntercept = 4,
    kKeyboardReserve = 8,
    // The connection of a client that gave its window at connect.
    kConnection = 16,
  };

  void Set(Hold hold, HWND holder) { holders_[Index(hold)] = holder; }
  void Clear(Hold hold) { holders_[Index(hold)] = nullptr; }
  void ClearAll() { holders_.fill(nullptr); }
  bool Any() const;
  // The holds whose holder has vanished, forgotten here.
  uint32_t TakeVanished();

 private:
  static constexpr size_t kHolds = 5;
  static size_t Index(Hold hold);

  std::array<HWND, kHolds> holders_{};
};

}  // namespace ql
