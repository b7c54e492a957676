// The settings of a QNX console session: the values the configuration
// dialogs edit and the configuration file stores (section "Qnx"). Each
// member is named after its property.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::qnx {

class TQnxProperties : public TPropertySet {
 public:
  // SizeMode values.
  static constexpr int32_t kSize24x80 = 0;
  static constexpr int32_t kSize24x132 = 1;
  static constexpr int32_t kSize25x80 = 2;
  static constexpr int32_t kSize25x132 = 3;
  static constexpr int32_t kSizeCustom = 4;
  // The ranges a custom size is limited to before it reaches the display.
  static constexpr int32_t kMinCustomHeight = 6;
  static constexpr int32_t kMaxCustomHeight = 80;
  static constexpr int32_t kMinCustomWidth = 20;
  static constexpr int32_t kMaxCustomWidth = 200;

  TQnxProperties();

  // The values of the table, an empty language among them (every group).
  void SetDefaults(int32_t group) override;

  int32_t SizeMode;
  bool CustomMode;
  int32_t CustomHeight;
  int32_t CustomWidth;
  // Stored and offered; the terminal's wrap is the host's (ESC h, ESC i).
  bool AutoWrap;
  bool AutoScroll;
  bool LineFeed;
  int32_t DefaultMode;
  std::u16string LanguageName;
};

}  // namespace ql::qnx
