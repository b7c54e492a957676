// The ICL 7561, a form-filling display terminal: 25 rows of 80 columns, the
// 25th the message line. The host paints protected text and input fields
// with control characters; the module keeps the form beside the kernel's
// display (term7561fields.h), mirrors its fields into the display's own
// field list, and publishes the terminal's state (keyboard open, waiting
// for the host, the host asking for the screen) to the kernel. Term7561
// holds the state and the operations on the form; Term7561Ex
// (term7561ex.h) adds the control functions and the module messages.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/cellattr.h"
#include "api/records.h"
#include "api/screenrecords.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/modulecharsets.h"
#include "emulbase/printerjob.h"
#include "emulbase/screenoperations.h"
#include "framework/propertyeventsink.h"
#include "framework/propertysnapshot.h"
#include "term7561/term7561fields.h"
#include "term7561/term7561properties.h"
#include "term7561/term7561tables.h"
#include "term7561/term7561typeahead.h"
#include "term7561/term7561validation.h"

namespace ql::term7561 {

// The terminal states the module publishes.
enum class TerminalState : int32_t { kType = 0, kReceive = 1, kSend = 2 };

// The modes ESC C sets.
struct FormModes {
  bool somFixed = false;
  bool messageLine = false;
  bool forcedSend = false;
  bool underscoreFill = false;
};

// The controls that open a field: DC1 or NAK, DC2, DC3 or ETB, DC4, FS.
enum class FieldControl : int32_t { kProtected, kArea, kInput, kPlain, kTyped };

// How a character reaches a cell: typed by the operator, from the host,
// from the kernel's data messages.
enum class WriteMode : int32_t { kTyped = 1, kHost = 2, kKernel = 3 };

class Term7561 : public EmulWrapperBase, public TEmuTerm7561Properties, public TPropertyEventSink {
 public:
  static constexpr int32_t kRows = 25;
  static constexpr int32_t kColumns = 80;
  static constexpr int32_t kCells = kRows * kColumns;
  static constexpr int32_t kMessageRow = kRows - 1;
  static constexpr int32_t kStatusWidth = 36;
  // The markers the display font shows as glyphs: the delimiters of
  // FieldMarkerType 5, the new-line marker and the control-character
  // marker; the fill placeholder and the fill character.
  static constexpr char16_t kStartGlyph = 309;
  static constexpr char16_t kEndGlyph = 334;
  static constexpr char16_t kNewLineMarker = 356;
  static constexpr char16_t kControlMarker = 337;
  static constexpr char16_t kPlaceholder = u'_';
  static constexpr char16_t kFill = u' ';

  explicit Term7561(EmulSession& session);
  ~Term7561() override;

  // ---- EmulWrapperBase -------------------------------------------------
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t, uint64_t, uint64_t) override {}
  // The kernel ended the printer's job (type 2): it is released here.
  void Notify(int32_t type) override;
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  // Writes the settings of the last load or configuration change.
  void Save(const char16_t* configFile) override;
  // Nothing marks the settings changed.
  bool HasChanged() override { return false; }
  std::span<TEmCharMap* const> CharMaps() override { return charSets_.CharMaps(); }
  void Stop() override;
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- TPropertyEventSink ---------------------------------------------
  // Readers see the four texts in the escape notation, decoded again after.
  void GroupBeforeGet() override;
  void GroupAfterGet() override;
  void GroupBeforeSet() override;
  void GroupAfterSet() override;

