// The settings of a Data General session: the values the configuration
// dialogs edit and the configuration file stores (section "TermDG"). Each
// member is named after its property, as the stored files spell them.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::termdg {

class TDgProperties : public TPropertySet {
 public:
  // AutoScroll values: what a line feed at the bottom margin does.
  static constexpr int32_t kRollStop = 0;
  static constexpr int32_t kRollLoop = 1;
  static constexpr int32_t kRollWrap = 2;
  static constexpr int32_t kRollScroll = 3;
  // DataBits values.
  static constexpr int32_t kSevenBits = 2;
  static constexpr int32_t kEightBits = 3;
  // NullHandlingX values: what the host's 0x80 stands for.
  static constexpr int32_t kNullsNone = 0;
  static constexpr int32_t kNullsSingle = 1;
  static constexpr int32_t kNullsDouble = 2;
  // TerminaMode values.
  static constexpr int32_t kAnsiTerminal = 0;
  static constexpr int32_t kDgTerminal = 1;

  TDgProperties();

  void SetDefaults(int32_t group) override;

  int32_t DGpers;
  int32_t AutoScroll;
  bool Show81;
  int32_t DataBits;
  int32_t NullHandlingX;
  int32_t G0Set;
  int32_t G1Set;
  int32_t TerminaMode;
  bool WidthChangeClear;
  std::u16string LanguageName;
};

}  // namespace ql::termdg
