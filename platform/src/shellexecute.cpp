/*
 * Starts programs and opens documents and URLs without waiting for them to finish. ShellExecuteW
 * fills a structure for ShellExecuteExW, which sorts the target into URL, path or bare program
 * name; URLs and files that cannot be executed go to xdg-open, the rest are run directly.
 * StartProgram skips that sorting. All routes end in Spawn and pass errno values back up, which
 * ShellExecuteExW turns into Windows errors at the end.
 */
#include "platform/shellexecute.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "text/utf16.h"

extern char** environ;

namespace {

// Callers of ShellExecute take a value above 32 as success.
constexpr ULONG_PTR kStarted = 42;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Digits and "+", "-", "." are allowed after the first character, which must be a letter. The
// ASCII limit keeps other alphabets out.
bool IsSchemeCharacter(char16_t c, bool first) {
  if (c >= 0x80) return false;
  return ql::IsAlpha(c) || (!first && (ql::IsDigit(c) || c == u'+' || c == u'-' || c == u'.'));
}

// A scheme of two or more characters followed by ":" (one letter would be a
// Windows drive).
bool IsUrl(std::u16string_view text) {
  size_t length = 0;
  while (length < text.size() && IsSchemeCharacter(text[length], length == 0)) ++length;
  return length >= 2 && length < text.size() && text[length] == u':';
}

// Waits for the child in the background, so that it leaves no zombie. When
// no thread can be started, the child's exit status stays unclaimed until
// the process ends.
void ReapLater(pid_t child) {
  try {
    // The thread is detached and holds just a copy of the process id, so it depends on nothing of
    // the caller's.
    std::thread([child] {
      while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
  }
}

// Starts the program (searched in PATH when `searchPath`) with the arguments,
// its standard streams on /dev/null when `nullStreams`; 0 or the errno of
// the failure.
int Spawn(const std::string& program, const std::vector<std::string>& arguments, bool searchPath,
          bool nullStreams = false) {
  // The pointers borrow the strings' memory, so `arguments` must stay unchanged until the spawn
  // call returns. The const_cast fits the call's signature; the texts are not written to.
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  // The argument list must end in a null pointer.
  argv.push_back(nullptr);

  // The child starts with no blocked signals and with SIGPIPE at its default,
  // whatever the host program set up for itself.
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return ENOMEM;
  sigset_t noSignals;
  sigset_t pipeSignal;
  sigemptyset(&noSignals);
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &noSignals);
  posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
  // The mask and the default set take effect just through these flags.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) {
    posix_spawnattr_destroy(&attributes);
    return ENOMEM;
  }
  // Done in the child, so this process keeps its own streams.
  if (nullStreams) {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  pid_t child = 0;
  // Both calls return the error number itself and do not report through errno. The child's id is
  // valid just on 0, which is why ReapLater depends on it.
  const int result = searchPath ? posix_spawnp(&child, program.c_str(), &actions, &attributes, argv.data(), environ)
                                : posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (result == 0) ReapLater(child);
  return result;
}

int OpenWithDesktop(const std::string& target) { return Spawn("xdg-open", {"xdg-open", target}, true); }

// A relative path that begins with "-" would read as an option.
std::string AsOperand(const std::string& path) { return path.starts_with('-') ? "./" + path : path; }

// An executable regular file is run with its arguments. Anything else that exists, such as a
// directory or a document, goes to the desktop, and the arguments are not passed on. A path that
// does not exist returns the errno of stat.
int StartPath(const std::string& path, const std::vector<std::string>& arguments) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return errno;
  if (S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0) return Spawn(path, arguments, false);
  return OpenWithDesktop(AsOperand(path));
}

// hInstApp must be 32 or less on failure: error 2 (file not found) is passed as it is, while error
// 50 (not supported) is replaced by SE_ERR_NOASSOC.
BOOL Fail(SHELLEXECUTEINFOW* info, DWORD error) {
  SetLastError(error);
  info->hInstApp = reinterpret_cast<HINSTANCE>(error <= 32 ? ULONG_PTR{error} : SE_ERR_NOASSOC);
  return FALSE;
}

bool IsOpenVerb(LPCWSTR verb) { return !verb || verb[0] == u'\0' || ql::EqualsNoCase(ql::View(verb), u"open"); }

}  // namespace

BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info) {
  // The size is checked before any other field is used, and on a mismatch the structure is left
  // unwritten.
  if (!info || info->cbSize != sizeof(SHELLEXECUTEINFOW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Options, other verbs and a working directory are refused instead of being silently ignored.
  if (info->fMask != 0 || !IsOpenVerb(info->lpVerb) || (info->lpDirectory && info->lpDirectory[0] != u'\0'))
    return Fail(info, ERROR_NOT_SUPPORTED);
  const std::u16string_view file = ql::View(info->lpFile);
  if (file.empty()) return Fail(info, ERROR_FILE_NOT_FOUND);

  int result = 0;
  if (IsUrl(file)) {
    result = OpenWithDesktop(ql::Utf16ToUtf8(file));
  } else {
    const std::string program = ql::FileSystemPath(info->lpFile);
    // The program comes first because argument 0 is by convention its own name.
    std::vector<std::string> arguments{program};
    for (const std::u16string& argument : ql::SplitCommandLineArguments(ql::View(info->lpParameters)))
      arguments.push_back(ql::Utf16ToUtf8(argument));
    // A name with a slash is a file to inspect; a bare one such as "gedit" is searched in PATH.
    const bool isPath = program.find('/') != std::string::npos;
    result = isPath ? StartPath(program, arguments) : Spawn(program, arguments, true);
  }
  if (result != 0) return Fail(info, ql::Win32ErrorFromErrno(result));
  SetLastError(ERROR_SUCCESS);
  info->hInstApp = reinterpret_cast<HINSTANCE>(kStarted);
  return TRUE;
}

HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, INT show) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.hwnd = owner;
  info.lpVerb = verb;
  info.lpFile = file;
  info.lpParameters = parameters;
  info.lpDirectory = directory;
  info.nShow = show;
  // The return value can be dropped: with cbSize set correctly, each way out of the call stores
  // its outcome in hInstApp.
  ShellExecuteExW(&info);
  return info.hInstApp;
}

namespace ql {

int StartProgram(const std::vector<std::string>& arguments) { return StartProgram(arguments, ProgramStart{}); }

int StartProgram(const std::vector<std::string>& arguments, const ProgramStart& options) {
  if (arguments.empty() || arguments.front().empty()) return EINVAL;
  return Spawn(arguments.front(), arguments, true, options.nullStreams);
}

// Splits on blanks outside quotes, by the Windows backslash and quote rules. The text holds
// parameters alone, so the first word gets no special treatment as a program name. A quote left
// open runs to the end of the text.
std::vector<std::u16string> SplitCommandLineArguments(std::u16string_view commandLine) {
  std::vector<std::u16string> arguments;
  size_t i = 0;
  const size_t n = commandLine.size();
  while (true) {
    while (i < n && IsBlank(commandLine[i])) ++i;
    if (i == n) break;
    std::u16string argument;
    bool quoted = false;
    while (i < n && (quoted || !IsBlank(commandLine[i]))) {
      const char16_t c = commandLine[i];
      if (c == u'\\') {
        size_t backslashes = 0;
        while (i < n && commandLine[i] == u'\\') ++backslashes, ++i;
        // Backslashes are special just before a quote, where each pair gives one. An odd one left
        // over makes the quote literal: \" gives ", and \\\" gives \". After an even number the
        // quote stays unread and opens or closes quoting on the next pass.
        if (i < n && commandLine[i] == u'"') {
          argument.append(backslashes / 2, u'\\');
          if (backslashes % 2 == 1) {
            argument += u'"';
            ++i;
          }
        } else {
          argument.append(backslashes, u'\\');
        }
      } else if (c == u'"') {
        // Inside quotes a doubled quote is one literal quote and quoting goes on: "a""b" gives
        // a"b.
        if (quoted && i + 1 < n && commandLine[i + 1] == u'"') {
          argument += u'"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        argument += c;
        ++i;
      }
    }
    // Also reached for "", which yields an empty argument.
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

}  // namespace ql
