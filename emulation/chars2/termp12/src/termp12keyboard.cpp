// The key filter and the two ways the host programs function keys: the
// MCDP definition (ESC P n % p text ESC \), collected a character at a time
// through the parser's next-character hook, and the MF40 load (ESC F W).
// What the host defines becomes the session's key strings, sent to the
// host as the bytes it gave; nothing in them runs here.
#include "api/kernelmessages.h"
#include "kernelbinding/kernelinterface.h"
#include "termp12/termp12.h"
#include "termp12/termp12sequences.h"

namespace ql::termp12 {
namespace {

constexpr char16_t kEscape = 0x1B;
constexpr char16_t kHexPair = 0x0B;
constexpr char16_t kStringTerminator = 0x9C;

int32_t HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

bool TermP12::FilterKey(PcKeyEvent& event, int32_t key) {
  if (key == 0 && event.character == kNoCharacter) return false;
  if (keyboardFlags_ != 0 && key != kKeyBreak) {
    Session().Beep();
    return true;
  }
  if (key >= kFirstProgrammableKey && key <= kLastProgrammableKey && !EnableFKeys) return true;
  if (key == kKeyBreak) {
    keyboardFlags_ = 0;
    return true;
  }
  if (key == kKeyHold) {
    kernel_.Call(kernel_.ExpPauseSession, 0, uint64_t{0});
    return true;
  }
  if (key == kKeyPrint) PrintRows(regionTop_, RegionLast());
  if (key == kKeyToggleHardCopy) PrinterEcho(!printerEcho_);
  return false;
}

// ---- MCDP definitions ---------------------------------------------------------------

void DefinitionHook(EmulSession& session, uint8_t character) {
  if (auto* terminal = dynamic_cast<TermP12*>(session.Emulation())) terminal->DefinitionStep(character);
}

void TermP12::StartKeyDefinition(int32_t key, uint8_t first) {
  EndKeyDefinition(false);
  hostKey_.key = static_cast<int16_t>(key);
  DefinitionStep(first);
}

void TermP12::DefinitionStep(uint8_t byte) {
  const char16_t c = byte;
  HostKeyDefinition& definition = hostKey_;
  const bool ends = c == kStringTerminator || (c == u'\\' && definition.escapePending);
  if (ends) {
    EndKeyDefinition(true);
    return;
  }
  if (definition.hexCountdown > 0) {
    if (--definition.hexCountdown == 1) {
      definition.firstHexDigit = c;
    } else {
      const int32_t high = HexDigit(definition.firstHexDigit);
      const int32_t low = HexDigit(c);
      if (high >= 0 && low >= 0 && definition.count < HostKeyDefinition::kCapacity)
        definition.text[static_cast<size_t>(definition.count++)] = static_cast<char16_t>(16 * high + low);
    }
  } else if (c == kHexPair) {
    definition.hexCountdown = 2;
  } else if (c == kEscape) {
    definition.escapePending = true;
  } else if (definition.count >= HostKeyDefinition::kCapacity) {
    // A definition longer than the key holds leaves the key empty; the
    // rest is host output again.
    Session().StoreKeyString(definition.key, u"", 0);
    EndKeyDefinition(false);
    return;
  } else if (definition.escapePending) {
    // An ESC and its character go in together or not at all.
    if (definition.count + 2 <= HostKeyDefinition::kCapacity) {
      definition.text[static_cast<size_t>(definition.count++)] = kEscape;
      definition.text[static_cast<size_t>(definition.count++)] = c;
    }
    definition.escapePending = false;
  } else {
    definition.text[static_cast<size_t>(definition.count++)] = c;
  }
  Session().SetNextCharHook(&DefinitionHook);
}

void TermP12::EndKeyDefinition(bool store) {
  if (hostKey_.key == 0) return;
  if (store) Session().StoreKeyString(hostKey_.key, hostKey_.text.data(), hostKey_.count);
  Session().SetNextCharHook(nullptr);
  hostKey_ = HostKeyDefinition{};
}

void TermP12::ClearProgrammedKeys() {
  for (int32_t key = kFirstProgrammableKey; key <= kLastProgrammableKey; ++key) Session().RemoveKeyString(key);
}

void TermP12::ResetFunctionKeys(int32_t request) {
  if (request == 97) EnableProgFKeys = true;
  if (request != 98 && request != 99) return;
  ClearProgrammedKeys();
  keyStrings_[kMcdpFunctionKeys].enabled = Ansi() ? 0 : 1;
  keyStrings_[kAnsiFunctionKeys].enabled = Ansi() ? 1 : 0;
}

// ---- the MF40 load ---------------------------------------------------------------------

void TermP12::StartKeyLoad() {
  keyLoad_.key = kKeyF1;
  keyLoad_.count = keyLoad_.total = 0;
  keyLoad_.active = true;
  Session().SelectSequenceTable(kKeyLoadTable);
}

void TermP12::StoreLoadedKey() {
  if (keyLoad_.count == 0) {
    Session().RemoveKeyString(keyLoad_.key);
  } else {
    Session().StoreKeyString(keyLoad_.key, keyLoad_.text.data(), keyLoad_.count);
  }
  keyLoad_.count = 0;
}

void TermP12::KeyLoadCharacter(char16_t c) {
  if (!keyLoad_.active) return;
  if (keyLoad_.total >= FunctionKeyLoad::kCapacity) {
    StoreLoadedKey();
    keyLoad_.active = false;
    return;
  }
  keyLoad_.text[static_cast<size_t>(keyLoad_.count++)] = c;
  ++keyLoad_.total;
}

void TermP12::KeyLoadNext() {
  if (!keyLoad_.active) return;
  StoreLoadedKey();
  if (keyLoad_.key > kLastProgrammableKey - 1) {
    keyLoad_.active = false;
  } else {
    ++keyLoad_.key;
  }
}

void TermP12::KeyLoadPrevious() {
  if (!keyLoad_.active) return;
  StoreLoadedKey();
  if (keyLoad_.key < kKeyF1 + 1) {
    keyLoad_.active = false;
  } else {
    --keyLoad_.key;
  }
}

void TermP12::KeyLoadEnd() {
  if (keyLoad_.active) StoreLoadedKey();
  keyLoad_.active = false;
  Session().SelectSequenceTable(kMf40Table);
}

}  // namespace ql::termp12
