// The settings of an ANSI session: the values the configuration dialogs edit,
// the configuration file stores (section "Ansi") and the host changes with
// modes 4, 7 and 20. Each member is named after its property.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::ansi {

class TAnsiProperties : public TPropertySet {
 public:
  // Property ids.
  static constexpr int32_t kSizeModeId = 100;
  // SizeMode values.
  static constexpr int32_t kSize24x80 = 0;
  static constexpr int32_t kSize24x132 = 1;
  static constexpr int32_t kSizeCustom = 2;
  // Insert/Overstrike values.
  static constexpr int32_t kInsert = 0;
  static constexpr int32_t kOvertype = 1;
  // Special character set values.
  static constexpr int32_t kSingleLine = 0;
  static constexpr int32_t kDoubleLine = 1;
  // The ranges sizes are limited to before they reach the display.
  static constexpr int32_t kMinCustomHeight = 6;
  static constexpr int32_t kMaxCustomHeight = 80;
  static constexpr int32_t kMinCustomWidth = 20;
  static constexpr int32_t kMaxCustomWidth = 200;

  TAnsiProperties();

  // The values of the table, an empty language among them (every group).
  void SetDefaults(int32_t group) override;

  // Derived: never loaded or saved.
  int32_t SizeMode;
  bool CustomMode;
  int32_t CustomHeight;
  int32_t CustomWidth;
  bool AutoWrap;
  bool LfToCrLf;                // "LF to CR/LF"
  int32_t InsertOverstrike;     // "Insert/Overstrike"
  int32_t SpecialCharacterSet;  // "Special character set"
  bool NoGapsInUnderlines;      // "No gaps in underlines"
  bool EraseWithCurrentAttr;    // "Erase with current attr."
  int32_t DefaultMode;
  bool MapSingle;
  int32_t SingleMapChar;
  bool SetColorsInNormal;  // "Set colors in Normal": kept, not acted on
  std::u16string LanguageName;
};

}  // namespace ql::ansi
