// The Wyse control functions: one member per built entry of the dispatch
// table (see wysesequences.h), those that read character parameters taking
// the sequence's parameter record, each acting through the terminal's
// primitives.
#pragma once

#include <vector>

#include "emulbase/controlparameters.h"
#include "emulbase/delimitedtext.h"
#include "emulbase/statusrow.h"
#include "emulbase/keys.h"
#include "wyse/wyse.h"

namespace ql::wyse {

// The character parameter i of a sequence (its code), 0 when absent.
inline char16_t CharParameter(const ControlParameters& parameters, size_t i) {
  return i < parameters.records.size() ? static_cast<char16_t>(parameters.records[i].value) : char16_t{0};
}

// The key a programmable code names (ESC z c, ESC Z 0 c ...); 0 for none.
int32_t ProgrammableKey(char16_t code);

class WyseEx : public Wyse {
 public:
  explicit WyseEx(EmulSession& session) : Wyse(session) {}

  // Identification and personalities.
  // ESC SP: the identification text to the host.
  void OnSendIdentity();
  // ESC ~ " / 4 / @.
  void OnPersonality(const ControlParameters& parameters);

  // Line feeds at the last line: ESC N back to the top, ESC O scroll (the
  // cursor keeps looping while protect mode is on).
  void OnScrollLoop() { ScrollMode = scrollMode_ = kScrollLoop; }
  void OnScrollScroll() {
    ScrollMode = kScrollScroll;
    if (!protectMode_) scrollMode_ = kScrollScroll;
  }

  // Character sets (the ESC c controls are Wyse 60 and 350 only).
  // ESC c @ bank set.
  void OnLoadFontBank(const ControlParameters& parameters);
  // ESC c B x, ESC c C x.
  void OnSelectBank(const ControlParameters& parameters);
  // ESC c D, ESC c E.
  void OnShiftBank(const ControlParameters& parameters);
  // ESC H STX, ESC H ETX, ESC H c.
  void OnGraphicsCharacter(const ControlParameters& parameters);
  // ESC c with c below SP writes c + 0x20 of the graphics overlay; other
  // characters no sequence starts with are dropped.
  void OnEscapeCharacter(const ControlParameters& parameters);

  // Cursor movement and tab stops.
  void OnBackspace();
  void OnTab();
  void OnBackTab();
  // LF and ETB; copy print also prints it.
  void OnLineFeed();
  void OnCursorUp() { CursorUp(1, kWrapAround); }
  void OnCursorRight() { CursorRight(1, kWrapNextLine, scrollMode_); }
  void OnCarriageReturn();
  void OnUnitSeparator();
  void OnHome() { MoveCursorTo(0, 0); }
  // SYN: down a line, stopping at the last (Wyse 60 and 350).
  void OnSynchronous();
  void OnReverseLineFeed() { CursorUp(1, scrollMode_ == kWrapScroll ? kWrapScroll : kWrapStop); }
  // ESC = r c, ESC a n R m C, ESC [ r.
  void OnAddressCursor(const ControlParameters& parameters);
  void OnAddressCursorDecimal(const ControlParameters& parameters);
  void OnAddressRow(const ControlParameters& parameters);
  // ESC 0, ESC 1, ESC 2.
  void OnTabStops(const ControlParameters& parameters);
  // ESC grave H locks the cursor's line, ESC grave I unlocks every line.
  void OnLineLock(const ControlParameters& parameters);

  // Clearing, erasing, insertion and deletion.
  // SUB, ESC ;, ESC :, ESC . c.
  void OnClearScreen(const ControlParameters& parameters);
  void OnClearAll() { ClearScreenAndModes(); }
  // ESC + clears every cell, ESC , protects every cell.
  void OnClearUnprotected(const ControlParameters& parameters);
  // ESC T, ESC t: to the end of the line; ESC Y, ESC y: of the page.
  void OnEraseLine(const ControlParameters& parameters);
  void OnErasePage(const ControlParameters& parameters);
  void OnInsertLine();
  void OnDeleteLine();
  void OnInsertCharacter() { InsertChars(1, u' ', embedAttr_, 0, kCodeProtected); }
  void OnDeleteCharacter() { DeleteChars(1, u' ', 0); }
  // ESC c L, ESC c O / ESC c P, ESC c Q / ESC c R, ESC c S.
  void OnEraseLineUnprotected(const ControlParameters& parameters);
  void OnErasePageToProtected(const ControlParameters& parameters);
  void OnEraseLineToProtected(const ControlParameters& parameters);
  // ESC c I c, ESC c K.
  void OnFillColumn(const ControlParameters& parameters);
  // ESC c M inserts, ESC c J deletes a cell in every line's cursor column.
  void OnColumnCell(const ControlParameters& parameters);
  // ESC c F (protect-aware) and ESC c H (every cell): a rectangle filled.
  void OnFillRectangle(const ControlParameters& parameters);
  void OnFillRectangleAll(const ControlParameters& parameters);
  // ESC c G to a corner, ESC c N of a width and height.
  void OnDrawBox(const ControlParameters& parameters);
  void OnDrawSizedBox(const ControlParameters& parameters);

