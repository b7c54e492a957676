// Where host text goes: the screen, the printer, a line or label being
// loaded, or nowhere (counted text); the print modes with the functions
// that switch them, copy print in the character filter, the kernel taking
// the printer, monitor mode's characters and the host's resets.
#include <algorithm>

#include "api/moduleexports.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "stratus/stratussequences.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {
namespace {

// Load state 3 drops this many characters of text, then shows the rest.
constexpr int32_t kCountedTextLength = 48;
// Monitor mode shows ESC as the glyph of this host code.
constexpr char16_t kEscapeGlyphCode = 0xB2;

// The characters FilterChar leaves as they are: all of them, or the seven
// bit ones while it clears the eighth.
constexpr PrintableTable kAllPass = PrintableRange(0x00, 0xFF);
constexpr PrintableTable kSevenBitPass = PrintableRange(0x00, 0x7F);

}  // namespace

// ---- the character filter and the text ---------------------------------------

int32_t TviStratusEx::FilterChar(char16_t character, int32_t) {
  if (!BitMode || graphicsMode_) character = static_cast<char16_t>(character & 0x7F);
  if (ready_ && Page().mode.printMode == kPrintModeCopy) {
    // ESC A ends copy print; the parser still sees it, and finds no print
    // mode left to end.
    if (copyPrintEscape_ && character == u'A')
      SetPrintMode(kPrintModeNone, 0, true);
    else
      printer_.Write(&character, 1);
    copyPrintEscape_ = character == kEsc;
  }
  return character;
}

void TviStratusEx::RefreshFilterPasses() {
  if (ready_ && Page().mode.printMode == kPrintModeCopy)
    Session().SetFilterPassTable(nullptr);
  else
    Session().SetFilterPassTable(!BitMode || graphicsMode_ ? &kSevenBitPass : &kAllPass);
}

void TviStratusEx::WriteText(const char16_t* text, int32_t count) {
  if (!ready_) return;
  TakingHostData();
  WriteHostText(text, count);
}

void TviStratusEx::WriteHostText(const char16_t* text, int32_t count) {
  if (graphicsText_) {
    if (graphicsWindow_) graphicsWindow_->FeedText(text, count);
    return;
  }
  while (count > 0) {
    switch (Page().mode.loadState) {
      case kLoadNormal:
      case kLoadMonitor:
        if (Page().mode.printMode == kPrintModeTransparent)
          printer_.Write(text, static_cast<size_t>(count));
        else
          DisplayHostText(text, count);
        return;
      case kLoadLine: {
        // A full line ends the load: the rest is host text again.
        int32_t taken = 0;
        if (profile_.behaviour.directUserLine)
          taken = AppendUserLineText(text, count);
        else
          LoadLineText(text, count, taken);
        text += taken;
        count -= taken;
        continue;
      }
      case kLoadCountedText:
        DropCountedText(text, count);
        return;
      case kLoadLabel:
        LoadLabelText(text, count);
        return;
      default:
        return;
    }
  }
}

void TviStratusEx::DisplayHostText(const char16_t* text, int32_t count) {
  const EmulSession& session = Session();
  int32_t i = 0;
  while (i < count) {
    const int32_t run = WritePlainRun(text + i, count - i);
    if (run > 0) {
      i += run;
      continue;
    }
    const char16_t shown = session.TranslateChar(text[i++]);
    if (shown != 0) DisplayCharacter(shown);
  }
  UpdateStatusLine(kRefreshPosition);
}

// Whoever enters load state 3 starts the count at 0.
void TviStratusEx::DropCountedText(const char16_t* text, int32_t count) {
  if (droppedText_ + count <= kCountedTextLength) {
    droppedText_ += count;
    return;
  }
  CurrentPageRecord().mode.loadState = kLoadNormal;
  SelectParserMode(kParserNormal);
  const int32_t dropped = std::max(kCountedTextLength - droppedText_, 0);
  WriteHostText(text + dropped, count - dropped);
}

// ---- the print modes -----------------------------------------------------------

