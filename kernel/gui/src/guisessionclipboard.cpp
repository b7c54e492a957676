// The GUI session's copies of the marked text: to the clipboard in its
// four formats, to other programs as the marked text, and to a file; and
// a clipboard capture's text to the clipboard.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "api/emulationmessages.h"
#include "clipboard/biffdata.h"
#include "framework/fileio.h"
#include "framework/kernelerrors.h"
#include "gui/guisession.h"
#include "macros/macrorecorder.h"
#include "platform/codepages.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/globalmemory.h"
#include "platform/guiwindows.h"
#include "platform/markedtext.h"
#include "platform/ticks.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr int kOpenTries = 10;
constexpr DWORD kOpenRetryMs = 50;
constexpr int32_t kErrorLevel = 2;
// The field word bit of a cell the private text leaves out.
constexpr uint32_t kLeftOutCell = 1;
// The private text ends with two of these.
constexpr uint64_t kPrivateEndUnits = 2;

// The clipboard opened on the window: ten tries, 50 ms apart.
bool OpenClipboardRetrying(HWND window) {
  for (int attempt = 1; attempt <= kOpenTries; ++attempt) {
    if (OpenClipboard(window)) return true;
    if (attempt < kOpenTries) Sleep(kOpenRetryMs);
  }
  return false;
}

// A movable, zeroed block holding the bytes and `zeros` zero bytes after
// them; null when it cannot be had.
HGLOBAL BlockOf(const void* bytes, size_t size, size_t zeros = 0) {
  HGLOBAL block = GlobalAlloc(GHND, size + zeros);
  if (!block) return nullptr;
  void* target = GlobalLock(block);
  if (!target) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(target, bytes, size);
  GlobalUnlock(block);
  return block;
}

// The block put under the format; false (the block freed) when it could not
// be had or put.
bool Put(UINT format, const void* bytes, size_t size) {
  HGLOBAL block = BlockOf(bytes, size);
  if (!block) return false;
  if (SetClipboardData(format, block)) return true;
  GlobalFree(block);
  return false;
}

// The text in the ANSI code page with its terminating zero; false when it
// cannot be converted.
bool ToAnsi(const std::u16string& text, std::vector<char>& bytes) {
  const int needed = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return false;
  bytes.assign(static_cast<size_t>(needed), '\0');
  return WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, bytes.data(), needed, nullptr, nullptr) == needed;
}

}  // namespace

TGuiSession::CopiedArea TGuiSession::AreaToCopy() {
  TDisplay& display = Display();
  const int32_t columns = display.Image().Cols();
  CopiedArea area{};
  area.selected = display.Selection().GetRange(area.kind, area.row1, area.col1, area.row2, area.col2);
  if (!area.selected) {
    ScreenCopyRecord record{sizeof(ScreenCopyRecord), 0, 0, 0, {}};
    const std::optional<int32_t> answer = AskEmulation(kEmMsgScreenCopy, 0, &record);
    const bool answered = answer && *answer == TE_OK;
    area.kind = kSelectionRect;
    area.row1 = answered ? std::max<int32_t>(record.topRows, 0) : 0;
    area.row2 = display.Image().Rows() - (answered ? std::max<int32_t>(record.bottomRows, 0) : 0) - 1;
    area.col1 = 0;
    area.col2 = columns - 1;
  }
  // A stream over several rows takes whole rows between its ends.
  const bool wholeRows = area.kind == kSelectionStream && area.row1 != area.row2;
  area.columns = wholeRows ? static_cast<uint64_t>(columns) : static_cast<uint64_t>(std::abs(area.col2 - area.col1) + 1);
  return area;
}

std::u16string TGuiSession::CopiedText() {
  std::u16string text;
  Display().CopySelectionOrScreen(guiProperties_->TrimSpaceOnCopy, guiProperties_->FullScreenClipboardDefault, text);
  return text;
}

int32_t TGuiSession::ClipboardCopy() {
  if (!Display().Selection().Active() && !guiProperties_->FullScreenClipboardDefault) return TE_NOSELECTION;
  const CopiedArea area = AreaToCopy();
  const std::u16string text = CopiedText();
  if (text.empty()) return TE_OK;
  const std::u16string unicodeText = ClipboardUnicodeMap().TranslateString(text);
  const std::u16string ansiText = ClipboardAnsiMap().TranslateString(text);

  if (!OpenClipboardRetrying(GetWindowHandle())) {
    const std::u16string message = u"OpenClipboard failed : 0x" + ql::ToHexString(GetLastError());
    PostError(kErrorLevel, TE_CLIPBOARD_OPEN_FAILED, message.c_str(), 0);
    return TE_CLIPBOARD_OPEN_FAILED;
  }
  std::vector<char> ansiBytes;
  const bool converted = ToAnsi(ansiText, ansiBytes);
  EmptyClipboard();
  int32_t result = converted && Put(CF_TEXT, ansiBytes.data(), ansiBytes.size()) ? TE_OK : TE_MEMORY_ALLOC_FAIL;
  if (result == TE_OK) {
    if (Put(CF_UNICODETEXT, unicodeText.c_str(), (unicodeText.size() + 1) * sizeof(char16_t))) {
      TBiffData sheet;
      sheet.SetClipboardText(ansiBytes.data(), static_cast<uint32_t>(ansiBytes.size()), area.columns);
      if (sheet.Size() != 0) Put(Biff4ClipboardFormat(), sheet.Data(), sheet.Size());
    } else {
      result = TE_MEMORY_ALLOC_FAIL;
    }
  }
  if (guiProperties_->EnableQuillonClpbrdFmt) PutPrivateFormat();
  CloseClipboard();
  if (result == TE_OK) RecordMacroAction(MacroAction::Clipboard(0));
  return result;
}

