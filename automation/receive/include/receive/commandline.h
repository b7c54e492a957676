// The receive program's command line: the arguments joined with single
// blanks and read from left to right into a ReceiveSpec, and the host
// command and request text made from it.
#pragma once

#include <string>
#include <string_view>

#include "receive/consoleoutput.h"
#include "receive/receivespec.h"

namespace ql::receive {

// Prints "RECEIVE", then reads the local file (in apostrophes or double
// quotes when it holds blanks), the host file with an optional "X:" session
// prefix, and after it a file type, a file mode, "(" VM/CMS options or
// MVS/TSO option keywords, with "[" before the options for APVUFILE. False,
// with the reason printed, when the text cannot be read; a word beginning
// with "/" (a password) is refused.
bool ParseCommandLine(std::u16string_view text, ReceiveSpec& spec, ConsoleOutput& out);

// Stores the option text and sets the ASCII and JISCII flags from its
// blank-separated words "ascii" and "jiscii" (any case).
void ParseTransferOptions(std::u16string_view options, ReceiveSpec& spec);

// "IND$FILE GET " (or "APVUFILE GET "), the host file, the MVS/TSO member
// in parentheses, "/" and the password when one was read, a blank and the
// option text.
void BuildHostCommand(ReceiveSpec& spec);

// The local file, the host file, the host command, the host type and the
// ASCII, JISCII and bracket flags as "1" or "0", separated by U+0001 (the
// host command made first).
void BuildReceiveRequest(ReceiveSpec& spec);

// The text printed when the command line cannot be read.
std::u16string UsageText();

}  // namespace ql::receive
