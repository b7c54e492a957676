// Device contexts and drawing: the screen's resolution for every program,
// and, with the GUI backend a GUI program installs, drawing into host
// windows and memory bitmaps.
//
// Drawing objects (contexts, bitmaps, brushes, regions, fonts) are handles
// that the backend hands out and checks: a stale or forged handle is
// refused with ERROR_INVALID_HANDLE. They belong to the GUI thread; another
// thread is refused with ERROR_ACCESS_DENIED. Without a backend every
// drawing call fails with ERROR_NOT_SUPPORTED. Colours are COLORREF values,
// red in the low byte.
#pragma once

#include "platform/messages.h"
#include "platform/win32types.h"

typedef void* HGDIOBJ;
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
struct HPEN__;
typedef HPEN__* HPEN;
struct HRGN__;
typedef HRGN__* HRGN;

enum : int {
  LOGPIXELSX = 88,
  LOGPIXELSY = 90,
};

// Raster operations of BitBlt and StretchBlt.
enum : DWORD {
  SRCCOPY = 0x00CC0020,
  PATCOPY = 0x00F00021,
  BLACKNESS = 0x00000042,
  WHITENESS = 0x00FF0062,
  DSTINVERT = 0x00550009,
};

// Background modes.
enum : int {
  TRANSPARENT = 1,
  OPAQUE = 2,
};

// ExtTextOutW options.
enum : UINT {
  ETO_OPAQUE = 0x0002,
  ETO_CLIPPED = 0x0004,
};

// Drawing modes of SetROP2: every pixel drawn inverted (R2_NOT), or drawn
// in the pen's or brush's colour (R2_COPYPEN, a context's first mode).
enum : int {
  R2_NOT = 6,
  R2_COPYPEN = 13,
};

// Stretch modes: COLORONCOLOR drops pixels, HALFTONE scales smoothly.
enum : int {
  COLORONCOLOR = 3,
  HALFTONE = 4,
};

// LoadImageW: the kind of image and the flag that the name is a file path.
enum : UINT {
  IMAGE_BITMAP = 0,
  LR_LOADFROMFILE = 0x0010,
};

// What GetObjectW tells of a bitmap.
struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};

// Stock objects.
enum : int {
  WHITE_BRUSH = 0,
  LTGRAY_BRUSH = 1,
  GRAY_BRUSH = 2,
  DKGRAY_BRUSH = 3,
  BLACK_BRUSH = 4,
  NULL_BRUSH = 5,
  ANSI_FIXED_FONT = 11,
  SYSTEM_FONT = 13,
};

// What a region or a clip box is.
enum : int {
  REGION_ERROR = 0,
  NULLREGION = 1,
  SIMPLEREGION = 2,
};

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// ---- pens, lines, pixels and device-independent bitmaps ----
// Pen styles: a solid line; no line at all.
enum : int {
  PS_SOLID = 0,
  PS_NULL = 5,
};
// Stock pens; the hollow brush is the null brush.
enum : int {
  HOLLOW_BRUSH = NULL_BRUSH,
  WHITE_PEN = 6,
  BLACK_PEN = 7,
  NULL_PEN = 8,
};
// CreateDIBitmap: initialise the bitmap from the bits; colour-table
// entries are RGB values; the bits are not compressed.
enum : DWORD {
  CBM_INIT = 0x04,
  BI_RGB = 0,
};
enum : UINT {
  DIB_RGB_COLORS = 0,
};

// The header of a device-independent bitmap (the layout of a BMP file's
// information header). A positive height stores the rows bottom-up; each
// row is padded to four bytes.
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

// The header followed by the colour table (biClrUsed entries, or
// 2^biBitCount when 0) of a bitmap of up to 8 bits a pixel.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// Font weights and the pitch flags of TEXTMETRICW: TMPF_FIXED_PITCH is set
// for a font of variable pitch, TMPF_TRUETYPE for an outline font.
enum : LONG {
  FW_NORMAL = 400,
  FW_BOLD = 700,
};
enum : BYTE {
  TMPF_FIXED_PITCH = 0x01,
  TMPF_VECTOR = 0x02,
  TMPF_TRUETYPE = 0x04,
};
// Font families in the high nibble of a pitch-and-family byte.
enum : BYTE {
  FF_DONTCARE = 0x00,
  FF_SWISS = 0x20,
  FF_MODERN = 0x30,
};
// Character sets of a logical font.
enum : BYTE {
  ANSI_CHARSET = 0,
  DEFAULT_CHARSET = 1,
  SHIFTJIS_CHARSET = 128,
  OEM_CHARSET = 255,
};

