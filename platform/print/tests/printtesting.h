// What the print device's tests share: PDF text as pdftotext lays it out,
// and a file's mode.
#pragma once

#include <sys/stat.h>

#include <string>

#include "testing/childprocess.h"
#include "testing/inetdspawner.h"
#include "testing/pdftext.h"

namespace ql::print::test {

using ql::testing::PdfText;

inline mode_t FileMode(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

}  // namespace ql::print::test
