// The terminal object: construction, start and stop, the lifecycle
// operations the base calls, the settings and the sizes they apply, the
// memory-failure reports and the module messages.
#include "wyse/wyse.h"

#include <algorithm>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "emulbase/charmap.h"
#include "emulbase/codepage.h"
#include "api/eventflags.h"
#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "emulbase/terminalinfo.h"
#include "framework/kernelerrors.h"
#include "kernelbinding/kernelinterface.h"
#include "text/utf16.h"
#include "wyse/wysecharsets.h"
#include "wyse/wysesequences.h"

namespace ql::wyse {
namespace {

// How the terminal window shows the module's screen.
constexpr DisplayPropertiesRecord kDisplayProperties{
    .valueA = 0, .valueB = 0x1009B, .defaultAttribute = {0, 0, 7}, .flag = 1};

constexpr uint32_t kMessageBoxStyle = 513;
constexpr const char16_t* kNoMemoryText =
    u"Not enough memory to run emulation. Exit other applications and  or choose another Emulation.";
constexpr const char16_t* kNoMemoryTitle = u"Initialise WYSE Emulation";
constexpr const char16_t* kNoWidthMemoryText =
    u"Not enough memory to change the terminal width and keep the screen.";
constexpr const char16_t* kWyseErrorTitle = u"Wyse Emulation Error";

// Every character of an unmatched sequence of the normal set is dropped.
void DropUnmatched(EmulSession&, const char16_t*, int32_t) {}

bool StatusAtBottom(int32_t position) {
  return position == TWyseProperties::kStatusBottom || position == TWyseProperties::kStatusBottomPlain;
}

}  // namespace

// The screen starts with two rows more than the standard height, one for the status line and one
// for the label line, as SetScreenSize works out for 24 data rows. There is no page memory until
// Start.
Wyse::Wyse(EmulSession& session)
    : EmulWrapperBase(session), kernel_(session.Kernel()), screen_(kernel_, kStandardRows + 2, kStandardColumns) {
  SetEventSink(this);
  session.PropertySets().Add(this);
  // A save writes the defaults of the table until the first load. The
  // run-time banks 2 and 3 differ from the stored defaults until a
  // load.
  G2CharMap = kNativeMode;
  G3CharMap = kMultinational;
  statusDirty_ = true;
  ApplyCharSets();
}

Wyse::~Wyse() = default;

// Page memory comes first, because the reset and the settings at the end write into it. When it
// cannot be had, started_ stays false and GroupAfterSet stores later values without applying them.
void Wyse::Start() {
  screen_.SetDisplayProperties(kDisplayProperties);
  screen_.ReadCursorDetails(cursorDetails_);
  if (!AllocatePageMemory()) return;
  Session().SetPrintableRange(kNormalSet, 0, 31, 0);
  Session().SetPrintableRange(kNormalSet, 32, 126, 1);
  Session().SetPrintableRange(kNormalSet, 127, 127, 0);
  Session().SetPrintableRange(kNormalSet, 128, 254, 1);
  Session().SetPrintableRange(kNormalSet, 255, 255, 0);
  Session().SetPrintableRange(kMonitorSet, 0, 255, 1);
  // A later range overrides an earlier one: the monitor set prints every character and then gives
  // up 27, the escape character.
  Session().SetPrintableRange(kMonitorSet, 27, 27, 0);
  Session().SetPrintableRange(kTransparentPrintSet, 0, 0, 0);
  Session().SetPrintableRange(kTransparentPrintSet, 1, 255, 1);
  Session().SetUnmatchedSequenceHandler(kNormalSet, &DropUnmatched);
  Session().SetSequenceMode(kSequenceModeShowCharacter);
  Session().SelectSequenceTable(kNormalSet);
  started_ = true;
  Session().EventEnable(kEventFlagPeriodicNotify, 1);
  RefreshCharacterFilter();
  Session().SetFilterPassTable(&filterPasses_);
  ResetState(false);
  ApplySettings(0, 0);
}

// The session was given a pointer to the filterPasses_ member, so it is withdrawn here. Reset
// allocates the pages again when it finds none.
void Wyse::Stop() {
  EndPrinting();
  Session().SetFilterPassTable(nullptr);
  memory_.Free();
  started_ = false;
}

// ---- page memory -------------------------------------------------------------

bool Wyse::AllocatePageMemory() {
  // The loop tries the wanted count and then one page less each time. If four and three pages fail
  // and two succeed, nPages becomes 2, also in what a save writes.
  int32_t pages = std::clamp(nPages, 1, kMaxPages);
  while (pages > 0 && !memory_.Allocate(pages)) --pages;
  if (pages == 0) {
    ReportMemoryFailure(kNoMemoryText, kNoMemoryTitle);
    Session().KernelMessage(kKernelMsgNoMemory, 1, 0);
    // With no page to write to, FilterChar drops all host input until a later allocation succeeds
    // and lifts this.
    SuspendInput(true);
    return false;
  }
  nPages = pages;
  configured_.Take(nPages);
  SuspendInput(false);
  memory_.Clear(Blank());
  protectMode_ = false;
  writeProtect_ = 0;
  scrollMode_ = ScrollMode;
  if (savedWriteProtect_ != kNothingSaved) savedWriteProtect_ = 0;
  charAttr_ = embedAttr_ = cachedAttr_ = 0;
  writeProtectAttr_ = LockWPAttr ? 3 : 8;
  SetPageLayout(1, layoutLines_);
  statusDirty_ = true;
  return true;
}

void Wyse::SuspendInput(bool suspended) {
  inputSuspended_ = suspended;
  RefreshCharacterFilter();
}

// The table marks the characters FilterChar would return unchanged. With Strip8thBit set, 0x41
// passes but 0xC1 does not, since FilterChar turns it into 0x41. It has to be rebuilt after a
// change of Strip8thBit or of the suspension.
void Wyse::RefreshCharacterFilter() {
  for (size_t c = 0; c < filterPasses_.size(); ++c) filterPasses_[c] = !inputSuspended_ && (c < 0x80 || !Strip8thBit);
  if (started_) Session().FilterPassTableChanged();
}

void Wyse::ReportMemoryFailure(const char16_t* text, const char16_t* title) {
  Session().QueryUser(text, title, kMessageBoxStyle);
}

// ---- resets ----------------------------------------------------------------------

void Wyse::ResetState(bool refreshOnly) {
  charAttr_ = embedAttr_ = cachedAttr_ = 0;
  writeProtect_ = 0;
  charSetShift_ = 0;
  PrimarySet = 0;
  SecondarySet = 1;
  G0CharMap = kNativeMode;
  G1CharMap = kMultinational;
  G2CharMap = kNativeMode;
  G3CharMap = kMultinational;
  ApplyCharSets();
  insertMode_ = false;
  editToPageEnd_ = false;
  reverseScreen_ = false;
  pages_ = {};
  for (PageRecord& page : pages_) page.writeProtectAttr = DefaultWriteProtectAttr();
  SetPageLayout(1, ScreenHeight);
  writeProtectAttr_ = DefaultWriteProtectAttr();
  if (refreshOnly) {
    RefreshWindow(topRow_);
  } else {
    // SetScreenSize runs first because ChangeHeight takes pageLines_ from the screenRows_ it sets.
    SetScreenSize(kStandardRows, kStandardColumns);
    ChangeWidth(kStandardColumns);
    ChangeHeight(kStandardRows);
  }
  windowTop_ = dataTop_;
  if (labelLineShown_) screen_.ClearRows(labelRow_, labelRow_, DisplayAttribute(0), Blank());
  ColourPaletteNotify = false;
  ColourAssocNotify = false;
}

void Wyse::Reset(uint64_t, uint64_t, uint64_t) {
  screen_.SetCursorDetails(cursorDetails_);
  // Input stays suspended while the page memory is still missing.
  if (!memory_.Allocated() && !AllocatePageMemory()) return;
  ScreenHeight = kStandardRows;
  ScreenWidth = kStandardColumns;
  CRXlate = false;
  Autowrap = kAutowrapWrap;
  ScrollMode = kScrollScroll;
  scrollMode_ = kScrollScroll;
  AnswerbackOn = false;
  Ack = false;
  // These three go back to what the last load gave instead of a fixed value. A negative saved
  // value means none was kept: the page count is then 4 and the extent a single character.
  nPages = savedPageCount_ >= 0 ? savedPageCount_ : 4;
  AttrExtent = savedAttrExtent_ >= 0 ? savedAttrExtent_ : kExtentChar;
  status = savedStatus_ >= 0 ? savedStatus_ : statusCopy_;
  dataTop_ = 0;
  dataBottom_ = kStandardRows - 1;
  currentPage_ = 0;
  windowTop_ = 0;
  splitScreen_ = false;
  activeWindow_ = 0;
  windows_ = {};
  windowRows_ = windows_[0].rows;
  autoPage_ = false;
  reverseScreen_ = false;
  lineLocks_ = {};
  lockedLineCount_ = 0;
  protectMode_ = false;
  graphicsMode_ = false;
  insertMode_ = false;
  conversationMode_ = savedConversationMode_ = kFullDuplex;
  keyboardLocked_ = false;
  // The spare key table is switched on; it holds no key.
  keyStrings_[kSpareKeySet].enabled = 1;
  if (monitorMode_) {
    monitorMode_ = false;
    Session().SelectSequenceTable(kNormalSet);
  }
  EndPrinting();
  WidthChangeClear = false;
  SuspendInput(false);
  charAttr_ = 0;
  DisplayNulls = true;
  ResetState(true);
  // The screen goes back to 24 by 80 when a host changed it.
  ApplySettings(screenRows_ != kStandardRows ? kStandardRows : 0,
                screenCols_ != kStandardColumns ? kStandardColumns : 0);
  BlankCurrentPage();
  PlaceCursor();
}

void Wyse::ClearScreen(uint64_t, uint64_t, uint64_t) {
  ClearScreenAndModes();
  PlaceCursor();
}

void Wyse::SetDefaults(uint64_t, uint64_t, uint64_t) { TWyseProperties::SetDefaults(-1); }

// ---- load and save ------------------------------------------------------------------

void Wyse::AfterLoad(const char16_t* configFile, uint64_t) {
  screen_.ReadCursorDetails(cursorDetails_);
  TWyseProperties::SetDefaults(-1);
  // A load starts from the defaults, also for what a save writes.
  configured_.Take();
  // GroupAfterSet applies the loaded size and keeps the settings for saves.
  TPropertySet::LoadNotify(View(configFile), -1);
  // Taken again because applying a load can alter values: a Wyse 50, for one, gets the page extent
  // whatever the file holds.
  configured_.Take();
  savedAttrExtent_ = AttrExtent;
  savedStatus_ = status;
  savedPageCount_ = nPages;
  charSets_.Load(Session(), LanguageName);
  if (!graphicsMode_) ApplyCharSets();
  RefreshCharacterFilter();
  PlaceCursor();
}

// What is written is configured_ and not the live members, so a value the host changed at run time
// stays out of the file. Reset falls back on statusCopy_ when it has no saved status.
void Wyse::Save(const char16_t* configFile) {
  configured_.Save(View(configFile), -1);
  statusCopy_ = status;
  screen_.ReadCursorDetails(cursorDetails_);
}

void Wyse::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(FindDefinition(property), values);
}

