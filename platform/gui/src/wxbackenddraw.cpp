// The drawing calls: copying blocks, filling, text and pixels.
#include <cairo.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "fonts.h"
#include "glyphcells.h"
#include "glyphruns.h"
#include "hostwindowadapter.h"
#include "pixelcopy.h"
#include "platform/errors.h"
#include "platformgui/drawcounts.h"
#include "symbolface.h"
#include "wxbackend.h"

namespace ql::gui {
namespace {

// A scale this close to 1 draws the face's own glyphs.
constexpr double kScaleTolerance = 0.05;

// ExtTextOutW calls that drew; GUI thread only.
uint64_t extTextOutCount = 0;

// The block a call draws, as a wx rectangle (empty for a non-positive
// width or height).
wxRect Block(int x, int y, int width, int height) {
  // Callers pass raw differences of edges, so a rectangle from left 10 to right 4 arrives as width
  // -6 and comes back empty. They test IsEmpty() before they draw and need no sign checks of their
  // own.
  return width > 0 && height > 0 ? wxRect(x, y, width, height) : wxRect(x, y, 0, 0);
}

// 0xRRGGBB of a COLORREF.
uint32_t Rgb(COLORREF colour) {
  // A COLORREF keeps red in its low byte, so pure red, 0x0000FF, becomes 0xFF0000 here.
  return static_cast<uint32_t>(GetRValue(colour)) << 16 | static_cast<uint32_t>(GetGValue(colour)) << 8 |
         GetBValue(colour);
}

// The glyphs of a run on its opaque box, the background filled already,
// copied from their cells where that leaves exactly what drawing them over
// it would: a glyph whose cell (its advance wide, the font's cell high)
// lies in the box, whose ink stays in it, and whose cell no other glyph's
// ink reaches into. What is left to draw stays in `glyphs` (and `codes`).
void CopyGlyphCells(wxDC& dc, FontObject& font, std::vector<PlacedGlyph>& glyphs,
                    std::vector<std::pair<char32_t, int>>& codes, const std::vector<int>& widths, const wxRect& box,
                    const std::optional<wxRect>& clip, int y, int cellHeight, uint32_t text, uint32_t back) {
  // Returning early leaves both vectors whole, and the caller then draws the entire run.
  // GetBottom() is the last row inside the box, hence the + 1: a box of 16 rows from y 10 has its
  // bottom at 25, and a cell 16 high at y 10 just fits, as 26 is not above 26.
  cairo_surface_t* target = PlainImage(dc);
  if (!target || y < box.y || y + cellHeight > box.GetBottom() + 1) return;
  GlyphCells& cells = ThreadGlyphCells();
  static std::vector<const GlyphCells::Cell*> found;
  static std::vector<bool> drawn;
  found.assign(glyphs.size(), nullptr);
  drawn.assign(glyphs.size(), false);
  // The two zeros are the glyph and its width, set for each glyph in the loop; the rest of the key
  // is the same for the whole run.
  GlyphCells::Look look{&font, 0, 0, cellHeight, text, back, cairo_image_surface_get_format(target)};
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const int left = static_cast<int>(glyphs[i].x);
    look.glyph = glyphs[i].index;
    look.width = widths[i];
    // The pointers are kept until the copying after this loop, so a cell that was found has to
    // stay in place while later ones are looked up.
    found[i] = cells.Find(font, look);
    if (found[i] && !found[i]->pixels.empty() && left >= box.x && left + widths[i] <= box.GetRight() + 1) continue;
    // This glyph will be drawn, not copied. A neighbour copied afterwards would be missing the ink
    // that spills into it, so the neighbours it reaches are marked as well. A neighbour marked
    // this way does not pass the mark on.
    drawn[i] = true;
    // The glyphs whose cells its ink reaches are drawn with it.
    const int inkLeft = left - (found[i] ? found[i]->inkLeft : widths[i]);
    // With no cell found, the ink is taken to reach a full width to both sides. A glyph 8 wide at
    // 20 then covers 12 to 36: neighbours at 12 and 28 are marked, while one at 4, which ends at
    // 12, is not.
    const int inkRight = left + widths[i] + (found[i] ? found[i]->inkRight : widths[i]);
    for (size_t other = 0; other < glyphs.size(); ++other) {
      const int otherLeft = static_cast<int>(glyphs[other].x);
      if (otherLeft < inkRight && otherLeft + widths[other] > inkLeft) drawn[other] = true;
    }
  }
  // The copying writes straight into the image, where cairo's clip has no effect, so the clip has
  // to be worked into the area by hand.
  const wxRect area = clip ? box.Intersect(*clip) : box;
  if (!area.IsEmpty()) {
    // Cairo requires a flush before its pixels are changed behind its back and a dirty mark
    // afterwards; without them it could work from stale contents.
    cairo_surface_flush(target);
    for (size_t i = 0; i < glyphs.size(); ++i)
      if (!drawn[i])
        CopyCell(target, found[i]->pixels, widths[i], cellHeight, static_cast<int>(glyphs[i].x), y, area);
    cairo_surface_mark_dirty_rectangle(target, area.x, area.y, area.width, area.height);
  }
  // Glyphs and codes are closed up in step, so that index i still names the same character in
  // both. The widths are not, and no longer match the glyphs once this returns.
  size_t kept = 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (!drawn[i]) continue;
    glyphs[kept] = glyphs[i];
    codes[kept] = codes[i];
    ++kept;
  }
  glyphs.resize(kept);
  codes.resize(kept);
}

}  // namespace

