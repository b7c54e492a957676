// The settings of an ADM 11 session: the values the configuration dialogs
// edit and the configuration file stores (section "TermAdm"). Each member
// is named after its property.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::termadm {

class TEmuTermAdmProperties : public TPropertySet {
 public:
  // ADMMode values: the five personalities.
  static constexpr int32_t kModeR = 0;
  static constexpr int32_t kModeH = 1;
  static constexpr int32_t kModeP = 2;
  static constexpr int32_t kModeW = 3;
  static constexpr int32_t kModeLsi = 4;
  static constexpr int32_t kNarrow = 80;
  static constexpr int32_t kWide = 132;

  TEmuTermAdmProperties();

  void SetDefaults(int32_t group) override;

  int32_t ADMMode;
  int32_t Width;
  bool EnableCR;
  bool DisableLCase;
  bool KbdLocked;
  bool AutoScroll;
  int32_t StatusAttr;
  std::u16string LanguageName;
};

}  // namespace ql::termadm