// ---- settings -------------------------------------------------------------------------

void Wyse::GroupBeforeSet() {
  oldHeight_ = ScreenHeight;
  oldWidth_ = ScreenWidth;
  // The write lands on the settings a save writes; the live values wait.
  configured_.BeforeSet();
}

void Wyse::GroupAfterSet() {
  // A size the terminal does not have gives the default.
  if (!IsScreenHeight(ScreenHeight)) ScreenHeight = kStandardRows;
  if (!IsScreenWidth(ScreenWidth)) ScreenWidth = kStandardColumns;
  // What this write set is what a save writes from now on; the values a
  // host changed and the write left alone come back.
  configured_.AfterSet();
  if (!started_) return;
  RefreshCharacterFilter();
  const int32_t height = ScreenHeight;
  const int32_t width = ScreenWidth;
  scrollMode_ = ScrollMode;
  // The old size comes back for a moment because ChangeWidth reads ScreenWidth as the stride of
  // the page memory. Going from 80 to 132 columns, ScreenWidth is 80 again, ApplySettings gets
  // 132, and ChangeWidth copies the lines from stride 80 to 132 before it stores the new value.
  ScreenHeight = oldHeight_;
  ScreenWidth = oldWidth_;
  // A size equal to the one on screen goes in as 0, so a write of other settings does not reach
  // ChangeHeight, which would blank the pages.
  ApplySettings(height != screenRows_ ? height : 0, width != screenCols_ ? width : 0);
  PlaceCursor();
}