uint64_t ExtTextOutCount() { return extTextOutCount; }

// The bounds that Invert and GetPixel keep to. A memory context with no valid bitmap counts as one
// pixel, though SourceDC gives no wxDC for it, so those calls still draw and read nothing.
wxSize WxBackend::DrawingSize(ContextObject& context) {
  switch (context.target) {
    case ContextObject::Target::kMemory: {
      BitmapObject* bitmap = objects_.Bitmap(context.bitmap);
      return bitmap && bitmap->bitmap.IsOk() ? bitmap->bitmap.GetSize() : wxSize(1, 1);
    }
    case ContextObject::Target::kWindow:
      return context.window->ClientSize();
    case ContextObject::Target::kWrapped:
      return context.wrapped->GetSize();
  }
  return wxSize();
}

// Serves destinations as well as sources. The result is borrowed from the context, and is null for
// a memory context without a valid bitmap. Where there is no cairo the call also drops the
// clipping, so a source has to be fetched before the Drawing of the destination is made: when both
// are the same context, the other order would lose the clip just set.
wxDC* WxBackend::SourceDC(ContextObject& context) {
  wxDC* dc = nullptr;
  switch (context.target) {
    case ContextObject::Target::kMemory:
      if (context.memory->IsOk() && context.memory->GetSelectedBitmap().IsOk()) dc = context.memory.get();
      break;
    case ContextObject::Target::kWindow:
      dc = context.window->SurfaceDC();
      break;
    case ContextObject::Target::kWrapped:
      dc = context.wrapped;
      break;
  }
  // A context without cairo keeps the toolkit's clipping of its last
  // drawing.
  if (dc && !NativeCairo(*dc)) dc->DestroyClippingRegion();
  return dc;
}

// With cairo, the state is saved here and the destructor restores it, clip included. Without cairo
// nothing is undone at the end; the next SourceDC call clears the region, which matters because wx
// intersects a new clipping region with the one already set. An empty clip is set as a rectangle
// of no size, so that nothing is drawn, whereas no clip at all leaves the whole surface open.
WxBackend::Drawing::Drawing(wxDC* dc, const std::optional<wxRect>& clip) : dc_(dc) {
  if (!dc_) return;
  cairo_ = NativeCairo(*dc_);
  if (cairo_) {
    cairo_save(cairo_);
    if (clip) {
      cairo_rectangle(cairo_, clip->x, clip->y, std::max(clip->width, 0), std::max(clip->height, 0));
      cairo_clip(cairo_);
    }
  } else if (clip) {
    dc_->SetClippingRegion(clip->GetWidth() > 0 && clip->GetHeight() > 0 ? *clip : wxRect(0, 0, 0, 0));
  }
}

WxBackend::Drawing::~Drawing() {
  if (cairo_) cairo_restore(cairo_);
}

// Narrows a copy of the context's clip, which itself stays as it was. A clip of 100 by 50 at the
// origin and a limit of 40 by 20 at (80, 10) leave 20 by 20 at (80, 10). The result is built
// directly in the caller's variable, so cairo's save and restore run once each.
WxBackend::Drawing WxBackend::DrawingDC(ContextObject& context, const wxRect* limit) {
  std::optional<wxRect> clip = context.clip;
  if (limit) clip = clip ? clip->Intersect(*limit) : *limit;
  return Drawing(SourceDC(context), clip);
}

