// The Console386 console: the PC console of System V UNIX, a screen of 25
// rows by 80 or 132 columns (or a custom size) in PC colours the host
// chooses, control characters shown as glyphs on request, function keys
// the host programs, a keyboard lock and the screen sent back to the host.
// Console386 holds the terminal's state and the primitives its control
// functions are made of; Console386Ex (console386ex.h) adds the control
// functions the dispatch table calls.
//
// Colours and renditions live in a PC attribute byte: bits 0-2 the
// foreground, bit 3 bright, bits 4-6 the background, bit 7 blink. All
// screen changes go to the kernel's display model through the screen
// operations of the emulation base; a callback the kernel lacks is skipped.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "console386/console386properties.h"
#include "console386/console386tables.h"
#include "emulbase/delimitedtext.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/modulecharsets.h"
#include "emulbase/printerjob.h"
#include "emulbase/screenoperations.h"
#include "emulbase/sequencetable.h"
#include "framework/propertyeventsink.h"

namespace ql {

class EmulSession;
class TEmCharMap;
class TKernelInterface;

namespace console386 {

// The display attribute of a PC attribute byte: blink and bright as flags,
// the colours through the PC palette (colour 7 shows as palette index 15),
// and the renditions the byte has no bits for (kCellUnderline,
// kCellReverse), which the session's colour scheme shows: a line or its
// underline colours, the colours swapped or its reverse colour.
constexpr CellAttr CellAttributeOf(uint8_t attribute, uint32_t renditions = 0) {
  constexpr uint8_t kPalette[8] = {0, 1, 2, 3, 4, 5, 6, 15};
  return {((attribute & 0x80) ? kCellBlink : 0u) | ((attribute & 0x08) ? kCellBold : 0u) | renditions,
          kPalette[(attribute >> 4) & 7], kPalette[attribute & 7]};
}

class Console386 : public EmulWrapperBase, public TEmuConsole386Properties, public TPropertyEventSink {
 public:
  static constexpr int32_t kStandardRows = 25;
  static constexpr int32_t kNarrowColumns = 80;
  static constexpr int32_t kWideColumns = 132;
  // White on black, the attribute of erases and resets.
  static constexpr uint8_t kNormalAttribute = 0x07;
  // The reverse rendition's colours until the host selects others: black
  // on white.
  static constexpr uint8_t kReverseForeground = 0x00;
  static constexpr uint8_t kReverseBackground = 0x70;

  explicit Console386(EmulSession& session);
  ~Console386() override;

  // ---- EmulWrapperBase ------------------------------------------------
  // The cursor's look of the last load or save given back, then a full
  // reset and the settings applied.
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // Type 2, the printer closed, ends glyph mode.
  void Notify(int32_t type) override;
  // A terminal reset; the property values stay.
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t* configFile) override;
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  void Save(const char16_t* configFile) override;
  bool HasChanged() override { return changed_; }
  std::span<TEmCharMap* const> CharMaps() override { return charSets_.CharMaps(); }
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }
  void Start() override;
  void Stop() override;
  // NUL passes while EnableNulls is on and is dropped otherwise.
  int32_t FilterChar(char16_t character, int32_t inputKind) override;
  // Text runs and unmatched sequences, with the overstrike of an
  // underscore and the characters of glyph mode.
  void WriteText(const char16_t* text, int32_t count) override;
  // While the keyboard is locked every key and typed character rings and
  // is dropped.
  bool FilterKey(PcKeyEvent& event, int32_t emulationKey) override;
  // The kernel's cursor follows the terminal's once a call's data is done.
  void EndOfHostData() override { SyncCursor(); }
  // The terminal types (8202) and the character sets loaded again (8438).
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;
  // The character sets ("Charmaps") and languages ("LanguageName") the
  // configuration dialogs offer.
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink ---------------------------------------------
  // SizeMode from the size in use.
  void GroupBeforeGet() override;
  void PropertyAfterSet(int32_t id) override;
  // A SizeMode written becomes the size settings; then the settings are
  // applied.
  void GroupAfterSet() override;

