#include "framework/messagehandlers.h"

namespace ql {

TMessageHandlers::TMessageHandlers(void* owner) : owner_(owner), entries_{} {}

void TMessageHandlers::Add(const TMessageHandlerEntry* list) {
  for (; list && list->id != 0; ++list) {
    TMessageHandlerEntry* target = nullptr;
    for (TMessageHandlerEntry& entry : entries_) {
      if (entry.id == list->id) {
        target = &entry;
        break;
      }
      if (!target && entry.id == 0) target = &entry;
    }
    if (target) *target = *list;
  }
}

LRESULT TMessageHandlers::Dispatch(DWORD id, WPARAM argument, void* record) const {
  if (id == 0) return kNotHandled;
  for (const TMessageHandlerEntry& entry : entries_)
    if (entry.id == id) return entry.handler ? entry.handler(owner_, argument, record) : kNotHandled;
  return kNotHandled;
}

}  // namespace ql
