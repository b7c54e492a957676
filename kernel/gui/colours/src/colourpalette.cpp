/*
 * Keeps sixteen colours and moves them to and from one key of a scheme's section as hexadecimal
 * numbers. Reading adds the palette-relative flag to each colour and writing strips it, so the
 * stored text holds plain RGB. Both open their own store, of the kind the caller names.
 */
#include "colours/colourpalette.h"

#include <string>
#include <utility>

#include "framework/profilestore.h"
#include "framework/textreader.h"
#include "schemevalues.h"
#include "text/utf16.h"

namespace ql {
namespace {

constexpr std::array<COLORREF, ColourPalette::kColours> kDefaultColours = {
    0x000000, 0x7F0000, 0x007F00, 0x7F7F00, 0x00007F, 0x7F007F, 0x007F7F, 0xC0C0C0,
    0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

constexpr char16_t kPaletteKey[] = u"Palette0";
constexpr COLORREF kRgbMask = 0xFFFFFF;

}  // namespace

ColourPalette::ColourPalette() { SetDefault(); }

void ColourPalette::SetDefault() { colours_ = kDefaultColours; }

void ColourPalette::Read(std::u16string_view file, std::u16string_view section, int32_t storeKind) {
  TProfileStore store(storeKind);
  store.Open(file, false);
  const std::u16string sectionName(section);
  std::array<char16_t, kReadUnits + 1> buffer{};
  store.ReadString(sectionName.c_str(), kPaletteKey, u"", buffer.data(), static_cast<uint32_t>(buffer.size()));
  TextReader reader(buffer.data());
  const std::optional<uint32_t> first = reader.ReadUInt32(16);
  // Without a first number the palette stays as it was.
  if (!first) return;
  COLORREF last = *first;
  for (COLORREF& colour : colours_) {
    colour = last | kPaletteRelative;
    // A short list repeats its last number: "ff 00ff00" gives 0x020000FF once, then 0x0200FF00
    // fifteen times.
    if (const std::optional<uint32_t> next = reader.ReadUInt32(16)) last = *next;
  }
}

void ColourPalette::Write(std::u16string_view file, std::u16string_view section, int32_t storeKind) const {
  TProfileStore store(storeKind);
  store.Open(file, false);
  std::u16string text;
  // The mask drops the flag byte: 0x02123456 is stored as 123456.
  for (const COLORREF colour : colours_) text += ToHexString(colour & kRgbMask) + u' ';
  WriteNumberList(store, std::u16string(section).c_str(), kPaletteKey, std::move(text));
}

}  // namespace ql
