// The kernel's session events as events of an object: a table of rows, one
// per kernel event id, each firing its member with the arguments made from
// the event's wParam and lParam (the kernel's records of api/records.h,
// valid only during the call) and writing back into the kernel's record
// what the sinks answered. The rows the terminal control and the COM object
// share are here; each adds its own.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "automationcommon/eventinterface.h"

namespace ql::automation {

// Fires the event of one kernel event through the source.
using KernelEventFire = void (*)(EventSource& events, DISPID member, uint64_t wParam, uint64_t lParam);

struct KernelEventRow {
  int32_t eventId;
  DISPID member;
  KernelEventFire fire;
};

// Makes an event's arguments from the payload; false when one cannot be
// made (nothing is then fired).
using ArgumentMaker = bool (*)(EventArguments& arguments, uint64_t wParam, uint64_t lParam);
// Writes what the sinks left back into the kernel's record.
using AnswerWriter = void (*)(const EventArguments& arguments, uint64_t wParam, uint64_t lParam);

// The fire of a row whose arguments `Make` makes, and whose answer `Write`
// writes back (none: nothing to write).
template <ArgumentMaker Make, AnswerWriter Write = nullptr>
void FireMade(EventSource& events, DISPID member, uint64_t wParam, uint64_t lParam) {
  EventArguments arguments;
  if (!Make(arguments, wParam, lParam) || !events.Fire(member, arguments)) return;
  if constexpr (Write != nullptr) Write(arguments, wParam, lParam);
}

// The makers of the simplest arguments: wParam as a number (its low 32
// bits), or as a by-value boolean (not 0).
bool ValueArgument(EventArguments& arguments, uint64_t wParam, uint64_t lParam);
bool StateArgument(EventArguments& arguments, uint64_t wParam, uint64_t lParam);

// The rows of events 0, 1, 3, 4, 6 to 8, 11 to 24, 26, 27, 35, 36, 38, 39
// and 40, under the DISPIDs both event interfaces give them.
std::span<const KernelEventRow> SharedKernelEvents();

// The row of the event in the first of the tables that has one; null when
// none has (the event fires nothing).
const KernelEventRow* FindKernelEvent(std::initializer_list<std::span<const KernelEventRow>> tables, int32_t eventId);

}  // namespace ql::automation
