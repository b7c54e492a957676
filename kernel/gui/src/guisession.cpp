#include "gui/guisession.h"

#include <array>
#include <initializer_list>
#include <optional>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "framework/configdirs.h"
#include "framework/kernelerrors.h"
#include "framework/paths.h"
#include "text/utf16.h"

namespace ql {

namespace {

// The file kind of the colour file: for the plain session, the session file
// once more.
constexpr int32_t kColourFileKind = 8;

}  // namespace

TGuiSession::TGuiSession(TConfigDirs* configDirs)
    : TSession(configDirs),
      colourFile_(MakeFullPath(configDirs->Directory(TConfigDirs::kUserConfigDir), u"quillon.clr")),
      privateFormat_(RegisterClipboardFormatW(u"QuillonPrivate")),
      biff4Format_(RegisterClipboardFormatW(u"Biff4")) {}

// The GUI's parts go before the session's: the window before the display it
// views and the map it paints with. Their sets leave the session's list
// first, so that a module closed by the base finds only live sets.
TGuiSession::~TGuiSession() {
  if (window_) PropertySets().Remove(&window_->Settings());
  PropertySets().Remove(guiProperties_.get());
  PropertySets().Remove(guiGlobalProperties_.get());
  guiGlobalProperties_.reset();
  guiProperties_.reset();
  window_.reset();
  attrMap_.reset();
  printerMap_.reset();
  secondPrinterMap_.reset();
  clipboardUnicodeMap_.reset();
  clipboardAnsiMap_.reset();
}

void TGuiSession::CreateParts() {
  TSession::CreateParts();
  guiGlobalProperties_ = std::make_unique<TGuiGlobalProperties>(this, nullptr);
  guiProperties_ = std::make_unique<TGuiSessionProperties>(this, nullptr);
  attrMap_ = std::make_unique<AttrMap>(static_cast<AttrMapOwner*>(this));
  window_ = std::make_unique<TGuiWindow>(*this, Display());
  printerMap_ = std::make_unique<TWideCharMap>();
  secondPrinterMap_ = std::make_unique<TWideCharMap>();
  clipboardUnicodeMap_ = std::make_unique<TWideCharMap>();
  clipboardAnsiMap_ = std::make_unique<TWideCharMap>();

  // After the session's own sets, in the order a name is looked up.
  PropertySets().Add(guiGlobalProperties_.get());
  PropertySets().Add(guiProperties_.get());
  PropertySets().Add(&window_->Settings());
  guiGlobalProperties_->SetEventSink(this);
  guiProperties_->SetEventSink(this);

  // The host keeps the session's own settings as registry profiles; the
  // global ones stay in the INI file.
  if (Hosted()) {
    for (TPropertySet* set : std::initializer_list<TPropertySet*>{guiProperties_.get(), &window_->Settings()})
      set->ProfileStore().SetKind(kProfileStoreRegistry);
  }
}

std::u16string TGuiSession::SuggestedScheme() {
  std::array<char16_t, kEmSchemeNameUnits> name{};
  AskEmulation(kEmMsgSuggestColourScheme, kEmSchemeNameUnits, name.data());
  name.back() = 0;
  return std::u16string(View(name.data()));
}

HWND TGuiSession::GetWindowHandle() const { return window_ ? window_->Window() : nullptr; }

void TGuiSession::OnSessionStarted() {
  if (window_) window_->OnSessionStarted();
}

bool TGuiSession::Poll() {
  const bool again = TSession::Poll();
  if (window_ && !inWindowPoll_ && State() != kSessionClosing && State() != kSessionClosed) {
    inWindowPoll_ = true;
    window_->Tick();
    window_->FlushUpdates();
    window_->SyncVerticalBar();
    inWindowPoll_ = false;
  }
  return again;
}

int64_t TGuiSession::ProcessMessage(uint32_t id, WPARAM wParam, LPARAM lParam) {
  if (id == kKernelMsgWindowHandle) {
    auto* handle = reinterpret_cast<HWND*>(lParam);
    if (!handle) return TE_INVALID_PARAM;
    *handle = GetWindowHandle();
    return TE_OK;
  }
  if (id == kKernelMsgCellColours && attrMap_) {
    if (auto* record = reinterpret_cast<CellColoursRecord*>(lParam)) {
      const DisplayAttr visual = attrMap_->GetDisplayAttr(record->attribute, 0);
      record->foregroundIndex = visual.foreground;
      record->backgroundIndex = visual.background;
      record->displayFlags = visual.flags;
      record->foregroundColour = attrMap_->PaletteColour(visual.foreground);
      record->backgroundColour = attrMap_->PaletteColour(visual.background);
    }
    return TE_OK;
  }
  if (id == kKernelMsgFieldKinds && attrMap_) {
    attrMap_->SetFieldKinds(reinterpret_cast<const uint32_t*>(lParam));
    if (window_) window_->OnRepaintAll();
    return TE_OK;
  }
  if (id == kKernelMsgDefaultAttribute && attrMap_) {
    auto* attribute = reinterpret_cast<CellAttr*>(lParam);
    if (!attribute) return TE_INVALID_PARAM;
    *attribute = attrMap_->NormalAttribute();
    normalColourLock_ = true;
    return TE_OK;
  }
  if (id == kKernelMsgMayClose) {
    // The session's own refusals first; then an HLLAPI client may refuse.
    const int64_t answer = TSession::ProcessMessage(id, wParam, lParam);
    return answer != TE_OK || !window_ ? answer : window_->NotifyCloseRequest();
  }
  if (window_) {
    if (const std::optional<int64_t> answer = window_->ProcessMessage(id, wParam, lParam)) return *answer;
  }
  return TSession::ProcessMessage(id, wParam, lParam);
}

std::u16string TGuiSession::GetFileNamesReport() {
  return TSession::GetFileNamesReport() + u"Colour File Name: " + colourFile_ + u"\n";
}

std::u16string TGuiSession::GetFileName(int32_t kind) {
  return kind == kColourFileKind ? colourFile_ : TSession::GetFileName(kind);
}

int32_t TGuiSession::ClipboardCopy() {
  if (Display().Selection().Kind() == 0) return TE_NOSELECTION;
  return TE_NOTIMPLEMENTED;
}

int32_t TGuiSession::ClipboardCut() { return ClipboardCopy(); }

int32_t TGuiSession::CancelClipboardPaste() { return TE_FAIL; }

void TGuiSession::GroupAfterSet() {
  if (window_) window_->OnRepaintAll();
  TSession::GroupAfterSet();
}

}  // namespace ql
