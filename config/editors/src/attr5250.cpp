/*
 * Runs the dialog that edits a 5250 colour map, attribute by attribute, with a live sample.
 * InitAttr5250State comes before RunAttr5250Dialog, which hands the state to Attr5250Proc as the
 * dialog parameter. On opening, StartAttr5250 copies the map into state.entries; the command
 * handlers change the selected copy and refresh state.sample, and only OnOk writes the copies
 * back. Painting is indirect: a handler or the blink timer invalidates the example button, and the
 * WM_DRAWITEM that follows makes DrawExample paint from state.sample.
 */
#include "cfgeditors/attr5250.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "cfgrunner/configrunner.h"
#include "cfgrunner/dialogcommands.h"
#include "cfgrunner/dialogitems.h"
#include "cfgrunner/linkmessages.h"
#include "cfgrunner/module.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

using namespace attr5250;

constexpr char16_t kHelpTopic[] = u"term5250.colours";
constexpr char16_t kPlainSample[] = u"  Aa  Bb  Cc  ";
constexpr char16_t kSeparatorSample[] = u"..Aa..Bb..Cc..";
constexpr std::u16string_view kMonochromeKind = u"  Monochrome terminal";
// The sample's text and underscore, in the item's coordinates.
constexpr int kTextOffset = 7;
// LineTo leaves out its end point, so the line covers x 8 to 90 at y 22.
constexpr POINT kUnderscoreFrom{8, 22};
constexpr POINT kUnderscoreTo{91, 22};
// Monochrome models paint white on black.
constexpr uint8_t kMonochromeForeground = 7;
constexpr uint8_t kMonochromeBackground = 0;

// The terminal models by mode number; an unknown number takes the first.
struct TerminalModel {
  int mode;
  std::u16string_view name;
  std::u16string_view screen;
  std::u16string_view kind;
};
constexpr std::u16string_view kColourKind = u"  Colour terminal    ";
constexpr std::u16string_view kScreen24 = u"  Display: 24x80     ";
constexpr std::u16string_view kScreen27 = u"  Display: 27x132    ";
// The kind text also decides how the dialog behaves: StartAttr5250 compares it whole with
// kMonochromeKind, so the printer row, whose kind is two blanks, is edited as a colour model.
constexpr TerminalModel kModels[] = {
    {54, u"IBM 3179-2", kScreen24, kColourKind},     {60, u"IBM 3179-220", kScreen24, kColourKind},
    {52, u"IBM 3180-2", kScreen27, kMonochromeKind}, {53, u"IBM 3196-A1", kScreen24, kMonochromeKind},
    {61, u"IBM 3477-FG", kScreen27, kMonochromeKind}, {62, u"IBM 3477-FC", kScreen27, kColourKind},
    {55, u"IBM 5251-1", kScreen24, kMonochromeKind}, {56, u"IBM 5251-11", kScreen24, kMonochromeKind},
    {57, u"IBM 5252", kScreen24, kMonochromeKind},   {58, u"IBM 5291-1", kScreen24, kMonochromeKind},
    {59, u"IBM 5292-2", kScreen24, kColourKind},     {63, u"IBM Printer", u"  ", u"  "},
    {64, u"IBM 5555-C01", kScreen24, kColourKind},   {65, u"IBM 5555-B01", kScreen24, kMonochromeKind},
};

const TerminalModel& ModelOf(int mode) {
  const auto* found =
      std::find_if(std::begin(kModels), std::end(kModels), [mode](const TerminalModel& model) { return model.mode == mode; });
  // Mode 61 gives IBM 3477-FG; mode 99 has no row and gives IBM 3179-2, so callers always get a
  // model.
  return found == std::end(kModels) ? kModels[0] : *found;
}

