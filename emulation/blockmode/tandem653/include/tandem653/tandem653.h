// The Tandem 6530 block-mode terminal: Tandem653Em holds the terminal's
// state over its block-mode store (one memory of pages, a display window
// and a spare window for the page the host writes to), its settings and
// its status line, and brings it into a defined state: the resets, the
// switch between conversational and block mode, the layout of a screen
// format and page count, the application of the settings. Tandem653EmEx
// (tandem653ex.h) adds the module's tables, its start and stop and what
// the host and the keyboard drive.
//
// The terminal is in one of two modes: conversational (Mode 0, host table
// 0, cursor-movement modes 2) or block (Mode 1, host table 1, modes 3),
// which has a protect submode for the fields the host defines.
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
#include "blockstore/screenbuffer.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/keys.h"
#include "framework/propertyeventsink.h"
#include "tandem653/hostdownload.h"
#include "tandem653/tandem653properties.h"
#include "tandem653/tandemcolourmap.h"

namespace ql::tandem {

class Tandem653Em : public EmulWrapperBase, public Tandem653Properties, public TPropertyEventSink {
 public:
  // What ResetTerminal does.
  static constexpr int32_t kResetStart = 0;
  static constexpr int32_t kResetEmulation = 1;
  static constexpr int32_t kResetToConversational = 2;
  static constexpr int32_t kResetToBlock = 3;
  static constexpr int32_t kResetSoft = 4;
  // ClearTerminal's flags: reload the character classes and lay the fields
  // out again; the host's re-initialisation (no effect of its own); keep
  // page 1.
  static constexpr int32_t kClearRelayout = 1;
  static constexpr int32_t kClearFromHost = 4;
  static constexpr int32_t kClearKeepFirstPage = 8;
  // The page counts the memory is laid out for: at least one, at most the
  // host's limit; the count a reset sets.
  static constexpr int32_t kFewestPages = 1;
  static constexpr int32_t kMostPages = 20;
  static constexpr int32_t kResetPages = 10;
  static constexpr int32_t kResetBellColumn = 70;
  // The cursor-movement modes the text writer and the cursor commands pass
  // to the store.
  static constexpr int32_t kConversationalMoves = 2;
  static constexpr int32_t kBlockMoves = 3;
  // The status line's buffers: message text and attributes, status word.
  static constexpr size_t kStatusCells = 115;
  static constexpr size_t kStatusWordLength = 15;
  // One class byte per character 32 to 127.
  static constexpr size_t kCharClassCount = 96;

  explicit Tandem653Em(EmulSession& session);
  ~Tandem653Em() override;

  // ---- EmulWrapperBase ------------------------------------------------------
  // The emulation reset.
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // The page cleared to blanks in the current attribute, the cursor home.
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Notify(int32_t) override {}
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // The settings are read in AfterLoad.
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  void Save(const char16_t* configFile) override;
  // The module keeps no unsaved changes.
  bool HasChanged() override { return false; }
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }
  // The character sets ("Charmaps") and languages ("LanguageName") the
  // configuration dialogs offer.
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink -----------------------------------------------------
  // The live colour map into "Colour Mapping Table".
  void GroupBeforeGet() override;
  // "Colour Mapping Table" into the live colour map, the page count held
  // to its range, then the settings applied.
  void GroupAfterSet() override;

  // ---- module messages ----------------------------------------------------------
  // 8202: a TerminalInfoRecord of 528 bytes or more gets "TN6530-8" in an
  // empty name list (which also turns telnet framing on), the window's rows
  // and the screen's columns when its rows are 0, kind 1 for kind 0.
  int32_t FillTerminalInfo(void* record);
  // 8206: the session's colours again (ReloadColours).
  int32_t ReloadColours();
  // 8403: an EmSetCursorRequest's 1-based row and column.
  int32_t SetCursorFromKernel(void* record);
  // 8441: the prompt box's text to the host as it stands; it is not kept.
  int32_t SendPromptText(void* record);

  // ---- resets, modes and layout (tandem653resets.cpp, tandem653layout.cpp) ------
  void ResetTerminal(int32_t kind);
  // Everything but the settings back to the terminal's start; with
  // resetFormat the store is laid out afresh.
  void InitialiseTerminal(bool resetFormat);
  // Formats 1 25 x 40, 2 28 x 132, 3 28 x 66, any other 25 x 80; pages of
  // rows - 1 lines, the last row the status line.
  void SetScreenFormat(int32_t format, int32_t pages);
  // The layout, mode, duplex and insert mode the settings ask for.
  void ApplyConfiguration();
  // From conversational mode only.
  void EnterBlockMode();
  void EnterConversationalMode();
  // The block-mode initialisation (kClear… flags).
  void ClearTerminal(int32_t flags);
  // The Program Reset key: the terminal's own settings, then a soft reset.
  void ProgramReset();
  void SoftReset();
  void LockKeyboard();
  void UnlockKeyboard();
  // Every field dropped, each page's implicit fields defined again.
  void RelayoutPages();
  // A host load under way ends: the host's next character is parsed again.
  void EndDownload();
  bool InBlockMode() const { return Mode == kBlock; }