  // ---- state -----------------------------------------------------------
  bool Started() const { return started_; }
  ScreenPosition Cursor() const { return cursor_; }
  ScreenPosition Som() const { return som_; }
  const FormModes& Modes() const { return modes_; }
  const ShadowCell& Shadow(int32_t row, int32_t column) const { return shadow_[Index(row, column)]; }
  const ShadowCell& ShadowAt(int32_t position) const { return shadow_[static_cast<size_t>(position)]; }
  const FieldList& Fields() const { return fields_; }
  const FormField* CurrentField() const { return current_; }
  int32_t NewLineColumn(int32_t row) const { return newLineColumns_[static_cast<size_t>(row)]; }
  int32_t PendingScroll() const { return pendingScroll_; }
  char16_t StartDelimiter() const { return startDelimiter_; }
  char16_t EndDelimiter() const { return endDelimiter_; }
  const CellAttr& SomMarker() const { return somMarker_; }
  TerminalState State() const { return state_; }
  TerminalState PendingState() const { return pending_; }
  bool KeyboardLocked() const { return locked_; }
  // The texts a transmission and a single character are framed with.
  const std::u16string& SendStart() const { return UseSessionSendStrs ? SendStartStr : defaultSendStart_; }
  const std::u16string& SendEnd() const { return UseSessionSendStrs ? SendEndStr : defaultSendEnd_; }
  const std::u16string& SingleCharStart() const {
    return UseSessionSingCharStrs ? SingCharStartStr : defaultSingleStart_;
  }
  const std::u16string& SingleCharEnd() const { return UseSessionSingCharStrs ? SingCharEndStr : defaultSingleEnd_; }

  // What is wrong with the form (the list's order, a cell outside the
  // field it names), empty when it is sound.
  std::string FormProblem() const;
  // The fields the display should hold, in order.
  std::vector<DisplayFieldImage> ExpectedDisplayFields() const;

  // ---- positions -----------------------------------------------------------
  static int32_t Index(int32_t row, int32_t column) { return row * kColumns + column; }
  static int32_t Position(ScreenPosition at) { return Index(at.row, at.column); }
  static ScreenPosition At(int32_t position) { return {position / kColumns, position % kColumns}; }
  // A field's start as a stream position: -1 for the base field.
  static int32_t Start(const FormField& field) { return field.row < 0 ? -1 : Index(field.row, field.column); }
  // The last cell a field covers: the cell before the next field's start,
  // the screen's last after the last field.
  static int32_t End(const FormField& field) { return field.next->row < 0 ? kCells - 1 : Start(*field.next) - 1; }
  // A cell as it stands: its template while it waits.
  const ShadowCell& CellAt(int32_t position) const {
    if (tailField_ && position >= tailFrom_ && position <= End(*tailField_)) return tailField_->templ;
    if (!writtenRuns_.empty() && position >= writtenRuns_.front().first && position <= writtenRuns_.back().last)
      if (const FormField* field = WrittenRunField(position)) return field->templ;
    return shadow_[static_cast<size_t>(position)];
  }
  // The field a cell belongs to (also while its template waits).
  FormField* Covering(int32_t position) const { return CellAt(position).field; }

  // ---- the display's fields -------------------------------------------------
  // The display learns of the fields opened in a block of host data when it
  // next reads or changes its fields, when the cursor is synced or when the
  // block ends: a form painted and cleared again in one block never reaches
  // it (see InsertDisplayField). Every other field message, a box, the
  // kernel's messages, a transmission and the terminal's state told (which
  // what watches it may follow with a read) send those waiting first.
  void SendWaitingDisplayFields() {
    if (!waitingDisplayFields_.empty()) SendWaitingDisplayFieldsNow();
  }

  // ---- the cursor -------------------------------------------------------------
  // Refused (false) outside the screen. The display's cursor follows at
  // SyncCursor: once a block of host data, a message or a key is done; the
  // display's fields, which its cursor reads, are sent first.
  bool MoveCursor(int32_t row, int32_t column);
  void SyncCursor();
  void CursorRight();
  void CursorLeft();
  void CursorUp();
  void CursorDown();

  // ---- writing ----------------------------------------------------------------
  // One character at the cursor, with the cell to store or the cell's own,
  // the cursor one position on.
  // Whether the cells after it were re-attributed (a field whose delimiter
  // it overwrote went).
  bool WriteOne(char16_t character, const ShadowCell* cell, WriteMode mode);
  // The host's text: each character through the display map, a control
  // character as the control-character marker.
  void WriteHostText(const char16_t* text, int32_t count);
  // The kernel's data at the cursor (8426, 8428): delimiter cells skipped,
  // or the writing stops at the first; the attributes, when given, stored.
  void WriteKernelData(const char16_t* text, const CellAttr* attributes, int32_t count, bool stopAtDelimiter);

