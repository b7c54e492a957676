// receive: fetches a host file through a running terminal session.
#include <cstdio>
#include <string>
#include <vector>

#include "receive/consoleoutput.h"
#include "receive/receiveprogram.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  ql::receive::ConsoleOutput out(stdout);
  return ql::receive::ReceiveMain(arguments, stdin, out);
}
