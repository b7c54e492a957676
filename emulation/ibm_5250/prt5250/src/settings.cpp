// The engine's settings: loading and saving the property set, and the two
// page formats moved between the properties and the format records.
#include <string_view>

#include "prt5250/scsprinter.h"

namespace ql::ibm5250 {

namespace {

// Moves the two page formats between the stored properties and the engine's format records.
// LoadSettings fills active_ and alternate_ and swaps them, with the platen widths, when the
// orientation is 2. SaveSettings writes active_ under the plain names without swapping back, so
// after a landscape load those names receive the landscape values.
constexpr int32_t kMinimumPointSize = 2;
constexpr int32_t kMaximumPointSize = 150;
constexpr int32_t kFallbackPointSize = 12;

std::u16string_view FileOf(const char16_t* file) { return file ? std::u16string_view(file) : std::u16string_view(); }

printing::PageFormat Format(int32_t pointSize, int32_t cpl, int32_t lpp, int32_t left, int32_t right, int32_t top,
                            int32_t bottom) {
  // A size out of range becomes 12 and not the nearest limit: 1 and 151 both give 12.
  if (pointSize < kMinimumPointSize || pointSize > kMaximumPointSize) pointSize = kFallbackPointSize;
  return {top, bottom, left, right, pointSize, cpl, lpp};
}

}  // namespace

void SCSPrinter::LoadSettings(const char16_t* configuration) {
  LoadNotify(FileOf(configuration), -1);
  const Prt5250PropertyValues& v = values_;
  active_ = Format(v.PointSize, v.CharactersPerLine, v.LinesPerPage, v.LeftMargin, v.RightMargin, v.TopMargin,
                   v.BottomMargin);
  alternate_ = Format(v.LandscapeFontSize, v.LandscapeCPL, v.LandscapeLPP, v.LandscapeLeftMargin,
                      v.LandscapeRightMargin, v.LandscapeTopMargin, v.LandscapeBottomMargin);
  scsMode_ = false;
  // A printer in landscape prints with the landscape format and platen.
  const int32_t orientation = pageOutput_ ? pageOutput_->PrinterOrientation() : 0;
  // With no output, or an answer of 0, the orientation seen last stays and decides the swap below.
  if (orientation != 0) orientation_ = orientation;
  if (orientation_ == 2) SwapOrientation();
  ApplyPageFormat(false);
}

void SCSPrinter::SaveSettings(const char16_t* configuration) {
  Prt5250PropertyValues& v = values_;
  // The properties must be filled before SaveNotify, since edits to the formats live only in the
  // records until now.
  v.PointSize = active_.pointSize;
  v.CharactersPerLine = active_.charactersPerLine;
  v.LinesPerPage = active_.linesPerPage;
  v.LeftMargin = active_.leftMargin;
  v.RightMargin = active_.rightMargin;
  v.TopMargin = active_.topMargin;
  v.BottomMargin = active_.bottomMargin;
  v.LandscapeFontSize = alternate_.pointSize;
  v.LandscapeCPL = alternate_.charactersPerLine;
  v.LandscapeLPP = alternate_.linesPerPage;
  v.LandscapeLeftMargin = alternate_.leftMargin;
  v.LandscapeRightMargin = alternate_.rightMargin;
  v.LandscapeTopMargin = alternate_.topMargin;
  v.LandscapeBottomMargin = alternate_.bottomMargin;
  SaveNotify(FileOf(configuration), -1);
}

}  // namespace ql::ibm5250
