// The settings of an ADDS Viewpoint session: the values the configuration
// dialogs edit and the configuration file keeps (section "ADDS2020"). Each
// member is named after its property.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::termvpa {

class TADDSProperties : public TPropertySet {
 public:
  // EOLWrap values: on at the start of the next line, or stay in the last
  // column.
  static constexpr int32_t kWrap = 2;
  static constexpr int32_t kStop = 0;
  // AutoScroll values (also the modes of the cursor's moves down): the
  // host screen scrolls, or the cursor loops to row 0.
  static constexpr int32_t kScroll = 3;
  static constexpr int32_t kLoop = 1;
  // "Emulation Personality" values.
  static constexpr int32_t kNative = 1;
  static constexpr int32_t kWyse = 0;

  TADDSProperties();

  // The values of the table, an empty language among them.
  void SetDefaults(int32_t group) override;

  int32_t EOLWrap;
  int32_t AutoScroll;
  bool EnableStatusLine;
  int32_t Personality;  // "Emulation Personality"
  std::u16string LanguageName;
};

}  // namespace ql::termvpa
