#include "framework/launch.h"

#include "text/utf16.h"

namespace ql {

namespace {

constexpr int kStarted = 0;
constexpr int kFailed = 1;

}  // namespace

int RunProgram(const WCHAR* file) {
  ShellExecuteW(nullptr, u"open", file, nullptr, nullptr, SW_SHOWNORMAL);
  return 0;
}

int RunProgramWithArgs(SHELLEXECUTEINFOW* record, const WCHAR* program, const WCHAR* parameters) {
  *record = SHELLEXECUTEINFOW{};
  record->cbSize = sizeof(SHELLEXECUTEINFOW);
  record->lpVerb = u"open";
  record->lpFile = program;
  record->lpParameters = parameters;
  record->nShow = SW_SHOWNORMAL;
  return ShellExecuteExW(record) ? kStarted : kFailed;
}

int RunCommandLine(SHELLEXECUTEINFOW* record, const WCHAR* commandLine) {
  const ql::ProgramAndParameters split = ql::SplitProgramAndParameters(ql::View(commandLine));
  const int result = RunProgramWithArgs(record, split.program.c_str(), split.parameters.c_str());
  record->lpFile = nullptr;
  record->lpParameters = nullptr;
  return result;
}

ProgramAndParameters SplitProgramAndParameters(std::u16string_view commandLine) {
  if (commandLine.starts_with(u'"')) {
    const size_t closingQuote = commandLine.find(u'"', 1);
    if (closingQuote != std::u16string_view::npos)
      return {std::u16string(commandLine.substr(1, closingQuote - 1)),
              std::u16string(commandLine.substr(closingQuote + 1))};
  } else {
    const size_t blank = commandLine.find_first_of(u" \t");
    if (blank != std::u16string_view::npos)
      return {std::u16string(commandLine.substr(0, blank)), std::u16string(commandLine.substr(blank))};
  }
  return {std::u16string(commandLine), {}};
}

}  // namespace ql
