// The colour, font and printer choosers on wx: wx's colour dialog, and
// dialogs of our own for a font (the faces fontconfig knows) and for a
// printer (the CUPS queues and a PDF file).
#pragma once

#include <string>
#include <vector>

#include "platform/commondialogs.h"

namespace ql::gui {

BOOL ChooseColourDialog(CHOOSECOLORW& request);
BOOL ChooseFontDialog(CHOOSEFONTW& request);
BOOL PrintSetupDialog(PRINTDLGW& request);

// The faces the font chooser offers, sorted: with fixedPitch only
// monospaced ones, with scalable only outline ones.
std::vector<std::u16string> ChooserFaces(bool fixedPitch, bool scalable);
// The printer chooser's destinations: the CUPS queues, sorted, then "PDF".
std::vector<std::u16string> PrintDestinations();
// The name that stands for printing into a PDF file.
inline constexpr char16_t kPdfDestination[] = u"PDF";

}  // namespace ql::gui