// The precisions, quality and pitch a font asks for when it asks nothing
// particular; the backend takes every font as such.
enum : BYTE {
  OUT_DEFAULT_PRECIS = 0,
  CLIP_DEFAULT_PRECIS = 0,
  DEFAULT_QUALITY = 0,
  DEFAULT_PITCH = 0,
};

struct TEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};

extern "C" {
// ---- contexts --------------------------------------------------------------
// A null window gives the screen's context, in every program (with the GUI
// backend, on its thread, one that fonts are selected into). For a host
// window: a context on its surface; ReleaseDC shows what was drawn.
QL_PLATFORM_API HDC GetDC(HWND window);
// 1 when the context was released, 0 for an unknown one.
QL_PLATFORM_API int ReleaseDC(HWND window, HDC dc);
// LOGPIXELSX and LOGPIXELSY; 0 for other indexes and unknown contexts.
QL_PLATFORM_API int GetDeviceCaps(HDC dc, int index);
// A memory context (null: like the screen) with a 1 x 1 bitmap selected.
QL_PLATFORM_API HDC CreateCompatibleDC(HDC dc);
QL_PLATFORM_API BOOL DeleteDC(HDC dc);

// ---- objects ---------------------------------------------------------------
// A bitmap of the size, in the screen's colours, black at first.
QL_PLATFORM_API HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
QL_PLATFORM_API HBRUSH CreateSolidBrush(COLORREF colour);
// A monochrome bitmap (one plane of one bit a pixel) from rows of whole
// 16-bit words, bit 7 of each byte leftmost, a set bit white. Null with
// ERROR_INVALID_PARAMETER for another format, an empty size or no bits.
QL_PLATFORM_API HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// A brush of the bitmap's 8 x 8 top-left pixels, kept when the bitmap is
// deleted. It fills polygons: a white pixel of the pattern in the
// context's background colour, a black one in its text colour, the
// pattern repeating from the context's origin.
QL_PLATFORM_API HBRUSH CreatePatternBrush(HBITMAP bitmap);
// A bitmap read from a BMP or PNG file (IMAGE_BITMAP with LR_LOADFROMFILE;
// the instance is ignored; a width and height of 0 keep the file's size,
// others scale it). Null with ERROR_FILE_NOT_FOUND for a file that cannot
// be read as an image, ERROR_INVALID_PARAMETER for another kind or without
// the file flag (there are no image resources).
QL_PLATFORM_API HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags);
// A bitmap's size (BITMAP) or the logical font a font was made of
// (LOGFONTW) into the buffer; the bytes written, or 0 for a handle of
// another kind or a buffer too small.
QL_PLATFORM_API int GetObjectW(HGDIOBJ object, int size, void* buffer);
QL_PLATFORM_API HGDIOBJ GetStockObject(int object);
// A rectangular region, left and top inside, right and bottom outside.
QL_PLATFORM_API HRGN CreateRectRgn(int left, int top, int right, int bottom);
// Selects a bitmap (memory contexts only; a bitmap is selected in one
// context at a time), brush or font into the context; the object of that
// kind it replaces, or null on failure.
QL_PLATFORM_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// FALSE for an object still selected into a context (ERROR_ACCESS_DENIED),
// and for stock objects.
QL_PLATFORM_API BOOL DeleteObject(HGDIOBJ object);

// ---- clipping --------------------------------------------------------------
// The region's rectangle becomes the clip rectangle (copied); null removes
// clipping. SIMPLEREGION, NULLREGION, or REGION_ERROR.
QL_PLATFORM_API int SelectClipRgn(HDC dc, HRGN region);
// The clip rectangle becomes its intersection with the rectangle.
QL_PLATFORM_API int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
// The clip rectangle, or the whole drawing area without one.
QL_PLATFORM_API int GetClipBox(HDC dc, RECT* rect);

