#include "desktop/scripteditor.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "framework/paths.h"
#include "platform/files.h"
#include "platform/shellexecute.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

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

}  // namespace

DesktopEditor DesktopEditor::FromEnvironment() {
  for (const char* name : {"VISUAL", "EDITOR"}) {
    const char* value = std::getenv(name);
    if (value && !Words(value).empty()) return DesktopEditor{value};
  }
  return DesktopEditor{};
}

bool IsWindowsDefaultEditor(std::u16string_view program) {
  const std::u16string name = ExtractFileName(ToBackslashes(program));
  return EqualsNoCase(name, u"notepad") || EqualsNoCase(name, u"notepad.exe");
}

std::vector<std::string> ScriptEditorArguments(std::u16string_view setting, std::u16string_view scriptPath,
                                               const DesktopEditor& desktop) {
  const std::vector<std::u16string> words = SplitCommandLineArguments(setting);
  if (words.empty()) return {};
  std::vector<std::string> arguments;
  if (!IsWindowsDefaultEditor(words.front())) {
    arguments.push_back(FileSystemPath(words.front().c_str()));
    for (size_t index = 1; index < words.size(); ++index) arguments.push_back(Utf16ToUtf8(words[index]));
  } else if (const std::vector<std::string> editor = Words(desktop.command); !editor.empty()) {
    // A terminal editor needs a terminal of its own: the program has none.
    arguments = {"x-terminal-emulator", "-e"};
    arguments.insert(arguments.end(), editor.begin(), editor.end());
  } else {
    arguments = {"xdg-open"};
  }
  arguments.push_back(AsOperand(scriptPath));
  return arguments;
}

int OpenInScriptEditor(std::u16string_view setting, std::u16string_view scriptPath) {
  const std::vector<std::string> arguments =
      ScriptEditorArguments(setting, scriptPath, DesktopEditor::FromEnvironment());
  if (arguments.empty()) return EINVAL;
  return StartProgram(arguments);
}

}  // namespace ql::desktop