  // ---- fields -----------------------------------------------------------------
  // The field a control opens at the cursor; FS takes the field's type
  // from its character.
  void OpenField(FieldControl control, char16_t parameter = 0);
  // The cells from `from` to the end of `covering` take its template, and
  // the display their attribute. A field's re-attributed cells reach to
  // the screen's end when it is the last: painting a form would rewrite
  // the rest of the screen at every field. So the cells of the range wait
  // (the tail) until something reads or writes them, or the host's data
  // ends. Host text written over the tail shows at once, and its cells
  // wait on in the shadow (the written runs) while they keep the template:
  // a form's text is stored once, when the host's data ends, or never when
  // the screen is cleared first.
  void Reattribute(int32_t from, FormField* covering) { Reattribute(from, covering, End(*covering)); }
  // The same with the covering field's last cell known. Mostly (a form
  // painted field by field) no other cells wait, no written run reaches the
  // range and neither the SOM nor a new-line column lies in it: the range
  // becomes the tail at once.
  void Reattribute(int32_t from, FormField* covering, int32_t last) {
    if (from > last) return;
    const int32_t som = Position(som_);
    if (!tailField_ && !newLineColumnsSet_ && (som < from || som > last) && !RunsReach(from, last)) {
      BeginTail(covering, from, false);
      return;
    }
    ReattributeSettling(from, covering, last);
  }
  // The waiting cells up to `position` (all of them, and every written run
  // that begins there or before) take their template. A tail is never left
  // empty, so one that begins after `position` has nothing to settle.
  void SettleTail(int32_t position) {
    SettleUnwritten(position);
    if (!writtenRuns_.empty() && position >= writtenRuns_.front().first) SettleWrittenRuns(position);
  }
  void SettleTail() { SettleTail(kCells - 1); }

  // ---- the screen ---------------------------------------------------------------
  // LF: the rest of the row erased, the fields that start there deleted,
  // the cursor to the next row's first column.
  void NewLine();
  // Only the base field; cursor and SOM home; the screen blank.
  void ClearScreenAndFields();
  void ClearNewLineColumns() {
    newLineColumns_.fill(-1);
    newLineColumnsSet_ = false;
  }
  void ResetModes() { modes_ = FormModes{}; }
  void SetModes(const FormModes& modes) { modes_ = modes; }
  // The screen up by `rows` rows, its fields with it.
  void ScrollUp(int32_t rows);
  // ESC 9: one more row to scroll before the next character.
  void AddPendingScroll();
  void RunPendingScroll();
  void MoveSom(ScreenPosition to);
  // The marker drawn again after the cells were rewritten: gone from every
  // other cell, at the SOM over the cell's attribute.
  void RedrawSom();
  // The marker at the SOM alone, on a screen that shows it nowhere else.
  void DrawSomMarker();
  // The message line as a protected field of its own, blank.
  void ClearMessageLine();
  // A message written on the message line from its second column,
  // characters only.
  void WriteMessage(std::u16string_view text, int32_t column = 1);