  // ---- state, as the control functions left it -------------------------
  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }
  int32_t Row() const { return row_; }
  int32_t Column() const { return column_; }
  uint8_t Attribute() const { return attribute_; }
  // Underline (SGR 4) and reverse video (SGR 7), kCellUnderline and
  // kCellReverse, until SGR 0.
  uint32_t Renditions() const { return renditions_; }
  bool GlyphMode() const { return glyphMode_; }
  int32_t PrinterCount() const { return printerCount_; }
  bool PrinterOpen() const { return printer_.IsOpen(); }
  bool KeyboardLocked() const { return keyboardLocked_; }
  bool WrapsToNextLine() const { return wrapToNextLine_; }
  bool ScrollsAtMargin() const { return scrollAtMargin_; }
  // The character a host code shows under the character sets in force.
  char16_t Translate(uint8_t code) const { return displayMap_[code]; }

 protected:
  const ScreenOperations& Screen() const { return screen_; }

  // ---- cursor ----------------------------------------------------------
  // The kernel is told where the cursor is when the terminal returns to it
  // (SyncCursor), not at every step.
  void MoveCursorTo(int32_t row, int32_t column);
  // Right by cells (at least 1), as if one at a time: at the width to the
  // next row when wrapping, else staying in the last column.
  void CursorAdvance(int32_t cells);
  // One row down; on the bottom row the screen scrolls up when scrolling
  // at the margin, else the cursor stays.
  void CursorDown();
  void CursorLeft(int32_t cells);
  void TabForward();
  void TabBackward();
  void SyncCursor();

  // ---- screen ----------------------------------------------------------
  // One character at the cursor through the display map, then a step on.
  void PutChar(char16_t c);
  void PutChar(char16_t c, uint8_t attribute, uint32_t renditions);
  // Characters at the cursor through the display map, a row's part at a
  // time.
  void PutRun(const char16_t* text, int32_t count);
  // The stream of cells from one position to another, blank in `attribute`.
  void Fill(ScreenPosition first, ScreenPosition last, uint8_t attribute) const;
  void ClearRows(int32_t first, int32_t last, uint8_t attribute) const;

  // ---- renditions, sets and sizes ----------------------------------------
  void SetAttribute(uint8_t attribute) { attribute_ = attribute; }
  void SetRenditions(uint32_t renditions) { renditions_ = renditions; }
  // What inserted blanks take: the current colours, reversed in reverse
  // video, never underlined.
  CellAttr InsertedBlankAttribute() const { return CellAttributeOf(attribute_, renditions_ & kCellReverse); }
  uint8_t NormalRendition() const { return normalBackground_ | normalForeground_; }
  // The attribute byte whose colours, swapped by reverse video, show the
  // reverse colours; the bright bit of the reverse foreground goes with it
  // into the background's position.
  uint8_t ReverseRendition() const {
    return static_cast<uint8_t>(((reverseBackground_ >> 4) & 0x0F) | ((reverseForeground_ & 0x0F) << 4));
  }
  uint8_t GraphicRendition() const { return graphicBackground_ | graphicForeground_; }
  // The six colours the host selects, in attribute-byte position. Reverse
  // video shows its two colours: black on white until the host chooses
  // others.
  uint8_t normalForeground_ = 7;
  uint8_t normalBackground_ = 0;
  uint8_t reverseForeground_ = kReverseForeground;
  uint8_t reverseBackground_ = kReverseBackground;
  uint8_t graphicForeground_ = 7;
  uint8_t graphicBackground_ = 0;
  // Glyph mode on and off, with the printer count raised or lowered.
  void StartGlyphMode();
  void EndGlyphMode();
  // The display map from the Low, High and Normal sets; the Graphics or
  // Normal set over codes 32 to 127.
  void ComposeDisplayMap();
  void ApplyGraphicsSet();
  void ApplyNormalSet();
  // Which set lies over codes 32 to 127: the composition's own, or the
  // Normal or Graphics images laid over it since.
  enum class Overlay : uint8_t { kComposed, kNormal, kGraphics };
  void ApplyOverlay(Overlay overlay, const std::array<char16_t, 96>& images);
  void SetMode(int32_t mode, bool on);
  // A new size: the display told, the cursor home and the screen cleared;
  // nothing when the size is the current one.
  void Resize(int32_t rows, int32_t columns);
  void ApplySettings();
  void FullReset();
  // ESC c: the screen cleared, the cursor home; nothing else.
  void ClearAndHome();
  void LockKeyboard(bool locked) { keyboardLocked_ = locked; }

  // ---- function keys and the screen sent to the host -------------------
  void ProgramFunctionKey(int32_t index, char16_t delimiter);
  void StartTransmission();

 private:
  // Sets the display's text mode (at least 25 rows) and tells the kernel
  // the size.
  void SetTextMode(int32_t rows, int32_t columns);
  void RaisePrinterCount();
  void LowerPrinterCount();
  // The programmed text is complete: with its delimiter it becomes the
  // key's string.
  void FunctionKeyLoaded(std::u16string_view text, char16_t delimiter);
  // Sends the next row; arms the next call while rows remain.
  void TransmitNextRow();
  static void ContinueTransmission(EmulSession& session);
  // The collected characters written and the backspaces moved.
  void FlushCollected();

  const TKernelInterface& kernel_;
  ScreenOperations screen_;
  ModuleCharSets charSets_{CharSets()};
  std::array<DefaultKeyStringTable, 1> keyStrings_;
  PrinterJob printer_;

  bool changed_ = false;
  bool started_ = false;
  // The cursor's look as of the last load or save; none before the first.
  std::optional<CursorDetailsRecord> cursorDetails_;
  int32_t scrollTop_ = 0;
  int32_t scrollBottom_ = kStandardRows - 1;
  int32_t row_ = 0;
  int32_t column_ = 0;
  bool cursorMoved_ = false;
  uint8_t attribute_ = 0;
  uint32_t renditions_ = 0;
  uint8_t clearAttribute_ = kNormalAttribute;
  bool glyphMode_ = false;
  // The function key being programmed, its delimiter and its text.
  int32_t keyIndex_ = 0;
  char16_t keyDelimiter_[1] = {0};
  DelimitedText keyText_;
  int32_t rows_ = kStandardRows;
  int32_t columns_ = kNarrowColumns;
  int32_t printerCount_ = 0;
  bool scrollAtMargin_ = true;
  bool wrapToNextLine_ = true;
  bool keyboardLocked_ = false;
  // The next row of a screen transmission; 0 when none is under way.
  int32_t transmissionRow_ = 0;
  // After an underscore (kUnderscore), then a backspace (kOverstrike).
  enum class Overstrike : uint8_t { kNone, kUnderscore, kOverstrike };
  Overstrike overstrike_ = Overstrike::kNone;
  // SizeMode was written since the group was last applied.
  bool sizeModeWritten_ = false;
  DisplayPropertiesRecord displayProperties_{.valueA = 1, .valueB = 0, .flag = 1};
  // Host codes 0 to 255 as the character sets in force show them.
  std::array<char16_t, 256> displayMap_{};
  // The display map shows each of 0x20 to 0x7E as itself.
  bool asciiAsIs_ = false;
  Overlay overlay_ = Overlay::kComposed;
  // Codes 32 to 127 in the Normal and the Graphics set, as of the last
  // composition: what SGR 10 and 12 lay over the display map.
  std::array<char16_t, 96> normalImages_{};
  std::array<char16_t, 96> graphicsImages_{};
  // The characters NUL aside, which FilterChar passes unchanged.
  PrintableTable filterPasses_{};

  // The text run being written: the characters collected, the
  // backspaces beyond them, and the run after translation.
  std::array<char16_t, 4096> collected_{};
  int32_t collectedCount_ = 0;
  int32_t pendingBackspaces_ = 0;
  std::array<char16_t, 4096> shown_{};
  // A row being sent: its characters, LF and NUL.
  std::array<char16_t, kMaxCustomWidth + 2> transmitted_{};

};

}  // namespace console386

}  // namespace ql
