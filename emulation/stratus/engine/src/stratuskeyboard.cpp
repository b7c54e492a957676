// The keyboard: the lock, the terminal's own keys, local edit, the keys the
// host programmed, the communication mode applied to every character sent,
// and the host's programming of key strings (ESC |, ESC 0, ESC ] and the
// clearing resets).
#include <algorithm>
#include <array>
#include <iterator>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "kernelbinding/kernelinterface.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {
namespace {

// A programmed string sent at once in block mode goes out cut to this.
constexpr size_t kBlockKeyLimit = 132;
// Key modes the host gives with ESC |: sent to the host, run locally, or
// both.
constexpr int32_t kModeSend = 1;
constexpr int32_t kModeLocal = 2;
constexpr int32_t kModeBoth = 3;
// Any key but the function keys.
constexpr int32_t kModeNone = -1;

// Outside BitMode a character of eight bits goes after this one.
constexpr char16_t kEightBitPrefix = 0x1F;
constexpr char16_t kEighthBit = 0x80;

// ESC ] c loads three characters into each of 20 editing keys.
constexpr size_t kEditKeysLoaded = 20;
constexpr size_t kCharactersPerEditKey = 3;
constexpr DelimitedText::Format kKeyStringsFormat{.capacity = kEditKeysLoaded * kCharactersPerEditKey,
                                                  .delimiters = {},
                                                  .quote = 0,
                                                  .whenFull = DelimitedText::WhenFull::kFinish};

// The TeleVideo 950's ESC 0 1 c defines this key, any other ESC 0 k c its
// neighbour.
constexpr int16_t kTvi950FirstDefinedKey = 52;
constexpr int16_t kTvi950SecondDefinedKey = 53;

char16_t SequenceChar(const ControlParameters& parameters, size_t at) {
  return at < parameters.sequence.size() ? parameters.sequence[at] : char16_t{0};
}

}  // namespace

// ---- keys ---------------------------------------------------------------------

bool TviStratusEx::FilterKey(PcKeyEvent& event, int32_t key) {
  if (!ready_) return false;
  if (key <= 0 && event.character == kNoCharacter) return false;
  if (!KeyPassesLock(std::max(key, 0))) {
    Session().Beep();
    return true;
  }
  if (key <= 0) return false;
  // By KeyClass; the base sends the string of a key without a handler.
  using Handler = bool (TviStratusEx::*)(int32_t);
  static constexpr std::array<Handler, 4> kHandlers = {
      &TviStratusEx::ProgrammedKey,
      nullptr,
      &TviStratusEx::LocalEditKey,
      &TviStratusEx::LocalFunctionKey,
  };
  const Handler handler = kHandlers[static_cast<size_t>(ClassOfKey(key))];
  return handler != nullptr && (this->*handler)(key);
}

KeyClass TviStratusEx::ClassOfKey(int32_t key) const {
  for (const KeyClassRange& range : profile_.keys.classes)
    if (key >= range.first && key <= range.last) return range.keyClass;
  return KeyClass::kProgrammable;
}

std::u16string_view TviStratusEx::KeyText(int32_t key) {
  return Session().GetKeyString(key, true).value_or(std::u16string_view{});
}

// In local edit the key acts on the screen through its string, which
// stays the terminal's.
bool TviStratusEx::LocalEditKey(int32_t key) {
  if (!LocalEdit) return false;
  QueueLocalInput(KeyText(key));
  return true;
}

bool TviStratusEx::LocalFunctionKey(int32_t key) {
  // By LocalFunction.
  static constexpr bool (*kFunctions[])(TviStratusEx& terminal) = {
      // Break: a break on the line when the host allows it.
      [](TviStratusEx& t) {
        if (t.featureBits_.bits[3])
          t.Session().SendBreak(0, 0);
        else
          t.Session().Beep();
        return true;
      },
      // Local Escape: the next keys form a command the terminal runs.
      [](TviStratusEx& t) {
        if (t.featureBits_.bits[1]) {
          t.EnterLocalEscape();
          // Drawn, not updated: an update ends a local escape.
          t.DrawStatusLine(kRefreshModes);
        } else {
          t.Session().Beep();
        }
        return true;
      },
      [](TviStratusEx& t) {
        const TKernelInterface& kernel = t.Session().Kernel();
        kernel.Call(kernel.ExpPauseSession, 0, uint64_t{0});
        return true;
      },
      // Escape goes to the host only while the host lets the local
      // functions act.
      [](TviStratusEx& t) {
        if (t.featureBits_.bits[1]) return false;
        t.Session().Beep();
        return true;
      },
      // Clear Status: its bytes as they stand, past the communication mode.
      [](TviStratusEx& t) {
        t.SendClearStatus();
        return true;
      },
  };
  static_assert(std::size(kFunctions) == static_cast<size_t>(LocalFunction::kClearStatus) + 1);
  for (const LocalFunctionEntry& entry : profile_.keys.localFunctions)
    if (entry.key == key) return kFunctions[static_cast<size_t>(entry.function)](*this);
  return false;
}

