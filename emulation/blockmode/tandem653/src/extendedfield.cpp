/*
 * Collects an extended field definition one character at a time: a video attribute, two property
 * characters, a two-digit pair count, then that many selector and colour pairs. Begin discards
 * earlier state and arms the collector; Take returns true only for the character that completes
 * the definition, and ignores what follows until the next Begin.
 */
#include "tandem653/extendedfield.h"

namespace ql::tandem {
namespace {

constexpr char16_t kForegroundSelector = u'B';
constexpr char16_t kBackgroundSelector = u'E';
constexpr int32_t kColourBias = 32;
constexpr int32_t kColours = 16;

// A count digit; any other character counts as 0.
int32_t DigitValue(char16_t c) { return c >= u'0' && c <= u'9' ? c - u'0' : 0; }

}  // namespace

void ExtendedFieldCollector::Begin(int32_t savedTable) {
  *this = ExtendedFieldCollector{};
  savedTable_ = savedTable;
  step_ = kVideoAttribute;
}

bool ExtendedFieldCollector::Take(char16_t character, const CellAttr& current) {
  switch (step_) {
    case kIdle:
      return false;
    case kVideoAttribute:
      videoAttribute_ = character;
      step_ = kProperties;
      return false;
    case kProperties:
      properties_ = character;
      step_ = kMoreProperties;
      return false;
    case kMoreProperties:
      moreProperties_ = character;
      step_ = kFirstDigit;
      return false;
    case kFirstDigit:
      pairCount_ = DigitValue(character) * 10;
      step_ = kSecondDigit;
      return false;
    case kSecondDigit:
      pairCount_ += DigitValue(character);
      pairsLeft_ = pairCount_;
      // A count of 00 completes the definition here, without colours; "03" gives 0 x 10 + 3 = 3
      // pairs.
      step_ = pairsLeft_ > 0 ? kSelector : kIdle;
      return step_ == kIdle;
    case kSelector:
      selector_ = character;
      step_ = kColour;
      return false;
    case kColour: {
      // Space is colour 0 and "/" 15, so "$" gives 36 - 32 = 4. An unknown selector still uses up
      // its pair.
      const int32_t colour = character - kColourBias;
      const bool inRange = colour >= 0 && colour < kColours;
      if (selector_ == kForegroundSelector) foreground_ = inRange ? static_cast<uint8_t>(colour) : current.colour2;
      if (selector_ == kBackgroundSelector) background_ = inRange ? static_cast<uint8_t>(colour) : current.colour1;
      step_ = --pairsLeft_ > 0 ? kSelector : kIdle;
      return step_ == kIdle;
    }
  }
  return false;
}

}  // namespace ql::tandem