bool TviStratusEx::SetPrintMode(int32_t mode, int32_t printerArgument, bool notify) {
  ModeWord& word = CurrentPageRecord().mode;
  if (mode >= kPrintModePage && mode <= kPrintModeTransparent) {
    if (word.printMode != kPrintModeNone) return false;
    // The page prints run as transmissions: one already running leaves
    // the printer alone.
    const bool pagePrint = mode == kPrintModePage || mode == kPrintModePageAlternate;
    if (pagePrint && (transfer_.Running() || word.transmissionState != 0)) return false;
    if (notify && !printer_.Open(printerArgument)) return false;
    word.printMode = mode;
    copyPrintEscape_ = false;
    if (pagePrint)
      StartTransfer(RegionStart(), CursorPosition(), kTargetPrinter,
                    mode == kPrintModePage ? kTransmitPage : kTransmitPageAlternate);
    if (mode == kPrintModeTransparent) SelectParserMode(kParserTransparentPrint);
    RefreshFilterPasses();
    return true;
  }
  if (word.printMode == kPrintModeNone) return false;
  word.printMode = kPrintModeNone;
  if (notify) printer_.Close();
  RefreshFilterPasses();
  return true;
}

void TviStratusEx::TransparentPrintOn() {
  SetPrintMode(kPrintModeTransparent, PrinterJob::kTransparent, true);
  UpdateStatusLine(kRefreshModes);
}

void TviStratusEx::CopyPrintOn() {
  SetPrintMode(kPrintModeCopy, PrinterJob::kLines, true);
  UpdateStatusLine(kRefreshModes);
}

void TviStratusEx::PrintOff() {
  SetPrintMode(kPrintModeNone, PrinterJob::kLines, true);
  UpdateStatusLine(kRefreshModes);
}

void TviStratusEx::PrintPage() {
  SetPrintMode(kPrintModePage, PrinterJob::kLines, true);
  UpdateStatusLine(kRefreshModes);
}

void TviStratusEx::PrintPageAlternate() {
  SetPrintMode(kPrintModePageAlternate, PrinterJob::kLines, true);
  UpdateStatusLine(kRefreshModes);
}

void TviStratusEx::TransparentPrintOff() {
  SelectParserMode(kParserNormal);
  SetPrintMode(kPrintModeNone, PrinterJob::kLines, true);
  UpdateStatusLine(kRefreshModes);
}

// A reset or Stop: the job this terminal opened is closed.
void TviStratusEx::ResetPrinting() {
  printer_.Close();
  copyPrintEscape_ = false;
  monitorEscape_ = false;
  droppedText_ = 0;
}

void TviStratusEx::Notify(int32_t type) {
  if (type != kEmNotifyPrinterReleased || !ready_) return;
  if (Page().mode.printMode == kPrintModeTransparent) SelectParserMode(kParserNormal);
  printer_.Released();
  SetPrintMode(kPrintModeNone, PrinterJob::kLines, false);
  UpdateStatusLine(kRefreshModes);
}

// ---- monitor mode ----------------------------------------------------------------

void TviStratusEx::ShowMonitorCharacter(char16_t c) { WriteHostText(&c, 1); }

void TviStratusEx::MonitorModeCharacter(const ControlParameters& parameters) {
  const char16_t c = parameters.Character(0);
  if (c == kEsc) {
    if (monitorEscape_) ShowMonitorCharacter(kEscapeGlyphCode);
    monitorEscape_ = true;
    return;
  }
  if (monitorEscape_ && (c == u'X' || c == u'u')) {
    LeaveMonitorMode();
    return;
  }
  if (monitorEscape_) ShowMonitorCharacter(kEscapeGlyphCode);
  monitorEscape_ = false;
  ShowMonitorCharacter(c);
}

void TviStratusEx::LeaveMonitorMode() {
  CurrentPageRecord().mode.loadState = kLoadNormal;
  SelectParserMode(kParserNormal);
  ComposeHostMap(graphicsMode_ ? HostMapMode::kGraphics : HostMapMode::kText);
  monitorEscape_ = false;
  UpdateStatusLine(kRefreshModes);
}

// ---- ESC ~ n ----------------------------------------------------------------------

void TviStratusEx::ResetCommand(const ControlParameters& parameters) {
  struct Reset {
    char16_t command;
    void (TviStratusEx::*run)();
  };
  static constexpr Reset kResets[] = {
      {u'0', &TviStratusEx::FullReset},
      {u'1', &TviStratusEx::FullReset},
      {u'2', &TviStratusEx::ClearFunctionKeyStrings},
      {u'3', &TviStratusEx::ClearEditKeyStrings},
  };
  const char16_t command = parameters.sequence.size() > 2 ? parameters.sequence[2] : char16_t{0};
  for (const Reset& reset : kResets)
    if (reset.command == command) (this->*reset.run)();
}

}  // namespace ql::stratus
