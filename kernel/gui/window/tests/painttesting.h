// The painter's tests on a live session: termvt without a host in cells of
// 20 by 10 pixels, painting into the test's host window. Helpers read the
// window's surface by cell, count the backend's text calls, repaint a
// rectangle through WM_PAINT at once, smear the surface as a stale screen
// would look, and add colour schemes to the colour file.
#pragma once

#include <wx/image.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "api/records.h"
#include "guikerneltesting.h"
#include "platform/gdi.h"

namespace ql::gui::test {

inline constexpr int kCellWidth = 10;
inline constexpr int kCellHeight = 20;

// A COLORREF (red in the low byte) as a pixel of a captured image
// (0xRRGGBB).
constexpr uint32_t PixelOf(COLORREF colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}
// The default scheme's palette entry as a pixel.
uint32_t PalettePixel(int index);

class PaintTest : public GuiKernelTest {
 protected:
  // The fixed cells of the fixture with a steady cursor, no disconnect
  // screen and the test's own display settings.
  std::string SessionFile() const override;
  // Lines of the section "Display" beyond the fixture's.
  virtual std::string DisplaySettings() const { return {}; }
  virtual std::string Emulation() const { return "termvt.dll"; }
  // The fixture's cursor does not blink.
  virtual bool CursorBlinks() const { return false; }
  // Without a host the disconnect screen is off, so that the cells show.
  virtual int DisconnectMode() const { return 0; }

  DispDisplayInfoRecord Info() const;
  // The window pixel of a cell's top-left corner (the text is centred).
  wxPoint CellOrigin(int row, int col) const;
  wxImage Surface() const;
  // The pixel at (dx, dy) inside the cell.
  uint32_t CellPixel(const wxImage& surface, int row, int col, int dx = kCellWidth / 2, int dy = kCellHeight / 2) const;
  // Pixels of `cells` cells from (row, col) whose colour is not `background`.
  int InkInCells(const wxImage& surface, int row, int col, uint32_t background, int cells = 1) const;

  // Host data; then waits until the row starts with the text.
  bool Send(const std::string& bytes, int row, const std::u16string& text) const;
  // Whatever the window has to repaint is painted: a pixel of the margin is
  // smeared and invalidated, and the paint that restores it paints the
  // rest of the invalid area with it.
  void PaintPending() const;
  // The rectangle, smeared before, repainted through WM_PAINT: waits until
  // none of its pixels has the smear's colour.
  bool Repaint(const RECT& rect, COLORREF smear) const;
  // A colour drawn straight into the window's surface.
  void Smear(const RECT& rect, COLORREF colour) const;
  // A window setting (or any session property) set through the kernel.
  void Set(const char16_t* name, const std::u16string& value) const;
  // The scheme in force with the keys replaced, added to the colour file
  // under the name and chosen.
  void UseScheme(const std::u16string& name, const std::vector<std::pair<std::string, std::string>>& keys) const;
  // The pixel rectangle of cells (right and bottom outside).
  RECT CellsRect(int row, int col, int rows, int cols) const;
};

}  // namespace ql::gui::test