// ---- drawing ---------------------------------------------------------------
// Copies a block between contexts (SRCCOPY), or fills it (PATCOPY with the
// selected brush, BLACKNESS, WHITENESS; src may then be null). Clipped to
// the destination's clip rectangle.
QL_PLATFORM_API BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
// As BitBlt, scaling the source block to the destination block.
QL_PLATFORM_API BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                                int srcWidth, int srcHeight, DWORD rop);
// Fills the block as BitBlt without a source does (PATCOPY, BLACKNESS,
// WHITENESS), or inverts every pixel of it (DSTINVERT). Clipped to the
// context's clip rectangle.
QL_PLATFORM_API BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// The previous mode, 0 on failure.
QL_PLATFORM_API int SetStretchBltMode(HDC dc, int mode);
// The drawing mode of Rectangle on the context: in R2_NOT each pixel of the
// outline and of a brush's fill is inverted once (drawing the same
// rectangle again takes it off). Lines, text and blocks draw their colours
// in either mode. The previous mode; 0 with ERROR_INVALID_PARAMETER for a
// mode other than these two.
QL_PLATFORM_API int SetROP2(HDC dc, int mode);
// Fills the pixels from left to right - 1 and top to bottom - 1.
QL_PLATFORM_API int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// The previous value; CLR_INVALID (or 0 for the mode) on failure.
QL_PLATFORM_API COLORREF SetTextColor(HDC dc, COLORREF colour);
QL_PLATFORM_API COLORREF SetBkColor(HDC dc, COLORREF colour);
QL_PLATFORM_API int SetBkMode(HDC dc, int mode);
// Text with its top at y (the baseline at y plus the font's ascent). With
// ETO_OPAQUE the rectangle is filled with the background colour first;
// with ETO_CLIPPED nothing is drawn outside it. Character i is placed at x
// plus the advances of the characters before it (dx), or its own widths
// without dx; a surrogate pair is one character with two advances. In
// OPAQUE background mode each character's cell is filled first.
QL_PLATFORM_API BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                                 const INT* dx);
// The colour of one pixel; CLR_INVALID outside the drawing area.
QL_PLATFORM_API COLORREF GetPixel(HDC dc, int x, int y);

// ---- fonts -----------------------------------------------------------------
// lfHeight > 0 asks for a cell height (ascent + descent), < 0 for a
// character height, 0 for the default; lfWidth > 0 is the average
// character width, a horizontal scale of the face's glyphs (0: the face's
// own width); weight 700 and more is bold; italic, underline and
// strike-out as given. An empty face, "qls1" and "QLS1" are the default
// terminal face; "QuillonSE" and "Quillon SE" the drawn symbol face, whose
// box-drawing, block and scan-line characters are lines and rectangles
// that fill the cell exactly, so that they join from cell to cell; the
// drawn face has exactly the cell height asked for.
QL_PLATFORM_API HFONT CreateFontIndirectW(const LOGFONTW* font);
// Metrics of the selected font; tmPitchAndFamily has TMPF_TRUETYPE and
// TMPF_VECTOR for an outline face and TMPF_FIXED_PITCH for a face of
// variable pitch.
QL_PLATFORM_API BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
// The size of the text in the selected font: the sum of its characters'
// widths, and the font's height.
QL_PLATFORM_API BOOL GetTextExtentPointW(HDC dc, LPCWSTR text, int count, SIZE* size);
// The face the font system chose for the selected font, at most count - 1
// characters and a NUL: the characters copied; with a null face, the
// buffer's size that the whole face needs.
QL_PLATFORM_API int GetTextFaceW(HDC dc, int count, LPWSTR face);
// Adds a font file (.ttf, .otf or .pcf) to the faces of this process: the
// number of faces added, 0 for a missing file or a kind of file that
// cannot be added (.fon). Faces made after the call can use it.
QL_PLATFORM_API int AddFontResourceW(LPCWSTR path);
// Forgets a file that AddFontResourceW added (FALSE for any other path);
// a face made from it resolves anew at its next creation.
QL_PLATFORM_API BOOL RemoveFontResourceW(LPCWSTR path);

