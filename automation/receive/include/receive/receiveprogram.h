// The receive program: its command line read into a request, a session
// connected through the HLLAPI library, the host file transfer started
// there (function 91) and followed to its end, the outcome printed.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "receive/consoleoutput.h"
#include "receive/hllapibinding.h"
#include "receive/receivespec.h"

namespace ql::receive {

// The arguments after the program's name (UTF-8) joined with blanks and
// read into a spec with its request text; the argument "--password-stdin"
// reads the data set's password from `input`. Nothing when the program
// cannot go on: what went wrong is printed (with the usage text when the
// command line cannot be read).
std::optional<ReceiveSpec> ReadReceiveRequest(const std::vector<std::string>& arguments, FILE* input,
                                              ConsoleOutput& out);

// Starts the transfer in the connected session and polls its status every
// 100 ms while it runs; prints the outcome and answers the exit code: 0
// received, 1 when the transfer ended with the kernel's status text, else
// the HLLAPI return code that ended it.
int RunReceive(const HllapiBinding& hllapi, const ReceiveSpec& spec, ConsoleOutput& out);

// The whole program: its exit code.
int ReceiveMain(const std::vector<std::string>& arguments, FILE* input, ConsoleOutput& out);

}  // namespace ql::receive
