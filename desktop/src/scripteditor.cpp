#include "desktop/scripteditor.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "framework/paths.h"
#include "platform/files.h"
#include "platform/shellexecute.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

// The terminals that run a command given after "-e", in the order tried.
constexpr const char* kTerminals[] = {"x-terminal-emulator", "xterm"};
// The desktops' own text editors, each taking the file as its argument.
constexpr const char* kTextEditors[] = {"gnome-text-editor", "gedit",  "kate", "kwrite",    "mousepad",
                                        "pluma",             "xed",    "featherpad", "leafpad"};

// The words of a POSIX command line held in an environment variable,
// separated by blanks and tabs (no shell reads it, so no quoting).
std::vector<std::string> Words(const std::string& command) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < command.size()) {
    const size_t start = command.find_first_not_of(" \t", at);
    if (start == std::string::npos) break;
    const size_t end = std::min(command.find_first_of(" \t", start), command.size());
    words.push_back(command.substr(start, end - start));
    at = end;
  }
  return words;
}

std::string AsOperand(std::u16string_view path) {
  const std::string native = FileSystemPath(std::u16string(path).c_str());
  return native.starts_with('-') ? "./" + native : native;
}

// The editor's words run in the first terminal the machine has; empty
// without one.
std::vector<std::string> InTerminal(const std::vector<std::string>& editor, const ProgramFinder& found) {
  for (const char* terminal : kTerminals) {
    if (!found(terminal)) continue;
    std::vector<std::string> arguments = {terminal, "-e"};
    arguments.insert(arguments.end(), editor.begin(), editor.end());
    return arguments;
  }
  return {};
}

// What stands for the Windows default editor on this machine; empty when
// nothing does.
std::vector<std::string> DesktopTextEditor(const DesktopEditor& desktop, const ProgramFinder& found) {
  if (const std::vector<std::string> editor = Words(desktop.command); !editor.empty())
    if (std::vector<std::string> arguments = InTerminal(editor, found); !arguments.empty()) return arguments;
  if (found("xdg-open")) return {"xdg-open"};
  for (const char* editor : kTextEditors)
    if (found(editor)) return {editor};
  if (found("vi")) return InTerminal({"vi"}, found);
  return {};
}

}  // namespace

DesktopEditor DesktopEditor::FromEnvironment() {
  for (const char* name : {"VISUAL", "EDITOR"}) {
    const char* value = std::getenv(name);
    if (value && !Words(value).empty()) return DesktopEditor{value};
  }
  return DesktopEditor{};
}

bool ProgramOnPath(const std::string& program) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  const std::string directories = path ? path : "";
  size_t at = 0;
  while (at <= directories.size()) {
    const size_t end = std::min(directories.find(':', at), directories.size());
    // An empty entry is the current directory.
    const std::string directory = end > at ? directories.substr(at, end - at) : ".";
    if (access((directory + "/" + program).c_str(), X_OK) == 0) return true;
    at = end + 1;
  }
  return false;
}

bool IsWindowsDefaultEditor(std::u16string_view program) {
  const std::u16string name = ExtractFileName(ToBackslashes(program));
  return EqualsNoCase(name, u"notepad") || EqualsNoCase(name, u"notepad.exe");
}

std::vector<std::string> ScriptEditorArguments(std::u16string_view setting, std::u16string_view scriptPath,
                                               const DesktopEditor& desktop, const ProgramFinder& found) {
  const std::vector<std::u16string> words = SplitCommandLineArguments(setting);
  if (words.empty()) return {};
  std::vector<std::string> arguments;
  if (!IsWindowsDefaultEditor(words.front())) {
    arguments.push_back(FileSystemPath(words.front().c_str()));
    for (size_t index = 1; index < words.size(); ++index) arguments.push_back(Utf16ToUtf8(words[index]));
  } else {
    arguments = DesktopTextEditor(desktop, found);
    if (arguments.empty()) return {};
  }
  arguments.push_back(AsOperand(scriptPath));
  return arguments;
}

EditorStart OpenInScriptEditor(std::u16string_view setting, std::u16string_view scriptPath) {
  const std::vector<std::string> arguments =
      ScriptEditorArguments(setting, scriptPath, DesktopEditor::FromEnvironment());
  if (arguments.empty()) return EditorStart{{}, SplitCommandLineArguments(setting).empty() ? EINVAL : ENOENT};
  return EditorStart{arguments.front(), StartProgram(arguments)};
}

}  // namespace ql::desktop