  // ---- the terminal's state ------------------------------------------------------
  // The state stored, its variable and status field set.
  void Publish(TerminalState state);
  void SetPendingState(TerminalState state) { pending_ = state; }
  // The keyboard locked or opened, the display told with the old state.
  void LockKeyboard(bool locked);
  // After a transmission: the keyboard locked and "RECV", with the lock
  // enabled.
  void AwaitHost();
  // 8434: the flag alone.
  void SetKeyboardFlag(bool locked) { locked_ = locked; }
  // ETX: the pending state in force.
  void ApplyPendingState();
  // The screen from the SOM to the cursor to the host, framed (Send, Force
  // Send, ESC 4).
  void Transmit();
  // Send: the input fields from the SOM's to the cursor's validated, the
  // screen transmitted when they all passed.
  void Send();
  // The cursor to the next or previous input field, once the field it
  // leaves passed.
  void NextField();
  void PrevField();
  // Backspace: a space in the cell before the cursor, unless protected.
  void Backspace();
  // ---- local editing (term7561editing.cpp) --------------------------------
  // The cursor's field on the cursor's row: its first and last columns.
  struct Extent {
    int32_t first;
    int32_t last;
  };
  Extent FieldExtentOnRow() const;
  // Delete (false) or Insert (true) one character within the extent.
  void ShiftCharacter(bool insert);
  enum class EraseKind { kLine, kLineFromCursor, kField, kFieldFromCursor };
  void EraseStretch(EraseKind kind);
  enum class ExtentMove { kFirstNonSpace, kAfterLastNonSpace, kForwardWord, kBackwardWord };
  // Delete Line, Insert Line (from the field's first column on the row),
  // Delete 80 chars, Insert 80 chars (from the cursor), to the field's end.
  enum class LineOperation { kDeleteLine, kInsertLine, kDelete80, kInsert80 };
  void ShiftLines(LineOperation operation);
  // Del (non) spaces: the run of blanks or of text at the cursor closed up.
  void DeleteRun();
  // Sel Clear From Cur: the field from the cursor and every input field
  // after it blank.
  void SelectiveClear();
  void MoveInExtent(ExtentMove move);
  // The row ended at the cursor: the new-line marker, the rest of the row
  // blank, the cursor to the next row.
  void TypedNewLine();
  // The cell after a field's delimiter.
  static int32_t FirstCell(const FormField& field);
  // Typing and most editing keys: protected, or right of the row's
  // new-line column (the cells settled).
  bool RefusesTyping(int32_t position) const;
  // Whether the field passed its type's checks; on failure the cursor goes
  // to the error when told.
  bool ValidateField(FormField& field, bool moveCursor);
  const Accumulator& AccumulatorAt(int32_t which) const { return accumulators_[static_cast<size_t>(which - 1)]; }
  bool ErrorFlag() const { return errorFlag_; }
  // The cells from `from` up to `to` (excluded) to the printer, a
  // character at a time, CR LF after each row's last cell; `replayed` when
  // the key came from the type-ahead replay.
  void Print(int32_t from, int32_t to, bool replayed);
  // Send Single Char: the character between its two texts.
  void SendSingleCharacter(char16_t character);
  void FullReset();
  void ApplySettings();

 protected:
  const ScreenOperations& Screen() const { return screen_; }
  // The start's steps up to the reset; false when the module's memory
  // could not be had (the box was shown).
  bool StartTerminal();
  // HT, VT and LF: the field under the cursor takes the host's text.
  void SetCurrentToCursorField() { current_ = Covering(Position(cursor_)); }
  void SetCursor(int32_t position);

  EmulSession& session_;
  ScreenOperations screen_;
  ModuleCharSets charSets_{CharSets()};
  // The settings as the last load or configuration change left them: what
  // a save writes.
  TPropertySnapshot configured_{*this};
  bool started_ = false;
  CursorDetailsRecord cursorDetailsAtLoad_{1, 1, 0, 0, 0};

