// Starting programs and opening documents for the run commands of key
// macros. Everything goes through the platform's ShellExecute calls (verb
// "open", shown normally): no shell ever reads the text.
#pragma once

#include <string>
#include <string_view>

#include "platform/shellexecute.h"

namespace ql {

// Opens a file, program, document or URL without parameters. The outcome is
// not reported: always 0.
int RunProgram(const WCHAR* file);

// Starts the program with the parameters (split into arguments as a Windows
// program splits its command line). The launch record is cleared and filled
// in here; the caller keeps it and finds the outcome in its hInstApp.
// 0 started, 1 failed.
int RunProgramWithArgs(SHELLEXECUTEINFOW* record, const WCHAR* program, const WCHAR* parameters);

// Splits the command line into program and parameters
// (ql::SplitProgramAndParameters) and starts it as RunProgramWithArgs does.
// The record's text fields are cleared again before the return, as the
// texts they pointed to are gone.
int RunCommandLine(SHELLEXECUTEINFOW* record, const WCHAR* commandLine);

struct ProgramAndParameters {
  std::u16string program;
  std::u16string parameters;
};

// A command line that begins with a double quote: the program is the text
// up to the next double quote, the parameters everything after it. Otherwise
// the program is the text up to the first blank or tab, the parameters the
// rest from that blank or tab on. Without the closing quote, or without a
// blank or tab, the whole line is the program (a leading double quote
// included) and there are no parameters.
ProgramAndParameters SplitProgramAndParameters(std::u16string_view commandLine);

}  // namespace ql
