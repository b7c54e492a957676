// The platform's window and drawing calls on wxWidgets. Every call runs on
// wx's main thread; any other thread is refused with ERROR_ACCESS_DENIED.
#pragma once

#include <cairo.h>
#include <wx/cursor.h>
#include <wx/window.h>

#include <optional>

#include "appfonts.h"
#include "gdiobjects.h"
#include "keystate.h"
#include "platform/guibackend.h"
#include "wxclipboard.h"

namespace ql::gui {

class HostWindowAdapter;

// ---- scroll bars ----
// A click in a scroll bar's trough pages toward the pointer at once, as on
// Windows, rather than moving the thumb there or gliding: settings of the
// process's GTK.
void UseWindowsTroughClicks();
// A host window's own bars take their room from its client area rather
// than float over it.
void UseWindowsScrollBars(wxWindow& window);
// Whether the window's own bar (SB_HORZ, SB_VERT) takes its room now.
bool ScrollBarShown(wxWindow& window, int bar);

class WxBackend final : public Backend {
 public:
  WxBackend();
  ~WxBackend() override;

  static WxBackend* Instance();
  KeyState& Keys() { return keys_; }
  GdiTable& Objects() { return objects_; }
  // The host window behind a handle, or null (ERROR_INVALID_WINDOW_HANDLE).
  static HostWindowAdapter* Adapter(HWND window);
  // A new context on a window's surface or on a lent wx context.
  HDC AddWindowContext(HostWindowAdapter& window);
  HDC AddWrappedContext(wxDC& dc);
  // A memory context that stands for the screen (GetDC of no window).
  HDC AddScreenContext();
  // Ends a context of any kind, giving its bitmap back.
  void RemoveContext(HDC dc);
  // The window goes: the contexts still open on it end.
  void ForgetWindow(HostWindowAdapter& window);
  // The shape SetCursor chose, for new host windows.
  const wxCursor& Cursor() const { return cursor_; }

