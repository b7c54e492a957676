#include "framework/propertyvaluecolour.h"

#include "text/utf16.h"

namespace ql {

namespace {

constexpr int kColourDigits = 6;

void SkipWhiteSpace(ql::TextReader& in) {
  while (ql::IsSpace(in.Peek())) in.Skip();
}

}  // namespace

void WriteColourText(std::u16string& out, COLORREF colour) { out += ql::ToHexString(colour, false, kColourDigits); }

void WriteColourText(std::string& out, COLORREF colour) {
  std::u16string wide;
  WriteColourText(wide, colour);
  out += ql::Utf16LowBytes(wide);
}

COLORREF ReadColourText(ql::TextReader& in) { return in.ReadUInt32(16).value_or(0); }

void WriteColourOverride(std::u16string& out, const TColourOvr& value) {
  if (!value.overridden) {
    out += u'0';
    return;
  }
  out += u'1';
  out += ql::ToHexString(value.colour);
}

void ReadColourOverride(ql::TextReader& in, TColourOvr& value) {
  SkipWhiteSpace(in);
  const char16_t flag = in.Get();
  if (flag == u'0') {
    value.overridden = 0;
  } else if (flag == u'1') {
    const std::optional<uint32_t> colour = in.ReadUInt32(16);
    if (!colour) return;
    value.colour = *colour;
    value.overridden = 1;
  }
}

}  // namespace ql
