#include "gui/guisession.h"

#include <array>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "framework/configdirs.h"
#include "framework/kernelerrors.h"
#include "framework/paths.h"
#include "text/utf16.h"

namespace ql {

TGuiSession::TGuiSession(TConfigDirs* configDirs) : TSession(configDirs) {}

// The window goes before the display it views and the map it paints with.
TGuiSession::~TGuiSession() { window_.reset(); }

void TGuiSession::CreateParts() {
  TSession::CreateParts();
  attrMap_ = std::make_unique<AttrMap>(static_cast<AttrMapOwner*>(this));
  window_ = std::make_unique<TGuiWindow>(*this, Display());
}

int32_t TGuiSession::LoadConfig(std::u16string file) {
  const int32_t result = TSession::LoadConfig(file);
  LoadColours(file);
  return result;
}

int32_t TGuiSession::SaveConfig(std::u16string file) {
  const int32_t result = TSession::SaveConfig(file);
  if (attrMap_) attrMap_->SaveSchemeSelection(file);
  return result;
}

void TGuiSession::LoadColours(const std::u16string& file) {
  if (!attrMap_) return;
  attrMap_->LoadSchemeSelection(file);
  if (window_) window_->OnRepaintAll();
}

void TGuiSession::OnConfigReload(int32_t phase, const std::u16string& module) {
  TSession::OnConfigReload(phase, module);
  if (phase == 0) normalColourLock_ = false;
}

std::u16string TGuiSession::ColourFile() const {
  return MakeFullPath(ConfigDirs().Directory(TConfigDirs::kUserConfigDir), colourFile_);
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
    window_->FlushUpdates();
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
  return TSession::ProcessMessage(id, wParam, lParam);
}

int32_t TGuiSession::ClipboardCopy() {
  if (Display().Selection().Kind() == 0) return TE_NOSELECTION;
  return TE_NOTIMPLEMENTED;
}

int32_t TGuiSession::ClipboardCut() { return ClipboardCopy(); }

int32_t TGuiSession::CancelClipboardPaste() { return TE_FAIL; }

}  // namespace ql
