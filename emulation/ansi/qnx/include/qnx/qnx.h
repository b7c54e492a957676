// The QNX console: 24 or 25 rows by 80 or 132 columns (or a custom size),
// short escape sequences whose parameters are single characters, video
// attributes and colours, line attributes, function keys the host programs,
// and copying of host data to the local printer. QNX holds the terminal's
// state and the primitives its control functions are made of; QNXEx
// (qnxex.h) adds the control functions the dispatch table calls.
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

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/modulecharsets.h"
#include "emulbase/printerjob.h"
#include "emulbase/screenoperations.h"
#include "framework/propertyeventsink.h"
#include "qnx/qnxproperties.h"
#include "qnx/qnxtables.h"

namespace ql {

class EmulSession;
class TEmCharMap;
class TKernelInterface;

namespace qnx {

class QNX : public EmulWrapperBase, public TQnxProperties, public TPropertyEventSink {
 public:
  static constexpr int32_t kStandardRows = 24;
  static constexpr int32_t kStandardColumns = 80;
  // Wrap modes: at the end of the line on to the next, or no wrap.
  static constexpr int32_t kWrap = 2;
  static constexpr int32_t kNoWrap = 0;
  // How a move by one cell behaves at the screen's edge.
  enum class Edge : int32_t {
    // The cursor stops.
    kStop = 0,
    // Up: the screen scrolls down and the cursor stays on row 0.
    kScrollAtTop = 1,
    // To the opposite edge.
    kWrapAround = 2,
    // Up or down: the screen scrolls and the cursor stays.
    kScroll = 3,
  };
  static constexpr int32_t kNoPendingWrap = -1;

  explicit QNX(EmulSession& session);
  ~QNX() override;

  // ---- EmulWrapperBase ------------------------------------------------
  // The cursor's look of the last save given back, a full reset and the
  // size applied.
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // Type 2, the printer closed, ends print-controller mode.
  void Notify(int32_t type) override;
  // A terminal reset; the property values stay.
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t* configFile) override;
  // The settings from the file, without a reset of the terminal.
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  void Save(const char16_t* configFile) override;
  bool HasChanged() override { return changed_; }
  std::span<TEmCharMap* const> CharMaps() override { return charSets_.CharMaps(); }
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }
  void Start() override;
  void Stop() override;
  // To the printer only in print-controller mode; to the printer and the
  // screen with printer echo; else onto the screen.
  void WriteText(const char16_t* text, int32_t count) override;
  // The kernel's cursor follows the terminal's once a call's data is done.
  void EndOfHostData() override { SyncCursor(); }
  // The terminal type (8202) and the character sets loaded again (8438).
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink ---------------------------------------------
  // SizeMode chooses the size (and the custom switch); the size is applied.
  void GroupAfterSet() override;

  // ---- state, as the control functions left it -------------------------
  int32_t Rows() const { return screen_.Rows(); }
  int32_t Columns() const { return screen_.Columns(); }
  int32_t Row() const { return row_; }
  int32_t Column() const { return column_; }
  const CellAttr& Attribute() const { return attribute_; }
  const CellAttr& SavedAttribute() const { return savedAttribute_; }
  const CellAttr& EraseAttribute() const { return eraseAttribute_; }
  int32_t WrapMode() const { return wrapMode_; }
  int32_t PendingWrapRow() const { return pendingWrapRow_; }
  bool KeyProgrammingEnabled() const { return keyProgramming_; }
  bool PrinterEchoOn() const { return printerEcho_; }
  bool PrintControllerOn() const { return printController_; }
  bool PrinterOpen() const { return printer_.IsOpen(); }
  bool AlternateSetShown() const { return alternateSet_; }
  // The character a host code shows under the character set in force; 0
  // shows nothing.
  char16_t Translate(uint8_t code) const { return translation_[code]; }

 protected:
  const ScreenOperations& Screen() const { return screen_; }

