// A definition as it crosses the module interface: a packed record with
// fixed arrays, since modules cannot share the definition's strings.
#include <algorithm>

#include "framework/textutil.h"
#include "guihotspots/hotspot.h"

namespace ql {
namespace {

std::u16string FromArray(const char16_t (&text)[kHotSpotTextUnits]) {
  return std::u16string(text, std::find(std::begin(text), std::end(text), u'\0'));
}

std::u16string FromCharSet(const char16_t (&chars)[kHotSpotCharSetUnits], uint16_t count) {
  return std::u16string(chars, std::min<size_t>(count, kHotSpotCharSetUnits));
}

void ToArray(char16_t (&text)[kHotSpotTextUnits], const std::u16string& value) {
  CopyTextW(text, value.c_str(), kHotSpotTextUnits);
}

uint16_t ToCharSet(char16_t (&chars)[kHotSpotCharSetUnits], const std::u16string& value) {
  const size_t count = std::min(value.size(), kHotSpotCharSetUnits);
  std::copy_n(value.begin(), count, chars);
  return static_cast<uint16_t>(count);
}

}  // namespace

HotSpot HotSpot::FromRecord(const HotSpotRecord& record) {
  HotSpot definition(record.id);
  definition.actionType = record.actionType;
  definition.buttonStyle = record.buttonStyle;
  definition.top = record.top;
  definition.left = record.left;
  definition.bottom = record.bottom;
  definition.right = record.right;
  definition.caseSensitive = record.caseSensitive;
  definition.autoExecute = record.autoExecute;
  definition.keyNumber = record.keyNumber;
  definition.delimiterMode = record.delimiterMode;
  definition.foreground = record.foreground;
  definition.background = record.background;
  definition.permanent = record.permanent != 0;
  definition.colourOverride = record.colourOverride != 0;
  definition.needsKeyConversion = record.needsKeyConversion != 0;
  definition.fromFile = record.fromFile != 0;
  definition.active = record.active != 0;
  definition.wildcards = record.wildcards != 0;
  definition.name = FromArray(record.name);
  definition.caption = FromArray(record.caption);
  definition.matchText = FromArray(record.matchText);
  definition.actionText = FromArray(record.actionText);
  definition.preChars = FromCharSet(record.preChars, record.preCharCount);
  definition.postChars = FromCharSet(record.postChars, record.postCharCount);
  return definition;
}

HotSpotRecord HotSpot::ToRecord() const {
  HotSpotRecord record;
  record.id = id;
  record.actionType = actionType;
  record.buttonStyle = buttonStyle;
  record.top = top;
  record.left = left;
  record.bottom = bottom;
  record.right = right;
  record.caseSensitive = caseSensitive;
  record.autoExecute = autoExecute;
  record.keyNumber = keyNumber;
  record.delimiterMode = delimiterMode;
  record.foreground = foreground;
  record.background = background;
  record.permanent = permanent;
  record.colourOverride = colourOverride;
  record.needsKeyConversion = needsKeyConversion;
  record.fromFile = fromFile;
  record.active = active;
  record.wildcards = wildcards;
  ToArray(record.name, name);
  ToArray(record.caption, caption);
  ToArray(record.matchText, matchText);
  ToArray(record.actionText, actionText);
  ToArray(record.matchedText, matcher.MatchedText());
  record.preCharCount = ToCharSet(record.preChars, preChars);
  record.postCharCount = ToCharSet(record.postChars, postChars);
  return record;
}

}  // namespace ql