// ---- pens, lines, pixels and device-independent bitmaps ----
// A pen of the style (PS_SOLID, PS_NULL) and width (0 and 1: one pixel),
// selected with SelectObject like a brush; a context starts with the
// black pen.
QL_PLATFORM_API HPEN CreatePen(int style, int width, COLORREF colour);
// The current position becomes the point; the previous one goes to
// `previous` when it is not null.
QL_PLATFORM_API BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
// A line in the selected pen from the current position to the point,
// which becomes the current position. Lines keep the end-point rule: the
// end point itself is not drawn. A horizontal or vertical line is an exact
// rectangle of pixels: along the line from the start to the pixel before
// the end, across it as many pixels as the pen is wide, starting width / 2
// pixels above (left of) the line. Other lines step from pixel to pixel,
// each a square of the pen's width placed the same way.
QL_PLATFORM_API BOOL LineTo(HDC dc, int x, int y);
// Lines from each point to the next, by LineTo's rule; the current
// position is not used or changed. FALSE for fewer than two points.
QL_PLATFORM_API BOOL Polyline(HDC dc, const POINT* points, int count);
// One pixel in the colour: the colour, or CLR_INVALID outside the drawing
// area.
QL_PLATFORM_API COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
// The rectangle filled with the selected brush (nothing for the hollow
// brush) and outlined with the selected pen along its edge pixels: the
// columns left and right - 1, the rows top and bottom - 1.
QL_PLATFORM_API BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// A bitmap made from device-independent bits: 4, 8 (through the colour
// table) or 24 bits a pixel (blue, green, red), not compressed, rows
// bottom-up for a positive height and top-down for a negative one. With
// CBM_INIT the pixels are the bits, else black. Null with
// ERROR_INVALID_PARAMETER for another format or without bits.
QL_PLATFORM_API HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                                       const BITMAPINFO* info, UINT usage);

// ---- lines point by point ----
// What LineDDA calls for each point of a line, with the caller's data.
typedef void (*LINEDDAPROC)(int x, int y, LPARAM data);
// Calls proc for each pixel of the line from (x1, y1) towards (x2, y2), the
// end point itself excluded: max(|dx|, |dy|) points, the longer axis
// stepping by one and the other rounded to the nearest pixel. A line of no
// length calls nothing. FALSE with ERROR_INVALID_PARAMETER without proc.
QL_PLATFORM_API BOOL LineDDA(int x1, int y1, int x2, int y2, LINEDDAPROC proc, LPARAM data);

// ---- polygons, narrow text and fonts by their fields ----
// The polygon the points make, closed from the last point to the first:
// its inside filled with the selected brush (nothing for the hollow brush)
// by the alternate rule, a pixel being inside when its centre is (an area
// that the outline crosses an even number of times stays empty), then its
// edges drawn with the selected pen by LineTo's rule, the closing edge
// included. FALSE with ERROR_INVALID_PARAMETER for fewer than two points.
QL_PLATFORM_API BOOL Polygon(HDC dc, const POINT* points, int count);
// The ellipse that fits the box (right and bottom outside, the outline on
// the pixels from left to right - 1 and top to bottom - 1), as a polygon:
// filled with the selected brush and outlined with the selected pen.
QL_PLATFORM_API BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// The part of that ellipse from where the ray from its centre to the start
// point crosses it, counter-clockwise, to where the ray to the end point
// does, in the selected pen; the whole ellipse when both rays are one.
QL_PLATFORM_API BOOL Arc(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX,
                         int endY);
// ExtTextOutW of the narrow text, each byte the Latin-1 character of its
// value.
QL_PLATFORM_API BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                                 const INT* dx);
// ExtTextOutA without options, rectangle or advances.
QL_PLATFORM_API BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
// The advances of the codes first to last (at most 255; each byte the
// Latin-1 character of its value) in the selected font, into widths.
// FALSE with ERROR_INVALID_PARAMETER for a null buffer or a range out of
// order or beyond 255.
QL_PLATFORM_API BOOL GetCharWidth32A(HDC dc, UINT first, UINT last, INT* widths);
// CreateFontIndirectW of a logical font of these fields; a face longer
// than LF_FACESIZE - 1 units is cut.
QL_PLATFORM_API HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face);
// number × numerator / denominator with a 64-bit product, rounded half away
// from zero; -1 for a denominator of 0 or a result beyond 32 bits.
QL_PLATFORM_API int MulDiv(int number, int numerator, int denominator);
}

namespace ql {
// Test seam: the screen resolution in dots per inch; 0 restores 96.
QL_PLATFORM_API void SetScreenDpi(int dpi);
}  // namespace ql
