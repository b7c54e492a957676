// What the synchronous waits of an object learn from its kernel events
// while they pump messages: which events came (the watch string's and the
// macro's end), the latest watch-string result, and the watch-screen wait
// with the string that ended it. Written by the event callback, read and
// cleared by the waits, all on the object's thread.
#pragma once

#include <array>
#include <cstdint>

#include "api/events.h"

namespace ql::automation {

struct WaitState {
  // Per kernel event id: set when the event came (36 always, 44 at the
  // macro's end); the waits clear them.
  std::array<bool, kEventIdLimit> seen{};
  // The latest watch-string event: its handle and whether the text was
  // found (1) or the watch timed out (0).
  int32_t watchHandle = 0;
  int32_t watchFound = 0;
  // Set while WaitForWatchScreenString waits; the event that ends the wait
  // clears it and leaves the string's handle, row, column and id.
  bool screenWaitPending = false;
  int32_t screenHandle = 0;
  int32_t screenRow = 0;
  int32_t screenColumn = 0;
  int32_t screenId = 0;
  // KbdMacroMode: 1 makes KbdMacro wait for the macro's end.
  int32_t kbdMacroMode = 0;
};

}  // namespace ql::automation
