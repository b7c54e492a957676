// The settings of the grid overlay: whether it shows, the colour, pen
// style and width of its major and minor lines, their regular spacings of
// columns and rows, and the lists of cells that place lines when no
// spacing of a direction is set. Kept in the section "DisplayGrid" of the
// session configuration.
#pragma once

#include <cstdint>

#include "framework/propertyset.h"
#include "guioverlays/gridspacingarray.h"
#include "platform/win32types.h"

namespace ql {

class TDisplayGridProperties : public TPropertySet {
 public:
  // The ids of the four cell lists, kept in their text form.
  static constexpr int32_t kIdMajorCustomVSpacing = 211;
  static constexpr int32_t kIdMinorCustomVSpacing = 212;
  static constexpr int32_t kIdMajorCustomHSpacing = 213;
  static constexpr int32_t kIdMinorCustomHSpacing = 214;

  TDisplayGridProperties(void* owner, TPropertyEventSink* eventSink);

  // The defaults of the table; the four cell lists stay as they are.
  void SetDefaults(int32_t group) override;
  // The cell lists (ids 211 to 214) in their text form; TE_FAIL for any
  // other id.
  int32_t WriteCustomValue(int32_t id, std::u16string& out) const override;
  int32_t ReadCustomValue(int32_t id, ql::TextReader& in) override;

  bool GrActive;
  COLORREF MajorColour;
  COLORREF MinorColour;
  int32_t MajorLineStyle;
  int32_t MinorLineStyle;
  int32_t MajorLineWidth;
  int32_t MinorLineWidth;
  int32_t MajorVSpacing;
  int32_t MinorVSpacing;
  int32_t MajorHSpacing;
  int32_t MinorHSpacing;
  TGridSpacingArray MajorCustomVSpacing;
  TGridSpacingArray MinorCustomVSpacing;
  TGridSpacingArray MajorCustomHSpacing;
  TGridSpacingArray MinorCustomHSpacing;

 protected:
  // The list of a custom id, null for another id.
  TGridSpacingArray* CustomArray(int32_t id);
  const TGridSpacingArray* CustomArray(int32_t id) const;
};

}  // namespace ql
