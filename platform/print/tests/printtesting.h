// What the print device's tests share: PDF text as pdftotext lays it out,
// and a file's mode.
#pragma once

#include <sys/stat.h>

#include <string>

#include "testing/childprocess.h"
#include "testing/inetdspawner.h"

namespace ql::print::test {

// The text of a PDF file with its layout kept, pages ended by form feeds.
inline std::string PdfText(const std::string& pdf) {
  ql::testing::ChildProcess process(ql::testing::FindProgram("pdftotext"), {"-layout", pdf, "-"});
  process.WaitForExit(60000);
  std::string text;
  while (std::optional<std::string> line = process.ReadLine(1000)) text += *line + "\n";
  return text + process.Unread();
}

inline mode_t FileMode(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

}  // namespace ql::print::test
