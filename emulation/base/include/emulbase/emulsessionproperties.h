// The emulation base's own settings of a session, kept in the configuration
// file beside the emulation's: the flow-control characters and the column
// tab stops in section "Session", the sequence mode in the module word's
// section. Each member is named after its key.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql {

class TEmulSessionProperties : public TPropertySet {
 public:
  // The group of "EmErrorMode", whose section is the module word.
  static constexpr int32_t kModuleGroup = 1;
  // A ColumnTabs text that keeps the tab stops as they are.
  static constexpr const char16_t* kKeepColumnTabs = u"-2";

  explicit TEmulSessionProperties(const char16_t* moduleWord);

  // XOFFChar 19, XONChar 0, ColumnTabs kKeepColumnTabs, EmErrorMode 0.
  void SetDefaults(int32_t group) override;

  int32_t XOFFChar;
  int32_t XONChar;
  std::u16string ColumnTabs;
  int32_t EmErrorMode;
};

}  // namespace ql