// Gathers what was drawn on a window into one bounding rectangle: 10 by 10 at the origin joined
// with 10 by 10 at (20, 5) gives 30 by 15 at the origin. It may cover pixels that were not drawn,
// since gaps and the context's clip are not taken out.
void WxBackend::Touch(ContextObject& context, const wxRect& rect) {
  if (context.target != ContextObject::Target::kWindow || rect.IsEmpty()) return;
  context.touched = context.touched.IsEmpty() ? rect : context.touched.Union(rect);
}

// Takes SRCCOPY, PATCOPY, WHITENESS and BLACKNESS, and refuses other operations. The source is
// looked at for SRCCOPY alone, which is why PatBlt can pass none.
BOOL WxBackend::BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  ContextObject* target = UsableContext(dest);
  if (!target) return FALSE;
  const wxRect block = Block(x, y, width, height);
  if (rop == SRCCOPY) {
    ContextObject* source = objects_.Context(src);
    if (!source) return FALSE;
    wxDC* from = SourceDC(*source);
    if (!from) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    std::optional<wxRect> clip = target->clip;
    clip = clip ? clip->Intersect(block) : block;
    // The direct pixel copy is tried first, with the clip passed along because no Drawing is in
    // force yet. If it declines, the toolkit's Blit does the work under a Drawing. An empty block
    // succeeds without either.
    wxDC* direct = SourceDC(*target);
    if (block.IsEmpty() || (direct && CopyPixels(*direct, block, *clip, *from, srcX, srcY))) {
      Touch(*target, block);
      return TRUE;
    }
    const Drawing to = DrawingDC(*target, &block);
    if (!to) return FALSE;
    to->Blit(x, y, width, height, from, srcX, srcY, wxCOPY);
  } else {
    // BLACKNESS keeps this zero. A hollow brush paints nothing, so PATCOPY with one succeeds and
    // touches nothing.
    COLORREF colour = 0;
    if (rop == WHITENESS) {
      colour = 0xFFFFFF;
    } else if (rop == PATCOPY) {
      BrushObject* brush = objects_.Brush(target->brush);
      if (!brush) return FALSE;
      if (brush->hollow) return TRUE;
      colour = brush->colour;
    } else if (rop != BLACKNESS) {
      SetLastError(ERROR_NOT_SUPPORTED);
      return FALSE;
    }
    const Drawing to = DrawingDC(*target, &block);
    if (!to) return FALSE;
    if (!block.IsEmpty()) FillBlock(*to, block, ToColour(colour));
  }
  Touch(*target, block);
  return TRUE;
}

