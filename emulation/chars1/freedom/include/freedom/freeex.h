// The Freedom terminal's operations and control functions. The operations
// are grouped by file: lifecycle and settings (freeex.cpp), modes and the
// local escape (freedommodes.cpp), the 25th row (freedomstatus.cpp),
// writing and attributes (freedomwriting.cpp), the cursor and scrolling
// primitives the writers call (freedomcursor.cpp); the control functions
// the dispatch table reaches are in freedomcontrols.cpp.
//
// Control functions end with the handler epilogue (Epilogue) unless their
// comment says otherwise; the kernel's cursor and the status line follow
// the state at the next poll notification.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "api/cellattr.h"
#include "emulbase/controlparameters.h"
#include "emulbase/printerjob.h"
#include "emulbase/screenoperations.h"
#include "emulbase/sequencetable.h"
#include "freedom/free.h"

namespace ql {
class TEmCharMap;
class TKernelInterface;
}  // namespace ql

namespace ql::freedom {

class FreeEx : public Free {
 public:
  // The Local ESC emulation key.
  static constexpr int32_t kLocalEscKey = 90;

  explicit FreeEx(EmulSession& session);
  ~FreeEx() override;

  // ---- EmulWrapperBase -------------------------------------------------
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // ESC *: the page cleared to NUL, protection off, home.
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  // The settings of the last load or configuration change; what resets and
  // host controls changed stays live state and is not written.
  void Save(const char16_t* configFile) override;
  std::span<TEmCharMap* const> CharMaps() override { return mapPointers_; }
  void Start() override;
  void Stop() override;
  int32_t FilterChar(char16_t character, int32_t inputKind) override;
  void WriteText(const char16_t* text, int32_t count) override;
  bool FilterKey(PcKeyEvent& event, int32_t emulationKey) override;
  int32_t TranslateOutChar(char16_t character, int32_t source) override;
  // Type 4, the poll: the kernel's cursor follows the terminal's, and the
  // status line is redrawn when it changed.
  void PeriodicNotify(int32_t type, uint64_t value1, uint64_t value2) override;
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink ---------------------------------------------
  void GroupAfterSet() override;

  // ---- operations --------------------------------------------------------
  // Every property back to its default and the terminal to its initial
  // state.
  void TerminalInitialise();
  void TerminalReset();
  // The terminal in the state the properties describe.
  void ApplySettings();
  // 3 or 4 that line mode, 5 the saved one; anything else keeps it.
  void SetDuplex(uint32_t mode);
  // 80 or 132 columns; the same width again does nothing.
  int32_t SetScreenWidth(int32_t width);
  void DrawStatusLine();
  void AppendUserLine(const char16_t* characters, int32_t count);
  void WriteRun(const char16_t* text, int32_t count);
  void WriteProtectedRun(const char16_t* text, int32_t count);
  void WriteChar(char16_t character);
  void RepaintAttributes(int32_t start);
  void PaintAttributeRun(int32_t start, int32_t length, uint8_t code);
  // Starts the local execution of a key's bytes, with host input paused
  // until the last of them was read; false when another one runs or the
  // string is empty.
  bool PlayKeyString(const uint8_t* bytes, uint64_t count);
  // The cell attribute of an attribute code.
  static CellAttr AttributeEntry(uint8_t code);
  // The character a host code shows under the display map in force.
  char16_t Translate(char16_t code) const;
  const ScreenOperations& Screen() const { return screen_; }
  bool PrinterOpen() const { return printer_.IsOpen(); }

