#include "testing/pdftext.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "testing/childprocess.h"
#include "testing/inetdspawner.h"

namespace ql::testing {

namespace {

std::string Output(const std::vector<std::string>& arguments) {
  ChildProcess process(FindProgram("pdftotext"), arguments);
  process.WaitForExit(60000);
  std::string text;
  while (std::optional<std::string> line = process.ReadLine(1000)) text += *line + "\n";
  return text + process.Unread();
}

double Attribute(const std::string& element, const std::string& name) {
  const size_t at = element.find(name + "=\"");
  return at == std::string::npos ? 0 : std::strtod(element.c_str() + at + name.size() + 2, nullptr);
}

// The width of one character of each page, from the first word of the
// page that has no escaped character; 0 for a page without one.
std::vector<double> CharacterWidths(const std::string& boxes) {
  std::vector<double> widths;
  for (size_t page = boxes.find("<page "); page != std::string::npos; page = boxes.find("<page ", page + 1)) {
    const size_t end = boxes.find("</page>", page);
    double width = 0;
    for (size_t word = boxes.find("<word ", page); word < end && width == 0; word = boxes.find("<word ", word + 1)) {
      const size_t open = boxes.find('>', word);
      const size_t close = boxes.find("</word>", open);
      const std::string text = boxes.substr(open + 1, close - open - 1);
      if (text.empty() || text.find('&') != std::string::npos) continue;
      const std::string element = boxes.substr(word, open - word);
      width = (Attribute(element, "xMax") - Attribute(element, "xMin")) / static_cast<double>(text.size());
    }
    widths.push_back(width);
  }
  return widths;
}

}  // namespace

std::string PdfText(const std::string& pdf) { return Output({"-layout", pdf, "-"}); }

std::string PdfFixedPitchText(const std::string& pdf) {
  const std::vector<double> widths = CharacterWidths(Output({"-bbox", pdf, "-"}));
  std::string text;
  for (size_t i = 0; i < widths.size(); ++i) {
    const std::string page = std::to_string(i + 1);
    std::vector<std::string> arguments{"-layout", "-f", page, "-l", page, pdf, "-"};
    if (widths[i] > 0) arguments.insert(arguments.begin() + 1, {"-fixed", std::to_string(widths[i])});
    text += Output(arguments);
  }
  return text;
}

}  // namespace ql::testing
