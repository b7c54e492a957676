// The window's settings at work: loaded and saved with the session, applied
// as a whole, and each setting that changes the repaint, the disconnect
// screen, the fonts or the scaling taking effect when it is written.
#include <algorithm>

#include "gui/guiwindow.h"
#include "session/session.h"

namespace ql {
namespace {

// The ids of the settings the window acts on.
constexpr int32_t kIdDisplayBusyRefresh = 100;
constexpr int32_t kIdDisconScreenMode = 113;
constexpr int32_t kIdAutoScale = 118;
constexpr int32_t kIdSmoothScaling = 119;
constexpr int32_t kIdBaseFont = 122;
constexpr int32_t kIdDbcsFont = 123;
constexpr int32_t kIdFontName = 124;
constexpr int32_t kIdFontStyles = 125;
constexpr int32_t kIdFontWeight = 126;
constexpr int32_t kIdVisibleRows = 127;
constexpr int32_t kIdVisibleCols = 128;
constexpr int32_t kIdCharHeight = 129;
constexpr int32_t kIdCharWidth = 130;

// The face name a font keeps: 31 characters and the terminator.
constexpr size_t kFaceLength = LF_FACESIZE - 1;

}  // namespace

void TGuiWindow::OnSettingsLoaded() {
  currentFont_ = settings_.BaseFont;
  fonts_.Reload();
  const std::u16string& file = session_.ConfigFile();
  grid_.LoadNotify(file, -1);
  crossHair_.LoadNotify(file, -1);
  ApplySettings();
}

void TGuiWindow::BeforeSettingsSaved() {
  settings_.BaseFont = currentFont_;
  const std::u16string& file = session_.ConfigFile();
  grid_.SaveNotify(file, -1);
  crossHair_.SaveNotify(file, -1);
}

void TGuiWindow::ApplySettings() {
  UpdateBackgroundBrush();
  LoadBackgroundImage();
  UpdateAttributeMask();
  painter_.Updates().SetDelay(settings_.DisplayBusyRefresh);
  ApplyBarModes();
  if (window_) {
    RECT client{};
    GetClientRect(window_, &client);
    Layout(client);
  }
}

// The history keeps the vertical bar on whatever its mode: the bar is the
// way into the history.
void TGuiWindow::ApplyBarModes() {
  vBarMode_ = display_.History() ? 1 : settings_.VScrollMode;
  hBarMode_ = settings_.HScrollMode;
  scroller_.SetBarModes(vBarMode_, hBarMode_);
}

void TGuiWindow::RefreshColours() {
  UpdateBackgroundBrush();
  LoadBackgroundImage();
  UpdateAttributeMask();
  Invalidate(false);
}

bool TGuiWindow::UpdateDisconnectScreen() {
  const bool shown = session_.CommsState() == 0 && disconAllowed_ && settings_.DisconScreenMode != 0;
  const bool changed = shown != disconShown_;
  disconShown_ = shown;
  return changed;
}

void TGuiWindow::AllowDisconnectScreen(bool allowed) {
  disconAllowed_ = allowed;
  if (UpdateDisconnectScreen()) Invalidate(false);
}

void TGuiWindow::SetStatusLine(bool on) {
  statusLine_ = on;
  Invalidate(false);
}

void TGuiWindow::PropertyBeforeGet(int32_t id) {
  const LOGFONTW& font = currentFont_.logFont;
  // Until a font is named the settings keep their own values.
  if (font.lfFaceName[0] == 0) return;
  switch (id) {
    case kIdFontName:
      settings_.FontName.assign(font.lfFaceName, std::find(font.lfFaceName, font.lfFaceName + kFaceLength, u'\0'));
      break;
    case kIdFontStyles:
      settings_.FontStyles.clear();
      if (font.lfItalic) settings_.FontStyles += u'i';
      if (font.lfUnderline) settings_.FontStyles += u'u';
      if (font.lfStrikeOut) settings_.FontStyles += u's';
      break;
    case kIdFontWeight:
      settings_.FontWeight = font.lfWeight;
      break;
    case kIdCharHeight:
      settings_.CharHeight = font.lfHeight;
      break;
    case kIdCharWidth:
      settings_.CharWidth = font.lfWidth;
      break;
    default:
      break;
  }
}

void TGuiWindow::PropertyAfterSet(int32_t id) {
  LOGFONTW& base = settings_.BaseFont.logFont;
  switch (id) {
    case kIdDisplayBusyRefresh:
      painter_.Updates().SetDelay(settings_.DisplayBusyRefresh);
      return;
    case kIdDisconScreenMode:
      UpdateDisconnectScreen();
      return;
    case kIdBaseFont:
      ApplyBaseFont(settings_.BaseFont);
      return;
    case kIdDbcsFont:
      fonts_.SetFont(kDbcsFontIndex, &settings_.DBCSFont, nullptr);
      charFontMap_.Set(settings_.DBCSFont.logFont.lfCharSet == SHIFTJIS_CHARSET ? kBaseFontIndex : kDbcsFontIndex,
                       u'\\');
      Invalidate(false);
      return;
    case kIdFontName: {
      const size_t length = std::min(settings_.FontName.size(), kFaceLength);
      std::fill(base.lfFaceName, base.lfFaceName + LF_FACESIZE, u'\0');
      std::copy_n(settings_.FontName.begin(), length, base.lfFaceName);
      break;
    }
    case kIdFontStyles:
      base.lfItalic = settings_.FontStyles.find(u'i') != std::u16string::npos;
      base.lfUnderline = settings_.FontStyles.find(u'u') != std::u16string::npos;
      base.lfStrikeOut = settings_.FontStyles.find(u's') != std::u16string::npos;
      break;
    case kIdFontWeight:
      base.lfWeight = settings_.FontWeight;
      break;
    case kIdCharHeight:
      base.lfHeight = settings_.CharHeight;
      break;
    case kIdCharWidth:
      base.lfWidth = settings_.CharWidth;
      break;
    case kIdAutoScale:
    case kIdSmoothScaling:
    case kIdVisibleRows:
    case kIdVisibleCols:
      break;
    default:
      return;
  }
  // The font and the scaling changed: the grid anew.
  ApplyBaseFont(settings_.BaseFont);
  if (window_) {
    RECT client{};
    GetClientRect(window_, &client);
    Layout(client);
  }
  if (settings_.FollowCursor != 0) scroller_.ScrollToCursor();
  Invalidate(true);
}

}  // namespace ql