  // ---- cursor ----------------------------------------------------------
  // The cell nearest to the one given. The kernel is told where the cursor
  // is when the terminal returns to it (SyncCursor), not at every step.
  void MoveTo(int32_t row, int32_t column);
  // One cell, with what happens at the edge; Left and Right wrap to the
  // row above or below with the edge behaviour of that move.
  void Up(Edge edge);
  void Down(Edge edge);
  void Left(Edge edge, Edge upEdge = Edge::kStop);
  void Right(Edge edge, Edge downEdge = Edge::kStop);
  void SyncCursor();

  // ---- screen ----------------------------------------------------------
  // Characters already translated, written at the cursor with the per-row
  // pending wrap.
  void WriteShown(const char16_t* shown, int32_t count);
  // The host code `code`, translated, `count` times.
  void RepeatCharacter(char16_t code, int32_t count);
  void SetWrapMode(int32_t mode) { wrapMode_ = mode; }
  void SetAttribute(const CellAttr& attribute) { attribute_ = attribute; }
  void SaveAttribute() { savedAttribute_ = attribute_; }
  void RestoreAttribute() { attribute_ = savedAttribute_; }
  void SetEraseColours(uint8_t foreground, uint8_t background);
  // The working cursor details, refreshed from the kernel, changed and
  // given back.
  void SetCursorShape(char16_t shape);

  // ---- sets, keys and resets ---------------------------------------------
  void ShowAsciiSet() { ShowSet(false); }
  void ShowAlternateSet() { ShowSet(true); }
  void SetKeyProgramming(bool on) { keyProgramming_ = on; }
  void FullReset();

  // ---- printing -----------------------------------------------------------
  void PrintScreen() { PrintRows(0, Rows() - 1); }
  void PrintCursorLine() { PrintRows(row_, row_); }
  void StartPrinterEcho();
  void EndPrinterEcho();
  void StartPrintController();
  void EndPrintController();

 private:
  // The target size onto the display: a change tells the display and the
  // comms module, and clears the rows it adds; the ASCII set is shown again.
  void ApplySize();
  void ShowSet(bool alternate);
  // The rows, each followed by CR LF, to the printer, opened for them when
  // no echo or print controller holds it.
  void PrintRows(int32_t first, int32_t last);
  // Closes the printer once neither printer echo nor print-controller mode
  // needs it.
  void ReleasePrinter();

  const TKernelInterface& kernel_;
  ScreenOperations screen_;
  ModuleCharSets charSets_{CharSets()};
  std::array<DefaultKeyStringTable, 1> keyStrings_;
  PrinterJob printer_;

  bool changed_ = false;
  bool started_ = false;
  int32_t wrapMode_ = kWrap;
  int32_t targetColumns_ = kStandardColumns;
  int32_t targetRows_ = kStandardRows;
  // The cursor's look as of the start or the last save.
  CursorDetailsRecord savedCursorDetails_{1, 1, kCursorFullBlock, 0, 0};
  int32_t row_ = 0;
  int32_t column_ = 0;
  bool cursorMoved_ = false;
  CellAttr attribute_{0, 0, 7};
  CellAttr savedAttribute_{0, 0, 7};
  CellAttr eraseAttribute_{0, 0, 7};
  bool printController_ = false;
  bool keyProgramming_ = true;
  bool printerEcho_ = false;
  int32_t pendingWrapRow_ = kNoPendingWrap;
  // What the module last gave the kernel's cursor.
  CursorDetailsRecord workingCursorDetails_{1, 1, kCursorFullBlock, 0, 0};
  bool alternateSet_ = false;
  // Host codes 0 to 255 as the character set in force shows them.
  std::array<char16_t, 256> translation_{};
  // The set in force shows each of 0x20 to 0x7E as itself.
  bool asciiAsIs_ = false;

  // A text run after translation.
  std::array<char16_t, 4096> shown_{};
  std::vector<char16_t> printBuffer_;
};

}  // namespace qnx

}  // namespace ql
