// The desktop's per-user window settings, kept in "layout.ini" in the user
// configuration directory: the main window's rectangle and state, the
// bars, where the session bar and the user's toolbars are docked, the last
// paths of the copy-to-file and capture dialogs and the find dialog's
// options. Loaded once at start-up, changed in memory during the run and
// saved once when the main loop ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class wxConfigBase;
class wxInputStream;
class wxString;

namespace ql::desktop {

// Docking sides of the session bar and of the toolbars.
inline constexpr int32_t kDockTop = 1;
inline constexpr int32_t kDockRight = 2;
inline constexpr int32_t kDockBottom = 3;
inline constexpr int32_t kDockLeft = 4;

// A rectangle as the file keeps it.
struct TLayoutRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const TLayoutRect&) const = default;
};

// One docked toolbar pane. Its dock layer is not kept.
struct TPaneLayout {
  std::u16string name;
  bool hidden = false;
  int32_t dockDirection = kDockLeft;
  int32_t dockRow = 0;
  int32_t dockPos = 0;
  bool floating = false;
  TLayoutRect floatingRect;
};

class TGlobalCfg {
 public:
  // Records the path and reads the file. False only when the file exists,
  // can be opened and is malformed; then every field keeps its value. A
  // missing key keeps the field's value.
  bool Load(const std::u16string& path);
  // Writes every field to the recorded path: a new file is made readable by
  // its owner alone; a file that is not writable is left untouched.
  void Save() const;

  // Whether the stream holds only blank lines, "[group]" lines and
  // "key=value" lines with a key; rewinds it to its start when it does.
  static bool ValidConfigFormat(wxInputStream& stream);
  // A rectangle as the four keys key.left, key.top, key.width and
  // key.height; a missing key keeps the rectangle's value.
  static void ReadRect(wxConfigBase& config, const wxString& key, TLayoutRect& rect);
  static void WriteRect(wxConfigBase& config, const wxString& key, const TLayoutRect& rect);

  std::u16string path;
  TLayoutRect windowRect;
  bool tabsVisible = true;
  bool sessionBarVisible = true;
  int32_t sessionBarDockPos = kDockLeft;
  int32_t sessionBarHeight = 400;
  int32_t sessionBarWidth = 180;
  bool statusBarVisible = true;
  bool fullScreen = false;
  bool maximized = false;
  std::u16string copyToFilePath;
  std::u16string captureFile;
  // The notebook's arrangement (TCommandLine::kArrange...); not stored.
  int32_t ArrangeMode = 0;
  bool findMatchCase = false;
  bool findWholeWords = false;
  bool findExcludeHistory = false;
  int32_t findDirection = 0;
  int32_t findRegion = 0;
  std::u16string findText;
  std::vector<TPaneLayout> panes;
};

}  // namespace ql::desktop
