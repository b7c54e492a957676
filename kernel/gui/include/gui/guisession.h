// The session of the kernel with terminal window: a session (module
// bindings, poll, configuration, display model, events) with the terminal
// window that shows its display inside a window its host lends it.
#pragma once

#include <memory>
#include <string>

#include "colours/attrmap.h"
#include "gui/guiwindow.h"
#include "session/session.h"

namespace ql {

class TGuiSession final : public TSession, private AttrMapOwner {
 public:
  explicit TGuiSession(TConfigDirs* configDirs);
  ~TGuiSession() override;

  // Null until the session has made its parts.
  TGuiWindow* Window() const { return window_.get(); }
  // The attribute map and colour scheme the window paints with; made with
  // the session's parts.
  AttrMap& Colours() const { return *attrMap_; }
  // Set by the emulation's first request for the normal colours (kernel
  // message 29) until the next reload.
  bool NormalColourLock() const override { return normalColourLock_; }
  // The window the host lent the terminal window, or null.
  HWND GetWindowHandle() const;

  // The base poll; then, unless a poll of the window runs further up the
  // stack or the session closes, the window paints what is pending.
  bool Poll() override;
  // Kernel messages 12 (the window's handle), 1 (a cell's colours), 29 (the
  // normal colours) and 63 (the field kinds coloured), then the session's
  // messages.
  int64_t ProcessMessage(uint32_t id, WPARAM wParam, LPARAM lParam) override;
  // The base load, then the configuration's colour scheme.
  int32_t LoadConfig(std::u16string file) override;
  // The base save, then the scheme in force (the custom scheme with it).
  int32_t SaveConfig(std::u16string file) override;
  // Without a selection 550; copying the selection is still to come (860).
  int32_t ClipboardCopy() override;
  // A copy first: 550 without a selection, else 860.
  int32_t ClipboardCut() override;
  // No paste is ever running: 10.
  int32_t CancelClipboardPaste();

 protected:
  // The session's parts, then the attribute map and the terminal window on
  // its display.
  void CreateParts() override;
  void OnSessionStarted() override;
  // Before a reload the emulation's normal colours count again.
  void OnConfigReload(int32_t phase, const std::u16string& module) override;

 private:
  // The scheme the configuration file selects, and the window repainted.
  void LoadColours(const std::u16string& file);
  // What the attribute map asks of its session.
  std::u16string ColourFile() const override;
  std::u16string EmulationShortName() const override { return GetEmulationShortName(); }
  std::u16string SuggestedScheme() override;

  // The colour file of the named schemes, in the user configuration
  // directory unless absolute.
  std::u16string colourFile_ = u"quillon.clr";
  bool normalColourLock_ = false;
  std::unique_ptr<AttrMap> attrMap_;
  std::unique_ptr<TGuiWindow> window_;
  bool inWindowPoll_ = false;
};

}  // namespace ql
