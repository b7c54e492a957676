// The ADM 11: 24 rows of 80 or 132 columns over a status line, two pages,
// embedded attribute markers, protected cells and five personalities (R,
// H, P, W and LSI mode) that choose the host's command set. TermAdm holds
// the terminal's state, its own copy of both pages' cells and the screen
// operations the control functions are made of; TermAdmEx (admex.h) adds
// the control functions the dispatch table calls.
//
// Every display change goes to the kernel through the screen operations of
// the emulation base, and the current page's copy always equals what the
// display shows in rows 0-23, so a page can be redrawn, a field found and
// a protected cell recognised from the copy alone.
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
#include "emulbase/delimitedtext.h"
#include "emulbase/emulsession.h"
#include "emulbase/modulecharsets.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/screenoperations.h"
#include "framework/propertyeventsink.h"
#include "framework/propertysnapshot.h"
#include "termadm/admproperties.h"
#include "termadm/admtables.h"

namespace ql {

class EmulSession;
class TEmCharMap;
class TKernelInterface;

namespace termadm {

// The module's flags of a cell copy.
inline constexpr uint32_t kAdmReverse = 0x01;
inline constexpr uint32_t kAdmBlink = 0x02;
inline constexpr uint32_t kAdmGraphics = 0x04;
inline constexpr uint32_t kAdmCodeMask = 0x07;
inline constexpr uint32_t kAdmMarker = 0x08;
inline constexpr uint32_t kAdmProtected = 0x10;
inline constexpr uint32_t kAdmHalf = 0x20;

struct CellCopy {
  uint32_t flags = 0;
  uint8_t colour1 = 0;
  uint8_t colour2 = 15;
};

struct TermAdmPage {
  bool shown = false;
  int32_t savedRow = 0;
  int32_t savedColumn = 0;
  // The page's tab stops while it is not current.
  std::vector<int32_t> savedTabStops;
  std::vector<CellCopy> cells;
  std::vector<char16_t> text;
};

class TermAdm : public EmulWrapperBase, public TEmuTermAdmProperties, public TPropertyEventSink {
 public:
  static constexpr int32_t kRows = 24;
  static constexpr int32_t kStatusRow = 24;
  static constexpr int32_t kCellsPerPage = kRows * kWide;
  // How a move down (or right, on into the next row) behaves at the bottom.
  enum class AtBottom { kStop, kScroll };

  explicit TermAdm(EmulSession& session);
  ~TermAdm() override;

  // ---- EmulWrapperBase ------------------------------------------------
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Notify(int32_t) override {}
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  // Writes the settings of the last load or configuration change, not what
  // the host or a reset made of them since.
  void Save(const char16_t* configFile) override;
  // Nothing marks the settings changed.
  bool HasChanged() override { return false; }
  std::span<TEmCharMap* const> CharMaps() override { return charSets_.CharMaps(); }
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }
  void Start() override;
  void Stop() override;
  // Every host character loses its eighth bit.
  int32_t FilterChar(char16_t character, int32_t) override { return character & 0x7F; }
  void WriteText(const char16_t* text, int32_t count) override;
  bool FilterKey(PcKeyEvent& event, int32_t emulationKey) override;
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink ---------------------------------------------
  void GroupAfterSet() override;

  // ---- state -----------------------------------------------------------
  int32_t Rows() const { return kRows; }
  int32_t Columns() const { return columns_; }
  int32_t Row() const { return row_; }
  int32_t Column() const { return column_; }
  bool ProtectModeOn() const { return protectMode_; }
  bool HalfIntensityOn() const { return halfIntensity_; }
  int32_t CurrentPage() const { return currentPage_; }
  bool StatusLineShown() const { return statusLineShown_; }
  bool BreakEnabled() const { return breakEnabled_; }
  bool EditKeysEnabled() const { return editKeysEnabled_; }
  bool PendingWrap() const { return pendingWrap_; }
  const CellCopy& Cell(int32_t row, int32_t column) const { return pageCells_[Index(row, column)]; }
  char16_t Text(int32_t row, int32_t column) const { return pageText_[Index(row, column)]; }
  // What a host code shows through the display map in force.
  char16_t Shown(uint8_t code) const { return Session().TranslateChar(code); }
  // Whether the Escape key's default string is searched.
  bool EscapeKeyEnabled() const { return keyStrings_[kEscapeKeySet].enabled != 0; }
  // The table the personality selects.
  int32_t PersonalityTable() const;
  // The values a save writes.
  bool ConfiguredLocked() const { return configured_.Value(KbdLocked); }

 protected:
  enum : size_t { kControlKeySet = 0, kFunctionKeySet = 1, kEscapeKeySet = 2 };

