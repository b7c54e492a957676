// Keys for the emulation: blocks of key presses through the key-press
// filters, emulation keys by id or by name, key strings, and the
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
  int32_t result = TE_FAIL;
  if (!keys && count != 0) {
    result = TE_INVALID_PARAM;
  } else if (!pendingKeys_) {
    pendingKeys_ = keyPressFilters_.Run<KeyPressRecord>(handle_, DataPacket<KeyPressRecord>::Make(keys, count, tag));
    if (pendingKeys_ && events_->HasHandlers(NEV_KEYPRESS)) {
      DataEventInfo info{pendingKeys_->Data(), pendingKeys_->Length(), pendingKeys_->Tag(), 0};
      events_->Fire(NEV_KEYPRESS, 0, reinterpret_cast<LPARAM>(&info));
    }
    result = ProcessKeyPresses();
  }
  log_.Indent(-1);
  log_.Print(1, ql::kTraceKeyboard, u"InsertKbdPress : Tag=%d : return=%d", tag, result);
  return result;
}

// The whole block goes to the emulation in one call; what the emulation did
// with the last key is the answer.
int32_t TSession::ProcessKeyPresses() {
  if (inKeyPresses_) return TE_FAIL;
  if (!pendingKeys_) return TE_OK;
  inKeyPresses_ = true;
  uint8_t accepted = 1;
  DataPacket<KeyPressRecord>& block = *pendingKeys_;
  while (!block.Empty()) {
    const KeyPressRecord key = *block.Data();
    EmulLink& link = Emulation();
    if (link.EmKeybPress) link.EmKeybPress(link.Handle, &key, static_cast<uint32_t>(block.Tag()), &accepted);
    if (key.emulationKey != 0)
      Capture(CaptureKind::kEmulationKey, nullptr, 0, key.emulationKey);
    else if (key.character != kNoCharacter)
      Capture(CaptureKind::kCharacter, nullptr, 0, static_cast<uint16_t>(key.character));
    block.Consume(1);
  }
  pendingKeys_.reset();
  events_->AsyncNotify(NEV_KEYPRESSEMPTIED, 0, 0);
  inKeyPresses_ = false;
  return accepted != 0 ? TE_OK : TE_KEYNOTUSED;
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
