// The ICL 7561's type-ahead buffer: the keys pressed while the host holds
// the keyboard locked, kept in a ring and replayed when the host opens it,
// with their count and the count of transmissions among them published as
// the status field "ICL_TA" and the variables "Term7561KeyPresses" and
// "Term7561SendsPending".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "api/records.h"
#include "emulbase/keys.h"

namespace ql {
class EmulSession;
}

namespace ql::term7561 {

class TypeAhead {
 public:
  struct Entry {
    PcKeyEvent event{};
    int32_t key = 0;
  };

  explicit TypeAhead(EmulSession& session);
  ~TypeAhead();
  TypeAhead(const TypeAhead&) = delete;
  TypeAhead& operator=(const TypeAhead&) = delete;

  // A buffer of `capacity` keys, empty, its status field and variables
  // made and published.
  void SetUp(int32_t capacity);
  int32_t Capacity() const { return static_cast<int32_t>(ring_.size()); }
  void Empty();
  bool IsEmpty() const { return empty_; }
  int32_t Keys() const { return keys_; }
  int32_t SendsPending() const { return sendsPending_; }

  // A key pressed while locked: the Shift, Ctrl and Alt presses are left
  // out; false when it was not kept because the buffer is full (the caller
  // rings).
  bool Store(const PcKeyEvent& event, int32_t key);
  // The oldest key, taken out; none when empty.
  std::optional<Entry> Take();

 private:
  void Publish();
  void SetVariable(SessionVarRecord& variable, int32_t value);

  EmulSession& session_;
  std::vector<Entry> ring_;
  int32_t keys_ = 0;
  int32_t sendsPending_ = 0;
  bool full_ = false;
  bool empty_ = true;
  size_t oldest_ = 0;
  size_t free_ = 0;
  uint32_t lastShiftState_ = 0;
  int64_t statusField_ = -1;
  SessionVarRecord keysVariable_{};
  SessionVarRecord sendsVariable_{};
  // "TA:%3d/%2d", which the status field's text points at.
  std::array<char16_t, 12> statusText_{};
};

}  // namespace ql::term7561
