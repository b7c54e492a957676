// Another test process with an sshd fixture: it makes the fixture (and so
// its account), prints the account's name, and then ends in order ("end")
// or dies without cleaning up, as a test killed midway does ("abandon").
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "testing/sshdserver.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode != "end" && mode != "abandon") {
    std::fprintf(stderr, "usage: sshdaccountpeer end|abandon\n");
    return 2;
  }
  auto server = std::make_unique<ql::testing::SshdServer>();
  std::printf("%s\n", server->UserName().c_str());
  std::fflush(stdout);
  if (!server->Started()) return 1;
  if (mode == "abandon") _exit(0);
  return 0;
}