  // ---- the status line (tandem653status.cpp) -------------------------------------
  // Row rows - 1: the message field at columns 1 to columns - 18, the status
  // word at column columns - 16.
  void SetStatusGeometry(int32_t rows, int32_t columns);
  // The buffers blank: the message field in the status attribute.
  void ClearStatusLine();
  // The message field from a text in which ESC "6" and a Tandem attribute
  // character changes the attribute of the cells that follow; shown.
  void WriteStatusMessage(std::u16string_view text);
  // "KBD LOCKED", "CONV", "INSERT MODE" or "BLOCK" while ShowStatusField,
  // else nothing; shown.
  void UpdateStatusWord();
  void RedrawStatusLine();
  // The message field's attribute cells in the status attribute, the rest
  // in the current attribute.
  void RecolourStatusLine();
  // Flags 16 with the colours of the current attribute.
  CellAttr StatusAttribute() const;

  // ---- the terminal's state -------------------------------------------------------
  // The session's block-mode store; its telnet flag follows the Telnet
  // setting.
  block::BlockScreenBuffer store;
  // The mode ApplyConfiguration enforces.
  int32_t requestedMode = kConversational;
  // ScreenFormat values; currentFormat is -1 until the first layout.
  int32_t requestedFormat = kFormat25x80;
  int32_t currentFormat = -1;
  int32_t currentPages = 0;
  // For erasing and new text.
  CellAttr currentAttribute = kBlankAttr;
  // Made by the first InitialiseTerminal and shared by the store's windows.
  std::shared_ptr<TandemColourMap> colourMap;
  bool halfDuplexActive = false;
  bool protectSubmode = false;
  bool keyboardLocked = false;
  bool insertActive = false;
  // From STX to EOT.
  bool hostBlockActive = false;
  // Host characters still to be dropped unread: the one after STX, the
  // block check after ETX, the status data of ESC "-" ... "t".
  int32_t hostCharsToDrop = 0;
  bool extendedColours = false;
  // The store's current window is displayWindow (else spareWindow).
  bool displaySelected = false;
  // The store's two window slots: the one shown and the one that writes to
  // a page not shown.
  int32_t displayWindow = -1;
  int32_t spareWindow = -1;
  // The page shown (0: a blank screen) and the page host data goes to.
  int32_t displayPage = 1;
  int32_t writePage = 1;
  // What the host's configuration write sets and its read reports.
  int32_t configL = 0;
  int32_t configU = 0;
  int32_t cursorShape = 0;
  bool cursorBlink = false;
  int32_t moveModeA = kConversationalMoves;
  int32_t moveModeB = kConversationalMoves;
  // The cursor of each page, index 0 unused.
  std::vector<block::CellPosition> pagePositions;
  // The display's cursor as the last load found it.
  CursorDetailsRecord savedCursorDetails{};
  // The load the host sends after ESC u, ESC r or ESC "-" 0 ... "q".
  HostDownload download;
  // The character classes of characters 32 to 127 (a bit per class) the
  // terminal starts with, and those in force.
  std::array<uint8_t, kCharClassCount> defaultCharClasses{};
  std::array<uint8_t, kCharClassCount> charClasses{};
  // The status line: its row (0: none), the message field's width and the
  // status word's column; the message's characters and attributes and the
  // status word.
  int32_t statusRow = 0;
  int32_t messageWidth = 0;
  int32_t statusColumn = 0;
  std::array<char16_t, kStatusCells> statusText{};
  std::array<CellAttr, kStatusCells> statusAttributes{};
  std::array<char16_t, kStatusWordLength> statusWord{};

 protected:
  // Between Start and Stop: the store is configured, and a change of the
  // settings is applied at once.
  bool started_ = false;

 private:
  // The page count held to kFewestPages..kMostPages.
  void HoldPageCount();
  // The first layout of a format: the memory and both windows made.
  bool LayOutFirst(int32_t rows, int32_t columns, int32_t pages);
  // A later layout: the memory resized and cleared; false (and the bell)
  // when it cannot be had.
  bool Relayout(int32_t rows, int32_t columns, int32_t pages);
  // Both windows show and write page 1.
  void ShowFirstPage();
  // "Colour Mapping Table" of the configuration's section, empty when there
  // is none.
  std::u16string StoredColourTable() const;
  // The default character classes.
  void BuildCharClasses();

  std::array<DefaultKeyStringTable, 1> keyStrings_;
  // Set until the first InitialiseTerminal has laid the store out.
  bool resetFormatPending_ = true;
  std::u16string charMapList_;
  std::u16string languageList_;
};

}  // namespace ql::tandem
