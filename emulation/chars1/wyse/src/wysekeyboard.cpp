// Keys as the user presses them: the keys the terminal handles itself, the
// function keys it sends itself, the keyboard lock, characters beyond the
// byte range, the shift state, the host's definitions of function keys and
// the host-controlled local buffering of typed keys.
#include <algorithm>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "kernelbinding/kernelinterface.h"
#include "wyse/wyseex.h"

namespace ql::wyse {
namespace {

constexpr int32_t kKeyEnter = 80;
constexpr int32_t kKeyPadEnter = 62;
// A function key's string is sent up to this many characters; a host
// definition keeps as many.
constexpr size_t kKeyStringLimit = 65;
constexpr char16_t kDefinitionEnd = 0x7F;
constexpr char16_t kDefinitionEndByte = 0xFF;
// The source value of a replayed key.
constexpr uint32_t kReplayFlags = 5;
constexpr uint32_t kShiftBit = 1;
constexpr uint32_t kCapsLockBit = 8;

struct ProgrammableCode {
  char16_t code;
  int32_t key;
};

// The codes after ESC z or ESC Z 0/1/2 and the keys they name.
constexpr ProgrammableCode kProgrammableCodes[] = {
    {u' ', 1},   {u'%', 2},   {u'!', 13},  {u'&', 14},  {u'"', 78},  {u'\'', 79}, {u'#', 6},   {u'(', 10},
    {u'$', 80},  {u')', 81},  {u'*', 4},   {u'/', 9},   {u'+', 15},  {u'0', 82},  {u',', 16},  {u'1', 83},
    {u'-', 18},  {u'2', 84},  {u'.', 17},  {u'3', 85},  {u's', 62},  {u'4', 88},  {u'q', 5},   {u'p', 8},
    {u'r', 11},  {u'u', 98},  {u't', 97},  {u'w', 86},  {u'5', 6},   {u'6', 10},  {u'\\', 3},  {u']', 7},
    {u'^', 64},  {u'_', 89},  {u'|', 63},  {u'y', 90},  {u':', 12},  {u';', 87},  {u'<', 72},  {u'=', 56},
};
// Codes whose definitions are read and dropped.
constexpr std::u16string_view kIgnoredCodes = u"}z78QWvxRXSYTZPV";

bool IsFunctionKey(int32_t key) {
  return (key >= kKeyF1 && key <= kKeyShiftF16) || (key >= 100 && key <= 115) || (key >= 120 && key <= 135);
}

}  // namespace

int32_t ProgrammableKey(char16_t code) {
  if (code >= u'@' && code <= u'O') return kKeyF1 + (code - u'@');
  if (code >= u'`' && code <= u'o') return kKeyF1 + 16 + (code - u'`');
  for (const ProgrammableCode& entry : kProgrammableCodes)
    if (entry.code == code) return entry.key;
  return 0;
}

bool WyseEx::FilterKey(PcKeyEvent& event, int32_t key) {
  if (event.character == kNoCharacter && key == 0) return false;
  switch (key) {
    case kKeyAuxiliaryPrint:
      ToggleCopyPrint();
      return true;
    case kKeyPrint:
      if (!copyPrint_) PrintPage(true, false, true);
      return true;
    case kKeyHoldScreen:
      kernel_.Call(kernel_.ExpPauseSession, 0, uint64_t{0});
      return true;
    // The kernel hears of the cursor at the end of host data; a page the
    // keyboard flips to shows its cursor at once.
    case kKeyControlPageUp:
      PageBack();
      PlaceCursor();
      return true;
    case kKeyControlPageDown:
      PageForward();
      PlaceCursor();
      return true;
    default:
      break;
  }
  // Function keys and page flipping work while the keyboard is locked.
  if (IsFunctionKey(key)) {
    const std::optional<std::u16string_view> text = Session().GetKeyString(key, true);
    if (text) {
      Session().SendChars(text->data(), std::min(text->size(), kKeyStringLimit), EmulSession::kSourceAnswer);
      return true;
    }
  }
  if (keyboardLocked_) {
    Session().Beep();
    return true;
  }
  if (localEchoActive_ && !localFlushing_) {
    const bool enter = key == kKeyEnter || key == kKeyPadEnter;
    if (localBuffering_) {
      localKeys_.push_back({enter, event, key});
    } else if (enter) {
      localBuffering_ = true;
      Session().QueueInputChar(kCr);
    }
  }
  if (key != 0 || event.character <= 0xFF) return false;
  SendTypedCharacter(event.character);
  return true;
}

void WyseEx::ShiftStateChanged(uint32_t, uint32_t newState, uint32_t changed) {
  if (inputSuspended_) return;
  if (changed & kShiftBit) {
    shiftDown_ = (newState & kShiftBit) != 0;
    PaintLabelLine();
  }
  if (changed & kCapsLockBit) {
    capsLock_ = (newState & kCapsLockBit) != 0;
    statusDirty_ = true;
  }
}

void WyseEx::OnKeyboardLock(bool locked) {
  if (keyboardLocked_ != locked) statusDirty_ = true;
  keyboardLocked_ = locked;
}

void WyseEx::OnCapsIndicator(const ControlParameters& parameters) {
  if (!Wyse60Or350()) return;
  capsLock_ = parameters.Final() == u'&';
  statusDirty_ = true;
}

// ---- host definitions of function keys ----------------------------------------

void WyseEx::OnProgramKey(const ControlParameters& parameters) {
  const char16_t code = parameters.Final();
  pendingKey_ = ProgrammableKey(code);
  if (pendingKey_ == 0 && kIgnoredCodes.find(code) == std::u16string_view::npos) return;
  const DelimitedText::Format format{.capacity = kKeyStringLimit, .delimiters = u"\x7f\xff"};
  CollectDelimitedText<&WyseEx::definition_, &WyseEx::DefinitionTaken>(Session(), format);
}

void WyseEx::DefinitionTaken(std::u16string_view text, char16_t) {
  const int32_t key = pendingKey_;
  pendingKey_ = 0;
  if (key == 0) return;
  // The key sends what the host programmed, "%" and NUL among it.
  if (!text.empty()) {
    Session().StoreKeyString(key, text.data(), static_cast<int32_t>(text.size()));
    return;
  }
  // An empty definition gives the key its default back, kept as the
  // session's own string.
  Session().RemoveKeyString(key);
  const std::optional<std::u16string_view> fallback = Session().GetKeyString(key, true);
  if (fallback && !fallback->empty()) {
    const std::u16string copy(*fallback);
    Session().StoreKeyString(key, copy.data(), static_cast<int32_t>(copy.size()));
  }
}

void WyseEx::OnReadKeyDefinition(const ControlParameters& parameters) {
  const char16_t code = parameters.Final();
  const int32_t key = ProgrammableKey(code);
  if (key == 0) return;
  Session().SendChar(u'1', EmulSession::kSourceAnswer);
  Session().SendChar(code, EmulSession::kSourceAnswer);
  if (const std::optional<std::u16string_view> text = Session().GetKeyString(key, true); text && !text->empty())
    Session().SendRaw(text->data(), text->size(), EmulSession::kSourceAnswer);
  Session().SendChar(kDefinitionEnd, EmulSession::kSourceAnswer);
}

// ---- local buffering ------------------------------------------------------------

void WyseEx::OnLocalEchoStart() {
  if (!LocalEchoControl) return;
  localEchoActive_ = true;
  localBuffering_ = false;
}

void WyseEx::OnLocalEchoLine() {
  if (!LocalEchoControl || localKeys_.empty()) return;
  auto end = std::find_if(localKeys_.begin(), localKeys_.end(), [](const BufferedKey& k) { return k.enter; });
  if (end != localKeys_.end()) ++end;
  std::vector<BufferedKey> replay(localKeys_.begin(), end);
  localKeys_.erase(localKeys_.begin(), end);
  ReplayKeys(replay);
}

void WyseEx::OnLocalEchoEnd() {
  if (!LocalEchoControl || !localEchoActive_) return;
  std::vector<BufferedKey> replay;
  replay.swap(localKeys_);
  ReplayKeys(replay);
  localEchoActive_ = localBuffering_ = false;
}

void WyseEx::ReplayKeys(const std::vector<BufferedKey>& keys) {
  localFlushing_ = true;
  for (const BufferedKey& buffered : keys) {
    PcKeyEvent event = buffered.event;
    if (event.emulationKey == 0 && buffered.key > 0) event.emulationKey = static_cast<int16_t>(buffered.key);
    Session().KeybPress(event, kReplayFlags);
  }
  localFlushing_ = false;
}

}  // namespace ql::wyse
