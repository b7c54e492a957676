// The type-ahead ring, its counts and where they are published.
#include "term7561/term7561typeahead.h"

#include <cstdio>

#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "term7561/term7561keys.h"

namespace ql::term7561 {
namespace {

// Holds the keys typed ahead in a ring of fixed capacity and keeps two counts, the keys waiting
// and the sends pending. SetUp comes first: it sizes the ring, registers the status field and
// creates the two session variables. Store then writes at free_ and Take reads at oldest_, and
// both publish the changed counts. The two indexes are equal when the ring is empty and also when
// it is full, so full_ and empty_ must be kept in step with them.
constexpr int32_t kStatusWidth = 70;
constexpr const char16_t* kStatusName = u"ICL_TA";
// The modifier presses never kept, and the extended Alt press kept only
// when the shift state changed.
constexpr uint16_t kModifierKeys[] = {16, 17, 18, 16400, 16401};
constexpr uint16_t kExtendedAlt = 16402;

bool Transmits(int32_t key) { return key == kKeySend || key == kKeyForceSend || key == kKeySendSingleChar; }

}  // namespace

TypeAhead::TypeAhead(EmulSession& session) : session_(session) {
  // Only the fixed parts of the records are filled here; the variables come into being in SetUp.
  for (auto [variable, name] : {std::pair{&keysVariable_, u"Term7561KeyPresses"},
                                std::pair{&sendsVariable_, u"Term7561SendsPending"}}) {
    variable->Size = sizeof(SessionVarRecord);
    variable->type = kVarInteger;
    variable->name = name;
  }
}

TypeAhead::~TypeAhead() {
  // A negative statusField_ means that none was registered, so there is nothing to remove.
  if (statusField_ >= 0) session_.KernelMessage(kKernelMsgRemoveStatusField, 0, static_cast<LPARAM>(statusField_));
}

void TypeAhead::SetUp(int32_t capacity) {
  // A further SetUp keeps the field already registered and resets all the rest.
  if (statusField_ < 0)
    statusField_ =
        session_.KernelMessage(kKernelMsgRegisterStatusField, kStatusWidth, reinterpret_cast<LPARAM>(kStatusName));
  // Keys still waiting are lost here. The capacity must not be negative; with 0, Store refuses
  // each key it would have to keep.
  ring_.assign(static_cast<size_t>(capacity), Entry{});
  keys_ = sendsPending_ = 0;
  full_ = false;
  empty_ = true;
  oldest_ = free_ = 0;
  for (SessionVarRecord* variable : {&keysVariable_, &sendsVariable_}) {
    variable->integer = 0;
    session_.KernelMessage(kKernelMsgCreateVar, 0, reinterpret_cast<LPARAM>(variable));
  }
  Publish();
}

// The old entries stay in the ring, out of reach, and the capacity is unchanged.
void TypeAhead::Empty() {
  keys_ = sendsPending_ = 0;
  full_ = false;
  empty_ = true;
  oldest_ = free_ = 0;
  Publish();
}

// True means the key is dealt with, also when it is a modifier press that is dropped; false means
// there was no room.
bool TypeAhead::Store(const PcKeyEvent& event, int32_t key) {
  for (const uint16_t modifier : kModifierKeys)
    if (event.pcKey == modifier) return true;
  if (event.pcKey == kExtendedAlt && (event.shiftState & 0xFFFF) == (lastShiftState_ & 0xFFFF)) return true;
  lastShiftState_ = event.shiftState;
  if (full_ || ring_.empty()) return false;
  ++keys_;
  // The count starts at 1 with the first key, whatever it is. An ordinary key and then a Send give
  // 1 and then 2.
  if (empty_) sendsPending_ = 1;
  if (Transmits(key)) ++sendsPending_;
  Publish();
  ring_[free_] = Entry{event, key};
  free_ = (free_ + 1) % ring_.size();
  empty_ = false;
  // With a capacity of 3, the third key brings free_ from 2 back to 0, where oldest_ still stands:
  // full.
  full_ = free_ == oldest_;
  return true;
}

std::optional<TypeAhead::Entry> TypeAhead::Take() {
  if (empty_) return std::nullopt;
  const Entry entry = ring_[oldest_];
  if (Transmits(entry.key) && sendsPending_ > 0) --sendsPending_;
  // The last key out also clears the 1 that the first key brought in.
  if (--keys_ == 0) sendsPending_ = 0;
  Publish();
  oldest_ = (oldest_ + 1) % ring_.size();
  full_ = false;
  empty_ = oldest_ == free_;
  return entry;
}

void TypeAhead::Publish() {
  char text[12];
  std::snprintf(text, sizeof text, "TA:%3d/%2d", keys_, sendsPending_);
  // Cleared first, so that a shorter text leaves no end of the one before.
  statusText_.fill(0);
  for (size_t i = 0; i < sizeof text && text[i]; ++i) statusText_[i] = static_cast<char16_t>(text[i]);
  session_.KernelMessage(kKernelMsgStatusFieldText, static_cast<WPARAM>(statusField_),
                         reinterpret_cast<LPARAM>(statusText_.data()));
  SetVariable(keysVariable_, keys_);
  SetVariable(sendsVariable_, sendsPending_);
}

void TypeAhead::SetVariable(SessionVarRecord& variable, int32_t value) {
  variable.integer = value;
  session_.KernelMessage(kKernelMsgSetIntVar, 0, reinterpret_cast<LPARAM>(&variable));
}

}  // namespace ql::term7561
