#include "cfgeditors/keypainttools.h"

#include "platform/dialogs.h"

namespace ql::cfg {
namespace {

constexpr COLORREF kPressedFill = RGB(0, 128, 128);
constexpr COLORREF kMarkedFill = RGB(128, 0, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);

HFONT LabelFont(int32_t height) {
  return CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, DEFAULT_PITCH, u"Arial");
}

template <typename Handle>
void Delete(Handle& object) {
  if (object) DeleteObject(object);
  object = nullptr;
}

}  // namespace

void KeyPaintTools::Create(int32_t size) {
  Release();
  fontSize = size;
  borderWidth = GetSystemMetrics(SM_CYBORDER);
  faceColour = GetSysColor(COLOR_BTNFACE);
  pressedFill = kPressedFill;
  markedFill = kMarkedFill;
  textColour = GetSysColor(COLOR_BTNTEXT);
  pressedText = kWhite;
  highlightColour = GetSysColor(COLOR_BTNHIGHLIGHT);
  shadowColour = GetSysColor(COLOR_BTNSHADOW);
  disabledColour = GetSysColor(COLOR_BTNSHADOW);
  markedText = kWhite;
  faceBrush = CreateSolidBrush(faceColour);
  pressedBrush = CreateSolidBrush(pressedFill);
  markedBrush = CreateSolidBrush(markedFill);
  highlightBrush = CreateSolidBrush(highlightColour);
  shadowBrush = CreateSolidBrush(shadowColour);
  disabledPen = CreatePen(PS_SOLID, borderWidth, disabledColour);
  const int32_t large = 4 * fontSize / 5;
  largeFont = LabelFont(large);
  smallFont = LabelFont(2 * large / 3);
}

void KeyPaintTools::Release() {
  Delete(faceBrush);
  Delete(pressedBrush);
  Delete(markedBrush);
  Delete(highlightBrush);
  Delete(shadowBrush);
  Delete(disabledPen);
  Delete(largeFont);
  Delete(smallFont);
}

}  // namespace ql::cfg
