// The ANSI console: an ANSI X3.64 colour terminal of 24 rows by 80 or 132
// columns (or a custom size), with insert and overtype editing, line-drawing
// graphics, and local printing of the screen, of the cursor line and of host
// data passed through. Ansi holds the terminal's state and the primitives
// its control functions are made of; AnsiEx (ansiex.h) adds the control
// functions the dispatch table calls.
//
// All screen changes go to the kernel's display model through the screen
// operations of the emulation base; a callback the kernel lacks is skipped.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ansi/ansiproperties.h"
#include "ansi/ansitables.h"
#include "api/cellattr.h"
#include "api/screenrecords.h"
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

namespace ansi {

class Ansi : public EmulWrapperBase, public TAnsiProperties, public TPropertyEventSink {
 public:
  static constexpr int32_t kStandardRows = 24;
  static constexpr int32_t kWideColumns = 132;
  static constexpr int32_t kNarrowColumns = 80;
  // The second underline the host sets (SGR 21) is carried in the cell's
  // overline bit; both underlines draw without gaps when asked.
  static constexpr uint32_t kSecondUnderline = kCellOverline;
  static constexpr uint32_t kUnderlines = kCellUnderline | kSecondUnderline;

  explicit Ansi(EmulSession& session);
  ~Ansi() override;

  // ---- EmulWrapperBase ------------------------------------------------
  // The cursor's look of the last load or save given back, then a full
  // reset.
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // Type 2, the printer closed, ends the printer controller.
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
  // NUL is dropped; with MapSingle the byte it names is text outside a
  // sequence.
  int32_t FilterChar(char16_t character, int32_t inputKind) override;
  // To the printer in printer-controller mode, else onto the screen.
  void WriteText(const char16_t* text, int32_t count) override;
  // While the keyboard is locked every key and typed character is dropped.
  bool FilterKey(PcKeyEvent& event, int32_t emulationKey) override;
  // The kernel's cursor follows the terminal's once a call's data is done.
  void EndOfHostData() override { SyncCursor(); }
  // The terminal type (8202), the window's normal attribute (8206), the
  // character sets loaded again (8438) and the size the window offers
  // (8454).
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;
  // The character sets ("Charmaps") and languages ("LanguageName") the
  // configuration dialogs offer.
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink ---------------------------------------------
  // SizeMode from the size in use.
  void GroupBeforeGet() override;
  void PropertyAfterSet(int32_t id) override;
  // A SizeMode written becomes the size settings; then they and the
  // character sets are applied.
  void GroupAfterSet() override;

  // ---- state, as the control functions left it -------------------------
  int32_t Rows() const { return screen_.Rows(); }
  int32_t Columns() const { return screen_.Columns(); }
  int32_t Row() const { return row_; }
  int32_t Column() const { return column_; }
  const CellAttr& Attribute() const { return attribute_; }
  const CellAttr& NormalAttribute() const { return normal_; }
  bool WrapPending() const { return wrapPending_; }
  bool KeyboardLocked() const { return keyboardLocked_; }
  bool PrinterControllerOn() const { return printerController_; }
  bool PrinterOpen() const { return printer_.IsOpen(); }
  bool G0Graphics() const { return g0Graphics_; }
  // The character a host code shows under the character sets in force.
  char16_t Translate(uint8_t code) const { return translation_[code]; }

 protected:
  const TKernelInterface& Kernel() const { return kernel_; }
  const ScreenOperations& Screen() const { return screen_; }

  // ---- cursor ----------------------------------------------------------
  // Every move ends a pending wrap. The kernel is told where the cursor is
  // when the terminal returns to it (SyncCursor), not at every step.
  void MoveTo(int32_t row, int32_t column);
  void Right(int32_t cells);
  void Left(int32_t cells);
  // Down or up by rows (at least 1, at most the screen); past the edge the
  // cursor stops on it and, with `scroll`, the whole screen scrolls by the
  // full count.
  void Down(int32_t rows, bool scroll);
  void Up(int32_t rows, bool scroll);
  void CarriageReturn();
  void TabForward();
  void TabBackward();
  void SyncCursor();

