// The external editor a script opens in: the command line the setting
// ScriptEditor holds, started with the script's path as its last argument,
// without a shell. The Windows default editor the setting names in a new
// configuration ("notepad", "notepad.exe", in any case, with or without a
// directory) stands for the desktop's text editor, the first of these this
// machine has: $VISUAL, else $EDITOR, in a terminal window; the file handed
// to xdg-open; a desktop's own text editor; vi in a terminal window. The
// setting keeps its value; the name is mapped only here.
#pragma once

#include <functional>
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

// Whether the machine has a program of that name: found in PATH (a name
// with a "/" as that file), executable.
using ProgramFinder = std::function<bool(const std::string& program)>;
bool ProgramOnPath(const std::string& program);

// Whether the program is the Windows default editor.
bool IsWindowsDefaultEditor(std::u16string_view program);

// The argument vector that opens the script: the setting split as a
// Windows command line with the path added, or for the Windows default
// editor the desktop's editor as the header says, among the programs the
// finder finds (a terminal: x-terminal-emulator, else xterm, with "-e" and
// the editor's words), each with the path. Empty for an empty setting and
// where the machine has no editor for the Windows default one. A path
// beginning with "-" is given as "./…", so that no program reads it as an
// option.
std::vector<std::string> ScriptEditorArguments(std::u16string_view setting, std::u16string_view scriptPath,
                                               const DesktopEditor& desktop,
                                               const ProgramFinder& found = ProgramOnPath);

// How the editor's start went: the program started (empty when there was
// none to start) and 0, or the errno of the failure (EINVAL for an empty
// setting, ENOENT when the machine has no editor for the Windows default
// one).
struct EditorStart {
  std::string program;
  int error = 0;
};

// Starts the editor on the script and does not wait for it.
EditorStart OpenInScriptEditor(std::u16string_view setting, std::u16string_view scriptPath);

}  // namespace ql::desktop