// The colour lists' rows and the colour number each stands for.
struct ColourRow {
  std::u16string_view name;
  uint8_t number;
};
// Rows follow the order of the names, not of the numbers, so an index must be translated in both
// directions: row 3 is Pink, number 5, while number 3 is Turquoise, row 5. Both colour lists are
// filled in this order, which keeps their row indexes valid here.
constexpr ColourRow kColourRows[] = {
    {u"Black", 0}, {u"Blue", 1},      {u"Green", 2}, {u"Pink", 5},
    {u"Red", 4},   {u"Turquoise", 3}, {u"White", 7}, {u"Yellow", 6},
};

LRESULT RowOfColour(uint8_t number) {
  for (size_t row = 0; row < std::size(kColourRows); ++row)
    if (kColourRows[row].number == number) return static_cast<LRESULT>(row);
  // CB_SETCURSEL takes -1 as no selection, so a number outside the table leaves the list blank.
  return -1;
}

uint8_t ColourOfRow(HWND dialog, int id) {
  const LRESULT row = SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
  // No selection is CB_ERR, which is -1; that and a row past the table read as row 0, Black, so
  // the index stays inside the array.
  return kColourRows[row < 0 || row >= static_cast<LRESULT>(std::size(kColourRows)) ? 0 : row].number;
}

// The feature boxes: the flag each sets and the sample's matching switch
// (Reverse swaps the sample's colours instead).
struct FeatureBox {
  int id;
  int32_t flag;
  // Null for a box without a switch, so it must be tested before use.
  bool Attr5250Sample::*sample;
};
constexpr FeatureBox kFeatureBoxes[] = {
    {kBlink, k5250Blink, &Attr5250Sample::blink},
    {kColumnSeparator, k5250ColumnSeparator, &Attr5250Sample::columnSeparator},
    {kHighIntensity, k5250HighIntensity, &Attr5250Sample::highIntensity},
    {kInvisible, k5250Nondisplay, &Attr5250Sample::invisible},
    {kUnderscore, k5250Underscore, &Attr5250Sample::underscore},
    {kReverse, k5250Reverse, nullptr},
};

// A reference into state.entries, so writes change the working copy. state.selected must be a
// valid index; StartAttr5250 and OnAttributeChange fall back to 0 to keep it so.
Attr5250Entry& Selected(Attr5250State& state) { return state.entries[static_cast<size_t>(state.selected)]; }

// No erase is asked for, because DrawExample fills the whole rectangle; erasing first would make
// the sample flicker at each blink.
void RepaintSample(HWND dialog) { InvalidateRect(GetDlgItem(dialog, kExample), nullptr, FALSE); }

void TakeSampleColours(Attr5250State& state) {
  const Attr5250Entry& entry = Selected(state);
  // The swap touches the sample alone, so the colour lists go on showing the stored pair: an entry
  // with foreground 2 and background 0 is sampled as 0 on 2.
  const bool reverse = (entry.flags & k5250Reverse) != 0;
  state.sample.foreground = reverse ? entry.background : entry.foreground;
  state.sample.background = reverse ? entry.foreground : entry.background;
}

void ShowSelectedAttribute(Attr5250State& state, HWND dialog) {
  const Attr5250Entry& entry = Selected(state);
  const T5250ColourMapEntry& described = state.map->entries[static_cast<size_t>(state.selected)];
  // The names are read from the map, since the working copy holds only flags and colours.
  SetDlgItemString(dialog, kDescription, state.monochrome ? described.monoName : described.colourName);
  for (const FeatureBox& box : kFeatureBoxes) {
    const bool on = (entry.flags & box.flag) != 0;
    CheckDlgButton(dialog, box.id, on ? BST_CHECKED : BST_UNCHECKED);
    if (box.sample) state.sample.*box.sample = on;
  }
  SendDlgItemMessageW(dialog, kForeground, CB_SETCURSEL, static_cast<WPARAM>(RowOfColour(entry.foreground)), 0);
  SendDlgItemMessageW(dialog, kBackground, CB_SETCURSEL, static_cast<WPARAM>(RowOfColour(entry.background)), 0);
  TakeSampleColours(state);
  RepaintSample(dialog);
}

