/*
 * Copies and fills rectangles of pixels directly in the memory of cairo image surfaces. Both
 * operations first get the surface from PlainImage and return false before touching a pixel when
 * it gives null. They then cut the rectangle to the surface, flush cairo's pending drawing, write
 * the scanlines and mark the changed rectangle dirty. The order matters: cairo may still hold
 * drawing that belongs under the new pixels, and has to be told of writes it did not make.
 */
#include "pixelcopy.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "glyphruns.h"

namespace ql::gui {

// Four bytes a pixel, no device scale, no transformation.
cairo_surface_t* PlainImage(wxDC& dc) {
  cairo_t* cairo = NativeCairo(dc);
  if (!cairo) return nullptr;
  cairo_matrix_t matrix;
  cairo_get_matrix(cairo, &matrix);
  // Callers index the pixel memory with context coordinates, so one unit must be one pixel and the
  // origin the surface's corner; a scale, shear or offset in the matrix rules direct access out.
  if (matrix.xx != 1 || matrix.yy != 1 || matrix.xy != 0 || matrix.yx != 0 || matrix.x0 != 0 || matrix.y0 != 0)
    return nullptr;
  cairo_surface_t* surface = cairo_get_target(cairo);
  if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return nullptr;
  double scaleX = 1;
  double scaleY = 1;
  cairo_surface_get_device_scale(surface, &scaleX, &scaleY);
  if (scaleX != 1 || scaleY != 1) return nullptr;
  return surface;
}

bool CopyPixels(wxDC& to, const wxRect& block, const wxRect& clip, wxDC& from, int sourceX, int sourceY) {
  cairo_surface_t* target = PlainImage(to);
  cairo_surface_t* source = PlainImage(from);
  if (!target || !source || cairo_image_surface_get_format(target) != cairo_image_surface_get_format(source))
    return false;
  // The destination inside the clip and the target, and the source that
  // lands there inside the source.
  wxRect destination = block.Intersect(clip).Intersect(
      wxRect(0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)));
  // An empty intersection counts as done, not as a refusal.
  if (destination.IsEmpty()) return true;
  // dx and dy lead from a target pixel to its source pixel. With block.x 10 and sourceX 4, dx is
  // -6, so a destination cut to start at x 12 reads from x 6.
  const int dx = sourceX - block.x;
  const int dy = sourceY - block.y;
  wxRect origin(destination.x + dx, destination.y + dy, destination.width, destination.height);
  origin.Intersect(wxRect(0, 0, cairo_image_surface_get_width(source), cairo_image_surface_get_height(source)));
  if (origin.IsEmpty()) return true;
  // Cutting the source may have shrunk the rectangle, so the destination is worked back from it;
  // both then have one size and the row loop stays inside both surfaces.
  destination = wxRect(origin.x - dx, origin.y - dy, origin.width, origin.height);
  cairo_surface_flush(source);
  if (target != source) cairo_surface_flush(target);
  const int sourceStride = cairo_image_surface_get_stride(source);
  const int targetStride = cairo_image_surface_get_stride(target);
  unsigned char* sourceData = cairo_image_surface_get_data(source);
  unsigned char* targetData = cairo_image_surface_get_data(target);
  const size_t rowBytes = static_cast<size_t>(destination.width) * 4;
  // Rows moving down within one surface are copied from the bottom up.
  const bool upwards = target == source && dy < 0;
  for (int i = 0; i < destination.height; ++i) {
    // For 48 rows moved from y 0 to y 16, a top-down loop would overwrite source row 16 before
    // reading it. Overlap within a row is left to memmove.
    const int row = upwards ? destination.height - 1 - i : i;
    std::memmove(targetData + static_cast<size_t>(destination.y + row) * targetStride + destination.x * 4,
                 sourceData + static_cast<size_t>(origin.y + row) * sourceStride + origin.x * 4, rowBytes);
  }
  cairo_surface_mark_dirty_rectangle(target, destination.x, destination.y, destination.width, destination.height);
  return true;
}

bool FillPixels(wxDC& dc, const wxRect& block, const wxColour& colour) {
  // The colour's alpha is dropped: red 0x12, green 0x34 and blue 0x56 become 0x123456.
  return FillPixels(dc, block,
                    static_cast<uint32_t>(colour.Red()) << 16 | static_cast<uint32_t>(colour.Green()) << 8 |
                        colour.Blue());
}

bool FillPixels(wxDC& dc, const wxRect& block, uint32_t rgb) {
  cairo_surface_t* target = PlainImage(dc);
  if (!target) return false;
  const wxRect area =
      block.Intersect(wxRect(0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)));
  if (area.IsEmpty()) return true;
  cairo_surface_flush(target);
  // Both formats keep a pixel as 0xAARRGGBB in native order; an opaque
  // pixel has alpha 0xFF.
  const uint32_t pixel = 0xFF000000u | (rgb & 0xFFFFFFu);
  const int stride = cairo_image_surface_get_stride(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  // The first row filled, the others copied from it: a copy moves many
  // pixels at a time.
  auto* first = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(area.y) * stride) + area.x;
  std::fill_n(first, area.width, pixel);
  for (int y = area.y + 1; y < area.y + area.height; ++y)
    std::memcpy(data + static_cast<size_t>(y) * stride + static_cast<size_t>(area.x) * 4, first,
                static_cast<size_t>(area.width) * 4);
  cairo_surface_mark_dirty_rectangle(target, area.x, area.y, area.width, area.height);
  return true;
}

}  // namespace ql::gui