  // Attributes, protection and the cursor's look.
  void OnEmbeddedAttribute(const ControlParameters& parameters);
  void OnClearToAttribute(const ControlParameters& parameters);
  // ESC A 0 to 3.
  void OnFieldAttribute(const ControlParameters& parameters);
  void OnAttributeExtent(const ControlParameters& parameters);
  void OnProtectModeOn();
  void OnProtectModeOff();
  // ESC ) on, ESC ( off.
  void OnWriteProtect(const ControlParameters& parameters);
  // ESC grave 6, 7, A to G.
  void OnWriteProtectAttribute(const ControlParameters& parameters);
  void OnProtectColumn();
  void OnReverseScreen(const ControlParameters& parameters);
  void OnCursorAppearance(const ControlParameters& parameters);
  // ESC q on, ESC r off.
  void OnInsertMode(const ControlParameters& parameters);
  // ESC d . stops at the right margin, ESC d / wraps.
  void OnAutowrapMode(const ControlParameters& parameters);

  // Pages, windows and sizes.
  // ESC - p r c, ESC w @ p r c.
  void OnPageAddress(const ControlParameters& parameters);
  void OnSelectPage(const ControlParameters& parameters);
  // ESC J back, ESC K forward (or the other window).
  void OnPageBackForward(const ControlParameters& parameters);
  void OnSelectWindow0();
  void OnSelectWindow1();
  void OnScrollWindowUp();
  void OnScrollWindowDown();
  // ESC w G, H, I: layouts 1, 2, 4; ESC w J: layout 0.
  void OnPageLayout(const ControlParameters& parameters);
  void OnPageLayout0();
  void OnAutoPage(const ControlParameters& parameters);
  // ESC x 0 and ESC x @.
  void OnSplitOff(const ControlParameters& parameters);
  // ESC x 1 r, ESC x 3 r (page memory reset) and ESC x A r, ESC x C r.
  void OnSplitOn(const ControlParameters& parameters);
  void OnSplitOnKeep(const ControlParameters& parameters);
  void OnSplitDown();
  void OnSplitUp();
  // ESC grave : and ESC grave ;.
  void OnWidth(const ControlParameters& parameters);
  void OnWidth80();
  // ESC e ( ) * +.
  void OnHeight(const ControlParameters& parameters);
  void OnWidthChangeClear(const ControlParameters& parameters);

  // Cursor and page reports (replies with the reply tag).
  // ESC ?: the page line and column, each + 32, then CR.
  void OnReportCursor();
  // ESC /: the active window (split screen) or page digit, then the cursor.
  void OnReportPage();
  // ESC w grave: the page digit, then the cursor.
  void OnReportPageCursor();
  // ESC b: "lllRcccC", one-based, at least three digits each.
  void OnReportCursorDecimal();
  // ESC M: the character of the cursor cell, untranslated.
  void OnSendCharacter();

  // Transmissions of screen text.
  // The text of the page cells `first` to `last` (cell numbers of the
  // current page, both included) sent raw, as protect mode and
  // `unprotectedOnly` choose; with protect mode off the cursor then goes to
  // column 0 of the next line.
  void SendRegion(int32_t first, int32_t last, bool unprotectedOnly);
  // ESC 4 / ESC 6: the cursor line up to the cursor; ESC 5 / ESC 7: the
  // page up to the cursor (4 and 5 unprotected cells only).
  void OnSendLine(bool unprotectedOnly);
  void OnSendPage(bool unprotectedOnly);
  void OnSendLineUnprotected() { OnSendLine(true); }
  void OnSendPageUnprotected() { OnSendPage(true); }
  void OnSendLineAll() { OnSendLine(false); }
  void OnSendPageAll() { OnSendPage(false); }
  // ESC S (unprotected) and ESC s (all): the message between STX and ETX.
  void OnSendMessage(const ControlParameters& parameters);
  // ESC 8 and ESC 9: the STX and ETX marks written at the cursor.
  void OnMessageMark(char16_t mark);
  void OnSendStart() { OnMessageMark(0x02); }
  void OnSendEnd() { OnMessageMark(0x03); }