 private:
  // The display's field for a field of the list, and its removal.
  void InsertDisplayField(const FormField& field);
  // A field starting at `at` with the display's field and visual
  // attributes: its message waits, in the order the fields came, until
  // SendWaitingDisplayFields; a clear of the whole screen drops those
  // waiting, whose fields it clears from the display.
  void InsertDisplayField(ScreenPosition at, uint32_t fieldAttribute, uint32_t visualAttribute) {
    waitingDisplayFields_.push_back({at.row, at.column, fieldAttribute, visualAttribute});
  }
  void SendWaitingDisplayFieldsNow();
  void DeleteDisplayField(const FormField& field);
  // Out of the list (and, unless `quietly`, out of the display's list); the
  // current field steps back to the one before.
  void RemoveField(FormField* field, bool quietly = false);
  // Rows with a new-line column from `first` to `last` lose it, each marker
  // rewritten as a space.
  void ClearNewLineColumns(int32_t first, int32_t last);
  void FillWithTemplate(int32_t first, int32_t last, const ShadowCell& templ);
  // The cells from `from` to the end of `field` wait for its template.
  void BeginTail(FormField* field, int32_t from, bool shown) {
    tailField_ = field;
    tailFrom_ = from;
    tailShown_ = shown;
  }
  // Reattribute where cells wait, runs or the SOM lie in the way, or rows
  // have new-line columns: those settled, dropped or redrawn first.
  void ReattributeSettling(int32_t from, FormField* covering, int32_t last);
  // The tail's cells up to `position` take their template; the written
  // runs wait on.
  void SettleUnwritten(int32_t position) {
    if (tailField_ && position >= tailFrom_) SettleTailTo(position);
  }
  void SettleUnwritten() { SettleUnwritten(kCells - 1); }
  void SettleTailTo(int32_t position);
  // The field whose template a cell of a written run waits for, null for a
  // cell in none.
  const FormField* WrittenRunField(int32_t position) const;
  // Cells of the tail the host's text was just written over: mostly the
  // next run along the screen, often the same field's.
  void AddWrittenRun(FormField* field, int32_t first, int32_t last) {
    if (writtenRuns_.empty() || writtenRuns_.back().last < first) {
      if (!writtenRuns_.empty() && writtenRuns_.back().field == field && writtenRuns_.back().last + 1 == first) {
        writtenRuns_.back().last = last;
        return;
      }
      // Made in place: a run made on the stack and copied whole would wait
      // for its pieces.
      writtenRuns_.emplace_back(field, first, last);
      return;
    }
    InsertWrittenRun(field, first, last);
  }
  // One that goes before others.
  void InsertWrittenRun(FormField* field, int32_t first, int32_t last);
  // The written runs that begin at `position` or before take their
  // template.
  void SettleWrittenRuns(int32_t position);
  // Those of a field that leaves the list.
  void SettleWrittenRunsOf(const FormField* field);
  // The cells from `first` to the end of a field, `last`, are about to be
  // stored whole: no run waits there any more. Mostly no run reaches them.
  void DropWrittenRuns(int32_t first, int32_t last) {
    if (RunsReach(first, last)) DropOverlappingRuns(first, last);
  }
  // Whether a written run may hold a cell from `first` to `last`.
  bool RunsReach(int32_t first, int32_t last) const {
    return !writtenRuns_.empty() && first <= writtenRuns_.back().last && last >= writtenRuns_.front().first;
  }
  void DropOverlappingRuns(int32_t first, int32_t last);
  // The tail's first cell, when it is `position`, takes the template in the
  // shadow alone: the caller writes the display's cell whole.
  void SettleTailInShadow(int32_t position);
  // The cells take the template on the display too; the SOM marker drawn
  // again when it lies among them.
  void ApplyTemplate(int32_t first, int32_t last, const ShadowCell& templ, bool onDisplay);
  // The character on the display at the cursor (with the SOM's marker
  // there), the row's new-line column gone unless it is the new-line
  // marker, the cursor one position on.
  void ShowAtCursor(char16_t character, const CellAttr& attribute);
  // A run of host text that stays on the cursor's row, in one attribute,
  // over cells that are neither delimiters nor the SOM nor a new-line
  // column: written at once; answers how many characters it took.
  // `printableAscii`: every character of the text lies in 0x20 to 0x7E.
  int32_t WriteHostRun(const char16_t* text, int32_t count, bool printableAscii);
  // Such a run from the tail's first cell, on a screen without new-line
  // columns.
  int32_t WriteTailRun(const char16_t* text, int32_t count, bool printableAscii);
  // What each code shows in a run of host text: as the display map shows
  // it, 0 for a control; made again after the map changed, with whether
  // every code from 0x20 to 0x9F shows something (runImagesShowAll_).
  const std::array<char16_t, 256>& RunImages();
  void SetIntegerVariable(SessionVarRecord& variable, int32_t value);
  void DecodeTexts();
  void ShowFieldError(uint8_t type, std::u16string_view error);
  // Types 15 to 20: the field's number added to or checked against its
  // accumulator.
  void CheckNumber(const FormField& field, std::u16string_view characters, uint32_t& errors);
  // What editing fills with: '_' in underscore-fill mode, else a space.
  char16_t EditFill() const;
  void MarkPlaceholders(int32_t first, int32_t last);
  // In underscore-fill mode the shadow moves as the cells did, the cells
  // left behind marked as placeholders.
  void ShiftShadow(int32_t first, int32_t last, int32_t cells, bool towardEnd);
  // The cursor cell's attribute, underlined in underscore-fill mode.
  CellAttr EditAttribute(int32_t at) const;
  // A field that passed in underscore-fill mode loses its placeholders.
  void ClearPlaceholders(int32_t first, int32_t last);
  // A field's record could not be had: the box, and nothing changes.
  void ShowAllocationError();

