// DrawTextW: text laid out in a rectangle, on the context's own text calls.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "text/utf16.h"
#include "wxbackend.h"

namespace ql::gui {
namespace {

// A text as it shows: its "&" prefixes taken out, the first marking the
// unit that is underlined (none: npos).
struct ShownText {
  std::u16string text;
  // An index into `text`, not into the source with its prefixes.
  size_t underlined = std::u16string::npos;
};

// "R&&D &Log" becomes "R&D Log" with index 4 underlined: a doubled "&" shows as one and marks
// nothing. Without `prefixes` the text is copied unchanged.
ShownText WithoutPrefixes(std::u16string_view source, bool prefixes) {
  ShownText shown;
  for (size_t i = 0; i < source.size(); ++i) {
    if (!prefixes || source[i] != u'&') {
      shown.text.push_back(source[i]);
      continue;
    }
    // A lone "&" at the end has no unit to mark and is dropped.
    if (i + 1 == source.size()) break;
    if (source[i + 1] != u'&' && shown.underlined == std::u16string::npos) shown.underlined = shown.text.size();
    shown.text.push_back(source[++i]);
  }
  return shown;
}

// The lines of a text: the whole text on one line, or cut at each line
// break (CR LF, LF or CR).
std::vector<std::u16string_view> LinesOf(std::u16string_view text, bool singleLine) {
  if (singleLine) return {text};
  std::vector<std::u16string_view> lines;
  size_t start = 0;
  // The loop runs one past the last unit to close the final line. An empty text therefore gives
  // one empty line, and "a\n" gives "a" and an empty line.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != u'\n' && text[i] != u'\r') continue;
    lines.push_back(text.substr(start, i - start));
    // The LF of a CR LF pair is skipped here, or it would add an empty line.
    if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  return lines;
}

}  // namespace

int WxBackend::DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format) {
  ContextObject* context = UsableContext(dc);
  if (!context) return 0;
  // A negative count means that the text ends at its terminator.
  const std::u16string_view source =
      count < 0 ? View(text) : std::u16string_view(text ? text : u"", static_cast<size_t>(count));
  const ShownText shown = WithoutPrefixes(source, !(format & DT_NOPREFIX));
  const bool singleLine = (format & DT_SINGLELINE) != 0;
  // The lines are views into `shown.text`, which must stay unchanged while they are used.
  const std::vector<std::u16string_view> lines = LinesOf(shown.text, singleLine);

  const FontObject& font = SelectedFont(*context);
  const int lineHeight = font.ascent + font.descent;
  const auto widthOf = [&](std::u16string_view line) {
    SIZE size{};
    GetTextExtentPointW(dc, line.data(), static_cast<int>(line.size()), &size);
    return static_cast<int>(size.cx);
  };
  const int height = lineHeight * static_cast<int>(lines.size());
  // Measuring only: the right and bottom edges are set from the widest line and the total height,
  // and nothing is drawn.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const std::u16string_view line : lines) widest = std::max(widest, widthOf(line));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }

  int y = rect->top;
  // With top 10, bottom 40 and a line height of 16, y is 17. A line taller than the rectangle
  // starts above it. If DT_BOTTOM is set as well, it wins.
  if (singleLine && (format & DT_VCENTER)) y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
  if (singleLine && (format & DT_BOTTOM)) y = rect->bottom - lineHeight;
  const UINT clipping = (format & DT_NOCLIP) ? UINT{0} : UINT{ETO_CLIPPED};
  for (const std::u16string_view line : lines) {
    const int width = widthOf(line);
    int x = rect->left;
    if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - width) / 2;
    if (format & DT_RIGHT) x = rect->right - width;
    // The background is painted only behind each line's own width, before its text, and is cut to
    // the rectangle unless DT_NOCLIP is given.
    if (context->backMode == OPAQUE) {
      RECT cell{x, y, x + width, y + lineHeight};
      if (clipping) {
        cell.left = std::max(cell.left, rect->left);
        cell.top = std::max(cell.top, rect->top);
        cell.right = std::min(cell.right, rect->right);
        cell.bottom = std::min(cell.bottom, rect->bottom);
      }
      if (cell.left < cell.right && cell.top < cell.bottom) ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &cell, u"", 0, nullptr);
    }
    ExtTextOutW(dc, x, y, clipping, rect, line.data(), static_cast<UINT>(line.size()), nullptr);
    // The mnemonic's underline, a pixel below the baseline.
    const size_t offset = static_cast<size_t>(line.data() - shown.text.data());
    if (shown.underlined != std::u16string::npos && shown.underlined >= offset &&
        shown.underlined < offset + line.size()) {
      const size_t at = shown.underlined - offset;
      // The mark's left edge comes from measuring the text before it, and its width from measuring
      // the marked unit alone.
      const int left = x + widthOf(line.substr(0, at));
      const int right = left + widthOf(line.substr(at, 1));
      RECT mark{left, y + font.ascent + 1, right, y + font.ascent + 2};
      if (clipping) {
        mark.left = std::max(mark.left, rect->left);
        mark.right = std::min(mark.right, rect->right);
      }
      if (HBRUSH brush = CreateSolidBrush(context->textColour)) {
        // When clipping, the mark is cut at the sides but left out entirely if it would reach
        // below the rectangle. Without clipping, the bottom test compares the value with itself
        // and passes.
        if (mark.left < mark.right && mark.bottom <= (clipping ? rect->bottom : mark.bottom)) FillRect(dc, &mark, brush);
        DeleteObject(brush);
      }
    }
    y += lineHeight;
  }
  return height;
}

}  // namespace ql::gui
