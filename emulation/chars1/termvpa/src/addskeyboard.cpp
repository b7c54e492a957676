// The keyboard: the lock, the host-programmed keys and their chains, and
// the reaction to Shift (the label rows) and Caps Lock (the status line).
#include <bitset>

#include "emulbase/emulsession.h"
#include "termvpa/adds.h"

namespace ql::termvpa {
namespace {

constexpr uint32_t kShiftBit = 0x01;
constexpr uint32_t kCapsLockBit = 0x08;
// Characters of a programmed key's string that are sent or obeyed.
constexpr size_t kProgrammedStringUnits = 256;

}  // namespace

void ADDS::SetKeyboardLocked(bool locked) {
  if (keyboardLocked_ != locked) statusDirty_ = true;
  keyboardLocked_ = locked;
}

// Typed text has no emulation key and always reaches the host.
bool ADDS::FilterKey(PcKeyEvent&, int32_t emulationKey) {
  if (emulationKey <= 0) return false;
  if (keyboardLocked_) {
    Session().Beep();
    return true;
  }
  const int32_t entry = FindProgrammedKey(emulationKey);
  if (entry < 0 || programmedKeys_[entry].flags == 0) return false;
  RunProgrammedKey(entry);
  return true;
}

// The index and the next entry are the characters' codes; flag characters
// from "@" on count 4 less.
void ADDS::ProgramKey(char16_t index, char16_t flags, char16_t next, std::u16string_view text) {
  if (index >= kProgrammedKeyCount) return;
  ProgrammedKeyEntry& entry = programmedKeys_[index];
  entry.flags = static_cast<uint8_t>(flags >= u'@' ? flags - 4 : flags);
  entry.next = next;
  // The key sends what the host programmed, "%" and NUL among it.
  Session().StoreKeyString(entry.key, text.data(), static_cast<int32_t>(text.size()));
}

int32_t ADDS::FindProgrammedKey(int32_t key) const {
  for (size_t i = 0; i < programmedKeys_.size(); ++i)
    if (programmedKeys_[i].key == key) return static_cast<int32_t>(i);
  return -1;
}

// The chain ends at "n", at an index outside the table, and at an entry it
// already ran.
void ADDS::RunProgrammedKey(int32_t entry) {
  std::bitset<kProgrammedKeyCount> ran;
  while (entry >= 0 && entry < kProgrammedKeyCount && !ran[entry]) {
    ran[entry] = true;
    const ProgrammedKeyEntry& programmed = programmedKeys_[entry];
    const std::optional<std::u16string_view> found = Session().GetKeyString(programmed.key, true);
    const std::u16string text(found ? found->substr(0, kProgrammedStringUnits) : std::u16string_view{});
    if (programmed.flags & kProgramSend) Session().SendRaw(text.data(), text.size(), EmulSession::kSourceKeyString);
    if (programmed.flags & kProgramExecute) {
      for (char16_t c : text)
        if (Session().QueueInputChar(c) != 0) break;
    }
    if (programmed.next == kEndOfChain) break;
    entry = programmed.next;
  }
}

// Shift shows the shifted labels while held (when the host asked for
// them); its release the unshifted ones.
void ADDS::ShiftStateChanged(uint32_t, uint32_t newState, uint32_t changed) {
  if (changed & kShiftBit) {
    if (!(newState & kShiftBit)) {
      WriteLabels(false);
    } else if (shiftedLabels_) {
      WriteLabels(true);
    }
  }
  if (changed & kCapsLockBit) {
    capsLock_ = (newState & kCapsLockBit) != 0;
    statusDirty_ = true;
  }
}

}  // namespace ql::termvpa