  const ScreenOperations& Screen() const { return screen_; }
  // R- and H-mode defer the line feed after the last cell and keep the
  // second page for the form feed and the editing keys.
  bool PagedPersonality() const { return ADMMode == kModeR || ADMMode == kModeH; }
  // The copies are laid out by the width the display has; the Width setting
  // joins it only when applied (a host's mode switch sets it to 80 at once).
  int32_t Index(int32_t row, int32_t column) const { return row * columns_ + column; }
  int32_t PageCellCount() const { return kRows * columns_; }
  bool IsProtected(int32_t index) const { return (pageCells_[index].flags & kAdmProtected) != 0; }

  // ---- cursor ----------------------------------------------------------
  void MoveCursor(int32_t row, int32_t column);
  void CursorUp(bool wrap);
  void CursorDown(AtBottom how);
  void CursorRight(AtBottom how);
  void CursorLeft();
  void FlushPendingWrap();
  void SkipProtected(bool forward);
  void CarriageReturn();
  void FollowCursor() const { screen_.MoveCursor(row_, column_); }

  // ---- writing and attributes -------------------------------------------
  void PutChar(char16_t code);
  // `printableAscii`: the session told that the text lies in 0x20 to 0x7E.
  int32_t WriteRun(const char16_t* text, int32_t count, bool printableAscii);
  // The cells of a run WriteRun stored, drawn from the cell copy.
  void DrawRun(const char16_t* text, int32_t n);
  void WriteChar(char16_t code);
  void SetAttributeMarker(uint32_t code);
  void SpreadAttribute(int32_t row, int32_t column);
  void RenderRow(int32_t row, int32_t column, bool whole);
  void RedrawPage();
  char16_t DisplayChar(char16_t code, uint32_t flags) const;
  static CellAttr DrawnAttribute(uint32_t flags);

  // ---- pages ---------------------------------------------------------------
  void SavePage(int32_t page);
  void RestorePage(int32_t page);
  void SwitchPage(int32_t page);

  // ---- scrolling and editing -----------------------------------------------
  void ScrollScreen();
  void InsertLine();
  void DeleteLine();
  void InsertChar();
  void DeleteChar();
  void EraseRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2);
  void ClearField();
  void ClearDelimitedField();

  // ---- protection ------------------------------------------------------------
  void ProtectOn();
  void ProtectOff() { protectMode_ = false; }
  void NextField();
  void PreviousField();
  void SetHalfIntensity(bool on) { halfIntensity_ = on; }

  // ---- settings and state ------------------------------------------------------
  void ResetTerminalState();
  void SetTextMode(int32_t width);
  void KeyboardReset();
  void SelectMode(int32_t mode);
  void MonitorOn();
  void MonitorOff();
  void SetWidth(int32_t width);
  void AlignmentFill();
  void ClearBlinkAttributes();
  void SetCursorVisibility(bool visible, uint8_t report);
  void ResetTabStops();
  void SetBreakEnabled(bool on) { breakEnabled_ = on; }
  void SetEditKeysEnabled(bool on) { editKeysEnabled_ = on; }

  // ---- status line ---------------------------------------------------------------
  void ShowStatusLine();
  void ClearStatusLine();
  void RefreshStatusLine();
  void SetKeyboardLock(bool on);
  void StatusTextCapture();

 private:
  void ApplySettings();
  void RememberConfiguration();
  void InstallNormalMap();
  // The cells of a stream from one index to the other, both included, as
  // runs of at most one row.
  void FillStream(int32_t first, int32_t last);
  void StatusTextTaken(std::u16string_view text, char16_t delimiter);
  int32_t Find(int32_t from, bool forward, bool wantProtected) const;

  const TKernelInterface& kernel_;
  ScreenOperations screen_;
  ModuleCharSets charSets_{CharSets()};
  std::array<DefaultKeyStringTable, 3> keyStrings_;

  std::array<TermAdmPage, 2> pages_;
  CellCopy* pageCells_ = nullptr;
  char16_t* pageText_ = nullptr;
  int32_t row_ = 0;
  int32_t column_ = 0;
  bool protectMode_ = false;
  bool halfIntensity_ = false;
  int32_t currentPage_ = 0;
  bool statusLineShown_ = false;
  bool breakEnabled_ = true;
  bool editKeysEnabled_ = true;
  bool pendingWrap_ = false;
  int32_t statusTextColumn_ = 0;
  bool hostWriting_ = false;
  int32_t columns_ = kNarrow;
  bool started_ = false;
  // The settings as the last load or configuration change left them: what
  // a save writes, while the host's and the resets' changes stay live.
  TPropertySnapshot configured_{*this};
  CursorDetailsRecord savedCursorDetails_{1, 1, 0, 0, 0};
  DelimitedText statusText_;
  // A row's characters and attributes on their way to the display.
  std::array<char16_t, kWide> rowText_{};
  std::array<CellAttr, kWide> rowAttributes_{};

  template <auto, auto>
  friend void ql::TakeDelimitedText(EmulSession&, uint8_t);
  template <auto, auto>
  friend void ql::CollectDelimitedText(EmulSession&, const DelimitedText::Format&);
};

}  // namespace termadm
}  // namespace ql
