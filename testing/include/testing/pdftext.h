// The text of a PDF file as pdftotext lays it out (pages ended by form
// feeds), for tests that print to a file printer and read the page back.
#pragma once

#include <string>

namespace ql::testing {

// Empty when the file cannot be read.
std::string PdfText(const std::string& pdf);

}  // namespace ql::testing
