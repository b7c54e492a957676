// The scancode keyboard: while ScancodeMode is on, every key goes to the
// host as the terminal's scancode sequence instead of its key string; a
// key without an emulation key is sent by its PC key, after a prefix for
// the modifier held, and the modifier's break code follows once it is
// released. Typed and pasted text has no scancodes and is dropped.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "vtengine/vt.h"

namespace ql {

namespace {

const KeyStringEntry* FindScancode(std::span<const KeyStringEntry> table, uint16_t key) {
  const auto found = std::find_if(table.begin(), table.end(), [key](const KeyStringEntry& e) { return e.key == key; });
  return found == table.end() ? nullptr : &*found;
}

}  // namespace

// Outside scancode mode the base handles every key as usual.
bool VT::ScancodeFilterKey(const PcKeyEvent& event, int32_t emulationKey) {
  if (!ScancodeMode) return false;
  if (emulationKey > 0) {
    SendScancodeForKey(emulationKey);
    return true;
  }
  if (event.character == ql::kNoCharacter) return false;
  SendScancodeForPcKey(event.pcKey);
  return true;
}

void VT::SendScancodeForKey(int32_t emulationKey) {
  const ql::vt::VtScancodes& scancodes = *profile_.scancodes;
  const KeyStringEntry* entry =
      FindScancode(ControlBits == 7 ? scancodes.keys7 : scancodes.keys8, static_cast<uint16_t>(emulationKey));
  if (entry) Session().SendChars(entry->text.data(), entry->text.size(), EmulSession::kSourceAnswer);
}

// The code is looked up without its modifier bits; an extended key keeps
// its bit and so has no scancode.
void VT::SendScancodeForPcKey(uint16_t pcKey) {
  const ql::vt::VtScancodes& scancodes = *profile_.scancodes;
  char16_t prefix = 0;
  uint16_t modifierBits = 0;
  for (const ql::vt::ScancodeModifier& modifier : scancodes.modifiers) {
    modifierBits |= modifier.pcKeyBit;
    if (pcKey & modifier.pcKeyBit) prefix = modifier.prefix;
  }
  const KeyStringEntry* entry = FindScancode(scancodes.pcKeys, pcKey & ~modifierBits);
  if (!entry) return;
  if (prefix != 0) {
    modifierPrefixSent_ = true;
    Session().SendChar(prefix, EmulSession::kSourceAnswer);
  }
  Session().SendChars(entry->text.data(), entry->text.size(), EmulSession::kSourceAnswer);
}

// Any change of the modifiers ends the prefixed key: the modifiers released
// send their break codes.
void VT::ShiftStateChanged(uint32_t, uint32_t newState, uint32_t changed) {
  if (!profile_.scancodes || !ScancodeMode || !modifierPrefixSent_) return;
  for (const ql::vt::ScancodeModifier& modifier : profile_.scancodes->modifiers) {
    if (!(changed & modifier.shiftBit) || (newState & modifier.shiftBit)) continue;
    const std::u16string_view code = ControlBits == 7 ? modifier.break7 : modifier.break8;
    Session().SendChars(code.data(), code.size(), EmulSession::kSourceAnswer);
  }
  modifierPrefixSent_ = false;
}

}  // namespace ql