void OnAttributeChange(Attr5250State& state, HWND dialog) {
  const LRESULT row = SendDlgItemMessageW(dialog, kAttribute, CB_GETCURSEL, 0, 0);
  state.selected = row < 0 || row >= static_cast<LRESULT>(T5250ColourMap::kEntries) ? 0 : static_cast<int>(row);
  ShowSelectedAttribute(state, dialog);
}

void OnFeatureBox(Attr5250State& state, HWND dialog, int id) {
  // The result is used as found, so each id given to OnFeature in kCommands needs a row in
  // kFeatureBoxes.
  const auto* box = std::find_if(std::begin(kFeatureBoxes), std::end(kFeatureBoxes),
                                 [id](const FeatureBox& row) { return row.id == id; });
  // The automatic check box has already flipped when BN_CLICKED arrives, so this reads the new
  // state.
  const bool on = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
  Attr5250Entry& entry = Selected(state);
  entry.flags = on ? entry.flags | box->flag : entry.flags & ~box->flag;
  if (box->sample)
    state.sample.*box->sample = on;
  else
    TakeSampleColours(state);
  RepaintSample(dialog);
}
// A command handler is given no control id, so the id is a template argument and each box has its
// own instance in kCommands.
template <int id>
void OnFeature(Attr5250State& state, HWND dialog) {
  OnFeatureBox(state, dialog, id);
}

void OnColourChange(Attr5250State& state, HWND dialog) {
  Attr5250Entry& entry = Selected(state);
  // A monochrome model's colours are fixed, so a choice in the lists does not reach its entry.
  if (!state.monochrome) {
    entry.foreground = ColourOfRow(dialog, kForeground);
    entry.background = ColourOfRow(dialog, kBackground);
  }
  TakeSampleColours(state);
  RepaintSample(dialog);
}

void OnRevert(Attr5250State& state, HWND dialog) {
  // Only the selected entry goes back, and only in the working copy. OnOk does not write the
  // default fields, so they can be restored from again after any number of edits.
  const T5250ColourMapEntry& defaults = state.map->entries[static_cast<size_t>(state.selected)];
  Attr5250Entry& entry = Selected(state);
  if (state.monochrome) {
    entry.flags = defaults.defaultMono;
    entry.foreground = kMonochromeForeground;
    entry.background = kMonochromeBackground;
  } else {
    entry.flags = defaults.defaultFeat;
    entry.foreground = defaults.defaultFore;
    entry.background = defaults.defaultBack;
  }
  ShowSelectedAttribute(state, dialog);
}

void OnOk(Attr5250State& state, HWND dialog) {
  for (size_t i = 0; i < T5250ColourMap::kEntries; ++i) {
    T5250ColourMapEntry& mapped = state.map->entries[i];
    const Attr5250Entry& entry = state.entries[i];
    // The map keeps monochrome flags apart from colour features. Only the set that fits the model
    // is written, so work on a monochrome model leaves feat, fore and back as they were.
    if (state.monochrome) {
      mapped.mono = entry.flags;
    } else {
      mapped.feat = entry.flags;
      mapped.fore = entry.foreground;
      mapped.back = entry.background;
    }
  }
  EndDialog(dialog, IDOK);
}