// A height or width of 0 means no change. The page count is settled first, since resizing works on
// the allocated pages.
void Wyse::ApplySettings(int32_t newHeight, int32_t newWidth) {
  if (memory_.PageCount() != nPages) {
    // A count beyond the pages there can be reads as the number in use.
    if (std::clamp(nPages, 1, kMaxPages) == memory_.PageCount()) {
      nPages = memory_.PageCount();
      configured_.Take(nPages);
    } else if (!AllocatePageMemory()) {
      return;
    }
  }
  if (newHeight != 0 || newWidth != 0) {
    // The kernel screen is sized before the pages. If memory for the new width cannot be had,
    // ChangeWidth sets the screen back to the old width, and a height change still follows.
    SetScreenSize(newHeight != 0 ? newHeight : ScreenHeight, newWidth != 0 ? newWidth : ScreenWidth);
    if (newWidth != 0) ChangeWidth(newWidth);
    if (newHeight != 0) ChangeHeight(newHeight);
  }
  // A new position can shift the data rows by one, as DataRowOffset tells, so the window is
  // painted again.
  const bool moved = StatusPosition != appliedStatusPosition_;
  appliedStatusPosition_ = StatusPosition;
  if (StatusAtBottom(StatusPosition)) {
    // The values are cell code bits: 12 is dim and reverse, and 28 adds underline. For a status
    // line on top, 24 is dim with the underline that forms the separator, and 8 is dim alone.
    statusFieldAttr_ = hostMessageAttr_ = 12;
    labelAttrs_ = {28, 28};
    // A change of position alone does not go through SetScreenSize, so the rows are worked out
    // here too. With 24 data rows the label row is 24 and the status row 25; with the status on
    // top they are 25 and 0.
    statusRow_ = kernelRows_ - 1;
    labelRow_ = screenRows_;
  } else {
    statusFieldAttr_ = hostMessageAttr_ = StatusSeparatorLine ? 24 : 8;
    labelAttrs_ = {0, 0};
    statusRow_ = 0;
    labelRow_ = screenRows_ + 1;
  }
  if (status == kStatusNone) screen_.ClearRows(statusRow_, statusRow_, DisplayAttribute(0), Blank());
  statusDirty_ = true;
  if (moved) RefreshWindow(topRow_);
  if (!graphicsMode_) ApplyCharSets();
  // A Wyse 50 has its own write routine and works with the page extent only, so the setting is
  // overridden; the other personalities keep theirs.
  if (personality == kWyse50) {
    writeChar_ = &Wyse::WriteCharEmbedded;
    AttrExtent = kExtentPage;
  } else {
    writeChar_ = &Wyse::WriteCharDirect;
  }
  SetIdString(personality);
  if (LockWPAttr) writeProtectAttr_ = 3;
  Session().SetUtf8Input(InputMode == kInputUtf8);
}

