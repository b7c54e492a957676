// "qlsample": a line of text in an attribute's colours, with its
// underline, overline, strike-out, box and blinking.
#include <memory>
#include <string>

#include "cfgeditors/colourcontrols.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

// Where the text starts, and the box's margin around it.
constexpr int kTextLeft = 4;
// Timer numbers belong to their window, so several samples can use the same one.
constexpr UINT_PTR kBlinkTimer = 1;

// The state of one sample window, kept in its user data from WM_CREATE to
// WM_DESTROY.
struct SampleCtl {
  HWND window = nullptr;
  std::u16string text = u"Sample";
  COLORREF foreground = 0x7F7F7F;
  COLORREF background = 0x000000;
  // AttributeFeatures bits; Paint tests each one separately, so they combine freely.
  uint32_t features = 0;
  // 0 when no timer could be set; Destroy then has none to stop.
  UINT_PTR blinkTimer = 0;
  bool blinkVisible = true;
  // The lowest bit set keeps the text visible even in the hidden phase.
  DWORD blinkOff = 0;

  // No erasing is asked for, since Paint fills the whole control and an erase before it would
  // flicker.
  void Repaint() const { InvalidateRect(window, nullptr, FALSE); }
};

// Null before Create has run and again after Destroy.
SampleCtl* SampleOf(HWND window) { return reinterpret_cast<SampleCtl*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

void Line(HDC dc, int fromX, int toX, int y) {
  MoveToEx(dc, fromX, y, nullptr);
  LineTo(dc, toX, y);
}

void Paint(SampleCtl& sample) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(sample.window, &paint);
  if (!dc) return;
  RECT client{};
  GetClientRect(sample.window, &client);
  // Text is hidden only when three things meet: the timer's off phase, blinking not suppressed,
  // and the Blink feature set. Hidden means drawn in the background colour; the pen takes the same
  // colour, so the lines and the box vanish with the text.
  const bool hidden = !sample.blinkVisible && !(sample.blinkOff & 1) && (sample.features & AttributeFeatures::Blink);
  const COLORREF colour = hidden ? sample.background : sample.foreground;
  SetTextColor(dc, colour);
  SetBkColor(dc, sample.background);
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ previous = SelectObject(dc, pen);
  SIZE extent{};
  GetTextExtentPointW(dc, sample.text.c_str(), static_cast<int>(sample.text.size()), &extent);
  const int cx = extent.cx;
  const int cy = extent.cy;
  // Centres the text vertically: a control 30 high with text 16 high starts it at 7.
  const int y = (client.bottom - client.top - cy) / 2;
  // The text on the whole control filled with the background.
  ExtTextOutW(dc, kTextLeft, y, ETO_OPAQUE, &client, sample.text.c_str(), static_cast<UINT>(sample.text.size()),
              nullptr);
  // LineTo leaves out its end point, so text 40 wide is underlined from x 4 to 43.
  const int end = cx + kTextLeft;
  if (sample.features & AttributeFeatures::Underline) Line(dc, kTextLeft, end, y + cy);
  if (sample.features & AttributeFeatures::Overline) Line(dc, kTextLeft, end, y);
  if (sample.features & AttributeFeatures::StrikeOut) Line(dc, kTextLeft, end, y + cy / 2);
  if (sample.features & AttributeFeatures::Box) {
    // Polyline does not close a figure, so the first corner is repeated at the end. Text 40 wide
    // gets a box from x 3 to 45.
    const POINT box[] = {{kTextLeft - 1, y}, {cx + 5, y}, {cx + 5, y + cy}, {kTextLeft - 1, y + cy}, {kTextLeft - 1, y}};
    Polyline(dc, box, static_cast<int>(std::size(box)));
  }
  // The old pen goes back first, because a pen must not be deleted while it is selected into a
  // device context.
  SelectObject(dc, previous);
  DeleteObject(pen);
  EndPaint(sample.window, &paint);
}

// Builds the state and hands its ownership to the window's user data; from then on only Destroy
// frees it.
void Create(HWND window) {
  auto sample = std::make_unique<SampleCtl>();
  sample->window = window;
  sample->blinkTimer = SetTimer(window, kBlinkTimer, kSampleBlinkMs, nullptr);
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(sample.release()));
}

void Destroy(HWND window) {
  std::unique_ptr<SampleCtl> sample(SampleOf(window));
  // Cleared so that a message arriving later finds no state instead of a freed one.
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  if (sample && sample->blinkTimer) KillTimer(window, sample->blinkTimer);
}

struct Reaction {
  UINT message;
  void (*react)(SampleCtl& sample, WPARAM wParam, LPARAM lParam);
};
// Each message appears once. The blink-off value travels in wParam, the others in lParam.
constexpr Reaction kReactions[] = {
    {WM_SETTEXT,
     [](SampleCtl& sample, WPARAM, LPARAM lParam) {
       const auto* text = reinterpret_cast<const char16_t*>(lParam);
       // Copied, because the sender's buffer need not last beyond the message; a null pointer
       // gives an empty text.
       sample.text = text ? std::u16string(View(text)) : std::u16string();
     }},
    {SMM_SETFOREGROUND,
     [](SampleCtl& sample, WPARAM, LPARAM lParam) {
       sample.foreground = static_cast<COLORREF>(lParam);
       sample.Repaint();
     }},
    {SMM_SETBACKGROUND,
     [](SampleCtl& sample, WPARAM, LPARAM lParam) {
       sample.background = static_cast<COLORREF>(lParam);
       sample.Repaint();
     }},
    {SMM_SETBLINKOFF, [](SampleCtl& sample, WPARAM wParam, LPARAM) { sample.blinkOff = static_cast<DWORD>(wParam); }},
    {SMM_SETFEATURES,
     [](SampleCtl& sample, WPARAM, LPARAM lParam) {
       sample.features = static_cast<uint32_t>(lParam);
       sample.Repaint();
     }},
    {WM_TIMER,
     [](SampleCtl& sample, WPARAM, LPARAM) {
       // The phase turns over whether or not the attribute blinks; Paint decides if it shows.
       sample.blinkVisible = !sample.blinkVisible;
       sample.Repaint();
     }},
    {WM_PAINT, [](SampleCtl& sample, WPARAM, LPARAM) { Paint(sample); }},
};

}  // namespace

// Creation comes before the table and destruction after it, so the reactions have a state to work
// on. Every message then goes on to the default procedure as well, whose result is returned.
LRESULT SampleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE && !SampleOf(window)) Create(window);
  if (SampleCtl* sample = SampleOf(window))
    for (const Reaction& reaction : kReactions)
      if (reaction.message == message) reaction.react(*sample, wParam, lParam);
  if (message == WM_DESTROY) Destroy(window);
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace ql::cfg