BOOL WxBackend::StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                           int srcHeight, DWORD rop) {
  // Equal sizes need no scaling, so BitBlt handles them with its full set of operations: WHITENESS
  // works from 10 by 10 to 10 by 10, but is refused below from 10 by 10 to 20 by 20.
  if (width == srcWidth && height == srcHeight) return BitBlt(dest, x, y, width, height, src, srcX, srcY, rop);
  ContextObject* target = UsableContext(dest);
  if (!target) return FALSE;
  ContextObject* source = objects_.Context(src);
  if (!source) return FALSE;
  if (rop != SRCCOPY || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  wxDC* from = SourceDC(*source);
  if (!from) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const wxRect block(x, y, width, height);
  if (target->stretchMode == HALFTONE) {
    // Smooth scaling of the source block's pixels.
    wxBitmap part(srcWidth, srcHeight, 24);
    {
      // The inner block ends this context, and so releases the bitmap, before the pixels are
      // converted; wx wants a bitmap out of its memory context before it is used elsewhere.
      wxMemoryDC copy(part);
      copy.Blit(0, 0, srcWidth, srcHeight, from, srcX, srcY, wxCOPY);
    }
    const wxBitmap scaled(part.ConvertToImage().Rescale(width, height, wxIMAGE_QUALITY_HIGH));
    const Drawing to = DrawingDC(*target, &block);
    if (!to) return FALSE;
    to->DrawBitmap(scaled, x, y);
  } else {
    const Drawing to = DrawingDC(*target, &block);
    if (!to) return FALSE;
    to->StretchBlit(x, y, width, height, from, srcX, srcY, srcWidth, srcHeight, wxCOPY);
  }
  Touch(*target, block);
  return TRUE;
}

// Returns the previous mode. Zero is not an accepted mode, so it can stand for failure, and a
// refused mode leaves the current one in place.
int WxBackend::SetStretchBltMode(HDC dc, int mode) {
  ContextObject* context = UsableContext(dc);
  if (!context) return 0;
  if (mode < 1 || mode > HALFTONE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return std::exchange(context->stretchMode, mode);
}

int WxBackend::SetROP2(HDC dc, int mode) {
  ContextObject* context = UsableContext(dc);
  if (!context) return 0;
  if (mode != R2_NOT && mode != R2_COPYPEN) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return std::exchange(context->drawMode, mode);
}

// The right and bottom edges are exclusive: from (10, 10) to (30, 20) fills 20 by 10 pixels. A
// hollow brush or an empty rectangle counts as success with nothing drawn.
int WxBackend::FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  ContextObject* context = UsableContext(dc);
  if (!context) return 0;
  BrushObject* fill = objects_.Brush(brush);
  if (!fill) return 0;
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const wxRect block = Block(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  if (fill->hollow || block.IsEmpty()) return 1;
  const Drawing to = DrawingDC(*context, &block);
  if (!to) return 0;
  FillBlock(*to, block, ToColour(fill->colour));
  Touch(*context, block);
  return 1;
}

// Keeps the low 24 bits and returns the colour before. CLR_INVALID has its high byte set, so it
// cannot be mistaken for a colour stored here.
COLORREF WxBackend::SetTextColor(HDC dc, COLORREF colour) {
  ContextObject* context = UsableContext(dc);
  return context ? std::exchange(context->textColour, colour & 0xFFFFFF) : CLR_INVALID;
}

COLORREF WxBackend::SetBkColor(HDC dc, COLORREF colour) {
  ContextObject* context = UsableContext(dc);
  return context ? std::exchange(context->backColour, colour & 0xFFFFFF) : CLR_INVALID;
}

int WxBackend::SetBkMode(HDC dc, int mode) {
  ContextObject* context = UsableContext(dc);
  if (!context) return 0;
  if (mode != TRANSPARENT && mode != OPAQUE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return std::exchange(context->backMode, mode);
}

// Fills the background, then walks the characters once. Those the face can supply are queued in
// `quick`, while symbols and the toolkit's characters are drawn on the spot. After the walk the
// queue is copied from cells where possible, and the remainder is drawn through DrawGlyphs or,
// failing that, the toolkit.
BOOL WxBackend::ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                            const INT* dx) {
  ContextObject* context = UsableContext(dc);
  if (!context) return FALSE;
  // Past this check a rectangle is present whenever ETO_OPAQUE or ETO_CLIPPED is set, which the
  // code below relies on when it dereferences `rect` and `box` under those options.
  if ((count > 0 && !text) || ((options & (ETO_OPAQUE | ETO_CLIPPED)) && !rect)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ++extTextOutCount;
  if (count == 0) {
    // A background only: the rectangle filled within the clip.
    if (!(options & ETO_OPAQUE)) return TRUE;
    // No Drawing is made on this path, so the clip is applied by intersecting the rectangle
    // itself.
    wxRect box = Block(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    if (context->clip) box.Intersect(*context->clip);
    if (box.IsEmpty()) return TRUE;
    wxDC* to = SourceDC(*context);
    if (!to) return FALSE;
    const COLORREF back = context->backColour;
    const uint32_t rgb = static_cast<uint32_t>(GetRValue(back)) << 16 | static_cast<uint32_t>(GetGValue(back)) << 8 |
                         GetBValue(back);
    if (!FillPixels(*to, box, rgb)) FillBlock(*to, box, ToColour(back));
    Touch(*context, box);
    return TRUE;
  }
  FontObject& font = SelectedFont(*context);
  const int cellHeight = font.ascent + font.descent;
  const std::optional<wxRect> box =
      rect ? std::optional<wxRect>(Block(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top))
           : std::nullopt;
  // Points into `box`, which therefore has to outlive it.
  const wxRect* limit = (options & ETO_CLIPPED) ? &*box : nullptr;
  const bool scaling = std::abs(font.horizontalScale - 1.0) > kScaleTolerance;
  // The same clip that DrawingDC works out, kept here as well because the scaling graphics context
  // and the copying of cells have to be given it separately.
  std::optional<wxRect> clip = context->clip;
  if (limit) clip = clip ? clip->Intersect(*limit) : *limit;
  const Drawing to = DrawingDC(*context, limit);
  if (!to) return FALSE;
  wxRect drawn;
  const wxColour backColour = ToColour(context->backColour);
  if ((options & ETO_OPAQUE) && !box->IsEmpty()) {
    // FillPixels is handed an area already clipped, while FillBlock can take the whole box because
    // the Drawing clips it.
    wxRect area = *box;
    if (context->clip) area.Intersect(*context->clip);
    if (!FillPixels(*to, area, backColour)) FillBlock(*to, *box, backColour);
    drawn = *box;
  }
  const wxColour textColour = ToColour(context->textColour);
  // The toolkit draws what cairo cannot: its font and colours are set for
  // the first such glyph. Glyphs of a font made wider or narrower than its
  // face go through a graphics context that scales them.
  bool toolkitReady = false;
  // Declared after `to`, so it is destroyed first, while the Drawing's saved cairo state is still
  // in place.
  std::unique_ptr<wxGraphicsContext> scaled;
  const auto drawText = [&](char32_t code, int left) {
    const wxString glyph(wxUniChar(static_cast<wxUint32>(code)));
    if (!toolkitReady) {
      to->SetFont(font.font);
      to->SetTextForeground(textColour);
      to->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
      toolkitReady = true;
    }
    if (!scaling) {
      to->DrawText(glyph, left, y);
      return;
    }
    if (!scaled) {
      scaled.reset(wxGraphicsContext::CreateFromUnknownDC(*to));
      if (!scaled) return;
      if (clip) scaled->Clip(clip->x, clip->y, std::max(clip->width, 0), std::max(clip->height, 0));
      scaled->SetFont(font.font, textColour);
    }
    scaled->PushState();
    // Moving before scaling keeps the position unscaled: at left 100 with a scale of 0.5 the glyph
    // starts at 100 and is half as wide. The other order would start it at 50. The state pushed
    // and popped around this keeps one glyph's transform from adding to the next.
    scaled->Translate(left, y);
    scaled->Scale(font.horizontalScale, 1.0);
    scaled->DrawText(glyph, 0, 0);
    scaled->PopState();
  };
  // Characters the face has are drawn together through cairo; a font that
  // underlines or strikes out its text, and characters that another face
  // must supply, go through the toolkit.
  const bool quickFace = font.kind != FontObject::Face::kTestRaster && !font.logFont.lfUnderline &&
                         !font.logFont.lfStrikeOut;
  // Kept between calls (drawing is for the GUI thread only): a screen is
  // painted in thousands of runs.
  static std::vector<PlacedGlyph> quick;
  // These run parallel to `quick`, one entry for each queued glyph. The codes let the toolkit draw
  // the same characters if DrawGlyphs cannot.
  static std::vector<std::pair<char32_t, int>> quickCodes;
  static std::vector<int> quickWidths;
  quick.clear();
  quickCodes.clear();
  quickWidths.clear();
  // Whether the toolkit or the symbol face drew a character of the run.
  bool drawnApart = false;
  const std::u16string_view units(text ? text : u"", count);
  int left = x;
  // The characters' cells lie on one row: what they cover runs from the
  // leftmost to the rightmost of them.
  int inkLeft = std::numeric_limits<int>::max();
  int inkRight = std::numeric_limits<int>::min();
  for (size_t unit = 0; unit < units.size();) {
    // One character: a surrogate pair takes two units and their advances.
    const char16_t first = units[unit];
    const bool pair = first >= 0xD800 && first <= 0xDBFF && unit + 1 < units.size() && units[unit + 1] >= 0xDC00 &&
                      units[unit + 1] <= 0xDFFF;
    // The units 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200, which is 0x1F600. Half a pair on
    // its own passes through as a single unit with its own value.
    const char32_t code =
        pair ? 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) + (units[unit + 1] - 0xDC00) : first;
    const size_t length = pair ? 2 : 1;
    int advance = 0;
    if (dx) {
      for (size_t i = 0; i < length; ++i) advance += dx[unit + i];
    } else {
      advance = GlyphWidth(font, code, wxString(wxUniChar(static_cast<wxUint32>(code))));
    }
    // A negative advance gives an empty cell but still moves `left` back, so later characters can
    // lie left of earlier ones. That is why the extent is tracked with a minimum and a maximum and
    // not taken from the first and last character.
    const wxRect cell(left, y, std::max(advance, 0), cellHeight);
    // An opaque background mode without ETO_OPAQUE fills cell by cell. Queued glyphs are drawn
    // after the walk, so a later cell's fill cannot cover their ink.
    if (context->backMode == OPAQUE && !(options & ETO_OPAQUE) && !cell.IsEmpty()) FillBlock(*to, cell, backColour);
    if (font.kind == FontObject::Face::kDrawnSymbols && IsDrawnSymbol(code)) {
      DrawSymbol(*to, code, cell, textColour);
      drawnApart = true;
    } else if (code == U' ' && quickFace) {
      // A blank leaves the background.
    } else if (const uint32_t index = quickFace ? GlyphIndex(font, code) : 0; index != 0) {
      quick.push_back(PlacedGlyph{index, static_cast<double>(left)});
      quickCodes.emplace_back(code, left);
      quickWidths.push_back(advance);
    } else {
      drawText(code, left);
      drawnApart = true;
    }
    if (!cell.IsEmpty()) {
      inkLeft = std::min(inkLeft, cell.x);
      inkRight = std::max(inkRight, cell.GetRight() + 1);
    }
    left += advance;
    unit += length;
  }
  // On its own opaque background a run of the face's glyphs is copied from
  // the cells they make, when each one's ink stays in its cell.
  if (!quick.empty() && (options & ETO_OPAQUE) && !box->IsEmpty() && !drawnApart)
    CopyGlyphCells(*to, font, quick, quickCodes, quickWidths, *box, clip, y, cellHeight, Rgb(context->textColour),
                   Rgb(context->backColour));
  // The queue is empty here if every glyph was copied from its cell. Otherwise it holds the whole
  // run or what CopyGlyphCells left of it.
  if (!quick.empty() && !DrawGlyphs(*to, font, quick, y, textColour))
    for (const auto& [code, at] : quickCodes) drawText(code, at);
  // Holds only if some cell was not empty; the starting values, largest and smallest int, fail the
  // test.
  if (inkLeft < inkRight) {
    const wxRect ink(inkLeft, y, inkRight - inkLeft, cellHeight);
    drawn = drawn.IsEmpty() ? ink : drawn.Union(ink);
  }
  if (limit) drawn.Intersect(*limit);
  Touch(*context, drawn);
  return TRUE;
}

BOOL WxBackend::PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  if (rop != DSTINVERT) return BitBlt(dc, x, y, width, height, nullptr, 0, 0, rop);
  ContextObject* context = UsableContext(dc);
  if (!context) return FALSE;
  return Invert(*context, Block(x, y, width, height)) ? TRUE : FALSE;
}

// Reads the block back, inverts it and draws it again. It is first trimmed to the surface and the
// clip, so that no pixels outside are asked for: 20 by 10 at (-5, 0) becomes 15 by 10 at (0, 0).
// Nothing left to invert counts as success.
bool WxBackend::Invert(ContextObject& context, wxRect block) {
  block.Intersect(wxRect(wxPoint(0, 0), DrawingSize(context)));
  if (context.clip) block.Intersect(*context.clip);
  if (block.IsEmpty()) return true;
  wxDC* from = SourceDC(context);
  if (!from) return false;
  wxImage image = from->GetAsBitmap(&block).ConvertToImage();
  if (!image.IsOk()) return false;
  unsigned char* pixels = image.GetData();
  // A wxImage holds three bytes a pixel, and each is replaced by its complement. Doing it twice
  // restores the picture: 200 becomes 55, then 200 again.
  for (size_t i = 0, bytes = static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3; i < bytes; ++i)
    pixels[i] = static_cast<unsigned char>(255 - pixels[i]);
  const Drawing to = DrawingDC(context, &block);
  if (!to) return false;
  to->DrawBitmap(wxBitmap(image), block.x, block.y);
  Touch(context, block);
  return true;
}

// Points outside the surface give CLR_INVALID, as does a context with nothing to read from. The
// context's clip plays no part in reading.
COLORREF WxBackend::GetPixel(HDC dc, int x, int y) {
  ContextObject* context = UsableContext(dc);
  if (!context) return CLR_INVALID;
  const wxSize size = DrawingSize(*context);
  if (x < 0 || y < 0 || x >= size.GetWidth() || y >= size.GetHeight()) return CLR_INVALID;
  wxDC* from = SourceDC(*context);
  if (!from) return CLR_INVALID;
  wxColour colour;
  if (!from->GetPixel(x, y, &colour)) return CLR_INVALID;
  return ToColorRef(colour);
}

}  // namespace ql::gui
