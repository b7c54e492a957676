// "qlpalette": sixteen colour cells in two rows of eight, the foreground
// and background cells marked by their letters, chosen by clicks.
#include <algorithm>
#include <memory>

#include "cfgeditors/colourcontrols.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

constexpr int kCellsAcross = 8;
constexpr int kCells = 16;

// The state of one palette window, kept in its user data from WM_CREATE to
// WM_DESTROY.
struct PaletteCtl {
  HWND window = nullptr;
  int controlId = 0;
  int foreground = 7;
  int background = 0;
  DWORD mode = 0;
  HFONT letterFont = nullptr;
  std::array<COLORREF, kCells> colours = DefaultPalette;
  std::array<RECT, kCells> cells{};
  RECT client{};
  char16_t foregroundLetter = u'F';
  char16_t backgroundLetter = u'B';
  int cellHeight = 0;
  int cellWidth = 0;

  bool Single() const { return (mode & kPaletteSingleSelection) != 0; }
  void Repaint() const { InvalidateRect(window, nullptr, FALSE); }
};

PaletteCtl* PaletteOf(HWND window) { return reinterpret_cast<PaletteCtl*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

bool IsCell(int index) { return index >= 0 && index < kCells; }

// ---- the messages that answer for themselves ----
LRESULT SetForeground(PaletteCtl& palette, WPARAM wParam, LPARAM) {
  palette.foreground = static_cast<int>(wParam);
  if (palette.Single()) palette.background = palette.foreground;
  palette.Repaint();
  return 0;
}
LRESULT SetBackground(PaletteCtl& palette, WPARAM wParam, LPARAM) {
  palette.background = static_cast<int>(wParam);
  palette.Repaint();
  return 0;
}
LRESULT SetMode(PaletteCtl& palette, WPARAM wParam, LPARAM) {
  palette.mode = static_cast<DWORD>(wParam);
  palette.Repaint();
  return 0;
}
LRESULT SetColours(PaletteCtl& palette, WPARAM, LPARAM lParam) {
  if (const auto* colours = reinterpret_cast<const COLORREF*>(lParam))
    std::copy(colours, colours + kCells, palette.colours.begin());
  palette.Repaint();
  return 0;
}
LRESULT GetForeground(PaletteCtl& palette, WPARAM, LPARAM) { return palette.foreground; }
LRESULT GetBackground(PaletteCtl& palette, WPARAM, LPARAM) { return palette.background; }
LRESULT SetForegroundLetter(PaletteCtl& palette, WPARAM wParam, LPARAM) {
  palette.foregroundLetter = static_cast<char16_t>(wParam & 0xFFFF);
  return 0;
}
LRESULT SetBackgroundLetter(PaletteCtl& palette, WPARAM wParam, LPARAM) {
  palette.backgroundLetter = static_cast<char16_t>(wParam & 0xFFFF);
  return 0;
}

// ---- the messages the default procedure hears too ----
void Layout(PaletteCtl& palette) {
  GetClientRect(palette.window, &palette.client);
  const int width = palette.client.right - palette.client.left;
  const int height = palette.client.bottom - palette.client.top;
  int side = (width - 1) / kCellsAcross;
  if (2 * side > height) side = height / 2;
  palette.cellHeight = palette.cellWidth = side;
  for (int k = 0; k < kCells; ++k) {
    const int left = (k % kCellsAcross) * side;
    const int top = (k / kCellsAcross) * side;
    palette.cells[static_cast<size_t>(k)] = RECT{left, top, left + side, top + side};
  }
  if (palette.letterFont) DeleteObject(palette.letterFont);
  LOGFONTW font{};
  font.lfHeight = side - 2;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfPitchAndFamily = FF_SWISS;
  std::u16string_view(u"Arial").copy(font.lfFaceName, LF_FACESIZE - 1);
  palette.letterFont = CreateFontIndirectW(&font);
}

void DrawLetters(HDC dc, const PaletteCtl& palette, int cell, const std::u16string& letters) {
  SetTextColor(dc, ContrastTextColour(palette.colours[static_cast<size_t>(cell)]));
  RECT area = palette.cells[static_cast<size_t>(cell)];
  DrawTextW(dc, letters.c_str(), static_cast<int>(letters.size()), &area,
            DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

void Paint(PaletteCtl& palette) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(palette.window, &paint);
  if (!dc) return;
  HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  FillRect(dc, &palette.client, window);
  DeleteObject(window);
  HGDIOBJ previousPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ previousBrush = nullptr;
  for (int k = 0; k < kCells; ++k) {
    HBRUSH cell = CreateSolidBrush(palette.colours[static_cast<size_t>(k)]);
    HGDIOBJ selected = SelectObject(dc, cell);
    if (!previousBrush) previousBrush = selected;
    // One pixel further right and down: neighbours share their border.
    const RECT& area = palette.cells[static_cast<size_t>(k)];
    Rectangle(dc, area.left, area.top, area.right + 1, area.bottom + 1);
    SelectObject(dc, previousBrush);
    DeleteObject(cell);
  }
  // A disabled palette shows its colours and no letters.
  if (IsWindowEnabled(palette.window)) {
    HGDIOBJ previousFont = palette.letterFont ? SelectObject(dc, palette.letterFont) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    const bool bothHere = palette.background == palette.foreground && !palette.Single();
    if (IsCell(palette.foreground)) {
      std::u16string letters(1, palette.foregroundLetter);
      if (bothHere) letters += palette.backgroundLetter;
      DrawLetters(dc, palette, palette.foreground, letters);
    }
    if (IsCell(palette.background) && !bothHere && !palette.Single())
      DrawLetters(dc, palette, palette.background, std::u16string(1, palette.backgroundLetter));
    if (previousFont) SelectObject(dc, previousFont);
  }
  SelectObject(dc, previousPen);
  EndPaint(palette.window, &paint);
}

// A click on a cell chooses it and tells the parent, also when nothing
// changed; a click on no cell does nothing.
void Click(PaletteCtl& palette, LPARAM point, bool left) {
  if (!IsWindowEnabled(palette.window)) return;
  const int x = static_cast<int16_t>(LOWORD(static_cast<DWORD_PTR>(point)));
  const int y = static_cast<int16_t>(HIWORD(static_cast<DWORD_PTR>(point)));
  const auto hit = std::find_if(palette.cells.begin(), palette.cells.end(), [&](const RECT& cell) {
    return cell.left <= x && x < cell.right && cell.top <= y && y < cell.bottom;
  });
  if (hit == palette.cells.end()) return;
  const int cell = static_cast<int>(hit - palette.cells.begin());
  if (left) {
    palette.foreground = cell;
    if (palette.Single()) palette.background = cell;
  } else if (!palette.Single()) {
    palette.background = cell;
  }
  palette.Repaint();
  const LPARAM indexes = (static_cast<LPARAM>(palette.background & 0xFFFF) << 16) | (palette.foreground & 0xFFFF);
  SendMessageW(GetParent(palette.window), WM_COMMAND, static_cast<WPARAM>(static_cast<WORD>(palette.controlId)),
               indexes);
}

void Destroy(HWND window) {
  std::unique_ptr<PaletteCtl> palette(PaletteOf(window));
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  if (palette && palette->letterFont) DeleteObject(palette->letterFont);
}

struct OwnAnswer {
  UINT message;
  LRESULT (*handle)(PaletteCtl& palette, WPARAM wParam, LPARAM lParam);
};
constexpr OwnAnswer kOwnAnswers[] = {
    {PLM_SETFOREGROUND, &SetForeground}, {PLM_SETBACKGROUND, &SetBackground},
    {PLM_SETMODE, &SetMode},             {PLM_SETCOLOURS, &SetColours},
    {PLM_GETFOREGROUND, &GetForeground}, {PLM_GETBACKGROUND, &GetBackground},
    {PLM_SETFGLETTER, &SetForegroundLetter}, {PLM_SETBGLETTER, &SetBackgroundLetter},
};

struct Reaction {
  UINT message;
  void (*react)(PaletteCtl& palette, WPARAM wParam, LPARAM lParam);
};
constexpr Reaction kReactions[] = {
    {WM_SIZE, [](PaletteCtl& palette, WPARAM, LPARAM) { Layout(palette); }},
    {WM_PAINT, [](PaletteCtl& palette, WPARAM, LPARAM) { Paint(palette); }},
    {WM_ENABLE, [](PaletteCtl& palette, WPARAM, LPARAM) { palette.Repaint(); }},
    {WM_LBUTTONDOWN, [](PaletteCtl& palette, WPARAM, LPARAM point) { Click(palette, point, true); }},
    {WM_RBUTTONDOWN, [](PaletteCtl& palette, WPARAM, LPARAM point) { Click(palette, point, false); }},
};

}  // namespace

COLORREF ContrastTextColour(COLORREF cell) {
  const int weight = 2 * GetRValue(cell) + 3 * GetGValue(cell) + GetBValue(cell);
  return weight <= 640 ? 0xFFFFFF : 0x000000;
}

LRESULT PaletteProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    auto palette = std::make_unique<PaletteCtl>();
    palette->window = window;
    palette->controlId = GetDlgCtrlID(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(palette.release()));
  }
  if (PaletteCtl* palette = PaletteOf(window)) {
    for (const OwnAnswer& own : kOwnAnswers)
      if (own.message == message) return own.handle(*palette, wParam, lParam);
    for (const Reaction& reaction : kReactions)
      if (reaction.message == message) reaction.react(*palette, wParam, lParam);
  }
  if (message == WM_DESTROY) Destroy(window);
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace ql::cfg