  // ---- control functions --------------------------------------------------
  void MonitorOn();
  void LoadStatusLine();
  void SetHalfDuplexAndApply();
  void ToggleAutoScroll();
  void TransparentPrintOn();
  void CopyPrintOn();
  void CopyPrintOff();
  void ShowUserStatusLine();
  void ShowTerminalStatusLine();
  void DrawLineGraphic(const ControlParameters& parameters);
  void BlankStatusLine();
  void BellOn() { bellEnabled_ = 1; }
  void BellOff() { bellEnabled_ = 0; }
  void SetWidth(const ControlParameters& parameters);
  void HalfDuplex();
  void FullDuplex();
  void ProtectModeOn();
  void ProtectModeOff();
  void AddressCursor(const ControlParameters& parameters);
  void WriteProtectOn();
  void WriteProtectOff();
  void LocalEditOn() { SetEditFlag(LocalEdit, true); }
  void LocalEditOff() { SetEditFlag(LocalEdit, false); }
  void LocalMode();
  void BlockModeOn();
  void ConversationMode();
  void GraphicsOn() { SetGraphics(true); }
  void GraphicsOff() { SetGraphics(false); }
  void InsertModeOn() { SetEditFlag(InsertMode, true); }
  void InsertModeOff() { SetEditFlag(InsertMode, false); }
  void PageModeOn() { SetEditFlag(PageMode, true); }
  void PageModeOff() { SetEditFlag(PageMode, false); }
  void Bell();
  void SetVideoAttribute(const ControlParameters& parameters);
  void SetProtectedAttribute(const ControlParameters& parameters);
  void ScreenAttributeB();
  void ScreenAttributeO();
  void ScreenAttributeN();
  void LockKeyboard() { SetKeyboardLock(true); }
  void UnlockKeyboard() { SetKeyboardLock(false); }
  void ClearScreenControl() { ClearScreen(0, 0, 0); }
  void Ignore() { Epilogue(); }
  void SetStatusColumn(const ControlParameters& parameters);
  void EndStatusLine();
  void TransparentPrintOff();

 protected:
  // The common last step: a local command typed after the Local ESC key is
  // done, so the saved line mode returns with host input.
  void Epilogue();
  void MarkCursor();
  void MarkStatus() { statusDirty_ = 1; }
  // The Duplex setting of a line mode and host input on.
  void GoOnline(uint32_t mode);

  // ---- cursor and scrolling -------------------------------------------------
  void AdvanceCursor(int32_t count);
  void LineFeed(int32_t mode);
  bool SkipProtected();
  bool CellProtected(CellPosition at) const;
  int32_t EditExtent(CellPosition& to) const;
  CellPosition NextCell(CellPosition at) const;
  bool IsLastCell(CellPosition at) const { return at.row == kLastRow && at.column == Width - 1; }
  void ScrollAreaUp();
  // Opens up to `count` positions at the cursor: how many it opened.
  int32_t InsertChars(int32_t count);
  void ClearRegion(CellPosition from, CellPosition to, char16_t fill, uint8_t code);
  // Fills each run of cells between two display cells whose shadow bytes
  // under `mask` equal `value` under it.
  void MaskedRegionFill(CellPosition from, CellPosition to, uint8_t value, uint8_t mask, char16_t fill,
                        uint8_t code);
  void FillStatusRow(uint8_t code);

 private:
  void SetEditFlag(bool& flag, bool on);
  void SetGraphics(bool on);
  void SetKeyboardLock(bool on);
  // Writes `count` characters at the cursor with the attribute of written
  // text and stores it in the shadow.
  void WriteCells(const char16_t* text, int32_t count);
  void EndUserLineEntry();
  void ShowMonitorChar(char16_t character);
  static uint16_t NextPlaybackChar(EmulSession& session);
  // Host codes 0 to 255 as each of the two sets shows them, from the sets
  // in force.
  void RefreshTranslation();
  // FilterChar passes every character unchanged outside monitor mode and
  // the printing modes: the parser then need not hand them to it.
  void RefreshFilterPasses();

  const TKernelInterface& kernel_;
  ScreenOperations screen_;
  std::vector<std::unique_ptr<TEmCharMap>> maps_;
  std::vector<TEmCharMap*> mapPointers_;
  PrinterJob printer_;
  bool graphicsShown_ = false;
  std::array<std::array<char16_t, 256>, 2> translation_{};
  PrintableTable filterPasses_{};
  // The settings of the last load or configuration change: what a save
  // writes.
  FreedomSettings savedSettings_;
  std::u16string charMapList_;
  std::u16string languageList_;
  std::vector<char16_t> shown_;
  std::vector<uint8_t> playback_;
};

}  // namespace ql::freedom
