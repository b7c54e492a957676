#include "testing/pdftext.h"

#include <optional>

#include "testing/childprocess.h"
#include "testing/inetdspawner.h"

namespace ql::testing {

std::string PdfText(const std::string& pdf) {
  ChildProcess process(FindProgram("pdftotext"), {"-layout", pdf, "-"});
  process.WaitForExit(60000);
  std::string text;
  while (std::optional<std::string> line = process.ReadLine(1000)) text += *line + "\n";
  return text + process.Unread();
}

}  // namespace ql::testing