void TviStratusEx::SendClearStatus() {
  constexpr char16_t kClearStatus[] = {0x9B, 0x5B, 0x31, 0x31, 0xFE};
  Session().SendRaw(kClearStatus, std::size(kClearStatus), EmulSession::kSourceAnswer);
}

// A programmed key sends its string at once in block mode, acts locally, or
// both; in mode 1 outside block mode its whole string goes through the
// communication mode, longer than the base's key buffer would let it.
bool TviStratusEx::ProgrammedKey(int32_t key) {
  const int32_t mode = loader_.KeyMode(key);
  const bool block = Page().mode.commMode == kCommBlock;
  bool handled = false;
  if (block && (mode == kModeSend || mode == kModeBoth || mode == kModeNone)) {
    const std::u16string_view text = KeyText(key).substr(0, kBlockKeyLimit);
    Session().SendRaw(text.data(), text.size(), EmulSession::kSourceAnswer);
    handled = true;
  } else if (mode == kModeSend) {
    const std::u16string_view text = KeyText(key);
    Session().SendChars(text.data(), text.size(), EmulSession::kSourceKeyString);
    handled = true;
  }
  if (mode == kModeLocal || mode == kModeBoth) {
    QueueLocalInput(KeyText(key));
    handled = true;
  }
  return handled;
}

// ---- the local input ------------------------------------------------------------

// Host input waits while the queue drains, so that the key's characters
// are not mixed with the host's.
void TviStratusEx::QueueLocalInput(std::u16string_view text) {
  if (text.empty() || !localInput_.Append(text)) return;
  localInputDraining_ = true;
  Session().SetInputSourceHook(&TviStratusEx::NextLocalInput);
  ApplyHostInput();
}

uint16_t TviStratusEx::NextLocalInput(EmulSession& session) {
  auto* terminal = static_cast<TviStratusEx*>(session.Emulation());
  if (!terminal || terminal->localInput_.Empty()) {
    session.SetInputSourceHook(nullptr);
    return 0xFFFF;
  }
  const char16_t c = terminal->localInput_.Take();
  if (terminal->localInput_.Empty()) {
    session.SetInputSourceHook(nullptr);
    terminal->localInputDraining_ = false;
    terminal->ApplyHostInput();
  }
  return c;
}

void TviStratusEx::ResetKeyboard() {
  localInput_.Clear();
  localInputDraining_ = false;
  Session().SetInputSourceHook(nullptr);
  loader_.Idle();
  ApplyHostInput();
}

// ---- characters to the host ------------------------------------------------------

int32_t TviStratusEx::Echo(char16_t character, bool send) {
  Session().QueueInputChar(character);
  return send ? character : -1;
}

int32_t TviStratusEx::TranslateOutChar(char16_t character, int32_t source) {
  if (!ready_) return character;
  const bool eightBit = !BitMode && character >= kEighthBit && character <= 0xFF;
  if (eightBit && StripOutgoing) character = static_cast<char16_t>(character & 0x7F);
  int32_t result = character;
  if (source != EmulSession::kSourceTyped) {
    switch (Page().mode.commMode) {
      case kCommHalfDuplex: result = Echo(character, true); break;
      case kCommBlock: result = Transmitting() ? character : Echo(character, false); break;
      case kCommLocalEscape:
      case kCommLocal: result = Echo(character, false); break;
      default: break;
    }
  }
  // The prefix goes only with a character the host gets.
  if (eightBit && result >= 0) Session().SendRawChar(kEightBitPrefix, EmulSession::kSourceAnswer);
  return result;
}

// ---- key programming -------------------------------------------------------------

