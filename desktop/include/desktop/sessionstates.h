// What the desktop knows of a session's state, and the three texts made
// from it by the session's templates: the short description (the tab), the
// description (the frame's title) and the status-bar text. Templates are
// written with % codes for the product, the modules, the connection state
// and the activity flags.
#pragma once

#include <cstdint>
#include <string>

namespace ql::desktop {

class wxQuillonCtrl;

class TSessionStates {
 public:
  // Reads the templates, the host, the full-screen clipboard default and
  // the short-name letter of the control's session, then updates the
  // texts.
  void LoadTexts(wxQuillonCtrl& control);
  void UpdateTexts();
  std::u16string ExpandText(std::u16string_view pattern) const;

  std::u16string descriptionTemplate;
  std::u16string statusBarTemplate;
  std::u16string shortDescriptionTemplate;
  std::u16string description;
  std::u16string statusBarText;
  std::u16string shortDescription;

  std::u16string configurationName;
  std::u16string emulationTitle;
  std::u16string communicationsTitle;
  std::u16string fileTransferTitle;
  std::u16string host;
  std::u16string shortName;
  // 0 not connected, 1 connected, 2 connecting, 3 disconnecting.
  int32_t connectionState = 0;
  bool printing = false;
  int32_t sessionNumber = 0;
  bool viewingHistory = false;
  bool pasting = false;
  bool paused = false;
  bool capturing = false;
  bool regionSelected = false;
  bool macroRunning = false;
  bool macroRecording = false;
  int32_t scriptsRunning = 0;
  bool fileTransferActive = false;
  // The emulation holds a copy that EditUndo restores.
  bool undoAvailable = false;
  // The kernel's FullScreenClipboardDefault: a copy without a selection
  // takes the whole screen (the main frame's menu state reads it).
  bool fullScreenClipboardDefault = false;
  // Whether the session's transfers need a connection: the main frame's
  // menu states read it.
  bool transferNeedsConnection = true;
};

}  // namespace ql::desktop
