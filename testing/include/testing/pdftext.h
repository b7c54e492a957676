// The text of a PDF file as pdftotext lays it out (pages ended by form
// feeds), for tests that print to a file printer and read the page back.
#pragma once

#include <string>

namespace ql::testing {

// Empty when the file cannot be read.
std::string PdfText(const std::string& pdf);

// The text of a PDF file printed in a fixed-pitch face, each character in
// its column: every page laid out by pdftotext at the width of its
// characters (measured on the page's first word), so that runs of blanks
// keep their length; the page's margin stays as leading blanks. Empty
// when the file cannot be read.
std::string PdfFixedPitchText(const std::string& pdf);

}  // namespace ql::testing
