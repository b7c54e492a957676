// The Prime PT250 in character mode: an ANSI-style command set with the
// terminal's own ESC, ESC $ and device-control sequences, a status line
// below the screen (display row `rows`), G0 and G1 character sets and a
// keyboard the host configures. Every written character takes the current
// rendition. Prime250 holds the terminal's state and the operations its
// control functions are made of; Prime250Ex (prime250ex.h) adds the
// control functions the dispatch table calls.
//
// All screen changes go to the kernel's display model through the screen
// operations; a callback the kernel lacks is skipped.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "emulbase/emulsession.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/modulecharsets.h"
#include "emulbase/screenoperations.h"
#include "emulbase/statusrow.h"
#include "framework/propertyeventsink.h"
#include "framework/propertysnapshot.h"
#include "prime250/prime250properties.h"
#include "prime250/prime250tables.h"

namespace ql {

class TKernelInterface;

namespace prime250 {

class Prime250 : public EmulWrapperBase, public TEmuPrime250Properties, public TPropertyEventSink {
 public:
  // The status text: 160 characters (and the end the terminal keeps).
  static constexpr int32_t kStatusColumns = 160;
  // Status fields.
  static constexpr int32_t kCharSetField = 5;
  static constexpr int32_t kKeyboardField = 6;
  static constexpr int32_t kMessageField = 8;
  static constexpr int32_t kAllFields = -1;
  // What a vertical move does past the screen's edge: stop there, wrap
  // round, or (3) scroll the screen.
  static constexpr int32_t kStop = 0;
  static constexpr int32_t kWrap = 1;
  static constexpr int32_t kScroll = 3;
  // What a horizontal move does past the row's end: stop (0), wrap round
  // the same row (1), or go on to the next or previous row (2).
  static constexpr int32_t kSameRow = 1;
  static constexpr int32_t kOnward = 2;

  explicit Prime250(EmulSession& session);
  ~Prime250() override;

  // ---- EmulWrapperBase ------------------------------------------------
  // The screen erased, the cursor of the last load back, the terminal reset.
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Notify(int32_t) override {}
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  // The settings of the last load or configuration change, not what resets
  // and host controls made of them since.
  void Save(const char16_t* configFile) override;
  // Nothing marks the settings changed.
  bool HasChanged() override { return false; }
  std::span<TEmCharMap* const> CharMaps() override { return charSets_.CharMaps(); }
  // The sets read again: the current one goes to the display map anew.
  void CharMapsReloaded() override;
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }
  void Start() override;
  // NUL is dropped; the eighth bit goes only with Strip8thBit off.
  int32_t FilterChar(char16_t character, int32_t inputKind) override;
  void WriteText(const char16_t* text, int32_t count) override;
  // A locked keyboard refuses the keys that have a character.
  bool FilterKey(PcKeyEvent& event, int32_t emulationKey) override;
  // The terminal type and size (8202).
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink ---------------------------------------------
  void GroupBeforeGet() override;
  // A load or a configuration change: the values become the configured
  // ones and are applied.
  void GroupAfterSet() override;

  // ---- state, as the control functions left it -------------------------
  int32_t Rows() const { return ScreenHeight; }
  int32_t Columns() const { return ScreenWidth; }
  int32_t CursorRow() const { return row_; }
  int32_t CursorColumn() const { return column_; }
  bool OnStatusRow() const { return row_ == Rows(); }
  bool InsertMode() const { return insertMode_; }
  uint32_t Rendition() const { return rendition_; }
  const CellAttr& CurrentAttribute() const { return currentAttr_; }
  bool AcknowledgeMode() const { return acknowledgeMode_; }
  char16_t FillCharacter() const { return fillChar_; }
  bool FunctionKeyReturn() const { return functionKeyReturn_; }
  int32_t OptionBit() const { return optionBit_; }
  bool KeyboardLocked() const { return keyboardLocked_; }
  bool ModifyMarking() const { return modifyMarking_; }
  int32_t G0() const { return g0_; }
  int32_t G1() const { return g1_; }
  int32_t CurrentSet() const { return currentSet_; }
  char16_t LastCharacter() const { return lastChar_; }
  bool KeyGroupOn(int32_t group) const { return keyStrings_[static_cast<size_t>(group)].enabled != 0; }
  // The module's status line, whatever the host wrote on the row since.
  std::u16string_view StatusText() const { return statusRow_.Text().substr(0, kStatusColumns); }
  // The values a save writes.
  int32_t ConfiguredWidth() const { return configured_.Value(ScreenWidth); }
  int32_t ConfiguredHeight() const { return configured_.Value(ScreenHeight); }

 protected:
  const ScreenOperations& Screen() const { return screen_; }
  // A cell attribute of the module: the flags, colours 0 and 15.
  static constexpr CellAttr Attr(uint32_t flags) { return {flags, 0, 15}; }
  static constexpr CellAttr kNormal{0, 0, 15};

