// Dialog 141 "Configure HotSpots Colours": a foreground and a background
// colour from three bars each, or the emulation's own, and their sample.
#include <algorithm>

#include "cfgeditors/hotspotconfig.h"
#include "cfgrunner/configrunner.h"
#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/module.h"
#include "platform/controls.h"

namespace ql::cfg {
namespace {

using namespace hotspotsdlg;

// The top of each bar's range. One bar fills one byte of the colour, so a larger range would spill
// into the next byte.
constexpr int kColourMaximum = 255;
// A colour the bars make: the bytes with 0x02 on top, as a colour of the
// system's palette.
constexpr int32_t kPaletteColour = 0x02000000;
// The sample's colours while the emulation's are used.
constexpr int32_t kEmulationForeground = 0x000000;
// Plain colours without the palette byte. They are there to draw the sample and do not tell what
// the emulation will use.
constexpr int32_t kEmulationBackground = 0x808080;

// The foreground's and the background's controls and fields.
struct Side {
  // Pointers to members let the same loops serve both colours, so nothing below is written twice
  // for foreground and background.
  int checkBox;
  bool HotspotColourChoice::*useEmulation;
  int32_t HotspotColourChoice::*colour;
  // In byte order from the lowest up, which in a COLORREF is red, green, blue.
  const int (&bars)[3];
  int32_t emulationColour;
};
// The order is fixed: OnUseEmulation picks its side by index, 0 for the foreground and 1 for the
// background.
const Side kSides[] = {
    {kUseEmulationFg, &HotspotColourChoice::useEmulationFg, &HotspotColourChoice::fg, kForegroundBars,
     kEmulationForeground},
    {kUseEmulationBg, &HotspotColourChoice::useEmulationBg, &HotspotColourChoice::bg, kBackgroundBars,
     kEmulationBackground},
};

int BarPosition(HWND dialog, int bar) { return static_cast<int>(SendDlgItemMessageW(dialog, bar, SBM_GETPOS, 0, 0)); }

// Rebuilds both colours from the flags and the bars, so it must run after each change to either.
// While a flag is set the colour field holds just the sample's colour, and a caller has to look at
// the flag first.
void Recompute(HotspotColourChoice& choice, HWND dialog) {
  for (const Side& side : kSides) {
    int32_t colour = side.emulationColour;
    if (!(choice.*side.useEmulation)) {
      colour = kPaletteColour;
      // Bars at 255, 128 and 0 give 0x02000000 + 0xFF + 0x8000 + 0 = 0x020080FF. Adding works like
      // OR here because each position fits its own byte.
      for (int byte = 0; byte < 3; ++byte) colour += BarPosition(dialog, side.bars[byte]) << (8 * byte);
    }
    choice.*side.colour = colour;
  }
  // The sample is owner-drawn; invalidating it brings a WM_DRAWITEM, which paints the new colours.
  InvalidateRect(GetDlgItem(dialog, kColourSample), nullptr, FALSE);
}

void EnableBars(const HotspotColourChoice& choice, HWND dialog) {
  for (const Side& side : kSides)
    for (const int bar : side.bars) EnableDlgItem(dialog, bar, !(choice.*side.useEmulation));
}

// Fills the controls from the choice, then computes the choice back from them. The bars must be
// set first, as Recompute reads their positions.
void Start(HotspotColourChoice& choice, HWND dialog) {
  for (const Side& side : kSides) {
    CheckDlgButton(dialog, side.checkBox, choice.*side.useEmulation ? BST_CHECKED : BST_UNCHECKED);
    for (int byte = 0; byte < 3; ++byte) {
      // The range goes before the position, because a scroll bar holds a position within the range
      // it has at that moment.
      SendDlgItemMessageW(dialog, side.bars[byte], SBM_SETRANGE, 0, kColourMaximum);
      // Takes one byte per bar: 0x020080FF sets 255, 128 and 0. The mask and the three shifts
      // leave the palette byte out, and Recompute puts it back.
      SendDlgItemMessageW(dialog, side.bars[byte], SBM_SETPOS, (static_cast<uint32_t>(choice.*side.colour) >> (8 * byte)) & 0xFF,
                          TRUE);
    }
  }
  EnableBars(choice, dialog);
  Recompute(choice, dialog);
}

template <size_t SideIndex>
void OnUseEmulation(HotspotColourChoice& choice, HWND dialog) {
  // The index is a template parameter so that each box has a plain function of its own for the
  // command table.
  const Side& side = kSides[SideIndex];
  choice.*side.useEmulation = IsDlgButtonChecked(dialog, side.checkBox) == BST_CHECKED;
  // Disabled bars keep their positions, so clearing the box again brings back the colour they had.
  EnableBars(choice, dialog);
  Recompute(choice, dialog);
}

// Where a bar's scroll code takes it.
int ScrolledTo(WORD code, WORD thumb, int position) {
  // The results may lie outside the range: a line step right from 250 gives 275, which OnScroll
  // cuts to 255. A code not listed leaves the bar where it is.
  const struct {
    WORD code;
    int to;
  } moves[] = {
      {SB_LINELEFT, position - 25}, {SB_LINERIGHT, position + 25}, {SB_PAGELEFT, position - 60},
      {SB_PAGERIGHT, position + 60}, {SB_THUMBPOSITION, thumb},     {SB_THUMBTRACK, thumb},
      {SB_LEFT, 0},                 {SB_RIGHT, kColourMaximum},
  };
  for (const auto& move : moves)
    if (move.code == code) return move.to;
  return position;
}

void OnScroll(HotspotColourChoice& choice, HWND dialog, WPARAM wParam, LPARAM lParam) {
  const auto bar = reinterpret_cast<HWND>(lParam);
  const WORD code = LOWORD(wParam);
  // A message without a bar's handle does not come from one of these controls, and SB_ENDSCROLL
  // only reports that the movement is over.
  if (!bar || code == SB_ENDSCROLL) return;
  const int position = static_cast<int>(SendMessageW(bar, SBM_GETPOS, 0, 0));
  // A scroll bar control does not move its own thumb; without this message it would spring back
  // after each step. The thumb value in the high word means something only for the two thumb
  // codes.
  SendMessageW(bar, SBM_SETPOS, static_cast<WPARAM>(std::clamp(ScrolledTo(code, HIWORD(wParam), position), 0, kColourMaximum)),
               TRUE);
  Recompute(choice, dialog);
}

void DrawSample(const HotspotColourChoice& choice, const DRAWITEMSTRUCT& item) {
  DrawHotspotColourSample(item.hDC, item.rcItem, static_cast<COLORREF>(choice.fg), static_cast<COLORREF>(choice.bg));
}

constexpr DialogTextKey kTexts[] = {
    {kColoursGroup, u"IDC_STATIC_71"},
    {kUseEmulationFg, u"ID_HSUSE_EMCLR"},
    {kForegroundHeading, u"IDC_STATIC_72"},
    {kForegroundLabels[0], u"IDC_STATIC_73"},
    {kForegroundLabels[1], u"IDC_STATIC_74"},
    {kForegroundLabels[2], u"IDC_STATIC_75"},
    {kUseEmulationBg, u"ID_HSUSE_EMBGCLR"},
    {kBackgroundHeading, u"IDC_STATIC_76"},
    {kBackgroundLabels[0], u"IDC_STATIC_77"},
    {kBackgroundLabels[1], u"IDC_STATIC_78"},
    {kBackgroundLabels[2], u"IDC_STATIC_79"},
    {kSampleHeading, u"IDC_STATIC_80"},
    {kColourSample, u"ID_HSCLRSAMPLE"},
    {IDOK, u"IDOK"},
    {IDCANCEL, u"IDCANCEL"},
    {IDHELP, u"IDHELP"},
};

using Command = DialogCommand<HotspotColourChoice>;
// The handlers edit the caller's choice in place, so OK has nothing to copy. After Cancel the
// choice may already be altered, and the caller must ignore it.
constexpr Command kCommands[] = {
    {kUseEmulationFg, BN_CLICKED, &OnUseEmulation<0>},
    {kUseEmulationBg, BN_CLICKED, &OnUseEmulation<1>},
    {IDOK, kAnyNotification, [](HotspotColourChoice&, HWND dialog) { EndDialog(dialog, IDOK); }},
    {IDCANCEL, kAnyNotification, [](HotspotColourChoice&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED,
     [](HotspotColourChoice& choice, HWND) { ShowHelpTopic(*choice.owner->runner, u"hotspots.colours"); }},
};

INT_PTR ColoursProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    DialogReady(dialog);
    HotspotColourChoice& choice = KeepDialogState<HotspotColourChoice>(dialog, lParam);
    TranslateDialogTexts(dialog, u"IDD_CFG_HOTSPOTS_COLOURS", kTexts);
    Start(choice, dialog);
    return TRUE;
  }
  // Some messages, such as WM_SETFONT, arrive before WM_INITDIALOG has stored the state, and they
  // get the default handling.
  HotspotColourChoice* choice = DialogStateOf<HotspotColourChoice>(dialog);
  if (!choice) return FALSE;
  if (message == WM_HSCROLL) {
    OnScroll(*choice, dialog, wParam, lParam);
    return TRUE;
  }
  if (message == WM_DRAWITEM && wParam == static_cast<WPARAM>(kColourSample)) {
    DrawSample(*choice, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  return RunDialogCommand<HotspotColourChoice>(kCommands, *choice, dialog, wParam) ? TRUE : FALSE;
}

}  // namespace

// Gives IDOK or IDCANCEL, or -1 when the dialog could not be created. The call is modal, so a
// choice on the caller's stack lives long enough.
INT_PTR RunHotspotColours(HWND owner, HotspotColourChoice& choice) {
  return DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kHotspotColoursDialogId), owner, &ColoursProc,
                         reinterpret_cast<LPARAM>(&choice));
}

}  // namespace ql::cfg
