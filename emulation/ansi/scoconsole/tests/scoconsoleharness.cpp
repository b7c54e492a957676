/*
 * Opens the module for a test and feeds it configuration text by way of a short-lived temporary
 * file, because the session loads from a path.
 */
#include "scoconsoleharness.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "text/utf16.h"

namespace ql::scoconsole::test {

ScoConsoleHarness::ScoConsoleHarness(Start start) : EmulationHarness(Descriptor()) {
  if (start == Start::kLoaded) LoadConfiguration("");
}

std::string ScoConsoleHarness::Screen() const {
  std::string screen;
  for (int32_t row = 0; row < Rows(); ++row) screen += Line(row) + "\n";
  return screen;
}

void ScoConsoleHarness::LoadConfiguration(const std::string& text) {
  std::string path = (std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : std::string("/tmp")) +
                     "/scoconsole-XXXXXX";
  // Replaces the XXXXXX in path with a unique ending, so tests running side by side do not share a
  // file.
  const int fd = mkstemp(path.data());
  if (fd < 0) throw std::runtime_error("no temporary configuration file");
  close(fd);
  // The unnamed stream closes at the end of this statement, so the text is on disk before Load
  // reads it.
  std::ofstream(path, std::ios::binary) << text;
  const std::u16string file = Utf8ToUtf16(path);
  Session().Load(file.c_str(), 0, 0);
  unlink(path.c_str());
}

}  // namespace ql::scoconsole::test
