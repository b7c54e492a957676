// The settings of a Freedom session: the values the configuration dialogs
// edit and the configuration file stores (section "Freedom"). Each member
// is named after its property.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::freedom {

class TFreedomProperties : public TPropertySet {
 public:
  // AutoScroll values: what a line feed on the last row does.
  static constexpr int32_t kStop = 0;
  static constexpr int32_t kLoop = 1;
  static constexpr int32_t kWrap = 2;
  static constexpr int32_t kScroll = 3;
  // Duplex values.
  static constexpr int32_t kFull = 0;
  static constexpr int32_t kHalf = 1;

  TFreedomProperties();

  // The values of the table, an empty language among them (every group).
  void SetDefaults(int32_t group) override;

  int32_t Width;
  int32_t AutoScroll;
  bool Background;
  bool BlockMode;
  int32_t Duplex;
  bool InsertMode;
  int32_t InsertChar;
  bool LocalEdit;
  bool PageMode;
  bool Truncate;
  std::u16string LanguageName;
};


}  // namespace ql::freedom
