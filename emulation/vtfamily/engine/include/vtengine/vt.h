// The VT engine: one emulation of the DEC VT52 to VT420 family, built into
// several modules, each described by its profile. VT holds the state every
// control function shares and the primitives they are made of (cursor
// moves, index, erase, shift, resize, text output, character sets, modes,
// resets); VTEx adds the control functions the dispatch table calls.
//
// All screen changes go to the kernel's display model through the screen
// callbacks; a callback the kernel lacks is skipped.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/cellattr.h"
#include "display/textcursor.h"
#include "emulbase/emulwrapperbase.h"
#include "vtengine/vtcharsets.h"
#include "vtengine/vtprofile.h"
#include "vtengine/vtproperties.h"

class EmulSession;
class TEmCharMap;
class TKernelInterface;

class VT : public EmulWrapperBase, public TVTProperties {
 public:
  // Module message: a custom screen size {i32 lines, i32 columns}.
  static constexpr uint32_t kMsgCustomSize = 8454;
  // Sizes the host and configuration files may ask for.
  static constexpr int32_t kMinLines = 5;
  static constexpr int32_t kMaxLines = 199;
  static constexpr int32_t kMinColumns = 12;
  static constexpr int32_t kMaxColumns = 600;

  VT(EmulSession& session, const ql::vt::VtProfile& profile);
  ~VT() override;

  const ql::vt::VtProfile& Profile() const { return profile_; }

