// The settings applied: the personality's rules, the screen format with
// its pages, the store's options, the tab stops, the delimiter marks and
// the display model's field options.
#include <algorithm>
#include <string_view>

#include "api/displaymessages.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "termu27/t27em.h"

namespace ql::t27 {
namespace {

constexpr int32_t kFormatCount = 5;
// The first number of an entry must equal its index: FormatSize looks an entry up by index, and
// ApplyProperties compares the size_.format copied from it with ScreenFormat. Format 4, for
// example, is 24 rows of 132 columns.
constexpr T27Em::ScreenSize kFormats[kFormatCount] = {
    {0, 24, 80}, {1, 12, 80}, {2, 24, 40}, {3, 12, 40}, {4, 24, 132},
};
// The field mask's flags with the attribute markers hidden, and shown.
constexpr uint8_t kMarkersHidden = 128;
// 151 is 128 + 16 + 4 + 2 + 1, the bits that the control characters' attribute flags in
// t27controls.cpp use between them. 128 alone keeps just the highest of these.
constexpr uint8_t kMarkersShown = 151;
// The delimiter marks of the fields' kinds.
constexpr char16_t kMarkRightJustified = u'\u25B2';
constexpr char16_t kMarkNoTabStop = u'\u25C4';
constexpr char16_t kMarkProtected = u'\u2666';
constexpr char16_t kMarkField = u'\u25BA';

}  // namespace

// A number outside 0 to 4 gives a default ScreenSize. Callers detect it by rows below 0, so they
// must test that before using the size.
T27Em::ScreenSize T27Em::FormatSize(int32_t format) {
  return format >= 0 && format < kFormatCount ? kFormats[format] : ScreenSize{};
}

// Most steps compare a setting with the value in force and act on a difference alone, so applying
// unchanged settings does not reset tab stops or rebuild pages. While starting_ is set, those
// steps run whatever the comparison says.
void T27Em::ApplyProperties() {
  ApplyPersonality();
  screen.Options().suppressLincHeader = SuppressLINCHeader;

  // Only a damaged file holds these: they are taken in range, and so kept.
  if (FormatSize(ScreenFormat).rows < 0) ScreenFormat = 0;
  NumPages = std::clamp(NumPages, kFewestPages, kMostPages);
  PageHeight = std::clamp(PageHeight, kShortestPage, kTallestPage);
  if (starting_ || ScreenFormat != size_.format || NumPages != pagesInForce_ || PageHeight != pageHeightInForce_) {
    // On refusal the three settings go back to what is in force, so the dialogs and the file do
    // not show a layout the screen lacks. If 4 pages are asked for and refused while 2 are in
    // force, NumPages is 2 again.
    if (!SetScreenFormat(ScreenFormat, NumPages, PageHeight)) {
      ScreenFormat = size_.format;
      NumPages = pagesInForce_;
      PageHeight = pageHeightInForce_;
    }
  }

  // The draws a synchronised display held are made before its options
  // change (it may stop being synchronised).
  screen.SettleHeldDraws();
  screen.SetDelimiters(kCarriageReturnMarker, kTabMarker, kEndOfTextMarker);
  screen.Options().fieldMask = {MarkerAttributes ? kMarkersHidden : kMarkersShown, 0, 15};
  screen.Options().colourAttributeCells = FieldRenderToEndMarker;
  screen.Options().displayFrozen = SyncedDisplayUpdate;

  // Both settings decide how many rows the display needs below the text. SetScreenFormat may have
  // brought the two fields up to date already, and then this step has nothing left to do except at
  // start.
  if (starting_ || ShowStatusLines != statusLinesShown_ || ApplicationStatusLineOnly != applicationLineOnly_) {
    statusLinesShown_ = ShowStatusLines;
    applicationLineOnly_ = ApplicationStatusLineOnly;
    if (size_.rows > 0) {
      screen.SetDisplaySize(size_.rows + StatusRowCount(), size_.columns);
      statusRow_ = size_.rows;
    }
  }
  // The flush happens at the moment the setting goes off, because the keys already kept would
  // otherwise wait for an unlock that no longer replays them.
  if (starting_ || TypeAhead != typeAheadOn_) {
    if (!TypeAhead) FlushTypeAhead();
    typeAheadOn_ = TypeAhead;
  }
  // Stops are reset on a change of this setting alone. Otherwise applying an unrelated setting
  // would wipe the stops that the host or the operator toggled.
  if (starting_ || VariableTabs != variableTabs_) {
    ResetTabStops(VariableTabs);
    variableTabs_ = VariableTabs;
  }
  overtype_ = InsertMode == 0;
  if (starting_ || RevealDelimiters != revealDelimiters_) {
    revealDelimiters_ = RevealDelimiters;
    RedrawDelimiterMarks();
  }

  // The display's record is read first (0) and written back (1) with two members changed, so its
  // other options keep their values. If the read fails, nothing is written.
  FieldOptionsRecord options{};
  options.size = sizeof options;
  if (Session().KernelMessage(kDispMsgFieldOptions, 0, reinterpret_cast<LPARAM>(&options)) == TE_OK) {
    options.extendUnflagged = FieldRenderToEndMarker ? 1 : 0;
    options.keepMarkBits = 1;
    Session().KernelMessage(kDispMsgFieldOptions, 1, reinterpret_cast<LPARAM>(&options));
  }

  if (starting_ || AutoFieldAdvance != screen.Options().autoSkip) screen.SetAutoSkip(AutoFieldAdvance);
  // An address is two bytes, with 0 for each missing character: "A" becomes {'A', 0}.
  // BuildTransmission takes two zeros as no address at all.
  auto pair = [](const std::u16string& text) {
    return std::array<char, 2>{static_cast<char>(text.empty() ? 0 : text[0] & 0xFF),
                               static_cast<char>(text.size() < 2 ? 0 : text[1] & 0xFF)};
  };
  terminalAddress_ = pair(TerminalAddress);
  printerAddress_ = pair(PPTAddress);
  if (Telnet == kPollSelect) screen.PrinterClose();
  RefreshFilterPasses();
  RedrawStatusLines();
}

// The three settings are overwritten only at start or when the personality changes, so an edit to
// one of them afterwards lasts until then. An unknown personality counts as T27.
void T27Em::ApplyPersonality() {
  if (starting_ || Personality != personality_) {
    const bool td830 = Personality == kTd830Ascii || Personality == kTd830Ndl;
    ReturnKeyInForms = td830 ? 1 : 0;
    BackspaceDestructive = td830;
    FormsXmitToCursor = !td830;
  }
  personality_ = Personality == kTd830Ascii || Personality == kTd830Ndl ? Personality : kT27;
  screen.Options().translateReadBack = personality_ == kTd830Ndl;
}

// This is what the settings ask for, while StatusRowCount is used for the rows already on the
// display. SetScreenFormat needs both: the old count to blank rows, the wanted one to size the
// display.
int32_t T27Em::StatusRowsWanted() const {
  if (!ShowStatusLines) return 0;
  return ApplicationStatusLineOnly ? kApplicationStatusRows : kAllStatusRows;
}

// The store holds all pages in one run of rows, so 2 pages of 32 rows need 64. A refusal is
// counted, beeps and returns false before the caller has reshaped a window.
bool T27Em::ResizeMemory(int32_t pageCount, int32_t pageHeight, int32_t columns, bool refuse) {
  if (screen.ResizeMemory(pageCount * pageHeight, columns, refuse) == 0) return true;
  ++resizeDenied;
  Session().Beep();
  RedrawStatusLines();
  return false;
}

// There are three ways through: the first call creates memory and windows, a new size resizes
// them, and a change of pages alone keeps the size but returns to the first page. When it returns
// false, size_ and the page values in force are unchanged, and ApplyProperties relies on that to
// put the settings back.
bool T27Em::SetScreenFormat(int32_t format, int32_t pageCount, int32_t pageHeight) {
  const ScreenSize size = FormatSize(format);
  if (size.rows < 0) return false;
  // A window is no taller than a page. A 12-row format on a 32-row page gets a 12-row window over
  // part of the page.
  const int32_t windowRows = std::min(size.rows, pageHeight);
  const int32_t statusRows = StatusRowsWanted();
  const bool columnsChanged = size.columns != size_.columns;
  if (starting_ || size.rows != size_.rows || columnsChanged) {
    if (size_.rows < 0) {
      if (screen.CreateMemory(pageCount * pageHeight, size.columns) != 0) return false;
      screen.CreateWindow(0, 0, windowRows - 1, size.columns - 1, pageCount);
      screen.CreateWindow(0, 0, windowRows - 1, size.columns - 1, pageCount);
      screen.ClearWindowFlag(kHostWindow);
      statusLinesShown_ = ShowStatusLines;
      ResizePageTable(pageCount);
      SelectFirstPage();
      // A new memory starts blank, as the page a clear leaves: a print or
      // a read-back of it sends spaces, not NULs.
      screen.ClearMemory(u' ');
    } else {
      // The page's state is saved before the memory changes, so that RestorePageState can bring it
      // back below.
      SavePageState(displayPage);
      if (!ResizeMemory(pageCount, pageHeight, size.columns, !starting_)) return false;
      // size_ still holds the old size here. The status rows must be blanked at their old place,
      // such as from row 24 on, before size_ moves on.
      const int32_t oldStatusRows = StatusRowCount();
      if (oldStatusRows > 0)
        screen.Display().FillRect({size_.rows, 0}, {size_.rows + oldStatusRows - 1, size_.columns - 1},
                                  defaultAttribute_);
      screen.ReshapeWindow(kDisplayWindow, windowRows, size.columns, pageCount);
      screen.ReshapeWindow(kHostWindow, windowRows, size.columns, pageCount);
      ResizePageTable(pageCount);
      // A page beyond the new count is not kept.
      displayPage = std::min(displayPage, pageCount);
      hostPage = std::min(hostPage, pageCount);
      if (starting_) {
        screen.ClearWindowFlag(kHostWindow);
        SelectFirstPage();
        screen.ShowWindow(kDisplayWindow, true);
      } else {
        // The page numbers were cut to the new count and the table resized above, so both indexes
        // lie within the table.
        screen.SelectPage(kDisplayWindow, displayPage, pages[static_cast<size_t>(displayPage)].windowFlags);
        screen.SelectPage(kHostWindow, hostPage, pages[static_cast<size_t>(hostPage)].windowFlags);
        RestorePageState(displayPage);
      }
    }
    statusLinesShown_ = ShowStatusLines;
    applicationLineOnly_ = ApplicationStatusLineOnly;
    screen.SetDisplaySize(size.rows + statusRows, size.columns);
    size_ = size;
    ScreenFormat = format;
    if (starting_) {
      // Pages count from 1, so the first page's entry is pages[1].
      pages[1].cursor = pages[1].bufferAddress = {0, 0};
      for (int32_t slot : {kDisplayWindow, kHostWindow})
        if (BlockWindow* window = screen.Window(slot)) {
          window->MoveCursor(0, 0, true);
          window->SetBufferAddress(0, 0);
        }
    }
    // A change of rows alone keeps the application line's text. A new width blanks it.
    if (starting_ || columnsChanged) BlankApplicationStatusLine();
    // Rows count from 0, so a 24-row format puts the first status row at 24, just below the text.
    statusRow_ = size.rows;
  } else if (pageCount != pagesInForce_ || pageHeight != pageHeightInForce_) {
    // Fields refuse a new layout of the pages: none is dropped unseen.
    if (!ResizeMemory(pageCount, pageHeight, size.columns, true)) return false;
    screen.ReshapeWindow(kDisplayWindow, windowRows, size.columns, pageCount);
    screen.ReshapeWindow(kHostWindow, windowRows, size.columns, pageCount);
    ResizePageTable(pageCount);
    SelectFirstPage();
    screen.ShowWindow(kDisplayWindow, true);
  }
  if (starting_ || pageCount != pagesInForce_) ResizePageTable(pageCount);
  // Only an accepted layout reaches this point. Setting these values earlier would hide a refusal
  // from the comparisons in ApplyProperties.
  NumPages = pagesInForce_ = pageCount;
  PageHeight = pageHeightInForce_ = pageHeight;
  screen.SetHostOnDisplay(hostOnDisplayPage);
  RedrawStatusLines();
  return true;
}

// ---- the delimiter marks ----------------------------------------------------------------

char16_t T27Em::DelimiterMark(const BlockField& field) const {
  // The tests run in order of precedence: a LINC header and the field right after it show no mark,
  // right-justified wins over the rest, and a protected field gets its own mark only if it is also
  // a tab stop.
  const BlockField* previous = field.PreviousInList();
  if (!RevealDelimiters || field.Is(kFieldLincHeader) || (previous && previous->Is(kFieldLincHeader))) return u' ';
  if (field.Is(kFieldRightJustified)) return kMarkRightJustified;
  if (!field.Is(kFieldTabStop)) return kMarkNoTabStop;
  if (field.Is(kFieldProtected)) return kMarkProtected;
  return kMarkField;
}

// With RevealDelimiters off, DelimiterMark returns spaces, so the same pass also removes the
// marks. Fields of other pages are written too, with the last argument false.
void T27Em::RedrawDelimiterMarks() {
  BlockMemory* memory = screen.Memory();
  BlockWindow* window = screen.Window(kDisplayWindow);
  if (!memory || !window) return;
  const int32_t columns = memory->Columns();
  for (BlockField* field = memory->Fields().Head(); field; field = field->NextInList()) {
    if (field->IsImplicit()) continue;
    // The cell before the field's first data cell, back over a row's start.
    CellPosition at = field->DataStart(columns, screen.Options().skipAttributeCell);
    if (--at.column < 0) {
      at.column = columns - 1;
      --at.row;
    }
    // With 80 columns, data starting at row 3, column 0 has its mark at row 2, column 79. Data
    // starting at row 0, column 0 has no cell before it and is skipped.
    if (at.row < 0) continue;
    window->PutCharAt(DelimiterMark(*field), at, field->page == displayPage);
  }
}

}  // namespace ql::t27
