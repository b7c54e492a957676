// Functions that type into the session and hold its keyboard.
#include <string>

#include "hllapi/hllapiserver.h"

namespace ql {
namespace {

int32_t BusyCode(int32_t keyboardState) { return keyboardState == 1 ? 5 : keyboardState == 2 ? 4 : 0; }

}  // namespace

// 3: mnemonics of the emulation's table as its keys, other characters
// typed; 6 for keys after an AID key or a keyboard that stops being ready.
void HllapiServer::SendKey(HWND client, const HllapiRequestView& request) {
  HllapiReplyBlock block = NewReply(1);
  int32_t result = BusyCode(link_->KeyboardState());
  if (result == 0) {
    const std::string_view data = request.Text().substr(0, static_cast<size_t>(request.Length()));
    std::u16string text;
    for (const char c : data) text += static_cast<char16_t>(static_cast<uint8_t>(c));
    size_t at = 0;
    while (at < text.size() && result == 0) {
      const int32_t left = static_cast<int32_t>(text.size() - at);
      if (const KeyNameEntry* key = link_->FindKeyMnemonic(text.data() + at, left)) {
        const std::u16string_view name(key->name);
        link_->SendEmulationKey(key->keyCode, kKeyTag);
        at += std::max<size_t>(name.size(), 1);
        // An AID key ends what the host takes in; anything after it is
        // rejected.
        if (key->flags != 0 && at < text.size()) result = 6;
      } else {
        link_->SendCharacter(text[at], kKeyTag);
        ++at;
      }
      if (result == 0 && link_->KeyboardState() != 0) result = 6;
    }
  }
  block.SetReturnCode(result);
  SendReplyData(client, block);
}

// 200: the data as key-macro text.
void HllapiServer::EmKeys(HWND client, const HllapiRequestView& request) {
  HllapiReplyBlock block = NewReply(1);
  int32_t result = BusyCode(link_->KeyboardState());
  if (result == 0) {
    const std::string_view data = request.Text().substr(0, static_cast<size_t>(request.Length()));
    std::u16string text;
    for (const char c : data) text += static_cast<char16_t>(static_cast<uint8_t>(c));
    link_->ProcessKeyText(text, kKeyTag, kKeyMacroMode);
  }
  block.SetReturnCode(result);
  SendReplyData(client, block);
}

// 11 and 12.
void HllapiServer::Reserve(HWND client, const HllapiRequestView&) {
  link_->ReserveKeyboard(true);
  Hold(HllapiClientHolds::kKeyboardReserve, client);
  SendHeader(client, 0);
}

void HllapiServer::Release(HWND client, const HllapiRequestView&) {
  link_->ReserveKeyboard(false);
  holds_.Clear(HllapiClientHolds::kKeyboardReserve);
  SendHeader(client, 0);
}

}  // namespace ql
