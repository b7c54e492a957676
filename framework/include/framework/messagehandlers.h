// The table of module-message handlers of a session or module: up to 50
// (message id, handler) entries, each called with the table's owner.
#pragma once

#include <cstddef>

#include "platform/win32types.h"

namespace ql {

// A handler of one module message: its owner, the message's integer
// argument and its record.
using TMessageHandlerProc = LRESULT (*)(void* owner, WPARAM argument, void* record);

struct TMessageHandlerEntry {
  DWORD id;  // 0 marks a free entry and ends a list
  TMessageHandlerProc handler;
};

class TMessageHandlers {
 public:
  static constexpr size_t kCapacity = 50;
  // Dispatch's answer for an id without a handler.
  static constexpr LRESULT kNotHandled = 500;

  // All entries free.
  explicit TMessageHandlers(void* owner);

  // Enters each entry of the list, which ends at an entry with id 0: into
  // the entry that already has its id (a later handler replaces an earlier
  // one), else into the first free entry; with no free entry left it is not
  // entered.
  void Add(const TMessageHandlerEntry* list);

  // The result of the id's handler called with (owner, argument, record);
  // kNotHandled when the id has none.
  LRESULT Dispatch(DWORD id, WPARAM argument, void* record) const;

 private:
  void* owner_;
  TMessageHandlerEntry entries_[kCapacity];
};

}  // namespace ql