void AddRow(HWND dialog, int id, const std::u16string& text) {
  SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void StartAttr5250(Attr5250State& state, HWND dialog) {
  const auto& mapEntries = state.map->entries;
  const auto* first = std::find_if(mapEntries.begin(), mapEntries.end(), [](const T5250ColourMapEntry& entry) {
    return entry.attribute == T5250ColourMap::kFirstAttribute;
  });
  state.selected = first == mapEntries.end() ? 0 : static_cast<int>(first - mapEntries.begin());
  // Row i must stand for entry i, because OnAttributeChange uses the row directly as the index
  // into the entries.
  for (size_t i = 0; i < T5250ColourMap::kEntries; ++i)
    AddRow(dialog, kAttribute, ToHexString(T5250ColourMap::kFirstAttribute + i));
  SendDlgItemMessageW(dialog, kAttribute, CB_SETCURSEL, static_cast<WPARAM>(state.selected), 0);
  const TerminalModel& model = ModelOf(state.mode);
  SetDlgItemString(dialog, kModel, std::u16string(model.name) + std::u16string(model.kind));
  // Must be settled before the entries are copied and shown, because it picks the flags, colours
  // and description they use.
  state.monochrome = model.kind == kMonochromeKind;
  for (const ColourRow& row : kColourRows) {
    AddRow(dialog, kForeground, std::u16string(row.name));
    AddRow(dialog, kBackground, std::u16string(row.name));
  }
  for (size_t i = 0; i < T5250ColourMap::kEntries; ++i) {
    const T5250ColourMapEntry& mapped = mapEntries[i];
    state.entries[i] = state.monochrome
                           ? Attr5250Entry{mapped.attribute, mapped.mono, kMonochromeForeground, kMonochromeBackground}
                           : Attr5250Entry{mapped.attribute, mapped.feat, mapped.fore, mapped.back};
  }
  SetTimer(dialog, kAttr5250BlinkTimer, kAttr5250BlinkMs, nullptr);
  ShowSelectedAttribute(state, dialog);
}

// The host's window gives the colours of the attribute the sample shows;
// both are 0 without an answer.
void DrawExample(const Attr5250State& state, const DRAWITEMSTRUCT& item) {
  const Attr5250Sample& sample = state.sample;
  LinkColourQuery query{};
  query.attribute.flags = sample.highIntensity ? kCellBold : 0;
  query.attribute.colour1 = sample.background;
  query.attribute.colour2 = sample.foreground;
  // The answer comes back in the same query, so the attribute is filled in before this call and
  // the colours are read after it.
  if (state.runner) state.runner->SendLinkMessage(LR_ATTRIBUTE_COLOURS, 0, &query);
  const bool hidden = sample.invisible || (sample.blink && !sample.blinkShown);
  const COLORREF background = query.backgroundColour;
  const COLORREF foreground = query.foregroundColour;
  HDC dc = item.hDC;
  SetBkColor(dc, background);
  // Hidden text is still drawn, in the background colour, so that ETO_OPAQUE fills the rectangle
  // and wipes what was shown before.
  SetTextColor(dc, hidden ? background : foreground);
  const std::u16string& text = sample.columnSeparator ? sample.separatorText : sample.plainText;
  ExtTextOutW(dc, item.rcItem.left + kTextOffset, item.rcItem.top + kTextOffset, ETO_OPAQUE, &item.rcItem, text.c_str(),
              static_cast<UINT>(text.size()), nullptr);
  if (!sample.underscore || hidden) return;
  HPEN pen = CreatePen(PS_SOLID, 1, foreground);
  const HGDIOBJ previous = SelectObject(dc, pen);
  MoveToEx(dc, item.rcItem.left + kUnderscoreFrom.x, item.rcItem.top + kUnderscoreFrom.y, nullptr);
  LineTo(dc, item.rcItem.left + kUnderscoreTo.x, item.rcItem.top + kUnderscoreTo.y);
  // A pen cannot be deleted properly while it is selected into a device context, so the old one
  // goes back first.
  SelectObject(dc, previous);
  DeleteObject(pen);
}

constexpr DialogTextKey kTexts[] = {
    {kAttributeLabel, u"IDC_STATIC_91"},
    {kDescriptionLabel, u"IDC_STATIC_92"},
    {kFeatures, u"IDC_STATIC_93"},
    {kBlink, u"ID_5250_BLINK"},
    {kColumnSeparator, u"ID_5250_COLUMN"},
    {kHighIntensity, u"ID_5250_BOLD"},
    {kInvisible, u"ID_5250_INVISIBLE"},
    {kReverse, u"ID_5250_REVERSE"},
    {kUnderscore, u"ID_5250_UNDERSCORE"},
    {kColours, u"IDC_STATIC_96"},
    {kForegroundLabel, u"IDC_STATIC_94"},
    {kBackgroundLabel, u"IDC_STATIC_95"},
    {kExampleLabel, u"IDC_STATIC_97"},
    {kExample, u"ID_5250_EXAMPLE"},
    {kRevert, u"ID_5250_REVERT"},
    {IDOK, u"IDOK"},
    {IDCANCEL, u"IDCANCEL"},
    {IDHELP, u"IDHELP"},
};

using Command = DialogCommand<Attr5250State>;
constexpr Command kCommands[] = {
    {kAttribute, CBN_SELCHANGE, &OnAttributeChange},
    {kBlink, BN_CLICKED, &OnFeature<kBlink>},
    {kColumnSeparator, BN_CLICKED, &OnFeature<kColumnSeparator>},
    {kHighIntensity, BN_CLICKED, &OnFeature<kHighIntensity>},
    {kInvisible, BN_CLICKED, &OnFeature<kInvisible>},
    {kUnderscore, BN_CLICKED, &OnFeature<kUnderscore>},
    {kReverse, BN_CLICKED, &OnFeature<kReverse>},
    {kForeground, CBN_SELCHANGE, &OnColourChange},
    {kBackground, CBN_SELCHANGE, &OnColourChange},
    {kRevert, BN_CLICKED, &OnRevert},
    {IDOK, kAnyNotification, &OnOk},
    {IDCANCEL, kAnyNotification, [](Attr5250State&, HWND dialog) { EndDialog(dialog, IDCANCEL); }},
    {IDHELP, BN_CLICKED,
     [](Attr5250State& state, HWND) {
       if (state.runner) ShowHelpTopic(*state.runner, kHelpTopic);
     }},
};

INT_PTR Attr5250Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    DialogReady(dialog);
    Attr5250State& state = KeepDialogState<Attr5250State>(dialog, lParam);
    TranslateDialogTexts(dialog, u"IDD_5250COLOUR", kTexts);
    StartAttr5250(state, dialog);
    return TRUE;
  }
  Attr5250State* state = DialogStateOf<Attr5250State>(dialog);
  // Windows sends some messages, such as WM_SETFONT, before WM_INITDIALOG, when no state is kept
  // yet.
  if (!state) return FALSE;
  if (message == WM_DRAWITEM && wParam == static_cast<WPARAM>(kExample)) {
    DrawExample(*state, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message == WM_TIMER && wParam == kAttr5250BlinkTimer) {
    // The phase flips whether or not the attribute blinks; DrawExample looks at it only for a
    // blinking sample.
    state->sample.blinkShown = !state->sample.blinkShown;
    RepaintSample(dialog);
    return TRUE;
  }
  // Goes on to return FALSE, so the default handling of WM_DESTROY still takes place.
  if (message == WM_DESTROY) KillTimer(dialog, kAttr5250BlinkTimer);
  if (message != WM_COMMAND) return FALSE;
  return RunDialogCommand<Attr5250State>(kCommands, *state, dialog, wParam) ? TRUE : FALSE;
}

}  // namespace

void InitAttr5250State(Attr5250State& state, T5250ColourMap& map, TConfigRunner* runner) {
  // Drops everything the state held, so a caller sets mode after this call, not before.
  state = Attr5250State{};
  // Only the addresses are kept, so the map and the runner must outlive the dialog. The runner may
  // be null; the drawing and help code test for that.
  state.map = &map;
  state.runner = runner;
  state.sample.plainText = kPlainSample;
  state.sample.separatorText = kSeparatorSample;
}

// Returns only after the dialog has closed, with IDOK or IDCANCEL from EndDialog, or -1 if it
// could not be created. The state may therefore live on the caller's stack.
INT_PTR RunAttr5250Dialog(HWND parent, Attr5250State& state) {
  return DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(kAttr5250DialogId), parent, &Attr5250Proc,
                         reinterpret_cast<LPARAM>(&state));
}

}  // namespace ql::cfg
