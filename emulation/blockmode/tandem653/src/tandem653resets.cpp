// The resets, the switch between conversational and block mode, the
// block-mode initialisation, the application of the settings and the
// keyboard lock.
#include <algorithm>

#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "tandem653/tandem653.h"
#include "tandem653/tandem653sequences.h"

namespace ql::tandem {
namespace {

// What the terminal sends the host after a reset in conversational mode.
constexpr char16_t kResetAnnouncement[] = u"\x05\r";

}  // namespace

// Whatever the kind, EndDownload comes first. Start, emulation and to-conversational resets then
// rebuild the terminal through InitialiseTerminal, which leaves it in conversational mode;
// to-block and soft resets go straight to their one step.
void Tandem653Em::ResetTerminal(int32_t kind) {
  EndDownload();
  if (kind == kResetStart || kind == kResetEmulation || kind == kResetToConversational) {
    // The pending flag works once: it is passed on here and cleared right after, so the next reset
    // keeps the remembered format unless the flag has been set again.
    InitialiseTerminal(resetFormatPending_);
    resetFormatPending_ = false;
    keyStrings_[0].enabled = 1;
    if (kind != kResetToConversational) {
      ProgramReset();
      if (!InBlockMode()) Session().SendString(kResetAnnouncement, EmulSession::kSourceAnswer);
    }
  }
  if (kind == kResetEmulation) {
    store.Screen().SetCursorDetails(savedCursorDetails);
    ApplyConfiguration();
  }
  if (kind == kResetToBlock) EnterBlockMode();
  if (kind == kResetSoft) SoftReset();
}

void Tandem653Em::InitialiseTerminal(bool resetFormat) {
  if (resetFormat) currentFormat = -1;
  store.SetTelnet(Telnet);
  keyboardLocked = false;
  protectSubmode = false;
  halfDuplexActive = false;
  configL = 0;
  HalfDuplex = false;
  NoOfPages = kResetPages;
  requestedFormat = kFormat25x80;
  ShowStatusField = true;
  BuildCharClasses();
  SetScreenFormat(requestedFormat, NoOfPages);
  // The map is created once and handed to the store. Later resets refill that same object:
  // defaults from the current attribute's colours first, then the stored table over them if there
  // is one.
  if (colourMap) {
    colourMap->Reset(-1);
    const std::u16string stored = StoredColourTable();
    if (!stored.empty()) colourMap->SetEntries(stored);
  } else {
    colourMap = std::make_shared<TandemColourMap>(*this);
    store.SetColourMapAll(colourMap);
  }
  Mode = kBlock;
  EnterConversationalMode();
  ShowFirstPage();
  ClearStatusLine();
  Session().Tabs().ClearAll();
  store.SetProtectAll(false);
}

// Returns the raw text of the table, or an empty string when no configuration file is set or
// nothing was read. InitialiseTerminal and ReloadColours both take empty as a sign to use the
// default colours.
std::u16string Tandem653Em::StoredColourTable() const {
  // 32 numbers of at most three digits and their separators, with room.
  constexpr uint32_t kMostUnits = 258;
  const std::u16string& file = store.ConfigurationFile();
  if (file.empty()) return {};
  std::u16string text(kMostUnits + 1, u'\0');
  const int32_t read = Session().ReadProfileString(Session().ModuleWord(), u"Colour Mapping Table", u"", text.data(),
                                                   kMostUnits + 1, file.c_str());
  // The buffer was made at full size, so it is cut to the units read; a negative result counts as
  // zero instead of turning into a huge size.
  text.resize(static_cast<size_t>(std::max(read, 0)));
  return text;
}

// Every character is in class 0; letters, digits, the characters of
// numbers and the space add their classes.
void Tandem653Em::BuildCharClasses() {
  // Bit n stands for class n, and a character's sets are OR-ed together. The digit 5 gets 0x01 |
  // 0xBC = 0xBD at index 0x15, while a percent sign stays at 0x01.
  constexpr uint8_t kEvery = 0x01;
  constexpr uint8_t kLetter = 0xCA;
  constexpr uint8_t kDigit = 0xBC;
  constexpr uint8_t kNumberSign = 0xB0;
  constexpr uint8_t kSpace = 0xE0;
  constexpr std::u16string_view kNumberSigns = u".,+-$";
  for (size_t i = 0; i < defaultCharClasses.size(); ++i) {
    const auto c = static_cast<char16_t>(0x20 + i);
    uint8_t classes = kEvery;
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) classes |= kLetter;
    if (c >= u'0' && c <= u'9') classes |= kDigit;
    if (kNumberSigns.find(c) != std::u16string_view::npos) classes |= kNumberSign;
    if (c == u' ') classes |= kSpace;
    defaultCharClasses[i] = classes;
  }
}

// Brings the terminal in line with the requested settings. Format and mode are compared with the
// current ones first, so settings that did not change leave the screen as it is.
void Tandem653Em::ApplyConfiguration() {
  HoldPageCount();
  if (requestedFormat != currentFormat || NoOfPages != currentPages) SetScreenFormat(requestedFormat, NoOfPages);
  if (requestedMode != Mode) {
    if (requestedMode == kBlock)
      EnterBlockMode();
    else
      EnterConversationalMode();
  }
  halfDuplexActive = HalfDuplex;
  // Read after the mode switch on purpose: entering block mode runs ClearTerminal, which sets
  // InsertMode to false.
  insertActive = InsertMode;
  keyboardLocked = false;
  WriteStatusMessage(u" ");
  UpdateStatusWord();
}