  // Operating modes.
  void OnBell();
  // ESC B.
  void OnBlockMode();
  // ESC C: back to the mode before block mode.
  void OnConversationMode();
  // ESC D F and ESC D H.
  void OnDuplex(const ControlParameters& parameters);
  // ESC e " (line) and ESC e # (page) edit extents.
  void OnEditExtent(const ControlParameters& parameters);
  // ESC e 4 / 5 and ESC e 6 / 7.
  void OnCrTranslation(const ControlParameters& parameters);
  void OnAckMode(const ControlParameters& parameters);
  // ESC U: control characters shown until ESC X or ESC u.
  void OnMonitorMode();
  // ESC c in monitor mode: the end of it, or ESC and c shown.
  void OnMonitorEscape(const ControlParameters& parameters);
  // ESC ~ 3: the eight-bit key codes; ESC ~ 2: the character key codes.
  void OnKeyboardMode(const ControlParameters& parameters);
  // ESC c U: every key the session defined sends its default again.
  void OnKeyTables();
  // Held keys are released with the session.
  void Stop() override {
    localKeys_ = {};
    Wyse::Stop();
  }
  // Keys: local keys, function keys, the lock, local buffering.
  bool FilterKey(PcKeyEvent& event, int32_t key) override;
  void ShiftStateChanged(uint32_t oldState, uint32_t newState, uint32_t changed) override;
  bool ShiftDown() const { return shiftDown_; }
  bool CapsLock() const { return capsLock_; }
  bool LocalEchoActive() const { return localEchoActive_; }
  bool LocalBuffering() const { return localBuffering_; }
  size_t BufferedKeyCount() const { return localKeys_.size(); }
  // ESC # and SI lock, ESC " and SO unlock the keyboard.
  void OnKeyboardLock(bool locked);
  void OnKeyboardLockOn() { OnKeyboardLock(true); }
  void OnKeyboardUnlock() { OnKeyboardLock(false); }
  // ESC e & on, ESC e ' off.
  void OnCapsIndicator(const ControlParameters& parameters);

  // Enquiries. ENQ: the end of local buffering, or ACK with the Wyse 50+
  // personality or the Ack option.
  void OnEnquiry();
  // ESC e SP off, ESC e ! on (60 and 350).
  void OnAnswerbackMode(const ControlParameters& parameters);
  // ESC c ; text EM: the answerback text (60 and 350).
  void OnLoadAnswerback(const ControlParameters& parameters);
  // ESC c <: the answerback text to the host while it is on (60 and 350).
  void OnSendAnswerback();

  // Printing. DC2: copy print on; DC4: copy and transparent print off.
  void OnPrinterOn();
  void OnPrinterOff();
  // CAN (unless Enhanced), ESC d #: host data to the printer.
  void OnTransparentPrint(const ControlParameters& parameters);
  // CR and LF of transparent print, converted for the printer.
  void OnPrintCarriageReturn();
  void OnPrintLineFeed();
  // DC4 or ESC T of transparent print.
  void OnPrintStop() { EndTransparentPrint(); }
  // ESC d SP / ESC d !: the auxiliary mode off / on.
  void OnAuxiliaryPrint(const ControlParameters& parameters);
  // ESC d $ all print modes off; ESC d % auxiliary copy print.
  void OnCopyPrint(const ControlParameters& parameters);
  // The Auxiliary Print Toggle key: copy print on (the printer opened for
  // the user) or off.
  void ToggleCopyPrint();
  // ESC d & / ESC d ': where a page print starts.
  void OnPrintSelection(const ControlParameters& parameters);
  // ESC P, ESC @ (protected cells blank) formatted; ESC p, ESC L
  // unformatted; each to the cursor.
  void OnPrintScreen(const ControlParameters& parameters);
  // The page printed from its start (or the lines shown) to the cursor or
  // to its end, formatted with CR LF between lines.
  void PrintPage(bool formatted, bool unprotectedOnly, bool wholePage);
  // `cells` cells of `page` from page line `line` on, within the page.
  void PrintCells(int32_t page, int32_t line, int32_t cells, bool formatted, bool unprotectedOnly);

  // The status row. ESC ` a Extended, ESC ` b Standard; ESC ` c none.
  void OnStatusLine(const ControlParameters& parameters);
  void OnStatusOff();
  // ESC F text CR: the host message field.
  void OnHostMessage(const ControlParameters& parameters);
  // The status row painted (the indicators rebuilt unless plain).
  void PaintStatusLine();
  // The field attributes on the status row.
  void ApplyStatusAttributes();
  // The poll notification: the status row painted when dirty, and every
  // minute for the Standard type.
  void PeriodicNotify(int32_t type, uint64_t value1, uint64_t value2) override;
  std::u16string_view StatusText() const { return statusLine_.Text().substr(0, kStatusCells); }