void TGuiSession::OfferMarkedText() {
  if (!Display().Selection().Active()) return;
  const std::u16string text = CopiedText();
  if (!text.empty()) ql::OfferMarkedText(ClipboardUnicodeMap().TranslateString(text));
}

std::vector<uint32_t> TGuiSession::FieldWords() {
  const ScreenImage& image = Display().Image();
  const int32_t columns = image.Cols();
  std::vector<uint32_t> words(static_cast<size_t>(image.Rows()) * static_cast<size_t>(columns), 0);
  const std::list<DisplayField>& fields = Display().Fields().Fields();
  if (!fields.empty()) {
    // Each field's cells from its own start cell on, the start cell (its
    // attribute cell) marked.
    for (const DisplayField& field : fields) {
      if (field.row < 0 || field.col < 0 || field.col >= columns) continue;
      const size_t start = static_cast<size_t>(field.row) * static_cast<size_t>(columns) + static_cast<size_t>(field.col);
      for (int32_t cell = 0; cell < field.length && start + static_cast<size_t>(cell) < words.size(); ++cell)
        words[start + static_cast<size_t>(cell)] = field.fldAttr | (cell == 0 ? kLeftOutCell : 0);
    }
    return words;
  }
  CellFieldWordsRecord record{static_cast<int32_t>(words.size()), 0, words.data()};
  const std::optional<int32_t> answer = AskEmulation(kEmMsgCellFieldWords, 0, &record);
  if (!answer || *answer != TE_OK) words.clear();
  return words;
}

void TGuiSession::PutPrivateFormat() {
  int32_t kind = 0;
  int32_t row1 = 0;
  int32_t col1 = 0;
  int32_t row2 = 0;
  int32_t col2 = 0;
  if (!Display().Selection().GetRange(kind, row1, col1, row2, col2)) return;
  const std::vector<uint32_t> words = FieldWords();
  if (words.empty()) return;
  // Room for every selected cell with a TAB before it, each row's CR LF and
  // the end units: rows of the history count as well as those of the screen.
  const auto rows = static_cast<uint64_t>(std::abs(row2 - row1) + 1);
  const auto columns = static_cast<uint64_t>(Display().Image().Cols());
  std::vector<char16_t> units(rows * (2 * columns + 2) + kPrivateEndUnits);
  const uint64_t count = Display().GetPrivateClipboardText(units.data(), units.size(), words.data(), words.size());
  if (count == 0) return;
  Put(PrivateClipboardFormat(), units.data(), count * sizeof(char16_t));
}

int32_t TGuiSession::CopyToFile(const char16_t* path) {
  if (!Display().Selection().Active() && !guiProperties_->FullScreenClipboardDefault) return TE_NOSELECTION;
  if (!path) return TE_FILE_OPEN_FAILED;
  HANDLE file = OpenFileRetryW(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, 0, nullptr, 0);
  if (file == INVALID_HANDLE_VALUE) return TE_FILE_OPEN_FAILED;
  const std::u16string text = CopiedText();
  int32_t result = TE_OK;
  if (!text.empty()) {
    std::vector<char> bytes;
    if (!ToAnsi(ClipboardAnsiMap().TranslateString(text), bytes)) {
      result = TE_MEMORY_ALLOC_FAIL;
    } else {
      // The text without its terminating zero: the file is plain text.
      DWORD written = 0;
      const auto size = static_cast<DWORD>(bytes.size() - 1);
      if (!WriteFile(file, bytes.data(), size, &written, nullptr) || written != size) result = TE_FILE_OPEN_FAILED;
    }
  }
  CloseHandle(file);
  return result;
}

int32_t TGuiSession::CopyCaptureToClipboard(std::string_view text) {
  HGLOBAL block = BlockOf(text.data(), text.size(), 1);
  if (!block) return TE_CAPTURE_CLIP_FAIL;
  const HWND window = GetWindowHandle();
  if (!window || !OpenClipboardRetrying(window)) {
    GlobalFree(block);
    return TE_CLIPBOARD_OPEN_FAILED;
  }
  EmptyClipboard();
  int32_t result = TE_OK;
  if (!SetClipboardData(CF_TEXT, block)) {
    // A block the clipboard did not take stays the caller's.
    result = static_cast<int32_t>(GetLastError());
    GlobalFree(block);
  }
  CloseClipboard();
  return result;
}

}  // namespace ql
