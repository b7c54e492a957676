#include "cfgrunner/elementvalues.h"

#include "framework/propertyvaluecertificate.h"
#include "framework/propertyvaluefont.h"
#include "framework/propertyvalueprinter.h"
#include "framework/textreader.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

// The names of the codes 0 to 31.
constexpr const char16_t* kControlNames[] = {
    u"NUL", u"SOH", u"STX", u"ETX", u"EOT", u"ENQ", u"ACK", u"BEL", u"BS",  u"HT",  u"LF",
    u"VT",  u"FF",  u"CR",  u"SO",  u"SI",  u"DLE", u"DC1", u"DC2", u"DC3", u"DC4", u"NAK",
    u"SYN", u"ETB", u"CAN", u"EM",  u"SUB", u"ESC", u"FS",  u"GS",  u"RS",  u"US",
};
constexpr int32_t kSpace = 32;
constexpr int32_t kDelete = 127;

bool IsIntLike(const TConfigElement& element) { return element.Type == kElementInt || element.Type == kElementChar8; }

std::u16string InParentheses(std::u16string_view text) { return u"(" + std::u16string(text) + u")"; }

std::u16string Masked(const TConfigElement& element) {
  return element.Password ? std::u16string(element.Value.size(), u'*') : element.Value;
}

// The Strings entry of the first Values entry whose number is the value's.
std::u16string SetValueText(const TConfigElement& element) {
  const int64_t value = ParseInt64(element.Value);
  for (size_t i = 0; i < element.Strings.size() && i < element.Values.size(); ++i)
    if (ParseInt64(element.Values[i]) == value) return element.Strings[i];
  return u"???";
}

std::u16string FontFace(const TConfigElement& element) { return FormatFontValue(ElementFont(element)); }

std::u16string PrinterText(const TConfigElement& element) { return ElementPrinter(element).GetDescription(); }

// The common name of the certificate's subject ("CN=name, O=..."), or the
// whole subject when it names none.
std::u16string CertificateText(const TConfigElement& element) {
  TSslCertificateProperty certificate;
  TextReader in(element.Value);
  certificate.ReadText(in);
  const std::u16string_view subject = certificate.subject;
  for (size_t start = 0; start < subject.size();) {
    const size_t end = std::min(subject.find(u',', start), subject.size());
    std::u16string_view part = subject.substr(start, end - start);
    while (!part.empty() && IsSpace(part.front())) part.remove_prefix(1);
    if (part.size() >= 3 && EqualsAsciiNoCase(part.substr(0, 3), u"CN=")) return std::u16string(part.substr(3));
    start = end + 1;
  }
  return std::u16string(subject);
}

std::u16string Char8Text(const TConfigElement& element) {
  const int64_t code = ((ParseInt64(element.Value) % 256) + 256) % 256;
  return FormatChar8Item(static_cast<int32_t>(code));
}

// The value text of each type that has one; the editors of character sets
// and colour maps show none, any other type "(???)".
struct ValueTextRow {
  int32_t type;
  std::u16string (*text)(const TConfigElement& element);
};
template <std::u16string (*Text)(const TConfigElement&)>
std::u16string Parenthesised(const TConfigElement& element) {
  return InParentheses(Text(element));
}
std::u16string NoText(const TConfigElement&) { return {}; }
std::u16string OnOff(const TConfigElement& element) { return ElementBoolValue(element) ? u"on" : u"off"; }
std::u16string RgbText(const TConfigElement& element) { return u"RGB=" + element.Value; }
constexpr ValueTextRow kValueTexts[] = {
    {kElementText, &Parenthesised<Masked>},
    {kElementFilePath, &Parenthesised<Masked>},
    {kElementDirectory, &Parenthesised<Masked>},
    {kElementInt, &Parenthesised<Masked>},
    {kElementStringSet, &Parenthesised<Masked>},
    {kElementSshAuthFile, &Parenthesised<Masked>},
    {kElementBool, &Parenthesised<OnOff>},
    {kElementSet, &Parenthesised<SetValueText>},
    {kElementRgb, &Parenthesised<RgbText>},
    {kElementFont, &Parenthesised<FontFace>},
    {kElementPrinter, &Parenthesised<PrinterText>},
    {kElementChar8, &Parenthesised<Char8Text>},
    {kElementSslCertificate, &Parenthesised<CertificateText>},
    {kElementCharset, &NoText},
    {kElementTandemColours, &NoText},
    {kElement5250Colours, &NoText},
};

}  // namespace

