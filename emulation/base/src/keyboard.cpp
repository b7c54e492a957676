// The three key paths (PC key events, emulation keys, typed text), key
// strings and the key map's persistence.
#include <algorithm>

#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "framework/debuglog.h"
#include "text/utf16.h"

namespace ql {

bool EmulSession::KeybPress(const PcKeyEvent& event, uint32_t flags) {
  if (descriptor_.EmSwitchShiftState && emulation_) {
    const uint32_t changed = (event.shiftState ^ lastShiftState_) & shiftMask_;
    if (changed) emulation_->ShiftStateChanged(lastShiftState_, event.shiftState, changed);
  }
  lastShiftState_ = event.shiftState;
  if (keysSuspended_) return false;

  PcKeyEvent copy = event;
  int32_t key = copy.emulationKey;
  if (copy.type == ql::kKeyReleased) return key > 0;
  if (key == 0) key = keyMap_->Lookup(copy.pcKey);
  lastKeyFlags_ = flags;
  bool consumed = descriptor_.EmSwitchFilterKey && emulation_ && emulation_->FilterKey(copy, key);
  if (!consumed && key <= 0 && copy.character != ql::kNoCharacter) {
    lastTextFlags_ = flags;
    SendChar(copy.character, kSourceKeyCharacter);
    consumed = true;
  }
  if (!consumed && key > 0) SendKey(key);
  return key > 0 || consumed;
}

void EmulSession::VirtualKey(int32_t key, uint32_t flags) {
  lastKeyFlags_ = flags;
  if (descriptor_.EmSwitchFilterKey && emulation_) {
    PcKeyEvent event{};
    if (emulation_->FilterKey(event, key)) return;
  }
  SendKey(key);
}

void EmulSession::KeybString(const char16_t* characters, uint32_t count, uint32_t flags) {
  if (!characters) count = 0;
  if (typed_.size() < count) typed_.resize(count);
  std::copy_n(characters, count, typed_.begin());
  lastTextFlags_ = flags;
  uint32_t kept = count;
  if (descriptor_.EmSwitchFilterKey && emulation_) {
    kept = 0;
    for (uint32_t i = 0; i < count; ++i) {
      // A character beyond ASCII may be one the emulation encodes and sends
      // itself (in UTF-8, or a double-byte code page): what was kept before
      // it goes first, so that the host reads the text in its order.
      if (typed_[i] >= 0x80 && kept > 0) {
        SendChars(typed_.data(), kept, kSourceTyped);
        kept = 0;
      }
      // The filter may change the character, as it may for a key press.
      PcKeyEvent event{0, typed_[i], 0, ql::kKeyTypedChar, 0};
      if (!emulation_->FilterKey(event, 0)) typed_[kept++] = static_cast<char16_t>(event.character);
    }
  }
  if (kept > 0) SendChars(typed_.data(), kept, kSourceTyped);
}

void EmulSession::SendKey(int32_t key) {
  const std::optional<std::u16string_view> text = GetKeyString(key, true);
  if (!text || text->empty()) return;
  size_t length = text->size();
  if (length > kKeyBufferUnits) {
    module_.TraceLog()->Print(2, kTraceGroupErrors, u"key string of key %d cut to %u characters", key,
                              static_cast<uint32_t>(kKeyBufferUnits));
    length = kKeyBufferUnits;
  }
  std::copy_n(text->data(), length, keyBuffer_.begin());
  keyBuffer_[length] = 0;
  int32_t count = static_cast<int32_t>(length);
  int32_t source = kSourceKeyString;
  const char16_t* send = keyBuffer_.data();
  if (descriptor_.EmSwitchKeyStringHook && emulation_)
    send = emulation_->KeyStringHook(key, keyBuffer_.data(), count, source);
  if (send && count > 0) SendChars(send, static_cast<size_t>(count), source);
}

std::optional<std::u16string_view> EmulSession::GetKeyString(int32_t key, bool useDefaults) {
  const auto id = static_cast<uint16_t>(key);
  if (const std::u16string* text = keyStrings_.Find(id)) return std::u16string_view(*text);
  if (!useDefaults || !emulation_) return std::nullopt;
  const std::span<const DefaultKeyStringTable> tables = emulation_->DefaultKeyStrings();
  const size_t searched = std::min(tables.size(), static_cast<size_t>(std::max(descriptor_.EmKeyStringTableCount, 0)));
  for (const DefaultKeyStringTable& table : tables.first(searched)) {
    if (!table.enabled) continue;
    for (const KeyStringEntry& entry : table.strings)
      if (entry.key == id) return entry.text;
  }
  return std::nullopt;
}

void EmulSession::SetKeyString(int32_t key, const char16_t* text, int32_t count) {
  ConvertKeyText(text, count);
  RemoveKeyString(key);
  AddKeyString(key, keyText_.data(), keyTextLength_);
}

void EmulSession::StoreKeyString(int32_t key, const char16_t* text, int32_t count) {
  RemoveKeyString(key);
  AddKeyString(key, text, count);
}

void EmulSession::AddKeyString(int32_t key, const char16_t* text, int32_t count) {
  keyStrings_.Add(static_cast<uint16_t>(key), text && count > 0 ? std::u16string_view(text, count) : u"");
}

void EmulSession::RemoveKeyString(int32_t key) { keyStrings_.Remove(static_cast<uint16_t>(key)); }

// Copies the text, up to its count or a NUL before it, into the conversion
// buffer, "%x" followed by hex digits becoming up to four "\x" escapes of up
// to two digits each, and any other "%" dropped. A text that does not fit is
// cut, with a trace.
void EmulSession::ConvertKeyText(const char16_t* text, int32_t count) {
  const size_t capacity = keyText_.size() - 1;
  size_t out = 0;
  bool cut = false;
  auto put = [&](char16_t c) {
    if (out < capacity) {
      keyText_[out++] = c;
    } else {
      cut = true;
    }
  };
  const size_t limit = text ? static_cast<size_t>(std::max(count, 0)) : 0;
  const size_t length = static_cast<size_t>(std::find(text, text + limit, u'\0') - text);
  for (size_t i = 0; i < length; ++i) {
    if (text[i] != u'%') {
      put(text[i]);
      continue;
    }
    if (i + 1 >= length || text[i + 1] != u'x') continue;  // a lone "%" is dropped
    ++i;
    for (int group = 0; group < 4 && i + 1 < length && ql::IsHexDigit(text[i + 1]); ++group) {
      put(u'\\');
      put(u'x');
      for (int digit = 0; digit < 2 && i + 1 < length && ql::IsHexDigit(text[i + 1]); ++digit) put(text[++i]);
    }
  }
  keyText_[out] = 0;
  keyTextLength_ = static_cast<int32_t>(out);
  if (cut)
    module_.TraceLog()->Print(2, kTraceGroupErrors, u"key text of %d characters cut to %d", count, keyTextLength_);
}

void EmulSession::LoadKeyMap(const char16_t* keyboardFile) {
  ResetKeyMap();
  if (keyboardFile && *keyboardFile) keyMap_->Load(keyboardFile, ModuleWord());
}

void EmulSession::SaveKeyMap(const char16_t* keyboardFile) {
  if (keyboardFile && *keyboardFile) keyMap_->Save(keyboardFile, ModuleWord());
}

void EmulSession::ResetKeyMap() { keyMap_->Install(descriptor_.DefaultKeyMap); }

}  // namespace ql