// A second call in block mode returns early and so does not erase pages again. Mode is set before
// ClearTerminal because the status word drawn there depends on it.
void Tandem653Em::EnterBlockMode() {
  if (InBlockMode()) return;
  requestedMode = kBlock;
  Mode = kBlock;
  Session().SelectSequenceTable(kBlockTable);
  ClearTerminal(kClearKeepFirstPage);
}

// Has no early return, unlike EnterBlockMode, so InitialiseTerminal can use it to clear the screen
// in either mode. The window is hidden while its contents change and shown afterwards.
void Tandem653Em::EnterConversationalMode() {
  requestedMode = kConversational;
  Mode = kConversational;
  // The protect submode is block mode's: the fields no longer rule the
  // keyboard.
  protectSubmode = false;
  store.SetProtectAll(false);
  Session().SelectSequenceTable(kConversationalTable);
  store.SelectWindow(displayWindow);
  store.SetWriteAtCursor(displayWindow);
  store.HideWindow(displayWindow);
  displaySelected = true;
  store.ClearScreen(0, u' ', currentAttribute);
  store.Home(6);
  Session().Tabs().ClearAll();
  store.ShowWindow(displayWindow, true);
  store.SetWriteAtCursor(displayWindow);
  UnlockKeyboard();
  moveModeA = moveModeB = kConversationalMoves;
}

void Tandem653Em::ShowFirstPage() {
  displayPage = writePage = 1;
  store.SetPageKey(displayWindow, 1);
  store.SetPageKey(spareWindow, 1);
}

void Tandem653Em::ClearTerminal(int32_t flags) {
  const int32_t pageRows = store.WindowHeight();
  const int32_t columns = store.MemoryColumns();
  store.SetBoundsAll(0, 0, pageRows - 1, columns - 1);
  // Page 1 stays where it is: the pages after it are erased in place.
  const int32_t firstErased = (flags & kClearKeepFirstPage) ? pageRows : 0;
  if (firstErased < currentPages * pageRows)
    store.Erase(firstErased, 0, currentPages * pageRows - 1, columns - 1, u' ', currentAttribute, false);
  std::fill(pagePositions.begin(), pagePositions.end(), block::CellPosition{});
  store.SelectWindow(displayWindow);
  // New bounds leave the window visible over what the display showed
  // before: it is shown afresh.
  store.HideWindow(displayWindow);
  store.ShowWindow(displayWindow, true);
  store.HideWindow(spareWindow);
  displaySelected = true;
  ShowFirstPage();
  moveModeA = moveModeB = kBlockMoves;
  InsertMode = false;
  insertActive = false;
  Session().Tabs().ClearAll();
  store.MoveCursor(0, 0, true);
  store.TabToField(1);
  ClearStatusLine();
  WriteStatusMessage(u" ");
  UpdateStatusWord();
  if (flags & kClearRelayout) {
    charClasses = defaultCharClasses;
    RelayoutPages();
  }
}

void Tandem653Em::RelayoutPages() {
  // The fields are cleared once, before the loop; clearing inside it would drop the default fields
  // of the pages already done. Pages count from 1.
  store.ClearFields();
  for (int32_t page = 1; page <= currentPages; ++page) store.DefineDefaultFields(page);
}

// Mostly changes requests: Mode and currentFormat stay as they are until ApplyConfiguration
// compares them with the values set here.
void Tandem653Em::ProgramReset() {
  NoOfPages = kResetPages;
  BellColumn = kResetBellColumn;
  requestedMode = kConversational;
  requestedFormat = kFormat25x80;
  ReturnFnKey = false;
  HalfDuplex = false;
  InsertMode = false;
  configL = 0;
  configU = 0;
  SoftReset();
}

void Tandem653Em::SoftReset() {
  Session().SelectSequenceTable(kConversationalTable);
  CellAttr attribute = currentAttribute;
  // The kernel writes into a copy, so a failed call leaves currentAttribute untouched. This comes
  // before StatusAttribute is called below, which takes its colours from currentAttribute.
  if (Session().KernelMessage(kKernelMsgDefaultAttribute, 0, reinterpret_cast<LPARAM>(&attribute)) == TE_OK)
    currentAttribute = attribute;
  store.SetCurrentAttribute(currentAttribute);
  Session().SetNextCharHook(nullptr);
  hostCharsToDrop = 0;
  if (displayPage != 0) UnlockKeyboard();
  RedrawStatusLine();
  store.EndPrint();
  const CellAttr status = StatusAttribute();
  // SetStatusGeometry clamps messageWidth to 0 through kStatusCells, which keeps these indexes
  // inside both arrays.
  for (int32_t i = 0; i < messageWidth; ++i) {
    statusText[static_cast<size_t>(i)] = u' ';
    statusAttributes[static_cast<size_t>(i)] = status;
  }
}

// The flag is set before the redraw because UpdateStatusWord reads it; a locked keyboard takes
// precedence there over the mode and insert words.
void Tandem653Em::LockKeyboard() {
  keyboardLocked = true;
  UpdateStatusWord();
}

void Tandem653Em::UnlockKeyboard() {
  keyboardLocked = false;
  UpdateStatusWord();
}

}  // namespace ql::tandem