  // ---- host windows ----
  BOOL GetClientRect(HWND window, RECT* rect) override;
  BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) override;
  BOOL UpdateWindow(HWND window) override;
  HDC BeginPaint(HWND window, PAINTSTRUCT* paint) override;
  BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) override;
  HWND SetFocus(HWND window) override;
  HWND GetFocus() override;
  HCURSOR SetCursor(HCURSOR cursor) override;
  BOOL SetCursorPos(int x, int y) override;
  SHORT GetKeyState(int virtualKey) override;
  int MessageBoxW(HWND window, LPCWSTR text, LPCWSTR caption, UINT type) override;
  COLORREF GetSysColor(int element) override;
  int GetSystemMetrics(int index) override;
  BOOL SetWindowPos(HWND window, int width, int height, UINT flags) override;
  BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) override;
  BOOL IsWindowVisible(HWND window) override;
  BOOL IsWindowEnabled(HWND window) override;
  LONG_PTR HostWindowStyle(HWND window) override;
  void DefaultProcessing(HWND window, UINT message) override;

  // ---- keyboard ----
  SHORT VkKeyScanW(WCHAR character) override;

  // ---- windows of dialogs, popups and host windows ----
  BOOL EnableWindow(HWND window, BOOL enable) override;
  BOOL ShowWindow(HWND window, int command) override;
  BOOL GetWindowRect(HWND window, RECT* rect) override;
  BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) override;
  BOOL ClientOrigin(HWND window, POINT* origin) override;
  int DrawTextW(HDC dc, LPCWSTR text, int count, RECT* rect, UINT format) override;
  // A font handle of a wx font (a dialog's), which the caller deletes.
  HFONT WrapFont(const wxFont& font);

  // ---- contexts and objects ----
  HDC GetDC(HWND window) override;
  int ReleaseDC(HWND window, HDC dc) override;
  int GetDeviceCaps(HDC dc, int index) override;
  HDC CreateCompatibleDC(HDC dc) override;
  BOOL DeleteDC(HDC dc) override;
  HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) override;
  HBRUSH CreateSolidBrush(COLORREF colour) override;
  HBITMAP CreateMonochromeBitmap(int width, int height, const void* bits) override;
  HBRUSH CreatePatternBrush(HBITMAP bitmap) override;
  HANDLE LoadImageW(LPCWSTR file, int width, int height) override;
  int GetObjectW(HGDIOBJ object, int size, void* buffer) override;
  HGDIOBJ GetStockObject(int object) override;
  HRGN CreateRectRgn(int left, int top, int right, int bottom) override;
  HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) override;
  BOOL DeleteObject(HGDIOBJ object) override;
  int SelectClipRgn(HDC dc, HRGN region) override;
  int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) override;
  int GetClipBox(HDC dc, RECT* rect) override;

  // ---- drawing ----
  BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) override;
  BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) override;
  int SetROP2(HDC dc, int mode) override;
  BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                  int srcHeight, DWORD rop) override;
  int SetStretchBltMode(HDC dc, int mode) override;
  int FillRect(HDC dc, const RECT* rect, HBRUSH brush) override;
  COLORREF SetTextColor(HDC dc, COLORREF colour) override;
  COLORREF SetBkColor(HDC dc, COLORREF colour) override;
  int SetBkMode(HDC dc, int mode) override;
  BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                   const INT* dx) override;
  COLORREF GetPixel(HDC dc, int x, int y) override;

  // ---- fonts ----
  HFONT CreateFontIndirectW(const LOGFONTW* font) override;
  BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) override;
  int GetTextFaceW(HDC dc, int count, LPWSTR face) override;
  BOOL GetTextExtentPointW(HDC dc, LPCWSTR text, int count, SIZE* size) override;
  int AddFontResourceW(LPCWSTR path) override;
  BOOL RemoveFontResourceW(LPCWSTR path) override;

  // ---- clipboard ----
  BOOL OpenClipboard(HWND owner) override;
  BOOL CloseClipboard() override;
  BOOL EmptyClipboard() override;
  HANDLE SetClipboardData(UINT format, HANDLE data) override;
  HANDLE GetClipboardData(UINT format) override;
  BOOL IsClipboardFormatAvailable(UINT format) override;
  BOOL OfferMarkedText(std::u16string_view text) override;
  void ReadMarkedText(bool on) override;

  // ---- pens, lines, pixels and device-independent bitmaps ----
  HPEN CreatePen(int style, int width, COLORREF colour) override;
  BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) override;
  BOOL LineTo(HDC dc, int x, int y) override;
  BOOL Polyline(HDC dc, const POINT* points, int count) override;
  COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) override;
  BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) override;
  BOOL Polygon(HDC dc, const POINT* points, int count) override;
  HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                         const BITMAPINFO* info) override;

  // ---- scroll bars, window scrolling and mouse capture ----
  int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info) override;
  BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info) override;
  BOOL ShowScrollBar(HWND window, int bar, BOOL show) override;
  int ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip, UINT flags) override;
  HWND SetCapture(HWND window) override;
  BOOL ReleaseCapture() override;
  HWND GetCapture() override;
  // The window lost the capture to another grab, or goes.
  void CaptureLost(HostWindowAdapter& window);

 private:
  // The context, when the caller is wx's main thread and the handle is a
  // live context; else null with the error set.
  ContextObject* UsableContext(HDC dc);
  bool OnGuiThread();
  // The wx context a context draws with, its clip rectangle (intersected
  // with `limit` when given) applied for as long as the object lives:
  // through cairo, so that the toolkit's clipping, costly to change, is
  // never touched, or through the toolkit's where the context draws
  // without cairo. Empty when the context has nothing to draw on.
  class Drawing {
   public:
    Drawing(wxDC* dc, const std::optional<wxRect>& clip);
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    explicit operator bool() const { return dc_ != nullptr; }
    wxDC* operator->() const { return dc_; }
    wxDC& operator*() const { return *dc_; }
    cairo_t* Cairo() const { return cairo_; }

   private:
    wxDC* dc_;
    cairo_t* cairo_ = nullptr;
  };
  Drawing DrawingDC(ContextObject& context, const wxRect* limit = nullptr);
  // The wx context a context draws with, unclipped, to read from.
  wxDC* SourceDC(ContextObject& context);
  // The size of what a context draws on.
  wxSize DrawingSize(ContextObject& context);
  // Notes what a window context drew, so that it is shown.
  static void Touch(ContextObject& context, const wxRect& rect);
  // Inverts every pixel of the block within the drawing area and the clip.
  bool Invert(ContextObject& context, wxRect block);
  // The font a context draws text with.
  FontObject& SelectedFont(ContextObject& context);
  void Unselect(ContextObject& context);

  GdiTable objects_;
  KeyState keys_;
  wxCursor cursor_;
  HCURSOR cursorHandle_ = nullptr;
  HBITMAP defaultBitmap_ = nullptr;
  HFONT defaultFont_ = nullptr;
  HGDIOBJ stockBrushes_[NULL_BRUSH + 1] = {};
  AppFonts appFonts_;
  // ---- clipboard ----
  WxClipboard clipboard_{objects_};

  // ---- pens, lines, pixels and device-independent bitmaps ----
  // The pen a context draws lines with (the black pen until one is
  // selected).
  PenObject& SelectedPen(ContextObject& context);
  // Rectangle in the R2_NOT mode.
  BOOL InvertRectangle(ContextObject& context, int left, int top, int right, int bottom);
  // A line of the pen from one point to the next, the end point left out;
  // the rectangle it covered widens `drawn`.
  void DrawLine(wxDC& dc, const PenObject& pen, POINT from, POINT to, wxRect& drawn);
  // WHITE_PEN, BLACK_PEN, NULL_PEN.
  HPEN stockPens_[3] = {};


  // ---- mouse capture ----
  // The host window that has the mouse captured, or null.
  HostWindowAdapter* captured_ = nullptr;
};

}  // namespace ql::gui