const CodePairTable& TviStratusEx::FunctionDesignators() const {
  return CompatibilityIndex() == kTvi950Identity ? profile_.keys.tvi950FunctionDesignators
                                                 : profile_.keys.functionDesignators;
}

int32_t TviStratusEx::KeyIdOfDesignator(char16_t designator) const {
  return LookupCodePair(FunctionDesignators(), static_cast<int16_t>(designator));
}

int32_t TviStratusEx::KeyOfDesignator(const EmulSession& session, char16_t designator) {
  const auto* terminal = static_cast<const TviStratusEx*>(session.Emulation());
  return terminal ? terminal->KeyIdOfDesignator(designator) : 0;
}

void TviStratusEx::ProgramFunctionKey(const ControlParameters& parameters) {
  loader_.Begin();
  FeedLoader(parameters.Character(0));
}

void TviStratusEx::FeedLoaderHook(EmulSession& session, uint8_t character) {
  if (auto* terminal = static_cast<TviStratusEx*>(session.Emulation())) terminal->FeedLoader(character);
}

// The loader takes each host character until its load ends.
void TviStratusEx::FeedLoader(char16_t character) {
  loader_.Feed(character);
  if (loader_.CurrentState() != FunctionKeyLoader::kIdle) {
    Session().SetNextCharHook(&TviStratusEx::FeedLoaderHook);
    return;
  }
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::DefineKeyString(const ControlParameters& parameters) {
  if (CompatibilityIndex() == kTvi950Identity) {
    const int16_t key = SequenceChar(parameters, 2) == u'1' ? kTvi950FirstDefinedKey : kTvi950SecondDefinedKey;
    const char16_t text[] = {kEsc, SequenceChar(parameters, 3)};
    Session().StoreKeyString(key, text, 2);
    UpdateStatusLine(kRefreshNothing);
    return;
  }
  // ESC 0 k c1 c2 c3 only: the short forms carry no string here.
  if (parameters.sequence.size() != 6) return;
  const int16_t key = LookupCodePair(profile_.keys.editDesignators, static_cast<int16_t>(SequenceChar(parameters, 2)));
  if (key == 0) return;
  char16_t text[3];
  for (size_t i = 0; i < 3; ++i) {
    const auto c = static_cast<char16_t>(SequenceChar(parameters, 3 + i) & 0x7F);
    text[i] = c == ProgKeyNullSubstitute ? kNul : c;
  }
  int32_t length = 1;
  if (text[1] != kNul) length = text[2] != kNul ? 3 : 2;
  Session().StoreKeyString(key, text, length);
}

void TviStratusEx::LoadKeyStrings(const ControlParameters& parameters) {
  keyStringBank_ = parameters.Character(0);
  CollectDelimitedText<&TviStratusEx::keyStringLoad_, &TviStratusEx::KeyStringsLoaded>(Session(), kKeyStringsFormat);
}

// "0" loads the keys of the designators "@" to "S", any other bank those
// of "`" to "s"; a build without the load drops the characters.
void TviStratusEx::KeyStringsLoaded(std::u16string_view text, char16_t) {
  if (!profile_.behaviour.loadKeyStrings) return;
  const char16_t first = keyStringBank_ == u'0' ? u'@' : u'`';
  for (size_t i = 0; i < kEditKeysLoaded && (i + 1) * kCharactersPerEditKey <= text.size(); ++i) {
    const int16_t key =
        LookupCodePair(profile_.keys.editDesignators, static_cast<int16_t>(first + static_cast<char16_t>(i)));
    if (key == 0) continue;
    const std::u16string_view keyText = text.substr(i * kCharactersPerEditKey, kCharactersPerEditKey);
    Session().StoreKeyString(key, keyText.data(), static_cast<int32_t>(keyText.size()));
  }
  UpdateStatusLine(kRefreshNothing);
}

void TviStratusEx::ClearEditKeyStrings() {
  const CodePairTable& list = profile_.keys.editDesignators;
  for (int16_t i = 0; i < list.count; ++i) Session().RemoveKeyString(list.entries[i].value);
}

void TviStratusEx::ClearFunctionKeyStrings() {
  const CodePairTable& list = FunctionDesignators();
  for (int16_t i = 0; i < list.count; ++i) Session().RemoveKeyString(list.entries[i].value);
}

}  // namespace ql::stratus
