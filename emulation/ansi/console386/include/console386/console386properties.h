// The settings of a Console386 session: the values the configuration
// dialogs edit and the configuration file stores. Each member is named after
// its property.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::console386 {

class TEmuConsole386Properties : public TPropertySet {
 public:
  // Property ids.
  static constexpr int32_t kSizeModeId = 101;
  // SizeMode values.
  static constexpr int32_t kSize80x24 = 0;
  static constexpr int32_t kSize132x24 = 1;
  static constexpr int32_t kSizeCustom = 2;
  static constexpr int32_t kSizeModeCount = 3;
  // The limits of the custom size: CustomHeight + 1 rows by CustomWidth
  // columns. The host's custom-size sequence may ask for a height of 5, the
  // dialogs for 6 up.
  static constexpr int32_t kMinCustomHeight = 5;
  static constexpr int32_t kMaxCustomHeight = 80;
  static constexpr int32_t kMinCustomWidth = 20;
  static constexpr int32_t kMaxCustomWidth = 200;

  TEmuConsole386Properties();

  // The values of the table, an empty language among them (every group).
  void SetDefaults(int32_t group) override;

  // Stored and offered; the colour-selection sequences act whatever it
  // holds.
  int32_t ANSIMode;
  // Derived: never loaded or saved.
  int32_t SizeMode;
  bool CustomMode;
  // Never loaded or saved; its inverse is EnableNulls of a new session.
  bool EnableNullsNot;
  bool AutoWrap;
  bool AutoScroll;
  // NUL from the host reaches the screen logic (true) or is dropped.
  bool EnableNulls;
  bool ClearScreenOnCursorHome;
  // Columns of the standard size, 80 or 132.
  int32_t DefaultMode;
  std::u16string LanguageName;
  int32_t CustomHeight;
  int32_t CustomWidth;
};

}  // namespace ql::console386
