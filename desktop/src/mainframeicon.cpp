// The main window's icon: a white "Q" on a dark blue screen with a green
// prompt line, 16 by 16 pixels.
#include "mainframeicon.h"

namespace ql::desktop {
namespace {

const char* const kMainIconPicture[] = {
    "16 16 4 1",
    "  c None",
    ". c #1C2E5A",
    "o c #FFFFFF",
    "g c #3CC850",
    " .............. ",
    "................",
    "......oooo......",
    ".....oo..oo.....",
    "....oo....oo....",
    "....oo....oo....",
    "....oo....oo....",
    "....oo..o.oo....",
    ".....oo..ooo....",
    "......ooooo.....",
    "...........oo...",
    "................",
    "..ggg...........",
    "................",
    "................",
    " .............. ",
};

}  // namespace

wxIcon MainIcon() {
  wxIcon icon;
  icon.CopyFromBitmap(wxBitmap(kMainIconPicture));
  return icon;
}

}  // namespace ql::desktop
