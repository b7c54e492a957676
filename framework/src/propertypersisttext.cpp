// Stored values and the stored form of property texts.
#include <algorithm>
#include <utility>
#include <vector>

#include "framework/escapes.h"
#include "framework/propertydef.h"
#include "framework/scrambler.h"
#include "framework/textutil.h"
#include "propertypersist.h"

namespace {

bool HasNarrowForm(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit <= 0xFF; });
}

// The default of the probe that tells a missing key from an empty value.
constexpr char16_t kProbeDefault[] = u"-";

// After a read that found nothing: true when the key holds the empty text,
// false when it is missing (or its value is not readable as text).
bool StoredAsEmpty(TProfileStore& store, const char16_t* section, const char16_t* key) {
  char16_t probe[2] = {kProbeDefault[0], 0};
  store.ReadString(section, key, kProbeDefault, probe, 2);
  return probe[0] == 0;
}

}  // namespace

namespace ql {

std::u16string ReadStoredValue(TProfileStore& store, const char16_t* section, const char16_t* key,
                               const char16_t* defaultValue) {
  std::vector<char16_t> buffer(kStoredValueUnits, 0);
  CopyTextW(buffer.data(), defaultValue, buffer.size());
  store.ReadString(section, key, defaultValue, buffer.data(), kStoredValueUnits);
  return std::u16string(buffer.data());
}

void WritePropertyText(TProfileStore& store, const char16_t* section, const char16_t* key, uint32_t storeFlags,
                       std::u16string_view text) {
  std::u16string stored(text);
  if (storeFlags & kPropStoreEscaped) stored = EscapeText(stored);
  // A scrambled value is one to keep from others: the file that holds it is
  // its owner's alone.
  if (storeFlags & kPropStoreScrambled) {
    const bool narrow = HasNarrowForm(stored);
    store.WriteSecret(section, key, narrow ? ScrambleText(stored) : stored, !narrow);
    return;
  }
  store.WriteString(section, key, stored.c_str());
}

bool ReadPropertyText(TProfileStore& store, const char16_t* section, const char16_t* key, uint32_t storeFlags,
                      TextBuffer buffer, std::u16string& text) {
  std::u16string stored;
  uint32_t length = 0;
  if (buffer == TextBuffer::kStoreText) {
    length = store.ReadText(section, key, nullptr, stored);
  } else {
    std::vector<char16_t> units(kStoredValueUnits, 0);
    length = store.ReadString(section, key, nullptr, units.data(), kStoredValueUnits);
    stored = units.data();
  }
  if (length == 0 && !StoredAsEmpty(store, section, key)) return false;

  // Scrambled forms are plain ASCII: a text with a unit above 255 was
  // stored as it is.
  if ((storeFlags & kPropStoreScrambled) && HasNarrowForm(stored)) stored = UnscrambleText(stored);
  if (storeFlags & kPropStoreEscaped) stored = UnescapeText(stored);
  text = std::move(stored);
  return true;
}

}  // namespace ql
