#include "guikeyboard/keyintercept.h"

#include <algorithm>

#include "guikeyboard/keypress.h"
#include "text/utf16.h"

namespace ql {

void KeyIntercept::Set(int32_t mode, uint64_t notification, HWND clientWindow) {
  mode_ = mode;
  notification_ = notification;
  clientWindow_ = clientWindow;
}

bool KeyIntercept::Take(const KeyNameEntry* entry, int16_t character) {
  if (mode_ == kOff) return false;
  if (mode_ != kAllKeys && !(entry && entry->flags != 0)) return false;
  if (entry) {
    Queue(Utf16ToLatin1Lossy(View(entry->name)));
    return true;
  }
  if (character == kKeyPressNoCharacter) return false;
  const char byte = static_cast<char>(static_cast<uint16_t>(character) & 0xFF);
  Queue(std::string_view(&byte, 1));
  return true;
}

void KeyIntercept::Queue(std::string_view text) {
  const int32_t next = (write_ + 1) % kSlots;
  if (next == read_) return;
  auto& slot = ring_[static_cast<size_t>(write_)];
  const size_t length = std::min(text.size(), kTextBytes);
  std::copy_n(text.begin(), length, slot.begin());
  slot[length] = '\0';
  write_ = next;
  if (clientWindow_ && notification_ != 0)
    PostMessageW(clientWindow_, kHllapiNotice, static_cast<WPARAM>(notification_), 0);
}

std::optional<std::string> KeyIntercept::Next() {
  if (read_ == write_) return std::nullopt;
  std::string text(ring_[static_cast<size_t>(read_)].data());
  read_ = (read_ + 1) % kSlots;
  return text;
}

const KeyNameEntry* FindKeyMnemonicOfKey(const KeyNameEntry* table, int32_t emulationKey) {
  if (!table || emulationKey == 0) return nullptr;
  for (const KeyNameEntry* entry = table; entry->keyCode > 0 && entry->name; ++entry)
    if (entry->keyCode == emulationKey) return entry;
  return nullptr;
}

}  // namespace ql
