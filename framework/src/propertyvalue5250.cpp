#include "framework/propertyvalue5250.h"

#include <optional>
#include <type_traits>

#include "text/utf16.h"

namespace ql {

namespace {

struct StandardAppearance {
  const char16_t* monoName;
  const char16_t* colourName;
  int32_t mono;
  int32_t feat;
  uint8_t fore;
  uint8_t back;
};

constexpr int32_t kCs = k5250ColumnSeparator;

constexpr StandardAppearance kStandard[T5250ColourMap::kEntries] = {
    {u"Normal", u"Green", 0, 0, 2, 0},
    {u"Reverse image", u"Green/reverse image", 16, 16, 2, 0},
    {u"High intensity", u"White", 4, 0, 7, 0},
    {u"High intensity/reverse image", u"White/reverse image", 20, 16, 7, 0},
    {u"Underscore", u"Green/underscore", 2, 2, 2, 0},
    {u"Underscore/reverse image", u"Green, underscore, reverse image", 18, 18, 2, 0},
    {u"Underscore/high intensity", u"White, underscore", 6, 2, 7, 0},
    {u"Nondisplay", u"Nondisplay", 128, 128, 0, 0},
    {u"Blink", u"Red", 1, 0, 4, 0},
    {u"Blink, reverse image", u"Red, reverse image", 17, 16, 4, 0},
    {u"Blink, high intensity", u"Red, blink", 5, 1, 4, 0},
    {u"Blink, high intensity, reverse image", u"Red, reverse image, blink", 21, 17, 4, 0},
    {u"Blink, underscore", u"Red, underscore", 3, 2, 4, 0},
    {u"Blink, underscore, reverse image", u"Red, underscore, reverse image", 19, 18, 4, 0},
    {u"Blink, underscore, high intensity", u"Red, underscore, blink", 7, 3, 4, 0},
    {u"Nondisplay", u"Nondisplay", 128, 128, 0, 0},
    {u"Column separator", u"Turquoise, column separator", kCs, kCs, 3, 0},
    {u"Column separator, reverse image", u"Turquoise, column separator, reverse image", kCs | 0x10, kCs | 0x10, 3, 0},
    {u"Column separator, high intensity", u"Yellow, column separator", kCs | 0x04, kCs, 6, 0},
    {u"Column separator, high intensity, reverse image", u"Yellow, column separator, reverse image", kCs | 0x14,
     kCs | 0x10, 6, 0},
    {u"Column separator, underscore", u"Turquoise, underscore, column separators", kCs | 0x02, kCs | 0x02, 3, 0},
    {u"Column separator, underscore, reverse image", u"Turquoise, underscore, reverse image, column separators",
     kCs | 0x12, kCs | 0x12, 3, 0},
    {u"Column separator, underscore, high intensity", u"Yellow, underscore, column separators", kCs | 0x06,
     kCs | 0x02, 6, 0},
    {u"Nondisplay", u"Nondisplay", 128, 128, 0, 0},
    {u"Column separator, blink", u"Pink", kCs | 0x01, 0, 5, 0},
    {u"Column separator, blink, reverse image", u"Pink, reverse image", kCs | 0x11, 16, 5, 0},
    {u"Column separator, blink, high intensity", u"Blue", kCs | 0x05, 0, 1, 0},
    {u"Column separator, blink, high intensity, reverse image", u"Blue, reverse image", kCs | 0x15, 16, 1, 0},
    {u"Column separator, blink, underscore", u"Pink, underscore", kCs | 0x03, 2, 5, 0},
    {u"Column separator, blink, underscore, reverse image", u"Pink, underscore, reverse image", kCs | 0x13, 18, 5, 0},
    {u"Column separator, blink, underscore, high intensity", u"Blue, underscore", kCs | 0x07, 2, 1, 0},
    {u"Nondisplay", u"Nondisplay", 128, 128, 0, 0},
};

}  // namespace

T5250ColourMap::T5250ColourMap() : entries{} {
  for (size_t i = 0; i < kEntries; ++i) {
    const StandardAppearance& standard = kStandard[i];
    entries[i] = T5250ColourMapEntry{static_cast<uint8_t>(kFirstAttribute + i),
                                     standard.monoName,
                                     standard.colourName,
                                     standard.mono,
                                     standard.mono,
                                     standard.feat,
                                     standard.fore,
                                     standard.back,
                                     standard.feat,
                                     standard.fore,
                                     standard.back};
  }
}

void T5250ColourMap::WriteText(std::u16string& out) const {
  for (const T5250ColourMapEntry& entry : entries) {
    for (const int64_t number : {int64_t{entry.mono}, int64_t{entry.feat}, int64_t{entry.fore}, int64_t{entry.back}}) {
      out += ql::ToString(number);
      out += u';';
    }
  }
}

void T5250ColourMap::WriteText(std::string& out) const {
  std::u16string wide;
  WriteText(wide);
  out += ql::Utf16LowBytes(wide);
}

void T5250ColourMap::ReadText(ql::TextReader& in) {
  // A number into one field (the colours keep their low 8 bits), then the
  // character after it skipped.
  const auto read = [&in](auto& field) {
    const std::optional<int32_t> number = in.ReadInt32();
    if (!number) return false;
    field = static_cast<std::remove_reference_t<decltype(field)>>(*number);
    in.Skip();
    return true;
  };
  for (T5250ColourMapEntry& entry : entries) {
    if (!read(entry.mono) || !read(entry.feat) || !read(entry.fore) || !read(entry.back)) return;
  }
}

}  // namespace ql