int32_t Wyse::DataRowOffset() const { return StatusAtBottom(StatusPosition) ? 0 : 1; }

// Heights 25 and 43 use the label row for data and need one extra row, the others two. So 24 and
// 25 both make 26 kernel rows, and 42 and 43 both make 44.
void Wyse::SetScreenSize(int32_t rows, int32_t columns) {
  const int32_t extra = rows == 25 || rows == 43 ? 1 : 2;
  // The label row becomes a data row.
  if (extra == 1) screen_.ClearRows(labelRow_, labelRow_, DisplayAttribute(0), Blank());
  screenCols_ = columns;
  screenRows_ = rows;
  screen_.SetTextMode(rows + extra, columns);
  if (StatusAtBottom(StatusPosition)) {
    labelRow_ = rows;
    statusRow_ = rows + extra - 1;
  } else {
    statusRow_ = 0;
    labelRow_ = rows + 1;
  }
  kernelRows_ = rows + extra;
  Session().SendScreenSize(rows, columns);
}

// Without WidthChangeClear the text is kept by copying the pages to the new stride; with it the
// current page is blanked and cursor, scroll position and protect mode start afresh. ScreenWidth
// is stored last, as it names the old stride until then.
void Wyse::ChangeWidth(int32_t columns) {
  if (!WidthChangeClear) {
    if (columns != ScreenWidth && !ResizePageMemory(ScreenWidth, columns)) {
      // The old memory stays, so the old width stays with it.
      ReportMemoryFailure(kNoWidthMemoryText, kWyseErrorTitle);
      SetScreenSize(screenRows_, ScreenWidth);
      return;
    }
  } else {
    BlankCurrentPage();
    scrollMode_ = ScrollMode;
    topRow_ = 0;
    protectMode_ = false;
    MoveCursorTo(0, 0);
    statusDirty_ = true;
  }
  ScreenWidth = columns;
  // A cursor beyond a narrower screen stops at its last column.
  cursorCol_ = std::min(cursorCol_, columns - 1);
  RefreshWindow(topRow_);
}

