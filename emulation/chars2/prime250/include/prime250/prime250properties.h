// The settings of a Prime PT250 session: the values the configuration
// dialogs edit and the configuration file keeps (section "Prime250"). Each
// member is named after its property; the terminal reads and writes them
// as its state.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::prime250 {

class TEmuPrime250Properties : public TPropertySet {
 public:
  // ScreenMode values: the sizes the terminal knows, or Custom.
  static constexpr int32_t kMode24x80 = 0;
  static constexpr int32_t kMode48x80 = 1;
  static constexpr int32_t kMode27x132 = 2;
  static constexpr int32_t kMode24x160 = 3;
  static constexpr int32_t kMode25x80 = 4;
  static constexpr int32_t kModeCustom = 5;
  // EditExtent values.
  static constexpr int32_t kExtentLine = 0;
  static constexpr int32_t kExtentScreen = 1;
  // The sizes a dialog or a file may give.
  static constexpr int32_t kMinWidth = 60;
  static constexpr int32_t kMaxWidth = 160;
  static constexpr int32_t kMinHeight = 20;
  static constexpr int32_t kMaxHeight = 60;

  TEmuPrime250Properties();

  void SetDefaults(int32_t group) override;

  int32_t ScreenMode;
  bool CustomMode;
  int32_t ScreenWidth;
  int32_t ScreenHeight;
  bool Autowrap;
  bool LFXlate;
  int32_t EditExtent;
  bool Strip8thBit;
  std::u16string LanguageName;
};

}  // namespace ql::prime250
