// The text cursor of a display: its position, its shapes in normal and in
// insert mode, whether it shows and blinks, its blink timing, and the
// drawing flags the terminal window keeps in it. The configured look is a
// property set ("TextCursorProperties"); the emulation module and host
// programs change the current look, not the properties.
#pragma once

#include <cstdint>
#include <string_view>

#include "api/screenrecords.h"
#include "framework/propertyset.h"

namespace ql {

class TTextCursorProperties : public TPropertySet {
 public:
  TTextCursorProperties(void* owner, TPropertyEventSink* eventSink);

  void SetDefaults(int32_t group) override;

  static const TPropertyDef kDefinitions[];

 protected:
  bool cursorVisible_;
  bool cursorBlink_;
  int32_t cursorStyle_;
  int32_t cursorStyleInsert_;
  int32_t cursorOnRatio_;
  int32_t cursorOffRatio_;
};

class TextCursor : public TTextCursorProperties {
 public:
  // The properties report to the sink (the display).
  explicit TextCursor(TPropertyEventSink* eventSink);

  int32_t Row() const { return row_; }
  int32_t Col() const { return col_; }
  void SetPosition(int32_t row, int32_t col) {
    row_ = row;
    col_ = col;
  }

  // The shape of the current mode: normal (0) or insert (1); 1 in any other
  // mode. Setting it in another mode changes nothing.
  int32_t GetShape() const;
  void SetShape(int32_t shape);
  int32_t InsertMode() const { return insertMode_; }
  // Changes the mode and marks the shape changed.
  void SetInsertMode(int32_t mode);
  int32_t ShapeNormal() const { return shapeNormal_; }
  int32_t ShapeInsert() const { return shapeInsert_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool Blink() const { return blink_; }
  void SetBlink(bool blink) { blink_ = blink; }
  int32_t OnRatio() const { return onRatio_; }
  int32_t OffRatio() const { return offRatio_; }
  void SetRatios(int32_t onRatio, int32_t offRatio) {
    onRatio_ = onRatio;
    offRatio_ = offRatio;
  }

  // The current look from the properties.
  void ApplyProperties();
  // Loads or saves the properties in the section of a file of the store
  // kind (an INI file or a registry profile); loading ends with
  // ApplyProperties.
  int32_t LoadFromFile(std::u16string_view section, int32_t storeKind, std::u16string_view file);
  int32_t SaveToFile(std::u16string_view section, int32_t storeKind, std::u16string_view file);
  // Normal mode, then the look from the properties.
  void Reset();

  // Drawing flags: the window must redraw the cursor, hides it, is in the
  // blink's off phase, must recompute the caret's geometry. The window
  // clears `redraw` and `shapeChanged` after acting on them.
  bool redraw = false;
  bool hiddenByView = false;
  bool blinkPhase = false;
  bool shapeChanged = false;
  // ---- the view in the scroll-back history ----
  // The window shows history rows: the cursor is not drawn.
  bool hiddenInHistory = false;

  // The caret's geometry within a cell, set by the window.
  void SetCaretGeometry(int32_t x, int32_t y, int32_t width, int32_t height);
  int32_t CaretX() const { return caretX_; }
  int32_t CaretY() const { return caretY_; }
  int32_t CaretWidth() const { return caretWidth_; }
  int32_t CaretHeight() const { return caretHeight_; }

 private:
  int32_t row_ = 0;
  int32_t col_ = 0;
  int32_t caretX_ = 0;
  int32_t caretY_ = 0;
  int32_t caretWidth_ = 0;
  int32_t caretHeight_ = 0;
  int32_t insertMode_ = 0;
  int32_t shapeNormal_ = kCursorFullBlock;
  int32_t shapeInsert_ = kCursorHorizontalLine;
  bool visible_ = true;
  bool blink_ = true;
  int32_t onRatio_ = 6;
  int32_t offRatio_ = 3;
};

}  // namespace ql
