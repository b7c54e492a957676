// EmMessage: the emulation, the session's handler table, the module's hook
// and then the base's own messages, each passing on what it does not handle.
#include <algorithm>

#include "api/emulationmessages.h"
#include "api/modulemessages.h"
#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "kernelbinding/propertymessages.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr uint32_t kPathUnits = 264;  // a path of 263 characters and its zero
constexpr uint32_t kSectionKeysUnits = 1024;
constexpr uint32_t kSectionValueUnits = 260;

// The items joined by commas.
std::u16string Joined(const std::vector<std::u16string>& items) {
  std::u16string text;
  for (const std::u16string& item : items) {
    if (!text.empty()) text += u',';
    text += item;
  }
  return text;
}

}  // namespace

int32_t EmulSession::Message(uint32_t id, WPARAM argument, void* record) {
  // What comes after a disconnect (the comms module's closing notice) is
  // read from the ground state, whatever sequence the host left unfinished.
  if (id == kEmMsgConnectionState && argument == 0) collector_.Reset();
  if (emulation_) {
    const int32_t result = emulation_->Message(id, argument, record);
    if (result != TE_UNKNOWN_MSG) return result;
  }
  if (messageHandlers_) {
    const auto result = static_cast<int32_t>(messageHandlers_->Dispatch(id, argument, record));
    if (result != TE_UNKNOWN_MSG) return result;
  }
  if (messageHook_) {
    const int32_t result = messageHook_(*this, id, argument, record);
    if (result != TE_UNKNOWN_MSG) return result;
  }
  return BaseMessage(id, argument, record);
}

int32_t EmulSession::BaseMessage(uint32_t id, WPARAM argument, void* record) {
  if (IsPropertyMessage(id)) {
    if (id == kModuleMsgPropGetMetadata && record) RefreshValueLists();
    return AnswerPropertyMessage(propertySets_, id, record);
  }
  switch (id) {
    case kModuleMsgPreInitialise:
      // Kept for the module; the answer lets the kernel's other modules see
      // the message too.
      if (record) module_.SetPreInitialiseValue(*static_cast<const uint64_t*>(record));
      return TE_UNKNOWN_MSG;
    case kEmMsgGetMessageText: {
      auto* buffer = static_cast<char16_t*>(record);
      if (buffer && argument > 0) {
        const size_t count = std::min<size_t>(messageText_.size(), argument - 1);
        std::copy_n(messageText_.begin(), count, buffer);
        buffer[count] = 0;
      }
      return TE_OK;
    }
    case kEmMsgGetModuleWord:
      if (!record) return TE_INVALID_PARAM;
      *static_cast<const char16_t**>(record) = ModuleWord();
      return TE_OK;
    case kEmMsgGetVersion: {
      const std::u16string_view version = ql::View(descriptor_.VersionText);
      if (!record || version.size() >= argument) return TE_BUFFTOOSMALL;
      auto* buffer = static_cast<char16_t*>(record);
      std::copy(version.begin(), version.end(), buffer);
      buffer[version.size()] = 0;
      return TE_OK;
    }
    case kEmMsgCharMapXml: return CharMapXml(record);
    case kEmMsgReloadCharMaps: ReloadCharMaps(); return TE_OK;
    case kEmMsgDeleteCharMapSet: return DeleteCharMapSet(static_cast<const char16_t*>(record));
    case kEmMsgCreateCharMapSet: return CreateCharMapSet(record);
    default: return TE_UNKNOWN_MSG;
  }
}

// The allowed values of "Charmaps" (the module's maps and "to host") and
// "LanguageName" (the sets), refreshed before the metadata goes out.
void EmulSession::RefreshValueLists() {
  if (!emulation_) return;
  std::vector<std::u16string> maps;
  for (const TEmCharMap* map : emulation_->CharMaps()) maps.push_back(map->Name());
  maps.emplace_back(u"to host");
  emulation_->SetValueList(u"Charmaps", Joined(maps));
  emulation_->SetValueList(u"LanguageName", Joined(charMapSetNames_));
}

// 8394: the module-word section of the file named in the record, as
// "key=value" entries each ended by a zero and a final zero, when that is
// shorter than the record's length; else status 10 and an empty text.
LRESULT EmulSession::ReadModuleSection(void* owner, WPARAM /*argument*/, void* record) {
  auto* session = static_cast<EmulSession*>(owner);
  if (!session) return TE_INVALID_HANDLE;
  auto* request = static_cast<EmReadSectionRecord*>(record);
  if (!request) return TE_OK;
  char16_t* text = reinterpret_cast<char16_t*>(record) + request->offset;
  char16_t path[kPathUnits];
  const size_t pathLength = std::min<size_t>(ql::Length(text), kPathUnits - 1);
  std::copy_n(text, pathLength, path);
  path[pathLength] = 0;
  if (pathLength == 0) return TE_OK;
  text[0] = 0;

  const char16_t* word = session->ModuleWord();
  std::u16string keys(kSectionKeysUnits, u'\0');
  std::u16string value(kSectionValueUnits, u'\0');
  std::u16string reply;
  if (session->ReadProfileString(word, nullptr, u"", keys.data(), kSectionKeysUnits, path) > 0)
    for (const char16_t* key = keys.data(); *key; key += ql::Length(key) + 1) {
      const int32_t read = session->ReadProfileString(word, key, u"", value.data(), kSectionValueUnits, path);
      reply += key;
      reply += u'=';
      reply.append(value.data(), static_cast<size_t>(std::max(read, 0)));
      reply += u'\0';
    }
  reply += u'\0';
  if (static_cast<int64_t>(reply.size()) < request->length) {
    std::copy(reply.begin(), reply.end(), text);
    request->status = TE_OK;
    request->length = static_cast<int64_t>(reply.size());
  } else {
    request->status = TE_FAIL;
    request->length = 0;
  }
  return TE_OK;
}

// 8395: the file path and the set name, one after the other; a set name
// selects the set and reloads the maps from the file.
LRESULT EmulSession::SelectCharMapSet(void* owner, WPARAM /*argument*/, void* record) {
  auto* session = static_cast<EmulSession*>(owner);
  if (!session) return TE_INVALID_HANDLE;
  const auto* path = static_cast<const char16_t*>(record);
  if (!path) return TE_OK;
  const char16_t* setName = path + ql::Length(path) + 1;
  if (!*setName) return TE_OK;
  session->charMapSet_ = setName;
  const auto maps = session->emulation_ ? session->emulation_->CharMaps() : std::span<TEmCharMap* const>{};
  session->LoadCharMaps(session->ModuleWord(), maps, path, setName);
  return TE_OK;
}

}  // namespace ql