  // ---- EmulWrapperBase ------------------------------------------------
  // Soft reset; with ResetClear the cursor shape of the last load and a
  // clear screen.
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Notify(int32_t type) override;
  // Hard reset.
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t* configFile) override;
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  void Save(const char16_t* configFile) override;
  bool HasChanged() override { return changed_; }
  std::span<TEmCharMap* const> CharMaps() override { return mapPointers_; }
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }
  void Start() override;
  void Stop() override;
  int32_t FilterChar(char16_t character, int32_t inputKind) override;
  void WriteText(const char16_t* text, int32_t count) override;
  // With local echo, what goes to the host is also shown.
  int32_t TranslateOutChar(char16_t character, int32_t source) override;
  // The kernel's cursor follows the engine's once a call's data is done.
  void EndOfHostData() override { SyncCursor(); }
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;

  // ---- state, as the control functions left it -------------------------
  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }
  int32_t Row() const { return row_; }
  int32_t Column() const { return column_; }
  int32_t RegionTop() const { return top_; }
  int32_t RegionBottom() const { return bottom_; }
  bool OriginMode() const { return originMode_; }
  bool Autowrapping() const { return autowrap_; }
  bool WrapPending() const { return wrapPending_; }
  const CellAttr& Attribute() const { return attribute_; }
  const CellAttr& DefaultAttribute() const { return defaultAttribute_; }
  bool Protecting() const { return protecting_; }
  // The protection mark of a cell (the status line is row Rows()).
  bool IsProtected(int32_t row, int32_t column) const;
  bool Multinational() const { return multinational_; }
  bool SingleShiftPending() const { return singleShift_; }
  const ql::vt::CharsetState& Charsets() const { return charsets_; }
  // The character a host code shows under the character sets in force.
  char16_t Translate(uint8_t code) const { return translation_[code]; }
  const std::u16string& NationalLanguage() const { return nationalLanguage_; }
  // The engine's map with the name, or null.
  const TEmCharMap* FindMap(std::u16string_view name) const;
  bool KeyTableEnabled(int32_t table) const;

  // Applies the settings that changed since they were last applied (the
  // screen size, clearing the screen when `clear`, the operating mode or
  // controls, the supplemental set, the keyboard modes, the host-character
  // filter and UTF-8 input).
  void ApplyProperties(bool clear);

 protected:
  enum class CursorMode { kAbsolute, kOrigin };
  enum class ShiftDirection : int32_t { kTowardStart = 2, kTowardEnd = 3 };

  struct SavedCursor {
    int32_t row = 0;
    int32_t column = 0;
    CellAttr attribute{0, 0, 7};
    bool autowrap = false;
    bool originMode = false;
    bool protecting = false;
    ql::vt::CharsetState charsets;
  };

  // The settings whose changes are applied.
  struct Snapshot {
    bool customMode = false;
    int32_t customLines = 0;
    int32_t customColumns = 0;
    int32_t lines = 0;
    int32_t columns = 0;
    int32_t suppCharSet = 0;
    int32_t operatingMode = 0;
    int32_t controlBits = 0;
    int32_t keypadApp = 0;
    int32_t cursorApp = 0;
    bool newLine = false;
    int32_t tildaEsc = 0;
  };

  const TKernelInterface& Kernel() const { return kernel_; }

  // ---- cursor ----------------------------------------------------------
  // Moves the cursor, the row clamped to the screen (absolute) or to the
  // region (origin), the column to the row's usable columns. Every move
  // ends a pending wrap. The kernel is told where the cursor is when the
  // engine returns to it (SyncCursor), not at every step.
  void MoveCursor(int32_t row, int32_t column, CursorMode mode);
  void SyncCursor();
  // Cursor addressing: in origin mode rows count from the region top.
  void AddressCursor(int32_t row, int32_t column);
  CursorMode OriginCursorMode() const { return originMode_ ? CursorMode::kOrigin : CursorMode::kAbsolute; }
  void Index();
  void ReverseIndex();
  void CarriageReturn();
  void BackSpace();
  void HorizontalTab();
  // The columns a row shows: half on a double-width row.
  int32_t UsableColumns(int32_t row) const;

  // ---- screen editing --------------------------------------------------
  CellAttr ClearAttribute() const { return ColourClear ? attribute_ : defaultAttribute_; }
  // The cells from (top, left) to (bottom, right) in reading order; a
  // selective erase keeps protected cells.
  void Erase(int32_t top, int32_t left, int32_t bottom, int32_t right, const CellAttr& attribute, bool selective);
  // Every cell of the screen holds the character, every row single width.
  void FillScreen(char16_t fill, const CellAttr& attribute);
  // Moves the cells of the stream region by `cells` toward its start or
  // end, filling with blanks in the clear attribute.
  void Shift(int32_t top, int32_t left, int32_t bottom, int32_t right, ShiftDirection direction, int32_t cells);
  void SetRegion(int32_t top, int32_t bottom);
  // Takes the size the settings give (custom or standard, clamped).
  void Resize(bool clear);
  void SetLineAttribute(int32_t row, uint8_t attribute);

  // ---- character sets ----------------------------------------------------
  void InstallCharsets();
  void SetDefaultCharsets();
  // Designates the map (null leaves Gn) as Gn and installs it where it is
  // invoked.
  void Designate(int32_t g, const TEmCharMap* map);
  // The map a designation's final character names for Gn; null for none.
  const TEmCharMap* DesignatedMap(int32_t g, char16_t final, bool set96);
  // Loads the national replacement set of the language into "HostsNational".
  const TEmCharMap* NationalSet(const char16_t* language);
  void InvokeGL(int32_t g);
  void InvokeGR(int32_t g);
  void SingleShift(int32_t g);

  // ---- modes -------------------------------------------------------------
  void SetAnsiMode(int32_t mode, bool on);
  void SetDecMode(int32_t mode, bool on);
  void SetColumns(int32_t columns, bool clear);
  void SetLines(int32_t lines);
  void SetOriginMode(bool on);
  void ApplyOperatingMode();
  void EnterVt52Mode();
  // Key tables and control bits for 7-bit or 8-bit controls.
  void UseSevenBitControls();
  void UseEightBitControls();
  void KeypadApplicationMode();
  void KeypadNumericMode();
  void EnableKeyTable(int32_t table, bool on);
  void InitialKeyTables();
  // The keypad, cursor-key, Return and function-key tables for the current
  // settings, and the keys whose strings follow settings.
  void ApplyKeyboardModes();
  void SetCursorVisible(bool visible);

  // ---- saved cursor and resets -------------------------------------------
  void SaveCursor();
  void RestoreCursor();
  void HardReset();
  void SoftReset();
  // The default attribute the kernel's window uses (message 29); 0/0/7
  // without one.
  CellAttr KernelDefaultAttribute() const;
  void TakeSnapshot();

  // Which host characters FilterChar passes unchanged, after a change of
  // the settings it reads.
  void RefreshCharacterFilter();

  int32_t rows_ = 24;
  int32_t columns_ = 80;
  int32_t top_ = 0;
  int32_t bottom_ = 23;
  int32_t row_ = 0;
  int32_t column_ = 0;
  bool originMode_ = false;
  bool autowrap_ = false;
  CellAttr attribute_{0, 0, 15};
  CellAttr defaultAttribute_{0, 0, 15};
  bool protecting_ = false;
  bool multinational_ = true;
  ql::vt::CharsetState charsets_;
  ql::PrintableTable filterPasses_{};
  // Host codes 0 to 255 as the sets in force show them.
  std::array<char16_t, 256> translation_{};
  // The cursor's look as of the last load or save.
  CursorDetailsRecord cursorDetails_{1, 1, kCursorFullBlock, 0, 0};

 private:
  // Writes up to the end of the row and wraps as autowrap says.
  void WriteTranslated(const char16_t* text, int32_t count);
  int32_t TranslateRun(const char16_t* text, int32_t count);
  void MarkProtection(int32_t row, int32_t column, int32_t count);
  void ShiftProtection(int64_t first, int64_t cells, ShiftDirection direction, int64_t by);
  void ClearProtection(int64_t first, int64_t cells);
  void ResizeProtection(int32_t rows, int32_t columns);
  void ClearScreenProtection();
  int64_t Cell(int32_t row, int32_t column) const { return int64_t{row} * columns_ + column; }
  void ResetSavedCursor();
  void ApplySuppCharSet();

  const ql::vt::VtProfile& profile_;
  const TKernelInterface& kernel_;

  std::vector<std::unique_ptr<TEmCharMap>> maps_;
  std::vector<TEmCharMap*> mapPointers_;
  std::vector<DefaultKeyStringTable> keyStrings_;

  bool wrapPending_ = false;
  bool cursorMoved_ = false;
  // Whether a row may be double width or height since the screen was last
  // wholly erased; while not, no row's line attribute need be asked for.
  bool anyWideRow_ = false;
  bool singleShift_ = false;
  bool started_ = false;

  // One mark per cell, rows + 1 (the status line) by columns; room for the
  // largest screen is taken at start so that resizes never allocate.
  std::vector<uint8_t> protection_;
  bool anyProtected_ = false;

  std::u16string nationalLanguage_ = u"English";

  SavedCursor saved_;
  Snapshot snapshot_;
  std::u16string configFile_;
  bool changed_ = false;

  // The screen properties handed to the kernel's view at start: {i32 1,
  // i32 code, 29 zero bytes, u8 7, u8 1}.
#pragma pack(push, 1)
  struct ScreenProperties {
    int32_t kind = 1;
    int32_t code = 151;
    uint8_t reserved[29] = {};
    uint8_t colours = 7;
    uint8_t flag = 1;
  };
#pragma pack(pop)
  static_assert(sizeof(ScreenProperties) == 39);
  ScreenProperties screenProperties_;

  // A text run after translation.
  std::array<char16_t, 4096> translated_{};
};
