#include "termu27/t27typeahead.h"

#include <algorithm>

#include "emulbase/emulsession.h"

namespace ql::t27 {

bool T27TypeAhead::Store(const PcKeyEvent& event, int32_t key, bool stop) {
  if (replaying_ || count_ >= kEntries) return false;
  Entry& entry = entries_[static_cast<size_t>(count_++)];
  entry.event = event;
  entry.event.emulationKey = static_cast<int16_t>(key);
  entry.stop = stop;
  return true;
}

void T27TypeAhead::Replay(EmulSession& session) {
  if (replaying_ || count_ == 0) return;
  replaying_ = true;
  int32_t next = 0;
  // A key fed back may reset the terminal, which empties the buffer.
  while (next < count_) {
    const Entry entry = entries_[static_cast<size_t>(next++)];
    session.KeybPress(entry.event, 0);
    if (entry.stop) break;
  }
  if (next >= count_) {
    count_ = 0;
  } else {
    std::copy(entries_.begin() + next, entries_.begin() + count_, entries_.begin());
    count_ -= next;
  }
  replaying_ = false;
}

void T27TypeAhead::Flush(EmulSession& session) {
  if (replaying_) return;
  while (count_ > 0) Replay(session);
}

void T27TypeAhead::Clear() { count_ = 0; }

}  // namespace ql::t27
