// The external editor a script opens in: the command line the setting
// ScriptEditor holds, started with the script's path as its last argument,
// without a shell. The Windows default editor the setting names in a new
// configuration ("notepad", "notepad.exe", in any case, with or without a
// directory) stands for the desktop's text editor: $VISUAL, else $EDITOR,
// in a terminal window when one of them is set, else the file handed to
// xdg-open. The setting keeps its value; the name is mapped only here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ql::desktop {

// The user's own editor, from the environment: $VISUAL, else $EDITOR, as
// a command line of words separated by blanks; empty when neither is set.
struct DesktopEditor {
  std::string command;
  static DesktopEditor FromEnvironment();
};

// Whether the program is the Windows default editor.
bool IsWindowsDefaultEditor(std::u16string_view program);

// The argument vector that opens the script: the setting split as a
// Windows command line with the path added, or for the Windows default
// editor the desktop's editor (its words after "x-terminal-emulator -e")
// or xdg-open, each with the path. Empty for an empty setting. A path
// beginning with "-" is given as "./…", so that no program reads it as an
// option.
std::vector<std::string> ScriptEditorArguments(std::u16string_view setting, std::u16string_view scriptPath,
                                               const DesktopEditor& desktop);

// Starts the editor on the script and does not wait for it: 0, or the
// errno of the failure (EINVAL for an empty setting).
int OpenInScriptEditor(std::u16string_view setting, std::u16string_view scriptPath);

}  // namespace ql::desktop
