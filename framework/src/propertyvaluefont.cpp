#include "framework/propertyvaluefont.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/escapes.h"
#include "framework/stringconv.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr size_t kFontNumbers = 13;
constexpr size_t kSignedFontNumbers = 5;

std::array<int64_t, kFontNumbers> FontNumbers(const LOGFONTW& font) {
  return {font.lfHeight,     font.lfWidth,         font.lfEscapement,     font.lfOrientation, font.lfWeight,
          font.lfItalic,     font.lfUnderline,     font.lfStrikeOut,      font.lfCharSet,     font.lfOutPrecision,
          font.lfClipPrecision, font.lfQuality,   font.lfPitchAndFamily};
}

std::u16string_view FaceNameOf(const LOGFONTW& font) {
  const auto end = std::find(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
  return std::u16string_view(font.lfFaceName, static_cast<size_t>(end - std::begin(font.lfFaceName)));
}

std::u16string NumbersText(const LOGFONTW& font) {
  std::u16string text;
  for (const int64_t number : FontNumbers(font)) {
    text += ql::ToString(number);
    text += u' ';
  }
  return text;
}

// Stores field `index` of the thirteen; the byte fields keep the low 8 bits.
void StoreFontNumber(LOGFONTW& font, size_t index, int64_t value) {
  LONG* const longs[kSignedFontNumbers] = {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation,
                                           &font.lfWeight};
  BYTE* const bytes[kFontNumbers - kSignedFontNumbers] = {
      &font.lfItalic,        &font.lfUnderline,     &font.lfStrikeOut, &font.lfCharSet,
      &font.lfOutPrecision,  &font.lfClipPrecision, &font.lfQuality,   &font.lfPitchAndFamily};
  if (index < kSignedFontNumbers) {
    *longs[index] = static_cast<LONG>(value);
  } else {
    *bytes[index - kSignedFontNumbers] = static_cast<BYTE>(value & 0xFF);
  }
}

std::u16string ReadName(ql::TextReader& in, size_t room, bool hexForm) {
  in.SkipBlanks();
  std::u16string name;
  if (in.Peek() == u'"') {
    in.Skip();
    name = in.ReadUntil(u'"');
  } else if (hexForm && in.Peek() == u'\'') {
    in.Skip();
    const std::u16string digits = in.ReadUntil(u'\'');
    const bool allHex = std::all_of(digits.begin(), digits.end(), ql::IsHexDigit);
    name = allHex ? DecodeQuotedHex(u"'" + digits) : digits;
  } else {
    name = in.ReadWhileNot([](char16_t c) { return c == u' '; });
  }
  name.resize(std::min(name.size(), room == 0 ? 0 : room - 1));
  return name;
}

void ParseFont(ql::TextReader& in, TFontSpec& font, bool hexName) {
  for (size_t i = 0; i < kFontNumbers; ++i) {
    std::optional<int64_t> number;
    if (i < kSignedFontNumbers) {
      number = in.ReadInt32();
    } else {
      number = in.ReadInt64();
    }
    if (!number) return;
    StoreFontNumber(font.logFont, i, *number);
  }
  const std::u16string face = ReadName(in, LF_FACESIZE, hexName);
  std::fill(std::begin(font.logFont.lfFaceName), std::end(font.logFont.lfFaceName), u'\0');
  std::copy(face.begin(), face.end(), font.logFont.lfFaceName);
}

}  // namespace

void WriteFontText(std::u16string& out, const LOGFONTW& font) {
  out += NumbersText(font);
  out += u'\'';
  for (const char16_t unit : FaceNameOf(font)) out += ql::ToHexString(unit, true, 4);
  out += u'\'';
}

void WriteFontText(std::string& out, const LOGFONTW& font) {
  const std::u16string_view face = FaceNameOf(font);
  TStringConv faceConv(face.data(), face.size());
  out += ql::Utf16LowBytes(NumbersText(font));
  out += '"';
  out += faceConv.Narrow();
  out += '"';
}

void ParseFontSpec(ql::TextReader& in, TFontSpec& font) { ParseFont(in, font, true); }

void ParseFontSpecA(ql::TextReader& in, TFontSpec& font) { ParseFont(in, font, false); }

std::u16string ReadFaceName(ql::TextReader& in, size_t room) { return ReadName(in, room, true); }

std::u16string ReadFaceNameA(ql::TextReader& in, size_t room) { return ReadName(in, room, false); }

}  // namespace ql
