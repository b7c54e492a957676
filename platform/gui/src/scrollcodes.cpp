/*
 * Turns the type of a wx scroll event into its scroll code by searching a small table.
 */
#include "scrollcodes.h"

namespace ql::gui {
namespace {

struct ScrollCode {
  wxEventType type;
  WORD code;
};

}  // namespace

WORD ControlScrollCode(wxEventType type) {
  const ScrollCode codes[] = {
      {wxEVT_SCROLL_TOP, SB_TOP},           {wxEVT_SCROLL_BOTTOM, SB_BOTTOM},
      {wxEVT_SCROLL_LINEUP, SB_LINEUP},     {wxEVT_SCROLL_LINEDOWN, SB_LINEDOWN},
      {wxEVT_SCROLL_PAGEUP, SB_PAGEUP},     {wxEVT_SCROLL_PAGEDOWN, SB_PAGEDOWN},
      {wxEVT_SCROLL_THUMBTRACK, SB_THUMBTRACK}, {wxEVT_SCROLL_CHANGED, SB_ENDSCROLL},
  };
  for (const ScrollCode& known : codes)
    if (known.type == type) return known.code;
  // Of kControlScrollEvents only wxEVT_SCROLL_THUMBRELEASE is absent from the table and ends here,
  // as does an unknown type.
  return SB_THUMBPOSITION;
}

}  // namespace ql::gui
