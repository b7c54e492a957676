// The keyboard: the lock, Break, the Local ESC key, the local execution of
// key strings by key class, and the host's programming of keys with ESC |.
#include <algorithm>
#include <string>

#include "api/eventflags.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "freedom/freeex.h"

namespace ql::freedom {
namespace {

// A definition ends at an unquoted EM; DLE quotes the byte after it. Bytes
// beyond the buffer are dropped until the EM.
constexpr char16_t kKeyDefinitionEnd[] = {kEm};
constexpr DelimitedText::Format kKeyDefinitionFormat{.capacity = FreeEx::kKeyDefinitionSize,
                                                     .delimiters = std::u16string_view(kKeyDefinitionEnd, 1),
                                                     .quote = kDle,
                                                     .whenFull = DelimitedText::WhenFull::kDrop};

}  // namespace

// The base sends what is not consumed: the key's string, or the typed
// character.
bool FreeEx::FilterKey(PcKeyEvent& event, int32_t emulationKey) {
  if (emulationKey <= 0 && event.character == kNoCharacter) return false;
  if (modes_.Has(ModeFlags::kKeyboardLocked)) {
    Session().Beep();
    return true;
  }
  if (emulationKey == kLocalEscKey) {
    // Online only: the next keys complete an escape sequence the terminal
    // executes itself, with host input paused meanwhile. The key has no
    // string of its own.
    const uint32_t mode = modes_.LineMode();
    if (mode == ModeFlags::kHalfDuplex || mode == ModeFlags::kFullDuplex) {
      modes_.SetSavedLineMode(mode);
      Session().QueueInputChar(kEsc);
      modes_.SetLineMode(ModeFlags::kLocalCommand);
      Session().EventEnable(kEventFlagHostInput, 0);
    }
    return false;
  }
  if (emulationKey == kBreakKey) {
    Session().SendBreak(0, 0);
    return true;
  }
  if (emulationKey >= 1 && emulationKey <= kProgrammableKeyCount && ExecutesLocally(emulationKey)) {
    const std::optional<std::u16string_view> text = Session().GetKeyString(emulationKey, true);
    if (text) {
      std::basic_string<uint8_t> bytes;
      for (char16_t c : *text) bytes.push_back(static_cast<uint8_t>(c));
      PlayKeyString(bytes.data(), bytes.size());
    }
  }
  return false;
}

bool FreeEx::ExecutesLocally(int32_t key) const {
  switch (KeyClass(key)) {
    case '3': return true;
    case '4': return LocalEdit || Duplex == kHalf;
    case '5': return Duplex == kHalf;
    default: return false;
  }
}

int32_t FreeEx::KeyOfLetter(uint8_t letter) {
  const std::span<const uint8_t, kProgrammableKeyCount> letters = KeyCodeLetters();
  const auto found = std::find(letters.begin(), letters.end(), letter);
  return found == letters.end() ? 0 : static_cast<int32_t>(found - letters.begin()) + 1;
}

// ESC | p1 p2 p3: the key named p1 gets class p2 ("0" its initial one) and
// the definition that starts with p3.
void FreeEx::ProgramKey(const ControlParameters& parameters) {
  auto at = [&](size_t i) {
    return i < parameters.sequence.size() ? static_cast<uint8_t>(parameters.sequence[i]) : uint8_t{0};
  };
  const int32_t key = KeyOfLetter(at(2));
  if (key != 0) {
    const size_t index = static_cast<size_t>(key - 1);
    keyClasses_[index] = at(3) == '0' ? kInitialKeyClasses[index] : static_cast<char>(at(3));
    programmedKey_ = key;
    keyDefinition_.Begin(kKeyDefinitionFormat);
    if (keyDefinition_.Take(at(4)) == DelimitedText::Step::kEnded)
      KeyDefinitionLoaded(keyDefinition_.Text(), keyDefinition_.Delimiter());
    else
      Session().SetNextCharHook(&TakeDelimitedText<&FreeEx::keyDefinition_, &FreeEx::KeyDefinitionLoaded>);
  }
  Epilogue();
}

// The key sends exactly the bytes defined, NUL and "%" included: they are
// not read as key-text notation.
void FreeEx::KeyDefinitionLoaded(std::u16string_view text, char16_t) {
  Session().StoreKeyString(programmedKey_, text.data(), static_cast<int32_t>(text.size()));
}

}  // namespace ql::freedom
