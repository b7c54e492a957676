// The characters of a host's extended field definition (ESC and a grave
// accent), collected one at a time: the video attribute, the properties
// and their second character, a two-digit count of colour pairs and the
// pairs, each a selector ('B' foreground, 'E' background) and a colour
// character (code - 32 from 0 to 15).
#pragma once

#include <cstdint>

#include "api/cellattr.h"

namespace ql::tandem {

class ExtendedFieldCollector {
 public:
  // A new definition; the sequence table to select again once it ends.
  void Begin(int32_t savedTable);
  // The next character; true when the definition is complete: after its
  // last pair, or after its count when that is 0. A colour character out
  // of range chooses the colour of `current`.
  bool Take(char16_t character, const CellAttr& current);

  bool Collecting() const { return step_ != kIdle; }
  int32_t SavedTable() const { return savedTable_; }
  char16_t VideoAttribute() const { return videoAttribute_; }
  char16_t Properties() const { return properties_; }
  char16_t MoreProperties() const { return moreProperties_; }
  int32_t PairCount() const { return pairCount_; }
  // The colours the pairs chose, 0 for one no pair chose.
  uint8_t Foreground() const { return foreground_; }
  uint8_t Background() const { return background_; }

 private:
  enum Step : int32_t {
    kIdle,
    kVideoAttribute,
    kProperties,
    kMoreProperties,
    kFirstDigit,
    kSecondDigit,
    kSelector,
    kColour,
  };

  Step step_ = kIdle;
  int32_t savedTable_ = 0;
  char16_t videoAttribute_ = 0;
  char16_t properties_ = 0;
  char16_t moreProperties_ = 0;
  int32_t pairCount_ = 0;
  int32_t pairsLeft_ = 0;
  char16_t selector_ = 0;
  uint8_t foreground_ = 0;
  uint8_t background_ = 0;
};

}  // namespace ql::tandem
