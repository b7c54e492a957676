// The settings of the cross-hair overlay: which of its two lines show, and
// their colour, pen style and width. Kept in the section
// "DisplayCrossHair" of the session configuration.
#pragma once

#include <cstdint>

#include "framework/propertyset.h"
#include "platform/win32types.h"

namespace ql {

// Mode bits: the vertical line through the cursor's column, the
// horizontal line along the cursor's row.
inline constexpr int32_t kCrossHairVertical = 0x1;
inline constexpr int32_t kCrossHairHorizontal = 0x2;

class TCrossHairProperties : public TPropertySet {
 public:
  TCrossHairProperties(void* owner, TPropertyEventSink* eventSink);

  void SetDefaults(int32_t group) override;

  // 0 off, 1 vertical line, 2 horizontal line, 3 both.
  int32_t Mode;
  COLORREF Colour;
  int32_t LineStyle;
  int32_t LineWidth;
};

}  // namespace ql
