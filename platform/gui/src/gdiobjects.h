// The drawing objects behind the GDI handles: device contexts with their
// drawing state, bitmaps, brushes, regions and fonts. Handles are numbers
// handed out once and looked up in one table, so a stale or forged handle
// finds nothing.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <pango/pango.h>
#include <wx/font.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi.h"

namespace ql::gui {

class HostWindowAdapter;

enum class ObjectKind { kContext, kBitmap, kBrush, kRegion, kFont, kPen };

struct GdiObject {
  explicit GdiObject(ObjectKind kind) : kind(kind) {}
  virtual ~GdiObject() = default;
  const ObjectKind kind;
  // Stock objects are never deleted.
  bool stock = false;
};

struct BitmapObject final : GdiObject {
  explicit BitmapObject(wxBitmap image) : GdiObject(ObjectKind::kBitmap), bitmap(std::move(image)) {}
  wxBitmap bitmap;
  // The memory context it is selected into, or null.
  HDC selectedIn = nullptr;
};

struct BrushObject final : GdiObject {
  BrushObject(COLORREF colour, bool hollow) : GdiObject(ObjectKind::kBrush), colour(colour), hollow(hollow) {}
  COLORREF colour;
  bool hollow;
  // A monochrome pattern brush: 8 rows of 8 pixels, bit 7 leftmost; a set
  // bit takes the context's background colour, a clear one its text colour.
  bool patterned = false;
  std::array<uint8_t, 8> pattern{};
};

// A pen: its style (PS_SOLID or PS_NULL), width in pixels (at least 1)
// and colour.
struct PenObject final : GdiObject {
  PenObject(int style, int width, COLORREF colour)
      : GdiObject(ObjectKind::kPen), style(style), width(width), colour(colour) {}
  int style;
  int width;
  COLORREF colour;
};

struct RegionObject final : GdiObject {
  explicit RegionObject(const wxRect& rect) : GdiObject(ObjectKind::kRegion), rect(rect) {}
  wxRect rect;
};

// A font as the font system made it, with its measures in pixels.
struct FontObject final : GdiObject {
  // Where its characters come from: a face the font system resolved; the
  // drawn symbol face; the stand-in for a face that is no outline font,
  // which exists in a few cell heights only.
  enum class Face { kResolved, kDrawnSymbols, kTestRaster };

  FontObject() : GdiObject(ObjectKind::kFont) {}
  wxFont font;
  LOGFONTW logFont{};
  Face kind = Face::kResolved;
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int externalLeading = 0;
  int averageWidth = 0;
  int maximumWidth = 0;
  // The glyphs' horizontal scale: the width asked for over the face's own.
  double horizontalScale = 1.0;
  bool fixedPitch = true;
  bool outline = true;
  std::u16string face;
  // ---- glyph runs ----
  // The face as the font system loaded it for drawing glyphs through cairo
  // (glyphruns.cpp), made on first use, and where text laid out in it has
  // its baseline below its top.
  ~FontObject() override;
  PangoFont* pango = nullptr;
  bool pangoFailed = false;
  double layoutBaseline = 0;
  // The face's glyph of each of the first characters, looked up on first
  // use (kUnknownGlyph until then; 0 for a character the face lacks).
  static constexpr uint32_t kUnknownGlyph = 0xFFFFFFFF;
  std::array<uint32_t, 256> firstGlyphs = MakeUnknownGlyphs();

 private:
  static std::array<uint32_t, 256> MakeUnknownGlyphs() {
    std::array<uint32_t, 256> glyphs{};
    glyphs.fill(kUnknownGlyph);
    return glyphs;
  }
};

// A device context: where it draws, and the state GDI keeps for it.
struct ContextObject final : GdiObject {
  enum class Target {
    kMemory,  // its own wx memory context and the bitmap selected into it
    kWindow,  // a host window's surface
    kWrapped  // a wx context its owner lent
  };
  explicit ContextObject(Target target) : GdiObject(ObjectKind::kContext), target(target) {}

  const Target target;
  // Memory contexts only.
  std::unique_ptr<wxMemoryDC> memory;
  // Window contexts only: the window, valid while the handle is.
  HostWindowAdapter* window = nullptr;
  // Wrapped contexts only.
  wxDC* wrapped = nullptr;
  // A memory context that GetDC gave for the screen; ReleaseDC ends it.
  bool screen = false;

  HBITMAP bitmap = nullptr;  // memory contexts: the selected bitmap
  HFONT font = nullptr;
  HBRUSH brush = nullptr;
  COLORREF textColour = 0x000000;
  COLORREF backColour = 0xFFFFFF;
  int backMode = OPAQUE;
  int stretchMode = COLORONCOLOR;
  // SetROP2's mode, which Rectangle draws in.
  int drawMode = R2_COPYPEN;
  std::optional<wxRect> clip;
  // What was drawn since the context was got (window contexts).
  wxRect touched;
  // ---- pens and lines ----
  HPEN pen = nullptr;
  POINT position{};
};

// The table of live objects.
class GdiTable {
 public:
  // Takes the object and gives it its handle.
  uintptr_t Add(std::unique_ptr<GdiObject> object);
  // The object of that kind, or null (ERROR_INVALID_HANDLE set).
  GdiObject* Find(const void* handle, ObjectKind kind) const;
  GdiObject* FindAny(const void* handle) const;
  void Remove(const void* handle);
  // The live contexts that satisfy the test.
  template <typename Test>
  std::vector<HDC> Contexts(Test test) const {
    std::vector<HDC> found;
    for (const auto& [handle, object] : objects_)
      if (object->kind == ObjectKind::kContext && test(static_cast<const ContextObject&>(*object)))
        found.push_back(reinterpret_cast<HDC>(handle));
    return found;
  }
  // Whether a live context satisfies the test.
  template <typename Test>
  bool AnyContext(Test test) const {
    for (const auto& [handle, object] : objects_)
      if (object->kind == ObjectKind::kContext && test(static_cast<const ContextObject&>(*object))) return true;
    return false;
  }

  ContextObject* Context(HDC dc) const { return static_cast<ContextObject*>(Find(dc, ObjectKind::kContext)); }
  BitmapObject* Bitmap(HBITMAP bitmap) const { return static_cast<BitmapObject*>(Find(bitmap, ObjectKind::kBitmap)); }
  BrushObject* Brush(HBRUSH brush) const { return static_cast<BrushObject*>(Find(brush, ObjectKind::kBrush)); }
  FontObject* Font(HFONT font) const { return static_cast<FontObject*>(Find(font, ObjectKind::kFont)); }
  RegionObject* Region(HRGN region) const { return static_cast<RegionObject*>(Find(region, ObjectKind::kRegion)); }
  PenObject* Pen(HPEN pen) const { return static_cast<PenObject*>(Find(pen, ObjectKind::kPen)); }

 private:
  std::map<uintptr_t, std::unique_ptr<GdiObject>> objects_;
  // Handles are counted up from here, never reused.
  uintptr_t next_ = 0x40010;
};

// wx colours of COLORREF values and back.
wxColour ToColour(COLORREF colour);
COLORREF ToColorRef(const wxColour& colour);
// RECT (right and bottom outside) as a wx rectangle and back.
wxRect ToRect(const RECT& rect);
RECT FromRect(const wxRect& rect);

}  // namespace ql::gui