  // ---- screen ----------------------------------------------------------
  // The current attribute when "Erase with current attr." is on, else the
  // normal one.
  CellAttr EraseAttribute() const { return EraseWithCurrentAttr ? attribute_ : normal_; }
  // Characters already translated, written at the cursor with pending wrap,
  // insert mode and the last-column rule.
  void WriteShown(const char16_t* shown, int32_t count);
  // The last character written, again `count` times.
  void RepeatLast(int32_t count);

  // ---- modes, sets and resets --------------------------------------------
  void SetMode(int32_t mode, bool on);
  // A new size: the display told, the cursor home and the screen cleared
  // in the normal attribute; nothing when the size is the current one.
  void SetSize(int32_t rows, int32_t columns);
  // The size the window offers, as the custom size: what the screen shows
  // stays, rows it gains are blank and the cursor stays where it is, as
  // far as the new size reaches.
  void FollowWindow(int32_t rows, int32_t columns);
  // The size the settings give, when it is not in use, and the character
  // sets they choose.
  void ApplyDisplay();
  void ApplyCharsets();
  // ESC ( and its final: "0" the graphics set, "A" and "B" ASCII.
  void DesignateG0(char16_t final);
  void FullReset();
  // The terminal window's normal attribute (kernel message 29), else
  // {0, 0, 7}.
  CellAttr WindowAttribute() const;
  void LockKeyboard(bool locked) { keyboardLocked_ = locked; }
  void SetAttribute(const CellAttr& attribute) { attribute_ = attribute; }

  // ---- printing and reports ---------------------------------------------
  void PrintScreen();
  void PrintCursorLine();
  void StartPrinterController();
  void EndPrinterController();
  void ReportCursorPosition();

 private:
  // Which host bytes FilterChar passes unchanged, after a change of what it
  // reads.
  void RefreshCharacterFilter();
  // The rows into the print buffer, each followed by LF, and printed as one
  // job; nothing when the kernel refuses the printer.
  void PrintRows(int32_t first, int32_t last);
  // Writes part of a row, blanks without flags where underlines may have
  // gaps.
  void WriteCells(const char16_t* shown, int32_t count);
  int32_t AnswerTerminalType(void* record) const;

  const TKernelInterface& kernel_;
  ScreenOperations screen_;
  ModuleCharSets charSets_{CharSets()};
  std::array<DefaultKeyStringTable, 1> keyStrings_;
  PrinterJob printer_;

  bool changed_ = false;
  bool started_ = false;
  // The cursor's look as of the last load or save.
  CursorDetailsRecord cursorDetails_{1, 1, kCursorFullBlock, 0, 0};
  int32_t row_ = 0;
  int32_t column_ = 0;
  bool cursorMoved_ = false;
  CellAttr attribute_{0, 0, 15};
  CellAttr normal_{0, 0, 15};
  bool printerController_ = false;
  bool wrapPending_ = false;
  bool keyboardLocked_ = false;
  const TEmCharMap* graphicsSet_ = nullptr;
  bool g0Graphics_ = false;
  // Host codes 0 to 255 as the character sets in force show them.
  std::array<char16_t, 256> translation_{};
  // The last character written, for REP; 0 when none.
  char16_t lastShown_ = 0;
  PrintableTable filterPasses_{};
  // SizeMode was written since the group was last applied.
  bool sizeModeWritten_ = false;
  DisplayPropertiesRecord displayProperties_{.valueA = 1, .valueB = 0x37, .flag = 0};

  // A text run after translation.
  std::array<char16_t, 4096> shown_{};
  std::vector<char16_t> printBuffer_;
};

}  // namespace ansi

}  // namespace ql
