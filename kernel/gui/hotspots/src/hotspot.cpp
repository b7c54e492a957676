#include "guihotspots/hotspot.h"

#include <algorithm>
#include <array>

#include "text/utf16.h"

namespace ql {
namespace {

constexpr size_t kFieldCount = 27;
constexpr char16_t kColourSeparator = u'|';

// Field numbers (1-based) of the definition text.
enum Field : size_t {
  kName = 1,
  kActionType,
  kButtonStyle,
  kPermanent,
  kLeft,
  kTop,
  kRight,
  kBottom,
  kMatchText,
  kCaseSensitive,
  kAutoExecute,
  kPreCharCode,
  kPostCharCode,
  kKeyNumber,
  kActionText = 18,
  kWildcards = 21,
  kPreChars,
  kPostChars,
  kDelimiterMode,
  kColourOverride,
  kForeground,
  kBackground,
};

class Fields {
 public:
  explicit Fields(std::u16string_view text) {
    for (std::u16string_view& field : fields_) {
      if (text.empty()) break;
      const size_t end = text.find(u',');
      field = text.substr(0, end);
      text = end == std::u16string_view::npos ? std::u16string_view() : text.substr(end + 1);
    }
  }
  std::u16string_view Text(size_t number) const { return fields_[number - 1]; }
  int32_t Number(size_t number) const { return ParseInt32(Text(number)); }
  bool Flag(size_t number) const { return Number(number) != 0; }
  // The character set of a single-character field (a decimal code) when it
  // is given, else the escaped set of its long form.
  std::u16string Chars(size_t codeField, size_t setField) const {
    if (!Text(codeField).empty()) return std::u16string(1, static_cast<char16_t>(Number(codeField)));
    return UnescapeDelimiters(Text(setField));
  }

 private:
  std::array<std::u16string_view, kFieldCount> fields_{};
};

}  // namespace

std::u16string UnescapeDelimiters(std::u16string_view text) {
  std::u16string chars;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == u'\\' && at + 1 < text.size() && text[at + 1] == u'0') {
      chars += u'\0';
      ++at;
    } else {
      chars += text[at];
    }
  }
  return chars;
}

std::u16string EscapeDelimiters(std::u16string_view chars) {
  std::u16string text;
  for (const char16_t c : chars) {
    if (c == u'\0') {
      text += u"\\0";
    } else {
      text += c;
    }
  }
  return text;
}

void HotSpot::Parse(std::u16string_view text) {
  const Fields fields(text);
  // The new match text and delimiters are compiled when next scanned.
  matcher.Reset();
  name = fields.Text(kName).empty() ? u"untitled" : std::u16string(fields.Text(kName));
  actionType = fields.Number(kActionType);
  // Types outside those known do nothing.
  if (actionType < kHotspotActionNone || actionType > kHotspotActionEmulation) actionType = kHotspotActionNone;
  needsKeyConversion = actionType == kHotspotActionKeyNumber;
  if (needsKeyConversion) keyNumber = fields.Number(kKeyNumber);
  buttonStyle = fields.Number(kButtonStyle);
  permanent = fields.Flag(kPermanent);
  left = std::max(fields.Number(kLeft), 0);
  top = std::max(fields.Number(kTop), 0);
  right = std::max(fields.Number(kRight), left);
  bottom = fields.Number(kBottom);
  matchText = fields.Text(kMatchText);
  caseSensitive = fields.Number(kCaseSensitive);
  autoExecute = fields.Number(kAutoExecute);
  actionText = fields.Text(kActionText);
  wildcards = fields.Flag(kWildcards);
  preChars = fields.Chars(kPreCharCode, kPreChars);
  postChars = fields.Chars(kPostCharCode, kPostChars);
  delimiterMode = fields.Number(kDelimiterMode);
  colourOverride = fields.Flag(kColourOverride);
  foreground = TextToColour(fields.Text(kForeground), kColourSeparator);
  background = TextToColour(fields.Text(kBackground), kColourSeparator);
}

std::u16string HotSpot::Write() const {
  const auto number = [](int32_t value) { return ToString(value); };
  const auto flag = [](bool value) { return std::u16string(value ? u"1" : u"0"); };
  // A definition whose action is still a key number keeps it, converted
  // or not yet (a key the conversion did not find stays a key number), so
  // that writing and reading the definition loses nothing.
  const int32_t writtenKey = actionType == kHotspotActionKeyNumber ? keyNumber : 0;
  // A single character the text or the file cannot hold as it is (the
  // field separator, a line end, or one beyond Latin-1) goes by its code
  // into the single-character field.
  const auto byCode = [](const std::u16string& chars) {
    return chars.size() == 1 && (chars[0] > 0xFF || chars[0] == u'\r' || chars[0] == u'\n' || chars[0] == u',');
  };
  const auto codeField = [&](const std::u16string& chars) { return byCode(chars) ? number(chars[0]) : u""; };
  const auto setField = [&](const std::u16string& chars) { return byCode(chars) ? u"" : EscapeDelimiters(chars); };
  const std::array<std::u16string, kFieldCount> fields = {
      name,
      number(actionType),
      number(buttonStyle),
      flag(permanent),
      number(left),
      number(top),
      number(right),
      number(bottom),
      matchText,
      number(caseSensitive),
      number(autoExecute),
      codeField(preChars),
      codeField(postChars),
      number(writtenKey),
      u"0",
      u"0",
      u"0",
      actionText,
      u"0",
      u"0",
      flag(wildcards),
      setField(preChars),
      setField(postChars),
      number(delimiterMode),
      flag(colourOverride),
      ColourToText(foreground, kColourSeparator),
      ColourToText(background, kColourSeparator),
  };
  std::u16string text;
  for (const std::u16string& field : fields) text += field + u',';
  return text;
}

}  // namespace ql
