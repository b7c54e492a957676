// What the loading and saving of property groups shares: reading stored
// values, the stored form of property texts, and the value kinds kept as
// several keys of their section.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/profilestore.h"

namespace ql {

class TPrinterProperty;
class T5250ColourMap;

// Units of the buffer a stored value is read into: a value is at most 1024
// units long.
inline constexpr uint32_t kStoredValueUnits = 1025;

// The value of a key as the store's ReadString gives it, read into a buffer
// of kStoredValueUnits (the default when the key is missing, and also when
// no file is bound).
std::u16string ReadStoredValue(TProfileStore& store, const char16_t* section, const char16_t* key,
                               const char16_t* defaultValue);

// Property texts. On saving, a text is escaped (store flag 0x20), then
// scrambled (0x40). A text that has no narrow form cannot be scrambled: it
// is stored in the quoted-hex form instead, which every reader decodes and
// then takes as a plain text. Reading undoes the steps: unscrambling (only a
// text that can be a scrambled form), then unescaping.
void WritePropertyText(TProfileStore& store, const char16_t* section, const char16_t* key, uint32_t storeFlags,
                       std::u16string_view text);
// How a property text is read: through ReadString with kStoredValueUnits
// (narrow texts) or through ReadText (wide texts, custom values).
enum class TextBuffer { kStoredValue, kStoreText };
// Reads a property text into `text`. False, leaving `text` as it was, when
// the key is missing (or, in a registry profile, its value does not fit); a
// value stored as the empty text is read as such.
bool ReadPropertyText(TProfileStore& store, const char16_t* section, const char16_t* key, uint32_t storeFlags,
                      TextBuffer buffer, std::u16string& text);

// The printer choice named `name`: keys name + ".Device", ".Driver",
// ".Output", ".Default", ".DeviceName", ".FormName", ".DevMode" and
// ".ExtraData0", ".ExtraData1" … holding the extra data in pieces of 100
// units. Reading replaces every field (a missing key gives an empty text, or
// a set default flag); writing removes the pieces a longer earlier value
// left behind.
void ReadPrinterProperty(TProfileStore& store, const char16_t* section, std::u16string_view name,
                         TPrinterProperty& printer);
void WritePrinterProperty(TProfileStore& store, const char16_t* section, std::u16string_view name,
                          const TPrinterProperty& printer);

// The 5250 colour map: for the entry of attribute a (0x20 + position), the
// keys "<a in lower-case hex>CurrMono", "…CurrFeat", "…CurrFore" and
// "…CurrBack", written as numbers; on reading, an empty or missing value
// leaves its field as it is.
void Read5250ColourMap(TProfileStore& store, const char16_t* section, T5250ColourMap& map);
void Write5250ColourMap(TProfileStore& store, const char16_t* section, const T5250ColourMap& map);

}  // namespace ql
