// Keys for the emulation: blocks of key presses (through the key-press
// queue), emulation keys by id or by name, key strings, and the
// emulation's list of keys.
#include "api/eventflags.h"
#include "api/events.h"
#include "api/moduleexports.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "runtime/tracegroups.h"
#include "session/session.h"

namespace ql {

namespace {

constexpr int16_t kNoCharacter = -1;

}  // namespace

int32_t TSession::InsertKbdPress(const KeyPressRecord* keys, uint32_t count, int32_t tag) {
  log_.Print(1, ql::kTraceApi, u"InsertKbdPress : Tag=%d : in", tag);
  log_.Indent(1);
  const int32_t result = keyPresses_->InsertKbdPress(keys, count, tag);
  log_.Indent(-1);
  log_.Print(1, ql::kTraceKeyboard, u"InsertKbdPress : Tag=%d : return=%d", tag, result);
  return result;
}

// An emulation key is captured as its key, else a character as itself.
void TSession::CaptureKeyPress(const KeyPressRecord& key) {
  if (key.emulationKey != 0)
    Capture(CaptureKind::kEmulationKey, nullptr, 0, key.emulationKey);
  else if (key.character != kNoCharacter)
    Capture(CaptureKind::kCharacter, nullptr, 0, static_cast<uint16_t>(key.character));
}

int32_t TSession::KbdEmKey(uint32_t key) {
  EmulLink& link = Emulation();
  return link.EmVirtualKey ? link.EmVirtualKey(link.Handle, static_cast<int32_t>(key), 0, 0) : TE_NOMODULE;
}

int32_t TSession::EmGetKeyList(const EmKeyListEntry** list, int32_t* count) {
  if (!list || !count) return TE_INVALID_PARAM;
  EmulLink& link = Emulation();
  if (!link.EmKeyMapMngr) return TE_NOMODULE;
  uint64_t address = 0;
  const int32_t result = link.EmKeyMapMngr(link.Handle, kKeyMapRequestKeyNames, 0, nullptr, &address);
  if (result != TE_OK) return result;
  const auto* entries = reinterpret_cast<const EmKeyListEntry*>(address);
  int32_t entryCount = 0;
  while (entries && entries[entryCount].id >= 0) ++entryCount;
  *list = entries;
  *count = entryCount;
  return TE_OK;
}

bool TSession::SendKeyString(std::u16string_view text, uint32_t tag) {
  EmulLink& link = Emulation();
  if (!link.EventFlag(kEventFlagKeyStrings)) return false;
  if (link.EmKeybString) link.EmKeybString(link.Handle, text.data(), static_cast<uint32_t>(text.size()), tag);
  for (const char16_t character : text) Capture(CaptureKind::kCharacter, nullptr, 0, character);
  return true;
}

void TSession::SendKeyByName(std::u16string_view name, uint32_t tag) {
  EmulLink& link = Emulation();
  const int32_t key = link.FindKeyByName(name);
  if (key <= 0) return;
  if (link.EmVirtualKey) link.EmVirtualKey(link.Handle, key, tag, 0);
  Capture(CaptureKind::kEmulationKey, nullptr, 0, key);
}

}  // namespace ql