  // Function-key labels. ESC z 0-? text CR an unshifted label, ESC z P-_
  // text CR a shifted one.
  void OnFunctionLabel(const ControlParameters& parameters);
  // ESC z ( and ESC f (label attributes 4) the unshifted line, ESC z ) the
  // shifted line, as host text.
  void OnLabelLine(const ControlParameters& parameters);
  // ESC z DEL: the shifted labels no longer shown.
  void OnLabelsBack() { shiftedLabelsDefined_ = false; }
  // The label row painted: the shifted line while Shift is held and
  // shifted labels are defined.
  void PaintLabelLine();
  // The terminal reset, with the label state.
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  const std::u16string& LabelLineText(bool shifted) const { return shifted ? shiftedLabelLine_ : labelLine_; }

  // Colour requests, shown to the user while their notification is on.
  // ESC % c: the palette the host selects.
  void OnPalette(const ControlParameters& parameters);
  // ESC m a c d: an attribute mapped to a colour and a display.
  void OnColourAssociation(const ControlParameters& parameters);
  // ESC z c text DEL, ESC Z 0/1/2 c text DEL.
  void OnProgramKey(const ControlParameters& parameters);
  // ESC Z ~ c: the key's string to the host.
  void OnReadKeyDefinition(const ControlParameters& parameters);
  // EOT starts local buffering, ETX replays a line, ENQ replays all and ends it.
  void OnLocalEchoStart();
  void OnLocalEchoLine();
  void OnLocalEchoEnd();
  // Each character sent: dropped or echoed as the conversation mode says.
  int32_t TranslateOutChar(char16_t character, int32_t source) override;

 private:
  // The text of a range of page cells, as SendRegion describes, into
  // sendBuffer_.
  void BuildRegionText(int32_t first, int32_t last, bool unprotectedOnly);
  // The cursor's position sent as line + 32, column + 32 and CR.
  void SendCursorCharacters();
  int32_t PageCells() const { return pageLines_ * screenCols_; }
  char16_t CellChar(int32_t cell) const { return memory_.Char(PageStart(currentPage_) + cell); }
  bool CellProtected(int32_t cell) const { return (memory_.Code(cell) & kCodeProtected) != 0; }

  std::u16string sendBuffer_;

  // A key held while the host buffers typed keys.
  struct BufferedKey {
    bool enter;
    PcKeyEvent event;
    int32_t key;
  };
  void ReplayKeys(const std::vector<BufferedKey>& keys);
  void DefinitionTaken(std::u16string_view text, char16_t delimiter);
  template <auto Text, auto Done>
  friend void ql::TakeDelimitedText(EmulSession&, uint8_t);
  template <auto Text, auto Done>
  friend void ql::CollectDelimitedText(EmulSession&, const DelimitedText::Format&);

  bool StatusPlain() const;
  int32_t MessageFieldStart() const;
  void BuildIndicators();
  void HostMessageTaken(std::u16string_view text, char16_t delimiter);
  // The text of the status row: the indicator area, then the message field,
  // over the field attributes ApplyStatusAttributes gives the row.
  static constexpr size_t kStatusCells = 134;
  ql::StatusRow statusLine_{ql::StatusRow::Paints::kText};
  DelimitedText hostMessage_;

  void BeginLabelText(std::u16string& line, int32_t start, int32_t width, char16_t first);
  void LabelTextTaken(std::u16string_view text, char16_t delimiter);
  static constexpr size_t kLabelCells = 133;
  std::u16string labelLine_ = std::u16string(kLabelCells, u' ');
  std::u16string shiftedLabelLine_ = std::u16string(kLabelCells, u' ');
  bool shiftedLabelsDefined_ = false;
  bool labelTextMode_ = false;
  // The line and cell a label text being loaded goes to.
  std::u16string* labelTarget_ = nullptr;
  int32_t labelNext_ = 0;
  DelimitedText labelText_;

  bool shiftDown_ = false;
  bool capsLock_ = false;
  bool localEchoActive_ = false;
  bool localFlushing_ = false;
  bool localBuffering_ = false;
  std::vector<BufferedKey> localKeys_;
  // The key a definition being read names; 0 while its text is dropped.
  int32_t pendingKey_ = 0;
  DelimitedText definition_;

  // The code of a marked fill: protected while write protect is on.
  uint32_t MarkedCode() const { return writeProtect_ ? kCodeProtected : 0; }
  // Split screen at the row a parameter names, each window on its page.
  void SplitAt(char16_t row, bool secondPageNext, bool resetMemory);
  // The rectangle between the cursor and the corner a parameter pair
  // names, limited to the page.
  void FillRectangle(const ControlParameters& parameters, bool protectAware);
  // The sets in force shown again, unless the graphics overlay holds the
  // lower half.
  void ApplyCharSetsUnlessGraphics();
};

}  // namespace ql::wyse
