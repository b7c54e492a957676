// The settings of a Prime25 session: the values the configuration dialogs
// edit and the configuration file keeps (section "Prime25"). Each member
// is named after its property.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::prime25 {

class TEmuPrime25Properties : public TPropertySet {
 public:
  // ScreenMode values: 80 or 132 columns of 24 rows, or the custom size.
  static constexpr int32_t kNarrow = 80;
  static constexpr int32_t kWide = 132;
  static constexpr int32_t kCustom = 0;
  // AutoScroll values, which are also the line modes of vertical motion.
  static constexpr int32_t kStop = 0;
  static constexpr int32_t kLoop = 1;
  static constexpr int32_t kWrap = 2;
  static constexpr int32_t kScroll = 3;
  // The custom size's limits.
  static constexpr int32_t kMinHeight = 6;
  static constexpr int32_t kMaxHeight = 80;
  static constexpr int32_t kMinWidth = 20;
  static constexpr int32_t kMaxWidth = 200;

  TEmuPrime25Properties();

  // The values of the table, an empty language among them.
  void SetDefaults(int32_t group) override;

  int32_t ScreenMode;
  bool CustomMode;
  int32_t CustomHeight;
  int32_t CustomWidth;
  bool StatusEnabled;
  bool TranslateCr;  // "CR\LF"
  bool AutoWrap;
  int32_t AutoScroll;
  std::u16string LanguageName;
};

}  // namespace ql::prime25