bool ParseTruthValue(std::u16string_view text) {
  for (const std::u16string_view word : {u"true", u"on", u"yes"})
    if (EqualsAsciiNoCase(text, word)) return true;
  return ParseInt64(text) != 0;
}

bool ElementBoolValue(const TConfigElement& element) {
  if (element.Type == kElementInt && element.Values.empty()) return ParseInt64(element.Value) != 0;
  if (element.Type == kElementInt || element.Type == kElementSet) return ValuePosition(element, element.Value) != 0;
  return ParseTruthValue(element.Value);
}

void SetElementBool(TConfigElement& element, bool value) {
  const size_t position = value ? 1 : 0;
  const bool hasChoice = position < element.Values.size();
  if (element.Type == kElementSet) {
    element.Value = hasChoice ? element.Values[position] : u"0";
    return;
  }
  // An int without the choice stores the flag as a number, also when its
  // limits would allow more.
  element.Value = element.Type == kElementInt && hasChoice ? element.Values[position] : (value ? u"1" : u"0");
}

std::u16string FormatChar8Item(int32_t code) {
  const std::u16string number = Format(u"0x%2.2X", code);
  if (const char16_t* name = ControlCodeName(code)) return Format(u"<%s> ", name) + number;
  if (code > 0 && code <= 0xFFFF && IsPrint(static_cast<char16_t>(code)))
    return std::u16string(1, static_cast<char16_t>(code)) + u" " + number;
  return number;
}

const char16_t* ControlCodeName(int32_t code) {
  if (code >= 0 && code < kSpace) return kControlNames[code];
  if (code == kSpace) return u"SP";
  if (code == kDelete) return u"DEL";
  return nullptr;
}

std::u16string FormatFontValue(const TFontSpec& font) { return std::u16string(View(font.logFont.lfFaceName)); }

TFontSpec ElementFont(const TConfigElement& element) {
  TFontSpec font(u"");
  TextReader in(element.Value);
  ParseFontSpec(in, font);
  return font;
}

TPrinterProperty ElementPrinter(const TConfigElement& element) {
  TPrinterProperty printer;
  TextReader in(element.Value);
  printer.ReadText(in);
  return printer;
}

COLORREF ElementColour(const TConfigElement& element) { return ParseUInt32(element.Value, nullptr, 16); }

std::u16string FormatElementValue(const TConfigElement& element) {
  for (const ValueTextRow& row : kValueTexts)
    if (row.type == element.Type) return row.text(element);
  return u"(??"
         u"?)";
}

int32_t ValuePosition(const TConfigElement& element, std::u16string_view value) {
  if (!element.Values.empty()) {
    for (size_t i = 0; i < element.Values.size(); ++i)
      if (element.Values[i] == value) return static_cast<int32_t>(i);
    return -1;
  }
  if (IsIntLike(element)) {
    const int64_t number = ParseInt64(value);
    if (number >= element.Min && number <= element.Max) return static_cast<int32_t>(number - element.Min);
    return -1;
  }
  if (element.Type == kElementStringSet) {
    for (size_t i = 0; i < element.Strings.size(); ++i)
      if (element.Strings[i] == value) return static_cast<int32_t>(i);
  }
  return -1;
}

std::u16string ValueAtPosition(const TConfigElement& element, int32_t position) {
  if (!element.Values.empty() && position >= 0 && static_cast<size_t>(position) < element.Values.size())
    return element.Values[position];
  if (IsIntLike(element)) return ToString(int64_t{element.Min} + position);
  // A choice of texts without values stores the text itself, as its
  // position is found.
  if (element.Type == kElementStringSet && position >= 0 && static_cast<size_t>(position) < element.Strings.size())
    return element.Strings[position];
  return {};
}

}  // namespace ql::cfg