  // ---- cursor (prime250cursor.cpp) ---------------------------------------
  void MoveCursor(int32_t row, int32_t column);
  void MoveToStatusRow(int32_t column);
  // The column on the cursor's row, the status row too.
  void MoveToColumn(int32_t column);
  void CursorUp(int32_t count, int32_t end);
  void CursorDown(int32_t count, int32_t end);
  void CursorLeft(int32_t count, int32_t end, int32_t upEnd);
  void CursorRight(int32_t count, int32_t end, int32_t downEnd);
  void SaveCursor();
  void RestoreCursor();
  void ShowCursor(bool visible);
  void TabForward(int32_t count, bool wrap, int32_t downEnd);
  void TabBackward(int32_t count, bool wrap, int32_t upEnd);

  // ---- writing and editing (prime250writing.cpp) ---------------------------
  void WriteChar(char16_t character, bool translate);
  void RepeatLastChar(int32_t count);
  void EraseInDisplay(char16_t fill, const CellAttr& attribute, int32_t mode);
  void EraseInLine(char16_t fill, const CellAttr& attribute, int32_t mode);
  void InsertChars(int32_t count, char16_t fill, const CellAttr& attribute, int32_t extent);
  void DeleteChars(int32_t count, char16_t fill, const CellAttr& attribute, int32_t extent);
  void DeleteLines(int32_t count, char16_t fill, const CellAttr& attribute);
  void InsertLines(int32_t count, char16_t fill, const CellAttr& attribute);
  // Modify marking keeps the cells' attributes under the writes between.
  void BeginMarkedWrite() const;
  void EndMarkedWrite() const;

  // ---- size, settings and state (prime250.cpp) ------------------------------
  void SetScreenSize(int32_t rows, int32_t columns, bool onlyIfChanged);
  void UpdateScreenMode(bool custom, int32_t rows, int32_t columns);
  void ApplySettings(bool resize);
  void ResetState();
  // The set's codes over the session's display map, the map reset first;
  // nothing when the map holds that set already.
  void LoadSet(int32_t set);
  void SelectG0(int32_t set) { g0_ = set; }
  void SelectG1(int32_t set) { g1_ = set; }
  void ShiftTo(bool g1);
  void SetKeyGroup(int32_t group, bool on) { keyStrings_[static_cast<size_t>(group)].enabled = on ? 1 : 0; }
  void SetInsertMode(bool on);
  void SetFunctionKeyReturn(bool on);
  void SetRendition(uint32_t rendition) {
    rendition_ = rendition;
    currentAttr_ = Attr(rendition);
  }
  void SetFillCharacter(char16_t fill) { fillChar_ = fill; }
  void SetAcknowledgeMode(bool on) { acknowledgeMode_ = on; }
  void SetModifyMarking(bool on) { modifyMarking_ = on; }
  void SetOptionBit(int32_t bit) { optionBit_ = bit; }
  const CellAttr& FillAttribute() const { return fillAttr_; }
  // The record the cursor-visibility and cursor-shape controls change.
  CursorDetailsRecord& CursorDetails() { return cursorDetails_; }

  // ---- status line (prime250status.cpp) -------------------------------------
  void DrawStatusLine(const CellAttr& attribute);
  void SetStatusField(int32_t field, std::u16string_view text);
  void HighlightStatusField(int32_t field, const CellAttr& attribute);
  void SetKeyboardLock(bool locked, std::u16string_view text);
  void ResetStatusText();
  const CellAttr& StatusAttribute() const { return statusAttr_; }

 private:
  // Module message 8202.
  int32_t TerminalIdentityReply(void* record) const;
  // The columns of the field's run of the template, or {-1, -1}.
  static std::pair<int32_t, int32_t> FieldColumns(int32_t field);
  void WritePiece(char16_t* piece, int32_t length);

  const TKernelInterface& kernel_;
  ScreenOperations screen_;
  ModuleCharSets charSets_{CharSets()};
  std::array<DefaultKeyStringTable, kKeyGroupCount> keyStrings_;
  // The settings as the last load or configuration change left them: what
  // a save writes, while the host's and the resets' changes stay live.
  TPropertySnapshot configured_{*this};

  CursorDetailsRecord savedCursorDetails_{1, 1, 0, 0, 0};
  CursorDetailsRecord cursorDetails_{1, 1, 0, 0, 0};
  int32_t row_ = 0;
  int32_t column_ = 0;
  CellAttr currentAttr_ = kNormal;
  CellAttr statusAttr_ = kNormal;
  CellAttr statusAlertAttr_ = kNormal;
  char16_t lastChar_ = 0;
  int32_t savedRow_ = 0;
  int32_t savedColumn_ = 0;
  bool insertMode_ = false;
  uint32_t rendition_ = 0;
  uint32_t savedRendition_ = 0;
  bool acknowledgeMode_ = false;
  char16_t fillChar_ = u' ';
  CellAttr fillAttr_ = kNormal;
  bool functionKeyReturn_ = false;
  int32_t optionBit_ = 0;
  bool keyboardLocked_ = false;
  int32_t g0_ = kStandardSet;
  int32_t g1_ = kAlternateSet;
  int32_t currentSet_ = kStandardSet;
  // The set the session's display map holds, -1 when the maps changed
  // since it was loaded.
  int32_t loadedSet_ = -1;
  // The status text and its cells' attributes.
  StatusRow statusRow_;
  CellAttr lastStatusAttr_ = kNormal;
  bool modifyMarking_ = false;
  bool started_ = false;
  // A run's characters as the display map shows them.
  std::array<char16_t, 4096> shown_{};
};

}  // namespace prime250
}  // namespace ql