  FieldList fields_;
  std::vector<ShadowCell> shadow_;
  FormField* current_ = nullptr;
  CellAttr somMarker_{kCellMessageStart, 0, 15};
  ScreenPosition cursor_;
  bool cursorMoved_ = false;
  ScreenPosition som_;
  FormModes modes_;
  std::array<int32_t, kRows> newLineColumns_{};
  // False while no row has a new-line column (typing one sets it).
  bool newLineColumnsSet_ = false;
  int32_t pendingScroll_ = 0;
  char16_t startDelimiter_ = kStartGlyph;
  char16_t endDelimiter_ = kEndGlyph;
  std::u16string defaultSendStart_;
  std::u16string defaultSendEnd_ = u"\r";
  std::u16string defaultSingleStart_ = u"\x1b";
  std::u16string defaultSingleEnd_ = u"\r";
  std::array<char16_t, kColumns> run_{};
  std::array<char16_t, 256> runImages_{};
  uint32_t runImagesVersion_ = 0;
  bool runImagesMade_ = false;
  bool runImagesShowAll_ = false;
  // The tail: the cells from tailFrom_ to the end of tailField_ wait for
  // its template.
  FormField* tailField_ = nullptr;
  int32_t tailFrom_ = 0;
  // The display shows the template's attribute there already.
  bool tailShown_ = false;
  // Cells host text was written over while they waited in the tail: the
  // display shows them, the shadow waits for the field's template (which
  // never changes while the field is listed). In screen order, apart from
  // each other and from the tail, each within its field (a field opened
  // among a run's cells cuts it); room for one a cell is kept from the
  // start.
  struct WrittenRun {
    FormField* field;
    int32_t first;
    int32_t last;
  };
  std::vector<WrittenRun> writtenRuns_;
  // The display's fields whose insert messages wait; room for one a field
  // record is kept from the start (a removal sends them).
  struct WaitingDisplayField {
    int32_t row;
    int32_t column;
    uint32_t fieldAttribute;
    uint32_t visualAttribute;
  };
  std::vector<WaitingDisplayField> waitingDisplayFields_;

  // The terminal's state and where it is published.
  TerminalState pending_ = TerminalState::kType;
  TerminalState state_ = TerminalState::kType;
  bool locked_ = false;
  std::array<Accumulator, 3> accumulators_{};
  PrinterJob printer_;
  int32_t printNesting_ = 0;

 protected:
  // Keys kept while the host holds the keyboard; in use with the lock and a
  // size above 0.
  TypeAhead typeAhead_;
  bool TypeAheadInUse() const { return EnableKeyboardLock && TypeAheadBufferSize > 0; }
  bool errorFlag_ = false;
  SessionVarRecord stateVariable_{};
  int64_t statusField_ = 0;
  bool statusRegistered_ = false;
  std::u16string transmission_;
};

}  // namespace ql::term7561
