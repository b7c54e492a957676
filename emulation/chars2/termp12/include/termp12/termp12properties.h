// The settings of a P12 session: the values the configuration dialogs edit
// and the configuration file stores (section "TermP12"). Each member is
// named after its property.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::termp12 {

class TEmuTermP12Properties : public TPropertySet {
 public:
  // MCDMode values: the three command sets.
  static constexpr int32_t kMcdp = 0;
  static constexpr int32_t kAnsi = 1;
  static constexpr int32_t kMf40 = 2;
  static constexpr int32_t kNarrow = 80;
  static constexpr int32_t kWide = 132;
  // "Blank character" values: NUL, and the space (an older file's 20 reads
  // as the space).
  static constexpr int32_t kBlankNul = 0;
  static constexpr int32_t kBlankSpace = 32;
  static constexpr int32_t kOldBlankSpace = 20;

  TEmuTermP12Properties();

  void SetDefaults(int32_t group) override;

  int32_t width;
  int32_t MCDMode;
  bool EnableFKeys;
  bool EnableProgFKeys;
  bool ClearAllFKeys;
  int32_t BlankCharacter;
  bool P8prNAKMode;
  bool SoftResetClearScreen;
  std::u16string LanguageName;
};

}  // namespace ql::termp12
