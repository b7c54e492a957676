// The window's side of the input method: the input language and conversion
// state told to the emulation, the composition placed at the cursor in the
// double-byte font, and each character of a committed result handed to
// the emulation as typed. On Linux the toolkit's input method composes and
// commits on its own: only the result string and the input language (from
// the locale) reach the window; the status calls fail and change nothing.
#include "api/emulationmessages.h"
#include "framework/kernelerrors.h"
#include "gui/guiwindow.h"
#include "platform/imm.h"
#include "platform/keyboardlayout.h"
#include "session/session.h"

namespace ql {
namespace {

// Input language codes the emulation knows.
int32_t LanguageCode(WORD languageId) {
  switch (languageId) {
    case 1028:
      return 1;
    case 1041:
      return 2;
    case 1042:
      return 3;
    case 2052:
      return 4;
    default:
      return 0;
  }
}

// The input method is a Japanese one's: its letter and whether it is open,
// from the native, katakana and full-shape bits of the conversion.
struct JapaneseMode {
  char16_t letter;
  bool open;
};

JapaneseMode JapaneseModeOf(DWORD conversion, bool composing) {
  switch (conversion & (IME_CMODE_NATIVE | IME_CMODE_KATAKANA | IME_CMODE_FULLSHAPE)) {
    case 0:
      return {u' ', composing};
    case 3:
    case 11:
      return {u'K', true};
    case 8:
      return {u'A', true};
    case 9:
      return {u'H', true};
    default:
      return {u' ', true};
  }
}

constexpr int32_t kFullShapeMode = 2;

}  // namespace

void TGuiWindow::EvInputLangChange(LPARAM lParam) {
  const WORD language =
      LOWORD(lParam != 0 ? static_cast<DWORD_PTR>(lParam) : reinterpret_cast<DWORD_PTR>(GetKeyboardLayout(0)));
  imeLanguage_ = LanguageCode(language);
  AnnounceImeLanguage(1);
  if (imeContextActive_ && imeLanguage_ != 0) PlaceComposition();
}

void TGuiWindow::EvImeSetContext(WPARAM wParam, LPARAM lParam) {
  if (lParam != ISC_SHOWUICOMPOSITIONWINDOW && lParam != ISC_SHOWUIALL) return;
  const bool wasActive = imeContextActive_;
  imeContextActive_ = wParam != 0;
  if (imeContextActive_ && !wasActive && imeLanguage_ != 0) PlaceComposition();
}

void TGuiWindow::EvImeNotify(WPARAM code) {
  if (code != IMN_SETCONVERSIONMODE || !window_) return;
  HIMC context = ImmGetContext(window_);
  if (!context) return;
  DWORD conversion = 0;
  DWORD sentence = 0;
  // The toolkit's input method keeps its state to itself: nothing to tell.
  if (ImmGetConversionStatus(context, &conversion, &sentence)) {
    imeConversionMode_ = (conversion & IME_CMODE_FULLSHAPE) ? kFullShapeMode : 0;
    InputMethodRecord record{2, imeConversionMode_, u' ', {}};
    if (imeLanguage_ == 2) {
      const JapaneseMode mode = JapaneseModeOf(conversion, imeComposing_);
      record.letter = mode.letter;
      ImmSetOpenStatus(context, mode.open);
    }
    session_.AskEmulation(kEmMsgInputMethod, 0, &record);
  }
  ImmReleaseContext(window_, context);
}

void TGuiWindow::OnImeOpenStatus() {
  if (!window_) return;
  HIMC context = ImmGetContext(window_);
  if (!context) return;
  const bool open = ImmGetOpenStatus(context) != FALSE;
  ImmReleaseContext(window_, context);
  SetImeMode(open ? kFullShapeMode : 0);
}

void TGuiWindow::SetImeMode(int32_t mode) {
  if (!window_) return;
  HIMC context = ImmGetContext(window_);
  if (!context) return;
  if (mode != imeConversionMode_) {
    imeConversionMode_ = mode == kFullShapeMode ? kFullShapeMode : 0;
    ImmSetConversionStatus(context, imeConversionMode_ == kFullShapeMode ? IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE : 0,
                           IME_SMODE_PHRASEPREDICT);
  }
  if (imeConversionMode_ == 0) ImmSetOpenStatus(context, FALSE);
  ImmReleaseContext(window_, context);
}

bool TGuiWindow::EvImeComposition(LPARAM lParam) {
  if (!(lParam & (GCS_COMPSTR | GCS_RESULTSTR)) || !window_) return true;
  HIMC context = ImmGetContext(window_);
  if (!context) return true;
  const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
  bool taken = true;
  if (bytes + 2 > 0) {
    std::u16string result(static_cast<size_t>(bytes / 2) + 1, u'\0');
    ImmGetCompositionStringW(context, GCS_RESULTSTR, result.data(), static_cast<DWORD>(bytes + 2));
    result.resize(static_cast<size_t>(bytes / 2));
    for (size_t i = 0; i < result.size(); ++i) {
      InputMethodCharacterRecord record{0, result[i], 0, 2};
      const std::optional<int32_t> answer = session_.AskEmulation(kEmMsgTypedCharacter, 0, &record);
      // An emulation without input-method characters has them typed: the
      // default makes them characters of the keyboard.
      if (i == 0 && (!answer || *answer == TE_UNKNOWN_MSG)) {
        taken = false;
        break;
      }
    }
  }
  ImmReleaseContext(window_, context);
  return taken;
}

void TGuiWindow::AnnounceImeLanguage(int32_t kind) {
  if (kind != 1) return;
  InputMethodRecord record{1, imeLanguage_, 0, {}};
  session_.AskEmulation(kEmMsgInputMethod, 0, &record);
}

void TGuiWindow::PlaceComposition() {
  if (!window_) return;
  HIMC context = ImmGetContext(window_);
  if (!context) return;
  int32_t row = 0;
  int32_t col = 0;
  display_.GetCursorPos(row, col);
  COMPOSITIONFORM form{};
  form.dwStyle = CFS_POINT;
  form.ptCurrentPos = CellToPoint(row, col);
  ImmSetCompositionWindow(context, &form);
  LOGFONTW font = fonts_.Slot(kDbcsFontIndex).spec.logFont;
  font.lfItalic = 0;
  font.lfUnderline = 0;
  font.lfStrikeOut = 0;
  font.lfWeight = FW_NORMAL;
  ImmSetCompositionFontW(context, &font);
  ImmReleaseContext(window_, context);
}

}  // namespace ql