bool Wyse::ResizePageMemory(int32_t oldColumns, int32_t newColumns) {
  if (!memory_.Restride(oldColumns, newColumns, Blank())) return false;
  memory_.SetCurrentPageStart(PageStart(currentPage_));
  return true;
}

// SetScreenSize must have set screenRows_ before this. All pages are blanked, so the line locks go
// too, the live ones and those in the page records.
void Wyse::ChangeHeight(int32_t rows) {
  pageLines_ = screenRows_;
  ScreenHeight = rows;
  if (splitScreen_) {
    // The lower window takes the rows below the upper one, which gives up
    // rows when the screen is now too short for both.
    windows_[0].rows = std::clamp(windows_[0].rows, 1, rows - 1);
    // With the upper window at row 0 holding 30 rows and a new height of 24, the clamp leaves it
    // 23, and the lower window gets one row from row 23 on.
    windows_[1].top = windows_[0].top + windows_[0].rows;
    windows_[1].rows = rows - windows_[1].top;
    SelectWindow(1 - activeWindow_);
    SelectWindow(1 - activeWindow_);
  } else {
    windowRows_ = windows_[activeWindow_].rows = rows;
  }
  memory_.Clear(Blank());
  lineLocks_ = {};
  lockedLineCount_ = 0;
  for (PageRecord& page : pages_) {
    page.lineLocks = {};
    page.lockedLineCount = 0;
  }
  SetPageLayout(pageLayout_, rows);
  ClearScreenAndModes();
  labelLineShown_ = rows == 24 || rows == 42 || rows == 50;
  dataBottom_ = rows - 1;
  if (labelLineShown_) screen_.ClearRows(labelRow_, labelRow_, DisplayAttribute(0), Blank());
  statusDirty_ = true;
  PlaceCursor();
}

// ---- messages ----------------------------------------------------------------------------

int32_t Wyse::FilterChar(char16_t character, int32_t) {
  if (inputSuspended_) return -1;
  return Strip8thBit ? (character & 0x7F) : character;
}

// A character from an input method is sent only with InputMode at kInputDbcs; in another mode the
// terminal beeps and still returns TE_OK. Nothing is sent either when FilterKey takes the
// character.
int32_t Wyse::Message(uint32_t id, WPARAM, void* record) {
  switch (id) {
    case kEmMsgTerminalType:
      switch (personality) {
        case kWyse50:
          return FillTerminalInfo(record, {u"wyse50"}, screenRows_, screenCols_);
        case kWyse60:
          return FillTerminalInfo(record, {u"wyse60"}, screenRows_, screenCols_);
        case kWyse350:
          return FillTerminalInfo(record, {u"wyse350"}, screenRows_, screenCols_);
        default:
          return FillTerminalInfo(record, {}, screenRows_, screenCols_);
      }
    case kEmMsgTypedCharacter: {
      if (!record) return TE_INVALID_PARAM;
      if (InputMode != kInputDbcs) {
        Session().Beep();
        return TE_OK;
      }
      const auto& typed = *static_cast<const InputMethodCharacterRecord*>(record);
      if (typed.kind != 2) return TE_OK;
      PcKeyEvent event{0, typed.character, 0, 1, 0};
      if (!FilterKey(event, 0)) SendTypedCharacter(typed.character);
      return TE_OK;
    }
    default:
      return TE_UNKNOWN_MSG;
  }
}

// A character up to 0xFF goes out as it is; above that it is encoded in the code page the input
// mode names. In normal mode there is none, and the character is dropped.
void Wyse::SendTypedCharacter(char16_t character) {
  if (character <= 0xFF) {
    Session().SendChar(character, EmulSession::kSourceKeyCharacter);
    return;
  }
  // The C library's locale is not used: only the input mode names a
  // conversion.
  int32_t codePage = 0;
  if (InputMode == kInputDbcs) codePage = CodePage;
  if (InputMode == kInputUtf8) codePage = kUtf8CodePage;
  if (codePage == 0) return;
  const std::string bytes = EncodeInCodePage(character, codePage);
  if (!bytes.empty())
    Session().SendBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), EmulSession::kSourceAnswer);
}

}  // namespace ql::wyse
