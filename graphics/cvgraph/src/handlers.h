// The dispatcher and the handlers it routes requests to. Each handler runs
// one request against the window's state and the request block and gives
// the request's result: 0 for success, -1 for a code it does not know.
#pragma once

#include "api/graphicsrequests.h"
#include "platform/globalmemory.h"
#include "windowstate.h"

namespace ql::gsc {

// Runs the request on the window's drawing state (created on first use):
// -1 when the window has no state and none can be made.
int Dispatch(HWND window, int code, HGLOBAL block);

int SettingsRequest(GscWindowState& state, GscRequestBlock& block, int code);
int DrawingRequest(GscWindowState& state, GscRequestBlock& block, int code);
int MouseRequest(GscWindowState& state, GscRequestBlock& block, int code);

// A table entry of a handler: the code and what it does.
template <typename Action>
struct Route {
  int code;
  Action action;
};

// The action of the code in the table, or null.
template <typename Action, size_t N>
Action Find(const Route<Action> (&table)[N], int code) {
  for (const auto& route : table)
    if (route.code == code) return route.action;
  return nullptr;
}

}  // namespace ql::gsc
