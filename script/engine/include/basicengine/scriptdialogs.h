// The dialogs of a script task (QL_DIALOG_BUILTINS): the dialog table the
// compiler laid out, whose geometry, texts and fonts the definition
// statements fill in as they run; the Dialog statement, which describes
// one dialog to the platform with its controls loaded from the script's
// variables, shows it modally over the session window and stores what the
// user left in the controls back; and the InputBox function. Without a window system or a session window nothing is
// shown: Dialog then acts as Cancel, InputBox answers 0.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/guiwindows.h"
#include "script/builtintable.h"
#include "script/scripttask.h"

namespace ql::basic {

// The fonts of a task's dialogs, one per face and size, made on first use
// and deleted with the task.
class DialogFontCache {
 public:
  DialogFontCache() = default;
  ~DialogFontCache();
  DialogFontCache(const DialogFontCache&) = delete;
  DialogFontCache& operator=(const DialogFontCache&) = delete;

  // Null when the font cannot be made (no window system).
  HFONT Font(const std::string& face, int32_t size);

 private:
  std::map<std::pair<std::string, int32_t>, HFONT> fonts_;
};

class ScriptDialogs {
 public:
  // One entry: its kind, geometry in dialog units, text (a caption, a
  // label or TAB-separated items; none until a statement gives one), the
  // global cell of its variable (-1 none), its number in its group, and
  // its font (an empty name: the dialog's).
  struct Entry {
    int32_t kind = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::optional<std::string> text;
    int32_t cell = -1;
    int32_t number = 0;
    std::string fontName;
    int32_t fontSize = 0;
  };

  // window: the session's terminal window, owner of the dialogs (0: none).
  explicit ScriptDialogs(HWND window) : window_(window) {}

  // False for an id that is not one of these built-ins.
  bool Call(script::TScriptTask& task, int32_t id);

  // What the platform is shown for the dialog at the index, its controls
  // loaded from the script's variables, and the cell of its result
  // variable (the variable of its last OK, Cancel or push button; -1 when
  // none). Nothing for an index that is no dialog's start.
  struct Prepared {
    ScriptDialogSpec spec;
    int32_t resultCell = -1;
  };
  std::optional<Prepared> Prepare(script::TScriptTask& task, int32_t index);
  const std::vector<Entry>& Table(script::TScriptTask& task);

 private:
  // The entries the image lays out, on first use.
  void LoadTable(script::TScriptTask& task);
  // The handlers of the built-ins; id is the number called.
  void SetDialogEntry(script::TScriptTask& task, int32_t id);
  void ShowDialog(script::TScriptTask& task, int32_t id);
  void InputBox(script::TScriptTask& task, int32_t id);
  // Stores the controls' states into their variables.
  void StoreControls(script::TScriptTask& task, int32_t index, const ScriptDialogSpec& spec);
  void StoreInteger(script::TScriptTask& task, int32_t cell, int32_t value);
  // Once per task: the trace says why nothing is shown.
  void TraceUnavailable();

  HWND window_;
  bool loaded_ = false;
  bool unavailableTraced_ = false;
  std::vector<Entry> entries_;
  DialogFontCache fonts_;
};

}  // namespace ql::basic
