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

// The values of the properties, kept apart from the live ones.
struct FreedomSettings {
  static FreedomSettings Of(const TFreedomProperties& properties);
  void ApplyTo(TFreedomProperties& properties) const;

  int32_t Width = 80;
  int32_t AutoScroll = TFreedomProperties::kScroll;
  bool Background = false;
  bool BlockMode = false;
  int32_t Duplex = TFreedomProperties::kFull;
  bool InsertMode = false;
  int32_t InsertChar = 32;
  bool LocalEdit = false;
  bool PageMode = false;
  bool Truncate = false;
  std::u16string LanguageName;
};

}  // namespace ql::freedom
